/*
 * Turns the state of a room or device into drawing instructions for one grid cell, and works out
 * which cells blink. Layout, blink phase, user rights and mouse position arrive in the cell
 * context, while the display options are read from the global Server_Options. The body functions
 * fill the background, then dispatch on the column to helpers that append pictures, text and
 * button faces to the same TCell_Look, so the order of the calls is the order of the layers. The
 * blink functions repeat the drawing code's alarm tests and column numbers, so a moved column or
 * changed condition must be changed in both.
 */
#include "workstation/ws_grid_cells_logic.h"

#include <array>

#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

using zento::TGrid_Image_List;
using zento::TImage_Place;
using TList = TGrid_Image_List;
using TPlace = TImage_Place;

constexpr int Band_Bottom = 17;  // the top band is y 1..17, the dotted line at 17
constexpr int Slot_Icon_Width = 16;
// This and the next are flag numbers handed to Room_Flag with FAC[0], not bit masks. Both flags
// also have an icon in Facility_Icons.
constexpr int Mini_Bar_Flag = 3;
constexpr int Air_Condition_Flag = 2;
// This and the next two are values of XPORT_TYPE. Ordinary rooms have 0 there, and the special
// grid's devices have positive values.
constexpr int Parking_Kind = 3;
constexpr int Hotel_Door_Kind = 4;
constexpr int Encoder_Kind = 1;
constexpr TColor Dotted_Line_Colour = clGray;

// The facility flags of FAC1 shown in the room cell's top band, with their IMG_16 pictures.
struct TFacility_Icon {
  int flag;
  int image;
};
// The position in the table fixes the icon's place in the band, so reordering entries moves icons
// on screen.
constexpr TFacility_Icon Facility_Icons[] = {{4, 6}, {2, 7}, {3, 8}, {1, 9}, {8, 11}, {7, 12}, {6, 13}, {5, 10}};

// Icon places of the top band from the right, left of the connection icon: 0 the family
// member's picture, 1 the kind of key, 2.. the facility flags in the order above.
QRect Icon_Place(int width, int place) {
  // The 20 pixels at the right stay free for the connection icon. In a cell 200 wide, place 0
  // covers x 164 to 179, place 1 covers 146 to 161, and place 9, the last facility icon, covers 2
  // to 17.
  const int right = width - 20 - place * (Slot_Icon_Width + 2);
  return QRect(right - Slot_Icon_Width, 1, Slot_Icon_Width, 16);
}

bool Online(const TRoom& room) { return room.Link == ROOM_LINK_CONNECTED; }
bool Offline(const TRoom& room) { return room.Link == ROOM_LINK_NONE; }
bool Silent(const TRoom& room) { return room.Link == ROOM_LINK_SILENT; }
// A family master is a virtual room: it gets a members picture instead of a connection icon, a
// yellow row, and no status, temperature or output cells.
bool Family_Master(const TRoom& room) { return room.State(DS_IS_VIRTUAL); }

QRect Cell_Of(const TCell_Context& context) { return QRect(QPoint(0, 0), context.Size); }

// The connection picture at the right end of the top band: offline, or silent by phase.
void Add_Link_Icon(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  const QRect slot(context.Size.width() - 20, 1, 20, 16);
  // A connected room gets no picture here. A silent one alternates between pictures 0 and 19,
  // which is why the blink functions include column 0 for it.
  if (Offline(room))
    look.Image(TList::IMG_16, 21, slot);
  else if (Silent(room))
    look.Image(TList::IMG_16, context.Blink_Phase == 0 ? 0 : 19, slot);
}

