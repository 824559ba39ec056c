#pragma once
// Q1 of the event-history panel: the rows of a history filter (database/log_history.h)
// as a dataset, with the calculated columns GEG_STR (the event's name) and ROOM_NAME (the
// room or device) and the titles of the grid's columns. Its count is the filter's count
// statement, asked once an opening.

#include <functional>

#include "database/log_filter.h"
#include "database/query_data_set.h"

namespace zento::ws {

class TLog_History_Set : public TQueryDataSet {
 public:
  TLog_History_Set(FbAttachment& attachment, FbTransaction& transaction, QObject* parent = nullptr);
  ~TLog_History_Set() override;

  // The select of the filter's rows in the data column (0 DATA0, 1 DATA1); false for a
  // filter that failed.
  bool Set_Filter(const TLog_Filter& filter, int data_column);
  const TLog_Filter& Filter() const { return filter_; }
  // The column titles in the language; the fields the grid does not show hidden.
  void Set_Titles(int language);

  // The number of the filter's events; empty: the dataset counts its select itself.
  std::function<int64_t(const TLog_Filter& filter)> Count;
  int RecordCount() override;

  // The AA of the first (newest) row; 0 for none.
  int32_t First_AA();

 private:
  void Calc_Fields(TDataSet& data_set);
  TLog_Filter filter_;
  int count_ = -1;
  int language_ = 1;
};

}  // namespace zento::ws
