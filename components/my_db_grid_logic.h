#pragma once
// What the data grid decides without widgets: its options and what they give the grid
// base, the indicator glyph of a row, the highlight rule, the width of the column that
// fills the grid, which fields may be edited in place and with which drop-down, where
// Enter goes next, the vertical scroll bar of a dataset, the switching of boolean fields
// and the delete prompt.

#include <QString>

#include <cstdint>
#include <vector>

#include "components/my_column_logic.h"
#include "components/my_custom_grid_logic.h"
#include "database/data_set.h"

namespace zento {

// The data grid's options, 16 bits in the stored order.
enum TDBGridOption : uint16_t {
  dgEditing = 1 << 0,
  dgAlwaysShowEditor = 1 << 1,
  dgTitles = 1 << 2,
  dgIndicator = 1 << 3,
  dgColumnResize = 1 << 4,
  dgColLines = 1 << 5,
  dgRowLines = 1 << 6,
  dgTabs = 1 << 7,
  dgRowSelect = 1 << 8,
  dgAlwaysShowSelection = 1 << 9,
  dgConfirmDelete = 1 << 10,
  dgCancelOnExit = 1 << 11,
  dgMultiSelect = 1 << 12,
};
using TDBGridOptions = uint16_t;

// dgEditing, dgTitles, dgIndicator, dgColumnResize, dgColLines, dgRowLines, dgTabs,
// dgConfirmDelete and dgCancelOnExit.
constexpr TDBGridOptions Default_DB_Grid_Options = 3325;

// How the grid paints the glyphs of its boolean columns (a column may defer to it).
enum bool_check_type : uint8_t { only_true = 0, only_false = 1, true_false = 2, bool_text = 3 };

// Row selection leaves no room for editing: dgRowSelect takes dgEditing and
// dgAlwaysShowEditor away.
TDBGridOptions DB_Grid_Clean_Options(TDBGridOptions options);
// The grid base's options for the data grid's: lines, column sizing, column moving (only
// with col_moving), tabs, editing, the shown editor and row selection; the base's other
// options stay as they are.
TGridOptions DB_Grid_Base_Options(TDBGridOptions options, bool col_moving, TGridOptions base);
// A change of one of the options the layout depends on.
bool DB_Grid_Options_Need_Layout(TDBGridOptions old_options, TDBGridOptions new_options);

// The indicator images, in image-list order.
enum TDBIndicator : int {
  diNone = -1,
  diArrow = 0,      // the active record
  diEdit = 1,       // the active record while the dataset edits
  diInsert = 2,     // the active record while the dataset inserts
  diMultiDot = 3,   // a selected record that is not the active one
  diMultiArrow = 4  // the active record when it is selected
};
// The glyph of a row: only the active record's row and selected rows get one.
TDBIndicator DB_Indicator_Of(TDataSetState state, bool active_record, bool selected);

// Whether a data cell is drawn highlighted. A painted record that the multi-selection
// holds always is; otherwise a selected cell is while the selection shows (always, or
// with the focus) and no update lock hides it (row selection shows it anyway).
struct THighlightInput {
  bool multi_select = false;
  bool link_active = false;
  bool record_selected = false;
  bool cell_selected = false;
  bool always_show_selection = false;
  bool focused = false;
  bool update_locked = false;
  bool row_select = false;
};
bool DB_Highlight_Cell(const THighlightInput& in);

// The column that stretches to fill the grid's width. widths: each data column's width,
// -1 or less for a hidden one. first_width: the column's width before it was first
// stretched (-1: not taken yet). Nothing changes for an index outside the columns or a
// hidden column.
struct TAutoResize {
  bool changed = false;
  int width = 0;        // the column's new width
  int first_width = -1;  // the remembered first width afterwards
};
TAutoResize Auto_Resize_Column(const std::vector<int>& widths, int index, bool indicator, int client_width,
                               int line_width, int max_auto_width, int first_width);

// Whether a field's value can be edited as text in the in-place editor: a binary BLOB
// only with a set-text handler; text BLOBs (memos) edit as text.
bool Field_Edits_As_Text(const TField& field);
// Whether a field may be given a new value from the grid at all: a data field (or a
// lookup field whose key fields are all present and writable) that is not read-only.
bool Field_Writable_From_Grid(const TField& field);

// The in-place editor's kinds, with their button and drop-down.
enum TEditStyle : uint8_t { esSimple = 0, esEllipsis = 1, esPickList = 2, esDataList = 3, esDate = 4 };
// The kind of editor a column gets. writable_grid: the grid is not read-only and its
// link is active and not read-only.
TEditStyle Edit_Style_Of(TMyColumn* column, bool writable_grid);
// The height of a pick list of `items` items: at most `rows` item heights, + 4.
int Pick_List_Height(int items, uint32_t rows, int item_height);

// The next data column right of `from` that the Enter walk stops on: one with a field
// that is not read-only (nor is its column), visible and selectable; with
// data_or_lookup_only a calculated field is passed over too. -1 when none follows.
int Next_Selectable_Column(const TMyDBGridColumns& columns, int from, bool data_or_lookup_only);

// The vertical scroll bar of a data grid as the platform counts it: a range, a page and a
// position. A sequenced dataset (record numbers known) shows the record number in a range
// of 1 .. records + page - 1; any other shows 0, 2 or 4 for its start, middle and end.
struct TDBScrollBar {
  int min = 0;
  int max = 0;
  int page = 0;
  int position = 0;
  bool operator==(const TDBScrollBar&) const = default;
};
// position_follows: the dataset is inactive, browsing or editing (inserting keeps the
// position it had, old_position).
TDBScrollBar DB_Scroll_Bar(bool sequenced, int record_count, int visible_rows, int rec_no, bool position_follows,
                           bool bof, bool eof, int old_position);
// Where a dragged thumb takes a sequenced dataset: its record number, within 1 .. count.
int DB_Thumb_Record(int position, int record_count);

// Boolean fields switched from the grid: a data field, neither it nor its column read-only.
bool Bool_Field_Switchable(const TField* field, const TMyColumn* column);
// Puts a browsing dataset into edit state and inverts the field (a null becomes true);
// false when the dataset could not edit or the field took no value.
bool Switch_Bool_Field(TDataSet& data_set, TField& field);

// The text of the delete question for a number of selected records.
QString Delete_Prompt_Text(int selected_count);
// The caption of the confirmation box.
QString Delete_Prompt_Caption();

}  // namespace zento
