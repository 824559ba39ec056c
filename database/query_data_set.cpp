#include "database/query_data_set.h"

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_result_set.h"
#include "database/fb/fb_statement.h"

#include <firebird/Interface.h>

#include <QRegularExpression>

namespace zento {

namespace {

TFieldType typeOf(const FbFieldType& column) {
  switch (column.sqlType) {
    case SQL_VARYING: return column.charSet == Fb_Charset_Octets ? TFieldType::ftBlob : TFieldType::ftString;
    case SQL_TEXT: return column.charSet == Fb_Charset_Octets ? TFieldType::ftBlob : TFieldType::ftFixedChar;
    case SQL_SHORT: return column.scale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case SQL_LONG: return column.scale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case SQL_INT64: return column.scale < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return TFieldType::ftFloat;
    case SQL_BOOLEAN: return TFieldType::ftBoolean;
    case SQL_TYPE_DATE: return TFieldType::ftDate;
    case SQL_TYPE_TIME: return TFieldType::ftTime;
    case SQL_TIMESTAMP: return TFieldType::ftDateTime;
    case SQL_BLOB: return column.subType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    default: return TFieldType::ftUnknown;
  }
}

// Characters of a text column: its length in bytes over the bytes a character takes.
int charactersOf(const FbFieldType& column) {
  const unsigned per_char = column.charSet == Fb_Charset_Utf8 ? 4 : column.charSet == Fb_Charset_Unicode_Fss ? 3 : 1;
  return static_cast<int>(column.length / per_char);
}

// A value as the database takes it for a field: booleans of SMALLINT flags as 0 or 1.
FbValue parameterOf(const TField& field, const FbValue& value, bool flag_column) {
  if (value.isNull()) return value;
  if (field.DataType() == TFieldType::ftBoolean && flag_column) return FbValue::int16(value.toBool() ? 1 : 0);
  return value;
}

}  // namespace

bool Is_Plain_Identifier(const QString& name) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
  return plain.match(name).hasMatch();
}

QString Positional_Parameters(const QString& sql, QStringList& names) {
  QString out;
  names.clear();
  QChar quote;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar ch = sql[i];
    if (!quote.isNull()) {
      out += ch;
      if (ch == quote) quote = QChar();
      continue;
    }
    if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
      quote = ch;
      out += ch;
      continue;
    }
    if (ch == QLatin1Char(':') && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
      qsizetype end = i + 1;
      while (end < sql.size() && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_') || sql[end] == QLatin1Char('$')))
        ++end;
      names << sql.mid(i + 1, end - i - 1);
      out += QLatin1Char('?');
      i = end - 1;
      continue;
    }
    out += ch;
  }
  return out;
}

TQueryDataSet::TQueryDataSet(FbAttachment& attachment, FbTransaction& transaction, const QString& object_name,
                             QObject* parent)
    : TDataSet(parent), attachment_(attachment), transaction_(transaction), object_name_(object_name) {}

TQueryDataSet::~TQueryDataSet() {
  Close();
}

bool TQueryDataSet::Fail(const FbError& error, QString& why) {
  last_error_ = error;
  why = error.message().isEmpty() ? error.sqlMessage : error.message();
  return false;
}

bool TQueryDataSet::Start_Select(QString& why) {
  last_error_.clear();
  record_count_ = -1;
  if (!transaction_.isActive() && !transaction_.start()) return Fail(transaction_.lastError(), why);
  select_ = std::make_unique<FbStatement>(attachment_, object_name_);
  if (!select_->prepare(transaction_, SelectSQL)) return Fail(select_->lastError(), why);
  cursor_ = select_->openCursor(transaction_, Params);
  if (!cursor_) return Fail(select_->lastError(), why);
  all_fetched_ = false;
  return true;
}

