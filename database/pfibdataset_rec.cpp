#include "database/pfibdataset_rec.h"

namespace zento {

TpFIBDataSet_rec::~TpFIBDataSet_rec() {
  Restore_Events();
  data_set_ = nullptr;
}

void TpFIBDataSet_rec::Save_Events() {
  if (!data_set_) return;
  before_open_ = data_set_->BeforeOpen;
  after_open_ = data_set_->AfterOpen;
  saved_ = true;
}

void TpFIBDataSet_rec::Restore_Events() {
  if (!data_set_ || !saved_) return;
  data_set_->BeforeOpen = before_open_;
  data_set_->AfterOpen = after_open_;
}

void TpFIBDataSet_rec::Call_Before_Open() {
  if (data_set_ && before_open_) before_open_(*data_set_);
}

void TpFIBDataSet_rec::Call_After_Open() {
  if (data_set_ && after_open_) after_open_(*data_set_);
}

}  // namespace zento
