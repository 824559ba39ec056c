/*
 * Builds what each cell of a room row shows as a list of fills, texts, images and button faces,
 * and leaves the painting to others. Room_Row_Facts first gathers one row's data, and
 * Room_Cell_Look then lays down the background and branches by column and layout. Items are
 * appended in painting order, so a fill has to come before whatever must stay visible on it.
 * Room_Blink_Cols and Special_Blink_Cols use the same facts to name the columns to repaint for a
 * new blink phase, so their column numbers must follow those of the cell code.
 */
#include "mainwindow/room_cells_logic.h"

#include "core/frames/status_bits.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "core/outputs/io_image_mask.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "devicelink/outputs/gpio_exchange.h"
#include "devicelink/outputs/io_outputs.h"

namespace zento {

namespace {

using TList = TGrid_Image_List;
using TPlace = TImage_Place;

constexpr int Room_Band_Bottom = 17;  // the top band is y 1..17, the dotted line at 17
constexpr int Room_Slot_Icon_Width = 20;
constexpr int Gpio_Back_Off_State = 2;
constexpr int Mini_Bar_Flag = 3;
// The same FAC1 flag also puts picture 7 into slot 3 of the top band, through Room_Facility_Icons.
constexpr int Air_Condition_Flag = 2;
constexpr TColor Room_Dotted_Line_Colour = clGray;

// The facility icons of the room cell's top band: flag of FAC1, IMG_16 picture, slot.
struct TRoom_Facility_Icon {
  int flag;
  int image;
  int slot;
};
// The row {4, 6, 2} draws picture 6 in slot 2 when flag 4 of FAC1 is set. Slots 1 and 10 are
// missing because Add_Room_Cell fills them itself, with the key type and the wheelchair picture.
constexpr TRoom_Facility_Icon Room_Facility_Icons[] = {
    {4, 6, 2}, {2, 7, 3}, {3, 8, 4}, {1, 9, 5}, {8, 11, 6}, {7, 12, 7}, {6, 13, 8}, {5, 10, 9},
};

// The left edge of icon slot 1..10 of the top band.
int Room_Icon_Slot_Left(int slot) {
  // Slots count from 1: slot 1 gives 60 and slot 10 gives 220, and a number outside 1..10 would
  // read outside the table. The slots are 20 px wide but only 16 or 18 px apart, so neighbours
  // overlap by a few pixels.
  constexpr int lefts[10] = {60, 76, 94, 112, 130, 148, 166, 184, 202, 220};
  return lefts[slot - 1];
}

QRect Room_Icon_Slot(int slot) { return QRect(Room_Icon_Slot_Left(slot), 1, Room_Slot_Icon_Width, 16); }

// LAST_Z counts from 0, so index 3 is its fourth entry, the one the Z4_ bit names are used with.
bool Room_Out_Bit(const TRoomLive& live, int n) { return Status_Bit(live.LAST_Z[3], n); }

// The room cell (Draw_Room_Cell).
void Add_Room_Cell(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  const TRoom& room = *facts.Room;
  const TRoomLive& live = facts.Live;
  const int width = context.Size.width();
  const int height = context.Size.height();
  const bool key_inside = live.INSIDE_KIND != 0;
  // Vacancy is tested first, so a room that is not rented gets the vacant colour even with a staff
  // key. The row's own background remains for rented rooms without one.
  TColor background = Row_Cell_Background(0, context);
  if (!room.IS_RENTED)
    background = Vacant_Room_Colour;
  else if (Room_Has_Staff_Key(&room))
    background = Staff_Room_Colour;

  QString title = room.ROOM_NAME > 0 ? room.TITLE : QString();
  if (Is_Twin_Room(&room)) {
    // The twin's title is added only when this room's own title has fewer than 3 characters: 12
    // with twin 14 becomes 12+14, while 112 becomes just 112+.
    title += QLatin1Char('+');
    if (room.TITLE.size() < 3) title += room.TWIN->TITLE;
  }
  if (Is_Family_Parent(&room) && !room.FAMILY_MEMBERS->isEmpty())
    title += QStringLiteral(" (") + Family_Members_Text(&room) + QLatin1Char(')');
  QString customer = room.CUSTOMER_NAME;
  // The addresses take the place of the customer name, so they appear only if the guest line below
  // is drawn.
  if (context.Debug_Panel_Shown && customer.isEmpty())
    customer = IP_To_Str(room.IP()) + QStringLiteral("  ") + MAC_To_Str(room.MAC_Low(), room.MAC_High());

  // top band, title
  look.Fill(QRect(0, 1, width, Room_Band_Bottom - 1), background);
  // Green for a vacant room wins over the inside key; red needs both a rented room and an
  // INSIDE_KIND other than 0.
  const TColor title_colour = !room.IS_RENTED ? clGreen : (key_inside ? clRed : clBlack);
  look.Text(QRect(11, 2, width - 11, 14), title, title_colour, Qt::AlignLeft | Qt::AlignVCenter, true, 8);
  if (Settings.PROT_SYNC && room.PMS_ENABLED) look.Image(TList::IMG_16, 42, QRect(0, 1, 16, 16), TPlace::XY);

  // facility icons
  if (!room.IS_VIRTUAL) {
    const int key_type = Key_Type_Of_Room(&room);
    // Key types 9 to 12 become pictures 2 to 5; with other types slot 1 stays empty.
    if (key_type >= 9 && key_type <= 12) look.Image(TList::IMG_16, key_type - 7, Room_Icon_Slot(1));
    // Shifted 16 px to the left of slot 1, to x 44, so that it can stand beside the key type
    // picture.
    if (room.FAMILY_PARENT) look.Image(TList::IMG_16, 51, Room_Icon_Slot(1).translated(-16, 0));
    for (const TRoom_Facility_Icon& icon : Room_Facility_Icons)
      if (Test_FAC_Flag(room.FAC1(), icon.flag)) look.Image(TList::IMG_16, icon.image, Room_Icon_Slot(icon.slot));
    if (Test_FAC_Flag(room.FAC1(), Wheelchair_Key_Flag)) {
      if (facts.Connected && live.AMEA_ALARM) {
        // Once the alarm is cancelled the face takes the cell's background, but the button stays
        // until AMEA_ALARM itself clears.
        const bool blink = !live.AMEA_ALARM_CANCELLED;
        const TColor face = blink ? (context.Blink_Phase == 0 ? clYellow : clRed) : background;
        look.Button_Face(Room_Icon_Slot(10), TList::IMG_16, context.Blink_Phase == 0 ? 22 : 23, ACTION_WHEELCHAIR,
                         face, context.Press_Here, context.Mouse);
      } else {
        look.Image(TList::IMG_16, 14, Room_Icon_Slot(10));
      }
    }
  }

  // connection icon
  if (room.IS_VIRTUAL) {
    // FAMILY_MEMBERS can be null here, so the pointer is tested before the list is asked.
    const bool members = room.FAMILY_MEMBERS && !room.FAMILY_MEMBERS->isEmpty();
    look.Image(TList::IMG_16, members ? 50 : 47, QRect(width - 2 - 11, 2, 11, 13));
  } else {
    Add_Connection_Icon(look, facts, context, true);
  }

  // dotted line, bottom band
  look.Dotted_Line(Room_Band_Bottom, 0, width - 1, Room_Dotted_Line_Colour);
  // Starts at y 18 to leave the dotted line at 17 uncovered; in a cell 40 px high the fill is 22
  // px high.
  look.Fill(QRect(0, Room_Band_Bottom + 1, width, height - Room_Band_Bottom - 1), background);

  // guest line
  const bool guest_line = Settings.P_SHOW || (Settings.P_M_OVER && context.Mouse_Over_Cell);
  if (guest_line) {
    QRect line(1, 19, width - 5, height - 19);
    if (room.IS_RENTED) {
      int picture = -1;
      TColor text_back = clNone;
      // A passed departure keeps picture 24 on yellow in both phases. One that is only near
      // alternates between that and picture 37 on aqua, and without either, picture stays -1 and
      // the line keeps its full width.
      if (room.DEPARTURE_PASSED || (room.DEPARTURE_NEAR && context.Blink_Phase == 0)) {
        picture = 24;
        text_back = clYellow;
      } else if (room.DEPARTURE_NEAR) {
        picture = 37;
        text_back = clAqua;
      }
      if (picture >= 0) {
        look.Image(TList::IMG_16, picture, QRect(line.left(), line.top(), 16, line.height()), TPlace::Left_Center);
        // setLeft keeps the right edge, so the line narrows to make room for the 16 px picture and
        // a gap: its left goes from 1 to 20. The star for PMS guests takes another 8 px in the
        // same way.
        line.setLeft(line.left() + 19);
        look.Fill(line, text_back);
      }
      if (Room_Has_PMS_Guests(&room, 2)) {
        look.Text(QRect(line.left(), line.top(), 8, line.height()), QStringLiteral("*"), clRed,
                  Qt::AlignLeft | Qt::AlignVCenter, true, 8);
        line.setLeft(line.left() + 8);
      }
      look.Text(line, customer, key_inside ? clRed : clBlack, Qt::AlignLeft | Qt::AlignVCenter, false, 8, true);
    } else {
      look.Text(line, customer, Vacant_Guest_Line_Colour, Qt::AlignLeft | Qt::AlignVCenter, false, 8, true);
    }
  }

  // key slots, slot 7 at the right edge
  if (Settings.CONTR_YES) {
    for (int slot = Key_Slot_Count; slot >= 1; --slot) {
      bool held = false;
      // Key_Slot_Image also reports through held whether the slot's key is held, and the rectangle
      // below then places the picture 1 px higher. The call must therefore come before the
      // rectangle is built.
      const int picture = Key_Slot_Image(&room, slot, held);
      // Each lower slot lies 7 px further left. With a width of 260 and seven slots, slot 7 starts
      // at x 252 and slot 1 at x 210.
      const int right = width - 1 - (Key_Slot_Count - slot) * 7;
      look.Image(TList::IMG_7x12, picture, QRect(right - 7, held ? 19 : 20, 7, 12), TPlace::XY);
    }
  }
}

// Column 13: the do-not-disturb light, the two relays and, without NORMAL_IO, the
// output matrix at the right.
void Add_Room_Status(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  const TRoom& room = *facts.Room;
  const TRoomLive& live = facts.Live;
  QRect area(QPoint(0, 0), context.Size);
  // Keeps 29 px at the right for the output matrix, so the light and the relays are centred in
  // what remains.
  if (!context.Layout.NORMAL_IO) area.setRight(area.right() - 29);
  look.Image(TList::IMG_26x15, live.DND ? 0 : 1, area, TPlace::Top_Center);
  // The first relay has three states: picture 17 when it is on, 18 when it is off but FAC1 has the
  // flag, and nothing otherwise. The lights relay below has a picture in both states.
  if (live.AC_RELAY)
    look.Image(TList::IMG_16, 17, area, TPlace::Bottom_Center_Offset, 1, 0);
  else if (Test_FAC_Flag(room.FAC1(), Air_Condition_Flag))
    look.Image(TList::IMG_16, 18, area, TPlace::Bottom_Center_Offset, 1, 0);
  look.Image(TList::IMG_16, live.LIGHTS_RELAY ? 15 : 16, area, TPlace::Bottom_Center_Offset, -1, -1);
  if (context.Layout.NORMAL_IO) return;
  // Three columns of three: outputs 3, 1, 2, then 4, 5, 6, then 7, 8, 9.
  QRect matrix = area;
  // The right edge moves by 10 and then twice by 9, which stays inside the 29 px kept free. In a
  // cell 80 px wide it goes from 50 to 60, 69 and 78, the last pixel being 79.
  matrix.setRight(matrix.right() + 10);
  constexpr int groups[3][3] = {{3, 1, 2}, {4, 5, 6}, {7, 8, 9}};
  constexpr TPlace places[3] = {TPlace::Top_Right, TPlace::Right_Center, TPlace::Bottom_Right};
  for (int g = 0; g < 3; ++g) {
    if (g > 0) matrix.setRight(matrix.right() + 9);
    for (int i = 0; i < 3; ++i) {
      // Outputs are numbered from 1 and the array from 0. An output that is off leaves its place
      // empty, so the others do not move.
      const TIO_Channel& io = room.IO[static_cast<size_t>(groups[g][i] - 1)];
      if (io.IO_ON)
        look.Image(TList::IMG_10, IO_Kind_Image_Index(io.IO_KIND, io.IO_THERMO_KIND, room.XPORT_TYPE), matrix,
                   places[i]);
    }
  }
}

// The picture is the same with or without the right; only an operator with Out_Of_Order_Right gets
// a button, and with it an action to press.
void Add_Out_Of_Order(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  const int picture = facts.Live.OUT_OF_ORDER ? 17 : 18;
  if (context.Out_Of_Order_Right)
    look.Button_Face(Button_Rect(context.Size), TList::IMG_24, picture, ACTION_OUT_OF_ORDER,
                     Row_Cell_Background(1, context), context.Press_Here, context.Mouse);
  else
    look.Image(TList::IMG_24, picture, QRect(QPoint(0, 0), context.Size));
}

}  // namespace

// The grid and the room layer each have their own names for these change bits. If one side changes
// its value, the build stops here.
static_assert(Room_Row_Bits == GRID1_DRAW_ALL && Room_Status_Bits == CHANGED_STATUS &&
              Room_Temperature_Bit == CHANGED_TEMPER);

// The values are matched by position, so they must stay in the order of TGrid_Layout's members.
TGrid_Layout Station_Grid_Layout() { return {Settings.MON_IO, Settings.NORMAL_IO, Settings.TEMP_SHOW}; }

TRoom_Row_Facts Room_Row_Facts(const TRoom* room, TGpio_Sender* gpio) {
  TRoom_Row_Facts facts;
  facts.Room = room;
  // A row without a room returns the default facts, and Room_Cell_Look and the blink functions
  // test Room before they use anything else.
  if (!room) return facts;
  facts.Live = room->Live_Snapshot();
  // Without a thread all connection flags stay false and Last_Z3 stays empty. The back-off state
  // is asked only for a linked room, and only if the sender has an exchange for it.
  if (const TClientThread* thread = room->THREAD) {
    facts.Connected = true;
    facts.No_Data = thread->No_Data();
    facts.Upgrading = thread->Is_Upgrading();
    facts.Last_Z3 = thread->Last_Status_Z3();
    if (gpio)
      if (const TGpio_Exchange* exchange = gpio->Gpio_Exchange_Of(room))
        facts.Gpio_Backoff = exchange->Gpio_State() == Gpio_Back_Off_State;
  }
  return facts;
}

namespace {

// The alarm cells of a row that blink: balcony, bath, fire, break-in and, for rooms, the
// mini-bar and the temperature.
TColumn_Set Blink_Alarm_Cols(const TRoomLive& live, int balcony, int bath, int fire, int radar, int mini_bar,
                             int temperature, const TGrid_Layout& layout) {
  // Bit n stands for column n, so column 5 adds 32. A negative column means the grid has no such
  // cell and is skipped.
  TColumn_Set cols = 0;
  auto add = [&cols](int col) {
    if (col >= 0) cols |= 1u << col;
  };
  if (live.BALCONY_ALARM && !live.BALCONY_ALARM_CANCELLED) add(balcony);
  if (live.BATH_ALARM && !live.BATH_ALARM_CANCELLED) add(bath);
  if (live.FIRE_ALARM && !live.FIRE_ALARM_CANCELLED) add(fire);
  // The break-in alarm and the door left open share one cell and one cancel flag, so cancelling
  // stops the blinking for both.
  if ((live.RADAR_ALARM || live.DOOR_LEFT_OPEN) && !live.RADAR_ALARM_CANCELLED) add(radar);
  if (live.MINIBAR_ALARM_RAISED) add(mini_bar);
  // Without TEMP_SHOW the temperature column is not shown, and its number may belong to another
  // cell. The other two conditions are those under which Add_Temperature lays its blink fill.
  if (layout.TEMP_SHOW && Settings.ZESTO_SHOW && live.HIGH_TEMPERATURE) add(temperature);
  return cols;
}

}  // namespace

TColumn_Set Room_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout) {
  if (!facts.Room) return 0;
  // These numbers must match the cases in Room_Cell_Look. In the MON_IO layout the same columns
  // hold outputs, so only the room cell can be marked.
  TColumn_Set cols = layout.MON_IO ? 0 : Blink_Alarm_Cols(facts.Live, 5, 9, 12, 11, 8, 14, layout);
  const TRoom& room = *facts.Room;
  const bool departure_due = room.IS_RENTED && (room.DEPARTURE_PASSED || room.DEPARTURE_NEAR);
  // A due departure counts even without a connection, while the other states need one. The value
  // 1u is the bit of column 0.
  if (departure_due || (facts.Connected && (facts.No_Data || facts.Live.RADAR_ALARM || facts.Gpio_Backoff)))
    cols |= 1u;
  return cols;
}

