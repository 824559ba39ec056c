/*
 * Decides what the list shows and finds, without touching a widget: it builds the query text with
 * its order, prepares the fields, searches by typed text, computes the window rectangle and copies
 * out the picked row. Opening and sorting both go through Run_Query, which sets up the fields
 * again each time. Three pieces of state tie the methods together: order_ drives the query, the
 * title markers and the search field; typed_ gathers the characters; searching_ tells Row_Changed
 * that a move comes from the code and must not clear them.
 */
#include "components/form_drop_down_logic.h"

#include "components/my_db_edit_logic.h"
#include "core/routines/greek_keyboard.h"
#include "database/data_set_field.h"
#include "database/fb/fb_attachment.h"

#include <algorithm>

namespace zento {

// The Greek texts are stored as UTF-8 bytes, so they become a QString through fromUtf8; reading
// them as Latin-1 would garble them.
const char* const Drop_Down_Default_Title = "Τίτλος";
const char* const Drop_Down_Ok_Caption = "[Enter] OK";
const char* const Drop_Down_Cancel_Caption = "[Esc] Ακυρο";
const char* const Drop_Down_Close_Caption = "[Esc] Κλείσιμο";
const char* const Drop_Down_Edit_Hint = "[F2] Διόρθωση επιλεγμένης εγγραφής";
const char* const Drop_Down_Add_Hint = "[F3] Νέα εγγραφή";
const char* const Drop_Down_Empty_Caption = "ΠΡΟΣΟΧΗ";

namespace form_drop_down_logic {

// The leading blank keeps the word apart from the expression in the SQL. Comparisons work on text
// without blanks, where the same ending reads DESC directly after the name.
const QString Desc_Suffix = QStringLiteral(" DESC");

// A caller's key value as a value to locate.
FbValue Value_Of(const QVariant& value) {
  // An empty key becomes an empty FbValue instead of a zero or an empty text, which could match a
  // real row.
  if (!value.isValid() || value.isNull()) return FbValue();
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long: return FbValue::int64(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return FbValue::real(value.toDouble());
    // Whatever is not a whole or floating number is located by its text form.
    default: return FbValue::text(value.toString());
  }
}

// The order as the marker rules compare it: its items joined, blanks removed.
QString Whole_Order(const QString& order) { return Drop_Down_Order_Items(order).join(QLatin1Char(',')); }

QString No_Blanks(const QString& text) {
  QString out;
  for (QChar c : text)
    if (!c.isSpace()) out += c;
  return out;
}

}  // namespace form_drop_down_logic

QString Drop_Down_Empty_Text(const std::optional<QString>& title) {
  QString text;
  // For the title Staff the message begins with "Staff" in quotes on a line of its own, ended by
  // the carriage return; without a title only the sentence remains.
  if (title) text = QLatin1Char('"') + *title + QLatin1Char('"') + QLatin1Char('\r');
  return text + QString::fromUtf8("** Δεν υπάρχουν εγγραφές. **");
}

QString Drop_Down_Refused_Char_Text(QChar ch, const QString& field_label) {
  return QString::fromUtf8("Ο χαρακτήρας ") + QLatin1Char('"') + ch + QLatin1Char('"') +
         QString::fromUtf8(" δεν είναι αποδεκτός για το πεδίο ") + field_label;
}

// Brings an order into a comparable form: "name desc, aa" becomes NAMEDESC and AA, and empty items
// vanish. The split knows nothing of brackets, so a function call with a comma falls into two
// items; joining them with commas, as Whole_Order does, puts it together again.
QStringList Drop_Down_Order_Items(const QString& order) {
  QStringList items;
  for (const QString& item : order.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QString plain = form_drop_down_logic::No_Blanks(item).toUpper();
    if (!plain.isEmpty()) items << plain;
  }
  return items;
}

TDrop_Down_Sort_Map::TDrop_Down_Sort_Map(const QStringList& entries) : entries_(entries) {}

// An entry counts by the part before its equals sign, compared without regard to case. An entry
// with no equals sign is enough to make the column sortable, and a memo column never is.
bool TDrop_Down_Sort_Map::Is_Sortable(const QString& field_name, bool memo) const {
  if (memo) return false;
  for (const QString& entry : entries_) {
    const QString name = entry.section(QLatin1Char('='), 0, 0).trimmed();
    if (name.compare(field_name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The first matching entry with a non-empty expression wins; otherwise the column sorts by its own
// name. With the entry "Name=last_name, aa" the field NAME gives "LAST_NAME, AA".
QString TDrop_Down_Sort_Map::Expression_Of(const QString& field_name) const {
  const QString upper = field_name.toUpper();
  for (const QString& entry : entries_) {
    const qsizetype equals = entry.indexOf(QLatin1Char('='));
    if (equals < 0) continue;
    if (entry.left(equals).trimmed().toUpper() != upper) continue;
    const QString expression = entry.mid(equals + 1).trimmed();
    if (!expression.isEmpty()) return expression.toUpper();
  }
  return upper;
}

// Clicks on one title alternate: from AA a click on NAME gives NAME, the next gives NAME DESC, and
// a third gives NAME again, because NAMEDESC no longer equals NAME. A click on another column
// always starts ascending.
QString Drop_Down_Order_After_Click(const QString& order, const QString& expression) {
  using namespace form_drop_down_logic;
  if (Whole_Order(order) == No_Blanks(expression).toUpper()) return expression + Desc_Suffix;
  return expression;
}

TSortMarker Drop_Down_Marker(const QString& order, const QString& expression) {
  using namespace form_drop_down_logic;
  const QString whole = Whole_Order(order);
  const QString plain = No_Blanks(expression).toUpper();
  // The whole order must match, not just its first item: with the order "NAME, AA" the column
  // sorting by NAME alone shows no marker.
  if (whole == plain) return smUp;
  if (whole == plain + QStringLiteral("DESC")) return smDown;
  return smNone;
}

TColor Drop_Down_Sorted_Title_Color(TColor background) { return Lighten_Color(background, 20) & 0x00FFFFFF; }

TColor Drop_Down_Sorted_Title_Font_Color(TColor background) {
  // The complement of the lightened title colour, so light titles get dark text: a lightened
  // 0xC0C0C0 would give 0x3F3F3F. The mask keeps only the three colour bytes, as the inversion
  // also sets the top one.
  return (~Color_To_Rgb(Drop_Down_Sorted_Title_Color(background))) & 0x00FFFFFF;
}

// Each column takes one pixel more than its width. With a scroll bar of 17, a bevel of 4 and
// columns of 100 and 200 the result is 17 + 8 + 4 + 101 + 201 = 331.
int Drop_Down_Needed_Width(int scroll_bar_width, int bevel, const QList<int>& column_widths) {
  int width = scroll_bar_width + 2 * bevel + 4;
  for (int column : column_widths) width += column + 1;
  return width;
}

// Placement 2 uses the anchor itself as the window, 1 lines up the right edges and the others the
// left edges. The width is settled first and never exceeds the work area. Right and bottom edges
// are computed as start plus size, because QRect's own right() and bottom() lie one pixel short of
// that.
QRect Drop_Down_Geometry(const TDrop_Down_Metrics& m) {
  if (m.Placement == 2) return m.Anchor;
  const QRect& area = m.Work_Area;
  const int width = std::min(std::max(m.Needed_Width, m.Min_Width), area.width());
  int left = 0;
  if (m.Placement == 1) {
    left = std::max(m.Anchor.left() + m.Anchor.width() - width, area.left());
  } else {
    left = m.Anchor.left();
    // A window that would cross the right edge is pushed back: 300 wide at 900 in an area ending
    // at 1024 starts at 724.
    if (left + width > area.left() + area.width()) left = area.left() + area.width() - width;
    left = std::max(left, area.left());
  }

  const int chrome = m.Title_Row_Height + 2 * m.Bevel + m.Bottom_Panel + m.Title_Area + 4;
  // At least 1, as the row height is a divisor further down.
  const int row = std::max(m.Row_Height, 1);
  int height = m.Design_Height;
  // Title row 21, bevel 4, bottom panel 32 and title area 44 give a chrome of 109. Ten rows of 20
  // then need 309 and fit into 380; fifty need 1109, so the height stays at 380 for now.
  const bool all_fit = m.Rows * row + chrome <= height;
  if (all_fit) height = m.Rows * row + chrome;

  const int anchor_bottom = m.Anchor.top() + m.Anchor.height();
  const int area_bottom = area.top() + area.height();
  int top = 0;
  // An empty list always opens below, even if it passes the area's bottom.
  if (anchor_bottom + height > area_bottom && m.Rows > 0) {
    // Upwards: a list that does not fit takes the whole rows above the anchor.
    if (!all_fit) {
      // With the anchor at 700, the area starting at 0 and the figures above, 591 pixels hold 29
      // rows, so the height becomes 689 and the top 11.
      const int rows_above = std::max((m.Anchor.top() - area.top() - chrome) / row, 0);
      height = chrome + rows_above * row;
    }
    top = m.Anchor.top() - height;
    if (top < area.top()) top = area.top() + 1;
  } else {
    // Below: at most the space down to the area's bottom, in whole rows, one row fewer
    // than fit when not all do (the horizontal scroll bar takes its place).
    top = anchor_bottom;
    if (m.Rows > 0) {
      const int rows_fit = std::max((std::min(height, area_bottom - top) - chrome) / row, 0);
      // Of fifty rows 13 would fit into 380, so 12 are given and the height is 349. Ten rows fit
      // completely and keep their 309.
      height = chrome + (m.Rows <= rows_fit ? m.Rows : std::max(rows_fit - 1, 0)) * row;
    }
  }
  return QRect(left, top, width, height);
}

TForm_Drop_Down_Logic::TForm_Drop_Down_Logic(TDrop_Down_Options& options)
    : options_(options), sort_map_(options.Sort_Map) {
  // Without a first order the list sorts by the key field. Upper case from the start matches the
  // upper-case expressions that a title click puts here.
  order_ = (options_.First_Order.trimmed().isEmpty() ? options_.Key_Field : options_.First_Order).toUpper();
  if (options_.Database) {
    // The query is built on this transaction, so it has to exist first. Without a database both
    // stay null, and Run_Query reports that as an error.
    trans_ = std::make_unique<FbTransaction>(*options_.Database, FbTransactionOptions::readOnlyCommitted(),
                                             QStringLiteral("Trans"));
    q_ = std::make_unique<TQueryDataSet>(*options_.Database, *trans_, QStringLiteral("Q"));
    q_->ReadOnly = true;
  }
}

TForm_Drop_Down_Logic::~TForm_Drop_Down_Logic() {
  // The query is closed before the transaction it reads through ends. The transaction is
  // read-only, so rolling it back discards no data.
  if (q_) q_->Close();
  if (trans_ && trans_->isActive()) trans_->rollback();
}

// The order clause is appended as text, so Select_SQL must not bring an "order by" of its own. The
// line break keeps the clause effective even if the select ends in a line comment.
QString TForm_Drop_Down_Logic::Query_Text() const {
  return options_.Select_SQL + QStringLiteral("\n order by ") + order_ + QLatin1Char(' ');
}

bool TForm_Drop_Down_Logic::Run_Query(QString& why) {
  if (!q_) {
    why = QStringLiteral("The list has no database.");
    return false;
  }
  q_->Close();
  q_->SelectSQL = Query_Text();
  q_->Params = options_.Select_Params;
  // Cleared before opening, so that after a failure Row_Color finds no field left over from the
  // previous result.
  color_field_ = nullptr;
  if (!q_->Open()) {
    why = q_->Last_Error_Text();
    return false;
  }
  color_field_ = q_->FindField(QStringLiteral("COLOR"));
  After_Open();
  return true;
}

bool TForm_Drop_Down_Logic::Open(bool& show_window, QString& why) {
  show_window = false;
  if (!Run_Query(why)) return false;
  // An empty result is still a success; show_window alone tells the caller whether there is reason
  // to show the list. An editable list is shown empty so that a row can be added.
  show_window = !q_->IsEmpty() || options_.Editable;
  return true;
}

void TForm_Drop_Down_Logic::After_Open() {
  const int count = q_->FieldCount();
  for (int i = 0; i < count; ++i) {
    TField& field = *q_->Fields(i);
    if (options_.Display_Widths) {
      const QList<int>& widths = *options_.Display_Widths;
      // Widths and labels go by field position, hidden fields included. With three fields and the
      // widths 0 and 20, only the second is shown: 0 hides a field, and so does a missing entry.
      // If the caller gives no widths at all, just the key field is hidden and labels are not
      // applied.
      const int width = i < widths.size() ? widths[i] : 0;
      field.Visible = width != 0;
      if (width != 0) {
        if (options_.Display_Labels && i < options_.Display_Labels->size())
          field.DisplayLabel = options_.Display_Labels->at(i);
        field.SetDisplayWidth(width);
      }
    } else {
      field.Visible = field.FieldName().compare(options_.Key_Field, Qt::CaseInsensitive) != 0;
    }
    if (options_.Alignments && i < options_.Alignments->size())
      field.SetAlignment(Horizontal_Alignment(options_.Alignments->at(i)));
    // Runs after the caller's alignments and so overrides them for dates, times and booleans. In
    // these formats mm is the month and nn the minutes.
    switch (field.DataType()) {
      case TFieldType::ftDate:
        field.DisplayFormat = QStringLiteral("dd/mm/yyyy");
        field.SetAlignment(Qt::AlignRight);
        break;
      case TFieldType::ftTime:
        field.DisplayFormat = QStringLiteral("hh:nn");
        field.SetAlignment(Qt::AlignRight);
        break;
      case TFieldType::ftDateTime:
        field.DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
        field.SetAlignment(Qt::AlignRight);
        break;
      case TFieldType::ftBoolean: field.SetAlignment(Qt::AlignHCenter); break;
      default: break;
    }
  }
}

std::optional<TColor> TForm_Drop_Down_Logic::Row_Color() const {
  if (!color_field_ || color_field_->IsNull()) return std::nullopt;
  return static_cast<TColor>(color_field_->AsInteger());
}

void TForm_Drop_Down_Logic::Locate_Key_Value() {
  const QVariant& key = options_.Key_Value;
  if (!q_ || !q_->Active() || key.isNull() || !key.isValid() || key.toString().isEmpty()) return;
  // The flag makes Row_Changed keep the typed text while Locate moves the row; each programmed
  // move here is wrapped this way, and the flag must be lowered afterwards or the operator's own
  // moves would no longer clear the text.
  searching_ = true;
  q_->Locate(options_.Key_Field, {form_drop_down_logic::Value_Of(key)});
  searching_ = false;
}

bool TForm_Drop_Down_Logic::Edit_Visible() const {
  return options_.Editable && !options_.Table_Name.isEmpty() && static_cast<bool>(options_.Edit_Routine);
}

bool TForm_Drop_Down_Logic::Add_Visible() const {
  return options_.Editable && !options_.Table_Name.isEmpty() && static_cast<bool>(options_.Add_Routine);
}

bool TForm_Drop_Down_Logic::Row_Accepted() const {
  if (!q_ || !q_->Active() || q_->IsEmpty()) return false;
  return !options_.Row_Check || options_.Row_Check(*q_);
}

QString TForm_Drop_Down_Logic::Cancel_Caption() const {
  return QString::fromUtf8(options_.Pick_Mode == 0 ? Drop_Down_Close_Caption : Drop_Down_Cancel_Caption);
}

bool TForm_Drop_Down_Logic::Is_Sortable(const TField& field) const {
  return sort_map_.Is_Sortable(field.FieldName(), field.DataType() == TFieldType::ftMemo);
}

QString TForm_Drop_Down_Logic::Sort_Expression(const TField& field) const {
  return sort_map_.Expression_Of(field.FieldName());
}

TSortMarker TForm_Drop_Down_Logic::Marker_Of(const TField& field) const {
  return Drop_Down_Marker(order_, Sort_Expression(field));
}

TField* TForm_Drop_Down_Logic::Search_Field() const {
  if (!q_ || !q_->Active()) return nullptr;
  const QStringList items = Drop_Down_Order_Items(order_);
  // Typing searches the field the list is sorted by, shown or hidden. If the first order item is
  // descending, or no field has it as its expression, the first visible field is used.
  if (!items.isEmpty() && !items.front().endsWith(QStringLiteral("DESC"))) {
    for (int i = 0; i < q_->FieldCount(); ++i) {
      TField* field = q_->Fields(i);
      if (form_drop_down_logic::No_Blanks(Sort_Expression(*field)) == items.front()) return field;
    }
  }
  for (int i = 0; i < q_->FieldCount(); ++i)
    if (q_->Fields(i)->Visible) return q_->Fields(i);
  return nullptr;
}

bool TForm_Drop_Down_Logic::Title_Click(const TField& field) {
  if (!Is_Sortable(field)) return false;
  // The new order is stored before the query runs and stays even if opening fails. The typed text
  // goes, since the search field may now be another one.
  order_ = Drop_Down_Order_After_Click(order_, Sort_Expression(field));
  typed_.clear();
  return Reopen_Keeping_Row();
}

bool TForm_Drop_Down_Logic::Locate_Text(TField& field, const QString& text) {
  TLocateOptions options;
  options.partialKey = true;
  // Numbers have no case, so only the other types are compared without regard to it. The partial
  // key lets "PA" find the first row starting with it.
  options.caseInsensitive = !Is_Numeric_Field(field.DataType());
  return q_->Locate(field.FieldName(), {FbValue(text)}, options);
}

TType_Ahead TForm_Drop_Down_Logic::Type_Char(QChar ch) {
  refused_text_.clear();
  TField* field = Search_Field();
  if (!field) return TType_Ahead::No_Field;
  // A character the field cannot hold is turned away before it reaches typed_, so the text typed
  // so far stays usable.
  if (!field->IsValidChar(ch)) {
    refused_text_ = Drop_Down_Refused_Char_Text(ch, field->DisplayName());
    return TType_Ahead::Refused;
  }
  typed_ += ch.toUpper();
  searching_ = true;
  bool found = Locate_Text(*field, typed_);
  // Text typed with the wrong keyboard layout still finds its row: it is tried as typed, then
  // turned into Greek, then into Latin letters. typed_ keeps the original characters, also when
  // all three attempts fail.
  if (!found && !Is_Numeric_Field(field->DataType())) {
    found = Locate_Text(*field, Latin_To_Greek_Str(typed_, true));
    if (!found) found = Locate_Text(*field, Greek_To_Latin_Str(typed_, true));
  }
  searching_ = false;
  return found ? TType_Ahead::Located : TType_Ahead::Not_Found;
}

// Only shortens the text, with no effect when it is empty; the row stays where it is until the
// next character searches again.
void TForm_Drop_Down_Logic::Backspace() { typed_.chop(1); }

void TForm_Drop_Down_Logic::Row_Changed() {
  if (!searching_) typed_.clear();
}

bool TForm_Drop_Down_Logic::Reopen_Keeping_Row(const QVariant& new_aa) {
  if (!q_) return false;
  // Paired with EnableControls at the end; no return may come between them, or the grid would stay
  // cut off from the data.
  q_->DisableControls();
  QVariant remembered;
  if (q_->Active()) {
    // Read before Run_Query closes the result. The row is recognised by a column named AA, so a
    // select without it reopens without returning to its row.
    if (const TField* aa = q_->FindField(QStringLiteral("AA")); aa && !aa->IsNull()) remembered = aa->Value().toVariant();
  }
  QString why;
  searching_ = true;
  const bool opened = Run_Query(why);
  if (opened && q_->FindField(QStringLiteral("AA"))) {
    bool found = false;
    if (new_aa.isValid() && !new_aa.isNull()) found = q_->Locate(QStringLiteral("AA"), {form_drop_down_logic::Value_Of(new_aa)});
    // The remembered row is tried only if no new key came or its row is not in the result, for
    // example because the select filters it out.
    if (!found && remembered.isValid()) q_->Locate(QStringLiteral("AA"), {form_drop_down_logic::Value_Of(remembered)});
  }
  searching_ = false;
  q_->EnableControls();
  return opened;
}

void TForm_Drop_Down_Logic::Pick() {
  if (!q_ || !q_->Active() || q_->IsEmpty()) return;
  // Without such a column the caller's Key_Value stays as it was.
  if (const TField* key = q_->FindField(options_.Key_Field)) options_.Key_Value = key->Value().toVariant();
  options_.Row_Values.clear();
  // Hidden fields are included, so an index in Row_Values equals the field's position in the
  // select.
  for (int i = 0; i < q_->FieldCount(); ++i) options_.Row_Values << q_->Fields(i)->Value().toVariant();
}

}  // namespace zento