void TQueryDataSet::Make_Fields(const QStringList& names, const std::vector<FbFieldType>& types) {
  // Fields made by an earlier open of another select give way; persistent ones stay.
  bool same = names.size() == static_cast<qsizetype>(column_fields_.size());
  for (qsizetype i = 0; same && i < names.size(); ++i)
    same = column_fields_[static_cast<size_t>(i)]->FieldName().compare(names[i], Qt::CaseInsensitive) == 0;
  column_types_ = types;
  if (same && !column_fields_.empty()) return;
  Remove_Data_Fields([&](const TField& field) { return !made_fields_.contains(&field); });
  made_fields_.clear();
  column_fields_.clear();
  std::vector<TField*> in_order;
  for (qsizetype i = 0; i < names.size(); ++i) {
    TField* field = FindField(names[i]);
    if (!field || field->FieldKind() != TFieldKind::fkData) {
      const FbFieldType& column = types[static_cast<size_t>(i)];
      TFieldType type = typeOf(column);
      if (type == TFieldType::ftSmallint && Boolean_Fields.contains(names[i], Qt::CaseInsensitive))
        type = TFieldType::ftBoolean;
      auto made = std::make_unique<TField>(*this, names[i], type, charactersOf(column));
      made->Scale = column.scale;
      made->Updatable = !UpdateTable.isEmpty() && column.relation.compare(UpdateTable, Qt::CaseInsensitive) == 0;
      field = Add_Field_Object(std::move(made));
      made_fields_.insert(field);
    }
    in_order.push_back(field);
  }
  // The select's columns first, in its order; calculated and lookup fields after them.
  for (size_t i = 0; i < in_order.size(); ++i) Move_Field(in_order[i], static_cast<int>(i));
  column_fields_ = in_order;
}

bool TQueryDataSet::Open_Data(QString& why) {
  if (!Start_Select(why)) return false;
  names_ = select_->columnIndex();
  Make_Fields(names_ ? names_->list() : QStringList(), select_->columnTypes());
  return true;
}

void TQueryDataSet::Close_Data() {
  if (cursor_) cursor_->close();
  cursor_.reset();
  select_.reset();
  all_fetched_ = true;
  record_count_ = -1;
}

bool TQueryDataSet::Fetch_Rows(int wanted, std::vector<std::vector<FbValue>>& rows, QString& why) {
  if (!cursor_) return false;
  for (int n = 0; n < wanted; ++n) {
    if (!cursor_->next()) {
      if (cursor_->lastError().isSet()) Fail(cursor_->lastError(), why);
      cursor_.reset();
      all_fetched_ = true;
      return false;
    }
    std::vector<FbValue> values(static_cast<size_t>(Value_Slot_Count()));
    const std::vector<FbValue>& fetched = cursor_->row().values();
    for (size_t c = 0; c < fetched.size() && c < column_fields_.size(); ++c) {
      const TField* field = column_fields_[c];
      FbValue value = fetched[c];
      if (field->DataType() == TFieldType::ftBoolean && value.kind() != FbValue::Kind::Boolean && !value.isNull())
        value = FbValue::boolean(value.toBool());
      values[static_cast<size_t>(field->Value_Slot())] = std::move(value);
    }
    rows.push_back(std::move(values));
  }
  return true;
}

bool TQueryDataSet::For_Each_Row(const std::function<void(const FbRow&)>& each) {
  Close();
  if (BeforeOpen) BeforeOpen(*this);
  QString why;
  bool ok = Start_Select(why);
  if (ok) {
    while (cursor_->next()) each(cursor_->row());
    if (cursor_->lastError().isSet()) ok = Fail(cursor_->lastError(), why);
  }
  Close_Data();
  Set_Error(why);
  return ok;
}

FbRow TQueryDataSet::Row() const {
  if (!Active() || Record_Index() < 0 || !names_) return FbRow();
  std::vector<FbValue> values;
  for (const TField* field : column_fields_) values.push_back(field->Value());
  return FbRow(names_, std::move(values));
}

