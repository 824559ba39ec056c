// The room window's keys panel: its rules (the slot browser, the extra-room rows, who may
// erase) and the panel driven over live rooms: the access checks of a slot, extra rooms
// added and released, a key erased in the room, its twin and a let family's members, the
// refusals, the PMS guests' balloon and the refresh by 1659.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>

#include <memory>

#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/keys/fac_flags.h"
#include "core/keys/key_slots.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_keys_logic.h"
#include "roomwindows/room_keys_rules.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Tests the keys panel from its plain rules up to the window over four rooms in memory. A key is a
// code in a room's numbered slot; sharing it puts the same code into a slot of each extra room,
// together with a list whose first entry is the owner's AA. The window tests prepare the records,
// open the window, call a button's handler and then read the records, the grid and the recorded
// dialogs. An answer to a question has to be queued before the click that asks it.
TEST(RoomKeysRules, TheSlotBrowserAndItsLabel) {
  // The pair is the previous button, then the next one: slot 1 has nothing before it and slot 7
  // nothing after it.
  EXPECT_EQ(Key_Slot_Buttons(1), (TKey_Slot_Buttons{false, true}));
  EXPECT_EQ(Key_Slot_Buttons(7), (TKey_Slot_Buttons{true, false}));
  // Stepping past an end stays there instead of wrapping round.
  EXPECT_EQ(Next_Key_Slot(7), 7);
  EXPECT_EQ(Previous_Key_Slot(1), 1);
  EXPECT_EQ(Key_Num_Text(3, 0), QStringLiteral("Key 3"));
  EXPECT_EQ(Key_Num_Text(3, 1), QStringLiteral("Κλειδί 3"));
  EXPECT_EQ(Erase_Key_Question(2, 0), QStringLiteral("Erase room key 2 ?"));
}

