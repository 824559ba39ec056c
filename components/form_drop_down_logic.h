#pragma once
// What the database pick list (Show_Drop_Down, form_drop_down.h) decides without widgets:
// the query with its order, the fields' look after each open, the title sort, the
// type-ahead search, keeping the row over a reopening, the edit and add rules, the
// picked values and where the window opens.
//
// The select text is program text that the caller takes from a named routine of the
// data module; the list adds only its ORDER BY, made from the caller's first order and
// the expressions of its sort map, never from anything typed. The type-ahead search
// locates rows among the fetched records, not through SQL.
//
// Its texts are Greek in every language.

#include "components/alignment.h"
#include "components/color_logic.h"
#include "components/rx_db_grid_logic.h"
#include "database/fb/fb_transaction.h"
#include "database/fb/fb_value.h"
#include "database/query_data_set.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace zento {

class FbAttachment;
class TDataSet;
class TField;

// The caller's routines. The grid window is the list's grid; rectangles are in its
// coordinates.
using TDrop_Down_Check_Routine = std::function<bool(TDataSet& data_set)>;
using TDrop_Down_Add_Routine =
    std::function<bool(QWidget* grid, const QRect& grid_rect, const QString& user_data, QVariant& new_key,
                       const QString& extra_text, const QString& default_text)>;
using TDrop_Down_Edit_Routine = std::function<bool(QWidget* grid, const QRect& cell_rect, const QVariant& key_value,
                                                   const QString& extra_text, const QString& selected_field)>;

// The arguments of Show_Drop_Down, in their order.
struct TDrop_Down_Options {
  QWidget* Parent = nullptr;  // none: Anchor is in screen coordinates
  QRect Anchor;               // the caller's control, in Parent's client coordinates
  FbAttachment* Database = nullptr;
  QString Select_SQL;  // without ORDER BY
  // The values of Select_SQL's "?" markers, in their order: outside values never go into
  // the text.
  FbParams Select_Params;
  // Per field: 0 hides it, else its display width. Without widths only the key is hidden.
  std::optional<QList<int>> Display_Widths;
  // With the widths: the label of each field.
  std::optional<QStringList> Display_Labels;
  // Per field, for as many fields as both have.
  std::optional<QList<TAlignment>> Alignments;
  QString Key_Field;
  // In: the row to select when the list opens (none when null or empty); out: the
  // picked row's key.
  QVariant Key_Value;
  // Out: every field value of the picked row, in field order.
  QVariantList Row_Values;
  // The columns that sort by a title click: "FIELD" or "FIELD=expression".
  QStringList Sort_Map;
  // The first ORDER BY; empty: the key field.
  QString First_Order;
  // The title area's text; none hides the title area.
  std::optional<QString> Title;
  bool Editable = false;
  QString Table_Name;
  TDrop_Down_Check_Routine Row_Check;
  TDrop_Down_Add_Routine Add_Routine;
  TDrop_Down_Edit_Routine Edit_Routine;
  QString User_Data;
  QString Default_Text;
  int Placement = 0;  // 0 under the anchor's left edge, 1 under its right edge, 2 on it
  QString Extra_Text;
  int Pick_Mode = 1;  // 1 Enter and double click pick; 0 browse, they edit
};

// The window's texts.
extern const char* const Drop_Down_Default_Title;
extern const char* const Drop_Down_Ok_Caption;
extern const char* const Drop_Down_Cancel_Caption;
extern const char* const Drop_Down_Close_Caption;
extern const char* const Drop_Down_Edit_Hint;
extern const char* const Drop_Down_Add_Hint;
extern const char* const Drop_Down_Empty_Caption;

// The message of an empty result: the title in double quotes and a carriage return when
// there is one, then "** Δεν υπάρχουν εγγραφές. **".
QString Drop_Down_Empty_Text(const std::optional<QString>& title);
// The message of a character the search field refuses.
QString Drop_Down_Refused_Char_Text(QChar ch, const QString& field_label);

// The items of an order text, split at commas with every blank removed, upper case.
QStringList Drop_Down_Order_Items(const QString& order);

// The title sort of the sort map.
class TDrop_Down_Sort_Map {
 public:
  explicit TDrop_Down_Sort_Map(const QStringList& entries);
  bool Empty() const { return entries_.isEmpty(); }
  // A column whose field the map names (by itself or before "=") sorts; memo fields never.
  bool Is_Sortable(const QString& field_name, bool memo) const;
  // The expression after "=" of the field's entry when it is not empty, else the field
  // name; upper case.
  QString Expression_Of(const QString& field_name) const;

 private:
  QStringList entries_;
};

