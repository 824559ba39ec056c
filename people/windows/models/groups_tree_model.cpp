/*
 * Keeps a two-level tree of arrival records, groups on top and their customers below, and serves
 * it to Qt views. Load builds the nodes and sorts them; after that Apply_Message routes a change
 * notice to one handler, which finds the node, edits it and tells the views. Every model index
 * carries a TNode pointer, so Node turns an index into a node and Index_Of turns a node back into
 * an index by searching its row. Inserts, removals and moves are bracketed by the begin and end
 * calls of QAbstractItemModel, and edits in place are announced by Changed. New and changed rows
 * are not put in order until the next Sort_By.
 */
#include "people/windows/models/groups_tree_model.h"

#include <algorithm>

#include <QBrush>
#include <QColor>
#include <QFont>

#include "core/business_date.h"
#include "platform/format_settings.h"
#include "platform/message_ids.h"

namespace zento {

// Each node is owned by a unique_ptr in its parent's Children or in groups_, so its address stays
// the same when the vectors grow or are sorted. Model indexes and the raw Parent pointer rely on
// that. A null Parent marks a group.
struct TGroups_Tree_Model::TNode {
  TArrival_Rec_Ptr Rec;
  TNode* Parent = nullptr;
  Qt::CheckState Check = Qt::Unchecked;  // a customer's own; a group's follows its customers
  std::vector<std::unique_ptr<TNode>> Children;
};

namespace {

// A node of a group with an id, and a customer of such a group, have a check box.
bool Has_Check_Box(const TArrival_Rec& record) {
  // Id 0 is the group without a box: its customers carry GROUP_AA 0 and get none either. The data,
  // flags and setData methods all ask here, so that what is drawn, clickable and accepted agrees.
  return record.Kind == ARRIVAL_KIND_GROUP ? record.AA != 0 : record.GROUP_AA != 0;
}

}  // namespace

// Sort_By builds two of these lines for each comparison. The fields that belong to the other kind
// of record keep the defaults of TGroup_Tree_Line.
TGroup_Tree_Line Tree_Line_Of(const TArrival_Rec& record) {
  TGroup_Tree_Line line;
  line.Is_Customer = record.Kind == ARRIVAL_KIND_CUSTOMER;
  line.AA = record.AA;
  line.Arrival = record.HMERA_IN;
  if (line.Is_Customer) {
    line.Name = record.Cust.ONOMA;
    line.PMS_AA = record.Cust.PMS_AA;
    line.Persons = record.Cust.ATOMA;
    line.Room_Text = record.Cust.Room_Text;
  } else {
    line.Name = record.Group.ONOMA;
    line.Is_Auto_PMS = record.Group.IS_AUTO_PMS != 0;
    line.Arrival_Time = record.Group.ORA_IN;
  }
  return line;
}

namespace {

// Column 1: a customer's days; a group's days and times (a PMS day group only its
// departure; the built-in group nothing).
QString Dates_Text(const TArrival_Rec& record) {
  // Gives one date or time in the given pattern; the texts below are joined from such pieces.
  const auto day = [](const char* pattern, TDateTime at) { return Format_Date_Time(QString::fromLatin1(pattern), at); };
  if (record.Kind == ARRIVAL_KIND_CUSTOMER)
    return day("dd/mm/yy", record.HMERA_IN) + QStringLiteral(" - ") + day("dd/mm/yy", record.HMERA_OUT);
  if (record.AA == 0) return QString();
  const QString departure =
      day("ddd dd/mm/yy", record.HMERA_OUT) + QLatin1Char(' ') + day("hh:nn", record.Group.ORA_OUT);
  // The leading dash keeps the place of the arrival, so the text still reads as the end of a stay,
  // for example " - Sun 01/02/26 12:00".
  if (record.Group.IS_AUTO_PMS) return QStringLiteral(" - ") + departure;
  return day("ddd dd/mm/yy", record.HMERA_IN) + QLatin1Char(' ') + day("hh:nn", record.Group.ORA_IN) +
         QStringLiteral(" - ") + departure;
}

}  // namespace

TGroups_Tree_Model::TGroups_Tree_Model(TRoom_Info room_info, QObject* parent)
    : QAbstractItemModel(parent), room_info_(std::move(room_info)) {}

// Defined here and not in the header because destroying groups_ needs the complete TNode, which
// the header only declares.
TGroups_Tree_Model::~TGroups_Tree_Model() = default;

// Takes over the records of both lists and replaces the whole tree. The reset drops the views' old
// indexes, which would otherwise point to freed nodes. Nodes start unchecked, so earlier ticks are
// lost. Null entries are skipped.
void TGroups_Tree_Model::Load(std::vector<TArrival_Rec_Ptr> groups, std::vector<TArrival_Rec_Ptr> customers) {
  beginResetModel();
  groups_.clear();
  for (TArrival_Rec_Ptr& group : groups) {
    if (!group) continue;
    auto node = std::make_unique<TNode>();
    node->Rec = std::move(group);
    groups_.push_back(std::move(node));
  }
  // The groups are all in place by now, so the customers may come in any order. One without a
  // group keeps his record in the local vector, which frees it on return.
  for (TArrival_Rec_Ptr& customer : customers) {
    if (!customer) continue;
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [&](const auto& node) { return node->Rec->AA == customer->GROUP_AA; });
    if (group == groups_.end()) continue;
    auto node = std::make_unique<TNode>();
    node->Rec = std::move(customer);
    node->Parent = group->get();
    (*group)->Children.push_back(std::move(node));
  }
  endResetModel();
  sort_column_ = -1;
  Sort_By(Groups_Col_Name, Qt::AscendingOrder);
}

