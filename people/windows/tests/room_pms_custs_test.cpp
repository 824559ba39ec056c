// The room PMS customers window and the sharing debug window: the keys mask, the caption,
// the rows following a workstation's change notices, the removal that tells the
// workstations and closes on the last row, and the sharing grid with its notices.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <functional>
#include <memory>

#include "components/msg_box_logic.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/windows/form_debug_sharing.h"
#include "people/windows/form_room_pms_custs.h"
#include "people/windows/form_select_to_move_form_logic.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/people_windows.h"

namespace zento {
namespace {

// Slot n's own key is bit n-1 of the mask and the key inside its package is bit 6+n, so slot 2
// gives 1 << 1 and slot 4's package gives 1 << 10. A slot's package counts before the key of a
// later slot: with 55 both in slot 1's package and in slot 3, only bit 7 is set. Two keys found in
// different slots add a bit each, in whatever order they are listed.
TEST(RoomPmsCustsRules, KeysMaskMarksTheFirstSlotThatHoldsEachKey) {
  struct Case {
    const char* what;
    std::array<int32_t, 7> slot_ids;
    std::array<uint32_t, 7> packages;
    QList<int32_t> keys;
    int32_t mask;
  };
  const Case cases[] = {
      {"a key in slot 2", {0, 55}, {}, {55}, 1 << 1},
      {"only inside slot 4's package", {0, 0, 0, 9}, {0, 0, 0, 55}, {55}, 1 << 10},
      {"the first slot wins", {0, 0, 55}, {55}, {55}, 1 << 7},
      {"a key in no slot", {11, 12}, {13}, {55}, 0},
      {"two keys", {11, 0, 33}, {}, {33, 11}, 1 << 0 | 1 << 2},
  };
  for (const Case& c : cases) EXPECT_EQ(Guest_Keys_Mask(c.slot_ids, c.packages, c.keys), c.mask) << c.what;
  // The second argument is a slot number counted from 1. Bit 1 is the key of slot 2 and gives
  // picture 0, bit 10 is the package of slot 4 and gives 5, and slot 3, with neither of its bits
  // set, gives -1.
  EXPECT_EQ(Guest_Key_Picture(1 << 1 | 1 << 10, 2), 0);
  EXPECT_EQ(Guest_Key_Picture(1 << 1 | 1 << 10, 4), 5);
  EXPECT_EQ(Guest_Key_Picture(1 << 1 | 1 << 10, 3), -1);
}

TEST(RoomPmsCustsRules, CaptionAndNoticeSteps) {
  EXPECT_EQ(Room_Pms_Custs_Texts(2, QStringLiteral("101")).Caption, QStringLiteral("PMS-Gaeste die im Zimmer 101 wohnen"));
  EXPECT_EQ(Room_Pms_Custs_Texts(0, QStringLiteral("101")).Caption, QStringLiteral("PMS customers in room 101"));

  struct Case {
    uint8_t kind;
    int32_t left, came;
    bool close, del, refresh;
  };
  // The window of room 1, whose twin is room 2.
  const Case cases[] = {
      {1, 0, 1, true, false, true},  {1, 0, 2, true, false, true},  {1, 0, 7, false, false, false},
      {2, 1, 7, true, true, false},  {2, 7, 2, true, false, true},  {2, 7, 8, false, false, false},
      {3, 2, 0, true, true, false},  {3, 7, 0, false, false, false}, {9, 1, 1, false, false, false},
  };
  for (const Case& c : cases) {
    // The last two arguments are the window's own room and its twin, and either one counts as this
    // window's. Kind 1 is judged by the room come to and kind 3 by the room left. Kind 2 has both:
    // from 1 to 7 deletes the row, from 7 to 2 refreshes it. In these cases the move window closes
    // exactly when a row is deleted or refreshed.
    const TPms_Cust_Notice_Step step = Pms_Cust_Notice_Step(c.kind, c.left, c.came, 1, 2);
    EXPECT_EQ(step.Close_Move_Window, c.close) << int(c.kind) << ' ' << c.left << ' ' << c.came;
    EXPECT_EQ(step.Delete_Row, c.del) << int(c.kind) << ' ' << c.left << ' ' << c.came;
    EXPECT_EQ(step.Refresh_Row, c.refresh) << int(c.kind) << ' ' << c.left << ' ' << c.came;
  }
}

// Each test starts with one rented room, AA 1, whose PMS guest list is empty. The fakes take the
// place of the database, the workstation push and the dialogs, so a test can set their answers and
// read back what the window sent or asked.
class RoomPmsCustsWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    DB_INIT = true;
    room = New_Room_Rec();
    room->AA = 1;
    room->ROOM_NAME = 101;
    room->TITLE = QStringLiteral("101");
    room->IS_RENTED = true;
    room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    Rooms_List.Add(room);
  }
  void TearDown() override {
    // The handle may still name a recorder that was a local of the test and is gone by now, so it
    // must not carry over into the next test.
    Move_Room_Wnd_Handle = No_Window;
    Free_Global_Lists();
    Reset_Settings();
    DB_INIT = false;
  }
  void Add_Guest(int32_t pms_aa, const QList<int32_t>& keys = {}) {
    auto guest = New_PMS_Guest(pms_aa, QStringLiteral("G%1").arg(pms_aa), room->AA, 0, 0, 0);
    if (!keys.isEmpty()) guest->KEYS = std::make_unique<QList<int32_t>>(keys);
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  static QList<int32_t> Row_AAs(const TForm_Room_pms_custs& form) {
    QList<int32_t> aas;
    for (const TPms_Cust_Row& row : form.Rows()) aas << row.PMS_AA;
    return aas;
  }
  // The pointer travels in wParam, and this helper does not delete the notice after sending it.
  // The tests read the rows straight after the call, so they rely on SendMessage returning only
  // once the window has handled the notice.
  static void Notice(const TForm_Room_pms_custs& form, uint8_t kind, int32_t left, int32_t pms_aa, int32_t came) {
    auto* notice = new TPMS_Cust_Notice{kind, left, pms_aa, came};
    SendMessage(form.handle(), WM_PMS_CUSTS_CHANGED, reinterpret_cast<uintptr_t>(notice), 1);
  }

  TRoom* room = nullptr;
  testkit::ScopedFakeDataModule dm;
  testkit::ScopedFakeWorkstationPush push;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeDebugLog log;
  testkit::ScopedFakeMainWindow window;
  testkit::ScopedFakeMainWindowFlags flags;
  testkit::ScopedFakePmsInterfaces pms;
};

TEST_F(RoomPmsCustsWindowTest, RowsFollowTheWorkstationsChanges) {
  Add_Guest(501, {55});
  Add_Guest(502);
  // 501's key lies in slot 2, which is why his row's mask below is 1 << 1.
  room->Slot(2).KEY = 55;
  TForm_Room_pms_custs form(nullptr, room);
  form.Fill();
  form.show();
  EXPECT_EQ(PMS_Customers_Window_Handle.load(), form.handle());
  ASSERT_EQ(Row_AAs(form), (QList<int32_t>{501, 502}));
  EXPECT_EQ(form.Rows()[0].Keys, 1 << 1);

  testkit::MessageRecorder move_window;
  Move_Room_Wnd_Handle = move_window.handle();
  // A workstation moved 501 away: his row goes and the move window is told to close.
  room->PMS_GUESTS->Guests.erase(room->PMS_GUESTS->Guests.begin());
  Notice(form, 2, 1, 501, 7);
  // Running the queue first lets a WM_CLOSE that was posted rather than sent reach the recorder
  // before it is counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(Row_AAs(form), QList<int32_t>{502});
  EXPECT_EQ(move_window.count(WM_CLOSE), 1);
  // Another room's change does nothing; one coming in through the twin adds his row.
  Notice(form, 3, 7, 502, 0);
  EXPECT_EQ(Row_AAs(form), QList<int32_t>{502});
  TRoom* twin = New_Room_Rec();
  twin->AA = 2;
  Rooms_List.Add(twin);
  // The twin link is made complete on both sides: the flag bit, the other room's number and the
  // pointer.
  room->FAC1() |= 0x10;
  twin->FAC1() |= 0x10;
  room->TWIN_AA = 2;
  twin->TWIN_AA = 1;
  room->TWIN = twin;
  twin->TWIN = room;
  Add_Guest(503);
  // 503 was put in room 1's own list while the notice names room 2 as the room come to, so his row
  // appears only if the twin's number is accepted.
  Notice(form, 2, 7, 503, 2);
  EXPECT_EQ(Row_AAs(form), (QList<int32_t>{502, 503}));

  // 1625 for the twin closes the window.
  SendMessage(form.handle(), WM_NET_SYNC, 2, 0);
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(PMS_Customers_Window_Handle.load(), No_Window);
  // The rooms stop pointing at each other before TearDown frees the global lists.
  room->TWIN = twin->TWIN = nullptr;
}

TEST_F(RoomPmsCustsWindowTest, RemovingTellsTheWorkstationsAndTheLastRowCloses) {
  Add_Guest(501);
  Add_Guest(502);
  TForm_Room_pms_custs form(nullptr, room);
  form.Fill();
  form.show();
  form.Remove_Btn->setEnabled(true);  // right 3, as the operator's rights give it
  // No: nothing happens.
  dialogs.fake.answer(mrNo);
  form.Remove_Btn_Click();
  EXPECT_EQ(form.Rows().size(), 2u);
  EXPECT_TRUE(push.fake.calls().filter(QStringLiteral("Moved")).isEmpty());
  // A check-out that fails keeps the row and tells nobody.
  dm.fake.vacate_guest_result = false;
  dialogs.fake.answer(mrYes);
  form.Remove_Btn_Click();
  EXPECT_EQ(form.Rows().size(), 2u);
  EXPECT_TRUE(push.fake.calls().filter(QStringLiteral("Moved")).isEmpty());
  dm.fake.vacate_guest_result = true;
  for (const int32_t pms_aa : {501, 502}) {
    // Each click asks again, so the answer is set before each one. Nothing is selected between the
    // clicks: 501 must go first and then 502, each reported as leaving room 1 for -1.
    dialogs.fake.answer(mrYes);
    form.Remove_Btn_Click();
    EXPECT_EQ(push.fake.calls().filter(QStringLiteral("Moved")).last(),
              QStringLiteral("Send_PMS_Guest_Moved(%1, 1, -1)").arg(pms_aa));
  }
  EXPECT_TRUE(form.Rows().empty());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(dialogs.fake.messages().first(), QStringLiteral("|Do you want to remove this customer?|292"));
}

TEST_F(RoomPmsCustsWindowTest, SharingDebugShowsSlotsGuestsAndStaffAndFollowsTheTwin) {
  Add_Guest(501, {55, 66});
  room->Slot(1).KEY = 55;
  room->Slot(2).PACKAGE = QByteArray(20, '\0');
  QByteArray package(20, '\0');
  package[11] = 0x42;
  // Byte 11 is 0x42, which is 66, the number the grid shows for slot 3. Slot 4 gets the same
  // package but also has its own key 44, and there the text shows 44 instead.
  room->Slot(3).PACKAGE = package;
  room->Slot(4).KEY = 44;
  room->Slot(4).PACKAGE = package;
  TStaffRec staff;
  staff.AA = 7;
  staff.SURNAME = QStringLiteral("KEYS");
  staff.NAME = QStringLiteral("ANNA");
  room->Slot(5).STAFF_OWNER = &staff;

  Show_Sharing_Debug(room->AA, room);
  TForm_debug_sharing* form = Sharing_Debug_Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(Debug_Sharing_Window.load(), form->handle());
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Sharing Debug of room No: 101, pSharing<>nil, Family_List=nil"));
  TMyStringGrid* grid = form->Grid;
  // Column 0 lists the slots from row 5 on, slot n in row 4+n. An all-zero package reads p_cls,
  // and one with a number in it reads p_wri.
  EXPECT_EQ(grid->Cells(0, 5), QStringLiteral("55-"));
  EXPECT_EQ(grid->Cells(0, 6), QStringLiteral("p_cls-"));
  EXPECT_EQ(grid->Cells(0, 7), QStringLiteral("p_wri 66-"));
  EXPECT_EQ(grid->Cells(0, 8), QStringLiteral("44 p_wri-"));
  EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("501"));
  // A guest key that is also a slot's own key gets that slot's number in brackets. 66 occurs only
  // inside packages, so it stands alone.
  EXPECT_EQ(grid->Cells(1, 5), QStringLiteral("55 [1]"));
  EXPECT_EQ(grid->Cells(1, 6), QStringLiteral("66"));
  // The staff owner of slot 5 is in column 5, with his AA in row 2 and his name in row 3. Slot 4
  // has no owner and reads nil.
  EXPECT_EQ(grid->Cells(5, 2), QStringLiteral("7"));
  EXPECT_EQ(grid->Cells(5, 3), QStringLiteral("KEYS ANNA"));
  EXPECT_EQ(grid->Cells(4, 3), QStringLiteral(" nil"));

