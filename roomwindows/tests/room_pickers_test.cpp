// The room window's pickers: which rooms each lists and in what order, the tick limits,
// what the apply group writes and announces, and the suite twin picker's refusal.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCheckBox>

#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_copy_to.h"
#include "roomwindows/form_select_twin_room.h"
#include "roomwindows/room_pickers_rules.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Checks the room pickers on two levels. The rule tests pass TPicker_Room values, made by
// Plain_Room and then altered field by field, to functions that return the rooms to offer, and
// compare the texts or AAs in order. The window tests put room records in the global list, tick
// rows or press Save in the pickers, and then look at the records, the form's own result, the
// calls noted by the fake data module and the WM_ROOM_CHANGED messages that reached the main
// window.
TPicker_Room Plain_Room(int32_t aa, int32_t number) {
  TPicker_Room room;
  room.AA = aa;
  room.Number = number;
  room.Title = QString::number(number);
  room.Free_Key_Slot = true;
  return room;
}

QStringList Texts(const QList<TCopy_To_Item>& items) {
  QStringList texts;
  for (const TCopy_To_Item& item : items) texts << item.Text;
  return texts;
}

QList<int32_t> AAs(const QList<TPicker_Room>& rooms) {
  QList<int32_t> aas;
  for (const TPicker_Room& room : rooms) aas << room.AA;
  return aas;
}

TEST(RoomPickersRules, NumbersSortByTheirFirstFourDigitsAndTheLongerFirst) {
  EXPECT_EQ(Room_Sort_Key(12), QStringLiteral("0012"));
  EXPECT_EQ(Room_Sort_Key(12345), QStringLiteral("0012"));
  EXPECT_EQ(Room_Sort_Key(101), QStringLiteral("0101"));
  // 12 and 12345 share the key "0012", so the tie goes to the longer number; 12 comes before 101
  // because "0012" is less than "0101".
  EXPECT_TRUE(Room_Sorts_Before(12345, 12));
  EXPECT_FALSE(Room_Sorts_Before(12, 12345));
  EXPECT_TRUE(Room_Sorts_Before(12, 101));
  // The picker's list follows the order, whatever the list of all rooms had.
  const QList<TPicker_Room> rooms{Plain_Room(1, 101), Plain_Room(2, 12), Plain_Room(3, 12345), Plain_Room(4, 9)};
  TCopy_To_Request request;
  request.Mode = Copy_Floor;
  EXPECT_EQ(Texts(Copy_To_Items(rooms, Plain_Room(9, 500), request)),
            (QStringList{"9", "12345", "12", "101"}));
}

