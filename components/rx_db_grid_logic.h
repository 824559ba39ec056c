#pragma once
// What the form grid decides without widgets: the colours of the active row by the
// dataset's state, the brightened fixed colour, the state panel's text, colour and place,
// which fields show a type glyph instead of text, where a title caption goes, the scroll
// hint, the fixed data columns, and the column layout kept in an INI storage.

#include <QFont>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

#include "components/color_logic.h"
#include "components/my_db_grid_logic.h"
#include "components/rx_label_logic.h"

namespace zento {

enum ActiveFixedRowColorType : uint8_t {
  afrClr_fixed = 0,
  afrClr_selected = 1,
  afrClr_state_color = 2,
  afrClr_brighter = 3,
  afrClr_darker = 4,
};

enum TSortMarker : uint8_t {
  smNone = 0,
  smDown = 1,
  smUp = 2,
  smDown1 = 3,
  smDown2 = 4,
  smDown3 = 5,
  smDown4 = 6,
  smUp1 = 7,
  smUp2 = 8,
  smUp3 = 9,
  smUp4 = 10,
};


// The fixed colour brightened by 10 percent (each of red, green and blue raised by 25.5,
// halves to even, at most 255): what both the brighter and the darker choice show.
TColor Brightened_Fixed_Color(TColor fixed);
// The colour with its red, green and blue bits inverted (the text on a brightened cell).
TColor Inverse_Color(TColor color);
// The fixed colour with 0x28 or-ed into its red and green: a fixed cell of a state row.
TColor State_Fixed_Color(TColor fixed);

// One cell of a row, for the active row's colours.
struct TRowColorInput {
  bool enabled = true;
  bool current_row = false;
  bool fixed = false;
  bool marked = false;  // highlighted, or a selected record
  ActiveFixedRowColorType fixed_row_color = afrClr_fixed;
  bool use_state_colors = true;
  bool open = false;
  TDataSetState state = TDataSetState::dsInactive;
  // Filtered, or at least two records: a row stands out only among others.
  bool more_than_one = false;
  TColor fixed_color = clBtnFace;
  TColor title_font_color = clWindowText;
  TColor selected_color = clHighlight;
  TColor selected_font_color = clHighlightText;
};
struct TRowColors {
  TColor background;
  TColor font_color;
  bool state_row = false;  // the state colours of a row among others apply
};
// The cell's colours (starting from those prepared for it).
TRowColors Active_Row_Colors(const TRowColorInput& in, TColor background, TColor font_color);

// The state panel: its text and text colour for the dataset's state.
struct TStatePanelText {
  QString text;
  TColor color;
};
TStatePanelText State_Panel_Text(bool open, TDataSetState state, bool can_modify);
// Where the panel goes: in the bottom-right corner of the client area, moved up by the
// current row's height when the current row is the last grid row and the panel would
// cover the current cell. The answer is the panel's bounds (one pixel out left and up,
// two wider than the text).
QRect State_Panel_Rect(QSize client, QSize text, bool current_is_last_row, const QRect& current_cell,
                       int current_row_height);

// The type glyph of a field instead of its text (-1: its text is shown): a binary BLOB
// shows glyph 0, unless the grid may edit it through both a get-text and a set-text
// handler. A text BLOB (memo) shows its text.
int Field_Glyph_Index(const TField* field, bool show_glyphs, bool grid_read_only);

// Where a title caption goes in its text area and how it is drawn.
struct TTitleTextPlace {
  QRect rect;
  int flags = 0;
  QString text;  // the caption, with lines broken and an ellipsis where a word did not fit
};
// measure: the size of a text drawn with flags in a width.
TTitleTextPlace Title_Text_Place(const QRect& area, TAlignment alignment, TTextLayout layout, int margin_lr,
                                 const QString& caption, const QFont& font);

// The height of the title row's text: the tallest word-wrapped caption (at least 14) + 3.
int Title_Text_Height(const std::vector<std::pair<QString, QFont>>& captions, const std::vector<int>& widths);

// The record-number hint of the scroll box: " 5 / 20 ".
QString Scroll_Hint_Text(int rec_no, int record_count);

// The grid base's fixed columns for FixedCols n: n (at least 0) beside the indicator, at
// most all grid columns but one; unchanged (-1) while the link is inactive, loading, or
// with only one data column.
int Fixed_Grid_Cols(int n, int indicator_offset, int grid_cols, bool link_active, bool loading);

// A layout kept in the storage: "index,width" for a column (width -1: hidden).
QString Ini_Layout_Value(int index, int width);
// Reads one: words split at blanks and commas; a word that is no number keeps the
// current value.
void Read_Ini_Layout_Value(const QString& value, int& index, int& width);
// The order the columns take from their wanted indexes: for each index from 0, the first
// column that wants it moves there. Answers the moves as (from, to) in turn.
std::vector<std::pair<int, int>> Ini_Layout_Moves(std::vector<int> wanted);
// Puts items (columns, fields) in that order: each moved item gets its new index through
// its own SetIndex, which moves it in its collection the same way.
template <class Item>
void Apply_Ini_Layout_Order(std::vector<Item*> items, const std::vector<int>& wanted) {
  for (const auto& [from, to] : Ini_Layout_Moves(wanted)) {
    Item* item = items[static_cast<size_t>(from)];
    items.erase(items.begin() + from);
    items.insert(items.begin() + to, item);
    item->SetIndex(to);
  }
}

// The key of a column in the storage: "%s.%s" with the grid's and the field's names.
QString Ini_Layout_Key(const QString& grid_name, const QString& field_name);

}  // namespace zento
