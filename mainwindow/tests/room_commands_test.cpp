// What the grid's commands decide before they act: whether the clean/dirty click asks and
// what, the rooms the bulk order of the DIRTY header reaches, what the move command
// starts, and the walk that finds the cleaners and maintainers in the readers.
#include <gtest/gtest.h>

#include <QList>

#include <map>
#include <memory>

#include "core/business_date.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/services/message_box.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_rows_logic.h"

namespace zento {
namespace {

// Resets the global settings and builds a plain room for each test, so the tests can run in any
// order.
class RoomCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Settings();
    room_.reset(New_Room_Rec());
    room_->AA = 5;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
  }
  void TearDown() override { Reset_Settings(); }
  std::unique_ptr<TRoom> room_;
};

// Without PROT_SYNC the click asks only if AUTO_MOVE is on and the room is rented; the PMS flag
// alone does not matter. With PROT_SYNC it asks if the room is rented or PMS enabled, whatever
// AUTO_MOVE says.
TEST_F(RoomCommandsTest, TheDirtyClickAsksByProtocolRentalAndAutoMove) {
  struct Case {
    bool prot_sync;
    bool auto_move;
    bool rented;
    bool pms_enabled;
    bool ask;
  } const cases[] = {
      {false, false, false, false, false}, {false, false, true, false, false}, {false, true, false, false, false},
      {false, true, true, false, true},    {false, false, true, true, false},  {true, false, false, false, false},
      {true, false, false, true, true},    {true, false, true, false, true},   {true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "PROT_SYNC " << c.prot_sync << " AUTO_MOVE " << c.auto_move << " rented "
                                    << c.rented << " PMS " << c.pms_enabled);
    // Each row sets all four inputs, so nothing carries over from the row before.
    Settings.PROT_SYNC = c.prot_sync;
    Settings.AUTO_MOVE = c.auto_move;
    room_->IS_RENTED = c.rented;
    room_->PMS_ENABLED = c.pms_enabled;
    const TGrid_Question question = Dirty_Click_Question(*room_, LANG_ENGLISH);
    EXPECT_EQ(question.Ask, c.ask);
    // The sentence is 44 characters long; text that may follow it is left to the next test. It is
    // checked even where Ask is false, so the text is filled in either way.
    EXPECT_EQ(question.Text.left(44), u"Do you want to change clean/dirty condition?");
    // The mask leaves the icon out and proves that the box offers yes and no with the second
    // button, no, as the default.
    EXPECT_EQ(question.Flags & (Box_Yes_No | Box_Default_Second), Box_Yes_No | Box_Default_Second);
  }
}

// The departure is listed if the room is dirty or not yet inspected and the departure is today or
// earlier. Both halves are needed: a dirty room with a departure ahead and an inspected room with
// a passed one get the plain question.
TEST_F(RoomCommandsTest, ADirtyRentedRoomWithDueDeparturesShowsThemWithTheErrorIcon) {
  // AUTO_MOVE and a rented room make the click ask in every row, so the rows differ only in text
  // and icon.
  Settings.AUTO_MOVE = true;
  room_->IS_RENTED = true;
  room_->CUSTOMER_NAME = QStringLiteral("Anna Weber");
  struct Case {
    const char* name;
    bool dirty;
    int status;
    // Days from the business date: 0 is today, -2 two days ago, 3 still ahead.
    double departure_from_today;
    bool departures;
  } const cases[] = {
      {"dirty, departure today", true, 6, 0, true},
      {"clean but not inspected, departure passed", false, 4, -2, true},
      {"dirty, departure ahead", true, 6, 3, false},
      {"clean and inspected, departure passed", false, 6, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    room_->NEED_CLEAN = c.dirty;
    room_->CLEAN_ROOM_STATUS = static_cast<int16_t>(c.status);
    // Counted from the business date, the day the cases are meant against, and not from the clock
    // of the machine.
    room_->HMERA_TO_FREE = Business_Date() + c.departure_from_today;
    const TGrid_Question question = Dirty_Click_Question(*room_, LANG_ENGLISH);
    EXPECT_TRUE(question.Ask);
    EXPECT_EQ(question.Text.contains(u"\r--------------\rDeparture\r--------------\r"), c.departures);
    EXPECT_EQ(question.Text.contains(u"Anna Weber"), c.departures);
    // The mask keeps only the icon bits, so the button flags do not disturb the comparison.
    EXPECT_EQ(question.Flags & 0xF0, c.departures ? Msg_Icon_Error : Msg_Icon_Question);
  }
}

TEST_F(RoomCommandsTest, TheBulkOrderOfTheDirtyHeaderReachesItsGroup) {
  struct Case {
    int result;
    uint8_t parameter;
    int group;
  } const cases[] = {{1, 129, 1}, {2, 129, 2}, {3, 129, 3}, {257, 128, 1}, {258, 128, 2}, {259, 128, 3}};
  // The result carries two facts: the group in 1 to 3, and 256 added for the other parameter. So
  // 258 = 256 + 2 gives group 2 with parameter 128, while plain 2 gives group 2 with 129.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(Sel_Bro_Dirty_Parameter(c.result), c.parameter);
    EXPECT_EQ(Sel_Bro_Group(c.result), c.group);
  }
  std::unique_ptr<TRoom> vacant(New_Room_Rec());
  std::unique_ptr<TRoom> rented(New_Room_Rec());
  rented->IS_RENTED = true;
  // Each pair says whether the vacant and then the rented room is reached: group 1 takes the
  // rented, group 2 the vacant, group 3 both.
  const std::map<int, std::pair<bool, bool>> reach{{1, {false, true}}, {2, {true, false}}, {3, {true, true}}};
  for (const auto& [group, vacant_and_rented] : reach) {
    SCOPED_TRACE(group);
    EXPECT_EQ(Room_In_Dirty_Group(*vacant, group), vacant_and_rented.first);
    EXPECT_EQ(Room_In_Dirty_Group(*rented, group), vacant_and_rented.second);
  }
}