  // A notice for the twin shows the twin; one for a stranger changes nothing.
  TRoom* twin = New_Room_Rec();
  twin->AA = 2;
  twin->ROOM_NAME = 102;
  twin->TITLE = QStringLiteral("102");
  Rooms_List.Add(twin);
  room->FAC1() |= 0x10;
  twin->FAC1() |= 0x10;
  room->TWIN_AA = 2;
  twin->TWIN_AA = 1;
  room->TWIN = twin;
  twin->TWIN = room;
  // The key changes without a redraw, so the cell keeps 55 until a notice is accepted. That shows
  // which of the three messages below refreshes the grid.
  room->Slot(1).KEY = 77;
  SendMessage(form->handle(), WM_DEBUG_PACKET, 3, 1);
  EXPECT_EQ(grid->Cells(0, 5), QStringLiteral("55-")) << "another room";
  SendMessage(form->handle(), WM_DEBUG_PACKET, 2, 0);
  EXPECT_EQ(grid->Cells(0, 5), QStringLiteral("55-")) << "lParam 0 counts only for the shown room";
  SendMessage(form->handle(), WM_DEBUG_PACKET, 2, 1);
  EXPECT_EQ(grid->Cells(0, 5), QStringLiteral("77-")) << "the twin's notice";
  // The twin's notice redraws room 1 instead of switching rooms: the new cell text is room 1's key
  // 77 and the shown AA is still 1.
  EXPECT_EQ(form->Shown_AA(), 1);
  room->TWIN = twin->TWIN = nullptr;
  form->close();
  // Qt holds deferred deletes back until control returns to an event loop, which a test body never
  // does, so they are delivered by hand before checking that the form is gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Sharing_Debug_Form(), nullptr);
  EXPECT_EQ(Debug_Sharing_Window.load(), No_Window);
}

}  // namespace
}  // namespace zento
