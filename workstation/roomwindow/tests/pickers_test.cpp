// The copy-to picker and the twin picker over the model: which rooms they list, what the
// copy-to picker sends in its batches, and what the pickers hand back.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_copy_to_cs.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Runs the two room pickers against a small model built for each test. Rooms are added and twins
// linked first, then a picker is constructed over them, rows are ticked or selected, and
// SaveBtnClick ends the round. The copy-to picker hands its requests to a callback that keeps them
// in sent_, where they are read back with the request decoder; the twin picker is asked only for
// its rows, labels and chosen AA. The model and Server_Options are global, so SetUp resets both
// before each test.
class PickersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pickers are Qt widgets, which need an application object before the first of them is built.
    testkit::Test_Application();
    Reset_Server_Options();
    Model_Done(true);
    Model_Init();
  }
  void TearDown() override { Model_Done(true); }
  // Goes through Apply_Room_Record, so a test room is built from a record and not by hand. The
  // room stays the model's, and the pointer must not be used after Model_Done.
  static TRoom* Add(int32_t aa, int32_t number, int16_t kind = 0, int32_t twin_aa = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.XPORT_TYPE = kind;
    if (twin_aa != 0) {
      image.TWIN_AA = twin_aa;
      // A twin needs both its partner's AA and this bit in the facility word.
      Set_Room_Flag(image.FAC[0], Twin_Flag, true);
    }
    return Apply_Room_Record(image).Room;
  }
  std::unique_ptr<TForm_Copy_To_CS> Picker(const TRoom& source, const TCopy_To_Values& values) {
    return std::make_unique<TForm_Copy_To_CS>(source, values,
                                              [this](const TReq_Bytes& rec) {
                                                sent_.push_back(rec);
                                                // The answer is true for each request, so a refused
                                                // send does not occur in these tests.
                                                return true;
                                              },
                                              0);
  }
  static QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // Requests in sending order; they pile up over several saves of one test until it clears them.
  std::vector<TReq_Bytes> sent_;
};

TEST_F(PickersTest, AllRoomsGoInBatchesOfTwentyTwoWithTheFacilityWord) {
  TRoom* source = Add(1, 1);
  for (int i = 0; i < 50; ++i) Add(100 + i, 100 + i);
  Add(900, 900, 3);  // a special device is never listed
  TCopy_To_Values values;
  values.Mode = Copy_Facilities;
  values.Wheelchair = true;
  values.Capacity = 3;
  values.Facilities[4] = true;  // suite
  const auto picker = Picker(*source, values);
  // 52 rooms exist; the source itself and the special device drop out, which leaves 50.
  ASSERT_EQ(picker->Select_Rooms_Box->count(), 50);
  picker->To_All_Check->setChecked(true);
  picker->SaveBtnClick();
  ASSERT_EQ(sent_.size(), 3u);
  // Facilities[4] is flag 5, because the array counts from 0 and the flags from 1. Flags 21 and 11
  // come from the wheelchair and the three beds.
  int32_t expected_word = 0;
  Set_Room_Flag(expected_word, 21, true);
  Set_Room_Flag(expected_word, 11, true);
  Set_Room_Flag(expected_word, 5, true);
  std::vector<std::size_t> counts;
  for (const TReq_Bytes& rec : sent_) {
    EXPECT_EQ(rec[1], ROOMS_KEY_OPTIONS);
    const TRoom_List_Req decoded = Decode_Room_List(rec);
    // Each batch carries the full word, not only the first one.
    EXPECT_EQ(decoded.Value, expected_word);
    counts.push_back(decoded.Rooms.size());
  }
  // 50 rooms fill two requests of 22 and leave 6 for the last.
  EXPECT_EQ(counts, (std::vector<std::size_t>{22, 22, 6}));

  // Emptied so that the next check sees only the second save: with no row ticked there is no
  // request at all, not one with an empty list.
  sent_.clear();
  picker->To_All_Check->setChecked(false);
  picker->SaveBtnClick();  // nothing ticked
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PickersTest, APmsFlagCopyListsATwinPairOnceAndSendsOnlyItsListedRoom) {
  TRoom* source = Add(1, 1);
  Add(101, 101, 0, 102);
  Add(102, 102, 0, 101);
  // Runs after both rooms exist, since the record of 101 names 102 before 102 has been added.
  Link_Twins();
  TCopy_To_Values values;
  values.Mode = Copy_PMS_Flag;
  values.Pms_Flag = true;
  const auto picker = Picker(*source, values);
  ASSERT_EQ(Texts(picker->Select_Rooms_Box), QStringList{QStringLiteral("101 + 102")});
  picker->Select_Rooms_Box->item(0)->setCheckState(Qt::Checked);
  picker->SaveBtnClick();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0][1], ROOMS_PMS_ENABLED);
  // The row stands for both rooms, but only the AA of the first, 101, travels.
  EXPECT_EQ(Decode_Room_List(sent_[0]).Rooms, std::vector<int32_t>{101});
  EXPECT_EQ(Decode_Room_List(sent_[0]).Value, 1);
}

