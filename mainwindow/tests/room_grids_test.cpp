// The two live grids of the main window on the offscreen platform: which cells a room
// change repaints (a spy on the painted cell rectangles), the rows the floor filter, the
// sorts and the search show, the counters, the clicks on alarm buttons, and the
// special-devices grid's captions and last deletion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPaintEvent>
#include <QSplitter>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "components/my_edit.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/keys/fac_flags.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/cell_text_form.h"
#include "mainwindow/grid_balloons.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_sounds.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

using TCells = std::set<std::pair<int, int>>;  // (col, row)

// Collects the regions the grid's viewport paints.
class TPaint_Spy : public QObject {
 public:
  // Returning false hands each event on to the viewport, so the grid still paints as usual while
  // the spy watches. The regions are united, so several paint events during one run add up.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
  // The cells whose centre lies in a painted region.
  TCells Cells(const TLive_Grid& grid) const {
    // Only the centre of a cell decides, so a repaint that just touches a neighbour's border does
    // not count that neighbour. The painted region and CellRect must both be in viewport
    // coordinates, which is why the spy is installed on the viewport and not on the grid.
    TCells cells;
    for (int row = 0; row < grid.RowCount(); ++row)
      for (int col = 0; col < grid.ColCount(); ++col) {
        const QRect rect = grid.CellRect(col, row);
        if (!rect.isEmpty() && painted.contains(rect.center())) cells.insert({col, row});
      }
    return cells;
  }
  QRegion painted;
};

// The global lists hold raw pointers. Rooms belong to owned_, while devices belong to nobody in
// the fixture and are freed either by the grid's deletion or by TearDown.
class RoomGridsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Room_Rows();
    // The settings that differ from the defaults have to follow Reset_Settings, which would
    // otherwise undo them.
    Settings.TEMP_SHOW = true;
    Set_Language(LANG_ENGLISH);
    Allow_Clean_Edit = true;
    Allow_Out_Of_Order_Edit = true;
    sounds_.Set_Module(&player_);
  }
  void TearDown() override {
    // The grids go first, because they read the lists and records that the following lines empty
    // and free.
    grids_.reset();
    Grid_Rooms_List.Clear();
    // The pointers are copied before Clear, which empties the list without freeing the records;
    // the loop then frees the devices a test has not deleted itself.
    const QList<TRoom*> devices = Devices_List.RawList();
    Devices_List.Clear();
    for (TRoom* device : devices) {
      // The record leaves Rooms_List before it is freed, so the list never holds a dangling
      // pointer.
      Rooms_List.Remove(device);
      delete device;
    }
    // The list drops its raw pointers before owned_ frees the rooms behind them.
    Rooms_List.Clear();
    owned_.clear();
    Reset_Room_Rows();
    Reset_Settings();
  }

  // Adds a room to both the full list and the shown list. An empty guest name makes the room not
  // rented. AA equals the room number, so calls recorded by the data module can be recognised by
  // it, such as "101".
  TRoom* Add_Room(int number, const QString& guest) {
    auto room = std::unique_ptr<TRoom>(New_Room_Rec());
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    // The floor comes from integer division: 207 / 100 gives floor 2, and 210 is on floor 2 as
    // well.
    room->OROFOS = static_cast<int16_t>(number / 100);
    room->IS_RENTED = !guest.isEmpty();
    room->CUSTOMER_NAME = guest;
    TRoom* raw = room.get();
    Rooms_List.Add(raw);
    Grid_Rooms_List.Add(raw);
    // Moving the pointer into the vector does not move the record, so the raw pointers in the
    // lists stay valid when the vector grows.
    owned_.push_back(std::move(room));
    return raw;
  }
  // A device record: the grid's deletion frees it, so the test does not own it.
  TRoom* Add_Device(int aa, int16_t kind) {
    // The device enters Rooms_List and Devices_List but not Grid_Rooms_List, so it gets a row in
    // the special grid and none in the room grid.
    TRoom* device = New_Room_Rec();
    device->AA = aa;
    device->ROOM_NAME = aa;
    device->TITLE = QString::number(aa);
    device->XPORT_TYPE = kind;
    Rooms_List.Add(device);
    Devices_List.Add(device);
    return device;
  }
  void Open() {
    TRoom_Grids::TLinks links;
    links.Alarm_Sounds = &sounds_;
    // The links read the fixture's fields when called, so a test can change phase_ or connected_
    // after Open and the grids see the new value.
    links.Blink_Phase = [this] { return phase_; };
    links.Connected_Rooms = [this] { return connected_; };
    grids_ = std::make_unique<TRoom_Grids>(std::move(links));
    grids_->resize(1300, 900);
    grids_->Setup_Room_Grid(false);
    grids_->Setup_Special_Grid();
    grids_->Toggle_Special_Panel();
    grids_->show();
    // Paint events reach a window once it is exposed, so the repaint tests depend on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(grids_.get()));
  }
  // Repaints of cells after the call (the window's own first paints are over first).
  TCells Repainted(TLive_Grid& grid, const std::function<void()>& act) {
    // The first wait lets paints that are already pending finish before the spy is installed;
    // otherwise they would be counted as the work of act.
    QTest::qWait(20);
    TPaint_Spy spy;
    grid.viewport()->installEventFilter(&spy);
    act();
    // Widget updates are queued and not painted inside act, so the event loop has to run before
    // the cells are read.
    QTest::qWait(30);
    grid.viewport()->removeEventFilter(&spy);
    return spy.Cells(grid);
  }
  static TCells Row_Cells(int row, std::initializer_list<int> cols) {
    TCells cells;
    for (int col : cols) cells.insert({col, row});
    return cells;
  }
  // Press and release are separate steps, so a test can press in one column and release in
  // another.
  void Press(TLive_Grid& grid, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mousePress(grid.viewport(), Qt::LeftButton, modifiers, grid.CellRect(col, row).center());
  }
  void Release(TLive_Grid& grid, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, modifiers, grid.CellRect(col, row).center());
  }
  void Click(TLive_Grid& grid, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseMove(grid.viewport(), grid.CellRect(col, row).center());
    Press(grid, col, row, modifiers);
    Release(grid, col, row, modifiers);
  }
  // Reads the list behind the grid and not the painted cells. Row 0 is the header, so the first
  // title belongs to row 1.
  QStringList Shown_Titles() const {
    QStringList titles;
    for (const TRoom* room : Grid_Rooms_List.RawList()) titles << room->TITLE;
    return titles;
  }

  // Declared before sounds_, which keeps a pointer to it; members are destroyed in reverse order,
  // so the player outlives its user.
  testkit::FakeSounds player_;
  testkit::ScopedFakeWorkstationPush push_;
  TAlarm_Sounds sounds_;
  // The blink phase given to the grid: a fire alarm's button is yellow in phase 0 and black in
  // phase 1.
  int phase_ = 0;
  // The number left of the slash in the rooms counter.
  int connected_ = 0;
  std::vector<std::unique_ptr<TRoom>> owned_;
  std::unique_ptr<TRoom_Grids> grids_;
};