// The pointer is taken from the index unchecked, so an index kept across a Remove or Load must not
// be passed in; a persistent index is kept up to date by Qt.
TGroups_Tree_Model::TNode* TGroups_Tree_Model::Node(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TNode*>(index.internalPointer()) : nullptr;
}

TArrival_Rec* TGroups_Tree_Model::Record(const QModelIndex& index) const {
  TNode* node = Node(index);
  return node ? node->Rec.get() : nullptr;
}

// A node does not store its row, since inserts, removals and sorting would change it. The row is
// searched in the owner's list, which costs time in proportion to the siblings.
QModelIndex TGroups_Tree_Model::Index_Of(const TNode* node, int column) const {
  if (!node) return {};
  const auto& siblings = node->Parent ? node->Parent->Children : groups_;
  for (size_t row = 0; row < siblings.size(); ++row)
    if (siblings[row].get() == node) return createIndex(static_cast<int>(row), column, const_cast<TNode*>(node));
  return {};
}

QModelIndex TGroups_Tree_Model::Find_Group(int32_t group_aa) const {
  for (const auto& group : groups_)
    if (group->Rec->AA == group_aa) return Index_Of(group.get());
  return {};
}

QModelIndex TGroups_Tree_Model::Find_Customer(int32_t cust_aa) const {
  for (const auto& group : groups_)
    for (const auto& child : group->Children)
      if (child->Rec->AA == cust_aa) return Index_Of(child.get());
  return {};
}

// A customer's index or an invalid one gives an empty list. The pointers are borrowed: they hold
// until the customer is removed or the tree is loaded again.
std::vector<const TArrival_Rec*> TGroups_Tree_Model::Customers_Of(const QModelIndex& group) const {
  std::vector<const TArrival_Rec*> out;
  if (TNode* node = Node(group); node && !node->Parent)
    for (const auto& child : node->Children) out.push_back(child->Rec.get());
  return out;
}

