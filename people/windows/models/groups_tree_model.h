#pragma once
// TGroups_Tree_Model: the arriving groups window's tree, two levels of TArrival_Rec (the
// groups, each with its customers), the check boxes of the groups and their customers
// (a group checks all its customers, and shows the mixed state when only some are; a
// customer who shares his room checks the others of his group in that room), the
// order of the columns and the changes that reach the open window as messages 1628 and
// 1629. Built once from the database; afterwards only changed node by node. Main thread.

#include <QAbstractItemModel>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "core/guests/arrival_rec.h"
#include "people/group_rules.h"

namespace zento {

// The columns of the tree.
enum : int {
  Groups_Col_Name = 0,
  Groups_Col_Dates = 1,
  Groups_Col_Persons = 2,
  Groups_Col_Room = 3,
  Groups_Col_Share = 4,
  Groups_Col_Hold = 5,
  Groups_Col_Keys = 6,
  Groups_Col_Count = 7,
};

// What the window's cell painter reads besides the texts.
enum : int {
  Groups_Dates_Role = Qt::UserRole + 1,  // a group's dates without its count and PMS mark
  Groups_Count_Role,                     // a group's customers
  Groups_Auto_Pms_Role,                  // a PMS day group
};

class TGroups_Tree_Model : public QAbstractItemModel {
 public:
  // The room's text and rented mark of a room id; false for an unknown room.
  using TRoom_Info = std::function<bool(int32_t room_aa, QString& text, bool& rented)>;

  explicit TGroups_Tree_Model(TRoom_Info room_info, QObject* parent = nullptr);
  ~TGroups_Tree_Model() override;

  // Every group and every customer as read (room texts and rented marks filled), sorted by
  // name; a customer whose group is not there is left out.
  void Load(std::vector<TArrival_Rec_Ptr> groups, std::vector<TArrival_Rec_Ptr> customers);

  // The record of a node; none for an invalid index.
  TArrival_Rec* Record(const QModelIndex& index) const;
  QModelIndex Find_Group(int32_t group_aa) const;
  // The first customer node with the id (in any group).
  QModelIndex Find_Customer(int32_t cust_aa) const;
  bool Is_Customer(const QModelIndex& index) const { return index.isValid() && index.parent().isValid(); }
  // The customers of a group in the tree's order.
  std::vector<const TArrival_Rec*> Customers_Of(const QModelIndex& group) const;
  Qt::CheckState Check_State(const QModelIndex& index) const;
  // Removes a node (a group with its customers). A customer's group stays.
  void Remove(const QModelIndex& index);

  // A message 1628 or 1629 as the arrival routines send it: the record or block it
  // carries is the model's and is freed here, also when no node takes it. wParam or
  // lParam 0 does nothing. The answer is the row to select, or none.
  QModelIndex Apply_Message(unsigned msg, uintptr_t wParam, intptr_t lParam);

  // The tree's order in a column; repeated for a column it toggles the direction.
  void Sort_By(int column, Qt::SortOrder order);
  int Sort_Column() const { return sort_column_; }
  Qt::SortOrder Sort_Order() const { return sort_order_; }

  // The column titles in the active language.
  void Set_Titles(const QStringList& titles) { titles_ = titles; }

  // The model.
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override { Sort_By(column, order); }

 private:
  struct TNode;
  TNode* Node(const QModelIndex& index) const;
  QModelIndex Index_Of(const TNode* node, int column = 0) const;
  void Fill_Room(TArrival_Rec& record) const;
  QModelIndex Cust_Added(TArrival_Rec_Ptr record);
  QModelIndex Cust_Updated(TArrival_Rec_Ptr record, bool with_keys);
  void Cust_Deleted(int32_t cust_aa);
  QModelIndex Cust_Moved(std::unique_ptr<TArrival_Move_Block> block);
  QModelIndex Group_Added(TArrival_Rec_Ptr record);
  void Group_Updated(TArrival_Rec_Ptr record);
  void Group_Deleted(int32_t group_aa);
  void Changed(const QModelIndex& index);

  TRoom_Info room_info_;
  QStringList titles_;
  std::vector<std::unique_ptr<TNode>> groups_;
  int sort_column_ = 0;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

// The tree line a rule compares, of a node's record.
TGroup_Tree_Line Tree_Line_Of(const TArrival_Rec& record);

}  // namespace zento