TEST(RoomPickersRules, EachModeListsItsOwnRooms) {
  // 101 the source; 102+103 a suite; 104 a family room with member 105; 106 rented by a
  // staff member's key; 107 without a free key slot; 108 a special device.
  QList<TPicker_Room> rooms;
  // AA n sits at index n - 1, so rooms[1] is 102 and rooms[7] is 108.
  for (int32_t aa = 1; aa <= 8; ++aa) rooms << Plain_Room(aa, 100 + aa);
  rooms[1].Twin_AA = 3;
  rooms[2].Twin_AA = 2;
  rooms[3].Is_Virtual = true;
  rooms[3].Family_Leader = true;
  rooms[4].Family_Parent_AA = 4;
  rooms[5].Staff_Key = true;
  rooms[6].Free_Key_Slot = false;
  rooms[7].Kind = 2;
  const TPicker_Room source = rooms[0];
  struct Case {
    const char* what;
    int mode;
    QList<int32_t> share_list;
    QStringList listed;
  } const cases[] = {
      {"floor: every other room, suite rooms apart", Copy_Floor, {}, {"102", "103", "104", "105", "106", "107"}},
      {"PMS flag: a suite is one item", Copy_PMS_Flag, {}, {"102 + 103", "104", "105", "106", "107"}},
      {"extra rooms: a free slot and not sharing yet", Choose_Extra_Rooms, {5}, {"102 + 103", "104", "106"}},
      {"family: no family rooms, suites or others' members", Choose_Family_Rooms, {}, {"106", "107"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCopy_To_Request request;
    request.Mode = c.mode;
    request.Share_List = c.share_list;
    // Share_List {5} holds room 105's AA, which is why the extra-rooms case drops it, while 107
    // falls out for want of a free slot. The source and the special device 108 appear in no mode.
    EXPECT_EQ(Texts(Copy_To_Items(rooms, source, request)), c.listed);
  }
  // With the PMS link on a family takes only rooms of the source's PMS flag.
  rooms[5].Pms_Enabled = true;
  TCopy_To_Request family;
  family.Mode = Choose_Family_Rooms;
  family.Prot_Sync = true;
  EXPECT_EQ(Texts(Copy_To_Items(rooms, source, family)), QStringList{"107"});
}

TEST(RoomPickersRules, ATwinIsAPlainRoomOfTheHotelThatSharesNoKey) {
  QList<TPicker_Room> rooms;
  for (int32_t aa = 1; aa <= 9; ++aa) rooms << Plain_Room(aa, 200 + aa);
  rooms[1].Twin_AA = 9;  // 202 is in a suite already
  rooms[2].Is_Virtual = true;
  rooms[3].Family_Parent_AA = 3;
  rooms[4].Staff_Key = true;
  rooms[5].Is_Rented = true;
  rooms[5].Pms_Guests = 2;  // 206: PMS guests
  rooms[6].Pms_Enabled = true;
  rooms[7].Shares_Keys = true;
  const TPicker_Room edited = rooms[0];
  // Setting the first switch lets in the rented 206 with its guests; setting the second drops 207,
  // whose PMS flag differs from the edited room's. 208 is listed in all three calls although it
  // shares keys: it is turned down only when chosen.
  EXPECT_EQ(AAs(Twin_Candidates(rooms, edited, false, false)), (QList<int32_t>{7, 8, 9}));
  EXPECT_EQ(AAs(Twin_Candidates(rooms, edited, true, false)), (QList<int32_t>{6, 7, 8, 9}));
  EXPECT_EQ(AAs(Twin_Candidates(rooms, edited, true, true)), (QList<int32_t>{6, 8, 9}));
  EXPECT_TRUE(Twin_Choice_Refused(rooms[7]));
  EXPECT_FALSE(Twin_Choice_Refused(rooms[8]));
  const QList<TPicker_Room> candidates = Twin_Candidates(rooms, edited, false, false);
  // The candidates are 7, 8, 9, so AA 8 is row 1. A room that is not listed falls back to row 0,
  // and an empty list gives -1, no row.
  EXPECT_EQ(Twin_Start_Row(candidates, 8), 1);
  EXPECT_EQ(Twin_Start_Row(candidates, 2), 0);
  EXPECT_EQ(Twin_Start_Row({}, 2), -1);
}

class RoomPickersWindow : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    DB_INIT = true;
    setMainWindowHandle(main_window_.handle());
  }
  void TearDown() override {
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
  }
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // A suite is tied at both ends: each room gets the other's AA, the pointer and the flag bit in
  // its own FAC1.
  static void Link_Suite(TRoom* a, TRoom* b) {
    a->TWIN_AA = b->AA;
    a->TWIN = b;
    b->TWIN_AA = a->AA;
    b->TWIN = a;
    Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
  }
  QStringList Room_Changes() {
    // Pending events run first so that a queued notice is counted too. Order and repeats are kept,
    // so a room announced twice would fail the comparison.
    QCoreApplication::processEvents();
    QStringList out;
    for (const testkit::ReceivedMessage& m : main_window_.take())
      if (m.msg == WM_ROOM_CHANGED) out << QString::number(static_cast<int32_t>(m.wParam));
    return out;
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(RoomPickersWindow, ATickBeyondTheLimitUndoesItself) {
  TRoom* source = Add_Room(1, 100);
  // The 29 rooms beside the source give enough rows for the larger limit, which needs 23 ticks.
  for (int32_t aa = 2; aa <= 30; ++aa) Add_Room(aa, 100 + aa);
  struct Case {
    int mode;
    int limit;
  } const cases[] = {{Choose_Family_Rooms, 2}, {Choose_Extra_Rooms, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TCopy_To_Values values;
    values.Mode = c.mode;
    TForm_Copy_To form(values, source);
    // Runs one tick past the limit: with a limit of 2, rows 0, 1 and 2 are toggled, and row 2 must
    // end unticked with the count at 2.
    for (int i = 0; i <= c.limit; ++i) form.Select_Rooms_Box->ToggleCheck(i);
    EXPECT_EQ(form.Ticked_Count(), c.limit);
    EXPECT_FALSE(form.Select_Rooms_Box->Checked(c.limit));
  }
}

TEST_F(RoomPickersWindow, AllRoomsGetsTheFloorButNeverTheSource) {
  TRoom* source = Add_Room(1, 101);
  Add_Room(2, 102)->OROFOS = 5;
  Add_Room(3, 103)->OROFOS = 5;
  TCopy_To_Values values;
  values.Mode = Copy_Floor;
  values.Floor = 1;
  source->OROFOS = 1;
  TForm_Copy_To form(values, source);
  form.show();
  form.To_All_Check->click();
  EXPECT_FALSE(form.Select_Rooms_Box->isVisible());
  // Drops whatever was called while the form opened, so the exact list below holds only the copy's
  // own saves. No row was ticked, so both come from the all-rooms check.
  data_.fake.clear();
  form.SaveBtnClick();
  EXPECT_EQ(data_.fake.calls(), (QStringList{"Save_Room_Orofos(2)", "Save_Room_Orofos(3)"}));
  EXPECT_EQ(Get_Room_By_AA(2)->OROFOS, 1);
  EXPECT_EQ(Get_Room_By_AA(3)->OROFOS, 1);
  EXPECT_EQ(Room_Changes(), (QStringList{"2", "3"}));
  // The apply group stays open for a further copy.
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.SaveBtn->isEnabled());
}

TEST_F(RoomPickersWindow, ThePmsFlagOfASuiteItemGoesToBothRooms) {
  TRoom* source = Add_Room(1, 101);
  TRoom* a = Add_Room(2, 102);
  TRoom* b = Add_Room(3, 103);
  Link_Suite(a, b);
  TCopy_To_Values values;
  values.Mode = Copy_PMS_Flag;
  values.Pms_Flag = true;
  TForm_Copy_To form(values, source);
  ASSERT_EQ(form.Items().size(), 1);
  EXPECT_EQ(form.Items()[0].Text, QStringLiteral("102 + 103"));
  form.Select_Rooms_Box->SetChecked(0, true);
  form.SaveBtnClick();
  EXPECT_TRUE(a->PMS_ENABLED);
  EXPECT_TRUE(b->PMS_ENABLED);
  // The source's own record stays off: the flag written is the one passed in values, not one read
  // from the source.
  EXPECT_FALSE(source->PMS_ENABLED);
  EXPECT_EQ(Room_Changes(), (QStringList{"2", "3"}));
}

TEST_F(RoomPickersWindow, TheFamilyPickerReturnsTheTickedRoomsInListOrder) {
  TRoom* family = Add_Room(1, 200);
  family->IS_VIRTUAL = true;
  TRoom* member = Add_Room(2, 105);
  member->FAMILY_PARENT = family;
  Add_Room(3, 101);
  Add_Room(4, 110);
  TCopy_To_Values values;
  values.Mode = Choose_Family_Rooms;
  // The last list holds the AAs ticked at the start, here room 105. Rows are sorted by number,
  // 101, 105, 110, not by the order in which the rooms were added.
  TForm_Copy_To form(values, family, {}, {2});
  ASSERT_EQ(form.Items().size(), 3);
  EXPECT_TRUE(form.Select_Rooms_Box->Checked(1));  // 105, the member
  form.Select_Rooms_Box->SetChecked(0, true);      // 101
  form.show();
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // AAs in row order: 101 is AA 3 and 105 is AA 2. That 105 was ticked first and has the lower AA
  // makes no difference.
  EXPECT_EQ(form.Result(), (QList<int32_t>{3, 2}));
  // This mode makes no data module call; the chosen AAs are handed back through Result().
  EXPECT_TRUE(data_.fake.calls().isEmpty());
}

TEST_F(RoomPickersWindow, ARoomWhoseKeysAreSharedIsRefusedAsTwin) {
  TRoom* edited = Add_Room(1, 101);
  TRoom* sharing = Add_Room(2, 102);
  // One entry in one slot's share list is enough for the refusal. The room is still offered, as
  // the only candidate, and is turned down when Save is pressed.
  sharing->Slot(1).SHARE_LIST = std::make_shared<QList<int32_t>>(QList<int32_t>{1});
  TForm_select_twin_room form(edited, true, nullptr);
  form.show();
  ASSERT_EQ(form.Candidates().size(), 1);
  form.SaveBtnClick();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Chosen(), nullptr);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Στο δωμάτιο αυτό υπάρχουν κλειδιά\rκαι σε extra_rooms.")));
  // The network-sync notice closes it without a choice.
  SendMessage(form.handle(), WM_NET_SYNC, 1, 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Chosen(), nullptr);
}

}  // namespace
}  // namespace zento