// A group with customers has no stored state of its own; it is counted afresh from them. With
// three customers, none checked gives Unchecked, two give PartiallyChecked and three give Checked.
Qt::CheckState TGroups_Tree_Model::Check_State(const QModelIndex& index) const {
  TNode* node = Node(index);
  if (!node) return Qt::Unchecked;
  if (node->Parent || node->Children.empty()) return node->Check;
  const auto checked = std::count_if(node->Children.begin(), node->Children.end(),
                                     [](const auto& child) { return child->Check == Qt::Checked; });
  if (checked == 0) return Qt::Unchecked;
  return checked == static_cast<long>(node->Children.size()) ? Qt::Checked : Qt::PartiallyChecked;
}

// Announces the whole row, since a tick or a share mark also colours other cells. For a customer
// the group's row is announced too, because its check state depends on him.
void TGroups_Tree_Model::Changed(const QModelIndex& index) {
  if (!index.isValid()) return;
  const QModelIndex first = index.siblingAtColumn(0);
  emit dataChanged(first, index.siblingAtColumn(Groups_Col_Count - 1));
  if (first.parent().isValid()) {
    const QModelIndex group = first.parent();
    emit dataChanged(group, group.siblingAtColumn(Groups_Col_Count - 1));
  }
}

// An invalid index does nothing, so callers may pass on the result of a failed search.
void TGroups_Tree_Model::Remove(const QModelIndex& index) {
  TNode* node = Node(index);
  if (!node) return;
  auto& siblings = node->Parent ? node->Parent->Children : groups_;
  // The position is taken before the erase, which destroys the node and, for a group, its
  // customers. After that neither node nor the index passed in may be used.
  const QModelIndex at = Index_Of(node);
  beginRemoveRows(at.parent(), at.row(), at.row());
  siblings.erase(siblings.begin() + at.row());
  endRemoveRows();
}

// Sets the blank text and the not rented mark first, so a customer without a room, an unknown room
// or a missing callback leaves no values of an earlier room behind. A found text is cut to 9
// characters.
void TGroups_Tree_Model::Fill_Room(TArrival_Rec& record) const {
  record.Cust.Room_Text = QStringLiteral(" ");
  record.Cust.Room_Rented = 0;
  QString text;
  bool rented = false;
  if (record.Cust.ROOM_AA > 0 && room_info_ && room_info_(record.Cust.ROOM_AA, text, rented)) {
    record.Cust.Room_Text = text.left(9);
    record.Cust.Room_Rented = rented ? 1 : 0;
  }
}

// What lParam means depends on wParam: a record, a move block or a plain id. Since lParam 0 is
// turned away at the start, a delete notice cannot name the group with id 0.
QModelIndex TGroups_Tree_Model::Apply_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (wParam == 0 || lParam == 0) return {};
  // Takes ownership when it is called, not when it is defined. Only the cases that really carry a
  // record may call it; wrapping an id this way would free a made-up address.
  const auto record = [lParam] { return TArrival_Rec_Ptr(reinterpret_cast<TArrival_Rec*>(lParam)); };
  if (msg == WM_ARRIVAL_CUST_CHANGED) {
    switch (wParam) {
      case ARRIVAL_CUST_ADDED: return Cust_Added(record());
      case ARRIVAL_CUST_UPDATED: return Cust_Updated(record(), false);
      case ARRIVAL_CUST_UPDATED_KEYS: return Cust_Updated(record(), true);
      case ARRIVAL_CUST_DELETED: Cust_Deleted(static_cast<int32_t>(lParam)); return {};
      case ARRIVAL_CUST_MOVED:
        return Cust_Moved(std::unique_ptr<TArrival_Move_Block>(reinterpret_cast<TArrival_Move_Block*>(lParam)));
      default: return {};  // an unknown notice carries nothing the model knows how to free
    }
  }
  if (msg == WM_ARRIVAL_GROUP_CHANGED) {
    switch (wParam) {
      case ARRIVAL_GROUP_ADDED: return Group_Added(record());
      case ARRIVAL_GROUP_UPDATED: Group_Updated(record()); return {};
      case ARRIVAL_GROUP_DELETED: Group_Deleted(static_cast<int32_t>(lParam)); return {};
      default: return {};
    }
  }
  return {};
}

