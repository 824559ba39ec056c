// The room grid against simulated room controllers, inside a network namespace of its
// own and on a copy of the template database: a report repaints exactly the cells its
// change names, the clean/dirty clicks and the bulk order of the DIRTY header reach the
// controllers, the stop of a service request and the clean-by-DND rule act on the room
// and its controller, and rooms and devices are deleted with all their rows in one
// transaction, or not at all.
#include "mainwindow/tests/netns/station_link_fixture.h"

#include <QPaintEvent>

#include <set>

#include "core/events/event_codes.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_content.h"
#include "core/guests/logged_user.h"
#include "core/outputs/io_names.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/room_state_reactions.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_sel_bro_window.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::link_test {
namespace {

using testkit::SimModuleUdp;
using testkit::SimPacket;
using testkit::SimRoomController;

constexpr uint64_t Mac_101 = 0x020000000B01;
constexpr uint64_t Mac_102 = 0x020000000B02;
const char Address_101[] = "127.0.0.21";
const char Address_102[] = "127.0.0.22";
constexpr uint32_t Guest_Key = 0x00012345;
constexpr uint8_t Guest_Slot_1 = 0x01;   // internal reader: a guest key of slot 1
constexpr uint8_t Key_Holder = 0x80;     // door reader: a key in the holder
constexpr uint8_t Service_Input = 0x20;  // Z3: the service request
constexpr uint8_t Dirty_Flag = 0x80;     // the dirty command's "sent by the station" bit

using TCells = std::set<std::pair<int, int>>;  // (col, row)

// The cells of the grid whose centre a painted region holds.
class TPaint_Spy : public QObject {
 public:
  explicit TPaint_Spy(TLive_Grid& grid) : grid_(grid) { grid_.viewport()->installEventFilter(this); }
  ~TPaint_Spy() override { grid_.viewport()->removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  TCells Cells() const {
    TCells cells;
    for (int row = 0; row < grid_.RowCount(); ++row)
      for (int col = 0; col < grid_.ColCount(); ++col)
        if (painted_.contains(grid_.CellRect(col, row).center())) cells.insert({col, row});
    return cells;
  }

 private:
  TLive_Grid& grid_;
  QRegion painted_;
};

class RoomGridsLinkTest : public StationLinkFixture {
 public:
  // The grids are widgets: the program's application object is a QApplication.
  static void SetUpTestSuite() { testkit::Test_Application(); }

 protected:
  void SetUp() override {
    StationLinkFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    Reset_Room_Rows();
    room_ = Saved_Room(101, Mac_101);
    ASSERT_NE(room_, nullptr);
    if (Second_Room()) {
      const int32_t first_aa = room_->AA;
      second_ = Saved_Room(102, Mac_102);  // the model is loaded again
      ASSERT_NE(second_, nullptr);
      room_ = Get_Room_By_AA(first_aa);
      ASSERT_NE(room_, nullptr);
      modules_.push_back(Open_Module(Address_102, Mac_102));
    }
    module_ = Open_Module(Address_101, Mac_101);
    ASSERT_FALSE(HasFailure());
    Start_Link();
  }
  // Room 102 as well, before the link starts.
  virtual bool Second_Room() const { return false; }
  void TearDown() override {
    grids_.reset();
    reactions_.reset();
    controllers_.clear();
    modules_.clear();
    module_.reset();
    StationLinkFixture::TearDown();
    Clean_By_DND = true;
    Reset_Room_Rows();
  }

  // The grids on the rooms the database holds, with the reactions of the main window.
  void Open_Grids() {
    TRoom_Reactions::TCalls calls;
    calls.Add_Event_Line = [this](const TGS_Object& line) { lines_.append(line); };
    reactions_ = std::make_unique<TRoom_Reactions>(std::move(calls));
    TRoom_Grids::TLinks links;
    links.Reactions = reactions_.get();
    links.Blink_Phase = [] { return 0; };
    links.Connected_Rooms = [this] { return Server().Connected_Rooms(); };
    grids_ = std::make_unique<TRoom_Grids>(std::move(links));
    grids_->resize(1300, 600);
    grids_->Setup_Room_Grid(false);
    grids_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grids_.get()));
  }

