// The sharing debug window: the share-list text of a slot, the caption, the grid's rows
// (slot keys, key packages and share lists; sharers with their keys, growing rows and
// columns), and message 1631 refreshing it for its room or that room's twin only.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>

#include "components/my_string_grid.h"
#include "core/frames/room_status_words.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/windows/form_debug_sharing.h"
#include "workstation/windows/form_debug_sharing_logic.h"
#include "workstation/ws_links.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

// Rooms 1 and 2 (numbers 101 and 102) are twins, and room 3 has a customer but no sharers. Room 1
// carries the cases under test: its seven slots differ in keys, packages and share lists, and its
// sharers include an unused one and one with more keys than there are slots.
class WsDebugSharingTest : public test::ModelTest {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    ModelTest::SetUp();
    // The handle table is global, so it is emptied to keep an earlier test's window out of this
    // one.
    Window_Handles = {};
    Add(Twin_Image(1, 101, 2));
    Add(Twin_Image(2, 102, 1));
    Link_Twins();
    TSrv_Room walk_in = Image(3, 103);
    walk_in.CUSTOMER_NAME = QStringLiteral("Walk-in");
    Add(walk_in);
    room_ = Room(1);
    ASSERT_NE(room_, nullptr);
    // Slots 1 and 6 have both values, slot 3 only KEY, slot 4 only Key_Id, and slots 2, 5 and 7
    // neither.
    room_->KEY = {11, 0, 13, 0, 0, 16, 0};
    room_->Key_Id = {11, 0, 0, 14, 0, 16, 0};
    // Slots count from 1 and the array from 0, so slot 3 is at DS_SLOT_PACKAGE + 2.
    for (int slot : {3, 4, 5, 6}) room_->Decoded[DS_SLOT_PACKAGE + slot - 1] = 1;
    room_->Slot_Shares[0] = std::make_shared<TShare_List>(TShare_List{1, 2});
    // The 9 matches no room in the model and brings out the "not found" text.
    room_->Slot_Shares[1] = std::make_shared<TShare_List>(TShare_List{2, 1, 9});
    room_->Slot_Owned[1] = false;
    // Slot 7 has a list with nothing in it, unlike slots 3 to 6, which have no list; both must
    // give an empty text.
    room_->Slot_Shares[6] = std::make_shared<TShare_List>();
    room_->pSharing = std::make_shared<TSharers>();
    Add_Sharer(500, QStringLiteral("Ann"), {11, 99});
    // The unused sharer stands between the two used ones, so Bob is at index 2 in the list but in
    // column 2 of the grid only because this one is skipped.
    Add_Sharer(502, QStringLiteral("Gone"), {12}, false);
    Add_Sharer(501, QStringLiteral("Bob"), {1, 2, 3, 4, 5, 6, 7, 8, 13});
  }
  void TearDown() override {
    if (TForm_debug_sharing* window = Sharing_Debug_Window()) window->close();
    // No event loop runs between tests, so the deletion left pending by close is carried out here.
    // Otherwise the window would outlive the model it shows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ModelTest::TearDown();
  }
  // Needs room_->pSharing to exist already; the new sharer goes to the end, so the order of calls
  // sets the order of the columns.
  void Add_Sharer(int32_t pms_aa, const QString& name, std::vector<int32_t> keys, bool used = true) {
    auto sharer = std::make_unique<TSharer>();
    sharer->PMS_AA = pms_aa;
    sharer->NAME = name;
    sharer->Keys = std::move(keys);
    sharer->Used = used;
    room_->pSharing->push_back(std::move(sharer));
  }

  TRoom* room_ = nullptr;
};

TEST_F(WsDebugSharingTest, TheShareTextOfASlot) {
  EXPECT_EQ(Slot_Share_Text(room_, 1), QStringLiteral("E[101],102")) << "owned: E, the room itself in brackets";
  EXPECT_EQ(Slot_Share_Text(room_, 2), QStringLiteral("102,[101],DB_AA=9 not found"));
  EXPECT_EQ(Slot_Share_Text(room_, 3), QString()) << "no list";
  EXPECT_EQ(Slot_Share_Text(room_, 7), QString()) << "an empty list";
  EXPECT_EQ(Slot_Share_Text(nullptr, 1), QString());
}

TEST_F(WsDebugSharingTest, TheCaptionNamesTheListsTheRoomHas) {
  EXPECT_EQ(Debug_Sharing_Caption(*room_), QStringLiteral("Sharing Debug of room No: 101, pSharing<>nil, Family_List=nil"));
  TSrv_Room master = Image(20, 120);
  // Room 20 is made virtual by this one status bit, and rooms 21 and 22 name it as their parent;
  // Link_Families then builds the list that the caption prints.
  master.Status_Word2 = 1u << status_word::W2_IS_VIRTUAL;
  Add(master);
  TSrv_Room m1 = Image(21, 121), m2 = Image(22, 122);
  m1.Family_Parent_AA = m2.Family_Parent_AA = 20;
  Add(m1);
  Add(m2);
  Link_Families();
  EXPECT_EQ(Debug_Sharing_Caption(*Room(20)), QStringLiteral("Sharing Debug of room No: 120, pSharing=nil, Family_List=121, 122"));
  EXPECT_EQ(Debug_Sharing_Caption(*Room(21)),
            QStringLiteral("Sharing Debug of room No: 121, pSharing=nil, Family_List=nil, Parent_Room=120"));
}

