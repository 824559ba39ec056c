#pragma once
// A printout list as plain cells: what the printouts windows of the main station and the
// workstation put into their string grid (texts, pictures, cell formats, sizes and the
// print title). The windows copy it into the grid; nothing here knows a grid or a room.

#include <QString>

#include <vector>

namespace zento {

// Pictures of the data module's 16-pixel image list used by the lists.
constexpr int Printout_No_Picture = -1;
constexpr int Printout_Picture_Dead = 0;        // a connection marked dead
constexpr int Printout_Picture_Offline = 21;    // no connection
constexpr int Printout_Picture_Maintainer = 31;
constexpr int Printout_Picture_Cleaner = 32;
constexpr int Printout_Picture_Net_Key = 33;

enum class TPrintout_Align { Left, Right, Center };
// The background of a format: none, the grid's fixed colour, or lime.
enum class TPrintout_Back { None, Fixed, Lime };

// A cell format; in row 0 it formats its whole column, as the grid's formats do.
struct TPrintout_Format {
  TPrintout_Align align = TPrintout_Align::Left;
  TPrintout_Back back = TPrintout_Back::None;
  bool red = false;              // red text
  int font_size = 0;             // 0: the grid's font size
  bool word_wrap = false;
  bool vertical_center = false;
  bool back_behind_text_only = false;
  bool operator==(const TPrintout_Format&) const = default;
};

struct TPrintout_Cell {
  QString text;
  int picture = Printout_No_Picture;
  bool has_format = false;
  TPrintout_Format format;
  // The index of the input row the cell stands for (the staff code cells), else -1.
  int source_row = -1;

  void Set_Format(const TPrintout_Format& f) {
    has_format = true;
    format = f;
  }
};

struct TPrintout_Table {
  int col_count = 1;
  int row_count = 1;
  int fixed_rows = 0;
  std::vector<std::vector<TPrintout_Cell>> cells;  // [row][col], row_count × col_count
  int default_col_width = 50;
  int default_row_height = 0;  // 0: the grid's own
  int title_row_extra = 0;     // row 0 this much higher than the others
  std::vector<int> col_widths; // empty: every column at the default width
  bool auto_size_columns = false;  // widen each column to its widest text
  bool titles_centered = false;
  int current_col = -1;        // -1: leave the current column
  QString print_title;

  const TPrintout_Cell& At(int row, int col) const { return cells.at(row).at(col); }
  TPrintout_Cell& At(int row, int col) { return cells.at(row).at(col); }
  void Resize(int rows, int cols);
};

// Which program's printouts a list is built for: the two differ in a few columns,
// widths and formats.
enum class TPrintout_Program { Station, Workstation };

// The texts of a language index: 0 English, 2 German, any other Greek.
QString Printout_Text(int language, const char* english, const char* greek, const char* german);

}  // namespace zento