  // The controller of a room, connected and past its first reports.
  SimRoomController& Connect(TRoom* room, const char* address) {
    auto controller = std::make_unique<SimRoomController>(QHostAddress(QString::fromLatin1(address)));
    SimRoomController& sim = *controller;
    controllers_.push_back(std::move(controller));
    Connect_Controller_Of(room, sim);
    // The station asks the clean state at connect (0x80 + its state).
    EXPECT_TRUE(sim.waitForCommand(testkit::Sim_Dirty, 5000));
    Report(sim, SimPacket::status());
    return sim;
  }
  // One report, handled, and its messages here.
  void Report(SimRoomController& sim, const SimPacket& packet) {
    const int64_t handled = TClientThread::Frames_Handled();
    sim.sendPacket(packet);
    ASSERT_TRUE(Handled_Frames(handled, 1));
    QTest::qWait(30);
  }
  // The room-changed messages of the room since the last clear, passed to the grids as
  // the main window passes them.
  void Pass_Room_Changes(TRoom* room) {
    for (const Message& m : recorder_->Of(WM_ROOM_CHANGED, room))
      grids_->Repaint_Room_Cells(room, static_cast<uint32_t>(m.lParam));
    recorder_->clear();
  }
  int Row_Of(const TRoom* room) const { return Grid_Rooms_List.IndexOf(const_cast<TRoom*>(room)) + 1; }

  void Click(int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    TLive_Grid& grid = *grids_->Grid1;
    const QPoint at = grid.CellRect(col, row).center();
    QTest::mouseMove(grid.viewport(), at);
    QTest::mousePress(grid.viewport(), Qt::LeftButton, modifiers, at);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, modifiers, at);
  }

  // --- the database, on a connection of the test's own
  QVariant Value(const QString& sql, const FbParams& params = {}) {
    FbAttachment attachment;
    if (!attachment.attach(copy_.params())) {
      ADD_FAILURE() << attachment.lastError().message().toStdString();
      return {};
    }
    FbTransaction transaction(attachment, FbTransactionOptions::readOnlyCommitted());
    FbStatement statement(attachment);
    if (!transaction.start() || !statement.prepare(transaction, sql) || !statement.execute(transaction, params) ||
        !statement.hasRow()) {
      ADD_FAILURE() << sql.toStdString() << ": " << statement.lastError().message().toStdString();
      return {};
    }
    const QVariant value = statement.row().value(0).toVariant();
    transaction.commit();
    return value;
  }
  int Rows(const QString& table_and_where, int32_t aa) {
    return Value(QStringLiteral("select count(*) from ") + table_and_where, {FbValue(aa)}).toInt();
  }
  // A trigger that makes every delete of the table's rows fail.
  // Schema changes go through the station's own connection, as its schema upgrade does:
  // the statements a connection keeps prepared do not see what another one changes.
  void Execute_On_Station(const QString& sql) {
    FbAttachment& attachment = dm1->Database1();
    FbTransaction transaction(attachment, FbTransactionOptions::writeNoWait());
    FbStatement statement(attachment);
    ASSERT_TRUE(transaction.start());
    ASSERT_TRUE(statement.prepare(transaction, sql) && statement.execute(transaction))
        << sql.toStdString() << ": " << statement.lastError().message().toStdString();
    ASSERT_TRUE(transaction.commit());
  }
  void Fail_Deletes_Of(const QString& table) {
    Execute_On_Station(QStringLiteral("create exception E_NO_DELETE 'no delete'"));
    Execute_On_Station(QStringLiteral("create trigger T_NO_DELETE for ") + table +
                       QStringLiteral(" active before delete position 0 as begin exception E_NO_DELETE; end"));
  }
  void Allow_Deletes() { Execute_On_Station(QStringLiteral("drop trigger T_NO_DELETE")); }
  // An event row of the record, written at once.
  void Log_Event(int32_t aa, uint8_t code) {
    dm1->Save_Gegonos(aa, code, QStringLiteral("test"), QStringLiteral("test"), 0);
    ASSERT_TRUE(processUntil([&] { return Event_Rows(aa, code) == 1; }, 10000));
  }

  TRoom* room_ = nullptr;
  TRoom* second_ = nullptr;
  std::unique_ptr<SimModuleUdp> module_;
  std::vector<std::unique_ptr<SimModuleUdp>> modules_;
  std::vector<std::unique_ptr<SimRoomController>> controllers_;
  std::unique_ptr<TRoom_Reactions> reactions_;
  std::unique_ptr<TRoom_Grids> grids_;
  QList<TGS_Object> lines_;
};

