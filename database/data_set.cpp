/*
 * Keeps a cursor over rows held in memory and offers them both to code that walks and edits them
 * and to Qt views as a table model. A derived class supplies the rows and stores the changes
 * through hooks such as Open_Data, Fetch_Rows, Apply_Post and Apply_Delete. Rows are loaded in
 * blocks as the cursor, a search or a view asks for them. An edit works on a copy of the record,
 * which replaces the original when Post succeeds and is dropped by Cancel. Moves first settle a
 * pending edit through Check_Browse_Mode, and listeners hear of changes through Notify.
 */
#include "database/data_set.h"

#include <QtEndian>

#include <algorithm>
#include <climits>

namespace zento {

namespace {

// The least number of rows asked for at a time, so stepping row by row does not cause a fetch per
// step.
constexpr int Fetch_Block = 64;

bool isTextType(TFieldType type) {
  return type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftMemo;
}

// Whether a field's value equals a searched value, as Locate compares them.
bool valueMatches(const TField& field, const FbValue& stored, const FbValue& wanted, TLocateOptions options) {
  // Null equals null and nothing else, so a search for null finds the empty fields.
  if (wanted.isNull() || stored.isNull()) return wanted.isNull() && stored.isNull();
  // A partial key compares as text whatever the field's type, so it works on numbers and dates
  // through their formatted text.
  if (isTextType(field.DataType()) || options.partialKey) {
    const QString have = field.Format_Value(stored, false);
    const QString want = wanted.toString();
    const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.partialKey ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
  }
  FbValue converted;
  // A value that cannot become the field's type matches no row; it is not reported as an error.
  if (!Convert_To_Field_Type(wanted, field.DataType(), field.Scale, converted)) return false;
  switch (field.DataType()) {
    case TFieldType::ftFloat: return stored.toDouble() == converted.toDouble();
    case TFieldType::ftBCD: return stored.scaledInteger() == converted.scaledInteger();
    case TFieldType::ftBoolean: return stored.toBool() == converted.toBool();
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime: return stored.toDateTime() == converted.toDateTime();
    case TFieldType::ftBlob: return stored.toBytes() == converted.toBytes();
    default: return stored.toInt64() == converted.toInt64();
  }
}

QStringList fieldNameList(const QString& names) {
  QStringList list;
  // "A; B;" gives A and B: empty parts are skipped and blanks around a name are removed.
  for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) list << name.trimmed();
  return list;
}

}  // namespace

TDataSet::TDataSet(QObject* parent) : QAbstractTableModel(parent) {}

TDataSet::~TDataSet() {
  // The list is moved out first, so a listener that calls Remove_Listener from Data_Set_Gone does
  // not change the list being walked.
  const std::vector<TDataSetListener*> listeners = std::move(listeners_);
  for (TDataSetListener* listener : listeners) listener->Data_Set_Gone(*this);
}

QString TDataSet::Closed_Data_Set_Text() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }

// ---- fields ----

TField& TDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind) {
  return *Add_Field_Object(std::make_unique<TField>(*this, name, type, size, kind));
}

// A field has two positions: index_ is its column, slot_ its place in every record's values. They
// can part ways later, when Move_Field changes the columns. Raising the generation makes FindField
// rebuild its name index.
TField* TDataSet::Add_Field_Object(std::unique_ptr<TField> field) {
  field->index_ = static_cast<int>(fields_.size());
  field->slot_ = slot_count_++;
  fields_.push_back(std::move(field));
  ++fields_generation_;
  return fields_.back().get();
}

TField* TDataSet::Fields(int index) const {
  return index >= 0 && index < FieldCount() ? fields_[static_cast<size_t>(index)].get() : nullptr;
}

TField* TDataSet::FindField(const QString& name) const {
  // The name index is built on first use and again after a change of the fields. It gives a
  // position in fields_, so it would point at the wrong field if it outlived a move.
  if (!field_names_ || field_names_generation_ != fields_generation_) {
    field_names_ = std::make_unique<FbColumnNames>(Field_Names());
    field_names_generation_ = fields_generation_;
  }
  const int index = field_names_->indexOf(name);
  return index >= 0 ? fields_[static_cast<size_t>(index)].get() : nullptr;
}

QStringList TDataSet::Field_Names() const {
  QStringList names;
  for (const auto& field : fields_) names << field->FieldName();
  return names;
}

FbValue TDataSet::FieldValue(const QString& name) const {
  const TField* field = FindField(name);
  return field ? field->Value() : FbValue();
}

