#pragma once
// The room window's faults list: the REPAIRS rows of a filter over the data module's
// connection, read in a read-committed transaction of the model's own, as a table of the
// date reported, the date fixed, the description and the restituted mark.

#include <QAbstractTableModel>

#include <memory>
#include <vector>

#include "database/repairs_rows.h"

namespace zento {

class FbTransaction;

class TRepairs_Model : public QAbstractTableModel {
 public:
  explicit TRepairs_Model(QObject* parent = nullptr);
  ~TRepairs_Model() override;

  // Reads the rows of the filter again; false (the rows kept) without a database.
  bool Load(const TRepairs_Filter& filter);
  bool Is_Open() const { return open_; }
  // Ends the read transaction (the window closes); the rows stay until the next load.
  void Close();
  const TRepair_Row* Row(int row) const;
  int Row_Of(int32_t aa) const;
  void Set_Language(int language);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  std::vector<TRepair_Row> rows_;
  std::unique_ptr<FbTransaction> transaction_;
  bool open_ = false;
  int language_ = 0;
};

}  // namespace zento
