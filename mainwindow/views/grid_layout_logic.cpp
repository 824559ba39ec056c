/*
 * Works out column counts, widths, headers, clickable columns and repaint sets for two grids from
 * three layout flags. A constant shape per grid feeds one set of shared helpers, and the public
 * functions bind their grid's shape to them; header texts and click columns are written out per
 * grid. With MON_IO set, the counts, widths, headers, click sets and repaint sets ignore the other
 * two flags. Output positions build on the first output column, so a change in column order must
 * go through the shapes, tables and bit masks together. Nothing is kept between calls.
 */
#include "mainwindow/views/grid_layout_logic.h"

namespace zento {

namespace {

constexpr int Layout_Default_Width = 50;
constexpr int Layout_Room_Cell_Width = 262;
constexpr int Layout_Device_Cell_Width = 280;
constexpr int Layout_Output_Columns = 9;

// Normal layout, columns 0..12 of the room grid.
constexpr int Layout_Room_Widths[13] = {Layout_Room_Cell_Width, 42, 40, 42, 40, 42, 44, 42, 40, 44, 44, 44, 44};
// Normal layout, columns 0..9 of the special-devices grid.
constexpr int Layout_Device_Widths[10] = {Layout_Device_Cell_Width, 42, 40, 40, 40, 42, 44, 50, 44, 46};

// English, Greek (the English words), German; "\r" breaks a line.
struct Layout_TTriple {
  const char16_t* text[3];
};
// Indexed by normal-layout column number, so the empty entry 0 must stay to keep the others in
// place. The output monitor borrows entry 6 for its column 1.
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
constexpr const char16_t* Layout_Device_Headers[11] = {u"",        u"INTER\rNAL", u"EXTER\rNAL", u"DOOR",
                                                u"WIN\rDOW", u"A/C\rswitch", u"ALARM",     u"POWER DOWN",
                                                u"BREAK\rIN", u"FIRE ALARM", u"STATUS"};

// The nine output columns from `first`.
TColumn_Set Layout_Output_Set(int first) {
  TColumn_Set set = 0;
  // The limit of 31 keeps the shift inside the 32-bit set; first = 15 gives columns 15..23, or
  // 0xFF8000.
  for (int col = first; col < first + Layout_Output_Columns && col <= 31; ++col) set |= 1u << col;
  return set;
}

// Both ends are included, and last must stay at or below 31 for the shift to be valid; 1 to 10
// gives 0x7FE.
TColumn_Set Layout_Range(int first, int last) {
  TColumn_Set set = 0;
  for (int col = first; col <= last; ++col) set |= 1u << col;
  return set;
}

// A code outside 0..2 falls back to 1, so the result can index a header triple without another
// check.
int Layout_Language_Of(int language) { return language >= 0 && language <= 2 ? language : 1; }

// What the two grids share, told apart by these: the width of the room or device cell and
// of the columns before the status column; the status column (the temperature column,
// with it shown, follows it, then the nine output columns); the first output column of
// the output monitor layout. And which cells a change repaints: the mask of the whole
// row; bit c repaints column c before the status column; the status bits the status
// column, the temperature bit the temperature column, the output bit the output columns;
// in the output monitor layout bit 0 column 0, monitor_bit (0: none) column 1 and the
// output bit the output columns.
struct TLayout_Grid_Shape {
  const int* widths;  // columns 0 .. status_col - 1
  int status_col;
  int monitor_first_output;
  uint32_t all;
  uint32_t status_bits;
  uint32_t temperature_bit;
  uint32_t output_bit;
  uint32_t monitor_bit;
};

// The output bit 0x10000 lies inside Room_Status_Bits, so in the normal layout an output change
// repaints the status column too. The monitor bit 0x40 is bit 6, which repaints column 6 in the
// normal layout and column 1 in the monitor.
constexpr TLayout_Grid_Shape Layout_Room_Shape{Layout_Room_Widths, 13, 2, Room_Row_Bits, Room_Status_Bits,
                                               Room_Temperature_Bit, Room_Output_Bit, 0x40};
// The outputs follow column 0 directly in the monitor, hence a first output of 1 and a monitor bit
// of 0, which matches no mask.
constexpr TLayout_Grid_Shape Layout_Device_Shape{Layout_Device_Widths, 10, 1, Special_Row_Bits, Special_Status_Bits,
                                                 Special_Temperature_Bit, Special_Output_Bit, 0};

// Skips the status column and, when shown, the temperature column: 13 + 2 = 15 or 14 for rooms, 12
// or 11 for devices. MON_IO plays no part here, so callers test it themselves.
int Layout_First_IO_Col(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout) {
  return shape.status_col + (layout.TEMP_SHOW ? 2 : 1);
}

// With the temperature column, rooms have 15 columns, or 15 + 9 = 24 with NORMAL_IO; the room
// monitor has 2 + 9 = 11.
int Layout_Col_Count(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout) {
  if (layout.MON_IO) return shape.monitor_first_output + Layout_Output_Columns;
  if (layout.NORMAL_IO) return Layout_First_IO_Col(shape, layout) + Layout_Output_Columns;
  return Layout_First_IO_Col(shape, layout);
}

int Layout_Col_Width(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout, int col) {
  if (col < 0 || col >= Layout_Col_Count(shape, layout)) return 0;
  // The widths table describes the normal layout. In the monitor only column 0 reads it, so the
  // room grid's column 1 is 50 wide there, not 42.
  if (col == 0 || (!layout.MON_IO && col < shape.status_col)) return shape.widths[col];
  if (layout.MON_IO) return Layout_Default_Width;
  // The status column is 64 wide when no output columns follow it, and 50 when they do.
  if (col == shape.status_col) return layout.NORMAL_IO ? Layout_Default_Width : Layout_Default_Width + 14;
  if (col == shape.status_col + 1 && layout.TEMP_SHOW) return Layout_Default_Width - 6;
  return Layout_Default_Width;
}

// Output column k (1..9) of col, 0 for none.
int Layout_Output_Column_K(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout, int col) {
  int k = 0;
  if (layout.MON_IO)
    k = col - shape.monitor_first_output + 1;
  else if (layout.NORMAL_IO)
    k = col - Layout_First_IO_Col(shape, layout) + 1;
  // Columns before the outputs give 0 or less and columns past the ninth give 10 or more; both
  // become 0. With outputs from column 15, column 17 gives 17 - 15 + 1 = 3.
  return k >= 1 && k <= Layout_Output_Columns ? k : 0;
}

// k is a position, not an output number: in the room monitor, column 2 is k = 1 and shows output
// 3.
int Layout_Output_Of_Column(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout, int col) {
  const int k = Layout_Output_Column_K(shape, layout, col);
  return k ? Output_Of_Output_Column(k) : 0;
}

TRow_Repaint Layout_Cells_For_Mask(const TLayout_Grid_Shape& shape, const TGrid_Layout& layout, uint32_t mask) {
  TRow_Repaint repaint;
  // Bits above the row mask are ignored here. Columns stays 0 on this path, so a reader of the
  // result must look at Whole_Row as well.
  if ((mask & shape.all) == shape.all) {
    repaint.Whole_Row = true;
    return repaint;
  }
  const TColumn_Set outputs = layout.MON_IO ? Layout_Output_Set(shape.monitor_first_output)
                                            : Layout_Output_Set(Layout_First_IO_Col(shape, layout));
  if (layout.MON_IO) {
    if (mask & 0x1) repaint.Columns |= 1u << 0;
    if (mask & shape.monitor_bit) repaint.Columns |= 1u << 1;
    if (mask & shape.output_bit) repaint.Columns |= outputs;
    return repaint;
  }
  // Below the status column, bit and column numbers agree; from there on the bits are grouped.
  // Device mask 0x1000 with temperature and outputs shown matches both the status and output bits,
  // giving columns 10 and 12..20, or 0x1FF400.
  for (int col = 0; col < shape.status_col; ++col)
    if (mask & (1u << col)) repaint.Columns |= 1u << col;
  if (mask & shape.status_bits) repaint.Columns |= 1u << shape.status_col;
  // Without the TEMP_SHOW test this would mark the first output column, or a column past the
  // grid's end.
  if (layout.TEMP_SHOW && (mask & shape.temperature_bit)) repaint.Columns |= 1u << (shape.status_col + 1);
  if (layout.NORMAL_IO && (mask & shape.output_bit)) repaint.Columns |= outputs;
  return repaint;
}

}  // namespace

// Values outside 1..3 come back unchanged, including 0, so a caller must sort out "no output"
// before calling.
int Output_Of_Output_Column(int k) {
  switch (k) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return k;
  }
}