TColumn_Set Special_Blink_Cols(const TRoom_Row_Facts& facts, const TGrid_Layout& layout) {
  if (!facts.Room) return 0;
  // The devices have their own column order, and -1 says that they have no mini-bar cell.
  TColumn_Set cols = layout.MON_IO ? 0 : Blink_Alarm_Cols(facts.Live, 5, 6, 9, 8, -1, 11, layout);
  // For XPORT_QUARLEN devices column 0 is not marked for missing data or back-off.
  if (facts.Connected && facts.Room->XPORT_TYPE != XPORT_QUARLEN && (facts.No_Data || facts.Gpio_Backoff)) cols |= 1u;
  return cols;
}

void Add_Temperature(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  const TRoomLive& live = facts.Live;
  // The fill has to come first, or it would cover the text or picture.
  if (Settings.ZESTO_SHOW && live.HIGH_TEMPERATURE) Add_Blink_Fill(look, context);
  const QRect cell(QPoint(0, 0), context.Size);
  if (live.TEMPERATURE_TEXT == QStringLiteral("NC")) {
    look.Image(TList::IMG_24, context.Selected ? 23 : 22, cell);
    return;
  }
  look.Text(cell.adjusted(0, 0, -4, 0), live.TEMPERATURE_TEXT, clBlack, Qt::AlignRight | Qt::AlignVCenter, false, 8);
}