TEST(RoomKeysRules, ExtraRoomRowsAndTheEraseRight) {
  struct Case {
    const char* row;
    // Empty when the row is no room name. A letter of 0 means a number without a letter.
    std::optional<TExtra_Room_Name> name;
  };
  // A name is digits with at most one Latin letter after them. Outer spaces are dropped and the
  // letter is raised to a capital, so "10x" gives 10 and X. A letter in front, digits after the
  // letter, a letter alone or a Greek letter give no name.
  const Case cases[] = {{"101", TExtra_Room_Name{101, 0}}, {"10x", TExtra_Room_Name{10, 'X'}},
                        {" 7B ", TExtra_Room_Name{7, 'B'}}, {"B12", std::nullopt},
                        {"1x2", std::nullopt},              {"x", std::nullopt},
                        {"", std::nullopt},                 {"12Ω", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Parse_Extra_Room_Row(QString::fromUtf8(c.row)), c.name) << c.row;
  EXPECT_EQ(Extra_Room_Bad_Name_Text(QStringLiteral("B12"), 0),
            QStringLiteral("There is a mistake in the name of the room B12"));
  EXPECT_EQ(Extra_Room_Delete_Question(QStringLiteral("102"), 0),
            QStringLiteral("Delete the selected key of the room 102;"));
  // (MULTI_USER, DELKEYENAB, right 41)
  EXPECT_TRUE(Erase_Key_Allowed(false, true, false));
  // With one user DELKEYENAB decides and the right is ignored; with several users the right
  // decides and DELKEYENAB is ignored. The four calls set the ignored input against the result to
  // show this.
  EXPECT_FALSE(Erase_Key_Allowed(false, false, true));
  EXPECT_TRUE(Erase_Key_Allowed(true, false, true));
  EXPECT_FALSE(Erase_Key_Allowed(true, true, false));
  // The reason follows the same split: the missing right with several users, the setting with one.
  EXPECT_EQ(Erase_Key_Refusal_Text(true, false), QStringLiteral("User has not enough rights to Erase keys"));
  EXPECT_EQ(Erase_Key_Refusal_Text(false, false), QStringLiteral("SET_ERASE_KEYS_ENABLE = false"));
  // The index counts from 0 and the text from 1, except that an empty list reads "0 / 0" and not
  // "1 / 0".
  EXPECT_EQ(Sharer_Counter_Text(0, 2), QStringLiteral("1 / 2"));
  EXPECT_EQ(Sharer_Counter_Text(0, 0), QStringLiteral("0 / 0"));
}

class RoomKeysTest : public testkit::QtAppTest {
 protected:
  // Rooms get AA 1 to 4, while their names are 101, 102, 103 and 10A, so a mix-up of AA and room
  // number shows. Settings are reset before the two switches are turned on, since the reset would
  // otherwise undo them.
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    Settings.CONTR_YES = true;
    Settings.DELKEYENAB = true;
    DB_INIT = true;
    setMainWindowHandle(main_window_.handle());
    room_ = Add_Room(1, 101);
    // Only this room is let and has a customer. Keys of the others count as belonging to nobody,
    // which the refusal test relies on.
    room_->IS_RENTED = true;
    room_->CUSTOMER_NAME = QStringLiteral("Maria");
    Add_Room(2, 102);
    Add_Room(3, 103);
    Add_Room(4, 10)->RLETTER = 'A';
  }
  // The window is freed before the rooms it shows. The main window handle is cleared here because
  // the recorder behind it is destroyed right after TearDown.
  void TearDown() override {
    Free_Room_Window();
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
    DB_INIT = false;
    Set_Language(0);
    Reset_Settings();
  }
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // The window is filled but not shown, so the tests ask isHidden and isEnabled; isVisible would
  // be false for its controls in any case.
  TForm_a_room& Open(TRoom* room) {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room, false, 1);
    return form;
  }
  // Joins the two columns of each row. The first holds the star that marks the owner's row, so
  // "*101" is the owner and "102" an extra room.
  static QStringList Grid_Rows(const TForm_a_room& form) {
    QStringList rows;
    for (int row = 0; row < form.Extra_Rooms_Grid->RowCount(); ++row)
      rows << form.Extra_Rooms_Grid->Cells(0, row) + form.Extra_Rooms_Grid->Cells(1, row);
    return rows;
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakeDataModule data_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeMainWindowFlags flags_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomKeysTest, TheSlotsShowTheirKeyAndAccessFlags) {
  room_->Slot(3).KEY = 3003;
  for (int flag : {24, 25, 16}) Set_FAC_Flag(room_->Slot(3).FAC, flag, true);
  // Set before opening, so the window builds its texts in Greek.
  Set_Language(1);
  TForm_a_room& form = Open(room_);
  EXPECT_FALSE(form.Key_Prev_Btn->isEnabled());
  form.Select_Key_Slot(3);
  EXPECT_EQ(form.Key_Num_Label->Caption(), QStringLiteral("Κλειδί 3"));
  EXPECT_EQ(form.Key_Code_Label->Caption(), QStringLiteral("3003"));
  // Three flags tick exactly boxes 0, 4 and 11. Flags 24 and 25 are neighbours but no two of these
  // boxes are, so the boxes do not follow the order of the flag numbers.
  for (std::size_t i = 0; i < 12; ++i)
    EXPECT_EQ(form.Access_Checks[i]->isChecked(), i == 0 || i == 4 || i == 11) << form.Access_Checks[i]->objectName().toStdString();
  // Each image follows the box with the same index: 0 is ticked and 1 is not.
  EXPECT_TRUE(form.Access_Images[0]->isEnabled());
  EXPECT_FALSE(form.Access_Images[1]->isEnabled());
  EXPECT_TRUE(form.Add_Extra_Room_Btn->isEnabled());
  form.Select_Key_Slot(7);
  EXPECT_FALSE(form.Key_Next_Btn->isEnabled());
  // The handler is called directly, which works even though the button is disabled, so the slot's
  // upper limit has to hold in the handler too.
  form.Key_Next_BtnClick();
  EXPECT_EQ(form.Key_Slot(), 7);
  // Slot 7 holds no key, so there is nothing to share; slot 3 above had one.
  EXPECT_FALSE(form.Add_Extra_Room_Btn->isEnabled());
}

