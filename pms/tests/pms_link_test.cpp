// The PMS interfaces over a live link to the simulated PMS: records of the link reach
// their handlers (and those of a freed link do not), key requests get their KA answers,
// the business date follows NS and NE, a resync ends only where it started, and the room
// states go to the PMS.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <thread>

#include "core/guests/pms_guests.h"
#include "core/guests/terminals.h"
#include "core/rooms/room_records.h"
#include "core/frames/fias_key_job.h"
#include "core/services/service_slot.h"
#include "pms/pms_link.h"
#include "pms/tests/fias_link_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_workstation_push.h"

namespace zento {
namespace {

// The main window's part: what the link posts goes to the PMS interfaces.
class TForwarding_Window : public QObject, public MessageReceiver {
 public:
  explicit TForwarding_Window(TPms_Link& pms) : MessageReceiver(this), pms_(pms) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_FIAS_RECORD) {
      if (hold) {
        held.append({wParam, lParam});
      } else {
        pms_.On_FIAS_Record(wParam, lParam);
        ++handled;
      }
    }
    if (msg == WM_FIAS_STATE) pms_.On_FIAS_Socket_State(int(wParam), int(lParam));
    return 0;
  }
  bool hold = false;  // records wait, as behind a busy main window
  QList<QPair<uintptr_t, intptr_t>> held;
  int handled = 0;

 private:
  TPms_Link& pms_;
};

class PmsLinkFixture : public FiasLinkFixture {
 protected:
  void SetUp() override {
    FiasLinkFixture::SetUp();
    Reset_Global_Lists();
    setMainWindowHandle(window_.handle());
  }
  void TearDown() override {
    pms_link_.Free_FIAS_Client();
    for (const auto& [w, l] : window_.held) pms_link_.On_FIAS_Record(w, l);
    setMainWindowHandle(No_Window);
    Free_Global_Lists();
    FiasLinkFixture::TearDown();
  }

  void Ready() {
    pms_link_.Create_FIAS_Client();
    for (int i = 0; i < 6 && pms_link_.Client()->State() != FIAS_STATE_wait_answer_of_LS &&
                    pms_link_.Client()->State() != FIAS_STATE_READY;
         ++i) {
      tick_ += 1000;
      Set_Test_Tick_Count(tick_);
      pms_link_.FIAS_Tick();
      if (pms_link_.Client()->State() == FIAS_STATE_wait_to_connect)
        testkit::simWaitUntil([&] { return pms_link_.Client()->State() != FIAS_STATE_wait_to_connect; }, 5000);
    }
    ASSERT_TRUE(testkit::simWaitUntil([&] { return pms_link_.Pms_Link_Ready(); }, 5000));
    pms_.clearReceived();
  }
  // The PMS sends the record; answers what it got back within the wait.
  QStringList Answer_To(const QString& record, int expected = 1) {
    pms_.clearReceived();
    const int before = window_.handled;
    pms_.sendRecord(record);
    testkit::simWaitUntil([&] { return window_.handled > before; }, 5000);
    testkit::simWaitUntil([&] { return pms_.received().size() >= expected; }, expected ? 5000 : 50);
    return pms_.received();
  }
  void Start_Resync() {
    pms_.sendRecord(QStringLiteral("DS|"));
    ASSERT_TRUE(testkit::simWaitUntil([&] { return pms_link_.Client()->Sync_Running(); }, 5000));
  }
  TRoom* Add_Room(int32_t aa, int32_t number, char letter, bool pms) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->RLETTER = letter;
    room->PMS_ENABLED = pms;
    Rooms_List.Add(room);
    return room;
  }

  TPms_Link pms_link_;
  TForwarding_Window window_{pms_link_};
  testkit::ScopedFakeKeyWriter writers_;
  testkit::ScopedFakeArrivalList arrivals_;
};