// The group is looked up first; if it is missing, the record is freed when the parameter goes out
// of scope. The customer is appended as the last row, whatever the current order.
QModelIndex TGroups_Tree_Model::Cust_Added(TArrival_Rec_Ptr record) {
  TNode* group = Node(Find_Group(record->GROUP_AA));
  if (!group) return {};
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->Cust.ONOMA = record->Cust.ONOMA.left(30);
  Fill_Room(*record);
  const QModelIndex parent = Index_Of(group);
  const int row = static_cast<int>(group->Children.size());
  beginInsertRows(parent, row, row);
  auto node = std::make_unique<TNode>();
  node->Rec = std::move(record);
  node->Parent = group;
  group->Children.push_back(std::move(node));
  endInsertRows();
  return index(row, 0, parent);
}

// Copies the changed fields into the existing record instead of swapping the record, so pointers
// to it and the node's tick stay good. Only the group named by GROUP_AA is searched; a change of
// group comes through Cust_Moved.
QModelIndex TGroups_Tree_Model::Cust_Updated(TArrival_Rec_Ptr record, bool with_keys) {
  TNode* group = Node(Find_Group(record->GROUP_AA));
  if (!group) return {};
  for (const auto& child : group->Children) {
    TArrival_Rec& mine = *child->Rec;
    // Both ids must agree: a customer with the same AA but another PMS_AA is passed over and the
    // search goes on.
    if (mine.AA != record->AA || mine.Cust.PMS_AA != record->Cust.PMS_AA) continue;
    mine.Cust.ONOMA = record->Cust.ONOMA.left(30);
    mine.Cust.ROOM_AA = record->Cust.ROOM_AA;
    mine.Cust.ATOMA = record->Cust.ATOMA;
    mine.Cust.IS_SHARE = record->Cust.IS_SHARE;
    mine.Cust.ON_HOLD = record->Cust.ON_HOLD;
    mine.HMERA_IN = record->HMERA_IN;
    mine.HMERA_OUT = record->HMERA_OUT;
    Fill_Room(mine);
    // The key data is replaced only when the notice says it came along; a plain update leaves the
    // present keys as they are.
    if (with_keys) {
      mine.Cust.KEYS = record->Cust.KEYS;
      mine.Cust.Key_Words = record->Cust.Key_Words;
    }
    const QModelIndex at = Index_Of(child.get());
    Changed(at);
    return at;
  }
  return {};
}

void TGroups_Tree_Model::Cust_Deleted(int32_t cust_aa) {
  const QModelIndex at = Find_Customer(cust_aa);
  if (!at.isValid()) return;
  // The group's index is taken while the customer still exists. It stays valid after his removal,
  // because the group's own row does not move.
  const QModelIndex group = at.parent();
  Remove(at);
  // Deleted elsewhere, the customer takes his emptied group along.
  if (rowCount(group) == 0) Remove(group);
}

