// What the cells of a room row and of a special device row show, which of them are
// buttons and the action each button starts, in the normal, output and monitor layouts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/frames/status_bits.h"
#include "core/keys/fac_flags.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/room_cells_logic.h"
#include "mainwindow/special_cells_logic.h"

namespace zento {
namespace {

using TList = TGrid_Image_List;

// The three flags are, in order, the output monitor, the output columns and the temperature
// column. Temperature is on here because the column 14 case needs that column to exist.
const TGrid_Layout Cells_Normal{false, false, true};
// With the temperature column off, the nine output columns are 14 to 22; with it on they would
// start at 15, and the column numbers in the cases would have to move along.
const TGrid_Layout Cells_Outputs{false, true, false};
const TGrid_Layout Cells_Monitor{true, false, false};

// Gives each test one lazily built room and the two inputs that the cell logic takes, the row
// facts and the cell context. A test changes the room first and only then asks for the facts.
class RoomCellsTest : public ::testing::Test {
 protected:
  // The settings are global to the process, so they are reset before and after each test; a value
  // left behind would change what another test sees.
  void SetUp() override { Reset_Settings(); }
  void TearDown() override { Reset_Settings(); }

  // Builds the room on the first call and returns the same one until room_ is reset. After a reset
  // the next call makes a new room, so references and facts taken before it must no longer be
  // used.
  TRoom& Room() {
    if (!room_) {
      room_.reset(New_Room_Rec());
      room_->AA = 7;
      room_->ROOM_NAME = 101;
      room_->TITLE = QStringLiteral("101");
      // The room is let by default, so a test that wants the vacant look has to clear this itself.
      room_->IS_RENTED = true;
    }
    return *room_;
  }
  // The live state is read at the moment of the call, so changes to it must be made before. The
  // room itself is passed as a pointer and must outlive the facts.
  TRoom_Row_Facts Facts(bool connected) {
    TRoom_Row_Facts facts;
    facts.Room = &Room();
    facts.Live = Room().Live_Snapshot();
    facts.Connected = connected;
    return facts;
  }
  static TCell_Context Context(TGrid_Layout layout) {
    TCell_Context context;
    context.Layout = layout;
    context.Size = QSize(44, 36);
    return context;
  }