int TQueryDataSet::RecordCount() {
  if (!Active()) return 0;
  if (All_Fetched() || Filtered()) return TDataSet::RecordCount();
  if (record_count_ < 0) {
    FbStatement count(attachment_, object_name_);
    if (count.prepare(transaction_, QStringLiteral("select count(*) from (%1)").arg(SelectSQL)) &&
        count.execute(transaction_, Params) && count.hasRow()) {
      record_count_ = count.row().value(0).toInt();
    } else {
      last_error_ = count.lastError();
      return Loaded_Record_Count();
    }
  }
  return record_count_;
}

// ---- writing ----

const TField* TQueryDataSet::Key() const { return KeyField.isEmpty() ? nullptr : FindField(KeyField); }

QString TQueryDataSet::Column_Of(const TField& field) const {
  for (size_t c = 0; c < column_fields_.size() && c < column_types_.size(); ++c)
    if (column_fields_[c] == &field && !column_types_[c].column.isEmpty()) return column_types_[c].column;
  return field.FieldName();
}

bool TQueryDataSet::Writable_Column(const TField& field) const {
  return field.FieldKind() == TFieldKind::fkData && field.Updatable && Is_Plain_Identifier(Column_Of(field)) &&
         Is_Plain_Identifier(field.FieldName());
}

bool TQueryDataSet::CanModify() const {
  if (!TDataSet::CanModify()) return false;
  if (!InsertSQL.isEmpty() || !UpdateSQL.isEmpty() || !DeleteSQL.isEmpty()) return true;
  return Is_Plain_Identifier(UpdateTable) && Key() && Is_Plain_Identifier(Column_Of(*Key()));
}

QString TQueryDataSet::Insert_Statement(const TRecord& record) const {
  if (!InsertSQL.isEmpty()) return InsertSQL;
  const TField* key = Key();
  if (!Is_Plain_Identifier(UpdateTable) || !key) return QString();
  QStringList columns, values;
  for (int i = 0; i < FieldCount(); ++i) {
    const TField* field = Fields(i);
    if (!Writable_Column(*field)) continue;
    const auto at = static_cast<size_t>(field->Value_Slot());
    if (at >= record.values.size() || record.values[at].isNull()) continue;
    columns << Column_Of(*field);
    values << QLatin1Char(':') + field->FieldName();
  }
  const QString returning = QStringLiteral(" returning ") + Column_Of(*key);
  if (columns.isEmpty()) return QStringLiteral("insert into %1 default values%2").arg(UpdateTable, returning);
  return QStringLiteral("insert into %1 (%2) values (%3)%4")
      .arg(UpdateTable, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), returning);
}

QString TQueryDataSet::Update_Statement(const TRecord& old_record, const TRecord& record) const {
  if (!UpdateSQL.isEmpty()) return UpdateSQL;
  const TField* key = Key();
  if (!Is_Plain_Identifier(UpdateTable) || !key) return QString();
  QStringList sets;
  for (int i = 0; i < FieldCount(); ++i) {
    const TField* field = Fields(i);
    const auto at = static_cast<size_t>(field->Value_Slot());
    if (!Writable_Column(*field) || at >= record.values.size()) continue;
    const FbValue before = at < old_record.values.size() ? old_record.values[at] : FbValue();
    if (before == record.values[at]) continue;  // only what changed: fewer conflicts
    sets << QStringLiteral("%1 = :%2").arg(Column_Of(*field), field->FieldName());
  }
  if (sets.isEmpty()) return QString();
  return QStringLiteral("update %1 set %2 where %3 = :OLD_%4")
      .arg(UpdateTable, sets.join(QStringLiteral(", ")), Column_Of(*key), key->FieldName());
}

QString TQueryDataSet::Delete_Statement() const {
  if (!DeleteSQL.isEmpty()) return DeleteSQL;
  const TField* key = Key();
  if (!Is_Plain_Identifier(UpdateTable) || !key) return QString();
  return QStringLiteral("delete from %1 where %2 = :OLD_%3").arg(UpdateTable, Column_Of(*key), key->FieldName());
}