TEST_F(RoomGridsLinkTest, AGuestKeyInTheHolderRepaintsTheRoomCellAndTheReaderCellOnly) {
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("SMITH");
  room_->Slot(1).KEY = static_cast<int32_t>(Guest_Key);
  Open_Grids();
  SimRoomController& sim = Connect(room_, Address_101);
  recorder_->clear();
  window_.events.clear();
  const int row = Row_Of(room_);
  ASSERT_GE(row, 1);

  SimPacket key = SimPacket::status();
  const QByteArray content = Build_Key_Content(Guest_Key, 0, 0, 1, 0);
  for (int i = 0; i < content.size() && i < 20; ++i) key.d[static_cast<size_t>(i)] = static_cast<uint8_t>(content[i]);
  key.z1 = Guest_Slot_1;
  key.z2 = Key_Holder;
  Report(sim, key);
  QTest::qWait(30);
  TPaint_Spy spy(*grids_->Grid1);
  Pass_Room_Changes(room_);
  QTest::qWait(50);
  EXPECT_EQ(spy.Cells(), (TCells{{0, row}, {3, row}}));
  ASSERT_EQ(window_.events.size(), 1);
  EXPECT_EQ(window_.events[0].CODE, EV_KEY_INTERNAL);
  EXPECT_TRUE(grids_->Room_Look(3, row).Shows(TGrid_Image_List::IMG_24, 1)) << "the guest key in the reader";
}

TEST_F(RoomGridsLinkTest, ADirtyClickReachesTheControllerAndItsAnswerMarksTheRoom) {
  Open_Grids();
  SimRoomController& sim = Connect(room_, Address_101);
  // The controller's own answer: dirty.
  sim.setAnswerFunction(testkit::Sim_Dirty, [](const SimPacket& command) -> std::optional<SimPacket> {
    return SimPacket::command(command.x, command.y & 1);
  });
  const int row = Row_Of(room_);
  const int sent = sim.receivedCount(testkit::Sim_Dirty);
  ASSERT_FALSE(room_->NEED_CLEAN);

  // Pressed on DIRTY, released over another column: nothing.
  TLive_Grid& grid = *grids_->Grid1;
  QTest::mouseMove(grid.viewport(), grid.CellRect(1, row).center());
  QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(1, row).center());
  QTest::mouseMove(grid.viewport(), grid.CellRect(6, row).center());
  QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(6, row).center());
  QTest::qWait(300);
  EXPECT_EQ(sim.receivedCount(testkit::Sim_Dirty), sent);

  Click(1, row);
  ASSERT_TRUE(sim.waitForCommand(testkit::Sim_Dirty, 5000, sent + 1));
  EXPECT_EQ(sim.lastReceived(testkit::Sim_Dirty)->y, Dirty_Flag | 1);
  EXPECT_EQ(message_boxes_.fake.count(QStringLiteral("Show_Message")), 0) << "a vacant room is not asked about";
  ASSERT_TRUE(processUntil([&] { return room_->NEED_CLEAN; }, 5000));
  QTest::qWait(30);
  EXPECT_TRUE(grids_->Room_Look(1, row).Shows(TGrid_Image_List::IMG_24, 0)) << "the dirty picture on the button";

  const int32_t aa = room_->AA;
  grids_.reset();
  Stop_All();
  EXPECT_EQ(Event_Rows(aa, EV_NOT_CLEAN), 1);
}