// The room cell (column 0).
void Add_Room_Cell(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  const int width = context.Size.width();
  const int height = context.Size.height();
  const bool rented = room.Is_Rented();
  const bool key_inside = room.Inside_Kind != 0;
  // The row's usual colour holds only for a rented room without a staff owner. Vacancy is tested
  // first, so a vacant room keeps the vacant colour even if its staff flag is set.
  TColor background = Row_Cell_Background(0, context);
  if (!rented)
    background = zento::Vacant_Room_Colour;
  else if (room.State(DS_STAFF_OWNER))
    background = zento::Staff_Room_Colour;
  const bool master = Family_Master(room);

  QString title = room.Number_Text;
  // The twin's number is added only when this room's own number is short: "12" with twin "13"
  // reads "12+13", while "101" reads just "101+".
  if (room.Twin) {
    title += QLatin1Char('+');
    if (room.Number_Text.size() < 3) title += room.Twin->Number_Text;
  }
  if (master && room.Family_List && !room.Family_List->empty())
    title += QStringLiteral(" (") + Family_List_Text(&room) + QLatin1Char(')');

  // The band and the area below are filled separately around the dotted line: this fill covers y 1
  // to 16, the line lies at 17, and the second fill starts at 18.
  look.Fill(QRect(0, 1, width, Band_Bottom - 1), background);
  const TColor title_colour = !rented ? clGreen : (key_inside ? clRed : clBlack);
  look.Text(QRect(11, 2, width - 11, 14), title, title_colour, Qt::AlignLeft | Qt::AlignVCenter, true, 8);
  if (Server_Options.PROT_SYNC && room.State(DS_PMS_ENABLED))
    look.Image(TList::IMG_16, 42, QRect(0, 1, 16, 16), TPlace::XY);

  // The right part of the first line.
  if (room.Parent_Room) look.Image(TList::IMG_16, 49, Icon_Place(width, 0));
  const int kind_flag = Kind_Flag_Of_Room(&room);
  // Kind flags 9 to 12 map to pictures 2 to 5, so flag 10 gives picture 3. Any other value leaves
  // place 1 empty.
  if (kind_flag >= 9 && kind_flag <= 12) look.Image(TList::IMG_16, kind_flag - 7, Icon_Place(width, 1));
  // The place follows the table index, not the number of icons drawn so far. A facility the room
  // lacks leaves a gap, and each icon keeps the same position in all rows of equal width.
  for (std::size_t i = 0; i < std::size(Facility_Icons); ++i)
    if (Room_Flag(room.FAC[0], Facility_Icons[i].flag))
      look.Image(TList::IMG_16, Facility_Icons[i].image, Icon_Place(width, static_cast<int>(i) + 2));
  // The master's picture takes the right end of the band, where other rooms have the connection
  // icon: 48 with family members, 46 when the list is missing or empty.
  if (master) {
    const bool members = room.Family_List && !room.Family_List->empty();
    look.Image(TList::IMG_16, members ? 48 : 46, QRect(width - 2 - 11, 2, 11, 13));
  } else {
    Add_Link_Icon(look, room, context);
  }

  look.Dotted_Line(Band_Bottom, 0, width - 1, Dotted_Line_Colour);
  look.Fill(QRect(0, Band_Bottom + 1, width, height - Band_Bottom - 1), background);

  // The guest line.
  if (Server_Options.P_SHOW || (Server_Options.P_M_OVER && context.Mouse_Over_Cell)) {
    // This rectangle shrinks from the left as marks are placed: it starts at x 1, moves to 20
    // after a departure picture, and to 28 if the sharers' asterisk follows. The right edge stays
    // put.
    QRect line(1, 19, width - 5, height - 19);
    if (rented) {
      int picture = -1;
      TColor text_back = clNone;
      // A passed departure is steady yellow with picture 24. One that is due soon shows the same
      // in phase 0 and switches to picture 37 on aqua in the other phase, so the passed test has
      // to cover both cases first.
      if (room.Departure_Passed || (room.Departure_Soon && context.Blink_Phase == 0)) {
        picture = 24;
        text_back = clYellow;
      } else if (room.Departure_Soon) {
        picture = 37;
        text_back = clAqua;
      }
      if (picture >= 0) {
        look.Image(TList::IMG_16, picture, QRect(line.left(), line.top(), 16, line.height()), TPlace::Left_Center);
        line.setLeft(line.left() + 19);
        // The fill uses the already shortened line, so the colour lies behind the asterisk and the
        // name but not behind the picture.
        look.Fill(line, text_back);
      }
      if (room.State(DS_MANY_SHARERS)) {
        look.Text(QRect(line.left(), line.top(), 8, line.height()), QStringLiteral("*"), clRed,
                  Qt::AlignLeft | Qt::AlignVCenter, true, 8);
        line.setLeft(line.left() + 8);
      }
      look.Text(line, room.CUSTOMER_NAME, key_inside ? clRed : clBlack, Qt::AlignLeft | Qt::AlignVCenter, false, 8,
                true);
    } else {
      look.Text(line, room.CUSTOMER_NAME, zento::Vacant_Guest_Line_Colour, Qt::AlignLeft | Qt::AlignVCenter, false,
                8, true);
    }
  }

  // The key slots, slot 7 at the right edge; a sharer's key one pixel lower.
  if (Server_Options.CONTR_YES) {
    // The keys are added after the guest line, so they lie over the end of a long name.
    for (int slot = Key_Slots; slot >= 1; --slot) {
      bool sharer = false;
      const int picture = Room_Key_Slot_Image(&room, slot, &sharer);
      // With seven slots and a cell 200 wide, slot 7 gets right = 199 and covers x 192 to 198.
      // Slot 1 gets right = 157 and covers x 150 to 156.
      const int right = width - 1 - (Key_Slots - slot) * 7;
      look.Image(TList::IMG_7x12, picture, QRect(right - 7, sharer ? 20 : 19, 7, 12), TPlace::XY);
    }
  }
}