void Add_Output_Cell(TCell_Look& look, const TRoom_Row_Facts& facts, int n, int k, const TCell_Context& context) {
  const TRoom& room = *facts.Room;
  // Keeps the index inside the IO array and within the outputs this room has. Otherwise, as with
  // output 0, nothing is added and the cell shows only its background.
  if (n < 1 || n > IO_Count || n > IO_Output_Count(&room)) return;
  const TIO_Channel& io = room.IO[static_cast<size_t>(n - 1)];
  const QRect cell(QPoint(0, 0), context.Size);
  // An output with an assigned kind is only displayed: a picture while it is on, an empty cell
  // while it is off. The button further down is for outputs of kind IO_KIND_UNUSED.
  if (io.IO_KIND != IO_KIND_UNUSED) {
    if (io.IO_ON)
      look.Image(TList::IMG_LED_16, IO_Kind_Image_Index2(io.IO_KIND, io.IO_THERMO_KIND, room.XPORT_TYPE), cell);
    return;
  }
  // The state is read from output n, but the action is counted from column k: k 3 gives
  // ACTION_OUTPUT_1 + 2. The two can differ, so a press names the column and not the output, and
  // the output actions must be numbered consecutively.
  if (context.Out_Of_Order_Right && facts.Connected)
    look.Button_Face(cell.adjusted(1, 1, -1, -1), TList::Png_Col, io.IO_ON ? 11 : 10, ACTION_OUTPUT_1 + k - 1,
                     Row_Cell_Background(k, context), context.Press_Here, context.Mouse);
  else
    look.Image(TList::Png_Col, io.IO_ON ? 13 : 12, cell);
}