class RoomGridsTwoRoomsTest : public RoomGridsLinkTest {
 protected:
  bool Second_Room() const override { return true; }
};

TEST_F(RoomGridsTwoRoomsTest, TheDirtyHeaderOrdersTheConnectedRoomsOfTheGroupAndTwinsGetOneCommandEach) {
  testkit::ScopedFakeSelBroWindow sel_bro;
  TRoom* second = second_;
  second->IS_RENTED = true;
  Open_Grids();
  SimRoomController& vacant = Connect(room_, Address_101);
  SimRoomController& rented = Connect(second, Address_102);
  const int vacant_sent = vacant.receivedCount(testkit::Sim_Dirty);
  const int rented_sent = rented.receivedCount(testkit::Sim_Dirty);

  // "2. not Rented" and "clean"; then cancelled.
  sel_bro.fake.choice = 258;
  Click(1, 0, Qt::AltModifier);
  EXPECT_EQ(sel_bro.fake.count(QStringLiteral("Show_Sel_Bro")), 1);
  EXPECT_EQ(sel_bro.fake.last_rect, grids_->Grid1->Cell_Rect_In_Widget(1, 0));
  ASSERT_TRUE(vacant.waitForCommand(testkit::Sim_Dirty, 5000, vacant_sent + 1));
  EXPECT_EQ(vacant.lastReceived(testkit::Sim_Dirty)->y, Dirty_Flag);
  sel_bro.fake.choice = -1;
  Click(1, 0, Qt::AltModifier);
  EXPECT_EQ(sel_bro.fake.count(QStringLiteral("Show_Sel_Bro")), 2);
  QTest::qWait(300);
  EXPECT_EQ(vacant.receivedCount(testkit::Sim_Dirty), vacant_sent + 1);
  EXPECT_EQ(rented.receivedCount(testkit::Sim_Dirty), rented_sent);

  // A twin pair: one dirty command each; the same order again sends nothing.
  room_->TWIN = second;
  room_->TWIN_AA = second->AA;
  second->TWIN = room_;
  second->TWIN_AA = room_->AA;
  Set_FAC_Flag(room_->FAC1(), Twin_Room_Flag, true);
  Set_FAC_Flag(second->FAC1(), Twin_Room_Flag, true);
  ASSERT_TRUE(Is_Twin_Room(room_));
  reactions_->Handle_Clean_With_OnHold(room_, 1);
  ASSERT_TRUE(vacant.waitForCommand(testkit::Sim_Dirty, 5000, vacant_sent + 2));
  ASSERT_TRUE(rented.waitForCommand(testkit::Sim_Dirty, 5000, rented_sent + 1));
  EXPECT_EQ(rented.lastReceived(testkit::Sim_Dirty)->y, Dirty_Flag | 1);
  ASSERT_TRUE(processUntil([&] { return room_->NEED_CLEAN && second->NEED_CLEAN; }, 5000));
  reactions_->Handle_Clean_With_OnHold(room_, 1);
  QTest::qWait(300);
  EXPECT_EQ(vacant.receivedCount(testkit::Sim_Dirty), vacant_sent + 2);
  EXPECT_EQ(rented.receivedCount(testkit::Sim_Dirty), rented_sent + 1);
}