  // Owns the room and is null until Room() is called; resetting it is how a test asks for a fresh
  // one.
  std::unique_ptr<TRoom> room_;
};

// One row of the table: the layout and column to draw, the connection and the rights, a function
// that alters the fresh room, and what the cell must then hold.
struct TCell_Case {
  const char* name;
  TGrid_Layout layout;
  int col;
  bool connected;
  bool clean_right;
  bool out_of_order_right;
  std::function<void(TRoom&, TRoomLive&)> set;
  int action;                 // 0: no button in the cell
  TList list;                 // a picture the cell shows (index -1: none asked)
  int index;
  int button_index = -2;      // the picture on the button (-2: not asked)
};

// Every row builds a new room, applies its change, draws one cell and compares action, button
// count and pictures. To add a case, add a row; the loop needs no change.
TEST_F(RoomCellsTest, EachCellShowsItsPictureAndButtonByTheRoomState) {
  auto none = [](TRoom&, TRoomLive&) {};
  const TCell_Case cases[] = {
      {"dirty, connected, with the right", Cells_Normal, 1, true, true, true,
       [](TRoom& r, TRoomLive&) { r.NEED_CLEAN = true; }, ACTION_DIRTY, TList::IMG_24, 0, 0},
      {"clean, connected, with the right: empty button", Cells_Normal, 1, true, true, true, none, ACTION_DIRTY,
       TList::IMG_24, -1, -1},
      {"dirty without the right", Cells_Normal, 1, true, false, true, [](TRoom& r, TRoomLive&) { r.NEED_CLEAN = true; },
       0, TList::IMG_24, 0},
      {"dirty, not connected", Cells_Normal, 1, false, true, true, [](TRoom& r, TRoomLive&) { r.NEED_CLEAN = true; }, 0,
       TList::IMG_24, 0},
      {"clean status 1 picture", Cells_Normal, 1, false, true, true,
       [](TRoom& r, TRoomLive&) { r.CLEAN_ROOM_STATUS = 1; }, 0, TList::IMG_6x6, 1},
      {"make my room request", Cells_Normal, 2, true, true, true,
       [](TRoom&, TRoomLive& l) { l.LAST_Z[3] = Status_Mask(Z4_MAKE_MY_ROOM); }, ACTION_MAKE_MY_ROOM, TList::IMG_24,
       35, 35},
      {"make my room, not connected", Cells_Normal, 2, false, true, true,
       [](TRoom&, TRoomLive& l) { l.LAST_Z[3] = Status_Mask(Z4_MAKE_MY_ROOM); }, 0, TList::IMG_24, -1},
      {"guest key in slot 3", Cells_Normal, 3, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // Kind 1 is a guest key. With slot 3 given, picture 3 of the 3x5 list is expected.
         l.INSIDE_KIND = 1;
         l.INSIDE_KEY = 3;
         l.INSIDE_GUEST_AA = 0;
       },
       0, TList::IMG_3x5, 3},
      {"guest key without a PMS guest", Cells_Normal, 3, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // INSIDE_KEY is not set here, unlike in the case above, and the expected picture comes
         // from another list.
         l.INSIDE_KIND = 1;
         l.INSIDE_GUEST_AA = 0;
       },
       0, TList::IMG_10, 11},
      {"cleaner key in slot 7", Cells_Normal, 3, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // Kind 2 is a cleaner key, and the slot chooses the picture: slot 7 gives 32, while slot
         // 5 in the next case gives 2.
         l.INSIDE_KIND = 2;
         l.INSIDE_KEY = 7;
       },
       0, TList::IMG_24, 32},
      {"cleaner key in slot 5", Cells_Normal, 3, true, true, true,
       [](TRoom&, TRoomLive& l) {
         l.INSIDE_KIND = 2;
         l.INSIDE_KEY = 5;
       },
       0, TList::IMG_24, 2},
      {"staff member key outside", Cells_Normal, 4, true, true, true, [](TRoom&, TRoomLive& l) { l.OUTSIDE_KIND = 5; }, 0,
       TList::IMG_24, 28},
      {"door relay", Cells_Normal, 4, true, true, true, [](TRoom&, TRoomLive& l) { l.DOOR_RELAY = true; }, 0, TList::IMG_10,
       1},
      {"balcony alarm, switch open", Cells_Normal, 5, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // Alarm and open switch together give picture 6 on a button. The next case leaves the
         // alarm out and gets picture 11 with no button, so it is the alarm that makes the cell
         // clickable.
         l.BALCONY_ALARM = true;
         l.BALCONY_OPEN = true;
       },
       ACTION_BALCONY, TList::IMG_24, 6, 6},
      {"balcony open without alarm", Cells_Normal, 5, true, true, true, [](TRoom&, TRoomLive& l) { l.BALCONY_OPEN = true; },
       0, TList::IMG_24, 11},
      {"out of order with the right", Cells_Normal, 6, false, true, true,
       [](TRoom&, TRoomLive& l) { l.OUT_OF_ORDER = true; }, ACTION_OUT_OF_ORDER, TList::IMG_24, 17, 17},
      {"in order with the right", Cells_Normal, 6, false, true, true, none, ACTION_OUT_OF_ORDER, TList::IMG_24, 18, 18},
      {"out of order without the right", Cells_Normal, 6, true, true, false,
       [](TRoom&, TRoomLive& l) { l.OUT_OF_ORDER = true; }, 0, TList::IMG_24, 17},
      {"service needed", Cells_Normal, 7, true, true, true, [](TRoom&, TRoomLive& l) { l.NEED_SERVICE = 1; }, ACTION_SERVICE,
       TList::IMG_24, 10, 10},
      {"service done", Cells_Normal, 7, true, true, true, [](TRoom&, TRoomLive& l) { l.NEED_SERVICE = 2; }, 0, TList::IMG_24,
       -1},
      {"bath alarm", Cells_Normal, 9, true, true, true, [](TRoom&, TRoomLive& l) { l.BATH_ALARM = true; }, ACTION_BATH,
       TList::IMG_24, 9, 9},
      {"bath alarm acknowledged", Cells_Normal, 9, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // The alarm itself stays set after it is acknowledged: picture 9 remains in the cell, but
         // there is no button left to press.
         l.BATH_ALARM = true;
         l.BATH_ALARM_CANCELLED = true;
       },
       0, TList::IMG_24, 9},
      {"power down", Cells_Normal, 10, true, true, true, [](TRoom&, TRoomLive& l) { l.POWER_DOWN = true; }, 0, TList::IMG_24,
       16},
      {"door left open", Cells_Normal, 11, true, true, true, [](TRoom&, TRoomLive& l) { l.DOOR_LEFT_OPEN = true; },
       ACTION_RADAR, TList::IMG_24, 37, 37},
      {"break-in", Cells_Normal, 11, true, true, true, [](TRoom&, TRoomLive& l) { l.RADAR_ALARM = true; }, ACTION_RADAR,
       TList::IMG_24, 8, 8},
      {"fire", Cells_Normal, 12, true, true, true, [](TRoom&, TRoomLive& l) { l.FIRE_ALARM = true; }, ACTION_FIRE,
       TList::IMG_24, 5, 5},
      {"fire acknowledged", Cells_Normal, 12, true, true, true,
       [](TRoom&, TRoomLive& l) {
         // Same rule as for the bath alarm: picture 5 stays while the alarm lasts, and only the
         // button goes.
         l.FIRE_ALARM = true;
         l.FIRE_ALARM_CANCELLED = true;
       },
       0, TList::IMG_24, 5},
      {"do not disturb on", Cells_Normal, 13, true, true, true, [](TRoom&, TRoomLive& l) { l.DND = true; }, 0,
       TList::IMG_26x15, 0},
      {"do not disturb off", Cells_Normal, 13, true, true, true, none, 0, TList::IMG_26x15, 1},
      {"no temperature sensor", Cells_Normal, 14, true, true, true,
       [](TRoom&, TRoomLive& l) { l.TEMPERATURE_TEXT = QStringLiteral("NC"); }, 0, TList::IMG_24, 22},
      {"wheelchair alarm of a connected room", Cells_Normal, 0, true, true, true,
       [](TRoom& r, TRoomLive& l) {
         // The room has the wheelchair facility and a running alarm, which gives picture 22 and a
         // button. With the facility alone, as in the next case, picture 14 is shown without one.
         Set_FAC_Flag(r.FAC1(), Wheelchair_Key_Flag, true);
         l.AMEA_ALARM = true;
       },
       ACTION_WHEELCHAIR, TList::IMG_16, 22, 22},
      {"wheelchair facility without alarm", Cells_Normal, 0, true, true, true,
       [](TRoom& r, TRoomLive&) { Set_FAC_Flag(r.FAC1(), Wheelchair_Key_Flag, true); }, 0, TList::IMG_16, 14},
      {"room cell of a room not connected", Cells_Normal, 0, false, true, true, none, 0, TList::IMG_16, 21},
      // output column 1 shows output 3, column 2 output 1
      {"manual output on, with the right", Cells_Outputs, 14, true, true, true,
       [](TRoom& r, TRoomLive&) { r.IO[2].IO_ON = true; }, ACTION_OUTPUT_1, TList::Png_Col, 11, 11},
      {"manual output off, second column", Cells_Outputs, 15, true, true, true, none, ACTION_OUTPUT_1 + 1, TList::Png_Col,
       10, 10},
      {"last output column", Cells_Outputs, 22, true, true, true, [](TRoom& r, TRoomLive&) { r.PLAIN_MODULE = false; },
       ACTION_OUTPUT_9, TList::Png_Col, 10, 10},
      {"output 4 of a three-output module", Cells_Outputs, 17, true, true, true, none, 0, TList::Png_Col, -1},
      {"manual output without the right", Cells_Outputs, 14, true, true, false,
       [](TRoom& r, TRoomLive&) { r.IO[2].IO_ON = true; }, 0, TList::Png_Col, 13},
      {"manual output, not connected", Cells_Outputs, 14, false, true, true, none, 0, TList::Png_Col, 12},
      {"automatic output off shows nothing", Cells_Outputs, 14, true, true, true,
       [](TRoom& r, TRoomLive&) { r.IO[2].IO_KIND = IO_KIND_KEY; }, 0, TList::Png_Col, -1},
      {"monitor column 1: out of order", Cells_Monitor, 1, false, true, true, none, ACTION_OUT_OF_ORDER, TList::IMG_24, 18,
       18},
      {"monitor column 2: output 3", Cells_Monitor, 2, true, true, true, none, ACTION_OUTPUT_1, TList::Png_Col, 10, 10},
  };
  for (const TCell_Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the room of the previous row, so that no flag set there can leak into this one.
    room_.reset();
    {
      // The inner block ends the locked access to the live state before Facts reads it below.
      auto live = Room().Lock_Live();
      c.set(Room(), *live);
    }
    TCell_Context context = Context(c.layout);
    // Column 0 is much wider than the others; 262 is the width the layout gives it.
    if (c.col == 0) context.Size = QSize(262, 36);
    context.Clean_Right = c.clean_right;
    context.Out_Of_Order_Right = c.out_of_order_right;
    const TCell_Look look = Room_Cell_Look(Facts(c.connected), c.col, context);
    EXPECT_EQ(look.Action, c.action);
    const std::vector<TCell_Item> buttons = look.Of(TCell_Item::TKind::Button);
    // A cell has one button when it has an action and none otherwise. This is an ASSERT because
    // front() further down must not be called on an empty list.
    ASSERT_EQ(buttons.size(), c.action ? 1u : 0u);
    // Index -1 skips the picture check, so such a row proves only the action and the button.
    if (c.index >= 0) {
      EXPECT_TRUE(look.Shows(c.list, c.index)) << Grid_Image_List_Name(c.list).toStdString();
    }
    // Only rows with an action may name a button picture, since the list is empty for the others.
    // The value -1 is a real expectation, a button with no picture, as in the clean room case; -2
    // means not asked.
    if (c.button_index != -2) {
      EXPECT_EQ(buttons.front().Index, c.button_index);
    }
    // The context names no press, so even a cell with a button must be drawn unpressed.
    EXPECT_FALSE(look.Pressed);
  }
}

