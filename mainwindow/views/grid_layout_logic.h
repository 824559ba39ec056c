#pragma once
// The columns of the main window's two live grids, the room grid (Grid1) and the
// special-devices grid (Special_Grid), in each layout the settings choose: the output
// monitor (MON_IO), or the normal layout with the output columns appended (NORMAL_IO)
// and a temperature column (TEMP_SHOW). Column counts, widths, header texts, the
// columns a click may press, the output each output column shows, and which cells of a
// row a change mask repaints (the main station's message 1595, the workstation's 1615:
// both carry the column bits of the room record). Plain values: each program makes the
// layout from its own settings.

#include <QString>

#include <cstdint>

namespace zento {

struct TGrid_Layout {
  bool MON_IO = false;
  bool NORMAL_IO = false;
  bool TEMP_SHOW = true;

  bool operator==(const TGrid_Layout&) const = default;
};

// The column bits of a room row: bits 0..12 columns 0..12 of the normal layout, the
// status bits the status column (13), the temperature bit its column, the output bit the
// output columns; the low 18 bits all set repaint the row.
constexpr uint32_t Room_Status_Bits = 0x1E000;
constexpr uint32_t Room_Temperature_Bit = 0x20000;
constexpr uint32_t Room_Output_Bit = 0x10000;
constexpr uint32_t Room_Row_Bits = 0x3FFFF;
// Of a device row: bits 0..9 columns 0..9, the status bits column 10, the temperature
// bit column 11, the output bit the output columns; the low 14 bits repaint the row.
constexpr uint32_t Special_Status_Bits = 0x1C00;
constexpr uint32_t Special_Temperature_Bit = 0x2000;
constexpr uint32_t Special_Output_Bit = 0x1000;
constexpr uint32_t Special_Row_Bits = 0x3FFF;

// The output (1..9) that output column k (1..9) shows: 3, 1, 2, then 4..9 in order.
int Output_Of_Output_Column(int k);

// A set of columns 0..31, bit c for column c.
using TColumn_Set = uint32_t;

// Which cells of a row a change mask repaints: the whole row, or the columns of the set.
struct TRow_Repaint {
  bool Whole_Row = false;
  TColumn_Set Columns = 0;
  bool Nothing() const { return !Whole_Row && Columns == 0; }
  bool operator==(const TRow_Repaint&) const = default;
};

// Room grid rows are 36 pixels high, the header 38; the special grid's header 32.
constexpr int Grid_Row_Height = 36;
constexpr int Room_Grid_Header_Height = 38;
constexpr int Special_Grid_Header_Height = 32;

// The header colour of columns 1 and up ($BCC5C4).
constexpr uint32_t Grid_Header_Colour = 0xBCC5C4;

// --- the room grid
int Room_Col_Count(const TGrid_Layout& layout);
int Room_Col_Width(const TGrid_Layout& layout, int col);
// The first of the nine output columns of the normal layout with NORMAL_IO (15 with the
// temperature column, else 14).
int Room_First_IO_Col(const TGrid_Layout& layout);
// The output (1..9) a column shows, 0 for a column that shows none.
int Room_Output_Of_Column(const TGrid_Layout& layout, int col);
// Header text in the language (0 English, 1 Greek, 2 German); "\r" breaks a line.
QString Room_Header_Text(const TGrid_Layout& layout, int col, int language);
// The columns a press of the left button takes: {1..10} in the output monitor;
// {0, 1, 2, 5, 6, 7, 9, 11, 12} and with NORMAL_IO the output columns otherwise.
TColumn_Set Room_Click_Cols(const TGrid_Layout& layout);
// The cells of a room row that the mask repaints.
TRow_Repaint Room_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask);

// --- the special-devices grid
int Special_Col_Count(const TGrid_Layout& layout);
int Special_Col_Width(const TGrid_Layout& layout, int col);
int Special_First_IO_Col(const TGrid_Layout& layout);
int Special_Output_Of_Column(const TGrid_Layout& layout, int col);
QString Special_Header_Text(const TGrid_Layout& layout, int col);
// {1..9} in the output monitor; {5, 6, 8, 9} and with NORMAL_IO the output columns.
TColumn_Set Special_Click_Cols(const TGrid_Layout& layout);
// A mask whose 14 low bits are all set repaints the row.
TRow_Repaint Special_Cells_For_Mask(const TGrid_Layout& layout, uint32_t mask);

// Whether a set holds the column (columns outside 0..31 never).
inline bool Has_Column(TColumn_Set set, int col) { return col >= 0 && col <= 31 && (set & (1u << col)) != 0; }

}  // namespace zento
