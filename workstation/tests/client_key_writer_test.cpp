// The workstation's key writer: the road of a wizard's customer key, the key bytes of every
// kind, the time-outs of the states, when a new card serial is fetched, the twin's wait,
// the other kinds of key, and the main station's jobs.

#include "workstation/tests/client_key_writer_fixture.h"

#include "workstation/ws_model.h"

namespace zento::ws::test {
namespace {

using namespace keycards;
namespace off = key_job_offset;

// Drives one key through the states by hand, without a tick: room question, serial, packet, echo,
// confirmation, then the two answers of the room. Each step checks that the next request appears
// only after the event that allows it.
TEST_F(ClientKeyWriterTest, CustomerKeyFromTheWizardInOrder) {
  ASSERT_TRUE(writer.Start_Write(Customer()));
  // Is the room online? Request 21 sub-code 3 with the room.
  ASSERT_EQ(port.Codes(), QList<int>{REQ_KEY_JOB});
  const TKey_Job_Req ask = Decode_Key_Job(port.requests[0]);
  EXPECT_EQ(ask.Job[off::Phase], Job_Ask_Room_Online);
  EXPECT_EQ(Bytes_Get_Int32(ask.Job.data() + off::Room_AA), Room_AA);
  EXPECT_EQ(Bytes_Get_Int32(ask.Job.data() + off::Key_Number), 0);
  EXPECT_EQ(Bytes_Get_Int32(ask.Job.data() + off::Room_Number), Room_Number);
  EXPECT_EQ(ask.Job[off::Room_Letter], 'A');
  EXPECT_EQ(writer.State(), STATE_ASK_ROOM_ALIVE);
  EXPECT_TRUE(port.sent.isEmpty());

  Online(1);
  // A new card serial first.
  EXPECT_EQ(port.Codes().last(), REQ_CARD_SERIAL);
  EXPECT_TRUE(port.sent.isEmpty());
  writer.Card_Serial(Serial);
  ASSERT_EQ(port.sent.size(), 1);
  // A reference into port.sent, good only while no further packet is appended; the echo and the
  // confirmation below send none.
  const TPacketo& frame = port.sent[0];
  EXPECT_EQ(frame.Get_Byte(Pos_X), 'n');
  // D1, D5, D9, D13 and D17 are the group marks B1 to B5. The hotel bytes 5A 43 53 fill D2 to D4.
  // The serial 0x01020304 is split: its high byte 01 is in D6, the other three in D10 to D12.
  // Three persons sit in the high nibble of D18 (3 << 4 = 0x30), and the access word 0x023 ends in
  // D20.
  const std::array<uint8_t, 20> expected{0xB1, 0x5A, 0x43, 0x53, 0xB2, 0x01, 0, 0, 0xB3, 0x02,
                                         0x03, 0x04, 0xB4, 0,    0,    0,    0xB5, 3 << 4, 0x00, 0x23};
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(D(frame, n), expected[static_cast<std::size_t>(n - 1)]) << "D" << n;
  EXPECT_EQ(frame.Get_Byte(Pos_W), frame.Checksum());

  Echo();
  EXPECT_EQ(writer.State(), STATE_ANAMENETAI);
  Confirm();
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
  const TWrite_Key_Req write = Decode_Write_Key(port.Last(REQ_WRITE_KEY));
  EXPECT_EQ(write.Room_AA, Room_AA);
  EXPECT_EQ(write.Key_Type, 0);
  EXPECT_EQ(write.Position, 2);
  for (int i = 0; i < Key_Packet_Bytes; ++i) EXPECT_EQ(write.Packet[static_cast<std::size_t>(i)], frame.Get_Byte(1 + i));

  // The room answers twice: 1 makes the writer send the key's data, 2 makes it report the key and
  // finish.
  writer.Xport_Answer(1, Room_AA);
  const TKey_Data_Req data = Decode_Key_Data(port.Last(REQ_KEY_DATA));
  EXPECT_EQ(data.Room_AA, Room_AA);
  EXPECT_EQ(data.Key_Type, 0);
  EXPECT_EQ(data.Access_Bits, Access);
  EXPECT_EQ(data.Key_Id, static_cast<int32_t>(Serial));
  writer.Xport_Answer(2, Room_AA);
  const TKey_Report_Req report = Decode_Key_Report(port.Last(REQ_KEY_REPORT));
  EXPECT_EQ(report, (TKey_Report_Req{Room_AA, 59, 2, 0}));
  EXPECT_EQ(port.Codes(), (QList<int>{REQ_KEY_JOB, REQ_CARD_SERIAL, REQ_WRITE_KEY, REQ_KEY_DATA, REQ_KEY_REPORT}));

  // The keys that skip the room question get KR_Accepted in front of these four; a key that asks
  // for the room does not.
  EXPECT_EQ(Codes(), (QList<intptr_t>{KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}));
  EXPECT_EQ(wizard.of(WM_WRITER_KEY_NUMBER), (QList<testkit::ReceivedMessage>{{WM_WRITER_KEY_NUMBER, 16, Serial}}));
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_EQ(writer.State(), STATE_IDLE);
}

// Compares the packet of each kind with the one the shared composing functions give, then reads
// single bytes directly, so that a mistake in the shared rule itself does not pass unseen.
TEST_F(ClientKeyWriterTest, KeyBytesOfEveryKindAreTheSharedOnes) {
  struct Case {
    const char* name;
    TWrite_Start start;
    // In the order type, serial, staff number, persons, access. Only the customer, network and
    // shop keys carry a serial; the others expect 0 there.
    TKey_Bytes_Job job;  // the same key as the shared rule makes it
  };
  TWrite_Start clone = Customer(1);
  clone.clone = true;
  clone.clone_magic = 0x00ABCDEF;
  // The start asks for three persons, as each Customer() does, but the expected shop key below has
  // 0: the writer must leave them out.
  TWrite_Start shop = Customer(Kind_Shop);
  const Case cases[] = {
      {"customer 1", Customer(0), {0, Serial, 0, 3, Access}},
      {"customer 3", Customer(2), {2, Serial, 0, 3, Access}},
      {"customer 7", Customer(12), {12, Serial, 0, 3, Access}},
      {"maid 123", Staff(Kind_Cleaner, 123), {Kind_Cleaner, 0, 123, 0, Access}},
      {"maintainer 123", Staff(Kind_Maintainer, 123), {Kind_Maintainer, 0, 123, 0, Access}},
      {"network 123", Staff(Kind_Network, 123), {Kind_Network, Serial, 123, 0, Access}},
      {"access key", Staff(Kind_Automation, 0), {Kind_Automation, 0, 0, 0, Access}},
      {"shop employee", shop, {Kind_Shop, Serial, 0, 0, Access}},
      {"master", Staff(Kind_Programming, 0), {Kind_Programming, 0, 0, 0, Access}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Write_Packet gives the same Serial whenever it is asked, so the bytes are the same whether
    // the writer fetches a serial or still has one.
    const TPacketo packet = Write_Packet(c.start);
    TPacketo expected;
    Put_Key_Bytes(expected, Compose_Key_Bytes(c.job, Server_Options.HOTEL, Hotel_Key_Template));
    EXPECT_TRUE(packet.Same_Packet(expected));
    // The key has only got as far as its packet, so the writer is still busy; without the release
    // the next case could not start.
    writer.Release_Write(wizard.handle());
  }
  // A copy carries the magic number of the key it copies where other customer keys carry a fresh
  // serial, so it has its own composing function.
  const TPacketo copy = Write_Packet(clone);
  TPacketo expected_copy;
  Put_Key_Bytes(expected_copy, Compose_Copy_Key_Bytes(0x00ABCDEF, Access, 3, Server_Options.HOTEL));
  EXPECT_TRUE(copy.Same_Packet(expected_copy));
  writer.Release_Write(wizard.handle());

  // What the bytes say, read straight.
  const TPacketo maid = Write_Packet(Staff(Kind_Cleaner, 123));
  // The staff number is written in decimal digits, one to a nibble: 123 gives 1 in the low nibble
  // of D14 and 0x23 in D15. The low nibble of D16 tells the kind: F for the maid, E for the
  // maintainer, D for the network key.
  EXPECT_EQ(D(maid, 14) & 0x0F, 1);
  EXPECT_EQ(D(maid, 15), 0x23);
  EXPECT_EQ(D(maid, 16) & 0x0F, 0x0F);
  writer.Release_Write(wizard.handle());
  EXPECT_EQ(D(Write_Packet(Staff(Kind_Maintainer, 123)), 16) & 0x0F, 0x0E);
  writer.Release_Write(wizard.handle());
  EXPECT_EQ(D(Write_Packet(Staff(Kind_Network, 123)), 16) & 0x0F, 0x0D);
  writer.Release_Write(wizard.handle());
  const TPacketo access = Write_Packet(Staff(Kind_Automation, 0));
  // Keys with no staff number are told apart by D7 and D8: 0x80 in both for the access key, 0xC0
  // in both for the shop employee.
  EXPECT_EQ(D(access, 7), 0x80);
  EXPECT_EQ(D(access, 8), 0x80);
  writer.Release_Write(wizard.handle());
  const TPacketo employee = Write_Packet(shop);
  EXPECT_EQ(D(employee, 7), 0xC0);
  EXPECT_EQ(D(employee, 8), 0xC0);
  writer.Release_Write(wizard.handle());
  const TPacketo master = Write_Packet(Staff(Kind_Programming, 0));
  // The programming card is the hotel's template byte for byte, so nothing from the start, such as
  // its access word, may show in it.
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(D(master, n), Hotel_Key_Template[static_cast<std::size_t>(n - 1)]) << n;
  EXPECT_EQ(D(master, 1), 0x12);
  writer.Release_Write(wizard.handle());
}

// Start_Write accepts these starts and returns true; the failure comes later as a result code.
// What matters is that no packet reaches the encoder and that the writer is free again.
TEST_F(ClientKeyWriterTest, KindsThatCannotBeWrittenFailBeforeTheEncoder) {
  struct Case {
    const char* name;
    TWrite_Start start;
  };
  const Case cases[] = {
      {"a maid key without a staff member", Staff(Kind_Cleaner, 0)},
      {"a network key without a staff member", Staff(Kind_Network, 0)},
      {"a customer key without a room", Customer(0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wizard.clear();
    port.sent.clear();
    ASSERT_TRUE(writer.Start_Write(c.start));
    if (writer.State() == STATE_ASK_ROOM_ALIVE) {
      // A room key without a room never gets an answer.
      Tick(25);
    } else {
      // Staff keys ask no room question, so the test moves the writer on itself. The serial is
      // given only if the writer asks for it before it fails.
      writer.Begin_Next_Key();
      if (writer.Waiting_For_Serial()) writer.Card_Serial(Serial);
      EXPECT_EQ(Codes().last(), KR_Write_Failed);
    }
    EXPECT_TRUE(port.sent.isEmpty());
    EXPECT_FALSE(writer.Is_Busy());
  }
  // Without the master bytes (an operator without the master right) no card of zeros.
  Server_Options.MASTER = {};
  // The template is built from Server_Options, so clearing MASTER has no effect on the card until
  // it is built again.
  Build_Hotel_Key_Template();
  wizard.clear();
  ASSERT_TRUE(writer.Start_Write(Staff(Kind_Programming, 0)));
  writer.Begin_Next_Key();
  EXPECT_EQ(Codes().last(), KR_Write_Failed);
  EXPECT_TRUE(port.sent.isEmpty());
}

// A missing encoder is found before anything is asked of the station: Start_Write returns false,
// the wizard still gets a code with the reason, and no request goes out. The link value 0 is the
// working encoder.
TEST_F(ClientKeyWriterTest, EncoderMissingAtTheStart) {
  const std::pair<int, int> cases[] = {{-1, KR_No_Encoder}, {-2, KR_Encoder_Offline}, {-3, KR_Not_Configured}};
  for (const auto& [link, code] : cases) {
    wizard.clear();
    port.encoder_link = link;
    EXPECT_FALSE(writer.Start_Write(Customer()));
    EXPECT_EQ(Codes(), QList<intptr_t>{code});
    EXPECT_FALSE(writer.Is_Busy());
    EXPECT_TRUE(port.requests.isEmpty());
  }
}

// Where each state's time-out falls, counted in ticks of its interval.
TEST_F(ClientKeyWriterTest, TimeOutsOfTheStates) {
  struct Case {
    const char* name;
    // Brings the writer into the state whose time-out is measured, starting from an idle writer.
    std::function<void()> reach;
    int interval;
    int ticks;  // the tick that ends it
    int code;
  };
  Key_Job_Rec station_job{};
  station_job[off::Key_Index] = 1;
  station_job[off::Key_Count] = 1;
  // At 100 ms a tick the wizard's room question ends after 2.5 s, a station job's after 1.3 s, a
  // missing echo after 1.3 s, a missing card after 10.1 s, the rooms after 1.9 s and the staff
  // answer after 1.3 s. The order of the cases matters, because a serial that was fetched but not
  // used passes on to the next one.
  const Case cases[] = {
      {"room question of the wizard", [&] { writer.Start_Write(Customer()); }, 100, 25, KR_Client_Asked_Room_Alive},
      {"room question of a station job", [&] { writer.Start_Server_Job(station_job); }, 100, 13,
       KR_Client_Asked_Room_Alive},
      {"no echo", [&] {
         writer.Start_Write(Customer());
         Online(1);
         writer.Card_Serial(Serial);
       }, 100, 13, KR_No_Echo},
      {"no card", [&] {
         // No serial is given here: the case before timed out without an echo and left its serial,
         // so the packet goes out as soon as the room is online.
         writer.Start_Write(Customer());
         Online(1);
         Echo();
       }, 100, 101, KR_No_Confirmation},
      {"no room answer", [&] {
         // Again the serial left by the case before, since a time-out while waiting for the card
         // keeps it too.
         writer.Start_Write(Customer());
         Online(1);
         Echo();
         Confirm();
       }, 100, 19, KR_Room_Timeout},
      {"no staff answer", [&] {
         writer.Start_Write(Staff(Kind_Cleaner, 123));
         writer.Begin_Next_Key();
         Echo();
         Confirm();
       }, 100, 13, KR_Client_Waiting_Answer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wizard.clear();
    port.requests.clear();
    c.reach();
    ASSERT_TRUE(writer.Is_Busy());
    EXPECT_EQ(port.interval, c.interval);
    // One tick short of the limit the key must still be running, and the next tick must end it, so
    // a limit that is off by one in either direction fails.
    Tick(c.ticks - 1);
    ASSERT_TRUE(writer.Is_Busy());
    Tick(1);
    EXPECT_FALSE(writer.Is_Busy());
    // A station job has no wizard window to tell, so its code goes back to the station in a key
    // job request, with the phase Job_Failed and the code in the Result field.
    if (writer.Caller_Kind() == Caller_None && Codes().isEmpty()) {
      const TKey_Job_Req answer = Decode_Key_Job(port.Last(REQ_KEY_JOB));
      EXPECT_EQ(answer.Job[off::Phase], Job_Failed);
      EXPECT_EQ(Bytes_Get_Int32(answer.Job.data() + off::Result), c.code);
    } else {
      EXPECT_EQ(Codes().last(), c.code);
    }
  }
}

// A station job pauses between the room's answer and the packet. The pause depends on the key's
// index: 1 s in all before the first key, 5.1 s before a later one.
TEST_F(ClientKeyWriterTest, TheSmallDelayOfAStationJob) {
  Key_Job_Rec job{};
  job[off::Key_Index] = 1;
  job[off::Key_Count] = 3;
  for (int index : {1, 2}) {
    SCOPED_TRACE(index);
    job[off::Key_Index] = static_cast<uint8_t>(index);
    port.calls.clear();
    ASSERT_TRUE(writer.Start_Server_Job(job));
    // The station's answer repeats the job and adds what the job left open: the room, the key
    // number and whether the room is ready. Starting from a copy keeps the index and count, on
    // which the delay and the popup depend.
    Key_Job_Rec answer = job;
    Bytes_Set_Int32(answer.data() + off::Room_AA, Room_AA);
    Bytes_Set_Int32(answer.data() + off::Key_Number, 0);
    answer[off::Ready] = 1;
    writer.Take_Online_Status(answer);
    writer.Controller_Online(Room_AA, 1);
    EXPECT_EQ(writer.State(), STATE_SMALL_DELAY);
    // The first key waits 2 x 500 ms, a later one 6 x 850 ms under the next-key popup.
    const int interval = index == 1 ? 500 : 850;
    const int ticks = index == 1 ? 2 : 6;
    EXPECT_EQ(port.interval, interval);
    Tick(ticks - 1);
    EXPECT_EQ(writer.State(), STATE_SMALL_DELAY);
    Tick(1);
    EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_QUARLEN);
    // The popup belongs to later keys only; for index 1 it must not have appeared.
    EXPECT_EQ(port.calls.contains(QStringLiteral("next key 2 / 3")), index == 2);
    // The job is only waiting to write, so it has to be cancelled, or the writer would refuse the
    // next index as busy.
    writer.Cancel_Server_Job();
  }
}

// Losing the encoder ends a key at the next tick while the encoder is still needed, with the code
// of that state's own time-out and not KR_Encoder_Offline. In state 4 the card is already written
// and only the rooms are awaited, so the key goes on.
TEST_F(ClientKeyWriterTest, AnEncoderUnpluggedDuringTheKey) {
  struct Case {
    const char* name;
    int echo_confirm;  // 0 in state 2, 1 in state 3, 2 in state 4
    int code;          // 0: none
  };
  const Case cases[] = {{"state 2", 0, KR_No_Echo}, {"state 3", 1, KR_No_Confirmation}, {"state 4", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wizard.clear();
    port.encoder_link = 0;
    writer.Start_Write(Customer());
    Online(1);
    // The first two cases end with their serial unused, so the later passes may write it again
    // without asking.
    if (writer.Waiting_For_Serial()) writer.Card_Serial(Serial);
    if (c.echo_confirm >= 1) Echo();
    if (c.echo_confirm >= 2) Confirm();
    port.encoder_link = -2;
    Tick(1);
    if (c.code == 0) {
      EXPECT_TRUE(writer.Is_Busy());
      EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
      // The key is still waiting for the rooms, so it is released by hand with the encoder back in
      // place.
      port.encoder_link = 0;
      writer.Release_Write(wizard.handle());
    } else {
      EXPECT_FALSE(writer.Is_Busy());
      EXPECT_EQ(Codes().last(), c.code);
    }
  }
}

// After which endings the next key fetches a new card serial (request 4), and after
// which it writes the same one again.
TEST_F(ClientKeyWriterTest, WhenTheNextKeyTakesANewSerial) {
  // A customer key up to the point where its card is written and the room has to answer.
  const auto to_rooms = [&] {
    writer.Start_Write(Customer());
    Online(1);
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    Echo();
    Confirm();
  };
  // The same for a staff key, which has no room question: Begin_Next_Key takes the place of the
  // online answer. The network key carries a serial, the maid key does not.
  const auto staff_to_answer = [&](int type) {
    writer.Start_Write(Staff(type, 123));
    writer.Begin_Next_Key();
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    Echo();
    Confirm();
  };
  struct Case {
    const char* name;
    std::function<void()> end;
    // Whether the customer key that follows this ending must ask the station for a serial.
    bool new_serial;
  };
  const Case cases[] = {
      {"a wrong echo", [&] {
         writer.Start_Write(Customer());
         Online(1);
         TPacketo wrong = port.sent.last();
         // Pos_D1 + 5 is D6, where a customer key has the high byte of its serial, here 0x01. With
         // 0x77 the echo no longer matches the packet that was sent.
         wrong.Set_Byte(Pos_D1 + 5, 0x77);
         writer.Encoder_Echo(wrong);
       }, true},
      {"a refusal", [&] {
         writer.Start_Write(Customer());
         Online(1);
         Echo();
         TPacketo r = port.sent.last();
         // A refusal comes in the confirmation's place, after a good echo, with 'r' where a
         // success has 'o'.
         r.Set_Byte(Pos_X, 'r');
         r.Set_Byte(Pos_Y, 1);
         writer.Encoder_Confirmation(r);
       }, true},
      {"a room time-out", [&] {
         to_rooms();
         Tick(19);
       }, true},
      {"answer 0", [&] {
         to_rooms();
         writer.Xport_Answer(0, Room_AA);
       }, true},
      {"a stored room key", [&] {
         to_rooms();
         writer.Xport_Answer(1, Room_AA);
         writer.Xport_Answer(2, Room_AA);
       }, true},
      {"an arrival key", [&] {
         // An arriving customer has no room yet, so there is no room question and no wait for a
         // controller: the key is finished as soon as the card is confirmed.
         TWrite_Start arrival = Customer(0, 0);
         arrival.arrival = true;
         arrival.arrival_cust = 55;
         writer.Start_Write(arrival);
         writer.Begin_Next_Key();
         Echo();
         Confirm();
       }, true},
      {"a network key", [&] {
         staff_to_answer(Kind_Network);
         writer.Staff_Answer(true, 123);
       }, true},
      {"an encoder time-out in state 2", [&] {
         writer.Start_Write(Customer());
         Online(1);
         Tick(13);
       }, false},
      {"an encoder time-out in state 3", [&] {
         writer.Start_Write(Customer());
         Online(1);
         Echo();
         Tick(101);
       }, false},
      {"an offline room", [&] {
         writer.Start_Write(Customer());
         // The key ends before any packet is sent, so the serial has not been on a card and can
         // serve the next key.
         Online(0);
       }, false},
      {"a room question's time-out", [&] {
         writer.Start_Write(Customer());
         Tick(25);
       }, false},
      {"a staff answer's time-out", [&] {
         staff_to_answer(Kind_Cleaner);
         Tick(13);
       }, false},
      {"a refused staff key", [&] {
         staff_to_answer(Kind_Cleaner);
         writer.Staff_Answer(false, 123);
       }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A key that fetched its serial and did not get through: the serial stays for the next.
    writer.Start_Write(Customer());
    Online(1);
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    // Without an echo the 13th tick ends this key. Its serial is kept, so each case starts from
    // the same state, whatever the case before it did.
    Tick(13);
    ASSERT_FALSE(writer.Need_New_Serial());
    // The endings that send a packet rely on the kept serial: they call Echo or read the last
    // packet without giving a new one.
    c.end();
    ASSERT_FALSE(writer.Is_Busy());
    EXPECT_EQ(writer.Need_New_Serial(), c.new_serial);
    // Only the requests of the probing key below may be counted, not those of the ending just
    // played.
    port.requests.clear();
    writer.Start_Write(Customer());
    Online(1);
    EXPECT_EQ(port.Count(REQ_CARD_SERIAL), c.new_serial ? 1 : 0);
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    writer.Release_Write(wizard.handle());
  }
}

// While the serial is awaited the timer runs too, so a station that does not answer cannot hold
// the encoder for ever.
TEST_F(ClientKeyWriterTest, NoSerialWithinASecondFailsTheKey) {
  writer.Start_Write(Customer());
  Online(1);
  ASSERT_TRUE(writer.Waiting_For_Serial());
  // Ten ticks make up the whole wait: after the ninth the key is still alive, the tenth ends it.
  EXPECT_EQ(port.interval * 10, Serial_Wait_Ms);
  Tick(9);
  EXPECT_TRUE(writer.Is_Busy());
  Tick(1);
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_EQ(Codes().last(), KR_Write_Failed);
  EXPECT_TRUE(port.sent.isEmpty());
  // A serial that comes late changes nothing.
  writer.Card_Serial(Serial);
  EXPECT_TRUE(port.sent.isEmpty());
}

// The twin's number comes with the online answer. From then on the key needs answer 1 from both
// controllers before its data goes to the station, although the push itself names only the main
// room.
TEST_F(ClientKeyWriterTest, ATwinRoomWaitsForBothControllers) {
  Customer_To_Rooms(0, Twin_AA);
  const TWrite_Key_Req write = Decode_Write_Key(port.Last(REQ_WRITE_KEY));
  EXPECT_EQ(write.Room_AA, Room_AA);
  writer.Xport_Answer(1, Room_AA);
  EXPECT_EQ(port.Count(REQ_KEY_DATA), 0);
  // A family room's answer is only logged.
  writer.Xport_Answer(1, 99);
  EXPECT_TRUE(port.debug.last().contains(QStringLiteral("unknown LParam")));
  EXPECT_EQ(port.Count(REQ_KEY_DATA), 0);
  writer.Xport_Answer(1, Twin_AA);
  EXPECT_EQ(port.Count(REQ_KEY_DATA), 1);
  writer.Release_Write(wizard.handle());

  // Only the room answers: 1.9 s later the key ends with a room time-out.
  wizard.clear();
  Customer_To_Rooms(0, Twin_AA);
  // One answer is not enough, whichever of the two controllers gives it. The time-out is the usual
  // 19 ticks: still busy after 18, ended by the next.
  writer.Xport_Answer(1, Twin_AA);
  Tick(18);
  EXPECT_TRUE(writer.Is_Busy());
  Tick(1);
  EXPECT_EQ(Codes().last(), KR_Room_Timeout);
}

// A station job whose key has no room to go to ends with the room time-out instead of
// waiting for ever.
TEST_F(ClientKeyWriterTest, AJobWithoutARoomInState4TimesOut) {
  Key_Job_Rec job{};
  job[off::Key_Index] = 1;
  job[off::Key_Count] = 1;
  ASSERT_TRUE(writer.Start_Server_Job(job));
  Key_Job_Rec answer = job;
  // The Key_Number field carries the kind of key, so this answer makes the job a shop key while
  // its room stays 0.
  Bytes_Set_Int32(answer.data() + off::Key_Number, Kind_Shop);
  answer[off::Ready] = 1;
  writer.Take_Online_Status(answer);
  writer.Controller_Online(0, 1);
  // The small delay of a first key: two ticks, after which the writer asks for the serial.
  Tick(2);
  writer.Card_Serial(Serial);
  Echo();
  Confirm();
  EXPECT_EQ(writer.State(), STATE_SEND_CMD_TO_XPORT);
  // With no room there is nothing to push, yet the writer enters the waiting state; only the
  // time-out can bring it out again.
  EXPECT_EQ(port.Count(REQ_WRITE_KEY), 0);
  Tick(18);
  EXPECT_TRUE(writer.Is_Busy());
  Tick(1);
  EXPECT_FALSE(writer.Is_Busy());
  const TKey_Job_Req failed = Decode_Key_Job(port.Last(REQ_KEY_JOB));
  EXPECT_EQ(failed.Job[off::Phase], Job_Failed);
  EXPECT_EQ(Bytes_Get_Int32(failed.Job.data() + off::Result), KR_Room_Timeout);
}

// Takes the kinds that need no room push through to their end on one writer. Requests and messages
// are cleared between the parts, so each list below belongs to a single key.
TEST_F(ClientKeyWriterTest, MasterStaffCloneAndArrivalKeys) {
  // The master key: no room push, the station logs it.
  ASSERT_TRUE(writer.Start_Write(Staff(Kind_Programming, 0)));
  writer.Begin_Next_Key();
  Echo();
  Confirm();
  // The report is the only request: the master key asks for neither a room nor a serial.
  EXPECT_EQ(port.Codes(), QList<int>{REQ_KEY_REPORT});
  EXPECT_EQ(Decode_Key_Report(port.Last(REQ_KEY_REPORT)), (TKey_Report_Req{0, 59, 2, 5}));
  EXPECT_EQ(Codes(), (QList<intptr_t>{KR_Accepted, KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}));

  // A maid key: request 20 with the room-flag access word and the card's bytes.
  port.requests.clear();
  wizard.clear();
  ASSERT_TRUE(writer.Start_Write(Staff(Kind_Cleaner, 123)));
  writer.Begin_Next_Key();
  // A copy, because the packet is compared with the request's text after the echo and the
  // confirmation.
  const TPacketo maid = port.sent.last();
  Echo();
  Confirm();
  EXPECT_EQ(writer.State(), STATE_WAIT_STAFF_ANSWER);
  const TStaff_Key_Req staff = Decode_Staff_Key(port.Last(REQ_STAFF_KEY));
  EXPECT_EQ(staff.Key_Kind, Kind_Cleaner);
  EXPECT_EQ(staff.Staff_AA, 123);
  // Access bits 0, 1 and 5 are the room flags 24, 20 and 25.
  int32_t flags = 0;
  for (int flag : {24, 20, 25}) Set_Room_Flag(flags, flag, true);
  EXPECT_EQ(staff.Prosbasi, flags);
  ASSERT_EQ(staff.Key_Text.size(), 20u);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(static_cast<uint8_t>(staff.Key_Text[static_cast<std::size_t>(n - 1)]), D(maid, n));
  // Another member's answer is not ours.
  writer.Staff_Answer(true, 124);
  EXPECT_EQ(writer.State(), STATE_WAIT_STAFF_ANSWER);
  writer.Staff_Answer(true, 123);
  EXPECT_EQ(Decode_Key_Report(port.Last(REQ_KEY_REPORT)), (TKey_Report_Req{123, 59, 2, Kind_Cleaner}));
  EXPECT_EQ(Codes().last(), KR_All_Written);
  // Refused by the station.
  wizard.clear();
  ASSERT_TRUE(writer.Start_Write(Staff(Kind_Maintainer, 123)));
  writer.Begin_Next_Key();
  Echo();
  Confirm();
  // A refusal gives the wizard the same code as a staff answer that never comes.
  writer.Staff_Answer(false, 123);
  EXPECT_EQ(Codes().last(), KR_Client_Waiting_Answer);

  // A copy of a key: only the station's log.
  port.requests.clear();
  wizard.clear();
  TWrite_Start clone = Customer(1);
  clone.clone = true;
  clone.clone_magic = 0x00ABCDEF;
  ASSERT_TRUE(writer.Start_Write(clone));
  writer.Begin_Next_Key();
  // The wizard is told the copied magic number as the key's number, and no serial is requested for
  // a copy.
  EXPECT_EQ(wizard.of(WM_WRITER_KEY_NUMBER).last().lParam, 0x00ABCDEF);
  Echo();
  Confirm();
  EXPECT_EQ(port.Codes(), QList<int>{REQ_KEY_REPORT});
  EXPECT_EQ(Decode_Key_Report(port.Last(REQ_KEY_REPORT)), (TKey_Report_Req{Room_AA, 59, 1, 1}));
  EXPECT_EQ(Codes().last(), KR_All_Written);

  // An arriving customer's key: request 7 and the customer's slot in the groups list.
  auto group = New_Group_Rec();
  group->AA = 4;
  auto cust = New_Arrival_Cust_Rec();
  cust->AA = 55;
  cust->GROUP_AA = 4;
  // Taken before the moves below: the list then owns the record, but its address stays the same,
  // so the test can read what the writer puts into it.
  TArrival_Cust_Rec* entry = cust.get();
  group->Customers.push_back(std::move(cust));
  Groups_List.Items.push_back(std::move(group));
  testkit::MessageRecorder groups;
  Window_Handles[WIN_GROUPS] = groups.handle();
  port.requests.clear();
  wizard.clear();
  TWrite_Start arrival = Customer(1, 0);
  arrival.arrival = true;
  arrival.arrival_cust = 55;
  ASSERT_TRUE(writer.Start_Write(arrival));
  writer.Begin_Next_Key();
  writer.Card_Serial(Serial);
  const TPacketo card = port.sent.last();
  Echo();
  Confirm();
  EXPECT_EQ(port.Codes(), (QList<int>{REQ_CARD_SERIAL, REQ_ARRIVAL_KEY}));
  const TArrival_Key_Req key = Decode_Arrival_Key(port.Last(REQ_ARRIVAL_KEY));
  EXPECT_EQ(key.Cust_AA, 55);
  // The key type counts from 0 and the request from 1: type 1 is sent as key 2 and kept in the
  // slots KEYS[1] and Key_Codes[1].
  EXPECT_EQ(key.Key_Number, 2);
  // Each word packs four card bytes, the first one highest: D1 to D4 are B1 5A 43 53, and D9 to
  // D12 are B3 and the serial's lower bytes 02 03 04.
  EXPECT_EQ(static_cast<uint32_t>(key.Words[0]), 0xB15A4353u);
  EXPECT_EQ(static_cast<uint32_t>(key.Words[2]), 0xB3020304u);
  for (int n = 1; n <= 20; ++n) EXPECT_EQ(Arrival_Key_Bytes(key)[static_cast<std::size_t>(n - 1)], D(card, n));
  EXPECT_EQ(entry->KEYS[1], static_cast<int32_t>(Serial));
  EXPECT_EQ(entry->Key_Codes[1], Access);
  // The groups window is told which entry changed: group 4, customer 55.
  EXPECT_EQ(groups.of(WM_GROUP_CUST_CHANGED), (QList<testkit::ReceivedMessage>{{WM_GROUP_CUST_CHANGED, 4, 55}}));
  EXPECT_EQ(writer.Saved_Magic(), Serial);
  EXPECT_EQ(writer.Saved_Access(), Access);
  EXPECT_EQ(Codes(), (QList<intptr_t>{KR_Accepted, KR_Frame_Sent, KR_Rooms_Begun, KR_Key_Stored, KR_All_Written}));
}

// A job of three keys the main station orders for this encoder (record 29 sub-code 1 for
// each key, the answer fields in sub-code 4).
TEST_F(ClientKeyWriterTest, AStationJobOfThreeKeys) {
  Key_Job_Rec job{};
  // The name is stored with its length in front: 3, then the three letters, which Job_Tag gives
  // back as WS1.
  job[off::Workstation] = 3;
  job[off::Workstation + 1] = 'W';
  job[off::Workstation + 2] = 'S';
  job[off::Workstation + 3] = '1';
  job[off::Key_Count] = 3;
  for (int index = 1; index <= 3; ++index) {
    SCOPED_TRACE(index);
    job[off::Key_Index] = static_cast<uint8_t>(index);
    port.requests.clear();
    port.calls.clear();
    ASSERT_TRUE(writer.Start_Server_Job(job));
    EXPECT_EQ(writer.Job_Tag(), QStringLiteral("WS1"));
    EXPECT_FALSE(writer.Start_Server_Job(job));  // busy
    // The job comes without a room; the station's answer fills in the room and the key number
    // before the writer may go on.
    Key_Job_Rec answer = job;
    Bytes_Set_Int32(answer.data() + off::Room_AA, Room_AA);
    Bytes_Set_Int32(answer.data() + off::Key_Number, 0);
    answer[off::One] = 1;
    answer[off::Ready] = 1;
    writer.Take_Online_Status(answer);
    writer.Controller_Online(Room_AA, 1);
    // The pause before the packet, two ticks for the first key and six for a later one.
    Tick(index == 1 ? 2 : 6);
    if (writer.Waiting_For_Serial()) writer.Card_Serial(next_serial++);
    Echo();
    if (index == 3) {
      // The card is taken away: the station hears the failure with its code.
      Tick(101);
      const TKey_Job_Req failed = Decode_Key_Job(port.Last(REQ_KEY_JOB));
      EXPECT_EQ(failed.Job[off::Phase], Job_Failed);
      EXPECT_EQ(Bytes_Get_Int32(failed.Job.data() + off::Result), KR_No_Confirmation);
      EXPECT_FALSE(writer.Is_Busy());
      break;
    }
    Confirm();
    writer.Xport_Answer(1, Room_AA);
    writer.Xport_Answer(2, Room_AA);
    const TKey_Job_Req done = Decode_Key_Job(port.Last(REQ_KEY_JOB));
    EXPECT_EQ(done.Job[off::Phase], Job_Done);
    EXPECT_EQ(Bytes_Get_Int32(done.Job.data() + off::Result), KR_All_Written);
    // next_serial has already moved on by one, so the serial on this card is next_serial - 1. A
    // stored key uses up its serial, and each key of the job gets another.
    EXPECT_EQ(static_cast<uint32_t>(Bytes_Get_Int32(done.Job.data() + off::Key_Id)), next_serial - 1);
    EXPECT_EQ(port.Count(REQ_KEY_JOB), 1);  // only the end: the display steps stay here
    EXPECT_TRUE(port.calls.contains(QStringLiteral("key card %1").arg(next_serial - 1)));
    EXPECT_EQ(port.calls.contains(QStringLiteral("next key %1 / 3").arg(index)), index > 1);
    EXPECT_FALSE(writer.Is_Busy());
  }
}

// Reading and writing share the one encoder, so a reservation makes the writer busy for everyone:
// a station job is refused, and so is a second reservation from the same window.
TEST_F(ClientKeyWriterTest, TheReadWizardReservesTheEncoder) {
  EXPECT_TRUE(writer.Reserve_For_Read(wizard.handle()));
  EXPECT_TRUE(writer.Is_Busy());
  EXPECT_FALSE(writer.Start_Server_Job(Key_Job_Rec{}));
  EXPECT_FALSE(writer.Reserve_For_Read(wizard.handle()));
  // Only its own window releases it, and the write release does not.
  writer.Release_Read(wizard.handle() + 1000);
  writer.Release_Write(wizard.handle());
  EXPECT_TRUE(writer.Is_Busy());
  writer.Release_Read(wizard.handle());
  EXPECT_FALSE(writer.Is_Busy());
}

// Answer 3 drops the key in the middle of its wait for the rooms, and the wizard is told to close.
TEST_F(ClientKeyWriterTest, AnEncoderChangeWhileTheLinkIsDownAbortsTheJob) {
  Customer_To_Rooms();
  // Cleared so that the count below sees only messages sent by the abort.
  wizard.clear();
  writer.Xport_Answer(3, 0);
  EXPECT_FALSE(writer.Is_Busy());
  EXPECT_EQ(wizard.count(WM_CLOSE_NOW), 1);
  // The rooms' answers that come after are nobody's.
  writer.Xport_Answer(2, Room_AA);
  // Answer 2 would otherwise finish the key with a report; after the abort it must not log a key
  // as stored.
  EXPECT_EQ(port.Count(REQ_KEY_REPORT), 0);
}

}  // namespace
}  // namespace zento::ws::test
