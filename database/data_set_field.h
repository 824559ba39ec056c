#pragma once
// One field of a dataset: what a column of the select (or of a memory table) holds, how
// it is shown and how typed text becomes its value. A field reads and writes the record
// its dataset has current (or the row the dataset is painting, see TDataSet::TRowReader).
//
// Kinds: a data field holds a column; a calculated field is filled by the dataset's
// OnCalcFields; a lookup field shows the result field of the record of another dataset
// whose lookup key fields equal this record's key fields.

#include "database/fb/fb_value.h"
#include "platform/date_time.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>

namespace zento {

class TDataSet;

// The kinds of values, with Firebird's column types mapped onto them.
enum class TFieldType {
  ftUnknown,
  ftString,     // VARCHAR
  ftFixedChar,  // CHAR
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftFloat,      // FLOAT, DOUBLE PRECISION
  ftBCD,        // NUMERIC and DECIMAL with a scale
  ftBoolean,    // BOOLEAN, and SMALLINT columns the dataset is told are flags
  ftDate,
  ftTime,
  ftDateTime,   // TIMESTAMP
  ftMemo,       // a text BLOB
  ftBlob,       // a binary BLOB
};

enum class TFieldKind { fkData, fkCalculated, fkLookup };

// The type a value of a Firebird column has.
TFieldType Field_Type_Of(FbValue::Kind kind);

class TField {
 public:
  using TFieldGetTextEvent = std::function<void(TField& sender, QString& text, bool display_text)>;
  using TFieldSetTextEvent = std::function<void(TField& sender, const QString& text)>;
  using TValidCharEvent = std::function<bool(const TField& sender, QChar ch)>;

  TField(TDataSet& data_set, const QString& name, TFieldType type, int size = 0,
         TFieldKind kind = TFieldKind::fkData);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  TDataSet& DataSet() const { return data_set_; }
  const QString& FieldName() const { return name_; }
  // The full name: a field of a nested object would be dotted; ours are flat.
  const QString& FullName() const { return name_; }
  // Its place in the dataset's field list; a new place moves it there (the dataset's
  // records keep their values) and tells the controls that the layout changed.
  int Index() const { return index_; }
  void SetIndex(int index);
  // Where the records keep its value: fixed while the field lives, whatever its index.
  int Value_Slot() const { return slot_; }
  TFieldType DataType() const { return type_; }
  TFieldKind FieldKind() const { return kind_; }
  bool Calculated() const { return kind_ == TFieldKind::fkCalculated; }
  bool Lookup() const { return kind_ == TFieldKind::fkLookup; }
  // Characters of a text field (0 for the others); a numeric field's scale in Scale.
  int Size() const { return size_; }
  int Scale = 0;

  QString DisplayLabel;
  // A mark of the window's own; a grid layout file leaves the visibility of a column
  // whose field has one as the window set it.
  int Tag = 0;
  // The display label, else the field name.
  QString DisplayName() const { return DisplayLabel.isEmpty() ? name_ : DisplayLabel; }
  // Characters the field shows in a grid column: its size for text, a type's own width
  // otherwise, until set.
  int DisplayWidth() const;
  void SetDisplayWidth(int width) { display_width_ = width; }

  // Patterns of platform/format_settings.h: numbers take Format_Float patterns, dates and
  // times Format_Date_Time ones. An empty edit format takes the display format (numbers)
  // or the regional short date (dates).
  QString DisplayFormat;
  QString EditFormat;
  // A booleans' two texts "true;false" (display and edit text).
  QString DisplayValues;
  QString EditMask;
  // Horizontal: numbers are right-aligned, everything else left, until set.
  Qt::Alignment Alignment() const;
  void SetAlignment(Qt::Alignment alignment) { alignment_ = alignment & Qt::AlignHorizontal_Mask; }
  bool ReadOnly = false;
  bool Visible = true;
  bool Required = false;
  // Whether posts write this field (a column of a joined table is shown only).
  bool Updatable = true;

  // Lookup fields: the dataset searched, its key fields ("A;B"), this dataset's fields
  // that hold the key values, and the field of the found record shown.
  TDataSet* LookupDataSet = nullptr;
  QString LookupKeyFields;
  QString KeyFields;
  QString LookupResultField;

  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;
  // Replaces the type's own test of a typed character.
  TValidCharEvent OnValidChar;

  // The value in the record being read; null for a field of a closed dataset.
  FbValue Value() const;
  bool IsNull() const { return Value().isNull(); }
  QString AsString() const;
  int32_t AsInteger() const;
  int64_t AsLargeInt() const;
  double AsFloat() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;

  // Writers: only while the dataset is in edit or insert state (false otherwise, and for
  // read-only or calculated fields outside the dataset's calculation). The value takes
  // the field's type (a text "12" in an integer field is 12); text that is no value of
  // the type is refused (false, Last_Error of the dataset says why).
  bool SetValue(const FbValue& value);
  bool SetAsString(const QString& text) { return SetText(text); }
  bool SetAsInteger(int64_t value);
  bool SetAsFloat(double value);
  bool SetAsBoolean(bool value);
  bool SetAsDateTime(TDateTime value);
  bool Clear() { return SetValue(FbValue()); }

  // What a grid cell shows, and what an editor starts with.
  QString DisplayText() const;
  QString EditText() const;
  // Typed text into the value: OnSetText when assigned, else the type's parse (an empty
  // text is null). False when the text is no value of the type.
  bool SetText(const QString& text);
  // Whether a character may be typed into the field.
  bool IsValidChar(QChar ch) const;
  // Whether a value of the field may be changed at all (its dataset's rule apart).
  bool CanModify() const;

  // The text of a value as this field shows it (display or edit form).
  QString Format_Value(const FbValue& value, bool display) const;
  // A text typed for this field as its value; false (and `why`) when it is none.
  bool Parse_Text(const QString& text, FbValue& out, QString* why) const;

 private:
  friend class TDataSet;
  QString Text(bool display) const;

  TDataSet& data_set_;
  QString name_;
  TFieldType type_;
  int size_;
  TFieldKind kind_;
  int index_ = -1;
  int slot_ = -1;
  int display_width_ = -1;
  Qt::Alignment alignment_;  // none: the type's own
};

// The value of `value` converted to a field type: integers from text, text from numbers.
// False when it does not convert.
bool Convert_To_Field_Type(const FbValue& value, TFieldType type, int scale, FbValue& out);

}  // namespace zento
