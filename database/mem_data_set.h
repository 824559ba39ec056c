#pragma once
// A dataset whose rows live in memory only: the memory tables of the windows (the
// workstations of the encoder setup, a pick list). Its fields are added before the first
// open; its rows go when it is closed.
//
//   TMemDataSet stations;
//   stations.AddField("NAME", TFieldType::ftString, 40);
//   stations.Open();
//   stations.AppendRecord({FbValue("desk 1")});

#include "database/data_set.h"

namespace zento {

class TMemDataSet : public TDataSet {
 public:
  explicit TMemDataSet(QObject* parent = nullptr) : TDataSet(parent) {}

  // Appends a record with these values for the first fields and posts it; false when the
  // dataset is closed or a value does not fit its field.
  bool AppendRecord(const QList<FbValue>& values);
  // Removes every record; the dataset stays open.
  void EmptyTable();

 protected:
  bool Open_Data(QString& why) override;
  void Close_Data() override { store_.clear(); }
  bool Apply_Post(TPostKind kind, int index, const TRecord* old_record, TRecord& record, QString& why) override;
  bool Apply_Delete(int index, const TRecord& record, QString& why) override;
  bool Refresh_Data(QString& why) override;

 private:
  // Every record, also those the filter leaves out, in their order.
  std::vector<std::shared_ptr<TRecord>> store_;
};

}  // namespace zento
