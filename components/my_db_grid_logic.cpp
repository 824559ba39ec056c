/*
 * Works out the data grid's decisions from the values, columns and fields handed in: options for
 * the base grid, row marks, highlighting, column widths, editor styles and scroll ranges. Apart
 * from Switch_Bool_Field, which can start an edit and set a field, the functions only compute an
 * answer. Edit_Style_Of relies on Field_Writable_From_Grid for lookup columns, and its result
 * decides which popup the cell editor offers.
 */
#include "components/my_db_grid_logic.h"

#include <algorithm>

namespace zento {

TDBGridOptions DB_Grid_Clean_Options(TDBGridOptions options) {
  // Row selection wins over editing, so both editor options go when it is set.
  if (options & dgRowSelect) options &= static_cast<TDBGridOptions>(~(dgEditing | dgAlwaysShowEditor));
  return options;
}

TGridOptions DB_Grid_Base_Options(TDBGridOptions options, bool col_moving, TGridOptions base) {
  options = DB_Grid_Clean_Options(options);
  const TGridOptions driven = goFixedVertLine | goVertLine | goFixedHorzLine | goHorzLine | goColSizing | goColMoving |
                              goTabs | goEditing | goAlwaysShowEditor | goRowSelect;
  // The options driven from here are cleared first, so one switched off really disappears; other
  // base options pass through.
  TGridOptions result = base & static_cast<TGridOptions>(~driven);
  if (options & dgColLines) result |= goFixedVertLine | goVertLine;
  if (options & dgRowLines) result |= goFixedHorzLine | goHorzLine;
  if (options & dgColumnResize) {
    result |= goColSizing;
    if (col_moving) result |= goColMoving;
  }
  if (options & dgTabs) result |= goTabs;
  if (options & dgEditing) result |= goEditing;
  if (options & dgAlwaysShowEditor) result |= goAlwaysShowEditor;
  if (options & dgRowSelect) result |= goRowSelect;
  return result;
}

bool DB_Grid_Options_Need_Layout(TDBGridOptions old_options, TDBGridOptions new_options) {
  const TDBGridOptions layout = dgEditing | dgAlwaysShowEditor | dgTitles | dgIndicator | dgColLines | dgRowLines |
                                dgRowSelect | dgAlwaysShowSelection;
  // The exclusive or leaves just the changed bits, so a change of dgTabs or dgColumnResize alone
  // needs no new layout.
  return ((old_options ^ new_options) & layout) != 0;
}

TDBIndicator DB_Indicator_Of(TDataSetState state, bool active_record, bool selected) {
  if (!active_record && !selected) return diNone;
  // Editing and inserting take precedence over the selection mark on the active record.
  if (active_record && state == TDataSetState::dsEdit) return diEdit;
  if (active_record && state == TDataSetState::dsInsert) return diInsert;
  if (selected) return active_record ? diMultiArrow : diMultiDot;
  return diArrow;
}

bool DB_Highlight_Cell(const THighlightInput& in) {
  if (in.multi_select && in.link_active && in.record_selected) return true;
  return in.cell_selected && (in.always_show_selection || in.focused) && (!in.update_locked || in.row_select);
}

TAutoResize Auto_Resize_Column(const std::vector<int>& widths, int index, bool indicator, int client_width,
                               int line_width, int max_auto_width, int first_width) {
  TAutoResize result;
  result.first_width = first_width;
  if (index < 0 || index >= static_cast<int>(widths.size())) return result;
  const int own = widths[static_cast<size_t>(index)];
  if (own < 0) return result;  // a hidden column is not stretched
  int others = indicator ? 12 : 0;
  // Hidden columns, with a negative width, take no room. For widths 100, 60 and -1, index 0, line
  // width 1, no indicator and a client width of 300, others is 61 and room is 238.
  for (size_t i = 0; i < widths.size(); ++i)
    if (static_cast<int>(i) != index && widths[i] >= 0) others += widths[i] + line_width;
  const int room = client_width - others - 1;
  if (client_width >= own + others) {
    // The width before the first stretch is kept, with -1 for not yet known. In the example 100 is
    // remembered; when the client later shrinks to 250, 238 + 61 no longer fits and the column
    // returns to 100.
    if (result.first_width == -1) result.first_width = own;
    result.width = max_auto_width >= 1 && max_auto_width < room ? max_auto_width : room;
    result.changed = result.width != own;
  } else if (result.first_width != -1) {
    result.width = result.first_width;
    result.changed = result.width != own;
  }
  return result;
}

bool Field_Edits_As_Text(const TField& field) {
  return field.DataType() != TFieldType::ftBlob || static_cast<bool>(field.OnSetText);
}

bool Field_Writable_From_Grid(const TField& field) {
  if (field.ReadOnly || field.Calculated()) return false;
  if (!field.Lookup()) return true;
  // A lookup field writes its key fields.
  const QStringList keys = field.KeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (keys.isEmpty()) return false;
  // One key field that is missing, read-only or not a data field makes the whole lookup
  // unwritable.
  for (const QString& name : keys) {
    const TField* key = field.DataSet().FindField(name.trimmed());
    if (!key || key->ReadOnly || key->FieldKind() != TFieldKind::fkData) return false;
  }
  return true;
}

TEditStyle Edit_Style_Of(TMyColumn* column, bool writable_grid) {
  if (!column) return esSimple;
  // The ellipsis is decided before the field is looked at, so such a column has its button even
  // without a field.
  if (column->ButtonStyle() == cbsEllipsis) return esEllipsis;
  if (column->ButtonStyle() == cbsNone) return esSimple;
  TField* field = column->Field();
  if (!field) return esSimple;
  if (field->Lookup()) {
    // For a lookup only a read-only setting assigned to the column itself counts.
    const bool explicitly_read_only = column->Is_Assigned(cvReadOnly) && column->ReadOnly();
    return Field_Writable_From_Grid(*field) && field->DataSet().CanModify() && !explicitly_read_only && writable_grid
               ? esDataList
               : esSimple;
  }
  if (column->Has_Pick_List() && !column->PickList().isEmpty() && !column->ReadOnly()) return esPickList;
  if ((field->DataType() == TFieldType::ftDate || field->DataType() == TFieldType::ftDateTime) && !column->ReadOnly())
    return esDate;
  return esSimple;
}

int Pick_List_Height(int items, uint32_t rows, int item_height) {
  // The 64-bit type lets a signed count and unsigned rows be compared. Three items, 7 rows and
  // height 15 give 49.
  const int shown = std::min<int64_t>(std::max(items, 0), rows);
  return shown * item_height + 4;
}

int Next_Selectable_Column(const TMyDBGridColumns& columns, int from, bool data_or_lookup_only) {
  // Starting from -1 looks at column 0 first. The search doesn't wrap; -1 tells the caller that no
  // column follows.
  for (int i = std::max(from + 1, 0); i < columns.Count(); ++i) {
    TMyColumn* column = columns.Items(i);
    const TField* field = column->Field();
    if (!field || field->ReadOnly || column->ReadOnly()) continue;
    if (data_or_lookup_only && field->Calculated()) continue;
    if (column->Visible() && column->Selectable) return i;
  }
  return -1;
}

TDBScrollBar DB_Scroll_Bar(bool sequenced, int record_count, int visible_rows, int rec_no, bool position_follows,
                           bool bof, bool eof, int old_position) {
  TDBScrollBar bar;
  if (sequenced) {
    bar.min = 1;
    bar.page = std::max(visible_rows, 0);
    // With 100 records and 10 visible rows max is 109, so max - page + 1 is 100, the last record.
    bar.max = std::max(record_count, 0) + bar.page - 1;
    bar.position = position_follows ? rec_no : old_position;
  } else {
    bar.min = 0;
    bar.max = 4;
    bar.page = 0;
    // Without record numbers the thumb knows three places: start, middle and end. An empty dataset
    // that is at both ends shows the start.
    bar.position = bof ? 0 : eof ? 4 : 2;
  }
  return bar;
}

// The upper bound is at least 1 because clamp needs its bounds in order, even with no records.
int DB_Thumb_Record(int position, int record_count) { return std::clamp(position, 1, std::max(record_count, 1)); }

bool Bool_Field_Switchable(const TField* field, const TMyColumn* column) {
  return field && column && !field->ReadOnly && !column->ReadOnly() && field->FieldKind() == TFieldKind::fkData;
}

bool Switch_Bool_Field(TDataSet& data_set, TField& field) {
  if (data_set.State() == TDataSetState::dsBrowse && !data_set.Edit()) return false;
  if (data_set.State() != TDataSetState::dsEdit && data_set.State() != TDataSetState::dsInsert) return false;
  // Null and false become true, and true becomes false.
  return field.SetAsBoolean(field.IsNull() || !field.AsBoolean());
}

QString Delete_Prompt_Text(int selected_count) {
  return selected_count < 2 ? QStringLiteral("Delete record?") : QStringLiteral("Delete all selected records?");
}

QString Delete_Prompt_Caption() { return QStringLiteral("Confirm"); }

}  // namespace zento