TEST_F(PickersTest, ExtraRoomsLeaveOutTheSlotsRoomsAndTheTwinAndNameTheSourceAndSlot) {
  TRoom* source = Add(1, 1, 0, 2);
  Add(2, 2, 0, 1);
  Add(3, 3);
  Add(4, 4);
  Link_Twins();
  // Slot 2 is index 1 here. Its list holds 1 and 3, and room 2 is the source's twin, so of the
  // four rooms only 4 is left to offer.
  source->Slot_Shares[1] = std::make_shared<TShare_List>(TShare_List{1, 3});
  TCopy_To_Values values;
  values.Mode = Choose_Extra_Rooms;
  values.Slot = 2;
  const auto picker = Picker(*source, values);
  ASSERT_EQ(Texts(picker->Select_Rooms_Box), QStringList{QStringLiteral("4")});
  // The picker is never shown, so isVisible would be false for every widget; isVisibleTo tells
  // what would appear if it were.
  EXPECT_FALSE(picker->To_All_Check->isVisibleTo(picker.get()));
  picker->Select_Rooms_Box->item(0)->setCheckState(Qt::Checked);
  picker->SaveBtnClick();
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_EQ(sent_[0][1], ROOM_SHARE_KEY);
  const TRoom_List_Req decoded = Decode_Room_List(sent_[0]);
  EXPECT_EQ(decoded.Room_AA, 1);
  EXPECT_EQ(decoded.Value, 2);
  EXPECT_EQ(decoded.Rooms, std::vector<int32_t>{4});
}

TEST_F(PickersTest, FamilyRoomsOpenTickedTakeNoThirdAndReturnTheTickedPair) {
  TRoom* source = Add(1, 1);
  for (int32_t aa : {10, 11, 12}) Add(aa, aa);
  TCopy_To_Values values;
  values.Mode = Choose_Family_Rooms;
  const auto picker = Picker(*source, values);
  picker->Fill({10, 11});
  // Two ticked out of three rows listed.
  EXPECT_EQ(picker->Sel_Count_Label->text(), QStringLiteral("2 / 3"));
  // The third tick is taken back at once, so the count stays at 2.
  picker->Select_Rooms_Box->item(2)->setCheckState(Qt::Checked);
  EXPECT_EQ(picker->Ticked(), 2);
  EXPECT_EQ(picker->Select_Rooms_Box->item(2)->checkState(), Qt::Unchecked);
  picker->Select_Rooms_Box->item(0)->setCheckState(Qt::Unchecked);
  // With 10 unticked the remaining room moves to the front and 0 fills the free place: {11, 0},
  // not {0, 11}.
  EXPECT_EQ(picker->Chosen_Pair(), (std::array<int32_t, 2>{11, 0}));
  picker->SaveBtnClick();
  EXPECT_EQ(picker->result(), QDialog::Accepted);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(PickersTest, TheTwinPickerListsOnlyFreeGuestRoomsInNumberOrder) {
  TRoom* open = Add(1, 1);
  Add(9, 9);
  Add(100001, 100001);
  Add(10, 10);
  Add(20, 20, 0, 21);  // linked with a twin
  Add(21, 21, 0, 20);
  Add(30, 30, 4);      // a special device
  TRoom* staff = Add(40, 40);
  staff->Decoded[DS_STAFF_OWNER] = 1;
  TRoom* master = Add(50, 50);
  master->Decoded[DS_IS_VIRTUAL] = 1;
  Link_Twins();
  TForm_select_twin_room_CS picker(*open, true, 0, 0);
  // Sorted by number: as text, 10 and 100001 would come before 9.
  EXPECT_EQ(Texts(picker.Select_Rooms_Box), (QStringList{"9", "10", "100001"}));
  // A current twin of 0 means none, and the first row is selected.
  EXPECT_EQ(picker.Select_Rooms_Box->currentRow(), 0);
  EXPECT_FALSE(picker.Label2->isVisibleTo(&picker));
  EXPECT_EQ(picker.Label1->text(), QStringLiteral("no staff rooms"));
  picker.Select_Rooms_Box->setCurrentRow(1);
  picker.SaveBtnClick();
  EXPECT_EQ(picker.Chosen_AA(), 10);

  TForm_select_twin_room_CS again(*open, false, 100001, 0);
  EXPECT_EQ(again.Select_Rooms_Box->currentRow(), 2);  // the current twin
  EXPECT_TRUE(again.Label2->isVisibleTo(&again));
}

TEST_F(PickersTest, TheTwinPickerLeavesOutFamilyMembersTheOtherPmsKindAndWithTheFlagFalseRoomsWithGuests) {
  Server_Options.PROT_SYNC = true;
  TRoom* open = Add(1, 1);
  Add(9, 9);
  TRoom* master = Add(50, 50);
  master->Decoded[DS_IS_VIRTUAL] = 1;
  Join_Family(*Add(60, 60), 50);  // a member of the family
  TRoom* pms = Add(70, 70);
  pms->Decoded[DS_PMS_ENABLED] = 1;  // the other PMS kind than the open room's
  TRoom* guests = Add(80, 80);
  guests->Decoded[DS_IS_RENTED] = 1;
  // One sharer is what makes 80 a room with guests.
  guests->pSharing = std::make_shared<TSharers>();
  guests->pSharing->push_back(std::make_unique<TSharer>());
  TRoom* empty_list = Add(90, 90);  // rented, its sharers' list empty
  empty_list->Decoded[DS_IS_RENTED] = 1;
  empty_list->pSharing = std::make_shared<TSharers>();

  TForm_select_twin_room_CS with_guests(*open, true, 0, 0);
  EXPECT_EQ(Texts(with_guests.Select_Rooms_Box), (QStringList{"9", "80", "90"}));
  TForm_select_twin_room_CS without_guests(*open, false, 0, 0);
  // Only 80 drops out. Room 90 is rented too, but its list of sharers is empty, so the list
  // decides and not the rented flag.
  EXPECT_EQ(Texts(without_guests.Select_Rooms_Box), (QStringList{"9", "90"}));

  // Without the PMS link the PMS flag chooses nothing.
  Server_Options.PROT_SYNC = false;
  TForm_select_twin_room_CS any_kind(*open, true, 0, 0);
  EXPECT_EQ(Texts(any_kind.Select_Rooms_Box), (QStringList{"9", "70", "80", "90"}));
}

}  // namespace