// The device cell (column 0 of the special grid).
void Add_Device_Cell(TCell_Look& look, const TRoom& device, const TCell_Context& context) {
  const int width = context.Size.width();
  const int height = context.Size.height();
  const TColor background = Row_Cell_Background(0, context);
  const int kind = device.XPORT_TYPE;
  // A kind outside the name table gives an empty name instead of an out-of-range read, and the
  // line then shows only the device number.
  const QString kind_name =
      kind >= 0 && kind < static_cast<int>(Kind_Names.size()) ? Kind_Names[static_cast<std::size_t>(kind)] : QString();
  const QString kind_line = kind_name + QLatin1Char(' ') + device.Number_Text;
  // A device with a name shows it in the band and its kind and number below. Without a name, the
  // kind and number move up and the lower part stays empty.
  const bool named = !device.CUSTOMER_NAME.isEmpty();
  look.Fill(QRect(0, 1, width, Band_Bottom - 1), background);
  look.Text(QRect(3, 2, width - 23, 14), named ? device.CUSTOMER_NAME : kind_line, clBlack,
            Qt::AlignLeft | Qt::AlignVCenter, true, 8);
  // A silent card encoder gets no blinking icon, and Ws_Special_Blink_Cols leaves it out in the
  // same way. An offline one still gets picture 21.
  if (Offline(device))
    look.Image(TList::IMG_16, 21, QRect(width - 20, 1, 20, 16));
  else if (Silent(device) && kind != Encoder_Kind)
    look.Image(TList::IMG_16, context.Blink_Phase == 0 ? 0 : 19, QRect(width - 20, 1, 20, 16));
  look.Dotted_Line(Band_Bottom, 0, width - 1, Dotted_Line_Colour);
  look.Fill(QRect(0, Band_Bottom + 1, width, height - Band_Bottom - 1), background);
  if (named)
    look.Text(QRect(3, 19, width - 6, height - 19), kind_line, clBlack, Qt::AlignLeft | Qt::AlignVCenter, false, 8,
              true);
}

// A reader column: the key by kind and slot, the overlays of kinds 2 and 3 (room grid's
// internal reader only), the missing-customer mark.
void Add_Reader(TCell_Look& look, const TRoom& room, bool internal, bool overlays, const TCell_Context& context) {
  const QRect cell = Cell_Of(context);
  const int kind = internal ? room.Inside_Kind : room.Outside_Kind;
  const int slot = internal ? room.Inside_Key : room.Outside_Key;
  const int32_t pms_aa = internal ? room.Inside_Guest_AA : room.Outside_Guest_AA;
  // The forced-door bar is added before the key, so the key picture is layered over it.
  if (!internal && room.State(DS_DOOR_FORCED)) look.Image(TList::IMG_20x5, 0, cell, TPlace::Top_Center);
  zento::Add_Reader_Key(look, kind, slot, context);
  if (overlays && kind == 2 && room.State(DS_INTERNAL_KIND2))
    look.Image(TList::IMG_10, 0, cell, TPlace::Bottom_Right_Offset, 0, -1);
  if (overlays && kind == 3 && room.State(DS_INTERNAL_KIND3)) look.Image(TList::IMG_10, 3, cell, TPlace::Bottom_Right);
  if (!internal && room.State(DS_EXTERNAL_MARK)) look.Image(TList::IMG_10, 1, cell, TPlace::Bottom_Right);
  // Kind 1 is a customer's key. Picture 11 marks one whose guest number is zero or negative,
  // meaning no guest is linked to it.
  if (kind == 1 && pms_aa <= 0) look.Image(TList::IMG_10, 11, cell, TPlace::Top_Right);
}