TEST_F(RoomGridsTest, ARoomChangeRepaintsTheCellsItsMaskNames) {
  TRoom* first = Add_Room(101, QStringLiteral("Anna Weber"));
  TRoom* second = Add_Room(102, QString());
  TRoom* device = Add_Device(901, XPORT_AUTOMATION);
  Open();
  // This record enters no list, so the grid has no row to repaint for it.
  std::unique_ptr<TRoom> not_shown(New_Room_Rec());
  std::unique_ptr<TRoom> no_kind(New_Room_Rec());
  no_kind->XPORT_TYPE = -1;
  // The local unique_ptr owns the record while the lists hold it raw, so the end of the test must
  // take it out of both.
  Rooms_List.Add(no_kind.get());
  Grid_Rooms_List.Add(no_kind.get());
  grids_->Update_Room_Grid_Rows(false, true);
  const int cols = grids_->Grid1->ColCount();
  TCells whole_second;
  // Built from the grid's own column count, so the expectation follows when columns are added.
  // Room 102 is in row 2, below the header and room 101.
  for (int col = 0; col < cols; ++col) whole_second.insert({col, 2});

  // Mask bits are not column numbers: bit 12 repaints column 12, but bit 15 repaints column 13 and
  // bit 17 column 14. A mask with several bits repaints the cells of them all, as in the first
  // case, where columns 0 and 3 are expected together.
  struct Case {
    const char* name;
    TRoom* room;
    uint32_t mask;
    TCells cells;
  } const cases[] = {
      {"guest key in the internal reader", first, CHANGED_NAMES | CHANGED_IN, Row_Cells(1, {0, 3})},
      {"dirty", second, CHANGED_DIRTY, Row_Cells(2, {1})},
      {"fire", first, 1u << 12, Row_Cells(1, {12})},
      {"status bits", first, 1u << 15, Row_Cells(1, {13})},
      {"temperature", second, 1u << 17, Row_Cells(2, {14})},
      {"the whole row", second, GRID1_DRAW_ALL, whole_second},
      {"a room not shown", not_shown.get(), GRID1_DRAW_ALL, {}},
      {"a record without a kind", no_kind.get(), GRID1_DRAW_ALL, {}},
      {"no change", first, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Repainted(*grids_->Grid1, [&] { grids_->Repaint_Room_Cells(c.room, c.mask); }), c.cells);
  }
  // A device's change repaints its row of the special grid, not the room grid.
  EXPECT_EQ(Repainted(*grids_->Special_Grid, [&] { grids_->Repaint_Room_Cells(device, 0x200); }),
            Row_Cells(1, {9}));
  // In the special grid 0x200, which is bit 9, repainted column 9. 0x3FFF sets bits 0 to 13 and
  // repaints as many cells there as the grid has columns, yet still touches nothing in the room
  // grid.
  EXPECT_TRUE(Repainted(*grids_->Grid1, [&] { grids_->Repaint_Room_Cells(device, 0x3FFF); }).empty());
  EXPECT_EQ(Repainted(*grids_->Special_Grid, [&] { grids_->Repaint_Room_Cells(device, 0x3FFF); }).size(),
            static_cast<size_t>(grids_->Special_Grid->ColCount()));
  // The lists let go of the record before the unique_ptr frees it at the end of the test, ahead of
  // TearDown.
  Grid_Rooms_List.Remove(no_kind.get());
  Rooms_List.Remove(no_kind.get());
}

