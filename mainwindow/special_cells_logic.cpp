/*
 * Turns one row's facts and a column number into a TCell_Look, a list of fills, pictures, texts
 * and buttons. Special_Cell_Look adds the row background, settles the cases that take over a whole
 * cell, and sends the remaining columns through a switch to the Add_ helpers, which append to the
 * same look. Nothing is kept between calls: the result follows from the facts, the context and the
 * settings.
 */
#include "mainwindow/special_cells_logic.h"

#include "core/frames/status_bits.h"
#include "core/outputs/io_image_mask.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"

namespace zento {

namespace {

using TList = TGrid_Image_List;
using TPlace = TImage_Place;

constexpr int Device_Band_Bottom = 17;
constexpr TColor Device_Caption_Colour = clGray;

bool Is_Door_Kind(int16_t kind) { return kind == XPORT_PARKING || kind == XPORT_MAIN_DOOR; }

// The device cell (Draw_Device_Cell).
void Add_Device_Cell(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  // Dereferenced unchecked: Special_Cell_Look has already returned for a row without a room.
  const TRoom& device = *facts.Room;
  const int width = context.Size.width();
  const int height = context.Size.height();
  const TColor background = Row_Cell_Background(0, context);
  const QString kind_title = Room_Kind_Title(&device, context.Language);
  // An unnamed device moves its kind title up to the first line and leaves the second empty, so
  // the title never appears twice.
  const QString line1 = device.CUSTOMER_NAME.isEmpty() ? kind_title : device.CUSTOMER_NAME;
  QString line2 = device.CUSTOMER_NAME.isEmpty() ? QString() : kind_title;
  if (context.Debug_Panel_Shown)
    line2 = IP_To_Str(device.IP()) + QStringLiteral("  ") + MAC_To_Str(device.MAC_Low(), device.MAC_High());
  // The band covers pixel rows 1 to 16, the dotted line lies on 17 and the lower fill starts at
  // 18; in a cell 40 high that fill is 40 - 17 - 1 = 22 rows.
  look.Fill(QRect(0, 1, width, Device_Band_Bottom - 1), background);
  if (device.ROOM_NAME > 0)
    look.Text(QRect(3, 2, width - 23, 14), line1, clBlack, Qt::AlignLeft | Qt::AlignVCenter, true, 8);
  Add_Connection_Icon(look, facts, context, device.XPORT_TYPE != XPORT_QUARLEN);
  look.Dotted_Line(Device_Band_Bottom, 0, width - 1, clGray);
  look.Fill(QRect(0, Device_Band_Bottom + 1, width, height - Device_Band_Bottom - 1), background);
  look.Text(QRect(3, 19, width - 6, height - 19), line2, clBlack, Qt::AlignLeft | Qt::AlignVCenter, false, 8, true);
}

// Caption entry of column 3..9 of the device (none: nothing).
void Add_Caption(TCell_Look& look, const TRoom& device, int col, const TCell_Context& context) {
  if (!device.AUTO_COL_NAMES) return;
  const TAuto_Col_Name& caption = device.AUTO_COL_NAMES->Column(col);
  // One filled line is enough. The line break is added even then, so a lone LINE2 still stands on
  // the second line.
  if (caption.LINE1.isEmpty() && caption.LINE2.isEmpty()) return;
  look.Text(QRect(QPoint(0, 0), context.Size), caption.LINE1 + QLatin1Char('\n') + caption.LINE2,
            Device_Caption_Colour, Qt::AlignCenter | Qt::TextWordWrap, true, 7);
}

// An alarm button of this grid: a button while the alarm stands, filled with the blink
// colour until it is acknowledged.
void Add_Device_Alarm_Button(TCell_Look& look, int index, bool acknowledged, bool fire, int action, int col,
                             const TCell_Context& context) {
  const TColor face = acknowledged ? Row_Cell_Background(col, context) : Alarm_Blink_Colour(context.Blink_Phase, fire);
  look.Button_Face(Button_Rect(context.Size), TList::IMG_24, index, action, face, context.Press_Here, context.Mouse);
}

// The readers: a guest key with its slot digit, the staff keys by their pictures.
void Add_Device_Reader(TCell_Look& look, int state, int slot, const TCell_Context& context, int digit_dx) {
  const QRect cell(QPoint(0, 0), context.Size);
  // Indexed by the reader state: 3 gives picture 3, 5 gives picture 28. Entry 0 only keeps index
  // and state equal and is never read, as the check below lets through 1 to 5 alone.
  constexpr int pictures[6] = {-1, 1, 2, 3, 4, 28};
  if (state < 1 || state > 5) return;
  look.Image(TList::IMG_24, pictures[state], cell);
  // A guest key with a slot above 6 shows without a digit. Column 2 passes a digit_dx of 5 when
  // the forced-door picture takes the bottom left.
  if (state == 1 && slot <= 6) look.Image(TList::IMG_3x5, slot, cell, TPlace::Bottom_Center_Offset, digit_dx, -1);
}

// Column 10: the relays and, without NORMAL_IO, the output matrix.
void Add_Device_Status(TCell_Look& look, const TRoom_Row_Facts& facts, const TCell_Context& context) {
  const TRoom& device = *facts.Room;
  const int height = context.Size.height();
  // The running left edge, 16 pixels of picture and 1 of gap: lights at 1, AC at 18, outputs from
  // 35, or from 18 for a device without the AC picture.
  int x = 1;
  look.Image(TList::IMG_16, facts.Live.LIGHTS_RELAY ? 15 : 16, QRect(x, 0, 16, height), TPlace::Left_Center);
  x += 17;
  if (device.XPORT_TYPE != XPORT_QUARLEN && device.XPORT_TYPE != XPORT_PARKING) {
    look.Image(TList::IMG_16, facts.Live.AC_RELAY ? 17 : 18, QRect(x, 0, 16, height), TPlace::Left_Center);
    x += 17;
  }
  if (context.Layout.NORMAL_IO) return;
  // Output numbers count from 1, hence the - 1 below. Each inner row is one stack, top to bottom:
  // g = 1, i = 2 is output 6, read from IO[5] and drawn at the bottom of the stack at x + 9.
  constexpr int groups[3][3] = {{3, 1, 2}, {4, 5, 6}, {7, 8, 9}};
  constexpr TPlace places[3] = {TPlace::Top_Left, TPlace::Left_Center, TPlace::Bottom_Left};
  for (int g = 0; g < 3; ++g) {
    const QRect column(x + g * 9, 0, 10, height);
    for (int i = 0; i < 3; ++i) {
      const TIO_Channel& io = device.IO[static_cast<size_t>(groups[g][i] - 1)];
      // An output that is off leaves its place empty instead of closing the gap, so a position
      // always means the same output.
      if (io.IO_ON) look.Image(TList::IMG_10, IO_Kind_Image_Index(io.IO_KIND, io.IO_THERMO_KIND, 0), column, places[i]);
    }
  }
}

}  // namespace

TCell_Look Special_Header_Look(int col, const TCell_Context& context) {
  TCell_Look look;
  const QRect cell(QPoint(0, 0), context.Size);
  look.Fill(cell.adjusted(1, 1, 0, 0), col >= 1 ? Grid_Header_Colour : context.Fixed_Colour);
  look.Text(cell, Special_Header_Text(context.Layout, col), clBlack, Qt::AlignCenter | Qt::TextWordWrap, true, 7);
  return look;
}

// The order of the early returns matters: the null check precedes every read of the device, and
// column 0 precedes the encoder test, so that an encoder keeps its device cell. MON_IO then takes
// every column from 1 on, without readers, captions or alarms.
TCell_Look Special_Cell_Look(const TRoom_Row_Facts& facts, int col, const TCell_Context& context,
                             TColor empty_colour) {
  TCell_Look look;
  const QRect cell(QPoint(0, 0), context.Size);
  look.Fill(cell, Row_Cell_Background(col, context));
  if (!facts.Room) return look;
  const TRoom& device = *facts.Room;
  const TRoomLive& live = facts.Live;
  if (col == 0) {
    Add_Device_Cell(look, facts, context);
    return look;
  }
  if (device.XPORT_TYPE == XPORT_QUARLEN) {
    // The row reads as its one cell: the rest is the grid's empty area, lines included.
    look.Items.clear();
    // One pixel larger to the right and below, to reach the grid lines: a 40 by 20 cell is filled
    // as 41 by 21.
    look.Fill(cell.adjusted(0, 0, 1, 1), empty_colour);
    return look;
  }
  const TGrid_Layout& layout = context.Layout;
  if (layout.MON_IO) {
    Add_Output_Cell(look, facts, Special_Output_Of_Column(layout, col), col, context);
    return look;
  }
  // Parking and main doors show BALCONY_OPEN and RADAR_ALARM as plain pictures in columns 3 and 4;
  // other devices show them in columns 5 and 8.
  const bool door_kind = Is_Door_Kind(device.XPORT_TYPE);
  if (col >= 3 && col <= 9) Add_Caption(look, device, col, context);
  switch (col) {
    case 1: Add_Device_Reader(look, live.INSIDE_KIND, live.INSIDE_KEY, context, 0); break;
    case 2: {
      // Last_Z3 is tested before it is dereferenced, and a status left over from a lost connection
      // does not count.
      const bool forced = facts.Connected && facts.Last_Z3 && Status_Bit(*facts.Last_Z3, Z3_DOOR);
      if (forced) look.Image(TList::IMG_20x5, 0, cell, TPlace::Bottom_Left_Offset, 0, -1);
      Add_Device_Reader(look, live.OUTSIDE_KIND, live.OUTSIDE_KEY, context, forced ? 5 : 0);
      if (live.DOOR_RELAY) look.Image(TList::IMG_10, 1, cell, TPlace::Bottom_Right);
      break;
    }
    case 3:
      if (door_kind && live.BALCONY_OPEN) look.Image(TList::IMG_24, 11, cell);
      break;
    case 4:
      if (door_kind && live.RADAR_ALARM) look.Image(TList::IMG_24, 8, cell);
      break;
    case 5:
      if (door_kind) break;
      // The alarm goes before the plain open picture. Its button shows 6 while the window is still
      // open and 15 once it is closed, so the alarm outlasts the closing.
      if (live.BALCONY_ALARM)
        Add_Device_Alarm_Button(look, live.BALCONY_OPEN ? 6 : 15, live.BALCONY_ALARM_CANCELLED, false, ACTION_BALCONY,
                                col, context);
      else if (live.BALCONY_OPEN)
        look.Image(TList::IMG_24, 11, cell);
      break;
    case 6:
      if (!door_kind && live.BATH_ALARM)
        Add_Device_Alarm_Button(look, 9, live.BATH_ALARM_CANCELLED, false, ACTION_BATH, col, context);
      break;
    case 7:
      if (live.POWER_DOWN) look.Image(TList::IMG_24, 16, cell);
      break;
    case 8:
      if (!door_kind && live.RADAR_ALARM) Add_Alarm(look, 8, live.RADAR_ALARM_CANCELLED, false, ACTION_RADAR, context);
      break;
    case 9:
      if (live.FIRE_ALARM) Add_Device_Alarm_Button(look, 5, live.FIRE_ALARM_CANCELLED, true, ACTION_FIRE, col, context);
      break;
    case 10: Add_Device_Status(look, facts, context); break;
    default:
      // Without TEMP_SHOW column 11 falls through to the output test, where 0 means no output and
      // leaves the cell to its background.
      if (col == 11 && layout.TEMP_SHOW) {
        Add_Temperature(look, facts, context);
      } else if (const int n = Special_Output_Of_Column(layout, col)) {
        // The column is renumbered from 1: with a first output column of 12, column 14 is passed
        // as 3.
        Add_Output_Cell(look, facts, n, col - Special_First_IO_Col(layout) + 1, context);
      }
      break;
  }
  return look;
}

}  // namespace zento