void Add_Connection_Icon(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context,
                         bool blink_when_no_data) {
  const int width = context.Size.width();
  const QRect slot(width - 20, 1, 20, 16);
  // The first state that applies wins, so a running upgrade hides missing data. A link that works
  // normally draws no icon.
  if (!facts.Connected)
    look.Image(TList::IMG_16, 21, slot);
  else if (facts.Upgrading)
    look.Image(TList::IMG_16, 20, slot);
  else if (facts.No_Data && blink_when_no_data)
    look.Image(TList::IMG_16, context.Blink_Phase == 0 ? 0 : 19, slot);
  // Independent of the icon above: a 3 px strip at y 15 that can appear together with any of the
  // linked states.
  if (facts.Connected && facts.Gpio_Backoff)
    look.Image(TList::IMG_14x2, context.Blink_Phase == 0 ? 0 : 1, QRect(width - 20, 15, 20, 3));
}

TCell_Look Room_Header_Look(int col, const TCell_Context& context) {
  TCell_Look look;
  const QRect cell(QPoint(0, 0), context.Size);
  look.Fill(cell.adjusted(1, 1, 0, 0), col >= 1 ? Grid_Header_Colour : context.Fixed_Colour);
  look.Text(cell, Room_Header_Text(context.Layout, col, context.Language), clBlack,
            Qt::AlignCenter | Qt::TextWordWrap, true, 7);
  return look;
}