// Moves the node itself, so the customer keeps his tick and the views follow the row. The block is
// freed on every return. If either group or the customer in the old group is not found, the tree
// stays as it is.
QModelIndex TGroups_Tree_Model::Cust_Moved(std::unique_ptr<TArrival_Move_Block> block) {
  TNode* from = Node(Find_Group(block->Old_Group_AA));
  TNode* to = Node(Find_Group(block->New_Group_AA));
  if (!from || !to) return {};
  auto it = std::find_if(from->Children.begin(), from->Children.end(),
                         [&](const auto& child) { return child->Rec->AA == block->Cust_AA; });
  if (it == from->Children.end()) return {};
  const QModelIndex from_index = Index_Of(from), to_index = Index_Of(to);
  const int row = static_cast<int>(it - from->Children.begin());
  const int end = static_cast<int>(to->Children.size());
  // Within one group the row stays where it is and nothing is copied. The begin call below is
  // meant for two different parents, where the end of the target list is a proper destination.
  if (from == to) return index(row, 0, from_index);
  // Must come before the vectors change. Moving row 1 of one group to a group with two customers
  // gives end 2, so he becomes its third row.
  beginMoveRows(from_index, row, row, to_index, end);
  // The node is taken out of its slot first; the erase then removes an empty pointer and not the
  // customer.
  std::unique_ptr<TNode> node = std::move(*it);
  from->Children.erase(it);
  node->Parent = to;
  TArrival_Rec& mine = *node->Rec;
  // Without a record he moves with the data he has. With one, the room text and rented mark are
  // taken from it and not asked again through Fill_Room.
  if (block->Record) {
    const TArrival_Rec& given = *block->Record;
    mine.Cust.ONOMA = given.Cust.ONOMA.left(30);
    mine.Cust.ROOM_AA = given.Cust.ROOM_AA;
    mine.Cust.Room_Text = given.Cust.Room_Text;
    mine.Cust.Room_Rented = given.Cust.Room_Rented;
    mine.Cust.IS_SHARE = given.Cust.IS_SHARE;
    mine.Cust.ON_HOLD = given.Cust.ON_HOLD;
    mine.HMERA_IN = given.HMERA_IN;
    mine.HMERA_OUT = given.HMERA_OUT;
  }
  mine.GROUP_AA = to->Rec->AA;
  // In a group without boxes a kept tick could no longer be seen or cleared by the user.
  if (!Has_Check_Box(mine)) node->Check = Qt::Unchecked;
  to->Children.push_back(std::move(node));
  endMoveRows();
  // The old group's count and check state may have changed with his leaving. The new group is
  // announced together with the moved row below.
  Changed(from_index);
  const QModelIndex moved = index(end, 0, to_index);
  Changed(moved);
  return moved;
}

// Sets the kind and clears GROUP_AA whatever the sender filled in, since the painting and check
// box rules depend on them. The group starts without customers as the last row and is returned for
// selection.
QModelIndex TGroups_Tree_Model::Group_Added(TArrival_Rec_Ptr record) {
  record->Kind = ARRIVAL_KIND_GROUP;
  record->GROUP_AA = 0;
  record->Group.ONOMA = record->Group.ONOMA.left(35);
  const int row = static_cast<int>(groups_.size());
  beginInsertRows(QModelIndex(), row, row);
  auto node = std::make_unique<TNode>();
  node->Rec = std::move(record);
  groups_.push_back(std::move(node));
  endInsertRows();
  return index(row, 0);
}

// Changes the name, dates and times in place; the customers and their ticks are untouched. The row
// keeps its position even when the sorted value changed.
void TGroups_Tree_Model::Group_Updated(TArrival_Rec_Ptr record) {
  const QModelIndex at = Find_Group(record->AA);
  TArrival_Rec* mine = Record(at);
  if (!mine) return;
  mine->Group.ONOMA = record->Group.ONOMA.left(35);
  mine->HMERA_IN = record->HMERA_IN;
  mine->HMERA_OUT = record->HMERA_OUT;
  mine->Group.ORA_IN = record->Group.ORA_IN;
  mine->Group.ORA_OUT = record->Group.ORA_OUT;
  Changed(at);
}

void TGroups_Tree_Model::Group_Deleted(int32_t group_aa) { Remove(Find_Group(group_aa)); }

