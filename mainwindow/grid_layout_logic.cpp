/*
 * Computes the columns of the room grid and the special-devices grid: how many there are, their
 * widths and headers, which output a column stands for, which react to clicks and which to repaint
 * after a change. The functions depend only on their arguments, above all the TGrid_Layout that
 * Current() copies from the settings. MON_IO is tested first and gives a short grid made mainly of
 * outputs, whatever the other two switches say. Otherwise the fixed columns come first, then the
 * temperature with TEMP_SHOW, then nine outputs with NORMAL_IO. Count, width, header and mask
 * functions must agree on this order, so a new column has to be entered in all of them.
 */
#include "mainwindow/grid_layout_logic.h"

#include "core/rooms/room_grid_columns.h"
#include "core/settings.h"

namespace zento {

namespace {

constexpr int Layout_Default_Width = 50;
constexpr int Layout_Room_Cell_Width = 262;
constexpr int Layout_Device_Cell_Width = 280;
constexpr int Layout_Output_Columns = 9;

// Normal layout, columns 1..12 of the room grid.
constexpr int Layout_Room_Widths[13] = {Layout_Room_Cell_Width, 42, 40, 42, 40, 42, 44, 42, 40, 44, 44, 44, 44};
// Normal layout, columns 1..9 of the special-devices grid.
constexpr int Layout_Device_Widths[10] = {Layout_Device_Cell_Width, 42, 40, 40, 40, 42, 44, 50, 44, 46};

// English, Greek (the English words), German; "\r" breaks a line.
struct Layout_TTriple {
  const char16_t* text[3];
};
constexpr Layout_TTriple Layout_Room_Headers[14] = {
    {{u"", u"", u""}},
    {{u"DIRTY", u"DIRTY", u"Schmu\rtzig"}},
    {{u"MAKE\rROOM", u"MAKE\rROOM", u"Zimmer\rmachen"}},
    {{u"INTER\rNAL", u"INTER\rNAL", u"Intern"}},
    {{u"EXTER\rNAL", u"EXTER\rNAL", u"Extern"}},
    {{u"A/C\rswitch", u"A/C\rswitch", u"A/C\rSchalter"}},
    {{u"OUT OF ORDER", u"OUT OF ORDER", u"Ausser\rBetrieb"}},
    {{u"SER\rVICE", u"SER\rVICE", u"WAR\rTUNG"}},
    {{u"MINI\rBAR", u"MINI\rBAR", u"MINI\rBAR"}},
    {{u"BATH ALARM", u"BATH ALARM", u"BAD ALARM"}},
    {{u"POWER DOWN", u"POWER DOWN", u"Strom\rausfall"}},
    {{u"BREAK\rIN", u"BREAK\rIN", u"Ein\rbruch"}},
    {{u"FIRE ALARM", u"FIRE ALARM", u"Feuer\ralarm"}},
    {{u"STATUS", u"STATUS", u"STATUS"}},
};
constexpr const char16_t* Layout_Temperature_Header = u"\u00B0C";
// The header of output column k (1..9), in every language.
QString Layout_Output_Header(int k) {
  switch (k) {
    case 1: return QStringLiteral("VALVES (OUT1)");
    case 2: return QStringLiteral("LIGHTS (OUT2)");
    case 3: return QStringLiteral("PAY-TV (OUT3)");
    default: return QStringLiteral("OUT%1").arg(k);
  }
}
// Indexed by column 0 to 10 and kept in one language, unlike the room headers.
constexpr const char16_t* Layout_Device_Headers[11] = {u"",        u"INTER\rNAL", u"EXTER\rNAL", u"DOOR",
                                                u"WIN\rDOW", u"A/C\rswitch", u"ALARM",     u"POWER DOWN",
                                                u"BREAK\rIN", u"FIRE ALARM", u"STATUS"};

// The nine output columns from `first`.
TColumn_Set Layout_Output_Set(int first) {
  TColumn_Set set = 0;
  // The limit of 31 keeps the shift inside the 32 bits of the set; a first column of 15 gives
  // columns 15 to 23.
  for (int col = first; col < first + Layout_Output_Columns && col <= 31; ++col) set |= 1u << col;
  return set;
}

// Both ends are included, and there is no cap as in Layout_Output_Set, so last must not exceed 31.
TColumn_Set Layout_Range(int first, int last) {
  TColumn_Set set = 0;
  for (int col = first; col <= last; ++col) set |= 1u << col;
  return set;
}

// Any language number outside 0 to 2 falls back to 1, which keeps the index inside the header
// triples.
int Layout_Language_Of(int language) { return language >= 0 && language <= 2 ? language : 1; }

}  // namespace

// A copy, so calls that share one layout agree with each other even if the settings change in
// between.
TGrid_Layout TGrid_Layout::Current() { return {Settings.MON_IO, Settings.NORMAL_IO, Settings.TEMP_SHOW}; }

// ===== the room grid

int Room_First_IO_Col(const TGrid_Layout& layout) { return layout.TEMP_SHOW ? 15 : 14; }

int Room_Col_Count(const TGrid_Layout& layout) {
  // The room, the out-of-order column and nine outputs. The other layouts have 14 columns, one
  // more with the temperature and nine more with the outputs, 24 at most.
  if (layout.MON_IO) return 11;
  if (layout.NORMAL_IO) return Room_First_IO_Col(layout) + Layout_Output_Columns;
  return layout.TEMP_SHOW ? 15 : 14;
}

int Room_Col_Width(const TGrid_Layout& layout, int col) {
  // Columns that the layout does not have get width 0 and, below, an empty header.
  if (col < 0 || col >= Room_Col_Count(layout)) return 0;
  if (col == 0) return Layout_Room_Cell_Width;
  if (layout.MON_IO) return Layout_Default_Width;
  if (col <= 12) return Layout_Room_Widths[col];
  // As the last fixed column, STATUS is 64 wide while no outputs follow and 50 when they do.
  if (col == 13) return layout.NORMAL_IO ? Layout_Default_Width : Layout_Default_Width + 14;
  if (col == 14 && layout.TEMP_SHOW) return Layout_Default_Width - 6;
  return Layout_Default_Width;
}

int Room_Output_Of_Column(const TGrid_Layout& layout, int col) {
  // Column 1 is out of order here, so outputs 1 to 9 sit in columns 2 to 10, hence the minus one.
  if (layout.MON_IO) return col >= 2 && col <= 10 ? IO_Index_Of_Column(col - 1) : 0;
  if (!layout.NORMAL_IO) return 0;
  // With the temperature shown the outputs start at column 15, so column 17 is the third one;
  // fixed columns give a k below 1 and return 0.
  const int k = col - Room_First_IO_Col(layout) + 1;
  return k >= 1 && k <= Layout_Output_Columns ? IO_Index_Of_Column(k) : 0;
}

QString Room_Header_Text(const TGrid_Layout& layout, int col, int language) {
  const int lang = Layout_Language_Of(language);
  if (col <= 0 || col >= Room_Col_Count(layout)) return QString();
  if (layout.MON_IO) {
    // Column 1 borrows the header of column 6 of the normal layout, OUT OF ORDER.
    if (col == 1) return QString::fromUtf16(Layout_Room_Headers[6].text[lang]);
    return Layout_Output_Header(col - 1);
  }
  if (col <= 13) return QString::fromUtf16(Layout_Room_Headers[col].text[lang]);
  if (col == 14 && layout.TEMP_SHOW) return QString::fromUtf16(Layout_Temperature_Header);
  return Layout_Output_Header(col - Room_First_IO_Col(layout) + 1);
}

TColumn_Set Room_Click_Cols(const TGrid_Layout& layout) {
  if (layout.MON_IO) return Layout_Range(1, 10);
  TColumn_Set set = 0x1AE7;  // columns 0, 1, 2, 5, 6, 7, 9, 11, 12
  if (layout.NORMAL_IO) set |= Layout_Output_Set(Room_First_IO_Col(layout));
  return set;
}

TRow_Repaint Room_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask) {
  constexpr uint32_t All = 0x3FFFF;
  TRow_Repaint repaint;
  // A full row needs all 18 bits; higher bits are ignored. One missing bit is enough to go through
  // the columns one by one.
  if ((mask & All) == All) {
    repaint.Whole_Row = true;
    return repaint;
  }
  if (layout.MON_IO) {
    if (mask & 0x1) repaint.Columns |= 1u << 0;
    // The mask keeps the bit numbers of the normal layout, so bit 6, out of order, has to be led
    // to column 1 here.
    if (mask & 0x40) repaint.Columns |= 1u << 1;
    if (mask & 0x10000) repaint.Columns |= Layout_Range(2, 10);
    return repaint;
  }
  // Bits 0 to 12 match the columns of the same number; from bit 13 on the two counts part.
  for (int col = 0; col <= 12; ++col)
    if (mask & (1u << col)) repaint.Columns |= 1u << col;
  // Bits 13 to 16 all meet in STATUS. Bit 16 also repaints the outputs below: mask 0x10004 with
  // outputs and no temperature gives columns 2, 13 and 14 to 22.
  if (mask & 0x1E000) repaint.Columns |= 1u << 13;
  if (layout.TEMP_SHOW && (mask & 0x20000)) repaint.Columns |= 1u << 14;
  if (layout.NORMAL_IO && (mask & 0x10000)) repaint.Columns |= Layout_Output_Set(Room_First_IO_Col(layout));
  return repaint;
}