void TDataSet::Remove_Data_Fields(const std::function<bool(const TField&)>& keep) {
  std::vector<std::unique_ptr<TField>> kept;
  for (auto& field : fields_)
    if (keep(*field)) kept.push_back(std::move(field));
  // Compared before the move below, because kept is left without its fields after it.
  if (kept.size() != fields_.size()) ++fields_generation_;
  fields_ = std::move(kept);
  // Called with no records held: the slots start again from the kept fields.
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = fields_[i]->slot_ = static_cast<int>(i);
  slot_count_ = FieldCount();
}

// Changes the column order while the records are held. Only index_ is renumbered; slot_ stays, so
// the stored values need no rearranging.
void TDataSet::Move_Field(TField* field, int index) {
  auto at = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f.get() == field; });
  if (at == fields_.end()) return;
  std::unique_ptr<TField> moved = std::move(*at);
  fields_.erase(at);
  // The count is taken after the erase: with five fields, a wish for index 9 becomes 4, which is
  // the end of the remaining four.
  index = std::clamp(index, 0, FieldCount());
  fields_.insert(fields_.begin() + index, std::move(moved));
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = static_cast<int>(i);
  ++fields_generation_;
}

// ---- reading and writing values ----

TDataSet::TRowReader::TRowReader(const TDataSet& data_set, int index)
    : data_set_(data_set), previous_(data_set.reading_), previous_on_(data_set.reading_on_) {
  static const TRecord none;
  const bool editing = data_set.state_ == TDataSetState::dsEdit || data_set.state_ == TDataSetState::dsInsert;
  // The row under edit is read from the edit copy, so a view shows what has been typed and not the
  // stored values.
  if (editing && index == data_set.cur_) data_set.reading_ = &data_set.edit_;
  else if (index >= 0 && index < data_set.Loaded_Record_Count())
    data_set.reading_ = data_set.records_[static_cast<size_t>(index)].get();
  else data_set.reading_ = &none;
  data_set.reading_on_ = true;
}

// Puts back what was being read before, which lets readers nest, for example when a search runs
// while a view's cell is being read.
TDataSet::TRowReader::~TRowReader() {
  data_set_.reading_ = previous_;
  data_set_.reading_on_ = previous_on_;
}

// A record set by a row reader, a filter or a calculation goes before the cursor, and after it the
// edit copy goes before the stored record.
const TDataSet::TRecord* TDataSet::Reading_Record() const {
  if (reading_on_) return reading_;
  if (!Active()) return nullptr;
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return &edit_;
  if (cur_ < 0 || cur_ >= Loaded_Record_Count()) return nullptr;
  return records_[static_cast<size_t>(cur_)].get();
}

FbValue TDataSet::Value_Of(const TField& field) const {
  const TRecord* record = Reading_Record();
  if (!record) return FbValue();
  if (field.Lookup()) {
    if (!field.LookupDataSet || !field.LookupDataSet->Active()) return FbValue();
    QList<FbValue> keys;
    for (const QString& name : fieldNameList(field.KeyFields)) {
      const TField* key = FindField(name);
      // A lookup field may not serve as a key of another, so one lookup cannot lead into the next
      // within this data set.
      if (!key || key->Lookup()) return FbValue();
      const auto slot = static_cast<size_t>(key->slot_);
      // A record can hold fewer values than there are slots if a field was added after it was
      // loaded; the missing ones read as null.
      keys << (slot < record->values.size() ? record->values[slot] : FbValue());
    }
    return field.LookupDataSet->Lookup(field.LookupKeyFields, keys, field.LookupResultField);
  }
  const auto index = static_cast<size_t>(field.slot_);
  return index < record->values.size() ? record->values[index] : FbValue();
}

