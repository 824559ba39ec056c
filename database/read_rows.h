#pragma once
// Reads every row of a select through a dataset with its own transaction: the loaders of
// the data module that walk a whole table once.

#include <QString>

#include <memory>

#include "database/data_module.h"
#include "database/query_data_set.h"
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

}  // namespace zento
