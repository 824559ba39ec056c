// The groups window's tree over plain records: its order after a load, the check boxes,
// and the messages 1628 and 1629 as a table over the states of the tree. Records handed
// over and left unused are freed (LeakSanitizer watches).

#include <gtest/gtest.h>

#include <QBrush>
#include <QColor>
#include <QStringList>

#include "core/guests/arrival_rec.h"
#include "people/windows/models/groups_tree_model.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

// Exercises the groups tree model without a window or database: records are built by hand, loaded,
// and read back as text through the ordinary model interface. Group and Customer make records
// owned by a unique pointer, Handed gives that ownership up as the integer a window message
// carries, and Apply_Message takes it over. The fixture loads the same small tree before each test
// and gives the model a room lookup that knows two rooms. A further Load replaces the whole tree,
// which lets the message table start each case afresh.
TArrival_Rec_Ptr Group(int32_t aa, const QString& name, TDateTime arrival = 0, bool auto_pms = false) {
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = aa;
  record->Kind = ARRIVAL_KIND_GROUP;
  record->Group.ONOMA = name;
  record->HMERA_IN = arrival;
  record->Group.IS_AUTO_PMS = auto_pms ? 1 : 0;
  return record;
}

TArrival_Rec_Ptr Customer(int32_t aa, int32_t group_aa, const QString& name, int32_t room_aa = 0, int32_t pms_aa = 0) {
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = aa;
  record->GROUP_AA = group_aa;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->Cust.ONOMA = name;
  record->Cust.ROOM_AA = room_aa;
  record->Cust.PMS_AA = pms_aa;
  // As the window's load reads it with the room's number.
  if (room_aa > 0) record->Cust.Room_Text = QString::number(room_aa);
  return record;
}

// Gives the record up without deleting it: from here on the raw pointer in lParam is the sole
// handle, so the model must keep the record or free it, even when the message changes nothing.
intptr_t Handed(TArrival_Rec_Ptr record) { return reinterpret_cast<intptr_t>(record.release()); }