bool TDataSet::Write_Value(TField& field, const FbValue& value) {
  const auto index = static_cast<size_t>(field.slot_);
  FbValue converted;
  if (!Convert_To_Field_Type(value, field.DataType(), field.Scale, converted)) {
    Set_Error(QStringLiteral("'%1' is not a valid value for field '%2'").arg(value.toString(), field.DisplayName()));
    return false;
  }
  // During OnCalcFields writes go to the record being calculated, and just for calculated fields.
  // They need no edit state and do not mark the record as modified.
  if (calculating_) {
    if (!field.Calculated() || !calc_record_ || index >= calc_record_->values.size()) return false;
    calc_record_->values[index] = converted;
    return true;
  }
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) {
    Set_Error(QStringLiteral("Dataset not in edit or insert mode"));
    return false;
  }
  if (field.FieldKind() != TFieldKind::fkData) {
    Set_Error(QStringLiteral("Field '%1' cannot be modified").arg(field.DisplayName()));
    return false;
  }
  // A read-only field can still be given its default while OnNewRecord runs.
  if (field.ReadOnly && !in_new_record_) {
    Set_Error(QStringLiteral("Field '%1' cannot be modified").arg(field.DisplayName()));
    return false;
  }
  if (index >= edit_.values.size()) edit_.values.resize(static_cast<size_t>(slot_count_));
  edit_.values[index] = converted;
  modified_ = true;
  Calculate(edit_);
  if (cur_ >= 0) emit dataChanged(this->index(cur_, 0), this->index(cur_, std::max(0, columnCount() - 1)));
  Notify(TDataEvent::RecordChanged, &field);
  return true;
}

// Points reading and writing at the given record while the handler runs, then restores the
// previous targets, since a calculation can start while another record is being read.
void TDataSet::Calculate(TRecord& record) {
  if (!OnCalcFields) return;
  if (std::none_of(fields_.begin(), fields_.end(), [](const auto& f) { return f->Calculated(); })) return;
  record.values.resize(static_cast<size_t>(slot_count_));
  // Cleared first, so a field the handler does not set is null and does not keep an older result.
  for (const auto& field : fields_)
    if (field->Calculated()) record.values[static_cast<size_t>(field->slot_)] = FbValue();
  const TRecord* saved = reading_;
  const bool saved_on = reading_on_;
  TRecord* saved_calc = calc_record_;
  const bool was_calculating = calculating_;
  reading_ = &record;
  reading_on_ = true;
  calc_record_ = &record;
  calculating_ = true;
  OnCalcFields(*this);
  calculating_ = was_calculating;
  calc_record_ = saved_calc;
  reading_on_ = saved_on;
  reading_ = saved;
}

// ---- records ----

std::shared_ptr<TDataSet::TRecord> TDataSet::New_Record(std::vector<FbValue> values) {
  auto record = std::make_shared<TRecord>();
  // Ids are handed out in rising order and not reused, so a bookmark of a deleted record cannot
  // come to mean another one.
  record->id = next_id_++;
  record->values = std::move(values);
  record->values.resize(static_cast<size_t>(slot_count_));
  return record;
}

// Lets the filter handler read the candidate through the ordinary field calls, although it is not
// yet in records_ and the cursor stands elsewhere.
bool TDataSet::Record_Accepted(const TRecord& record) {
  if (!filtered_ || !OnFilterRecord) return true;
  const TRecord* saved = reading_;
  const bool saved_on = reading_on_;
  reading_ = &record;
  reading_on_ = true;
  const bool accepted = OnFilterRecord(*this);
  reading_on_ = saved_on;
  reading_ = saved;
  return accepted;
}

void TDataSet::Add_Records(std::vector<std::vector<FbValue>> rows, int at) {
  std::vector<std::shared_ptr<TRecord>> added;
  added.reserve(rows.size());
  for (auto& values : rows) {
    auto record = New_Record(std::move(values));
    // Calculated before the filter is asked, so a filter can use calculated fields.
    Calculate(*record);
    if (Record_Accepted(*record)) added.push_back(std::move(record));
  }
  // The filter may have refused every row, and beginInsertRows needs a range of at least one.
  if (added.empty()) return;
  const int first = at < 0 || at > Loaded_Record_Count() ? Loaded_Record_Count() : at;
  const int count = static_cast<int>(added.size());
  beginInsertRows(QModelIndex(), first, first + count - 1);
  records_.insert(records_.begin() + first, added.begin(), added.end());
  // Keeps the cursor on its record when rows go in at or before it: from row 5, two rows inserted
  // at 3 move it to 7. Appended rows do not move it.
  if (cur_ >= first && at >= 0) cur_ += count;
  endInsertRows();
}

void TDataSet::Put_Records(const std::vector<std::shared_ptr<TRecord>>& records) {
  std::vector<std::shared_ptr<TRecord>> kept;
  for (const auto& record : records)
    if (Record_Accepted(*record)) kept.push_back(record);
  if (kept.empty()) return;
  const int first = Loaded_Record_Count();
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(kept.size()) - 1);
  records_.insert(records_.end(), kept.begin(), kept.end());
  endInsertRows();
}