// The A/C switch (balcony door): a button with its state blinking until acknowledged.
void Add_AC_Switch(TCell_Look& look, const TRoom& room, const TCell_Context& context, TColor background) {
  if (room.State(DS_AC_SWITCH)) {
    // With DS_AC_INACTIVE set, the button takes the cell's own background and stops blinking.
    // Alarm_Blink_Cols drops the column on the same flag.
    const bool steady = room.State(DS_AC_INACTIVE);
    const TColor face = steady ? background : zento::Alarm_Blink_Colour(context.Blink_Phase, false);
    look.Button_Face(zento::Button_Rect(context.Size), TList::IMG_24, room.State(DS_AC_STATE) ? 6 : 15,
                     zento::ACTION_BALCONY, face, context.Press_Here, context.Mouse);
  } else if (room.State(DS_AC_STATE)) {
    // Without a pending switch alarm the state is only a picture, so there is nothing to press.
    look.Image(TList::IMG_24, 11, Cell_Of(context));
  }
}

void Add_Break_In(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  // The first break-in state wins when both are set. Both share one steady flag and one action, so
  // only the picture tells them apart.
  if (room.State(DS_BREAK_IN))
    zento::Add_Alarm(look, 8, room.State(DS_BREAK_IN_STEADY), false, zento::ACTION_RADAR, context);
  else if (room.State(DS_BREAK_IN_SECOND))
    zento::Add_Alarm(look, 37, room.State(DS_BREAK_IN_STEADY), false, zento::ACTION_RADAR, context);
}

void Add_Fire(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  if (room.State(DS_FIRE_ALARM))
    zento::Add_Alarm(look, 5, room.State(DS_FIRE_STEADY), true, zento::ACTION_FIRE, context);
}

void Add_Bath(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  if (room.State(DS_BATH_ALARM))
    zento::Add_Alarm(look, 9, room.State(DS_BATH_STEADY), false, zento::ACTION_BATH, context);
}

void Add_Temperature(TCell_Look& look, const TRoom& room, const TCell_Context& context) {
  const QRect cell = Cell_Of(context);
  // "NC" is matched as text and replaced by a picture, with a separate one for a selected row. The
  // early return also skips the alert fill.
  if (room.Temperature == QStringLiteral("NC")) {
    look.Image(TList::IMG_24, context.Selected ? 23 : 22, cell);
    return;
  }
  if (Server_Options.ZESTO_SHOW && room.State(DS_TEMPERATURE_ALERT)) zento::Add_Blink_Fill(look, context);
  look.Text(cell.adjusted(0, 0, -4, 0), room.Temperature, clBlack, Qt::AlignRight | Qt::AlignVCenter, false, 8);
}

// The marks of the outputs that are on, three columns of three at the right (outputs 3,
// 1, 2, then 4, 5, 6, then 7, 8, 9), in the status column without NORMAL_IO.
void Add_Output_Marks(TCell_Look& look, const TRoom& room, QRect area) {
  // For a module with three outputs only the first group {3, 1, 2} passes the test below, so one
  // column of marks appears.
  const int count = Ws_Output_Count(room);
  QRect matrix = area;
  // The right edge steps through the strip that Add_Status set aside. In a cell 64 wide the area
  // ends at x 34, and the three columns of marks end at 44, 53 and 62, just inside the cell.
  matrix.setRight(matrix.right() + 10);
  constexpr int groups[3][3] = {{3, 1, 2}, {4, 5, 6}, {7, 8, 9}};
  constexpr TPlace places[3] = {TPlace::Top_Right, TPlace::Right_Center, TPlace::Bottom_Right};
  for (int g = 0; g < 3; ++g) {
    if (g > 0) matrix.setRight(matrix.right() + 9);
    for (int i = 0; i < 3; ++i) {
      const int n = groups[g][i];
      // Outputs are numbered from 1 but the arrays start at 0. An output that is off leaves its
      // spot empty, so the other marks do not move.
      if (n <= count && room.IO_On[static_cast<std::size_t>(n - 1)])
        look.Image(TList::IMG_10, room.IO_Image[static_cast<std::size_t>(n - 1)], matrix, places[i]);
    }
  }
}