TEST_F(RoomKeysTest, ExtraRoomsAreAddedAndRefusedWithTheirReasons) {
  room_->Slot(1).KEY = 1001;
  EXPECT_EQ(Extra_Room_Key_Refusal(*room_, 2), QStringLiteral("There is no key in the selected position"));
  TRoom* empty = Get_Room_By_AA(2);
  // This room now has a key but no guest, so the check gets past the empty slot and stops at the
  // next reason.
  empty->Slot(1).KEY = 2001;
  EXPECT_EQ(Extra_Room_Key_Refusal(*empty, 1), QStringLiteral("The key does not belong to anyone"));
  EXPECT_TRUE(Extra_Room_Key_Refusal(*room_, 1).isEmpty());
  // The list holds AA values, not room numbers: 2 and 3 are rooms 102 and 103.
  Add_Extra_Rooms(*room_, 1, {2, 3});
  // The key is looked up by its code because its slot in the extra room need not be slot 1. A
  // result of 0 means not found.
  for (int32_t aa : {2, 3}) EXPECT_NE(Find_Key_Slot(Get_Room_By_AA(aa), 1001, false), 0) << aa;
  TForm_a_room& form = Open(room_);
  EXPECT_EQ(Grid_Rows(form), (QStringList{"*101", "102", "103"}));
  EXPECT_TRUE(form.Del_All_Extra_Btn->isEnabled());
  EXPECT_EQ(form.Extra_Rooms_Grid->FixedRows(), 1);
  // A member whose owner is gone is refused.
  Get_Room_By_AA(3)->Slot(Find_Key_Slot(Get_Room_By_AA(3), 1001, false)).SHARE_LIST->first() = 99;
  // No room has AA 99, so the owner named by the first entry of the share list cannot be found.
  EXPECT_EQ(Extra_Room_Key_Refusal(*Get_Room_By_AA(3), Find_Key_Slot(Get_Room_By_AA(3), 1001, false)),
            QStringLiteral("Could not find the room in which the key belongs to"));
}

TEST_F(RoomKeysTest, DeleteAllReleasesTheListedRoomsAndSkipsUnknownOnes) {
  room_->Slot(1).KEY = 1001;
  Add_Extra_Rooms(*room_, 1, {2, 4});
  TForm_a_room& form = Open(room_);
  // Room 4 has the title "10", so the A comes from its letter.
  ASSERT_EQ(Grid_Rows(form), (QStringList{"*101", "102", "10A"}));
  // Adds a row by hand with a well-formed name that no room has.
  form.Extra_Rooms_Grid->SetRowCount(4);
  form.Extra_Rooms_Grid->SetCells(1, 3, QStringLiteral("999"));
  // 6 is the Yes button's code, as 7 is No's.
  dialogs_.fake.answer(6);
  form.Del_Extra_Room_BtnClick(true);
  EXPECT_EQ(dialogs_.fake.messages().size(), 1);  // the question only: 999 is skipped quietly
  EXPECT_EQ(Find_Key_Slot(Get_Room_By_AA(2), 1001, false), 0);
  EXPECT_EQ(Find_Key_Slot(Get_Room_By_AA(4), 1001, false), 0);
  EXPECT_EQ(room_->Slot(1).KEY, 1001);
  // The owner keeps its key but is no longer listed: with no extra rooms left, the grid is a
  // single blank row.
  EXPECT_EQ(Grid_Rows(form), (QStringList{""}));
}

TEST_F(RoomKeysTest, TheSingleDeleteAsksAndNamesABadRow) {
  room_->Slot(1).KEY = 1001;
  Add_Extra_Rooms(*room_, 1, {2});
  TForm_a_room& form = Open(room_);
  // Row 0 is the owner's, so row 1 is the first room that can be released.
  form.Extra_Rooms_Grid->SetRow(1);
  dialogs_.fake.answer(7);  // No
  form.Del_Extra_Room_BtnClick(false);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Delete the selected key of the room 102;")))
      << dialogs_.fake.messages()[0].toStdString();
  EXPECT_NE(Find_Key_Slot(Get_Room_By_AA(2), 1001, false), 0);
  form.Extra_Rooms_Grid->SetCells(1, 1, QStringLiteral("B12"));
  // The name is read from the grid's cell. A bad one is reported before any question, so no answer
  // is queued and the count rises by one.
  form.Del_Extra_Room_BtnClick(false);
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].contains(QStringLiteral("There is a mistake in the name of the room B12")));
}