// Sends no model notice of its own; Open, Close and Refresh call it inside a model reset.
void TDataSet::Clear_Records() {
  records_.clear();
  cur_ = -1;
  bof_ = true;
  eof_ = true;
}

bool TDataSet::Fetch_Rows(int, std::vector<std::vector<FbValue>>&, QString&) { return false; }

// Loads rows until the given one is there or the source ends, and tells whether it is there. It
// loops because a filter can refuse a whole block. To load everything, callers pass INT_MAX - 1,
// since one more would overflow in the sum for missing.
bool TDataSet::Fetch_To(int index) {
  if (!Active() || index < 0) return false;
  while (index >= Loaded_Record_Count() && !All_Fetched()) {
    const int missing = index - Loaded_Record_Count() + 1;
    std::vector<std::vector<FbValue>> rows;
    QString why;
    // With nothing loaded, asking for row 0 gives 1 missing and fetches 64; asking for all fetches
    // 4096 at a time.
    const bool more = Fetch_Rows(std::clamp(missing, Fetch_Block, 4096), rows, why);
    // Rows that arrived before the error are still added below.
    if (!why.isEmpty()) Set_Error(why);
    Add_Records(std::move(rows));
    if (!more) break;
  }
  return index < Loaded_Record_Count();
}

bool TDataSet::Refresh_Data(QString& why) {
  Close_Data();
  return Open_Data(why);
}

TBookmark TDataSet::Bookmark_Of(const TRecord& record) const {
  QByteArray bytes(8, '\0');
  // Big-endian bytes sort like the numbers themselves, which CompareBookmarks relies on.
  qToBigEndian<quint64>(static_cast<quint64>(record.id), bytes.data());
  return bytes;
}

// ---- open and close ----

bool TDataSet::Open() {
  // An open set is not read again, so a caller that has changed the query must call Close first.
  if (Active()) return true;
  last_error_text_.clear();
  if (BeforeOpen) BeforeOpen(*this);
  QString why;
  beginResetModel();
  Clear_Records();
  const bool opened = Open_Data(why);
  // Set before the reset ends, because views then ask for rowCount, which is 0 while the set is
  // not active.
  if (opened) state_ = TDataSetState::dsBrowse;
  endResetModel();
  if (!opened) {
    Set_Error(why);
    Close_Data();
    return false;
  }
  modified_ = false;
  Fetch_To(0);
  if (!last_error_text_.isEmpty()) {  // the first rows could not be read
    // Kept aside because the handlers run by Close may change the error text; it is set again
    // afterwards.
    const QString error = last_error_text_;
    Close();
    Set_Error(error);
    return false;
  }
  cur_ = records_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = records_.empty();
  Notify(TDataEvent::ActiveChanged);
  if (AfterOpen) AfterOpen(*this);
  return true;
}

// Drops an unfinished edit without posting it. End_Record_Edit is called for an edit only, since
// an insert never went through Start_Record_Edit.
void TDataSet::Close() {
  if (!Active()) return;
  beginResetModel();
  if (state_ == TDataSetState::dsEdit) End_Record_Edit();
  Close_Data();
  Clear_Records();
  state_ = TDataSetState::dsInactive;
  modified_ = false;
  edit_ = TRecord();
  endResetModel();
  Notify(TDataEvent::ActiveChanged);
  if (AfterClose) AfterClose(*this);
}

// ---- moves ----

bool TDataSet::Check_Browse_Mode() {
  // Settles a pending edit before the cursor moves: a changed record is posted, an unchanged one
  // is cancelled. False means the post or a listener refused, and the caller must then stay where
  // it is.
  if (!Active()) {
    Set_Error(Closed_Data_Set_Text());
    return false;
  }
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return true;
  // Comes before the test of modified_, because text still waiting in a control can be what
  // modifies the record.
  if (!Collect_Update_Data()) return false;
  if (modified_) return Post();
  Cancel();
  return true;
}

// Asks the listeners to hand in what they hold. One of them can refuse by leaving a text in
// update_refusal_, which becomes the error.
bool TDataSet::Collect_Update_Data() {
  update_refusal_.clear();
  Notify(TDataEvent::UpdateData);
  if (update_refusal_.isEmpty()) return true;
  Set_Error(update_refusal_);
  update_refusal_.clear();
  return false;
}

// Scroll notices go out only if the row number changes, so a move to the current row updates just
// the end flags.
void TDataSet::Move_To(int index, bool bof, bool eof) {
  const int old = cur_;
  cur_ = index;
  bof_ = bof;
  eof_ = eof;
  if (old != cur_) {
    Notify(TDataEvent::DataSetScrolled, nullptr, cur_ - old);
    if (AfterScroll) AfterScroll(*this);
  }
}