TEST_F(PmsLinkFixture, KeyRequestsAreAnsweredByteForByte) {
  Add_Room(1, 101, 0, true);
  Add_Room(2, 102, 0, false);
  writers_.fake.encoder_id[0] = 2;
  writers_.fake.encoder_id[1] = 3;
  writers_.fake.busy[1] = true;
  Ready();
  const QString tail = QStringLiteral("WSFRONT1|G#55|");
  struct Case {
    bool ckeys;
    QString request;
    QString answer;  // "" for none
  };
  const std::vector<Case> cases = {
      {false, "KR|KC2|RN101|WSFRONT1|G#55|", "KA|KC2|ASUR|CTZento not set for key encoding|" + tail},
      {false, "KD|KC2|RN101|WSFRONT1|G#55|", "KA|KC2|ASUR|CTZento not set for key encoding|" + tail},
      {true, "KR|KC2|RN999|WSFRONT1|G#55|", "KA|KC2|ASUR|CTUnknown room number|" + tail},
      {true, "KR|KC2|RN102|WSFRONT1|G#55|", "KA|KC2|ASUR|CTRoom not controlled by FIAS|" + tail},
      {true, "KR|KC3|RN101|WSFRONT1|G#55|", "KA|KC3|ASBY|" + tail},
      {true, "KR|KC7|RN101|WSFRONT1|G#55|", "KA|KC7|ASNM|CTKey Coder 7 not found|" + tail},
      {true, "KD|KC2|RN101|WSFRONT1|G#55|", "KA|KC2|ASOK|" + tail + "$300000000|"},
      {true, "KR|KC2|RN101|WSFRONT1|G#55|", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request.toStdString());
    Settings.FIAS_CKEYS = c.ckeys;
    const QStringList got = Answer_To(c.request, c.answer.isEmpty() ? 0 : 1);
    EXPECT_EQ(got, c.answer.isEmpty() ? QStringList() : QStringList{c.answer});
  }
  // The idle writer took the last request and began its first key.
  EXPECT_EQ(writers_.fake.calls().filter("Start_Fias_Key_Request(0, 55, 0)").size(), 1);
  EXPECT_EQ(writers_.fake.calls().filter("Begin_Next_Key(0)").size(), 1);
  // A KD whose keys cannot be erased.
  writers_.fake.customer_keys_deleted = false;
  EXPECT_EQ(Answer_To("KD|KC2|RN101|WSFRONT1|G#55|"), QStringList{"KA|KC2|ASUR|CTKey not found|" + tail});
}

TEST_F(PmsLinkFixture, KeyRequestForATerminalsEncoderGoesToThatWorkstation) {
  Settings.FIAS_CKEYS = true;
  Settings.DEF_PROSBA = 0x21;
  Add_Room(1, 101, 'A', true);
  TTerminal_Rec* terminal = New_Terminal_Rec();
  terminal->PC_IP = 0x0A630005;  // 10.99.0.5
  terminal->PORT = 40123;
  terminal->ONOMA = QStringLiteral("Desk 2");
  terminal->QUARLEN_ID = 7;
  Terminals_List.Add(terminal);
  Ready();
  const QString request = QStringLiteral("KR|KC7|RN101A|K#2|WSFRONT1|G#55|");
  const QString refused = QStringLiteral("KA|KC7|ASNM|CTTerminal PC of Key Coder 7 not active|WSFRONT1|G#55|");

  // Without the workstation server nothing can reach the terminal.
  EXPECT_EQ(Answer_To(request), QStringList{refused});

  testkit::ScopedFakeWorkstationPush push;
  struct Case {
    bool delivered;
    QStringList answer;
  };
  for (const Case& c : {Case{true, {}}, Case{false, {refused}}}) {
    SCOPED_TRACE(c.delivered);
    push.fake.clear();
    push.fake.key_job_sent = c.delivered;
    EXPECT_EQ(Answer_To(request, c.answer.size()), c.answer);
    // Only the terminal's own connection is named, with the job asking it to write.
    EXPECT_EQ(push.fake.calls(), QStringList{"Send_Key_Job_Rec(" + testkit::FakeWorkstationPush::Receiver(terminal->Who()) + ", 1, 55)"});
  }
  namespace j = key_job_offset;
  const Key_Job_Rec& job = push.fake.last_key_job;
  EXPECT_EQ(job[j::Key_Total], 2);
  EXPECT_EQ(job[j::Room_Letter], 'A');
  EXPECT_EQ(job[j::From_PMS], 1);
  EXPECT_EQ(job[j::Access_Mask], 0x21);
  EXPECT_EQ(debug_.fake.linesWith("KC7 belongs to [Terminal=Desk 2], [IP=10.99.0.5], [ID=7]"), 3);
}