TEST_F(RoomGridsLinkTest, StopServiceAndTheCleanByDndRule) {
  testkit::ScopedFakeArrivalList arrivals;
  Open_Grids();
  SimRoomController& sim = Connect(room_, Address_101);
  const int row = Row_Of(room_);

  // The guest asks for service; the operator stops it.
  SimPacket service = SimPacket::status();
  service.z3 = Service_Input;
  Report(sim, service);
  ASSERT_TRUE(processUntil([&] { return room_->Live_Snapshot().NEED_SERVICE == 1; }, 5000));
  ASSERT_EQ(grids_->Room_Look(7, row).Action, ACTION_SERVICE);
  Report(sim, SimPacket::status());
  recorder_->clear();
  lines_.clear();
  Click(7, row);
  ASSERT_TRUE(sim.waitForCommand(testkit::Sim_Stop_Need_Service, 5000));
  EXPECT_TRUE(room_->THREAD->FStop_Service_Sent.load());
  EXPECT_NE(room_->THREAD->FStop_Service_Tick.load(), 0u);
  EXPECT_EQ(room_->Live_Snapshot().NEED_SERVICE, 0);
  const QList<Message> changed = recorder_->Of(WM_ROOM_CHANGED, room_);
  ASSERT_FALSE(changed.isEmpty());
  EXPECT_EQ(changed.front().lParam, static_cast<intptr_t>(CHANGED_SERVICE));
  ASSERT_EQ(lines_.size(), 1);
  EXPECT_EQ(lines_[0].CODE, EV_SERVICE_DONE);

  // A clean room in status 4: with the clean-by-DND flag the click makes it inspected.
  Settings.AUTO_MOVE = true;
  Settings.PROT_SYNC = false;
  room_->CLEAN_ROOM_STATUS = 4;
  ASSERT_FALSE(room_->NEED_CLEAN);
  message_boxes_.fake.answer = 6;
  const int sent = sim.receivedCount(testkit::Sim_Dirty);
  Click(1, row);
  QTest::qWait(300);
  EXPECT_EQ(room_->CLEAN_ROOM_STATUS, 6);
  EXPECT_FALSE(room_->NEED_CLEAN);
  EXPECT_EQ(sim.receivedCount(testkit::Sim_Dirty), sent);
  EXPECT_EQ(arrivals.fake.argsOf(QStringLiteral("Move_OnHold_Customers")),
            (QList<QStringList>{{QString::number(room_->AA), QStringLiteral("2")}}));

  const int32_t aa = room_->AA;
  grids_.reset();
  Stop_All();
  EXPECT_EQ(Event_Rows(aa, EV_SERVICE_DONE), 1);
  EXPECT_EQ(Rows(QStringLiteral("ROOMS where AA = ? and NEED_SERVICE = 0"), aa), 1);
}

TEST_F(RoomGridsLinkTest, ARoomIsDeletedWithAllItsRowsOrNotAtAll) {
  const int32_t aa = room_->AA;
  dm1->Save_Room_IOs(room_, 0);
  Log_Event(aa, EV_NOT_CLEAN);
  const auto rows = [&] {
    return QList<int>{Rows(QStringLiteral("NEW_LOG where ROOM_AA = ?"), aa),
                      Rows(QStringLiteral("IOS_SLAVE where ROOM_DB_AA = ?"), aa),
                      Rows(QStringLiteral("ROOMS where AA = ?"), aa)};
  };
  const QList<int> before = rows();
  ASSERT_EQ(before[0], 1);
  ASSERT_GT(before[1], 0);
  ASSERT_EQ(before[2], 1);
  Open_Grids();
  SimRoomController& sim = Connect(room_, Address_101);
  message_boxes_.fake.answer = 6;
  const int index = Rooms_List.IndexOf(room_);

  // The last statement fails: every row stays, the room is back at its place.
  Fail_Deletes_Of(QStringLiteral("ROOMS"));
  grids_->Grid1->SetRow(Row_Of(room_));
  grids_->Delete_Current_Room({});
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(Rooms_List.IndexOf(room_), index);
  EXPECT_GE(Grid_Rooms_List.IndexOf(room_), 0);
  EXPECT_TRUE(message_boxes_.fake.messages().contains(QStringLiteral("ERROR|ERROR on room delete|16")))
      << message_boxes_.fake.messages().join(QLatin1Char('\n')).toStdString();
  EXPECT_NE(room_->THREAD, nullptr);

  // Now it goes: the rows, the lists, the connection; the record is freed after its thread.
  Allow_Deletes();
  const QString text = QStringLiteral("room num: 101 MAC: ") + MAC_To_Str(room_->MAC_Low(), room_->MAC_High()) +
                       QStringLiteral(" IP: ") + QString::fromLatin1(Address_101);
  grids_->Grid1->SetRow(Row_Of(room_));
  grids_->Delete_Current_Room({});
  EXPECT_EQ(rows(), (QList<int>{0, 0, 0}));
  EXPECT_EQ(Rooms_List.Find_By_AA(aa, -1), nullptr);
  EXPECT_EQ(Grid_Rooms_List.Count(), 0);
  EXPECT_TRUE(sim.waitForDisconnected(5000));
  EXPECT_TRUE(processUntil([&] { return Server().Live_Threads() == 0; }, 5000));
  grids_->Update_Room_Counters();
  EXPECT_EQ(grids_->Rooms_Count_Label->text(), u" Rooms: 0/0");
  ASSERT_TRUE(processUntil([&] { return Event_Rows(0, EV_ROOM_DELETED) == 1; }, 10000));
  EXPECT_EQ(Value(QStringLiteral("select DATA0 from NEW_LOG where GEGONOS = ?"), {FbValue::int16(EV_ROOM_DELETED)})
                .toString(),
            text);
}