TEST_F(RoomGridsTest, TheBlinkingFireAlarmIsAcknowledgedByOneClick) {
  testkit::ScopedFakeDataModule data;
  TRoom* room = Add_Room(101, QStringLiteral("Anna Weber"));
  room->Lock_Live()->FIRE_ALARM = true;
  Open();
  TLive_Grid& grid = *grids_->Grid1;
  // Sets the phase and then asks for the look of column 12, row 1 afresh, so the colour is checked
  // without painting. The cell must hold a button, because front() needs a non-empty list.
  const auto face = [&](int phase) {
    phase_ = phase;
    return grids_->Room_Look(12, 1).Of(TCell_Item::TKind::Button).front().Colour;
  };
  EXPECT_EQ(face(0), clYellow);
  EXPECT_EQ(face(1), clBlack);
  // A blink step repaints the cell with the active alarm and leaves the rest of the grid alone.
  EXPECT_EQ(Repainted(grid, [&] { grids_->Repaint_Alarm_Cells(); }), Row_Cells(1, {12}));

  // The alarm sound has to be playing so that the acknowledgement has something to stop. The
  // recorded pushes are cleared so that later checks see what the clicks send.
  sounds_.PlayAlarmSound(3, Play_Sound_Here);
  push_.fake.clear();
  // Pressed on the fire button, released over another column: nothing.
  Press(grid, 12, 1);
  Release(grid, 11, 1);
  EXPECT_TRUE(data.fake.argsOf(QStringLiteral("Save_Gegonos")).isEmpty());

  Click(grid, 12, 1);
  ASSERT_EQ(data.fake.argsOf(QStringLiteral("Save_Gegonos")).size(), 1);
  // Only the first two arguments are compared: the room's AA and the event code.
  EXPECT_EQ(data.fake.argsOf(QStringLiteral("Save_Gegonos"))[0].mid(0, 2), (QStringList{"101", "31"}));
  EXPECT_EQ(push_.fake.calls(), QStringList{QStringLiteral("Send_Alarm_Sound(stop, reset, 3)")});
  EXPECT_FALSE(player_.IsPlaying(3));
  // The acknowledgement is kept in a flag of its own, and the cell then offers no action, which is
  // why the second click below saves and sends nothing.
  EXPECT_TRUE(room->Live_Snapshot().FIRE_ALARM_CANCELLED);
  EXPECT_EQ(grids_->Room_Look(12, 1).Action, ACTION_NONE);

  // A second click only repaints.
  push_.fake.clear();
  Click(grid, 12, 1);
  EXPECT_EQ(data.fake.argsOf(QStringLiteral("Save_Gegonos")).size(), 1);
  EXPECT_TRUE(push_.fake.calls().isEmpty());
}