// The STATUS column: the first picture (rooms only), the overlay, the second picture,
// and the output marks without NORMAL_IO.
void Add_Status(TCell_Look& look, const TRoom& room, const TCell_Context& context, bool room_grid) {
  QRect area = Cell_Of(context);
  // Without output columns the marks need room here, so the status pictures are centred in what
  // remains: 35 pixels of a cell 64 wide.
  if (!context.Layout.NORMAL_IO) area.setRight(area.right() - 29);
  if (room_grid) {
    // The decoded entry is used as a number from 0 to 17, unlike the on/off flags read through
    // State.
    look.Image(TList::IMG_26x15, Ws_Status_Image(room.Decoded[DS_STATUS_IMAGE1]), area, TPlace::Top_Center);
    if (room.State(DS_STATUS_OVERLAY))
      look.Image(TList::IMG_16, 17, area, TPlace::Bottom_Center_Offset, 1, 0);
    else if (Room_Flag(room.FAC[0], Air_Condition_Flag))
      look.Image(TList::IMG_16, 18, area, TPlace::Bottom_Center_Offset, 1, 0);
  } else if (room.XPORT_TYPE != Encoder_Kind && room.XPORT_TYPE != Parking_Kind) {
    // In the special grid one of the two pictures is always shown for a device that has them,
    // whereas a room without the overlay needs the air-condition facility for picture 18.
    look.Image(TList::IMG_16, room.State(DS_STATUS_OVERLAY) ? 17 : 18, area, TPlace::Bottom_Center_Offset, 1, 0);
  }
  look.Image(TList::IMG_16, room.State(DS_STATUS_IMAGE2) ? 15 : 16, area, TPlace::Bottom_Center_Offset, -1, -1);
  if (!context.Layout.NORMAL_IO) Add_Output_Marks(look, room, area);
}

// An output cell: output n (1..9) in output column k (1..9).
void Add_Output_Cell(TCell_Look& look, const TRoom& room, int n, int k, const TCell_Context& context) {
  // The column lookups give 0 for a column without an output, so this test also covers that case.
  // For a module with three outputs the columns of outputs 4 to 9 stay blank.
  if (n < 1 || n > Ws_Output_Count(room)) return;
  const std::size_t i = static_cast<std::size_t>(n - 1);
  const QRect cell = Cell_Of(context);
  const bool on = room.IO_On[i] != 0;
  if (room.IO_KIND[i] != 0) {  // a rule drives it: its kind's picture, not a switch
    // When a rule drives the output, the off state shows nothing at all, unlike the switch
    // pictures below.
    if (on) look.Image(TList::IMG_LED_16, room.IO_Image[i], cell);
    return;
  }
  // Only an offline room loses the button; a silent one keeps it. The action counts the column k,
  // not the output n: the first output column holds output 3 yet starts ACTION_OUTPUT_1.
  // Room_Area_Kind and Special_Area_Kind count columns in the same way.
  if (context.Out_Of_Order_Right && !Offline(room))
    look.Button_Face(cell.adjusted(1, 1, -1, -1), TList::Png_Col, on ? 11 : 10, zento::ACTION_OUTPUT_1 + k - 1,
                     Row_Cell_Background(k, context), context.Press_Here, context.Mouse);
  else
    look.Image(TList::Png_Col, on ? 13 : 12, cell);
}

TCell_Look Header_Look(const QString& text, int col, const TCell_Context& context) {
  TCell_Look look;
  const QRect cell = Cell_Of(context);
  // The fill starts one pixel in from the left and the top, which leaves the grid's lines visible
  // there.
  look.Fill(cell.adjusted(1, 1, 0, 0), col >= 1 ? zento::Grid_Header_Colour : context.Fixed_Colour);
  look.Text(cell, text, clBlack, Qt::AlignCenter | Qt::TextWordWrap, true, 7);
  return look;
}

QString Output_Title(int k) {
  // A column without a valid output gets an empty title, so Output_Names is never indexed out of
  // range.
  const int n = zento::Output_Of_Output_Column(k);
  return n >= 1 && n <= Outputs ? Output_Names[static_cast<std::size_t>(n - 1)] : QString();
}

}  // namespace

TGrid_Layout Ws_Grid_Layout() {
  // The two mode flags come from one IO_Mode value, so they cannot both be true. In any other mode
  // both are false, and the outputs appear as marks in the status column.
  return {IO_Mode == TIO_Mode::Monitor, IO_Mode == TIO_Mode::Normal, Server_Options.Temperature_Column};
}

int Ws_Room_Col_Width(const TGrid_Layout& layout, int col) {
  // Column 13 is the status column of Ws_Room_Cell_Look, and the 64 pixels hold its pictures plus
  // the strip of output marks. The width is the same when NORMAL_IO moves the outputs to their own
  // columns.
  if (!layout.MON_IO && col == 13) return 64;
  return zento::Room_Col_Width(layout, col);
}

