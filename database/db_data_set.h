#pragma once
// A read-only dataset: the rows of a select, fetched when it is opened, with a current
// row and the open events its owner may hook. It runs on a connection and a transaction
// that outlive it; opening starts the transaction when needed and leaves it open (the
// owner commits it).
//
//   TDbDataSet names(attachment, transaction);
//   names.SelectSQL = "select ROOM_DB_AA, IO_IDX, NAME from IO_NAMES";
//   if (names.Open())
//     for (names.First(); !names.Eof(); names.Next()) use(names.Field("NAME").toString());

#include "database/fb/fb_error.h"
#include "database/fb/fb_row.h"
#include "database/fb/fb_value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zento {

class FbAttachment;
class FbTransaction;

class TDbDataSet {
 public:
  using TOpenEvent = std::function<void(TDbDataSet&)>;

  TDbDataSet(FbAttachment& attachment, FbTransaction& transaction,
             const QString& object_name = QString());
  TDbDataSet(const TDbDataSet&) = delete;
  TDbDataSet& operator=(const TDbDataSet&) = delete;

  QString SelectSQL;
  FbParams Params;
  // Called before the select runs and after its rows are in.
  TOpenEvent BeforeOpen;
  TOpenEvent AfterOpen;

  // Runs the select and fetches its rows; the first row is current. False on an error
  // (Last_Error), the dataset is closed then.
  bool Open();
  // Runs the select and hands each row over as it is fetched, keeping none (a load of
  // many rows that needs each once); the dataset is closed afterwards. False on an error.
  bool For_Each_Row(const std::function<void(const FbRow&)>& each);
  void Close();
  bool Active() const { return active_; }

  int Record_Count() const { return static_cast<int>(rows_.size()); }
  // The current row's number from 0; -1 when there is none.
  int Rec_No() const { return current_; }
  bool Eof() const { return current_ < 0 || current_ >= Record_Count(); }
  void First() { current_ = rows_.empty() ? -1 : 0; }
  void Next() {
    if (!Eof()) ++current_;
  }
  // The current row (empty when there is none) and one of its fields (null when absent).
  const FbRow& Row() const;
  const FbValue& Field(const QString& name) const { return Row().value(name); }
  bool Has_Field(const QString& name) const { return field_names_ && field_names_->indexOf(name) >= 0; }
  QStringList Field_Names() const { return field_names_ ? field_names_->list() : QStringList(); }
  // Makes the first row whose field equals the value (compared as 64-bit integers)
  // current; false, and the current row kept, when there is none.
  bool Locate(const QString& field, int64_t value);

  FbTransaction& Transaction() const { return transaction_; }
  const QString& Object_Name() const { return object_name_; }
  const FbError& Last_Error() const { return last_error_; }

 private:
  bool Run_Select(const std::function<void(const FbRow&)>& each);

  FbAttachment& attachment_;
  FbTransaction& transaction_;
  QString object_name_;
  bool active_ = false;
  std::vector<FbRow> rows_;
  std::shared_ptr<const FbColumnNames> field_names_;
  int current_ = -1;
  FbError last_error_;
};

}  // namespace zento