// What a title click makes of the order: the expression followed by " DESC" when it is
// the whole order (ascending), else the expression alone.
QString Drop_Down_Order_After_Click(const QString& order, const QString& expression);
// The marker of a column with that expression under the order.
TSortMarker Drop_Down_Marker(const QString& order, const QString& expression);
// The sorted column's title: the background lightened by 20 % and the font in the inverse
// colour.
TColor Drop_Down_Sorted_Title_Color(TColor background);
TColor Drop_Down_Sorted_Title_Font_Color(TColor background);

// Where the window opens.
struct TDrop_Down_Metrics {
  QRect Anchor;     // screen coordinates
  QRect Work_Area;  // screen coordinates
  int Placement = 0;
  int Needed_Width = 0;    // Drop_Down_Needed_Width of the visible columns
  int Design_Height = 0;   // the window's height before it is placed
  int Row_Height = 0;
  int Title_Row_Height = 0;  // 0 without display labels
  int Bevel = 4;
  int Bottom_Panel = 32;
  int Title_Area = 0;  // 0 when the title area is hidden
  int Rows = 0;
  int Min_Width = 300;
};
// The frame's width the columns need: the vertical scroll bar, both bevels, 4, and each
// column's width + 1.
int Drop_Down_Needed_Width(int scroll_bar_width, int bevel, const QList<int>& column_widths);
QRect Drop_Down_Geometry(const TDrop_Down_Metrics& metrics);

// The outcome of a typed character.
enum class TType_Ahead { Located, Not_Found, Refused, No_Field };

class TForm_Drop_Down_Logic {
 public:
  // The options stay the caller's; the query runs on their database.
  explicit TForm_Drop_Down_Logic(TDrop_Down_Options& options);
  ~TForm_Drop_Down_Logic();
  TForm_Drop_Down_Logic(const TForm_Drop_Down_Logic&) = delete;
  TForm_Drop_Down_Logic& operator=(const TForm_Drop_Down_Logic&) = delete;

  TDrop_Down_Options& Options() const { return options_; }
  TQueryDataSet& Q() { return *q_; }

  // The ORDER macro: the first order, or the key field, in upper case at first.
  const QString& Order() const { return order_; }
  // The select followed by its ORDER BY.
  QString Query_Text() const;

  // Opens the query (the after-open step too) and says whether the window opens: rows,
  // or editable. False with `why` when the query failed.
  bool Open(bool& show_window, QString& why);
  // Hides, labels, sizes and aligns the fields; formats dates and times.
  void After_Open();
  // The field COLOR of the result, when it has one: the row background.
  bool Has_Color_Field() const { return color_field_ != nullptr; }
  std::optional<TColor> Row_Color() const;

  // The key value given in: its row becomes current (nothing when null or empty).
  void Locate_Key_Value();

  // Buttons.
  bool Ok_Visible() const { return options_.Pick_Mode != 0; }
  bool Edit_Visible() const;
  bool Add_Visible() const;
  // The current row may be edited: an open non-empty query and the check routine (when
  // given) accepting it.
  bool Row_Accepted() const;
  bool Edit_Enabled() const { return Edit_Visible() && Row_Accepted(); }
  QString Cancel_Caption() const;

  // Sorting.
  const TDrop_Down_Sort_Map& Sort_Map() const { return sort_map_; }
  bool Is_Sortable(const TField& field) const;
  QString Sort_Expression(const TField& field) const;
  TSortMarker Marker_Of(const TField& field) const;
  // The field the typed text is matched against: that of the first ascending order item,
  // else the first visible field; none when there is no such field.
  TField* Search_Field() const;
  // A click on the title of the field's column: the new order, the typed text cleared,
  // the query reopened keeping the row. False when the column does not sort or the
  // reopening failed.
  bool Title_Click(const TField& field);

  // Type-ahead.
  const QString& Typed_Text() const { return typed_; }
  TType_Ahead Type_Char(QChar ch);
  // Backspace: the last typed character goes, the row stays.
  void Backspace();
  // The current row moved otherwise than by the search: the typed text goes.
  void Row_Changed();
  // The message of the last refused character.
  const QString& Refused_Text() const { return refused_text_; }

  // Closes and opens the query again with the current order, the row found again by its
  // AA (after adding: the new row's AA first). False when the reopening failed.
  bool Reopen_Keeping_Row(const QVariant& new_aa = QVariant());

  // Stores the current row's key value and all field values into the options.
  void Pick();

 private:
  bool Run_Query(QString& why);
  bool Locate_Text(TField& field, const QString& text);

  TDrop_Down_Options& options_;
  std::unique_ptr<FbTransaction> trans_;
  std::unique_ptr<TQueryDataSet> q_;
  TDrop_Down_Sort_Map sort_map_;
  QString order_;
  QString typed_;
  QString refused_text_;
  TField* color_field_ = nullptr;
  bool searching_ = false;
};

}  // namespace zento
