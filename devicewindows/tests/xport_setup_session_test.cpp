// The network setup window's session over a recording port: the status rule, the search
// with its settings, the writes with their pause, resets and locks that empty the list,
// the replies that count only on the chosen address, the faulty lengths, the host of a
// module, the link record and the texts of the counters.
#include "devicewindows/tests/device_windows_fixture.h"

#include "devicewindows/form_set_ip_logic.h"
#include "platform/message_ids.h"

namespace zento::device_windows_test {
namespace {

// The last bytes, 55 here and 0D in Mac_B, are what the sorting test uses to tell the rows apart.
constexpr uint64_t Mac_A = 0x001122334455;
constexpr uint64_t Mac_B = 0x00204A0B0C0D;

// The port and the host are what the module has stored, while `computer` is the address chosen on
// this side. The status is the one expected when this side listens on port 1200.
struct Status_Case {
  const char* computer;
  const char* module;
  uint16_t port;
  const char* host;
  int32_t status;
};

TEST(XportStatusRule, SubnetPortAndHostDecideTheStatus) {
  const Status_Case cases[] = {
      {"10.1.2.3", "10.9.9.9", 1200, "10.1.2.3", XPORT_STATUS_OK},
      {"10.1.2.3", "11.0.0.5", 1200, "10.1.2.3", XPORT_STATUS_RESET},
      {"10.1.2.3", "10.9.9.9", 1201, "10.1.2.3", XPORT_STATUS_SET},
      {"10.1.2.3", "10.9.9.9", 1200, "10.1.2.4", XPORT_STATUS_SET},
      {"172.16.0.1", "172.17.0.9", 1200, "172.16.0.1", XPORT_STATUS_RESET},
      {"172.16.0.1", "172.16.200.9", 1200, "172.16.0.1", XPORT_STATUS_OK},
      {"192.168.0.1", "192.168.1.5", 1200, "192.168.0.1", XPORT_STATUS_RESET},
      {"192.168.0.1", "192.168.0.77", 1200, "192.168.0.1", XPORT_STATUS_OK},
      {"192.168.0.1", "192.168.0.77", 1200, "192.168.0.2", XPORT_STATUS_SET},
      {"169.254.3.3", "169.254.3.4", 1200, "169.254.3.3", XPORT_STATUS_IP_ERROR},
      {"169.254.3.3", "10.9.9.9", 1200, "169.254.3.3", XPORT_STATUS_IP_ERROR},
  };
  for (const Status_Case& c : cases) {
    TRecord_0_Bytes record{};
    Set_Record_Own_Address(record, Ip(c.module));
    // The port is stored low byte first: 1200 is 0x04B0, so byte 22 is B0 and byte 23 is 04.
    record[22] = static_cast<uint8_t>(c.port & 0xFF);
    record[23] = static_cast<uint8_t>(c.port >> 8);
    const uint32_t host = Ip(c.host);
    for (int i = 0; i < 4; ++i) record[24 + i] = static_cast<uint8_t>(host >> (8 * (3 - i)));
    EXPECT_EQ(Module_Needs_Setting(Ip(c.computer), record, 1200), c.status)
        << c.computer << " with " << c.module << " port " << c.port << " host " << c.host;
  }
}

TEST(XportTexts, CountersInEnglishAndGreek) {
  TXport_Counters counters;
  counters.found = 2;
  // Negative counts are markers and not numbers: -1 is shown as "all", and -2, further down,
  // replaces the whole line with the error text.
  counters.asked = -1;
  counters.came = 2;
  counters.sent = -1;
  counters.written = 1;
  EXPECT_EQ(Xport_Counter_Texts(counters, LANG_ENGLISH),
            QStringList({"Found: <b>2</b>", "Asked settings: <b>all</b>", "Came settings: <b>2</b>",
                         "Send settings: <b>all</b>", "Writen settings: <b>1</b>"}));
  // German has no texts of its own here and gets the English ones.
  EXPECT_EQ(Xport_Counter_Texts(counters, LANG_GERMAN), Xport_Counter_Texts(counters, LANG_ENGLISH));
  counters.asked = 3;
  counters.sent = 4;
  EXPECT_EQ(Xport_Counter_Texts(counters, LANG_GREEK),
            QStringList({"Εντοπίστηκαν: <b>2</b>", "Ζητήθηκαν ρυθμίσεις: <b>3</b>", "Ηρθαν ρυθμίσεις: <b>2</b>",
                         "Στάλθηκαν ρυθμίσεις: <b>4</b>", "Γράφτηκαν ρυθμίσεις: <b>1</b>"}));
  counters.asked = -2;
  EXPECT_EQ(Xport_Counter_Texts(counters, LANG_ENGLISH)[1], "**** No settings asked because of an error ****");
  EXPECT_EQ(Xport_Errors_Text(3, LANG_ENGLISH), "Errors: <b><font color=\"clRed\">3</b>");
}

TEST(XportAddresses, LoopbackIsNeverOfferedAndPcIpIsChosenFirst) {
  const QStringList local = {"127.0.0.1", "127.0.1.1", "10.99.0.1", "0.0.0.0", "192.168.1.5"};
  const QStringList usable = Xport_Usable_Addresses(local);
  EXPECT_EQ(usable, QStringList({"10.99.0.1", "192.168.1.5"}));
  EXPECT_EQ(Xport_First_Choice(usable, "192.168.1.5"), 1);
  EXPECT_EQ(Xport_First_Choice(usable, "127.0.1.1"), 0) << "not an offered address: the first";
  // An empty list gives -1, so the result must be checked before it is used as an index.
  EXPECT_EQ(Xport_First_Choice({}, "10.99.0.1"), -1);
  // The label shows every offered address, with the chosen one in bold blue and the others in
  // grey.
  EXPECT_EQ(Xport_Address_Label(usable, 1),
            "<font color=\"clGray\">10.99.0.1<br><b><font color=\"clBlue\">192.168.1.5</b>");
}

TEST(XportRows, NameOfNewRoomAndDevice) {
  // A null room stands for a module that belongs to no known room.
  EXPECT_EQ(Xport_Row_Name(nullptr, LANG_ENGLISH), "** NEW **");
  EXPECT_EQ(Xport_Row_Name(nullptr, LANG_GREEK), "** ΝΕΟ **");
  TRoom room;
  // The number is padded to three digits and the letter follows it, so 12 and B give 012B.
  room.ROOM_NAME = 12;
  room.RLETTER = 'B';
  EXPECT_EQ(Xport_Row_Name(&room, LANG_ENGLISH), "012B");
  room.XPORT_TYPE = 1;
  EXPECT_EQ(Xport_Row_Name(&room, LANG_ENGLISH), "QUARLEN 012B");
}

TEST(XportRows, EveryHostCaseHasItsIcon) {
  TXport_Device module;
  const uint32_t computer = Ip("10.99.0.1");
  // Only the host bytes of the one shared module are rewritten, so each case differs just in its
  // host and in the fields of its row.
  const auto host_at = [&module](const char* host) {
    const uint32_t h = Ip(host);
    for (int i = 0; i < 4; ++i) module.Record_0.Record_Bytes()[24 + i] = static_cast<uint8_t>(h >> (8 * (3 - i)));
  };
  struct Case {
    const char* host;
    const char* old_terminal;
    bool changed;
    const char* terminal;
    TXport_Host_Icon icon;
  };
  const Case cases[] = {
      {"10.99.0.7", "10.99.0.7", false, "10.99.0.7", TXport_Host_Icon::Terminal_Host_Is_Terminal},
      {"10.99.0.1", "10.99.0.7", false, "10.99.0.7", TXport_Host_Icon::Terminal_Host_Elsewhere},
      {"10.99.0.8", "10.99.0.8", true, "10.99.0.7", TXport_Host_Icon::Changed_From_Terminal},
      {"10.99.0.9", "0.0.0.0", true, "10.99.0.7", TXport_Host_Icon::Changed_From_Computer_Elsewhere},
      {"10.99.0.1", "0.0.0.0", true, "10.99.0.7", TXport_Host_Icon::Changed_From_Computer_Here},
      {"10.99.0.7", "10.99.0.7", true, "0.0.0.0", TXport_Host_Icon::Changed_To_Computer},
      {"10.99.0.9", "0.0.0.0", false, "0.0.0.0", TXport_Host_Icon::Computer_Host_Elsewhere},
      {"10.99.0.1", "0.0.0.0", false, "0.0.0.0", TXport_Host_Icon::Computer_Host_Here},
  };
  for (const Case& c : cases) {
    host_at(c.host);
    TXport_Row row;
    row.Module = &module;
    row.Old_Terminal = Ip(c.old_terminal);
    row.Terminal_Changed = c.changed;
    row.Terminal = Ip(c.terminal);
    EXPECT_EQ(Xport_Host_Icon(row, computer), c.icon) << c.host << " " << c.old_terminal << " " << c.terminal;
  }
}

// No socket is used: the recording port keeps what the session sends, and the tests hand the
// replies to Datagram() themselves. Run_Events() is needed wherever the session posts a message or
// waits for a pause.
class XportSession : public Device_Windows_Test {
 protected:
  void SetUp() override {
    Device_Windows_Test::SetUp();
    // PC_IP must be set before the session is built, since it decides which of the two addresses
    // is chosen at first.
    Settings.TCP_PORT.Port = 1200;
    Settings.PC_IP = QStringLiteral("10.99.0.1");
    session_ = std::make_unique<TXport_Setup>(port_, QStringList{"10.99.0.1", "192.168.1.1"});
    // The hook keeps each message box as "caption|text" instead of showing it, and drops the third
    // argument.
    session_->Hooks.Message = [this](const QString& text, const QString& caption, int) {
      messages_ << caption + QLatin1Char('|') + text;
    };
  }
  void TearDown() override {
    // The session uses port_ and its hook writes to messages_, so it is destroyed before the base
    // fixture is taken down.
    session_.reset();
    Device_Windows_Test::TearDown();
  }