// The checks have an order. A vacant room starts nothing, even with a staff key. A PMS room with
// the sync on then goes by its guests alone. Otherwise a staff key refuses before PMS guests do,
// and only a room with neither opens the move form.
TEST_F(RoomCommandsTest, TheMoveCommandStartsByTheRoomsTenantsAndThePmsSync) {
  // Declared outside the loop because the key slots of the rooms only point to it.
  std::unique_ptr<TStaffRec> cleaner(New_Staff_Rec());
  struct Case {
    const char* name;
    bool rented;
    bool pms_sync;
    bool pms_room;
    bool staff_key;
    int pms_guests;
    TMove_Start start;
  } const cases[] = {
      {"vacant", false, false, false, false, 0, TMove_Start::Nothing},
      {"vacant, even with a staff key", false, false, false, true, 0, TMove_Start::Nothing},
      {"let", true, false, false, false, 0, TMove_Start::Move_Form},
      {"a staff member lives there", true, false, false, true, 0, TMove_Start::Staff_Refused},
      {"PMS guests without the sync", true, false, true, false, 2, TMove_Start::PMS_Refused},
      {"staff key and PMS guests", true, false, false, true, 1, TMove_Start::Staff_Refused},
      {"PMS room with guests, sync on", true, true, true, true, 1, TMove_Start::PMS_Guests_Form},
      {"PMS room without guests, sync on", true, true, true, false, 0, TMove_Start::Nothing},
      {"no PMS room, sync on", true, true, false, false, 0, TMove_Start::Move_Form},
      {"guests of no PMS room, sync on", true, true, false, false, 1, TMove_Start::PMS_Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->IS_RENTED = c.rented;
    room->PMS_ENABLED = c.pms_room;
    if (c.staff_key) room->Slot(3).STAFF_OWNER = cleaner.get();
    if (c.pms_guests > 0) {
      // The list is made only for rows with guests; the others keep what a new room has. The guest
      // records stay blank, as the rows differ only in their number.
      room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
      for (int i = 0; i < c.pms_guests; ++i) room->PMS_GUESTS->Guests.push_back(std::make_unique<TPMS_Guest>());
    }
    EXPECT_EQ(Move_To_Room_Start(*room, c.pms_sync), c.start);
  }
}

// Grid rows 1..5; what each row's internal (3) and external (4) reader holds.
class ReaderWalkTest : public ::testing::Test {
 protected:
  // Keyed by row and column; the value is the kind of staff to look for, 2 for a cleaner and 3 for
  // a maintainer. Row 4 has no entry, so a walk has to step over it.
  std::map<std::pair<int, int>, int> readers_{
      {{1, 4}, 2}, {{2, 3}, 3}, {{3, 3}, 2}, {{3, 4}, 2}, {{5, 3}, 2},
  };
  // Remembers where the last search stopped, so the order of the calls within a test is part of
  // what is tested.
  TReader_Staff_Search walk_;
  TReader_Staff_Search::TReader_Of Reader_Of() {
    // Cells without an entry answer 0, which no search here asks for. The function refers to the
    // fixture and must not outlive it.
    return [this](int row, int col) {
      const auto it = readers_.find({row, col});
      return it == readers_.end() ? 0 : it->second;
    };
  }
  using THit = TReader_Staff_Search::THit;
  static constexpr int Rows = 6;  // the header and five rooms
};

// A pass that reaches the end without a hit leaves the selection; the next starts over.
constexpr TReader_Staff_Search::THit None{-1, -1};

// Goes row by row and, within a row, from column 3 to column 4, as {3, 3} before {3, 4} shows.
TEST_F(ReaderWalkTest, ForwardFindsEachCleanerReaderInTurnAndStartsOver) {
  const QList<THit> expected{{1, 4}, {3, 3}, {3, 4}, {5, 3}, None, {1, 4}, {3, 3}};
  QList<THit> found;
  // An empty result is stored as None, so the end of a pass has its own place in the expected
  // list.
  for (int i = 0; i < expected.size(); ++i) found << walk_.Find_Next(2, Rows, Reader_Of()).value_or(None);
  EXPECT_EQ(found, expected);
  // The maintainer walk keeps its own place.
  EXPECT_EQ(walk_.Find_Next(3, Rows, Reader_Of()), (THit{2, 3}));
  // There is one maintainer only, so the second search ends the pass and the third finds the same
  // reader again.
  EXPECT_FALSE(walk_.Find_Next(3, Rows, Reader_Of()).has_value());
  EXPECT_EQ(walk_.Find_Next(3, Rows, Reader_Of()), (THit{2, 3}));
}

// The exact reverse of the forward walk: the last row first, and within a row column 4 before
// column 3.
TEST_F(ReaderWalkTest, BackwardFindsTheCleanersFromTheLastRowUp) {
  const QList<THit> expected{{5, 3}, {3, 4}, {3, 3}, {1, 4}, None, {5, 3}};
  QList<THit> found;
  for (int i = 0; i < expected.size(); ++i) found << walk_.Find_Prev(2, Rows, Reader_Of()).value_or(None);
  EXPECT_EQ(found, expected);
  // No reader holds kind 5, so the search has to end without a hit instead of going round for
  // ever.
  EXPECT_FALSE(walk_.Find_Prev(5, Rows, Reader_Of()).has_value());
}

TEST(RoomRowsTest, TheFloorTextAndTheRowStateOfTheShownRooms) {
  // Spaces round the number are dropped. Text that is no number, empty text and the too large
  // 70000 all give -1, which cannot be told apart from a floor that is really -1.
  const std::map<QString, int> floors{{QStringLiteral("2"), 2},   {QStringLiteral(" 3 "), 3},
                                      {QStringLiteral("-1"), -1}, {QStringLiteral("x"), -1},
                                      {QString(), -1},            {QStringLiteral("70000"), -1}};
  for (const auto& [text, floor] : floors) EXPECT_EQ(Floor_Of_Text(text), floor) << text.toStdString();
  struct Case {
    int shown;
    int rows;
    bool delete_enabled;
    bool sort_enabled;
    bool visible;
  } const cases[] = {{0, 2, false, false, false}, {1, 2, true, false, true}, {40, 41, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const TRoom_Rows_State state = Room_Rows_State(c.shown);
    // The header adds one row, so 40 rooms need 41. With no rooms the count stays at 2, and the
    // grid is hidden instead.
    EXPECT_EQ(state.Row_Count, c.rows);
    EXPECT_EQ(state.Delete_Enabled, c.delete_enabled);
    // Sorting is off for a single room but on for 40, while deleting needs only one.
    EXPECT_EQ(state.Sort_Enabled, c.sort_enabled);
    EXPECT_EQ(state.Grid_Visible, c.visible);
  }
  EXPECT_EQ(Rooms_Count_Text(38, 40, LANG_ENGLISH), u" Rooms: 38/40");
  EXPECT_EQ(Filter_Count_Text(10, LANG_ENGLISH), u" In filter: 10");
  EXPECT_EQ(Search_Chars_To_Accept(true), u"0123456789");
}

}  // namespace
}  // namespace zento