// A button looks pressed only if the press began on this cell and the mouse is over the button
// itself, not merely over the cell.
TEST_F(RoomCellsTest, AButtonIsPressedOnlyWhileItsPressIsOnTheCellAndTheMouseInside) {
  {
    auto live = Room().Lock_Live();
    live->BATH_ALARM = true;
  }
  struct Case {
    const char* name;
    bool press_here;
    // An empty value stands for a mouse that is outside the cell.
    std::optional<QPoint> mouse;
    bool pressed;
  } const cases[] = {
      {"pressed here, mouse inside", true, QPoint(20, 18), true},
      {"pressed here, mouse in the cell margin", true, QPoint(2, 18), false},
      {"pressed here, mouse outside the cell", true, std::nullopt, false},
      {"pressed elsewhere, mouse inside", false, QPoint(20, 18), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCell_Context context = Context(Cells_Normal);
    context.Press_Here = c.press_here;
    context.Mouse = c.mouse;
    // Column 9 holds the bath alarm, which was raised above so that the cell has a button to
    // press.
    const TCell_Look look = Room_Cell_Look(Facts(true), 9, context);
    EXPECT_EQ(look.Pressed, c.pressed);
    // The 32 pixel button is centred in the 44x36 cell: (44 - 32) / 2 = 6 and (36 - 32) / 2 = 2.
    // The point (2, 18) lies left of x = 6 and so in the margin, while (20, 18) is on the button.
    // The rectangle is the same whether pressed or not.
    EXPECT_EQ(look.Button, QRect(6, 2, 32, 32));
  }
}

// The bath alarm is black in phase 0 and yellow in phase 1, and the fire alarm the reverse, so the
// two never have the same face at the same time.
TEST_F(RoomCellsTest, AlarmButtonsBlinkBlackAndYellowAndTheFireAlarmInTheOtherPhase) {
  {
    auto live = Room().Lock_Live();
    live->BATH_ALARM = true;
    live->FIRE_ALARM = true;
  }
  struct Case {
    int phase;
    int col;
    TColor face;
  } const cases[] = {{0, 9, clBlack}, {1, 9, clYellow}, {0, 12, clYellow}, {1, 12, clBlack}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << c.phase << " col " << c.col);
    TCell_Context context = Context(Cells_Normal);
    context.Blink_Phase = c.phase;
    const std::vector<TCell_Item> buttons = Room_Cell_Look(Facts(true), c.col, context).Of(TCell_Item::TKind::Button);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons.front().Colour, c.face);
  }
}