QString Ws_Room_Header_Text(const TGrid_Layout& layout, int col, int language) {
  // The output monitor keeps columns 0 and 1 for the room and its out-of-order state, so column 2
  // asks for output title 1.
  if (layout.MON_IO && col >= 2 && col < zento::Room_Col_Count(layout)) return Output_Title(col - 1);
  if (!layout.MON_IO && layout.NORMAL_IO && col >= zento::Room_First_IO_Col(layout) &&
      col < zento::Room_Col_Count(layout))
    return Output_Title(col - zento::Room_First_IO_Col(layout) + 1);
  return zento::Room_Header_Text(layout, col, language);
}

// Bit n of a column set stands for column n, so clearing bit 0 removes the room cell.
TColumn_Set Ws_Room_Click_Cols(const TGrid_Layout& layout) {
  // The workstation's room cell has no button: the station's set without column 0.
  return zento::Room_Click_Cols(layout) & ~TColumn_Set{1};
}

int Ws_Special_Col_Width(const TGrid_Layout& layout, int col) { return zento::Special_Col_Width(layout, col); }

QString Ws_Special_Header_Text(const TGrid_Layout& layout, int col, int language) {
  // The shared titles take no language here, so only these four German ones differ from them.
  if (!layout.MON_IO && language == 2) {
    if (col == 1) return QStringLiteral("Intern");
    if (col == 2) return QStringLiteral("Extern");
    if (col == 3) return QStringLiteral("Tuer");
    if (col == 4) return QStringLiteral("Fenster");
  }
  return zento::Special_Header_Text(layout, col);
}

TColumn_Set Ws_Special_Click_Cols(const TGrid_Layout& layout) { return zento::Special_Click_Cols(layout); }

int Ws_Output_Count(const TRoom& room) { return room.IS_XPORT && Server_Options.MOD_KIND != 1 ? 3 : Outputs; }

// For example, value 8 gives picture 11 and value 11 gives picture 4. A value outside 0 to 17
// gives -1.
int Ws_Status_Image(int value) {
  constexpr std::array<int, 18> images{1, 0, 2, 3, 0, 2, 2, 3, 11, 2, 2, 4, 1, 2, 2, 4, 12, 2};
  return value >= 0 && value < static_cast<int>(images.size()) ? images[static_cast<std::size_t>(value)] : -1;
}

// States 2 and 3 fall to the default and have no mark. With P_NETC_GRE set, state 4 changes from
// picture 3, which it otherwise shares with state 5, to picture 0.
int Ws_Clean_Status_Image(int state) {
  switch (state) {
    case 0: return Server_Options.P_MASC_YEL ? 3 : 0;
    case 1: return 1;
    case 4: return Server_Options.P_NETC_GRE ? 0 : 3;
    case 5: return 3;
    case 6: return Server_Options.P_INS_BLUE ? 5 : 4;
    default: return -1;
  }
}

TCell_Look Ws_Room_Header_Look(int col, const TCell_Context& context) {
  return Header_Look(Ws_Room_Header_Text(context.Layout, col, context.Language), col, context);
}

TCell_Look Ws_Special_Header_Look(int col, const TCell_Context& context) {
  return Header_Look(Ws_Special_Header_Text(context.Layout, col, context.Language), col, context);
}