TEST_F(PmsLinkFixture, KeyJobResultsGiveTheirAnswers) {
  Ready();
  FIAS_Rec request{};
  std::vector<std::string> log;
  ASSERT_TRUE(Parse_Fias_Text("KR|KC2|RN101|WSFRONT1|G#55|", request, log).Parsed);
  struct Case {
    int code;
    const char* answer;
  };
  const std::vector<Case> cases = {
      {1, "KA|KC2|ASNM|CTQuarlen coder not found|WSFRONT1|G#55|"},
      {5, "KA|KC2|ASRY|CTRoom module is not online|WSFRONT1|G#55|"},
      {9, "KA|KC2|ASUR|WSFRONT1|G#55|"},
      {24, "KA|KC2|ASBY|CTTerminal Quarlen coder is BUSY|WSFRONT1|G#55|"},
      {28, "KA|KC2|ASBY|CTQuarlen coder is BUSY|WSFRONT1|G#55|"},
      {11, nullptr},
      {0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    pms_.clearReceived();
    EXPECT_EQ(pms_link_.FIAS_Send_Key_Answer(c.code, request), c.code);
    testkit::simWaitUntil([&] { return !pms_.received().isEmpty(); }, c.answer ? 5000 : 50);
    EXPECT_EQ(pms_.received(), c.answer ? QStringList{c.answer} : QStringList());
  }
  pms_.clearReceived();
  pms_link_.FIAS_Send_KA(request, 0x1234ABCD);
  ASSERT_TRUE(Wait_Received(1));
  EXPECT_EQ(pms_.received(), QStringList{"KA|KC2|ASOK|WSFRONT1|G#55|$31234ABCD|"});
}

TEST_F(PmsLinkFixture, RecordsOfAFreedLinkAreDropped) {
  Settings.FIAS_CKEYS = false;
  Ready();
  window_.hold = true;
  pms_.sendRecord(QStringLiteral("KR|KC2|RN101|WSFRONT1|G#55|"));
  ASSERT_TRUE(testkit::simWaitUntil([&] { return !window_.held.isEmpty(); }, 5000));
  // The operator reconnects before the main window reads the record.
  pms_link_.Free_FIAS_Client();
  Ready();
  for (const auto& [w, l] : window_.held) pms_link_.On_FIAS_Record(w, l);
  window_.held.clear();
  testkit::simWaitUntil([] { return false; }, 100);
  EXPECT_EQ(pms_.received(), QStringList());
  EXPECT_EQ(debug_.fake.linesWith("record of a closed PMS link dropped"), 1);
}

TEST_F(PmsLinkFixture, BusinessDateFollowsNightAudit) {
  Ready();
  Answer_To("NS|DA240316|TI010000|", 0);
  EXPECT_EQ(Settings.FIAS_DATE, Encode_Date(2024, 3, 16));
  EXPECT_EQ(arrivals_.fake.calls(), QStringList{"Purge_Old_Arrival_Groups(2024-03-16)"});
  Answer_To("NE|DA240316|TI020000|", 0);
  EXPECT_EQ(arrivals_.fake.calls().size(), 1);
  EXPECT_EQ(debug_.fake.linesWith("PMS Date Old="), 1);
}

// A burst that outlasts its slice: the rest waits, in its order, for the next turns of
// the event loop; a stop lets what still waits go at once.
TEST_F(PmsLinkFixture, ABurstIsAppliedInSlicesInItsOrder) {
  Ready();
  pms_link_.Set_Slice_Ms(0);  // one record a slice
  window_.hold = true;
  const auto burst = [&](int first_day, int count) {
    window_.held.clear();
    for (int day = first_day; day < first_day + count; ++day)
      pms_.sendRecord(QStringLiteral("NS|DA2403%1|TI010000|").arg(day));
    ASSERT_TRUE(testkit::simWaitUntil([&] { return window_.held.size() == count; }, 5000));
    // All of them in one go, as a queue of posted messages brings them.
    for (const auto& [w, l] : window_.held) pms_link_.On_FIAS_Record(w, l);
    window_.held.clear();
  };
  const auto purged = [&] {
    QStringList days;
    for (const QString& call : arrivals_.fake.calls()) days << call.mid(call.indexOf(u'(') + 1, 10);
    return days;
  };
  burst(11, 5);
  EXPECT_EQ(purged(), QStringList{"2024-03-11"});
  EXPECT_EQ(pms_link_.Waiting_Records(), 4u);
  // One more each time the loop runs, in order.
  for (int turn = 0; turn < 100 && pms_link_.Waiting_Records() > 0; ++turn) QCoreApplication::processEvents();
  EXPECT_EQ(purged(), (QStringList{"2024-03-11", "2024-03-12", "2024-03-13", "2024-03-14", "2024-03-15"}));
  EXPECT_EQ(Settings.FIAS_DATE, Encode_Date(2024, 3, 15));

  burst(21, 3);
  EXPECT_EQ(pms_link_.Waiting_Records(), 2u);
  pms_link_.Free_FIAS_Client();
  EXPECT_EQ(pms_link_.Waiting_Records(), 0u);
  EXPECT_EQ(debug_.fake.linesWith("2 records of a closed PMS link dropped"), 1);
  QCoreApplication::processEvents();
  EXPECT_EQ(Settings.FIAS_DATE, Encode_Date(2024, 3, 21));
}

TEST_F(PmsLinkFixture, ResyncEndEmptiesOnlyRoomsUnseenSinceItsStart) {
  testkit::ScopedFakeDataModule data;
  Settings.F_E_N_F = true;
  TRoom* seen = Add_Room(1, 101, 0, true);
  TRoom* unseen = Add_Room(2, 102, 0, true);
  seen->IS_RENTED = unseen->IS_RENTED = true;
  Ready();
  // A DE without a DS on this connection empties nothing.
  Answer_To("DE|", 0);
  EXPECT_EQ(data.fake.calls().filter("room_adeiasma").size(), 0);
  Start_Resync();
  pms_link_.Client()->Mark_Room_Seen(seen);
  // The link drops and comes back: the resync of the old connection cannot end.
  pms_.closeClient();
  testkit::simWaitUntil([&] { return !pms_link_.Pms_Link_Ready(); }, 5000);
  Ready();
  Answer_To("DE|", 0);
  EXPECT_EQ(data.fake.calls().filter("room_adeiasma").size(), 0);
  // A whole resync on one connection.
  Start_Resync();
  pms_link_.Client()->Mark_Room_Seen(seen);
  Answer_To("DE|", 0);
  EXPECT_EQ(data.fake.calls().filter("room_adeiasma").size(), 1);
  EXPECT_EQ(Pms_Log().filter("Database sync END").size(), 1);
}

TEST_F(PmsLinkFixture, RoomStatesGoToThePmsWithTheRoomLetter) {
  Ready();
  pms_link_.Send_RE_RS(101, 'A', 3);
  // From a connection thread the call is handed to the link's thread.
  std::thread([&] { pms_link_.Send_RE_DN(101, 'A', true); }).join();
  ASSERT_TRUE(Wait_Received(2));
  EXPECT_EQ(pms_.received(), (QStringList{"RE|RN101A|RS3|", "RE|RN101A|DNY|"}));
}

TEST_F(PmsLinkFixture, KeyJobsCarryTheRequestThereAndBack) {
  FIAS_Rec request{};
  std::vector<std::string> log;
  ASSERT_TRUE(Parse_Fias_Text("KR|KC2|K#3|KTN|RN101A|G#55|GD240316|DT11:30|WSFRONT1|GNSmith|GA240315|GFJohn|SI102|KOMB|",
                              request, log)
                  .Parsed);
  Key_Job_Rec job{};
  FIAS_Rec_To_Key_Job(request, job, 0x0ABC);
  namespace j = key_job_offset;
  EXPECT_EQ(job[j::Key_Index], 1);
  EXPECT_EQ(job[j::Key_Total], 3);
  EXPECT_EQ(job[j::Key_Count], 3);
  EXPECT_EQ(job[j::Room_Letter], 'A');
  EXPECT_EQ(job[j::From_PMS], 1);
  EXPECT_EQ(job[j::Key_Number], 0xFF);  // -1 until a key is made
  EXPECT_EQ(job[j::Access_Mask] | job[j::Access_Mask + 1] << 8, 0x0ABC);
  FIAS_Rec back{};
  Key_Job_To_FIAS_Rec(job, back);
  EXPECT_EQ(back, request);
  // K# empty or no number asks for one key.
  for (const char* text : {"KR|KC2|RN1|", "KR|KC2|RN1|K#x|"}) {
    ASSERT_TRUE(Parse_Fias_Text(text, request, log).Parsed);
    FIAS_Rec_To_Key_Job(request, job, 0);
    EXPECT_EQ(job[j::Key_Total], 1) << text;
  }

  // A workstation's report answers the PMS with the request's own fields.
  Ready();
  ASSERT_TRUE(Parse_Fias_Text("KR|KC4|RN101|WSDESK|G#56|", request, log).Parsed);
  FIAS_Rec_To_Key_Job(request, job, 0);
  job[j::Result] = 8;
  EXPECT_EQ(pms_link_.FIAS_Answer_Key_Job(job), 8);
  job[j::Key_Id] = 0x10;
  pms_link_.FIAS_Send_KA_OK_For_Job(job);
  ASSERT_TRUE(Wait_Received(2));
  EXPECT_EQ(pms_.received(), (QStringList{"KA|KC4|ASRY|CTIs there a card in Quarlen?|WSDESK|G#56|",
                                          "KA|KC4|ASOK|WSDESK|G#56|$300000010|"}));
}

// A stop while the PMS is slow to read: the LE waits behind room states the PMS has not
// taken yet, and a keep-alive of the PMS lies unread in the station's socket (closing
// such a socket resets the connection and throws away what is still on its way).
class PmsLinkStopTest : public PmsLinkFixture {
 protected:
  static constexpr int Rooms = 3000;
  void Stop_Behind_Unread_Keep_Alive(int pms_reads_after_ms) {
    ASSERT_TRUE(pms_.setReceiveBufferSize(4096));
    Ready();
    pms_.pauseReading(true);
    for (int i = 0; i < Rooms; ++i) pms_link_.Send_RE_RS(1000 + i, 0, 1);
    pms_.sendRecord(QStringLiteral("LS|DA240315|TI101502|"));
    // The keep-alive reaches the station's socket; the station reads nothing more.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (pms_reads_after_ms >= 0)
      QTimer::singleShot(pms_reads_after_ms, &pms_, [this] { pms_.pauseReading(false); });
    QElapsedTimer stop;
    stop.start();
    pms_link_.Free_FIAS_Client();
    stop_ms_ = stop.elapsed();
    EXPECT_EQ(pms_link_.Client(), nullptr);
    EXPECT_FALSE(pms_link_.Pms_Link_Ready());
  }
  qint64 stop_ms_ = 0;
};

TEST_F(PmsLinkStopTest, APmsThatReadsSlowlyGetsEveryRecordAndTheLeLast) {
  Stop_Behind_Unread_Keep_Alive(300);
  ASSERT_TRUE(testkit::simWaitUntil([&] { return pms_.receivedIds().contains(QStringLiteral("LE")); }, 5000))
      << pms_.received().size() << " records arrived";
  const QStringList ids = pms_.receivedIds();
  EXPECT_EQ(ids.count(QStringLiteral("RE")), Rooms);
  EXPECT_EQ(ids.last(), QStringLiteral("LE"));
  EXPECT_TRUE(testkit::simWaitUntil([&] { return !pms_.connected(); }, 5000)) << "the station closed its side";
}

TEST_F(PmsLinkStopTest, APmsThatNeverReadsHoldsTheStopForAboutASecondOnly) {
  Stop_Behind_Unread_Keep_Alive(-1);
  EXPECT_GE(stop_ms_, TFIAS_Client_Type::Close_Wait_Ms - 50);
  EXPECT_LT(stop_ms_, 4 * TFIAS_Client_Type::Close_Wait_Ms);
  // The station goes on: a new link connects again.
  pms_.pauseReading(false);
  Ready();
}

// Lines of a log file as stored, without decoding: a line break the PMS sent would show.
QList<QByteArray> File_Lines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().split('\n');
}