TEST_F(RoomKeysTest, EraseClearsTheSlotInTheTwinAndTheFamily) {
  TRoom* twin = Get_Room_By_AA(2);
  TRoom* member = Get_Room_By_AA(3);
  room_->TWIN_AA = 2;
  room_->TWIN = twin;
  // The twin is set up with its AA, its pointer and this flag on the room.
  Set_FAC_Flag(room_->FAC1(), Twin_Room_Flag, true);
  room_->IS_VIRTUAL = true;  // a let family leader
  room_->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member});
  member->FAMILY_PARENT = room_;
  for (TRoom* r : {room_, twin, member}) r->Slot(2).KEY = 2002;
  TForm_a_room& form = Open(room_);
  form.Select_Key_Slot(2);
  dialogs_.fake.answer(6);
  form.Erase_Key_BtnClick();
  // One question covers the three rooms.
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Erase room key 2 ?")));
  for (TRoom* r : {room_, twin, member}) EXPECT_EQ(r->Slot(2).KEY, 0) << r->AA;
  // The family links were set by hand and are undone before TearDown frees the rooms. Resetting
  // the list deletes the list itself, not the rooms it points to.
  member->FAMILY_PARENT = nullptr;
  room_->FAMILY_MEMBERS.reset();
}

TEST_F(RoomKeysTest, WithoutTheEraseRightNothingHappens) {
  // DELKEYENAB is on from SetUp, but with several users it no longer counts, so the right cleared
  // below decides.
  Settings.MULTI_USER = true;
  room_->Slot(1).KEY = 1001;
  TForm_a_room& form = Open(room_);
  // The station's operator lacks right 41 (the window read the rights as it opened).
  form.Options().Right_Erase_Keys = false;
  form.Erase_Key_BtnClick();
  // The refusal is silent here; the same click names its reason once the debug panel flag is on.
  EXPECT_TRUE(dialogs_.fake.messages().isEmpty());
  flags_.fake.debug_panel = true;
  form.Erase_Key_BtnClick();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("User has not enough rights to Erase keys")));
  EXPECT_EQ(room_->Slot(1).KEY, 1001);
}

TEST_F(RoomKeysTest, TheGuestsBalloonAndTheRefreshOfAChangeElsewhere) {
  room_->Slot(1).KEY = 1001;
  room_->Slot(4).KEY = 1004;
  room_->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  TPMS_Guest_Ptr first = New_PMS_Guest(7001, QStringLiteral("Anna"), 1, 0, Encode_Date(2026, 12, 20), Encode_Date(2026, 12, 17));
  // Her list has the key of slot 4 but not the one of slot 1, so below only Image_Keys[3] is shown
  // of the two; the images are indexed from 0.
  first->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{1004});
  // The guest is moved into the list, so first must not be used after this.
  room_->PMS_GUESTS->Guests.push_back(std::move(first));
  room_->PMS_GUESTS->Guests.push_back(New_PMS_Guest(7002, QStringLiteral("Nikos"), 1, 0, 0, 0));
  TForm_a_room& form = Open(room_);
  EXPECT_EQ(form.Sharers_Counter_Label->Caption(), QStringLiteral("1 / 2"));
  EXPECT_EQ(form.Sharer_Name_Label->Caption(), QStringLiteral("Anna"));
  EXPECT_FALSE(form.Image_Keys[3]->isHidden());
  EXPECT_TRUE(form.Image_Keys[0]->isHidden());
  form.Sharer_Next_BtnClick();
  EXPECT_EQ(form.Sharers_Counter_Label->Caption(), QStringLiteral("2 / 2"));
  EXPECT_TRUE(form.Image_Keys[3]->isHidden());
  // The second guest is the last one, so there is no next button.
  EXPECT_TRUE(form.Sharer_Next_Btn->isHidden());

  // Another part shares the key: 1659 shows the new rows.
  Add_Extra_Rooms(*room_, 1, {3});
  // The grid is read straight after this without running an event loop, so the rows must be
  // rebuilt by the time SendMessage returns.
  SendMessage(form.handle(), WM_KEYS_CHANGED, 1, 1);
  EXPECT_EQ(Grid_Rows(form), (QStringList{"*101", "103"}));
}

}  // namespace
}  // namespace zento
