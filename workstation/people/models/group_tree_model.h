#pragma once
// TGroup_Tree_Model: the two levels of the groups window's tree, copied from the model's
// Groups_List (every line a copy, never a pointer into the model): a line per group with
// a line per customer under it, a check box on every line (a group's follows its customers,
// tri-state), the seven columns' texts, and the order of the station's rules
// (Compare_Tree_Lines) for columns 0..3. Main thread.

#include <QStandardItemModel>

#include <array>
#include <cstdint>

#include <QMetaType>

#include "people/group_rules.h"
#include "workstation/people/form_groups_cs_logic.h"

namespace zento::ws {

struct TGroup_Rec;
struct TArrival_Cust_Rec;

TGroup_Line Group_Line_Of(const TGroup_Rec& group);
TGroup_Line Cust_Line_Of(const TArrival_Cust_Rec& cust);
// The texts of a line in a column (0..6).
QString Group_Line_Text(const TGroup_Line& line, int column);
// The column titles.
QString Group_Column_Title(int column, int language);
constexpr int Group_Columns = 7;

class TGroup_Tree_Model final : public QStandardItemModel {
 public:
  explicit TGroup_Tree_Model(QObject* parent = nullptr);

  // The whole tree from Groups_List, sorted by column 0.
  void Load();
  // Lines: the group row of an AA, a customer row under a group.
  QModelIndex Group_Index(int32_t group_aa) const;
  QModelIndex Cust_Index(const QModelIndex& group, int32_t cust_aa) const;
  TGroup_Line Line(const QModelIndex& index) const;
  void Set_Line(const QModelIndex& index, const TGroup_Line& line);
  QModelIndex Append_Group(const TGroup_Line& line);
  QModelIndex Append_Cust(const QModelIndex& group, const TGroup_Line& line);
  // The customers of a group line, in the tree's order.
  QList<TGroup_Line> Customers(const QModelIndex& group) const;
  QList<TGroup_Line> Checked_Customers(const QModelIndex& group) const;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
};

}  // namespace zento::ws
Q_DECLARE_METATYPE(zento::ws::TGroup_Line)