TEST_F(RoomCellsTest, TheRoomCellShowsTitleColoursTwinsAndFamilies) {
  TRoom& room = Room();
  std::unique_ptr<TRoom> twin(New_Room_Rec());
  twin->TITLE = QStringLiteral("13");
  twin->AA = 8;
  // Matches the AA given to the twin above. The pointer and the facility flag are set only later,
  // so the colour checks run on a room without a twin text.
  room.TWIN_AA = 8;
  TCell_Context context = Context(Cells_Normal);
  context.Size = QSize(262, 36);
  // Takes the first text item of the cell as the title; it needs a look with at least one text.
  auto title_of = [&](const TCell_Look& look) { return look.Of(TCell_Item::TKind::Text).front(); };

  room.IS_RENTED = false;
  EXPECT_EQ(title_of(Room_Cell_Look(Facts(true), 0, context)).Colour, clGreen);
  // The vacant colour is expected in the second fill of the cell, so the order in which the fills
  // are added matters here.
  EXPECT_EQ(Room_Cell_Look(Facts(true), 0, context).Of(TCell_Item::TKind::Fill)[1].Colour, Vacant_Room_Colour);
  room.IS_RENTED = true;
  EXPECT_EQ(title_of(Room_Cell_Look(Facts(true), 0, context)).Colour, clBlack);
  // The temporary lock is released at the end of this statement, before the next line reads the
  // live state. A guest key inside turns the title from black to red.
  room.Lock_Live()->INSIDE_KIND = 1;
  EXPECT_EQ(title_of(Room_Cell_Look(Facts(true), 0, context)).Colour, clRed);

  room.TITLE = QStringLiteral("12");
  room.TWIN = twin.get();
  Set_FAC_Flag(room.FAC1(), Twin_Room_Flag, true);
  // The titles "12" and "13" are joined to "12+13". With the longer title "112" below only the
  // plus sign is left and the twin's title is dropped.
  EXPECT_EQ(title_of(Room_Cell_Look(Facts(true), 0, context)).Text, u"12+13");
  room.TITLE = QStringLiteral("112");
  EXPECT_EQ(title_of(Room_Cell_Look(Facts(true), 0, context)).Text, u"112+");
  // Pointer and flag are taken back together, so the family checks that follow start without a
  // twin.
  room.TWIN = nullptr;
  Set_FAC_Flag(room.FAC1(), Twin_Room_Flag, false);

  // A family room: yellow cells without buttons or outputs, its own icon.
  room.IS_VIRTUAL = true;
  // Gives column 1 a picture to show, so the check below can tell a missing button from an empty
  // cell.
  room.NEED_CLEAN = true;
  EXPECT_TRUE(Room_Cell_Look(Facts(false), 0, context).Shows(TList::IMG_16, 47));
  // One member is enough to change the icon from 47 to 50. The list holds plain pointers, and the
  // twin still belongs to this test.
  room.FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{twin.get()});
  EXPECT_TRUE(Room_Cell_Look(Facts(false), 0, context).Shows(TList::IMG_16, 50));
  const TCell_Context cell = Context(Cells_Normal);
  const TCell_Look dirty = Room_Cell_Look(Facts(true), 1, cell);
  EXPECT_EQ(dirty.Action, ACTION_NONE);
  EXPECT_TRUE(dirty.Shows(TList::IMG_24, 0));
  EXPECT_EQ(dirty.Of(TCell_Item::TKind::Fill).back().Colour, clYellow);
  // An ordinary connected room shows a picture here even with do not disturb off, so an empty cell
  // proves the family rule.
  EXPECT_TRUE(Room_Cell_Look(Facts(true), 13, cell).Of(TCell_Item::TKind::Image).empty());
  EXPECT_TRUE(Room_Cell_Look(Facts(true), 14, cell).Of(TCell_Item::TKind::Text).empty());
}