TEST_F(RoomGridsTest, TheFloorFilterSortsAndSearchChooseTheRows) {
  for (int floor = 1; floor <= 4; ++floor)
    for (int i = 1; i <= 10; ++i) {
      // With 500 - number, room 201 is "Guest 299" and room 210 is "Guest 290", so ascending names
      // mean descending room numbers. On floor 2 all these numbers have three digits, so comparing
      // them as text gives the same order as comparing them by value.
      const int number = floor * 100 + i;
      // Guest names run against the room numbers.
      Add_Room(number, QStringLiteral("Guest %1").arg(500 - number));
    }
  Add_Device(901, XPORT_AUTOMATION);
  connected_ = 3;
  Open();
  grids_->Update_Room_Counters();
  // The device is not counted: 40 rooms were added, and the device would make it 41.
  EXPECT_EQ(grids_->Rooms_Count_Label->text(), u" Rooms: 3/40");
  EXPECT_TRUE(grids_->Filter_Count_Label->isHidden());

  ASSERT_TRUE(grids_->Set_Floor_Filter(2));
  QStringList floor2;
  for (int i = 1; i <= 10; ++i) floor2 << QString::number(200 + i);
  EXPECT_EQ(Shown_Titles(), floor2);
  // Ten rooms and the header row.
  EXPECT_EQ(grids_->Grid1->RowCount(), 11);
  EXPECT_EQ(grids_->Filter_Count_Label->text(), u" In filter: 10");
  EXPECT_FALSE(grids_->Filter_Count_Label->isHidden());
  // The same floor again rebuilds nothing.
  Grid_Rooms_List.Remove(Grid_Rooms_List.RawList().front());
  // The room removed by hand stays away, 9 and not 10, which proves that an unchanged floor leaves
  // the list alone. The return value tells whether the filter changed.
  EXPECT_FALSE(grids_->Set_Floor_Filter(2));
  EXPECT_EQ(Grid_Rooms_List.Count(), 9);
  // Going to -1 and back forces the rebuild that brings the removed room back. No room is on floor
  // 7, so the count drops to 0 and the delete button is disabled.
  ASSERT_TRUE(grids_->Set_Floor_Filter(-1));
  ASSERT_TRUE(grids_->Set_Floor_Filter(2));
  ASSERT_TRUE(grids_->Set_Floor_Filter(7));
  EXPECT_EQ(grids_->Filter_Count_Label->text(), u" In filter: 0");
  EXPECT_FALSE(grids_->BTN_DELETE->isEnabled());
  ASSERT_TRUE(grids_->Set_Floor_Filter(2));

  // The three sorts.
  QStringList reversed = floor2;
  std::reverse(reversed.begin(), reversed.end());
  grids_->TBX_Cust_Asc->trigger();
  EXPECT_EQ(Shown_Titles(), reversed);
  grids_->TBX_Cust_Desc->trigger();
  EXPECT_EQ(Shown_Titles(), floor2);
  // Descending guest names already give the room order, so the list is reversed first to leave the
  // room sort something to change.
  grids_->TBX_Cust_Asc->trigger();
  grids_->TBX_Rooms_Asc->trigger();
  EXPECT_EQ(Shown_Titles(), floor2);
  EXPECT_TRUE(grids_->TBX_Rooms_Asc->isChecked());

  // Search by room number: letters are refused, a number not shown leaves the row.
  grids_->Switch_Search_Mode();
  EXPECT_EQ(grids_->Label4->text(), u"Find Room");
  // The letters are dropped as they are typed, leaving 207. The further "1" makes 2071, which no
  // room has, so the selection stays on 207.
  QTest::keyClicks(grids_->Search_Edit, QStringLiteral("2a0b7"));
  EXPECT_EQ(grids_->Search_Edit->text(), u"207");
  EXPECT_EQ(grids_->Room_Of_Row(grids_->Grid1->Row())->TITLE, u"207");
  QTest::keyClicks(grids_->Search_Edit, QStringLiteral("1"));
  EXPECT_EQ(grids_->Room_Of_Row(grids_->Grid1->Row())->TITLE, u"207");
  // By guest name, ignoring case.
  grids_->Switch_Search_Mode();
  EXPECT_TRUE(grids_->Search_Edit->text().isEmpty());
  // All ten names, "Guest 299" down to "Guest 290", start with this text, so the first row, 201,
  // is taken. The added "5" narrows it to "Guest 295", which is room 205.
  QTest::keyClicks(grids_->Search_Edit, QStringLiteral("guest 29"));
  EXPECT_EQ(grids_->Room_Of_Row(grids_->Grid1->Row())->TITLE, u"201");
  QTest::keyClicks(grids_->Search_Edit, QStringLiteral("5"));
  EXPECT_EQ(grids_->Room_Of_Row(grids_->Grid1->Row())->TITLE, u"205");

  connected_ = 2;
  grids_->Update_Room_Counters();
  EXPECT_EQ(grids_->Rooms_Count_Label->text(), u" Rooms: 2/40");
  // The changed count leaves a time stamp that stays until Counters_Sent clears it.
  EXPECT_TRUE(grids_->Counters_Changed_Ms().has_value());
  grids_->Counters_Sent();
  EXPECT_FALSE(grids_->Counters_Changed_Ms().has_value());
}

