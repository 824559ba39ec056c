#pragma once
// The cell painter of the arriving groups tree: grid lines, a group's dates with its red
// "#" count and the green "*PMS*" mark of a PMS day group, a customer's "[#,##0]" PMS id,
// the occupancy picture of his let room, the hold picture and the seven prepared key
// slots. Which picture is which is form_groups_logic.h. Main thread.

#include <QStyledItemDelegate>

namespace zento {

class TGroups_Tree_Model;

class TGroups_Cell_Painter : public QStyledItemDelegate {
 public:
  TGroups_Cell_Painter(TGroups_Tree_Model* model, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  TGroups_Tree_Model* model_;
};

}  // namespace zento