QString TQueryDataSet::Refresh_Statement() const {
  if (!RefreshSQL.isEmpty()) return RefreshSQL;
  const TField* key = Key();
  if (!key || !Is_Plain_Identifier(key->FieldName()) || !Params.empty()) return QString();
  return QStringLiteral("select * from (%1) where %2 = :%2").arg(SelectSQL, key->FieldName());
}

bool TQueryDataSet::Run_Write(FbTransaction& write, const QString& sql, const TRecord* old_record,
                              const TRecord& record, FbRow* returned, QString& why) {
  QStringList names;
  const QString positional = Positional_Parameters(sql, names);
  FbParams params;
  for (const QString& name : names) {
    const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive) && !FindField(name);
    const TField* field = FindField(old ? name.mid(4) : name);
    if (!field) {
      last_error_ = FbError::local(QStringLiteral("The statement names no field %1").arg(name));
      return Fail(last_error_, why);
    }
    const TRecord& from = old && old_record ? *old_record : record;
    const auto at = static_cast<size_t>(field->Value_Slot());
    const FbValue value = at < from.values.size() ? from.values[at] : FbValue();
    bool flag_column = false;
    for (size_t c = 0; c < column_fields_.size() && c < column_types_.size(); ++c)
      if (column_fields_[c] == field) flag_column = column_types_[c].sqlType == SQL_SHORT;
    params.push_back(parameterOf(*field, value, flag_column));
  }
  FbStatement statement(attachment_, object_name_);
  if (!statement.prepare(write, positional) || !statement.execute(write, params))
    return Fail(statement.lastError(), why);
  const bool changes_rows = statement.kind() == FbStatementKind::Update || statement.kind() == FbStatementKind::Delete;
  if (changes_rows && statement.affectedRows() == 0) {
    last_error_ = FbError::local(QStringLiteral("The record was changed or deleted by another user"));
    FbClient::reportError(last_error_, QStringLiteral("TQueryDataSet"), object_name_);
    return Fail(last_error_, why);
  }
  if (returned) *returned = statement.row();
  return true;
}

bool TQueryDataSet::Refresh_Record(FbTransaction& write, TRecord& record, QString& why) {
  const QString sql = Refresh_Statement();
  if (sql.isEmpty()) return true;
  QStringList names;
  const QString positional = Positional_Parameters(sql, names);
  FbParams params;
  for (const QString& name : names) {
    const TField* field = FindField(name);
    params.push_back(field && static_cast<size_t>(field->Value_Slot()) < record.values.size()
                         ? record.values[static_cast<size_t>(field->Value_Slot())]
                         : FbValue());
  }
  FbStatement statement(attachment_, object_name_);
  if (!statement.prepare(write, positional) || !statement.execute(write, params))
    return Fail(statement.lastError(), why);
  if (!statement.hasRow()) return true;  // the row left the select: keep what was posted
  const FbRow& row = statement.row();
  for (int c = 0; c < row.count(); ++c) {
    const TField* field = FindField(row.name(c));
    if (!field || field->FieldKind() != TFieldKind::fkData) continue;
    FbValue value = row.value(c);
    if (field->DataType() == TFieldType::ftBoolean && !value.isNull()) value = FbValue::boolean(value.toBool());
    record.values[static_cast<size_t>(field->Value_Slot())] = value;
  }
  return true;
}