TEST_F(RoomGridsTest, TheWindowKeysWalkTheKeySlotsAndTheReadersAndCloseTheBalloons) {
  TRoom* first = Add_Room(101, QStringLiteral("Anna Weber"));
  TRoom* second = Add_Room(102, QString());
  TRoom* third = Add_Room(103, QString());
  // Slot 1 of room 101 opens two facilities, slot 2 three, slot 7 one.
  Set_FAC_Flag(first->Slot(1).FAC, 25, true);
  Set_FAC_Flag(first->Slot(1).FAC, 20, true);
  for (int flag : {17, 24, 15}) Set_FAC_Flag(first->Slot(2).FAC, flag, true);
  Set_FAC_Flag(first->Slot(7).FAC, 13, true);
  second->Lock_Live()->OUTSIDE_KIND = 2;  // a cleaner at the door of 102
  third->Lock_Live()->INSIDE_KIND = 2;    // and one inside 103
  Open();
  TLive_Grid& grid = *grids_->Grid1;
  // A double click on the first column opens the balloon at slot 1. The slots have 2, 3 and 1
  // facilities, so the item count alone tells which slot is shown.
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 1).center());
  ASSERT_TRUE(grids_->Cool_Facs->isVisible());
  EXPECT_EQ(grids_->Cool_Facs->ListBox1->count(), 2);

  // Right goes from slot 1 to slot 2, Left goes back, and Left again passes the empty slots and
  // lands on slot 7. The first Escape closes the balloon and is used; the second finds nothing to
  // close and is reported as unused.
  struct Step {
    int key;
    bool used;
    int items;  // -1: the balloon is hidden
  } const steps[] = {
      {Qt::Key_Right, true, 3}, {Qt::Key_Left, true, 2}, {Qt::Key_Left, true, 1},
      {Qt::Key_Escape, true, -1}, {Qt::Key_Escape, false, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.key);
    EXPECT_EQ(grids_->Window_Key(step.key, Qt::NoModifier), step.used);
    EXPECT_EQ(grids_->Cool_Facs->isVisible(), step.items >= 0);
    if (step.items >= 0) {
      EXPECT_EQ(grids_->Cool_Facs->ListBox1->count(), step.items);
    }
  }

  // F6 walks the cleaners forward, F4 back; another key hides the facilities balloon.
  EXPECT_TRUE(grids_->Window_Key(Qt::Key_F6, Qt::NoModifier));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_TRUE(grids_->Window_Key(Qt::Key_F6, Qt::NoModifier));
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_TRUE(grids_->Window_Key(Qt::Key_F4, Qt::NoModifier));
  // Turning round costs one press: the first F4 lands on row 3 again and the second reaches row 2.
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_TRUE(grids_->Window_Key(Qt::Key_F4, Qt::NoModifier));
  EXPECT_EQ(grid.Row(), 2);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.CellRect(0, 1).center());
  ASSERT_TRUE(grids_->Cool_Facs->isVisible());
  // The key is reported as unused although it hides the balloon, so the caller can still pass it
  // on.
  EXPECT_FALSE(grids_->Window_Key(Qt::Key_A, Qt::NoModifier));
  EXPECT_FALSE(grids_->Cool_Facs->isVisible());
}