void TDataSet::First() {
  if (!Check_Browse_Mode()) return;
  Fetch_To(0);
  Move_To(records_.empty() ? -1 : 0, true, records_.empty());
}

void TDataSet::Last() {
  if (!Check_Browse_Mode()) return;
  Fetch_To(INT_MAX - 1);
  Move_To(Loaded_Record_Count() - 1, records_.empty(), true);
}

void TDataSet::Next() {
  if (!Check_Browse_Mode()) return;
  // At the last row the cursor stays and eof_ is set. A loop over two rows sees row 0, then row 1,
  // and the next call finds no row 2 and ends it.
  if (cur_ >= 0 && Fetch_To(cur_ + 1)) Move_To(cur_ + 1, false, false);
  else eof_ = true;
}

void TDataSet::Prior() {
  if (!Check_Browse_Mode()) return;
  if (cur_ > 0) Move_To(cur_ - 1, false, false);
  else bof_ = true;
}

// Returns how many rows the cursor really moved. With 10 rows and the cursor at 7, a distance of 5
// wants row 12, stops at 9, sets eof_ and returns 2.
int TDataSet::MoveBy(int distance) {
  if (!Check_Browse_Mode() || cur_ < 0 || distance == 0) return 0;
  const int old = cur_;
  if (distance > 0) {
    const int wanted = cur_ > INT_MAX - distance ? INT_MAX - 1 : cur_ + distance;
    Fetch_To(wanted);
    const int target = std::min(wanted, Loaded_Record_Count() - 1);
    Move_To(target, false, target < wanted);
  } else {
    // Limited to one row before the start so the sum cannot overflow. From row 3, a distance of
    // -10 becomes -4, which wants row -1, lands on 0 with bof_ set and returns -3.
    const int wanted = cur_ + std::max(distance, -cur_ - 1);
    const bool before = cur_ + static_cast<int64_t>(distance) < 0;
    Move_To(std::max(wanted, 0), before, false);
  }
  return cur_ - old;
}

bool TDataSet::SetRecNo(int rec_no) {
  if (!Check_Browse_Mode() || rec_no < 1 || !Fetch_To(rec_no - 1)) return false;
  Move_To(rec_no - 1, false, false);
  return true;
}

bool TDataSet::IsEmpty() const { return !Active() || records_.empty(); }

// Loads all remaining rows to count them, which can be costly on a long result; rowCount reports
// just the loaded ones.
int TDataSet::RecordCount() {
  if (!Active()) return 0;
  Fetch_To(INT_MAX - 1);
  return Loaded_Record_Count();
}

// ---- editing ----

void TDataSet::Set_State(TDataSetState state) {
  if (state_ == state) return;
  state_ = state;
  Notify(TDataEvent::EditingChanged);
}

bool TDataSet::Edit() {
  if (!Active()) {
    Set_Error(Closed_Data_Set_Text());
    return false;
  }
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) return true;
  // With no record to edit, a new one is started.
  if (records_.empty()) return Insert();
  if (!CanModify()) {
    Set_Error(QStringLiteral("Cannot modify a read-only dataset"));
    return false;
  }
  QString why;
  // The derived class may refuse here, before any state has changed, so a refusal leaves the set
  // browsing.
  if (!Start_Record_Edit(*records_[static_cast<size_t>(cur_)], why)) {
    Set_Error(why);
    if (OnEditError) OnEditError(*this, why);
    return false;
  }
  edit_ = *records_[static_cast<size_t>(cur_)];
  modified_ = false;
  Set_State(TDataSetState::dsEdit);
  Notify(TDataEvent::RecordChanged);
  return true;
}

bool TDataSet::Start_Record_Edit(const TRecord&, QString&) { return true; }