  // A search that both modules answer, one on this subnet and one on another, each
  // answering its settings: the first with this computer as its host on port 1200.
  void Search_Two() {
    session_->Search_Devices();
    Run_Events();
    // The search replies come first because they create the rows that the settings replies then
    // fill.
    Reply(Search_Reply(Mac_A), "10.99.0.5");
    Reply(Search_Reply(Mac_B), "192.168.1.5");
    Reply(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.1")), "10.99.0.5");
    Reply(Settings_Reply(Ip("192.168.1.5"), 1200, Ip("192.168.1.1")), "192.168.1.5");
  }
  // `to` is the address of this computer at which the datagram arrived. Its default is the address
  // chosen at the start, so a test that chooses another one has to pass it.
  void Reply(const QByteArray& bytes, const char* from, const char* to = "10.99.0.1") {
    session_->Datagram(bytes, Ip(from), Ip(to));
  }
  // The result is null when no row has this address. It points at the session's own row, so it
  // must not be used after a reset, a lock or a clearing search has emptied the list.
  TXport_Row* Row_Of(const char* address) {
    const int at = session_->Row_Of_Address(Ip(address));
    return at < 0 ? nullptr : &session_->Row(at);
  }

  Recording_Port port_;
  std::unique_ptr<TXport_Setup> session_;
  QStringList messages_;
};

TEST_F(XportSession, SearchFindsTwoModulesAndAsksTheirSettings) {
  session_->Search_Devices();
  EXPECT_EQ(port_.opened, QStringList({"10.99.0.1"})) << "bound to the chosen address";
  EXPECT_TRUE(port_.sent.isEmpty()) << "the search waits for its message";
  Run_Events();
  ASSERT_EQ(port_.sent.size(), 1);
  EXPECT_EQ(port_.sent[0].address, 0xFFFFFFFFu);
  EXPECT_EQ(port_.sent[0].bytes, Hex("000000F6"));
  EXPECT_FALSE(session_->Controls_Enabled());

  Reply(Search_Reply(Mac_A), "10.99.0.5");
  Reply(Search_Reply(Mac_B), "192.168.1.5");
  Reply(Search_Reply(Mac_B), "192.168.1.5");
  ASSERT_EQ(session_->Row_Count(), 2) << "two replies of one MAC give one row";
  // One request went to the first module and two to the second, which answered the search twice
  // without having given its settings.
  EXPECT_EQ(port_.With_Command(0xF8).size(), 3) << "asked again while its settings have not come";
  EXPECT_TRUE(session_->Controls_Enabled());

  Reply(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.1")), "10.99.0.5");
  Reply(Search_Reply(Mac_A), "10.99.0.5");
  const auto asks = port_.With_Command(0xF8);
  ASSERT_EQ(asks.size(), 3) << "a module that gave its settings is not asked again";
  EXPECT_EQ(asks[0].address, Ip("10.99.0.5"));
  EXPECT_EQ(asks[1].address, Ip("192.168.1.5"));
  Reply(Settings_Reply(Ip("192.168.1.5"), 1200, Ip("192.168.1.1")), "192.168.1.5");
  const QStringList counters = Xport_Counter_Texts(session_->Counters(), LANG_ENGLISH);
  EXPECT_EQ(counters[0], "Found: <b>2</b>");
  // The counter counts the requests and not the modules, so it shows 3 for two rows.
  EXPECT_EQ(counters[1], "Asked settings: <b>3</b>");
  EXPECT_EQ(counters[2], "Came settings: <b>2</b>");
  EXPECT_EQ(Row_Of("10.99.0.5")->Status, XPORT_STATUS_OK);
  EXPECT_EQ(Row_Of("10.99.0.5")->Info, TXport_Info::Gave_Settings);
  EXPECT_EQ(Row_Of("10.99.0.5")->Version, "6.5");
  EXPECT_EQ(Row_Of("192.168.1.5")->Status, XPORT_STATUS_RESET);
  EXPECT_EQ(Xport_Real_Or_New_IP(*Row_Of("10.99.0.5")), "10.99.0.5");
  EXPECT_EQ(session_->Counters().errors, 0);
}

TEST_F(XportSession, RepliesCountOnlyWhenSentToTheChosenAddress) {
  session_->Search_Devices();
  Run_Events();
  // The datagram arrived at this computer's second address, which is not the chosen one, so it
  // makes no row.
  Reply(Search_Reply(Mac_A), "10.99.0.5", "192.168.1.1");
  EXPECT_EQ(session_->Row_Count(), 0);
  Reply(Search_Reply(Mac_A), "10.99.0.5", "0.0.0.0");  // the socket could not tell
  EXPECT_EQ(session_->Row_Count(), 1);
}

TEST_F(XportSession, FaultyLengthsAreUsedAndCounted) {
  struct Case {
    QByteArray reply;
    int rows, came, written, errors;
  };
  session_->Search_Devices();
  Run_Events();
  // The numbers are running totals, so the order of the cases matters. The 29-byte search reply is
  // dropped silently, whereas the one of 131 bytes makes a row and counts an error. Settings of
  // 123 bytes are ignored, and those of 125 are used with a second error. The 0xFB reply counts as
  // written. A 0xB0 of 5 bytes does too, but adds the third error. The 0xB1 changes nothing.
  const Case cases[] = {
      {Search_Reply(Mac_A, 29), 0, 0, 0, 0},
      {Search_Reply(Mac_A, 131), 1, 0, 0, 1},
      {Settings_Reply(Ip("10.99.0.5"), 1200, 0, 123), 1, 0, 0, 1},
      {Settings_Reply(Ip("10.99.0.5"), 1200, 0, 125), 1, 1, 0, 2},
      {Short_Reply(0xFB, 4), 1, 1, 1, 2},
      {Short_Reply(0xB0, 5), 1, 1, 2, 3},
      {Short_Reply(0xB1, 4), 1, 1, 2, 3},
  };
  for (const Case& c : cases) {
    Reply(c.reply, "10.99.0.5");
    EXPECT_EQ(session_->Row_Count(), c.rows) << c.reply.size() << " bytes, kind " << int(uint8_t(c.reply[3]));
    EXPECT_EQ(session_->Counters().came, c.came) << c.reply.size();
    EXPECT_EQ(session_->Counters().written, c.written) << c.reply.size();
    EXPECT_EQ(session_->Counters().errors, c.errors) << c.reply.size();
  }
}

TEST_F(XportSession, SetWritesAfterItsPauseAndSearchesAgainTenTicksAfterTheReply) {
  Search_Two();
  TXport_Row& row = *Row_Of("10.99.0.5");
  // The written byte is expected to be 0x4F below, in which these two low bits are still set.
  row.Module->Record_0.Record_Bytes()[16] = 0x03;  // low bits the module had
  Settings.TCP_PORT.Port = 1300;                    // the module now needs a write
  // Choosing the same address again makes the session recompute the status of its rows. The module
  // still has port 1200 while 1300 is now wanted, which gives SET.
  session_->Changing_PC_Host_IP(0);
  ASSERT_EQ(row.Status, XPORT_STATUS_SET);
  row.Checked = true;
  port_.sent.clear();

  session_->Set_Selected_Modules();
  EXPECT_TRUE(port_.sent.isEmpty()) << "the write waits its pause on the event loop";
  EXPECT_EQ(row.Info, TXport_Info::Setting);
  // The 100 ms on top are a margin, so that the pause has surely run out.
  Run_Events(TXport_Setup::Send_Pause_Ms + 100);
  const auto writes = port_.With_Command(0xFD);
  ASSERT_EQ(writes.size(), 1);
  const QByteArray& fd = writes[0].bytes;
  EXPECT_EQ(writes[0].address, Ip("10.99.0.5"));
  // The datagram is a 4-byte head and the 120 bytes of the record, so record byte n is found at 4
  // + n below.
  ASSERT_EQ(fd.size(), 124);
  EXPECT_EQ(Be32(fd, 4), Ip("10.99.0.5")) << "the last address stays the own address";
  EXPECT_EQ(uint8_t(fd[4 + 16]), 0x4F);
  EXPECT_EQ(uint8_t(fd[4 + 17]), 10);
  // 1300 is 0x0514 and is stored low byte first, hence 14 05.
  EXPECT_EQ(fd.mid(4 + 22, 2), Hex("1405"));
  EXPECT_EQ(Be32(fd, 4 + 24), Ip("10.99.0.1"));
  // The last three bytes of the MAC are written into the record as eight characters of text.
  EXPECT_EQ(fd.mid(4 + 112, 8), QByteArray("33-44-55"));
  EXPECT_EQ(debug_log_.fake.linesWith("00-11-22-33-44-55"), 1);
  EXPECT_EQ(debug_log_.fake.linesWith("new IP 10.99.0.5"), 1);
  EXPECT_EQ(main_window_service_.fake.count("Refresh_New_Devices_Button"), 1);

  // This reply starts the countdown to the new search. The sent list is cleared next, so that only
  // datagrams from the ticks are counted.
  Reply(Short_Reply(0xFB), "10.99.0.5");
  EXPECT_EQ(Xport_Counter_Texts(session_->Counters(), LANG_ENGLISH)[4], "Writen settings: <b>1</b>");
  port_.sent.clear();
  for (int tick = 0; tick < 9; ++tick) session_->Ten_Seconds_Tick();
  EXPECT_TRUE(port_.With_Command(0xF6).isEmpty());
  // The tick broadcasts directly, so no Run_Events() is needed here, unlike after
  // Search_Devices().
  session_->Ten_Seconds_Tick();
  EXPECT_EQ(port_.With_Command(0xF6).size(), 1) << "the tenth tick searches again";
  EXPECT_EQ(session_->Row_Count(), 2) << "the rows stay";
}

TEST_F(XportSession, TypedAddressAndTypeRadioGoIntoTheWrite) {
  struct Case {
    int type;
    uint8_t baud;
  };
  for (const Case c : {Case{MODULE_TYPE_NOT_QUARLEN, 10}, Case{MODULE_TYPE_QUARLEN, 0}, Case{MODULE_TYPE_NETPORT, 8}}) {
    port_.sent.clear();
    // One session serves all three cases. Without this the row of the case before would survive
    // the search, with its check mark and typed address.
    session_->Set_Clear_On_Next_Search();
    Search_Two();
    TXport_Row& row = *Row_Of("10.99.0.5");
    // The typed address goes only into the record. The datagram itself still goes to the address
    // at which the module answered, as it does not have the new one yet.
    row.Typed_IP = QStringLiteral("10.99.0.20");
    row.Checked = true;
    session_->Module_Type = c.type;
    session_->Set_Selected_Modules();
    Run_Events(TXport_Setup::Send_Pause_Ms + 100);
    const auto writes = port_.With_Command(0xFD);
    ASSERT_EQ(writes.size(), 1) << c.type;
    EXPECT_EQ(writes[0].address, Ip("10.99.0.5")) << "sent to its last address";
    EXPECT_EQ(Be32(writes[0].bytes, 4), Ip("10.99.0.20"));
    EXPECT_EQ(uint8_t(writes[0].bytes[4 + 17]), c.baud) << c.type;
  }
}

TEST_F(XportSession, SetOnlyResetRowsRefusesAndSendsNothing) {
  Search_Two();
  // This row's status is RESET, so it is the only checked row and yet cannot be written. That
  // gives the message, whereas an empty selection further down ends without one.
  Row_Of("192.168.1.5")->Checked = true;
  port_.sent.clear();
  session_->Set_Selected_Modules();
  Run_Events(TXport_Setup::Send_Pause_Ms + 100);
  EXPECT_TRUE(port_.sent.isEmpty());
  EXPECT_EQ(messages_, QStringList({"ATTENTION|You have to select at least one device\r(with status something "
                                    "different from Reset)!"}));
  messages_.clear();
  Row_Of("192.168.1.5")->Checked = false;
  session_->Set_Selected_Modules();
  EXPECT_TRUE(messages_.isEmpty()) << "with no row checked nothing happens";
}

TEST_F(XportSession, ResetBroadcastsIpSetupAndEmptiesTheList) {
  Search_Two();
  TXport_Row& row = *Row_Of("192.168.1.5");
  row.Checked = true;
  row.Typed_IP = QStringLiteral("10.99.0.20");
  port_.sent.clear();
  session_->Reset_Selected();
  // The list is emptied at once, but the datagram leaves only after the pause. It must therefore
  // carry the MAC and the new address itself, since the row is gone by then.
  EXPECT_EQ(session_->Row_Count(), 0);
  EXPECT_EQ(session_->Counters().found, 0);
  Run_Events(TXport_Setup::Send_Pause_Ms + 100);
  ASSERT_EQ(port_.sent.size(), 1);
  EXPECT_EQ(port_.sent[0].address, 0xFFFFFFFFu);
  // After the head come the letters IP-SETUP, two zero bytes, the last two bytes of the MAC (0C
  // 0D) and the new address, where 0A630014 is 10.99.0.20.
  EXPECT_EQ(port_.sent[0].bytes, Hex("000000FC 49502D5345545550 0000 0C0D 0A630014"));
  EXPECT_EQ(debug_log_.fake.linesWith("reset of MAC 00-20-4A-0B-0C-0D"), 1);
  EXPECT_EQ(debug_log_.fake.linesWith("new IP 10.99.0.20"), 1);
}

TEST_F(XportSession, LockAndUnlockSendRecordOneAndEmptyTheList) {
  struct Case {
    bool lock;
    uint8_t byte_0, byte_48;
  };
  for (const Case c : {Case{true, 0x63, 0x80}, Case{false, 0x00, 0x01}}) {
    Search_Two();
    Row_Of("10.99.0.5")->Checked = true;
    port_.sent.clear();
    session_->Lock_Selected(c.lock);
    // Unlike a set or a reset, a lock is sent at once, without a pause or any events in between.
    ASSERT_EQ(port_.sent.size(), 1) << c.lock;
    const QByteArray& c1 = port_.sent[0].bytes;
    EXPECT_EQ(port_.sent[0].address, Ip("10.99.0.5"));
    ASSERT_EQ(c1.size(), 130);
    EXPECT_EQ(uint8_t(c1[3]), 0xC1);
    EXPECT_EQ(uint8_t(c1[4]), c.byte_0);
    EXPECT_EQ(uint8_t(c1[4 + 48]), c.byte_48);
    // All bytes but the ones checked above must be zero. For a lock that is 130 less the command,
    // byte 0 and byte 48, so 127. For an unlock byte 0 is zero itself, so 128.
    EXPECT_EQ(c1.count('\0'), 130 - 1 - (c.byte_0 ? 1 : 0) - 1);
    EXPECT_EQ(session_->Row_Count(), 0);
    EXPECT_EQ(debug_log_.fake.linesWith(c.lock ? "lock of MAC 00-11-22-33-44-55" : "unlock of MAC 00-11-22-33-44-55"),
              1);
    session_->Set_Clear_On_Next_Search();
  }
}

TEST_F(XportSession, ARemoteHostThatIsATerminalBecomesTheRowsHost) {
  // The terminal must be known before the settings reply comes, because the module's host is then
  // compared with the known terminals.
  Add_Terminal("10.99.0.7", QStringLiteral("Front desk"));
  session_->Search_Devices();
  Run_Events();
  Reply(Search_Reply(Mac_A), "10.99.0.5");
  Reply(Settings_Reply(Ip("10.99.0.5"), 1200, Ip("10.99.0.7")), "10.99.0.5");
  const TXport_Row& row = *Row_Of("10.99.0.5");
  EXPECT_EQ(row.Terminal, Ip("10.99.0.7"));
  // The old and the current terminal start out equal, so the row does not count as changed until
  // the user picks another.
  EXPECT_EQ(row.Old_Terminal, Ip("10.99.0.7"));
  EXPECT_FALSE(row.Terminal_Changed);
  EXPECT_EQ(row.Status, XPORT_STATUS_SET) << "its host is not this computer";
  EXPECT_EQ(Xport_Host_Icon(row, Ip("10.99.0.1")), TXport_Host_Icon::Terminal_Host_Is_Terminal);
}

TEST_F(XportSession, ChoosingAnotherAddressClosesThePortAndRecomputesTheStatus) {
  Search_Two();
  ASSERT_TRUE(port_.Is_Open());
  session_->Next_PC_Host_IP();
  EXPECT_EQ(session_->Chosen_Text(), "192.168.1.1");
  EXPECT_FALSE(port_.Is_Open());
  EXPECT_EQ(Row_Of("10.99.0.5")->Status, XPORT_STATUS_RESET);
  EXPECT_EQ(Row_Of("192.168.1.5")->Status, XPORT_STATUS_OK);
  session_->Next_PC_Host_IP();
  EXPECT_EQ(session_->Chosen_Text(), "10.99.0.1") << "the click wraps";
  session_->Search_Devices();
  // Choosing an address only closes the port. The next search opens it again, on the address
  // chosen by then.
  EXPECT_EQ(port_.opened.last(), "10.99.0.1");
}

TEST_F(XportSession, APortThatCannotBeBoundShowsTheOccupiedText) {
  // A nonzero result makes the open fail, so the search must show its message and send nothing.
  port_.open_result = 10048;
  session_->Search_Devices();
  Run_Events();
  EXPECT_TRUE(port_.sent.isEmpty());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_EQ(messages_[0],
            "ERROR (W_UDP)|TCP or UDP port: 30718 seems to be occupied by another\rprogram. Select some other port "
            "number from Settings!");
}

TEST_F(XportSession, AFailedAskIsBroadcastInstead) {
  session_->Search_Devices();
  Run_Events();
  // The failure is set only after the search has gone out, so it is the settings request that
  // fails.
  port_.send_result = 10065;
  Reply(Search_Reply(Mac_A), "10.99.0.5");
  const auto asks = port_.With_Command(0xF8);
  // The recording port keeps failed sends too, so both attempts are seen: first to the module,
  // then to everyone.
  ASSERT_EQ(asks.size(), 2);
  EXPECT_EQ(asks[1].address, 0xFFFFFFFFu);
  ASSERT_FALSE(messages_.isEmpty());
  EXPECT_TRUE(messages_[0].startsWith("ERROR (TCP/IP)|")) << messages_[0].toStdString();
}

TEST_F(XportSession, WithNoAddressButLoopbackNothingIsBroadcast) {
  // Both addresses are loopback, so this second session has an empty list and no chosen address to
  // search from.
  TXport_Setup alone(port_, Xport_Usable_Addresses({"127.0.0.1", "127.0.1.1"}));
  alone.Search_Devices();
  Run_Events();
  EXPECT_TRUE(port_.With_Command(0xF6).isEmpty());
}

TEST_F(XportSession, LinkRecordIsAskedOnlyWhileTheDialogIsOpenAndItsReplyTellsTheDialog) {
  Search_Two();
  TXport_Row* row = Row_Of("10.99.0.5");
  testkit::MessageRecorder dialog;
  port_.sent.clear();
  // The link requests name no module, so the session takes the one in Link_Row. It must be set
  // before a request is handled.
  session_->Link_Row = row;
  PostMessage(session_->handle(), WM_SETUP_LINK_REQUEST, SETUP_ASK_LINK, 0);
  Run_Events();
  EXPECT_TRUE(port_.sent.isEmpty()) << "no dialog open";
  // The recorder takes the place of the open dialog. From here on the same request is sent, and
  // the session reports its answers to this handle.
  Set_IP_Window_Handle = dialog.handle();
  PostMessage(session_->handle(), WM_SETUP_LINK_REQUEST, SETUP_ASK_LINK, 0);
  Run_Events();
  ASSERT_EQ(port_.sent.size(), 1);
  EXPECT_EQ(port_.sent[0].bytes, Hex("000000E3"));

  QByteArray d3(130, '\0');
  d3[3] = static_cast<char>(0xD3);
  // The record keeps the mode one higher than its code: 5 is read as code 4, and code 1, set
  // further down, is written as 2.
  d3[4 + 77] = 5;
  Reply(d3, "10.99.0.5");
  EXPECT_TRUE(row->Module->Record_3.Read);
  EXPECT_EQ(row->Module->Record_3.Get_Mode_Code(), 4);
  EXPECT_EQ(dialog.count(WM_SETUP_LINK_ANSWER), 1);
  Reply(Short_Reply(0xB3, 20), "10.99.0.5");
  EXPECT_EQ(dialog.count(WM_SETUP_LINK_ANSWER), 2) << "the short form only tells";

  row->Module->Record_3.Set_Mode_Code(1);
  PostMessage(session_->handle(), WM_SETUP_LINK_REQUEST, SETUP_SET_LINK, 0);
  Run_Events();
  const auto sets = port_.With_Command(0xC3);
  ASSERT_EQ(sets.size(), 1);
  ASSERT_EQ(sets[0].bytes.size(), 130);
  EXPECT_EQ(uint8_t(sets[0].bytes[4 + 77]), 2);
  // The handle is global and the recorder is local to this test, so it is cleared before the
  // recorder goes away.
  Set_IP_Window_Handle = No_Window;
}

TEST_F(XportSession, HeaderClicksSortTheFirstThreeColumns) {
  Search_Two();
  // The third module sorts first by address and by MAC alike, though it was the last one to
  // answer.
  Reply(Search_Reply(0x000000000001), "10.99.0.3");
  const auto macs = [this] {
    QStringList out;
    for (int i = 0; i < session_->Row_Count(); ++i) out << session_->Row(i).Module->MAC_Text().right(2);
    return out;
  };
  session_->Sort_By_Column(2);
  EXPECT_EQ(macs(), QStringList({"01", "55", "0D"})) << "10.99.0.3, 10.99.0.5, 192.168.1.5";
  // A second click on the same column turns the order round. A click on another column starts from
  // the lowest again, as the next step shows.
  session_->Sort_By_Column(2);
  EXPECT_EQ(macs(), QStringList({"0D", "55", "01"}));
  session_->Sort_By_Column(1);
  EXPECT_EQ(macs(), QStringList({"01", "55", "0D"}));
  session_->Sort_By_Column(5);
  EXPECT_EQ(session_->Sort_Column(), 1) << "only columns 0..2 sort";
}

TEST_F(XportSession, ClosingStoresTheChosenAddressAndClosesThePort) {
  Search_Two();
  session_->Next_PC_Host_IP();
  // Changing the address has closed the port, so it is opened again here. Otherwise the last check
  // would hold even if Close() left the port alone.
  session_->Search_Devices();
  session_->Close();
  EXPECT_EQ(Settings.PC_IP, "192.168.1.1");
  EXPECT_FALSE(port_.Is_Open());
}

}  // namespace
}  // namespace zento::device_windows_test