// ===== the special-devices grid

int Special_First_IO_Col(const TGrid_Layout& layout) { return layout.TEMP_SHOW ? 12 : 11; }

int Special_Col_Count(const TGrid_Layout& layout) {
  // No out-of-order column here: the device and nine outputs.
  if (layout.MON_IO) return 10;
  if (layout.NORMAL_IO) return Special_First_IO_Col(layout) + Layout_Output_Columns;
  return layout.TEMP_SHOW ? 12 : 11;
}

int Special_Col_Width(const TGrid_Layout& layout, int col) {
  if (col < 0 || col >= Special_Col_Count(layout)) return 0;
  if (col == 0) return Layout_Device_Cell_Width;
  if (layout.MON_IO) return Layout_Default_Width;
  if (col <= 9) return Layout_Device_Widths[col];
  // Column 10 is this grid's STATUS and gets the same 14 extra pixels while no outputs follow.
  if (col == 10) return layout.NORMAL_IO ? Layout_Default_Width : Layout_Default_Width + 14;
  if (col == 11 && layout.TEMP_SHOW) return Layout_Default_Width - 6;
  return Layout_Default_Width;
}

int Special_Output_Of_Column(const TGrid_Layout& layout, int col) {
  // The outputs begin directly after the device cell, so the column number is already the output's
  // position.
  if (layout.MON_IO) return col >= 1 && col <= 9 ? IO_Index_Of_Column(col) : 0;
  if (!layout.NORMAL_IO) return 0;
  const int k = col - Special_First_IO_Col(layout) + 1;
  return k >= 1 && k <= Layout_Output_Columns ? IO_Index_Of_Column(k) : 0;
}