TEST_F(WsDebugSharingTest, TheRowsOfTheSlotsAndTheColumnsOfTheSharers) {
  const TDebug_Sharing_Cells grid = Debug_Sharing_Cells(*room_);
  EXPECT_EQ(grid.Cols, 7);
  // The keys begin at row 5. Seven slots fill rows 5 to 11, and Bob's nine keys reach row 13,
  // which makes 14 rows.
  EXPECT_EQ(grid.Rows, 14) << "Bob's nine keys from row 5";
  const QStringList column0 = {"PMS_AA ->", "", "Staff ->", "", "Keys",
                               "11-E[101],102",        // slot 1: its key and its share list
                               " -102,[101],DB_AA=9 not found",  // slot 2: no key
                               " p_cls",               // 3: a package, only the key id
                               "p_wri 14",             // 4: only the slot key id
                               "p_cls",                // 5: neither
                               " p_wri",               // 6: both
                               " ",                    // 7: no key, an empty list
                               "", ""};
  for (int row = 0; row < grid.Rows; ++row) EXPECT_EQ(grid.Cell(0, row), column0[row]) << "row " << row;
  EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("500"));
  EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("Ann"));
  // The number in brackets is the slot of room 1 that has the same key: 11 is in slot 1, while 99
  // is in none and stands alone.
  EXPECT_EQ(grid.Cell(1, 5), QStringLiteral("11 (1)")) << "the key of slot 1";
  EXPECT_EQ(grid.Cell(1, 6), QStringLiteral("99"));
  EXPECT_EQ(grid.Cell(1, 7), QString());
  EXPECT_EQ(grid.Cell(2, 0), QStringLiteral("501")) << "the unused sharer takes no column";
  EXPECT_EQ(grid.Cell(2, 1), QStringLiteral("Bob"));
  EXPECT_EQ(grid.Cell(2, 12), QStringLiteral("8"));
  // Bob's ninth key is at row 5 + 8 = 13 and matches the KEY of slot 3.
  EXPECT_EQ(grid.Cell(2, 13), QStringLiteral("13 (3)"));
  EXPECT_EQ(grid.Cell(3, 0), QString());

  // Two used sharers and six more make eight columns, and with the label column nine, above the
  // seven seen before.
  for (int n = 0; n < 6; ++n) Add_Sharer(600 + n, QStringLiteral("S%1").arg(n), {});
  const TDebug_Sharing_Cells wide = Debug_Sharing_Cells(*room_);
  EXPECT_EQ(wide.Cols, 9) << "a column for every sharer beyond the seventh";
  EXPECT_EQ(wide.Cell(8, 0), QStringLiteral("605"));
  // The second argument is the least number of columns: room 3 has no sharers, yet the grid does
  // not shrink back to seven.
  EXPECT_EQ(Debug_Sharing_Cells(*Room(3), wide.Cols).Cols, 9) << "the columns stay";
}

TEST_F(WsDebugSharingTest, WithoutSharersOnlyTheCustomerNameShows) {
  const TDebug_Sharing_Cells grid = Debug_Sharing_Cells(*Room(3), 9);
  // Five heading rows and seven slots give 12, as no sharer has keys that need more.
  EXPECT_EQ(grid.Rows, 12);
  // Starts at column 1, since column 0 holds the row labels even without sharers.
  for (int col = 1; col < grid.Cols; ++col)
    for (int row = 0; row < grid.Rows; ++row)
      EXPECT_EQ(grid.Cell(col, row), col == 1 && row == 1 ? QStringLiteral("Walk-in") : QString()) << col << "," << row;
}

TEST_F(WsDebugSharingTest, TheWindowShowsTheRoomAndMessage1631RefreshesOnlyItsRoomOrItsTwin) {
  Show_Room_Sharing_Debug(1, room_);
  TForm_debug_sharing* window = Sharing_Debug_Window();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Window_Of(WIN_DEBUG_SHARING), window->handle());
  EXPECT_EQ(window->Room_AA(), 1);
  EXPECT_EQ(window->windowTitle(), Debug_Sharing_Caption(*room_));
  EXPECT_EQ(window->Grid1->RowCount(), 14);
  EXPECT_EQ(window->Grid1->Cells(2, 1), QStringLiteral("Bob"));

  // PostMessage only queues the message; processEvents delivers it before the next expectation
  // looks at the grid.
  auto post = [](int32_t aa) {
    PostMessage(Window_Of(WIN_DEBUG_SHARING), WM_SHARERS_CHANGED, static_cast<uintptr_t>(aa), 0);
    QCoreApplication::processEvents();
  };
  (*room_->pSharing)[2]->NAME = QStringLiteral("Robert");
  // The name is changed already, so the old "Bob" in the grid proves that no refresh took place.
  post(3);
  EXPECT_EQ(window->Grid1->Cells(2, 1), QStringLiteral("Bob")) << "an unrelated room changes nothing";
  // Room 2 gets the window to read room 1 again, without switching to the twin.
  post(2);
  EXPECT_EQ(window->Grid1->Cells(2, 1), QStringLiteral("Robert")) << "the twin of the room shown";
  EXPECT_EQ(window->Room_AA(), 1);
  (*room_->pSharing)[0]->NAME = QStringLiteral("Anne");
  post(1);
  EXPECT_EQ(window->Grid1->Cells(1, 1), QStringLiteral("Anne"));

  Show_Room_Sharing_Debug(3, Room(3));
  EXPECT_EQ(Sharing_Debug_Window(), window) << "one window at a time";
  EXPECT_EQ(window->Room_AA(), 3);
  EXPECT_EQ(window->Grid1->Cells(1, 1), QStringLiteral("Walk-in"));

  window->close();
  // Closing empties the window's slot at once, but the object itself goes only when the deferred
  // deletion below is processed.
  EXPECT_EQ(Window_Of(WIN_DEBUG_SHARING), No_Window);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Sharing_Debug_Window(), nullptr) << "freed when it closes";
}

}  // namespace
}  // namespace zento::ws