// Sorts the groups among themselves and then each group's customers, so no customer leaves his
// group. Columns past Groups_Col_Room and negative ones are ignored and leave the stored order as
// it was.
void TGroups_Tree_Model::Sort_By(int column, Qt::SortOrder order) {
  if (column < 0 || column > Groups_Col_Room) return;
  sort_column_ = column;
  sort_order_ = order;
  emit layoutAboutToBeChanged();
  // Persistent indexes, such as a view's selection and expanded rows, hold row numbers that the
  // sort makes wrong. They are read after the signal, since views may create some while handling
  // it, and their nodes are remembered to find the new rows.
  const QModelIndexList before = persistentIndexList();
  std::vector<const TNode*> nodes;
  for (const QModelIndex& index : before) nodes.push_back(Node(index));
  const auto less = [&](const std::unique_ptr<TNode>& a, const std::unique_ptr<TNode>& b) {
    const int by = Compare_Tree_Lines(column, Tree_Line_Of(*a->Rec), Tree_Line_Of(*b->Rec));
    // Descending turns the test round instead of reversing the result, so equal lines keep their
    // present order in both directions and less stays a strict ordering, as stable_sort requires.
    return order == Qt::AscendingOrder ? by < 0 : by > 0;
  };
  std::stable_sort(groups_.begin(), groups_.end(), less);
  for (auto& group : groups_) std::stable_sort(group->Children.begin(), group->Children.end(), less);
  QModelIndexList after;
  // The same nodes are looked up again. Sorting C, A, B by name moves an index on C from row 0 to
  // row 2, and its column is kept.
  for (size_t i = 0; i < nodes.size(); ++i) after << Index_Of(nodes[i], before[static_cast<qsizetype>(i)].column());
  changePersistentIndexList(before, after);
  emit layoutChanged();
}

QVariant TGroups_Tree_Model::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titles_.size()) return {};
  return titles_[section];
}

// A customer as parent gives no index, which keeps the tree at two levels. Rows past the end give
// an invalid index instead of reading outside the vector.
QModelIndex TGroups_Tree_Model::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= Groups_Col_Count) return {};
  if (!parent.isValid())
    return row < static_cast<int>(groups_.size()) ? createIndex(row, column, groups_[static_cast<size_t>(row)].get())
                                                  : QModelIndex();
  TNode* group = Node(parent);
  if (!group || group->Parent || row >= static_cast<int>(group->Children.size())) return {};
  return createIndex(row, column, group->Children[static_cast<size_t>(row)].get());
}

QModelIndex TGroups_Tree_Model::parent(const QModelIndex& child) const {
  TNode* node = Node(child);
  return node && node->Parent ? Index_Of(node->Parent) : QModelIndex();
}

// By Qt's convention only column 0 has children. Callers that hold an index of another column
// therefore go to column 0 first, or they would count 0.
int TGroups_Tree_Model::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(groups_.size());
  if (parent.column() != 0) return 0;
  TNode* node = Node(parent);
  return node && !node->Parent ? static_cast<int>(node->Children.size()) : 0;
}

int TGroups_Tree_Model::columnCount(const QModelIndex&) const { return Groups_Col_Count; }