QString Special_Header_Text(const TGrid_Layout& layout, int col) {
  if (col <= 0 || col >= Special_Col_Count(layout)) return QString();
  // Outputs carry plain numbers in this grid, without the names that the room grid gives the first
  // three.
  if (layout.MON_IO) return QStringLiteral("OUT%1").arg(col);
  if (col <= 10) return QString::fromUtf16(Layout_Device_Headers[col]);
  if (col == 11 && layout.TEMP_SHOW) return QString::fromUtf16(Layout_Temperature_Header);
  return QStringLiteral("OUT%1").arg(col - Special_First_IO_Col(layout) + 1);
}

TColumn_Set Special_Click_Cols(const TGrid_Layout& layout) {
  if (layout.MON_IO) return Layout_Range(1, 9);
  TColumn_Set set = 0x360;  // columns 5, 6, 8, 9
  if (layout.NORMAL_IO) set |= Layout_Output_Set(Special_First_IO_Col(layout));
  return set;
}

TRow_Repaint Special_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask) {
  constexpr uint32_t All = 0x3FFF;
  TRow_Repaint repaint;
  // 14 bits make a full row here, against 18 in the room grid, so a mask built for one grid must
  // not be passed to the other.
  if ((mask & All) == All) {
    repaint.Whole_Row = true;
    return repaint;
  }
  if (layout.MON_IO) {
    if (mask & 0x1) repaint.Columns |= 1u << 0;
    if (mask & 0x1000) repaint.Columns |= Layout_Range(1, 9);
    return repaint;
  }
  for (int col = 0; col <= 9; ++col)
    if (mask & (1u << col)) repaint.Columns |= 1u << col;
  // Bits 10 to 12 share the STATUS column, and bit 12 repaints the outputs too: mask 0x1000 with
  // temperature and outputs gives column 10 and columns 12 to 20, but not the temperature in 11.
  if (mask & 0x1C00) repaint.Columns |= 1u << 10;
  if (layout.TEMP_SHOW && (mask & 0x2000)) repaint.Columns |= 1u << 11;
  if (layout.NORMAL_IO && (mask & 0x1000)) repaint.Columns |= Layout_Output_Set(Special_First_IO_Col(layout));
  return repaint;
}

}  // namespace zento