// ===== the room grid

int Room_First_IO_Col(const TGrid_Layout& layout) { return Layout_First_IO_Col(Layout_Room_Shape, layout); }

int Room_Col_Count(const TGrid_Layout& layout) { return Layout_Col_Count(Layout_Room_Shape, layout); }

int Room_Col_Width(const TGrid_Layout& layout, int col) { return Layout_Col_Width(Layout_Room_Shape, layout, col); }

int Room_Output_Of_Column(const TGrid_Layout& layout, int col) {
  return Layout_Output_Of_Column(Layout_Room_Shape, layout, col);
}

QString Room_Header_Text(const TGrid_Layout& layout, int col, int language) {
  const int lang = Layout_Language_Of(language);
  // The upper bound depends on the layout, so a column that is hidden in this layout gets an empty
  // text.
  if (col <= 0 || col >= Room_Col_Count(layout)) return QString();
  if (layout.MON_IO) {
    if (col == 1) return QString::fromUtf16(Layout_Room_Headers[6].text[lang]);
    return Layout_Output_Header(col - 1);
  }
  if (col <= 13) return QString::fromUtf16(Layout_Room_Headers[col].text[lang]);
  if (col == 14 && layout.TEMP_SHOW) return QString::fromUtf16(Layout_Temperature_Header);
  // Reached only with NORMAL_IO, because otherwise the bound above ends the grid at the status or
  // temperature column; k is therefore 1..9. Without the temperature column, column 14 arrives
  // here as k = 1.
  return Layout_Output_Header(Layout_Output_Column_K(Layout_Room_Shape, layout, col));
}