// The roles are answered one after another and each returns on its own; what is left at the end is
// the display text.
QVariant TGroups_Tree_Model::data(const QModelIndex& index, int role) const {
  const TArrival_Rec* record = Record(index);
  if (!record) return {};
  const bool customer = record->Kind == ARRIVAL_KIND_CUSTOMER;
  if (role == Groups_Dates_Role) return customer ? QVariant() : QVariant(Dates_Text(*record));
  if (role == Groups_Count_Role) return customer ? QVariant() : QVariant(rowCount(index.siblingAtColumn(0)));
  if (role == Groups_Auto_Pms_Role) return !customer && record->Group.IS_AUTO_PMS;
  if (role == Qt::CheckStateRole && index.column() == 0)
    return Has_Check_Box(*record) ? QVariant(static_cast<int>(Check_State(index))) : QVariant();
  if (role == Qt::FontRole) {
    // Group rows and a customer's share mark in bold.
    if (customer && index.column() != Groups_Col_Share) return {};
    QFont font;
    font.setBold(true);
    return font;
  }
  if (role == Qt::ForegroundRole) {
    if (!customer) {
      switch (Group_Name_Colour(record->AA, record->HMERA_IN, Business_Date())) {
        case TGroup_Name_Colour::Red: return QBrush(Qt::red);
        case TGroup_Name_Colour::Green: return QBrush(QColor(0, 128, 0));
        case TGroup_Name_Colour::Blue: return QBrush(Qt::blue);
      }
    }
    if (index.column() == Groups_Col_Share || (index.column() == Groups_Col_Room && record->Cust.IS_SHARE))
      return QBrush(Qt::blue);
    return {};
  }
  if (role == Qt::BackgroundRole) {
    if (!customer) return QBrush(QColor(240, 240, 240));
    // The order decides when several colours apply: a checked customer's room cell stays green
    // while the room is not rented, and the tick's colour shows only where neither room nor share
    // mark claims the cell.
    if (index.column() == Groups_Col_Room && !record->Cust.Room_Rented) return QBrush(QColor(160, 250, 191));
    if (index.column() == Groups_Col_Share && record->Cust.IS_SHARE) return QBrush(QColor(255, 255, 196));
    if (Check_State(index.siblingAtColumn(0)) == Qt::Checked) return QBrush(QColor(209, 233, 237));
    return {};
  }
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Groups_Col_Name: return customer ? record->Cust.ONOMA : record->Group.ONOMA;
    case Groups_Col_Dates: {
      if (customer) return Dates_Text(*record);
      // The customers' count, and the PMS mark of a PMS day group.
      const QString count = QStringLiteral("#") + QString::number(rowCount(index.siblingAtColumn(0)));
      // A PMS day group with three customers reads " - Sun 01/02/26 12:00   *PMS* #3"; the group
      // with id 0 has no dates and gives just the spaces and "#3".
      return Dates_Text(*record) + QStringLiteral("   ") + (record->Group.IS_AUTO_PMS ? QStringLiteral("*PMS* ") : QString()) +
             count;
    }
    case Groups_Col_Persons: return customer ? QVariant(record->Cust.ATOMA) : QVariant();
    case Groups_Col_Share: return customer ? QVariant(record->Cust.IS_SHARE ? QStringLiteral("*") : QStringLiteral(" "))
                                           : QVariant();
    case Groups_Col_Room: return customer ? QVariant(record->Cust.Room_Text) : QVariant();
    default: return {};  // the window paints the other columns
  }
}

// Ticks one customer or a whole group. It refuses other roles, other columns and nodes without a
// box, and answers false so that Qt knows nothing changed.
bool TGroups_Tree_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
  TNode* node = Node(index);
  if (!node || role != Qt::CheckStateRole || index.column() != 0 || !Has_Check_Box(*node->Rec)) return false;
  // A mixed state coming in counts as checked, so no customer ever stores it; it arises only from
  // the count in Check_State.
  const auto state = static_cast<Qt::CheckState>(value.toInt()) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
  if (node->Parent) {
    node->Check = state;
    // Sharers of one room go together.
    const TArrival_Rec& mine = *node->Rec;
    // The room id must not be 0, or ticking one sharer without a room would tick everyone else in
    // the group without one. Only the clicked customer's share mark is tested; the others go by
    // the room id alone.
    if (mine.Cust.IS_SHARE && mine.Cust.ROOM_AA != 0)
      for (auto& other : node->Parent->Children)
        if (other.get() != node && other->Rec->Cust.ROOM_AA == mine.Cust.ROOM_AA) {
          other->Check = state;
          Changed(Index_Of(other.get()));
        }
  } else {
    // Ticking the customers is enough, because Check_State works out the group's state from them.
    for (auto& child : node->Children)
      if (Has_Check_Box(*child->Rec)) child->Check = state;
    // Without customers the last row would be -1 and the index invalid, so the range is announced
    // only when there is one.
    if (!node->Children.empty())
      emit dataChanged(this->index(0, 0, index), this->index(static_cast<int>(node->Children.size()) - 1, 0, index));
  }
  Changed(index);
  return true;
}

Qt::ItemFlags TGroups_Tree_Model::flags(const QModelIndex& index) const {
  const TArrival_Rec* record = Record(index);
  if (!record) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // The same condition as in setData, so the view offers a click only where it will be accepted.
  if (index.column() == 0 && Has_Check_Box(*record)) flags |= Qt::ItemIsUserCheckable;
  return flags;
}

}  // namespace zento