TCell_Look Room_Cell_Look(const TRoom_Row_Facts& facts, int col, const TCell_Context& context) {
  TCell_Look look;
  const QRect cell(QPoint(0, 0), context.Size);
  // This fill is the whole look of a row without a room. It also makes sure that Items is not
  // empty when its last entry is read further down.
  look.Fill(cell, Row_Cell_Background(col, context));
  if (!facts.Room) return look;
  const TRoom& room = *facts.Room;
  const TRoomLive& live = facts.Live;
  const bool parent = room.IS_VIRTUAL;
  if (parent && col >= 1 && !context.Selected) look.Fill(cell, clYellow);
  if (col == 0) {
    Add_Room_Cell(look, facts, context);
    return look;
  }
  const TGrid_Layout& layout = context.Layout;
  // In this layout column 1 is the out-of-order cell and the outputs start at column 2, so column
  // 2 is output column 1. Virtual rooms leave the output cells empty.
  if (layout.MON_IO) {
    if (col == 1) {
      Add_Out_Of_Order(look, facts, context);
    } else if (!parent) {
      Add_Output_Cell(look, facts, Room_Output_Of_Column(layout, col), col - 1, context);
    }
    return look;
  }
  // The last item at this point is a fill, either the row background or the yellow of a virtual
  // room, so button faces blend in with it. It must be read before the cases add more items.
  const TColor background = look.Items.back().Colour;
  switch (col) {
    case 1: {
      const int status = room.CLEAN_ROOM_STATUS;
      // A status above 6 has no entry here, and a setting below 0 means that the status shows no
      // picture.
      if (status <= 6 && Settings.Clean_Status_Image[status] >= 0)
        look.Image(TList::IMG_6x6, Settings.Clean_Status_Image[status], QRect(1, 1, 6, 6), TPlace::XY);
      // The button appears for a clean room too, with -1 in place of the picture index, so the
      // state can be changed either way. Without the right or the connection only the dirty
      // picture is left.
      if (!parent && facts.Connected && context.Clean_Right)
        look.Button_Face(QRect(10, 2, context.Size.width() - 12, context.Size.height() - 4), TList::IMG_24,
                         room.NEED_CLEAN ? 0 : -1, ACTION_DIRTY, background, context.Press_Here, context.Mouse);
      else if (room.NEED_CLEAN)
        look.Image(TList::IMG_24, 0, cell);
      break;
    }
    case 2:
      // Needs a linked connection, so bits that LAST_Z still holds without one offer no button.
      if (facts.Connected && Room_Out_Bit(live, Z4_MAKE_MY_ROOM))
        look.Button_Face(Button_Rect(context.Size), TList::IMG_24, 35, ACTION_MAKE_MY_ROOM, background,
                         context.Press_Here, context.Mouse);
      break;
    case 3:
      Add_Reader_Key(look, live.INSIDE_KIND, live.INSIDE_KEY, context);
      // INSIDE_KIND has a single value, so at most one of the three small marks is drawn.
      if (live.INSIDE_KIND == 2 && live.DND_BY_CLEANER)
        look.Image(TList::IMG_10, 0, cell, TPlace::Bottom_Right_Offset, 0, -1);
      if (live.INSIDE_KIND == 3 && live.SERVICE_REQUEST) look.Image(TList::IMG_10, 3, cell, TPlace::Bottom_Right);
      if (live.INSIDE_KIND == 1 && live.INSIDE_GUEST_AA <= 0) look.Image(TList::IMG_10, 11, cell, TPlace::Top_Right);
      break;
    case 4: {
      // Last_Z3 is empty until the first status report and must be tested before it is read. When
      // the bar is drawn, Add_Reader_Key gets 5, the bar's height, and otherwise 0.
      const bool forced = facts.Connected && facts.Last_Z3 && Status_Bit(*facts.Last_Z3, Z3_DOOR);
      if (forced) look.Image(TList::IMG_20x5, 0, cell, TPlace::Bottom_Left_Offset, 0, -1);
      Add_Reader_Key(look, live.OUTSIDE_KIND, live.OUTSIDE_KEY, context, forced ? 5 : 0);
      if (live.DOOR_RELAY) look.Image(TList::IMG_10, 1, cell, TPlace::Bottom_Right);
      if (live.OUTSIDE_KIND == 1 && live.OUTSIDE_GUEST_AA <= 0) look.Image(TList::IMG_10, 11, cell, TPlace::Top_Right);
      break;
    }
    case 5:
      // The alarm outranks the plain open state: picture 6 or 15 tells whether the balcony is
      // still open, and a cancelled alarm keeps its button on the normal background.
      if (live.BALCONY_ALARM) {
        const TColor face = live.BALCONY_ALARM_CANCELLED ? background : Alarm_Blink_Colour(context.Blink_Phase, false);
        look.Button_Face(Button_Rect(context.Size), TList::IMG_24, live.BALCONY_OPEN ? 6 : 15, ACTION_BALCONY, face,
                         context.Press_Here, context.Mouse);
      } else if (live.BALCONY_OPEN) {
        look.Image(TList::IMG_24, 11, cell);
      }
      break;
    case 6: Add_Out_Of_Order(look, facts, context); break;
    case 7:
      if (live.NEED_SERVICE == 1)
        look.Button_Face(Button_Rect(context.Size), TList::IMG_24, 10, ACTION_SERVICE, background, context.Press_Here,
                         context.Mouse);
      break;
    case 8:
      if (Test_FAC_Flag(room.FAC1(), Mini_Bar_Flag)) {
        if (live.MINIBAR_ALARM) {
          // The picture stays as long as MINIBAR_ALARM is set, but the blinking needs
          // MINIBAR_ALARM_RAISED, the same flag that Blink_Alarm_Cols tests.
          if (live.MINIBAR_ALARM_RAISED) Add_Blink_Fill(look, context);
          look.Image(TList::IMG_24, live.MINIBAR_INPUT ? 13 : 12, cell);
        } else if (live.MINIBAR_INPUT) {
          look.Image(TList::IMG_24, 14, cell);
        }
      }
      break;
    case 9:
      if (live.BATH_ALARM) Add_Alarm(look, 9, live.BATH_ALARM_CANCELLED, false, ACTION_BATH, context);
      break;
    case 10:
      if (live.POWER_DOWN) look.Image(TList::IMG_24, 16, cell);
      break;
    case 11:
      // When both causes are present the break-in picture 8 is shown rather than 37.
      if (live.RADAR_ALARM || live.DOOR_LEFT_OPEN)
        Add_Alarm(look, live.RADAR_ALARM ? 8 : 37, live.RADAR_ALARM_CANCELLED, false, ACTION_RADAR, context);
      break;
    case 12:
      if (live.FIRE_ALARM) Add_Alarm(look, 5, live.FIRE_ALARM_CANCELLED, true, ACTION_FIRE, context);
      break;
    case 13:
      if (!parent) Add_Room_Status(look, facts, context);
      break;
    default:
      if (parent) break;
      // Column 14 is the temperature only with TEMP_SHOW; otherwise it is looked up like the later
      // columns, where 0 means no output. With the first output in column 15, column 17 becomes
      // output column 3.
      if (col == 14 && layout.TEMP_SHOW) {
        Add_Temperature(look, facts, context);
      } else if (const int n = Room_Output_Of_Column(layout, col)) {
        Add_Output_Cell(look, facts, n, col - Room_First_IO_Col(layout) + 1, context);
      }
      break;
  }
  return look;
}

}  // namespace zento