bool TDataSet::Start_Insert(bool append) {
  if (!Check_Browse_Mode()) return false;
  if (!CanModify()) {
    Set_Error(QStringLiteral("Cannot modify a read-only dataset"));
    return false;
  }
  if (append) Fetch_To(INT_MAX - 1);
  // An insert goes in at the cursor and pushes that row down; an append goes after the last row,
  // which is why all rows are fetched first. The blank record stands in records_ at once so views
  // can show it, and Cancel takes it out again.
  const int at = append || cur_ < 0 ? Loaded_Record_Count() : cur_;
  auto record = New_Record({});
  beginInsertRows(QModelIndex(), at, at);
  records_.insert(records_.begin() + at, record);
  endInsertRows();
  const int old = cur_;
  cur_ = at;
  bof_ = false;
  eof_ = false;
  edit_ = *record;
  state_ = TDataSetState::dsInsert;
  if (OnNewRecord) {
    in_new_record_ = true;
    OnNewRecord(*this);
    in_new_record_ = false;
  }
  modified_ = false;  // defaults of a new record are no change of the operator's
  Calculate(edit_);
  Notify(TDataEvent::EditingChanged);
  Notify(TDataEvent::DataSetChanged);
  if (old != cur_ && AfterScroll) AfterScroll(*this);
  return true;
}

bool TDataSet::Insert() { return Start_Insert(false); }
bool TDataSet::Append() { return Start_Insert(true); }

bool TDataSet::Post() {
  if (!Active()) {
    Set_Error(Closed_Data_Set_Text());
    return false;
  }
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return true;
  if (!Collect_Update_Data()) return false;
  // Runs before the check of required fields, so the handler can still fill them in.
  if (BeforePost) BeforePost(*this);
  for (const auto& field : fields_) {
    if (field->Required && field->FieldKind() == TFieldKind::fkData && field->IsNull()) {
      Set_Error(QStringLiteral("Field '%1' must have a value").arg(field->DisplayName()));
      return false;
    }
  }
  const TPostKind kind = state_ == TDataSetState::dsInsert ? TPostKind::Insert : TPostKind::Update;
  const size_t index = static_cast<size_t>(cur_);
  // Works on a copy, so if Apply_Post refuses, the edit stays open with everything the operator
  // entered.
  TRecord values = edit_;
  // The stored record's id is kept, so bookmarks taken before the post still find it.
  values.id = records_[index]->id;
  QString why;
  if (!Apply_Post(kind, cur_, kind == TPostKind::Update ? records_[index].get() : nullptr, values, why)) {
    Set_Error(why);
    return false;
  }
  last_error_text_.clear();
  Calculate(values);
  *records_[index] = std::move(values);
  modified_ = false;
  Set_State(TDataSetState::dsBrowse);
  emit dataChanged(this->index(cur_, 0), this->index(cur_, std::max(0, columnCount() - 1)));
  Notify(TDataEvent::DataSetChanged);
  if (AfterPost) AfterPost(*this);
  return true;
}

void TDataSet::Cancel() {
  if (state_ != TDataSetState::dsEdit && state_ != TDataSetState::dsInsert) return;
  if (state_ == TDataSetState::dsInsert) {
    beginRemoveRows(QModelIndex(), cur_, cur_);
    records_.erase(records_.begin() + cur_);
    endRemoveRows();
    // If the cancelled record was the last row, the cursor steps back: a row appended at 5 leaves
    // it on 4, and on -1 if no rows remain.
    if (cur_ >= Loaded_Record_Count()) cur_ = Loaded_Record_Count() - 1;
    bof_ = eof_ = records_.empty();
  }
  if (state_ == TDataSetState::dsEdit) End_Record_Edit();
  edit_ = TRecord();
  modified_ = false;
  Set_State(TDataSetState::dsBrowse);
  if (cur_ >= 0) emit dataChanged(index(cur_, 0), index(cur_, std::max(0, columnCount() - 1)));
  Notify(TDataEvent::DataSetChanged);
  if (AfterCancel) AfterCancel(*this);
}

bool TDataSet::Delete() {
  if (!Active()) {
    Set_Error(Closed_Data_Set_Text());
    return false;
  }
  // A new record has not been stored, so dropping it is enough and the derived class is not asked.
  if (state_ == TDataSetState::dsInsert) {
    Cancel();
    return true;
  }
  if (records_.empty()) {
    Set_Error(QStringLiteral("Cannot perform this operation on an empty dataset"));
    return false;
  }
  if (!CanModify()) {
    Set_Error(QStringLiteral("Cannot modify a read-only dataset"));
    return false;
  }
  if (BeforeDelete) BeforeDelete(*this);
  QString why;
  if (!Apply_Delete(cur_, *records_[static_cast<size_t>(cur_)], why)) {
    Set_Error(why);
    return false;
  }
  last_error_text_.clear();
  beginRemoveRows(QModelIndex(), cur_, cur_);
  records_.erase(records_.begin() + cur_);
  endRemoveRows();
  // Brings in the following row if it was not loaded yet, so the cursor lands on the record after
  // the deleted one. It steps back only when the deleted one was the last.
  Fetch_To(cur_);
  if (cur_ >= Loaded_Record_Count()) cur_ = Loaded_Record_Count() - 1;
  bof_ = cur_ <= 0;
  eof_ = records_.empty();
  edit_ = TRecord();
  modified_ = false;
  Set_State(TDataSetState::dsBrowse);
  Notify(TDataEvent::DataSetChanged);
  if (AfterDelete) AfterDelete(*this);
  return true;
}