TEST_F(RoomGridsTest, ShiftClickOnADeviceColumnStoresItsCaption) {
  testkit::ScopedFakeDataModule data;
  Add_Room(101, QString());
  TRoom* encoder = Add_Device(901, XPORT_QUARLEN);
  TRoom* automation = Add_Device(902, XPORT_AUTOMATION);
  Open();
  TLive_Grid& grid = *grids_->Special_Grid;
  // The clicks below go by row number, so the order of the devices is settled first.
  ASSERT_EQ(grids_->Device_Of_Row(1), encoder);
  ASSERT_EQ(grids_->Device_Of_Row(2), automation);

  // Answers the caption window once it opens (it runs modally inside the click).
  int windows = 0;
  // The click does not return until the modal window closes, so the answer has to come from a
  // timer running in the window's own event loop. It keeps firing, and a tick that finds no
  // caption window does nothing.
  QTimer answer;
  answer.setInterval(5);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* form = dynamic_cast<TForm_cell_text*>(QApplication::activeModalWidget());
    if (!form) return;
    ++windows;
    form->Line1_Edit->setText(QStringLiteral("PUMP"));
    form->Line2_Edit->setText(QStringLiteral("B"));
    form->ok_cell_btn->click();
  });
  answer.start();
  // A network encoder has no captions.
  Click(grid, 3, 1, Qt::ShiftModifier);
  // Leaves time for several timer ticks, so a window that opened late would still be counted.
  QTest::qWait(20);
  EXPECT_EQ(windows, 0);
  EXPECT_FALSE(encoder->AUTO_COL_NAMES);

  Click(grid, 3, 2, Qt::ShiftModifier);
  EXPECT_EQ(windows, 1);
  ASSERT_TRUE(automation->AUTO_COL_NAMES);
  // The stored row holds the device's AA, the column and the two lines; the cell then shows both
  // lines joined by a line break.
  EXPECT_EQ(data.fake.argsOf(QStringLiteral("Insert_Auto_Col_Names_Row")),
            (QList<QStringList>{{"902", "3", "PUMP", "B"}}));
  const std::vector<TCell_Item> texts = grids_->Special_Look(3, 2).Of(TCell_Item::TKind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts.front().Text, u"PUMP\nB");
}

TEST_F(RoomGridsTest, AFewDevicesTakeNoMoreHeightThanTheirRowsAndLeaveTheRestToTheRooms) {
  for (int number = 101; number <= 110; ++number) Add_Room(number, QString());
  Add_Device(901, XPORT_PARKING);
  Add_Device(902, XPORT_MAIN_DOOR);
  Open();
  // Lets the layout settle before heights are read.
  QCoreApplication::processEvents();
  TLive_Grid& special = *grids_->Special_Grid;
  int rows_height = 0;
  // Row 0 is included, so the sum covers the header too, with one grid line for each row.
  for (int row = 0; row < special.RowCount(); ++row) rows_height += special.RowHeights(row) + special.GridLineWidth();
  EXPECT_GE(special.viewport()->height(), rows_height);  // every device row in sight
  EXPECT_LT(grids_->Special_Panel->height(), rows_height + 80);
  EXPECT_GT(grids_->Grid1->height(), grids_->height() - grids_->Special_Panel->height() - 120);
}

TEST_F(RoomGridsTest, DeletingTheLastDeviceHidesThePanelAndItsSplitter) {
  testkit::ScopedFakeMessageBox boxes;
  // Deletion asks first, and this is the answer with which it goes ahead.
  boxes.fake.answer = 6;
  Add_Room(101, QString());
  Add_Device(901, XPORT_PARKING);
  Add_Device(902, XPORT_MAIN_DOOR);
  Open();
  ASSERT_TRUE(grids_->Special_Panel->isVisible());
  // A splitter's handle with index 1 lies between its first and second widget; the one with index
  // 0 is hidden by Qt itself.
  QSplitterHandle* handle = grids_->Special_Splitter->handle(1);
  ASSERT_TRUE(handle->isVisible());

  grids_->Special_Grid->SetRow(1);
  grids_->Special_Btn_Delete->click();
  EXPECT_EQ(Devices_List.Count(), 1);
  EXPECT_TRUE(grids_->Special_Panel->isVisible());
  ASSERT_EQ(boxes.fake.count(QStringLiteral("Show_Message")), 1);
  EXPECT_TRUE(boxes.fake.messages().front().startsWith(u"DELETE DEVICE|"));

  // The remaining device has moved up to row 1, so the same row is chosen again.
  grids_->Special_Grid->SetRow(1);
  grids_->Special_Btn_Delete->click();
  EXPECT_EQ(Devices_List.Count(), 0);
  // The room alone is left, so the deleted devices went from Rooms_List as well as from
  // Devices_List.
  EXPECT_EQ(Rooms_List.Count(), 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(grids_->Special_Panel->isVisible());
  EXPECT_FALSE(handle->isVisible());
}

}  // namespace
}  // namespace zento
