/*
 * Copies the arriving groups and their customers out of Groups_List into a two-level item tree.
 * Load turns each record into a TGroup_Line by value, appends customer rows under their group's
 * row and sorts once at the end. Every cell of a row carries the whole line under one data role,
 * so any cell can be compared by itself and a changed line has to be written to all columns. Other
 * code finds rows by AA, reads them through Line and replaces them through Set_Line.
 */
#include "workstation/people/models/group_tree_model.h"

#include <QLocale>

#include <mutex>

#include "platform/date_time.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

constexpr int Role_Line = Qt::UserRole + 1;

// Language 1 and any unknown value get the Greek text, through the default branch.
QString Title_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

// A date of 0 counts as no date and gives an empty text. The locale is fixed, so day names stay
// English in every language: 46152 with "ddd dd/MM/yy" gives "Sun 10/05/26".
QString Day_Text(double date, const QString& format) {
  return date == 0 ? QString() : QLocale(QLocale::English).toString(To_QDateTime(date).date(), format);
}
QString Time_Text(double time) { return To_QDateTime(time).time().toString(QStringLiteral("hh:mm")); }

// Passes on only what the ordering rules may compare. The departure, the share flag and the rented
// state are left out, so they cannot influence the order.
TGroup_Tree_Line Rule_Line(const TGroup_Line& line) {
  TGroup_Tree_Line r;
  r.Is_Customer = line.Is_Customer;
  r.AA = line.AA;
  r.Name = line.ONOMA;
  r.Is_Auto_PMS = line.IS_AUTO_PMS;
  r.Arrival = line.HMERA_IN;
  r.Arrival_Time = line.ORA_IN;
  r.PMS_AA = line.PMS_AA;
  r.Persons = line.ATOMA;
  r.Room_Text = line.Room_Label;
  return r;
}

// An item that orders by the rules of its column.
class TGroup_Item final : public QStandardItem {
 public:
  using QStandardItem::QStandardItem;
  // The sort calls this on two items of the sorted column, so column() picks the rule. Equal lines
  // compare as not less, which the sort's strict ordering needs.
  bool operator<(const QStandardItem& other) const override {
    const auto a = data(Role_Line).value<TGroup_Line>();
    const auto b = other.data(Role_Line).value<TGroup_Line>();
    return Compare_Tree_Lines(column(), Rule_Line(a), Rule_Line(b)) < 0;
  }
  // Qt clones the prototype when it has to create a cell itself; without this override that cell
  // would be a plain item that orders by its text.
  QStandardItem* clone() const override { return new TGroup_Item; }
};

// The new items have no owner until the caller hands the list to appendRow, so a returned row must
// be appended.
QList<QStandardItem*> Row_Of(const TGroup_Line& line) {
  QList<QStandardItem*> row;
  for (int column = 0; column < Group_Columns; ++column) {
    auto* item = new TGroup_Item(Group_Line_Text(line, column));
    item->setData(QVariant::fromValue(line), Role_Line);
    item->setEditable(false);
    if (column == 0) {
      item->setCheckable(true);
      item->setCheckState(Qt::Unchecked);
      // A click can then only check or uncheck the group; the partial state is left for code to
      // set.
      if (!line.Is_Customer) item->setUserTristate(false);
    }
    if (column == 2 || column == 4 || column == 6) item->setTextAlignment(Qt::AlignCenter);
    row << item;
  }
  return row;
}

}  // namespace

TGroup_Line Group_Line_Of(const TGroup_Rec& group) {
  TGroup_Line line;
  line.AA = group.AA;
  line.HMERA_IN = group.HMERA_IN;
  line.HMERA_OUT = group.HMERA_OUT;
  line.ONOMA = group.ONOMA;
  line.ORA_IN = group.ORA_IN;
  line.ORA_OUT = group.ORA_OUT;
  line.IS_AUTO_PMS = group.IS_AUTO_PMS;
  return line;
}

// The room's label and rented state are read once, here. A later change of the room shows only
// after a new line is made and given to Set_Line.
TGroup_Line Cust_Line_Of(const TArrival_Cust_Rec& cust) {
  TGroup_Line line;
  line.Is_Customer = true;
  line.AA = cust.AA;
  line.GROUP_AA = cust.GROUP_AA;
  line.HMERA_IN = cust.HMERA_IN;
  line.HMERA_OUT = cust.HMERA_OUT;
  line.ONOMA = cust.ONOMA;
  line.ATOMA = cust.ATOMA;
  line.ROOM_AA = cust.ROOM_AA;
  line.KEYS = cust.KEYS;
  line.PMS_AA = cust.PMS_AA;
  line.Key_Codes = cust.Key_Codes;
  line.IS_SHARE = cust.IS_SHARE;
  line.ON_HOLD = cust.ON_HOLD;
  // Without a planned room, or when its AA is not in the model, the label stays at its default.
  if (cust.ROOM_AA > 0)
    if (const TRoom* room = Get_Room_By_AA(cust.ROOM_AA)) {
      line.Room_Label = Room_Number_Text(room).left(8);
      line.Room_Rented = room->Is_Rented();
    }
  return line;
}

