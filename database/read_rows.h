#pragma once
// Reads every row of a select through a dataset with its own transaction: the loaders of
// the data module that walk a whole table once.

#include <QString>

#include <memory>

#include "database/data_module.h"
#include "database/query_data_set.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_transaction.h"

namespace zento {

template <typename Each>
void Read_Rows(Tdm1& module, const QString& sql, const FbParams& params, Each each) {
  std::unique_ptr<TQueryDataSet> data_set;
  std::unique_ptr<FbTransaction> transaction;
  if (!module.New_DataSet_And_Trans(data_set, transaction)) return;
  data_set->SelectSQL = sql;
  data_set->Params = params;
  if (data_set->Open())
    for (data_set->First(); !data_set->Eof(); data_set->Next()) each(*data_set);
  data_set->Close();
  if (transaction->isActive()) transaction->commit();
}

template <typename Each>
void Read_Rows(Tdm1& module, const QString& sql, Each each) {
  Read_Rows(module, sql, FbParams{}, each);
}

// The current row's column as an integer, a flag (not 0) or a date-time (0 for null).
inline int32_t intField(const TQueryDataSet& rows, const char* name) {
  return rows.FieldValue(QString::fromLatin1(name)).toInt();
}
inline bool flagField(const TQueryDataSet& rows, const char* name) {
  return rows.FieldValue(QString::fromLatin1(name)).toInt() != 0;
}
inline TDateTime timeField(const TQueryDataSet& rows, const char* name) {
  const FbValue& value = rows.FieldValue(QString::fromLatin1(name));
  return value.isNull() ? 0 : value.toDateTime();
}

// The same of a fetched row, and whether the row has the column at all.
inline int32_t intField(const FbRow& row, const char* name) { return row.value(QString::fromLatin1(name)).toInt(); }
inline bool flagField(const FbRow& row, const char* name) { return intField(row, name) != 0; }
inline TDateTime timeField(const FbRow& row, const char* name) {
  const FbValue& value = row.value(QString::fromLatin1(name));
  return value.isNull() ? 0 : value.toDateTime();
}
inline bool hasColumn(const FbRow& row, const QString& name) { return row.indexOf(name) >= 0; }

}  // namespace zento