// ---- filter, bookmarks, searches, refresh ----

void TDataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  filtered_ = filtered;
  // The filter is applied as rows are taken in, so a change takes effect by reading them again.
  if (Active()) Refresh();
}

TBookmark TDataSet::GetBookmark() const {
  if (!Active() || cur_ < 0 || cur_ >= Loaded_Record_Count()) return TBookmark();
  return Bookmark_Of(*records_[static_cast<size_t>(cur_)]);
}

TBookmark TDataSet::Bookmark_At(int index) const {
  if (!Active() || index < 0 || index >= Loaded_Record_Count()) return TBookmark();
  return Bookmark_Of(*records_[static_cast<size_t>(index)]);
}

int TDataSet::Find_Bookmark(const TBookmark& bookmark) {
  if (bookmark.isEmpty()) return -1;
  // Loads further rows as it goes, so a bookmark that no longer exists costs a full read.
  for (int i = 0; Fetch_To(i); ++i)
    if (Bookmark_Of(*records_[static_cast<size_t>(i)]) == bookmark) return i;
  return -1;
}

bool TDataSet::GotoBookmark(const TBookmark& bookmark) {
  if (!Check_Browse_Mode()) return false;
  const int found = Find_Bookmark(bookmark);
  if (found < 0) {
    Set_Error(QStringLiteral("Record not found"));
    return false;
  }
  Move_To(found, false, false);
  return true;
}

bool TDataSet::BookmarkValid(const TBookmark& bookmark) { return Active() && Find_Bookmark(bookmark) >= 0; }