TCell_Look Ws_Room_Cell_Look(const TRoom& room, int col, const TCell_Context& context) {
  TCell_Look look;
  const QRect cell = Cell_Of(context);
  look.Fill(cell, Row_Cell_Background(col, context));
  const bool master = Family_Master(room);
  // Selection takes precedence over the master's yellow, so a selected master row still shows as
  // selected.
  if (master && col >= 1 && !context.Selected) look.Fill(cell, clYellow);
  // Read this before adding anything else: at this point the last item is a fill, and its colour
  // becomes the face of the buttons below, so that they blend into the cell.
  const TColor background = look.Items.back().Colour;
  if (col == 0) {
    Add_Room_Cell(look, room, context);
    return look;
  }
  const TGrid_Layout& layout = context.Layout;
  auto out_of_order = [&] {
    const int picture = room.State(DS_OUT_OF_ORDER) ? 17 : 18;
    if (context.Out_Of_Order_Right)
      look.Button_Face(zento::Button_Rect(context.Size), TList::IMG_24, picture, zento::ACTION_OUT_OF_ORDER, background,
                       context.Press_Here, context.Mouse);
    else
      look.Image(TList::IMG_24, picture, cell);
  };
  if (layout.MON_IO) {
    // In the output monitor column 1 is the out-of-order cell, so the outputs start at column 2
    // and the output column number is col - 1.
    if (col == 1)
      out_of_order();
    else if (!master)
      Add_Output_Cell(look, room, zento::Room_Output_Of_Column(layout, col), col - 1, context);
    return look;
  }
  switch (col) {
    case 1: {
      // The cleaning mark fills x 1 to 6 and the button starts at x 10, so the two never overlap.
      const int mark = Ws_Clean_Status_Image(room.CLEAN_ROOM_STATUS);
      if (mark >= 0) look.Image(TList::IMG_6x6, mark, QRect(1, 1, 6, 6), TPlace::XY);
      // The button stays there for a clean room too, with -1 for no picture, so it can still be
      // pressed. Without the right or the connection, only the need for cleaning is shown, as a
      // plain picture.
      if (context.Clean_Right && Online(room))
        look.Button_Face(QRect(10, 2, context.Size.width() - 12, context.Size.height() - 4), TList::IMG_24,
                         room.State(DS_NEED_CLEAN) ? 0 : -1, zento::ACTION_DIRTY, background, context.Press_Here,
                         context.Mouse);
      else if (room.State(DS_NEED_CLEAN))
        look.Image(TList::IMG_24, 0, cell);
      break;
    }
    case 2:
      // The request disappears from view while the room is not connected. The service request in
      // column 7 has no such condition.
      if (Online(room) && room.State(DS_MAKE_MY_ROOM))
        look.Button_Face(zento::Button_Rect(context.Size), TList::IMG_24, 35, zento::ACTION_MAKE_MY_ROOM, background,
                         context.Press_Here, context.Mouse);
      break;
    case 3: Add_Reader(look, room, true, true, context); break;
    case 4: Add_Reader(look, room, false, true, context); break;
    case 5: Add_AC_Switch(look, room, context, background); break;
    case 6: out_of_order(); break;
    case 7:
      if (room.State(DS_NEED_SERVICE))
        look.Button_Face(zento::Button_Rect(context.Size), TList::IMG_24, 10, zento::ACTION_SERVICE, background,
                         context.Press_Here, context.Mouse);
      break;
    case 8:
      if (Room_Flag(room.FAC[0], Mini_Bar_Flag)) {
        // Bit 0 decides which pictures apply, and bit 1 counts only together with it. So 0x03
        // gives picture 12 on yellow, 0x05 gives picture 13, 0x04 alone gives 14, and 0x02 alone
        // gives nothing.
        if (room.Minibar & 0x01) {
          if (room.Minibar & 0x02) look.Fill(cell, clYellow);
          look.Image(TList::IMG_24, (room.Minibar & 0x04) ? 13 : 12, cell);
        } else if (room.Minibar & 0x04) {
          look.Image(TList::IMG_24, 14, cell);
        }
      }
      break;
    case 9: Add_Bath(look, room, context); break;
    case 10:
      if (room.State(DS_POWER_DOWN)) look.Image(TList::IMG_24, 16, cell);
      break;
    case 11: Add_Break_In(look, room, context); break;
    case 12: Add_Fire(look, room, context); break;
    case 13:
      if (!master) Add_Status(look, room, context, true);
      break;
    default:
      if (master) break;
      // Column 14 is the temperature only when the layout shows it. Otherwise it goes through the
      // output lookup like the later columns, where a result of 0 leaves the cell empty.
      if (col == 14 && layout.TEMP_SHOW) {
        Add_Temperature(look, room, context);
      } else if (const int n = zento::Room_Output_Of_Column(layout, col)) {
        Add_Output_Cell(look, room, n, col - zento::Room_First_IO_Col(layout) + 1, context);
      }
      break;
  }
  return look;
}