class GroupsTreeModelTest : public ::testing::Test {
 protected:
  GroupsTreeModelTest()
      : model([](int32_t room_aa, QString& text, bool& rented) {
          // Room 101 is known and free, 1001 is known and rented, and other rooms are unknown; for
          // those, text and rented stay untouched.
          if (room_aa != 101 && room_aa != 1001) return false;
          text = QString::number(room_aa);
          rented = room_aa == 1001;
          return true;
        }) {}
  void SetUp() override {
    std::vector<TArrival_Rec_Ptr> groups, customers;
    groups.push_back(Group(0, QStringLiteral("LOST AND FOUND")));
    groups.push_back(Group(5, QStringLiteral("beta")));
    groups.push_back(Group(6, QStringLiteral("ALPHA")));
    customers.push_back(Customer(10, 5, QStringLiteral("ZETA")));
    customers.push_back(Customer(11, 5, QStringLiteral("ADAM")));
    customers.push_back(Customer(12, 6, QStringLiteral("SOLO"), 101, 900));
    customers.push_back(Customer(13, 7, QStringLiteral("NOBODY")));  // no such group
    model.Load(std::move(groups), std::move(customers));
  }
  // The tree as text: groups, their customers in brackets.
  QString tree() const {
    QStringList out;
    for (int g = 0; g < model.rowCount(); ++g) {
      const QModelIndex group = model.index(g, 0);
      QStringList children;
      for (int c = 0; c < model.rowCount(group); ++c) children << model.data(model.index(c, 0, group)).toString();
      out << model.data(group).toString() + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
  }

  TGroups_Tree_Model model;
};

TEST_F(GroupsTreeModelTest, LoadSortsByNameAndChecksFollowTheGroup) {
  // Upper and lower case sort alike: by character code beta would come after LOST AND FOUND.
  // Customer 13 names group 7, which is not loaded, so he is absent from the tree.
  EXPECT_EQ(tree(), "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]");
  const QModelIndex beta = model.Find_Group(5);
  EXPECT_EQ(model.data(model.Find_Group(0), Qt::CheckStateRole), QVariant());  // the built-in group has none
  // Row 0 of beta is ADAM. With one of two customers checked the group shows the partial state;
  // checking the group itself then checks ZETA in row 1 too.
  ASSERT_TRUE(model.setData(model.index(0, 0, beta), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(model.Check_State(beta), Qt::PartiallyChecked);
  ASSERT_TRUE(model.setData(beta, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(model.Check_State(model.index(1, 0, beta)), Qt::Checked);
  EXPECT_EQ(model.Check_State(beta), Qt::Checked);
  // Sorting keeps the checks with their customers.
  model.Sort_By(Groups_Col_Name, Qt::DescendingOrder);
  EXPECT_EQ(tree(), "LOST AND FOUND[] beta[ZETA,ADAM] ALPHA[SOLO]");
  // The rows have changed places, so the customer is looked up again by his AA and not through an
  // index taken before the sort.
  EXPECT_EQ(model.Check_State(model.Find_Customer(10)), Qt::Checked);
  EXPECT_EQ(model.data(model.Find_Customer(12).siblingAtColumn(Groups_Col_Room)).toString(), "101");
}

TEST_F(GroupsTreeModelTest, GroupsArePaintedByTheirDayAndCustomersByTheirMarks) {
  std::vector<TArrival_Rec_Ptr> groups, customers;
  groups.push_back(Group(0, QStringLiteral("LOST AND FOUND")));
  groups.push_back(Group(5, QStringLiteral("TODAY"), Date()));
  groups.push_back(Group(6, QStringLiteral("LATER"), Date() + 3));
  TArrival_Rec_Ptr sharer = Customer(10, 5, QStringLiteral("S"), 1001);
  sharer->Cust.IS_SHARE = 1;
  sharer->Cust.Room_Rented = 1;
  customers.push_back(std::move(sharer));
  customers.push_back(Customer(11, 5, QStringLiteral("T"), 101));
  model.Load(std::move(groups), std::move(customers));
  const auto colour = [&](const QModelIndex& index, int role) {
    // A missing brush turns into a default QBrush, whose colour is black, so a cell without a
    // background has to be tested with isValid on the variant instead.
    return model.data(index, role).value<QBrush>().color();
  };
  EXPECT_EQ(colour(model.Find_Group(0), Qt::ForegroundRole), QColor(Qt::red));
  EXPECT_EQ(colour(model.Find_Group(5), Qt::ForegroundRole), QColor(0, 128, 0));
  EXPECT_EQ(colour(model.Find_Group(6), Qt::ForegroundRole), QColor(Qt::blue));
  EXPECT_EQ(colour(model.Find_Group(6), Qt::BackgroundRole), QColor(240, 240, 240));
  const QModelIndex s = model.Find_Customer(10), t = model.Find_Customer(11);
  EXPECT_EQ(colour(s.siblingAtColumn(Groups_Col_Share), Qt::BackgroundRole), QColor(255, 255, 196));
  EXPECT_FALSE(model.data(s.siblingAtColumn(Groups_Col_Room), Qt::BackgroundRole).isValid());  // rented
  EXPECT_EQ(colour(t.siblingAtColumn(Groups_Col_Room), Qt::BackgroundRole), QColor(160, 250, 191));
  EXPECT_TRUE(model.data(model.Find_Group(5).siblingAtColumn(Groups_Col_Dates)).toString().endsWith("#2"));
  ASSERT_TRUE(model.setData(t, Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(colour(t.siblingAtColumn(Groups_Col_Persons), Qt::BackgroundRole), QColor(209, 233, 237));
}

TEST_F(GroupsTreeModelTest, CheckingASharerChecksTheOthersOfHisRoom) {
  std::vector<TArrival_Rec_Ptr> groups, customers;
  groups.push_back(Group(5, QStringLiteral("G")));
  for (int32_t aa : {1, 2, 3, 4}) {
    // Customers 1, 2 and 3 have room 101 and customer 4 has room 1001; all but 3 are sharers. A
    // check that spreads from customer 1 must therefore stop at the room and not run on to a
    // sharer elsewhere.
    TArrival_Rec_Ptr customer = Customer(aa, 5, QString::number(aa), aa == 4 ? 1001 : 101);
    customer->Cust.IS_SHARE = aa != 3 ? 1 : 0;
    customers.push_back(std::move(customer));
  }
  model.Load(std::move(groups), std::move(customers));
  const auto checked = [&] {
    QString out;
    for (int32_t aa : {1, 2, 3, 4}) out += model.Check_State(model.Find_Customer(aa)) == Qt::Checked ? '1' : '0';
    return out;
  };
  ASSERT_TRUE(model.setData(model.Find_Customer(1), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(checked(), "1110");  // 3 does not share, yet has the room: he goes along
  ASSERT_TRUE(model.setData(model.Find_Customer(3), Qt::Unchecked, Qt::CheckStateRole));
  EXPECT_EQ(checked(), "1100");  // a customer who does not share goes alone
}

TEST_F(GroupsTreeModelTest, MessagesChangeTheTree) {
  struct Case {
    const char* what;
    unsigned msg;
    uintptr_t wparam;
    std::function<intptr_t()> lparam;
    const char* tree;
    int32_t selected;  // the AA of the row to select, -1 none
  };
  // Builds the lParam of a move. The block and the record inside it are both handed over, so the
  // receiver has to free the block as well. Without a record the customer keeps the data he
  // already has in the tree.
  const auto moved = [](int32_t from, int32_t to, int32_t aa, TArrival_Rec_Ptr record) {
    auto block = new TArrival_Move_Block;
    block->Old_Group_AA = from;
    block->New_Group_AA = to;
    block->Cust_AA = aa;
    block->Record = std::move(record);
    return reinterpret_cast<intptr_t>(block);
  };
  // New and moved rows go to the end of their level and a renamed group keeps its place: NEW
  // stands behind SOLO, and OMEGA before beta. For a delete, lParam is the AA itself and not a
  // pointer. Removing customer 12, the last one in ALPHA, takes the group away too. An update for
  // customer 12 with PMS number 901 instead of 900 is dropped. In the move to ALPHA the target
  // comes from the block, since the record still names group 5.
  const std::vector<Case> cases = {
      {"1628/1 adds", WM_ARRIVAL_CUST_CHANGED, 1, [] { return Handed(Customer(20, 6, QStringLiteral("NEW"), 1001)); },
       "ALPHA[SOLO,NEW] beta[ADAM,ZETA] LOST AND FOUND[]", 20},
      {"1628/1 to a missing group", WM_ARRIVAL_CUST_CHANGED, 1,
       [] { return Handed(Customer(21, 99, QStringLiteral("LOST"))); }, "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]",
       -1},
      {"1628/2 updates", WM_ARRIVAL_CUST_CHANGED, 2,
       [] { return Handed(Customer(12, 6, QStringLiteral("SOLO II"), 0, 900)); },
       "ALPHA[SOLO II] beta[ADAM,ZETA] LOST AND FOUND[]", 12},
      {"1628/2 of another PMS guest", WM_ARRIVAL_CUST_CHANGED, 2,
       [] { return Handed(Customer(12, 6, QStringLiteral("OTHER"), 0, 901)); },
       "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]", -1},
      {"1628/3 deletes and empties", WM_ARRIVAL_CUST_CHANGED, 3, [] { return intptr_t{12}; },
       "beta[ADAM,ZETA] LOST AND FOUND[]", -1},
      {"1628/3 keeps a group with others", WM_ARRIVAL_CUST_CHANGED, 3, [] { return intptr_t{10}; },
       "ALPHA[SOLO] beta[ADAM] LOST AND FOUND[]", -1},
      {"1628/4 moves to the end", WM_ARRIVAL_CUST_CHANGED, 4,
       [&] { return moved(5, 6, 11, Customer(11, 5, QStringLiteral("ADAM B"))); },
       "ALPHA[SOLO,ADAM B] beta[ZETA] LOST AND FOUND[]", 11},
      {"1628/4 without a record", WM_ARRIVAL_CUST_CHANGED, 4, [&] { return moved(5, 0, 10, nullptr); },
       "ALPHA[SOLO] beta[ADAM] LOST AND FOUND[ZETA]", 10},
      {"1628/4 to a missing group", WM_ARRIVAL_CUST_CHANGED, 4,
       [&] { return moved(5, 99, 10, Customer(10, 5, QStringLiteral("X"))); },
       "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]", -1},
      {"1629/1 adds a group", WM_ARRIVAL_GROUP_CHANGED, 1, [] { return Handed(Group(8, QStringLiteral("GAMMA"))); },
       "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[] GAMMA[]", 8},
      {"1629/2 renames", WM_ARRIVAL_GROUP_CHANGED, 2, [] { return Handed(Group(6, QStringLiteral("OMEGA"))); },
       "OMEGA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]", -1},
      {"1629/2 of a missing group", WM_ARRIVAL_GROUP_CHANGED, 2, [] { return Handed(Group(66, QStringLiteral("X"))); },
       "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]", -1},
      {"1629/3 deletes with its customers", WM_ARRIVAL_GROUP_CHANGED, 3, [] { return intptr_t{5}; },
       "ALPHA[SOLO] LOST AND FOUND[]", -1},
      {"lParam 0", WM_ARRIVAL_CUST_CHANGED, 3, [] { return intptr_t{0}; },
       "ALPHA[SOLO] beta[ADAM,ZETA] LOST AND FOUND[]", -1},
  };
  for (const Case& c : cases) {
    // Each case starts from the fixture's tree again, otherwise the changes of one case would show
    // in the next.
    SetUp();
    const QModelIndex selected = model.Apply_Message(c.msg, c.wparam, c.lparam());
    EXPECT_EQ(tree(), c.tree) << c.what;
    // An invalid index gives no record and counts as -1, so the cases that should select nothing
    // are checked in the same way.
    const TArrival_Rec* record = model.Record(selected);
    EXPECT_EQ(record ? record->AA : -1, c.selected) << c.what;
  }
  // wParam 0 takes nothing: the caller keeps its record.
  TArrival_Rec_Ptr kept = Customer(30, 6, QStringLiteral("KEPT"));
  // The pointer comes from get, not release: kept still deletes the record at the end of the test,
  // and a model that took it would cause a second delete.
  EXPECT_FALSE(model.Apply_Message(WM_ARRIVAL_CUST_CHANGED, 0, reinterpret_cast<intptr_t>(kept.get())).isValid());
}

TEST_F(GroupsTreeModelTest, UpdatesTakeTheRoomAndKeysOnlyWhenAsked) {
  TArrival_Rec_Ptr update = Customer(12, 6, QStringLiteral("SOLO"), 1001, 900);
  update->Cust.KEYS[1] = 77;
  model.Apply_Message(WM_ARRIVAL_CUST_CHANGED, 2, Handed(std::move(update)));
  // This pointer is used again after the second message, so an update has to write into the record
  // already in the tree; putting a new record in its place would leave solo dangling.
  const TArrival_Rec* solo = model.Record(model.Find_Customer(12));
  ASSERT_NE(solo, nullptr);
  EXPECT_EQ(solo->Cust.Room_Text, "1001");
  EXPECT_EQ(solo->Cust.Room_Rented, 1);
  // With wParam 2 the room is taken over but the 77 in the update is ignored.
  EXPECT_EQ(solo->Cust.KEYS[1], 0);
  update = Customer(12, 6, QStringLiteral("SOLO"), 55, 900);  // an unknown room
  update->Cust.KEYS[1] = 77;
  update->Cust.Key_Words[1] = 0x123;
  // With wParam 21 the keys and key words come along. The lookup does not know room 55, so the
  // text becomes one space and the rented mark left by room 1001 is cleared.
  model.Apply_Message(WM_ARRIVAL_CUST_CHANGED, 21, Handed(std::move(update)));
  EXPECT_EQ(solo->Cust.KEYS[1], 77);
  EXPECT_EQ(solo->Cust.Key_Words[1], 0x123);
  EXPECT_EQ(solo->Cust.Room_Text, " ");
  EXPECT_EQ(solo->Cust.Room_Rented, 0);
}

TEST_F(GroupsTreeModelTest, RoomColumnOrdersByTheRoomKey) {
  std::vector<TArrival_Rec_Ptr> groups, customers;
  groups.push_back(Group(5, QStringLiteral("G")));
  for (const char* room : {"101A", "1001", "101", "10101"}) {
    TArrival_Rec_Ptr customer = Customer(static_cast<int32_t>(customers.size()) + 1, 5, QString::fromLatin1(room));
    customers.push_back(std::move(customer));
  }
  TGroups_Tree_Model rooms([](int32_t, QString&, bool&) { return false; });
  rooms.Load(std::move(groups), std::move(customers));
  const QModelIndex group = rooms.index(0, 0);
  // Customer fills Room_Text from a number only, so labels such as 101A travel in the name and are
  // copied over after the load, before the sort reads them.
  for (int c = 0; c < rooms.rowCount(group); ++c)
    rooms.Record(rooms.index(c, 0, group))->Cust.Room_Text = rooms.Record(rooms.index(c, 0, group))->Cust.ONOMA;
  rooms.Sort_By(Groups_Col_Room, Qt::AscendingOrder);
  QStringList order;
  for (const TArrival_Rec* customer : rooms.Customers_Of(group)) order << customer->Cust.Room_Text;
  // Neither plain order fits: by number 101 would stand before 10101, and by text 1001 would come
  // first. The room column sorts by a key of its own, and this list holds it in place.
  EXPECT_EQ(order, (QStringList{"10101", "101", "1001", "101A"}));
}

}  // namespace
}  // namespace zento
