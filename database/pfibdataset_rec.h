#pragma once
// A dataset whose open events a window takes over for a while: the record keeps the
// dataset's own BeforeOpen and AfterOpen handlers, so that the window's handlers can
// call them and give them back at the end.

#include "database/query_data_set.h"

namespace zento {

class TpFIBDataSet_rec {
 public:
  // Keeps the dataset (not owned); no handlers saved yet.
  explicit TpFIBDataSet_rec(TQueryDataSet* data_set) : data_set_(data_set) {}
  // Gives the saved handlers back and forgets the dataset.
  ~TpFIBDataSet_rec();
  TpFIBDataSet_rec(const TpFIBDataSet_rec&) = delete;
  TpFIBDataSet_rec& operator=(const TpFIBDataSet_rec&) = delete;

  // The dataset's handlers into the record / the record's back onto the dataset (only
  // once they were saved: a dataset's own handlers are never replaced by empty ones).
  void Save_Events();
  void Restore_Events();
  // The saved handler with the dataset, when one was saved.
  void Call_Before_Open();
  void Call_After_Open();

  TQueryDataSet* Data_Set() const { return data_set_; }

 private:
  TDataSet::TDataSetNotifyEvent before_open_;
  TDataSet::TDataSetNotifyEvent after_open_;
  bool saved_ = false;
  TQueryDataSet* data_set_;
};

}  // namespace zento