// --- the special-devices grid

class SpecialCellsTest : public RoomCellsTest {
 protected:
  // Builds a fresh room of the given kind for each call, applies the live changes and draws one
  // cell of the special grid. It replaces the room of any earlier call.
  TCell_Look Look(int16_t kind, int col, const std::function<void(TRoomLive&)>& set, bool connected = true) {
    room_.reset();
    Room().XPORT_TYPE = kind;
    set(*Room().Lock_Live());
    TCell_Context context = Context(Cells_Normal);
    if (col == 0) context.Size = QSize(280, 36);
    // The grey passed in is the colour that the encoder test later expects in the blank cells.
    return Special_Cell_Look(Facts(connected), col, context, clGray);
  }
};

TEST_F(SpecialCellsTest, DoorsShowTheirSwitchAndBreakInAndNoAlarmButtons) {
  // All alarms are raised at once, so a button that is absent is absent because of the device kind
  // and not for want of an alarm.
  auto every_alarm = [](TRoomLive& l) {
    l.BALCONY_ALARM = true;
    l.BALCONY_OPEN = true;
    l.RADAR_ALARM = true;
    l.BATH_ALARM = true;
    l.FIRE_ALARM = true;
  };
  for (const int16_t kind : {XPORT_PARKING, XPORT_AUTOMATION}) {
    SCOPED_TRACE(kind);
    // Both kinds run through the same checks, and this flag turns each expectation round.
    const bool door = kind == XPORT_PARKING;
    EXPECT_EQ(Look(kind, 5, every_alarm).Action, door ? ACTION_NONE : ACTION_BALCONY);
    EXPECT_EQ(Look(kind, 6, every_alarm).Action, door ? ACTION_NONE : ACTION_BATH);
    EXPECT_EQ(Look(kind, 8, every_alarm).Action, door ? ACTION_NONE : ACTION_RADAR);
    // The fire button is the one that both kinds keep.
    EXPECT_EQ(Look(kind, 9, every_alarm).Action, ACTION_FIRE);
    // Columns 3 and 4 have a picture for the door and none for the other kind.
    EXPECT_EQ(Look(kind, 3, every_alarm).Of(TCell_Item::TKind::Image).empty(), !door);
    EXPECT_EQ(Look(kind, 4, every_alarm).Of(TCell_Item::TKind::Image).empty(), !door);
  }
}