TCell_Look Ws_Special_Cell_Look(const TRoom& device, int col, const TCell_Context& context, TColor empty_colour) {
  TCell_Look look;
  const QRect cell = Cell_Of(context);
  look.Fill(cell, Row_Cell_Background(col, context));
  const TColor background = look.Items.back().Colour;
  if (col == 0) {
    Add_Device_Cell(look, device, context);
    return look;
  }
  // Column 0 has already returned above, so the encoder keeps its device cell and only the
  // remaining columns are blanked.
  if (device.XPORT_TYPE == Encoder_Kind) {
    // The row reads as its one cell: the rest is the grid's empty area, lines included.
    look.Items.clear();
    // The rectangle grows one pixel to the right and downwards to cover the grid lines as well.
    look.Fill(cell.adjusted(0, 0, 1, 1), empty_colour);
    return look;
  }
  const TGrid_Layout& layout = context.Layout;
  if (layout.MON_IO) {
    // The special grid has no out-of-order column, so its monitor outputs start at column 1 and
    // the column is also the output column number.
    Add_Output_Cell(look, device, zento::Special_Output_Of_Column(layout, col), col, context);
    return look;
  }
  // Parking and hotel door devices show door and window as plain pictures in columns 3 and 4. The
  // other kinds use the same state flags for the alarm buttons in columns 5 and 8.
  const bool door_kind = device.XPORT_TYPE == Parking_Kind || device.XPORT_TYPE == Hotel_Door_Kind;
  switch (col) {
    case 1: Add_Reader(look, device, true, false, context); break;
    case 2: Add_Reader(look, device, false, false, context); break;
    case 3:
      if (door_kind && device.State(DS_AC_STATE)) look.Image(TList::IMG_24, 11, cell);
      break;
    case 4:
      if (door_kind && device.State(DS_BREAK_IN)) look.Image(TList::IMG_24, 8, cell);
      break;
    case 5:
      if (!door_kind) Add_AC_Switch(look, device, context, background);
      break;
    case 6:
      if (!door_kind) Add_Bath(look, device, context);
      break;
    case 7:
      if (device.State(DS_POWER_DOWN)) look.Image(TList::IMG_24, 16, cell);
      break;
    case 8:
      if (!door_kind) Add_Break_In(look, device, context);
      break;
    case 9: Add_Fire(look, device, context); break;
    case 10: Add_Status(look, device, context, false); break;
    default:
      if (col == 11 && layout.TEMP_SHOW) {
        Add_Temperature(look, device, context);
      } else if (const int n = zento::Special_Output_Of_Column(layout, col)) {
        Add_Output_Cell(look, device, n, col - zento::Special_First_IO_Col(layout) + 1, context);
      }
      break;
  }
  return look;
}

namespace {

// The alarm columns that blink: A/C switch, bath, break-in, fire and the temperature.
TColumn_Set Alarm_Blink_Cols(const TRoom& room, const TGrid_Layout& layout, int ac, int bath, int radar, int fire,
                             int temperature) {
  // The int parameters are column numbers, since the two grids place the same alarms differently.
  // An unacknowledged break-in sets bit 11 for a room and bit 8 for a device. The output monitor
  // has none of these columns, so its set stays empty.
  TColumn_Set cols = 0;
  if (layout.MON_IO) return cols;
  if (room.State(DS_AC_SWITCH) && !room.State(DS_AC_INACTIVE)) cols |= 1u << ac;
  if (room.State(DS_BATH_ALARM) && !room.State(DS_BATH_STEADY)) cols |= 1u << bath;
  if ((room.State(DS_BREAK_IN) || room.State(DS_BREAK_IN_SECOND)) && !room.State(DS_BREAK_IN_STEADY))
    cols |= 1u << radar;
  if (room.State(DS_FIRE_ALARM) && !room.State(DS_FIRE_STEADY)) cols |= 1u << fire;
  // The temperature alert has no acknowledged state, so it blinks for as long as the alert lasts.
  if (layout.TEMP_SHOW && Server_Options.ZESTO_SHOW && room.State(DS_TEMPERATURE_ALERT)) cols |= 1u << temperature;
  return cols;
}

}  // namespace

TColumn_Set Ws_Room_Blink_Cols(TRoom& room, const TGrid_Layout& layout, double now) {
  TColumn_Set cols = Alarm_Blink_Cols(room, layout, 5, 9, 11, 12, 14);
  // Departure_Due marks the room (passed, or soon) as a side effect: evaluate it always.
  const bool due = Departure_Due(room, now);
  // Testing Silent first with the call inside the condition would skip Departure_Due for silent
  // rooms, and Add_Room_Cell would then draw from old departure marks. Column 0 can blink in the
  // output monitor too.
  if (Silent(room) || due) cols |= 1u;
  return cols;
}

TColumn_Set Ws_Special_Blink_Cols(const TRoom& room, const TGrid_Layout& layout) {
  TColumn_Set cols = Alarm_Blink_Cols(room, layout, 5, 6, 8, 9, 11);
  if (Silent(room) && room.XPORT_TYPE != Encoder_Kind) cols |= 1u;
  return cols;
}

}  // namespace zento::ws