// Compares the record ids, which follow the order of creation. A record inserted in the middle
// therefore sorts after the rows loaded before it.
int TDataSet::CompareBookmarks(const TBookmark& a, const TBookmark& b) const {
  const int order = a.compare(b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Tests the rows from the first one on without moving the cursor, loading more as needed. The
// result is -1 for no match, an unknown field, no key at all, or a number of values that differs
// from the number of keys.
int TDataSet::Find_Record(const QStringList& names, const QList<FbValue>& values, TLocateOptions options) {
  std::vector<const TField*> keys;
  for (const QString& name : names) {
    const TField* field = FindField(name);
    if (!field) {
      Set_Error(QStringLiteral("Field '%1' not found").arg(name));
      return -1;
    }
    keys.push_back(field);
  }
  if (keys.empty() || keys.size() != static_cast<size_t>(values.size())) return -1;
  for (int i = 0; Fetch_To(i); ++i) {
    TRowReader reader(*this, i);
    bool all = true;
    for (size_t k = 0; all && k < keys.size(); ++k)
      all = valueMatches(*keys[k], keys[k]->Value(), values[static_cast<qsizetype>(k)], options);
    if (all) return i;
  }
  return -1;
}

// A failed search leaves the cursor where it was, though a pending edit has been settled by then.
bool TDataSet::Locate(const QString& key_fields, const QList<FbValue>& values, TLocateOptions options) {
  if (!Check_Browse_Mode()) return false;
  const int found = Find_Record(fieldNameList(key_fields), values, options);
  if (found < 0) return false;
  Move_To(found, false, false);
  return true;
}

// Does not go through Check_Browse_Mode, so reading a lookup field does not post an edit open in
// the lookup set or move its cursor.
FbValue TDataSet::Lookup(const QString& key_fields, const QList<FbValue>& values, const QString& result_field) {
  if (!Active()) return FbValue();
  const TField* result = FindField(result_field);
  const int found = result ? Find_Record(fieldNameList(key_fields), values, {}) : -1;
  if (found < 0) return FbValue();
  TRowReader reader(*this, found);
  return result->Value();
}

bool TDataSet::Refresh() {
  if (!Check_Browse_Mode()) return false;
  const TBookmark bookmark = GetBookmark();
  const int old = cur_;
  QString why;
  beginResetModel();
  Clear_Records();
  const bool refreshed = Refresh_Data(why);
  endResetModel();
  if (!refreshed) {
    // Set before Close so its handlers can see the reason, and again after it in case they changed
    // it.
    Set_Error(why);
    Close();
    Set_Error(why);
    return false;
  }
  Fetch_To(0);
  int found = Find_Bookmark(bookmark);
  // If the record is gone, the cursor keeps its row number as far as possible: it goes from row 8
  // to row 4 when five rows are left.
  if (found < 0 && old >= 0) {
    Fetch_To(old);
    found = std::min(old, Loaded_Record_Count() - 1);
  }
  cur_ = records_.empty() ? -1 : std::max(found, 0);
  bof_ = cur_ <= 0;
  eof_ = records_.empty();
  Notify(TDataEvent::DataSetChanged);
  return true;
}

// ---- notices ----

void TDataSet::DisableControls() {
  // Calls nest; the state is noted at the outermost one, so EnableControls can tell what changed
  // meanwhile.
  if (disable_count_++ == 0) {
    state_at_disable_ = state_;
  }
}

void TDataSet::EnableControls() {
  // A surplus call does nothing, and inner calls just count down. The last one sends the notices
  // that sum up what was held back.
  if (disable_count_ == 0 || --disable_count_ > 0) return;
  const bool was_active = state_at_disable_ != TDataSetState::dsInactive;
  if (was_active != Active()) Notify(TDataEvent::ActiveChanged);
  else if (state_at_disable_ != state_) Notify(TDataEvent::EditingChanged);
  Notify(TDataEvent::DataSetChanged);
}

void TDataSet::Add_Listener(TDataSetListener* listener) {
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void TDataSet::Remove_Listener(TDataSetListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void TDataSet::Notify(TDataEvent event, TField* field, int distance) {
  if (disable_count_ > 0) return;
  const std::vector<TDataSetListener*> listeners = listeners_;  // a listener may leave
  // Walks the copy but checks the live list before each call, so a listener removed during this
  // event, and perhaps already destroyed, is not called.
  for (TDataSetListener* listener : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
      listener->Data_Event(event, field, distance);
}

void TDataSet::UpdateRecord() {
  if (state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert) Notify(TDataEvent::UpdateData);
}

void TDataSet::FocusField(TField* field) { Notify(TDataEvent::FocusControl, field); }

void TDataSet::Layout_Changed() { Notify(TDataEvent::LayoutChanged); }

// ---- table model ----

int TDataSet::rowCount(const QModelIndex& parent) const {
  // Counts the loaded rows; a view gets more through canFetchMore and fetchMore. A valid parent
  // has no rows, as the table is flat.
  return parent.isValid() || !Active() ? 0 : Loaded_Record_Count();
}

int TDataSet::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FieldCount(); }

QVariant TDataSet::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !Active()) return QVariant();
  const TField* field = Fields(index.column());
  if (!field) return QVariant();
  // Makes the field's text calls below read the asked row and not the one under the cursor.
  TRowReader reader(*this, index.row());
  switch (role) {
    case Qt::DisplayRole: return field->DisplayText();
    case Qt::EditRole: return field->EditText();
    case Qt::TextAlignmentRole: return QVariant::fromValue(field->Alignment() | Qt::AlignVCenter);
    default: return QVariant();
  }
}

QVariant TDataSet::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QVariant();
  if (orientation == Qt::Vertical) return section + 1;
  const TField* field = Fields(section);
  return field ? QVariant(field->DisplayName()) : QVariant();
}

Qt::ItemFlags TDataSet::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  const TField* field = Fields(index.column());
  if (field && field->CanModify()) flags |= Qt::ItemIsEditable;
  return flags;
}

// Stores a cell edit at once: it moves to the row, which settles any pending edit there, opens the
// edit, sets the text and posts. The first step that fails ends it with false.
bool TDataSet::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !Active()) return false;
  TField* field = Fields(index.column());
  if (!field) return false;
  if (index.row() != cur_ && !SetRecNo(index.row() + 1)) return false;
  if (!Edit()) return false;
  if (!field->SetText(value.toString())) return false;
  return Post();
}

bool TDataSet::canFetchMore(const QModelIndex& parent) const {
  return !parent.isValid() && Active() && !All_Fetched();
}

void TDataSet::fetchMore(const QModelIndex& parent) {
  // With 64 rows loaded this asks for row 127, which is one more block.
  if (!parent.isValid()) Fetch_To(Loaded_Record_Count() + Fetch_Block - 1);
}

}  // namespace zento