// Columns 5 and 6 have no text and fall to the empty default.
QString Group_Line_Text(const TGroup_Line& line, int column) {
  const QString day = QStringLiteral("ddd dd/MM/yy");
  switch (column) {
    case 0: return line.ONOMA;
    case 1:
      if (line.Is_Customer)
        return Day_Text(line.HMERA_IN, QStringLiteral("dd/MM/yy")) + QStringLiteral(" - ") +
               Day_Text(line.HMERA_OUT, QStringLiteral("dd/MM/yy"));
      // An automatic PMS group shows no arrival: leaving on 46154 at 0.5 it reads " - Tue 12/05/26
      // 12:00".
      if (line.IS_AUTO_PMS)
        return QStringLiteral(" - ") + Day_Text(line.HMERA_OUT, day) + QStringLiteral(" ") + Time_Text(line.ORA_OUT);
      return Day_Text(line.HMERA_IN, day) + QStringLiteral(" ") + Time_Text(line.ORA_IN) + QStringLiteral(" - ") +
             Day_Text(line.HMERA_OUT, day) + QStringLiteral(" ") + Time_Text(line.ORA_OUT);
    case 2: return line.Is_Customer ? QString::number(line.ATOMA) : QString();
    case 3: return line.Is_Customer ? line.Room_Label : QString();
    case 4: return line.Is_Customer ? (line.IS_SHARE ? QStringLiteral("*") : QStringLiteral(" ")) : QString();
    default: return {};
  }
}

QString Group_Column_Title(int column, int language) {
  switch (column) {
    case 0: return Title_Text(language, "Group/Name", "Group/Όνομα", "Gruppe/Name");
    case 1: return Title_Text(language, "Dates", "Ημερομηνίες", "Datum");
    case 2: return Title_Text(language, "Persons", "Άτομα", "Personen");
    case 3: return Title_Text(language, "Room", "Δωμάτιο", "Zimmer");
    case 4: return QStringLiteral("S");
    case 5: return QStringLiteral("Hold");
    default: return Title_Text(language, "Keys", "Κλειδιά", "Schluessel");
  }
}

// The model takes ownership of the prototype.
TGroup_Tree_Model::TGroup_Tree_Model(QObject* parent) : QStandardItemModel(0, Group_Columns, parent) {
  setItemPrototype(new TGroup_Item);
}

// Rows are built anew, so check marks are lost and indexes taken before the call no longer hold.
void TGroup_Tree_Model::Load() {
  removeRows(0, rowCount());
  {
    // The lock covers only the copying; the sort afterwards works on the copies.
    std::lock_guard lock(Groups_List.Lock);
    for (const auto& group : Groups_List.Items) {
      if (!group) continue;
      // This index stays good while customers are added, because nothing is sorted until the whole
      // tree is filled.
      const QModelIndex at = Append_Group(Group_Line_Of(*group));
      for (const auto& cust : group->Customers)
        if (cust) Append_Cust(at, Cust_Line_Of(*cust));
    }
  }
  sort(0, Qt::AscendingOrder);
}

QModelIndex TGroup_Tree_Model::Group_Index(int32_t group_aa) const {
  for (int row = 0; row < rowCount(); ++row)
    if (Line(index(row, 0)).AA == group_aa) return index(row, 0);
  return {};
}

QModelIndex TGroup_Tree_Model::Cust_Index(const QModelIndex& group, int32_t cust_aa) const {
  // An invalid parent means the top level, where a group with the same AA would be found instead
  // of a customer.
  if (!group.isValid()) return {};
  for (int row = 0; row < rowCount(group); ++row)
    if (Line(index(row, 0, group)).AA == cust_aa) return index(row, 0, group);
  return {};
}

TGroup_Line TGroup_Tree_Model::Line(const QModelIndex& at) const {
  return at.isValid() ? index(at.row(), 0, at.parent()).data(Role_Line).value<TGroup_Line>() : TGroup_Line{};
}

// The check state is kept, and the row is not moved even when the new name belongs elsewhere in
// the order.
void TGroup_Tree_Model::Set_Line(const QModelIndex& at, const TGroup_Line& line) {
  if (!at.isValid()) return;
  for (int column = 0; column < Group_Columns; ++column) {
    QStandardItem* item = itemFromIndex(index(at.row(), column, at.parent()));
    item->setData(QVariant::fromValue(line), Role_Line);
    item->setText(Group_Line_Text(line, column));
  }
}

QModelIndex TGroup_Tree_Model::Append_Group(const TGroup_Line& line) {
  appendRow(Row_Of(line));
  return index(rowCount() - 1, 0);
}

// Customers hang on the group's column 0 item, so any column of the group row will do, but the
// index must be of a top-level row.
QModelIndex TGroup_Tree_Model::Append_Cust(const QModelIndex& group, const TGroup_Line& line) {
  QStandardItem* parent = itemFromIndex(index(group.row(), 0));
  if (!parent) return {};
  parent->appendRow(Row_Of(line));
  return index(parent->rowCount() - 1, 0, index(group.row(), 0));
}

// Moves to column 0 first, because the other cells of a row have no children.
QList<TGroup_Line> TGroup_Tree_Model::Customers(const QModelIndex& group) const {
  QList<TGroup_Line> lines;
  const QModelIndex at = index(group.row(), 0, group.parent());
  for (int row = 0; row < rowCount(at); ++row) lines << Line(index(row, 0, at));
  return lines;
}

QList<TGroup_Line> TGroup_Tree_Model::Checked_Customers(const QModelIndex& group) const {
  QList<TGroup_Line> lines;
  const QModelIndex at = index(group.row(), 0, group.parent());
  for (int row = 0; row < rowCount(at); ++row)
    if (index(row, 0, at).data(Qt::CheckStateRole).toInt() == Qt::Checked) lines << Line(index(row, 0, at));
  return lines;
}

// Columns 4 to 6, and the -1 Qt uses for no sorting, leave the present order as it is.
void TGroup_Tree_Model::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column > 3) return;
  QStandardItemModel::sort(column, order);
}

}  // namespace zento::ws