TEST_F(SpecialCellsTest, ANetworkEncoderRowShowsOnlyItsDeviceCell) {
  // Despite its name this raises the fire alarm, which gives other kinds a button in column 9; the
  // encoder row must ignore it.
  auto nothing = [](TRoomLive& l) { l.FIRE_ALARM = true; };
  const TCell_Look device = Look(XPORT_QUARLEN, 0, nothing);
  EXPECT_FALSE(device.Of(TCell_Item::TKind::Text).empty());
  for (int col = 1; col < Special_Col_Count(Cells_Normal); ++col) {
    SCOPED_TRACE(col);
    const TCell_Look look = Look(XPORT_QUARLEN, col, nothing);
    EXPECT_EQ(look.Action, ACTION_NONE);
    // Guards the back() calls below, which need at least one item.
    ASSERT_FALSE(look.Items.empty());
    EXPECT_EQ(look.Items.back().Kind, TCell_Item::TKind::Fill);
    EXPECT_EQ(look.Items.back().Colour, clGray);
    EXPECT_TRUE(look.Of(TCell_Item::TKind::Image).empty());
  }
  // The encoder does not blink for "no data yet"; other devices do.
  TRoom_Row_Facts facts = Facts(true);
  // The room left by the last Look call is still an encoder, so these facts describe one.
  facts.No_Data = true;
  EXPECT_FALSE(Has_Column(Special_Blink_Cols(facts, Cells_Normal), 0));
  // The facts point to this same room, so the new kind takes effect without building them again.
  Room().XPORT_TYPE = XPORT_AUTOMATION;
  EXPECT_TRUE(Has_Column(Special_Blink_Cols(facts, Cells_Normal), 0));
}

}  // namespace
}  // namespace zento