TColumn_Set Room_Click_Cols(const TGrid_Layout& layout) {
  // Column 1 and the nine outputs in columns 2..10; column 0 is not clickable in the monitor.
  if (layout.MON_IO) return Layout_Range(1, 10);
  TColumn_Set set = 0x1AE7;  // columns 0, 1, 2, 5, 6, 7, 9, 11, 12
  if (layout.NORMAL_IO) set |= Layout_Output_Set(Room_First_IO_Col(layout));
  return set;
}

TRow_Repaint Room_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask) {
  return Layout_Cells_For_Mask(Layout_Room_Shape, layout, mask);
}

// ===== the special-devices grid

int Special_First_IO_Col(const TGrid_Layout& layout) { return Layout_First_IO_Col(Layout_Device_Shape, layout); }

int Special_Col_Count(const TGrid_Layout& layout) { return Layout_Col_Count(Layout_Device_Shape, layout); }

int Special_Col_Width(const TGrid_Layout& layout, int col) {
  return Layout_Col_Width(Layout_Device_Shape, layout, col);
}

int Special_Output_Of_Column(const TGrid_Layout& layout, int col) {
  return Layout_Output_Of_Column(Layout_Device_Shape, layout, col);
}

QString Special_Header_Text(const TGrid_Layout& layout, int col) {
  if (col <= 0 || col >= Special_Col_Count(layout)) return QString();
  // The monitor's outputs start at column 1, so the column number is already k.
  if (layout.MON_IO) return QStringLiteral("OUT%1").arg(col);
  if (col <= 10) return QString::fromUtf16(Layout_Device_Headers[col]);
  if (col == 11 && layout.TEMP_SHOW) return QString::fromUtf16(Layout_Temperature_Header);
  return QStringLiteral("OUT%1").arg(Layout_Output_Column_K(Layout_Device_Shape, layout, col));
}

TColumn_Set Special_Click_Cols(const TGrid_Layout& layout) {
  // All nine outputs; column 0 is left out.
  if (layout.MON_IO) return Layout_Range(1, 9);
  TColumn_Set set = 0x360;  // columns 5, 6, 8, 9
  if (layout.NORMAL_IO) set |= Layout_Output_Set(Special_First_IO_Col(layout));
  return set;
}

TRow_Repaint Special_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask) {
  return Layout_Cells_For_Mask(Layout_Device_Shape, layout, mask);
}

}  // namespace zento