bool TQueryDataSet::Apply_Post(TPostKind kind, int, const TRecord* old_record, TRecord& record, QString& why) {
  const QString sql = kind == TPostKind::Insert ? Insert_Statement(record) : Update_Statement(*old_record, record);
  if (sql.isEmpty()) {
    if (kind == TPostKind::Update && !CanModify()) return Fail(FbError::local(QStringLiteral("Cannot modify a read-only dataset")), why);
    if (kind == TPostKind::Update) {  // nothing changed
      End_Record_Edit();
      return true;
    }
    return Fail(FbError::local(QStringLiteral("Cannot insert into this dataset")), why);
  }
  // An update of a protected edit runs in the transaction that holds the row's lock.
  std::unique_ptr<FbTransaction> own;
  if (kind == TPostKind::Update && edit_lock_) {
    own = std::move(edit_lock_);
  } else {
    own = std::make_unique<FbTransaction>(attachment_, Write_Options, object_name_);
    if (!own->start()) return Fail(own->lastError(), why);
  }
  FbTransaction& write = *own;
  FbRow returned;
  bool ok = Run_Write(write, sql, old_record, record, &returned, why);
  if (ok) {
    for (int c = 0; c < returned.count(); ++c) {
      const TField* field = FindField(returned.name(c));
      if (field && field->FieldKind() == TFieldKind::fkData)
        record.values[static_cast<size_t>(field->Value_Slot())] = returned.value(c);
    }
    ok = Refresh_Record(write, record, why);
  }
  if (ok && !write.commit()) ok = Fail(write.lastError(), why);
  if (!ok && kind == TPostKind::Update && Protected_Edit && write.isActive()) {
    edit_lock_ = std::move(own);  // the edit goes on, its row still held
    return false;
  }
  if (!ok && write.isActive()) write.rollback();
  if (ok && kind == TPostKind::Insert && record_count_ >= 0) ++record_count_;
  return ok;
}

bool TQueryDataSet::Apply_Delete(int, const TRecord& record, QString& why) {
  const QString sql = Delete_Statement();
  if (sql.isEmpty()) return Fail(FbError::local(QStringLiteral("Cannot delete from this dataset")), why);
  FbTransaction write(attachment_, Write_Options, object_name_);
  if (!write.start()) return Fail(write.lastError(), why);
  bool ok = Run_Write(write, sql, &record, record, nullptr, why);
  if (ok && !write.commit()) ok = Fail(write.lastError(), why);
  if (!ok && write.isActive()) write.rollback();
  if (ok && record_count_ > 0) --record_count_;
  return ok;
}

bool TQueryDataSet::Start_Record_Edit(const TRecord& record, QString& why) {
  End_Record_Edit();
  if (!Protected_Edit) return true;
  const TField* key = Key();
  if (!key || !Is_Plain_Identifier(UpdateTable) || !Is_Plain_Identifier(Column_Of(*key)))
    return Fail(FbError::local(QStringLiteral("A protected edit needs the table and its key")), why);
  const QString column = Column_Of(*key);
  // Writing the key onto itself makes the row this transaction's until it ends.
  const QString sql = QStringLiteral("update %1 set %2 = :%3 where %2 = :%3").arg(UpdateTable, column, key->FieldName());
  auto lock = std::make_unique<FbTransaction>(attachment_, Write_Options, object_name_);
  if (!lock->start()) return Fail(lock->lastError(), why);
  if (!Run_Write(*lock, sql, &record, record, nullptr, why)) {
    lock->rollback();
    return false;
  }
  edit_lock_ = std::move(lock);
  return true;
}

void TQueryDataSet::End_Record_Edit() {
  if (edit_lock_ && edit_lock_->isActive()) edit_lock_->rollback();
  edit_lock_.reset();
}

TBookmark TQueryDataSet::Bookmark_Of(const TRecord& record) const {
  const TField* key = Key();
  if (!key || static_cast<size_t>(key->Value_Slot()) >= record.values.size()) return TDataSet::Bookmark_Of(record);
  const FbValue& value = record.values[static_cast<size_t>(key->Value_Slot())];
  if (value.isNull()) return TDataSet::Bookmark_Of(record);  // a new record before its key came back
  // Integer keys as fixed-width big-endian numbers, so that bookmarks sort as the keys.
  bool integer = false;
  const int64_t number = value.toInt64(&integer);
  if (integer && value.kind() != FbValue::Kind::Text) {
    QByteArray bytes(9, '\0');
    bytes[0] = 'K';
    const auto bits = static_cast<quint64>(number) ^ (quint64(1) << 63);
    for (int i = 0; i < 8; ++i) bytes[8 - i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
  }
  return QByteArrayLiteral("T") + value.toString().toUtf8();
}

}  // namespace zento