// What the PMS sends reaches the command log, the PMS log and the debug log with its
// control characters escaped: a record cannot start a line of its own, with a time stamp
// of its making, in any of them.
TEST_F(PmsLinkFixture, APmsRecordWithLineBreaksStaysOnOneLineOfEachLog) {
  TService_Install<TPmsInterfacesService> installed(pms_link_);
  Ready();
  const QString forged = QStringLiteral("\r\n01/01/2020 00:00:00 PMS stopped by Server (LE received)");
  // A check-out of a room the station does not know, whose letter is a CR, and a guest
  // number that holds a whole forged line (read as 0).
  Answer_To(QStringLiteral("GO|RN998\r|G#") + forged + QStringLiteral("|"), 0);
  ASSERT_EQ(window_.handled, 1);

  const QByteArray stamp = "15/03/2024 10:15:02 ";
  const QList<QByteArray> commands = File_Lines(Fias_Cmd_Log_Name(folder_.path()));
  const QList<QByteArray> pms = File_Lines(Fias_PMS_Log_Name(folder_.path()));
  for (const QList<QByteArray>* log : {&commands, &pms}) {
    ASSERT_GT(log->size(), 1);
    EXPECT_TRUE(log->last().isEmpty()) << "every line is ended";
    for (const QByteArray& line : log->mid(0, log->size() - 1)) {
      EXPECT_TRUE(line.startsWith(stamp) || line.startsWith("==")) << line.toStdString();
      EXPECT_FALSE(line.contains('\r')) << line.toStdString();
    }
  }
  const QByteArray logged =
      stamp + "GO|RN998\\x0D|G#\\x0D\\x0A01/01/2020 00:00:00 PMS stopped by Server (LE received)|";
  EXPECT_TRUE(commands.contains(logged)) << commands.join('\n').toStdString();
  EXPECT_TRUE(pms.contains(stamp + "GO[Check-Out] failed for G#0 : Room number (998\\x0D) not found"))
      << pms.join('\n').toStdString();
  // The debug lines that quote the record keep it on their line too.
  const QStringList quoting = debug_.fake.lines().filter(QStringLiteral("01/01/2020"));
  EXPECT_FALSE(quoting.isEmpty());
  for (const QString& line : quoting) {
    EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\n')) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("\\x0D\\x0A01/01/2020"))) << line.toStdString();
  }
  for (const QString& line : debug_.fake.lines().filter(QStringLiteral("998")))
    EXPECT_FALSE(line.contains(u'\r')) << line.toStdString();
}

}  // namespace
}  // namespace zento