TEST_F(RoomGridsLinkTest, ADeviceIsDeletedWithItsRowsAndOutputNamesOrKeepsThem) {
  TRoom* device = New_Room_Rec();
  device->ROOM_NAME = 901;
  device->XPORT_TYPE = XPORT_AUTOMATION;
  device->Set_MAC(0x0B09, 0x0200);
  const int32_t aa = dm1->Save_Room(device);
  delete device;
  ASSERT_GT(aa, 0);
  Free_Global_Lists();
  database_->Load_Model();
  room_ = nullptr;
  device = Devices_List.Find_By_AA(aa, Any_Kind);
  ASSERT_NE(device, nullptr);
  Set_IO_Name(aa, 1, QStringLiteral("Pool pump"), true);
  Set_IO_Name(aa, 2, QStringLiteral("Garden"), true);
  Log_Event(aa, EV_NOT_CLEAN);
  const auto rows = [&] {
    return QList<int>{Rows(QStringLiteral("NEW_LOG where ROOM_AA = ?"), aa),
                      Rows(QStringLiteral("IO_NAMES where ROOM_DB_AA = ?"), aa),
                      Rows(QStringLiteral("ROOMS where AA = ?"), aa)};
  };
  const QList<int> before = rows();
  ASSERT_EQ(before, (QList<int>{1, 2, 1}));
  Open_Grids();
  grids_->Setup_Special_Grid();
  grids_->Toggle_Special_Panel();
  message_boxes_.fake.answer = 6;

  Fail_Deletes_Of(QStringLiteral("ROOMS"));
  grids_->Special_Grid->SetRow(Devices_List.IndexOf(device) + 1);
  grids_->Delete_Current_Device();
  EXPECT_EQ(rows(), before);
  EXPECT_EQ(Devices_List.Find_By_AA(aa, Any_Kind), device);
  ASSERT_NE(Find_IO_Name(aa, 1), nullptr) << "the output names stay";
  EXPECT_EQ(Find_IO_Name(aa, 1)->NAME, u"Pool pump");

  Allow_Deletes();
  grids_->Special_Grid->SetRow(Devices_List.IndexOf(device) + 1);
  grids_->Delete_Current_Device();
  EXPECT_EQ(rows(), (QList<int>{0, 0, 0}));
  EXPECT_EQ(Devices_List.Find_By_AA(aa, Any_Kind), nullptr);
  EXPECT_EQ(Find_IO_Name(aa, 1), nullptr);
  EXPECT_FALSE(grids_->Special_Panel->isVisible());
  ASSERT_TRUE(processUntil([&] { return Event_Rows(0, EV_DEVICE_DELETED) == 1; }, 10000));
}

}  // namespace
}  // namespace zento::link_test
