// The workstation's staff windows offscreen, fed by the station's records through the
// workstation's own dispatcher: the rows the list shows and their order, the search in
// either alphabet, the delete road from request to notice, the answer wait's end, the
// notices that arrive while the editor is open, the picker; the editor's save and its
// duplicate-code message; the access dialog's ticks and save; the lives-in dialog's rooms,
// the marker of his slot and the no-space message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTimeEdit>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "keycards/services/staff_picker.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/record_dispatcher.h"
#include "workstation/staff/form_all_staff_cs.h"
#include "workstation/staff/form_select_staff_access_cs.h"
#include "workstation/staff/form_select_staff_lives_cs.h"
#include "workstation/staff/form_ypallilos_cs.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/staff/ws_staff_windows.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_people.h"

namespace zento::ws {
namespace {

// The adapter takes the environment over and empties it when it goes: the test's own is
// put back afterwards.
struct TWs_Staff_Environment_Guard {
  // The copy is taken when the guard is built, so the guard must be declared before the object
  // that takes the environment over.
  TWs_Staff_Env saved = Ws_Staff_Env;
  ~TWs_Staff_Environment_Guard() { Ws_Staff_Env = saved; }
};

// The fixture stands between the windows and the station. Records go in through the real
// dispatcher, while requests, on-screen texts and dialogs are caught in members that the tests
// read.
class WsStaffWindowsTest : public test::ModelTest {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }
  void SetUp() override {
    ModelTest::SetUp();
    Ws_Staff_Env = {};
    Ws_Staff_Env.Send_Request = [this](const TReq_Bytes& request) {
      // The request is kept instead of sent, and true tells the window that it went out, so the
      // window starts its wait for an answer.
      sent.push_back(request);
      return true;
    };
    // The flag is read at each call, so a test can withdraw the rights after SetUp has run.
    Ws_Staff_Env.Is_Allowed = [this](int) { return allowed; };
    Ws_Staff_Env.Show_OSD = [this](const QString& text, int, TOSD_Colour colour) {
      // The colour is joined to the text so that one comparison checks both.
      osd << text + (colour == TOSD_Colour::Red ? QStringLiteral("|red") : QStringLiteral("|green"));
    };
    Ws_Staff_Env.Language = [] { return 0; };
  }
  void TearDown() override {
    // The functions set in SetUp hold a pointer to this fixture and must not stay in the global
    // environment after it is gone.
    Ws_Staff_Env = {};
    ModelTest::TearDown();
  }
  // Record 7 as the station pushes it, handled as the link hands it over.
  void Staff(uint8_t sub_code, int32_t aa, const char* surname = "", const char* name = "", uint8_t kind = 1,
             int32_t key = 0, int32_t room = 0) {
    TSrv_Staff staff;
    staff.Sub_Code = sub_code;
    staff.AA = aa;
    staff.SURNAME = QString::fromUtf8(surname);
    staff.NAME = QString::fromUtf8(name);
    staff.KIND = kind;
    staff.KEY1 = key;
    staff.ROOM_DB_AA = room;
    staff.ACCESS_VALID_TILL = 60000;
    dispatcher.Dispatch_Record(Encode_Srv_Staff(staff));
    // Queued events are run before returning, so a caller can check a window straight after the
    // record.
    QCoreApplication::processEvents();
  }
  // Member 3 has kind 0 and is left out of the lists, which leaves four rows. Only member 7 holds
  // a key, so the tests on keys and access select him.
  void Staff_Set() {
    Staff(PEOPLE_ADDED, 1, "ZETA", "A", 1);
    Staff(PEOPLE_ADDED, 2, "ALPHA", "B", 2);
    Staff(PEOPLE_ADDED, 3, "KAPPA", "", 0);
    Staff(PEOPLE_ADDED, 4, "PAPAS", "C", 3);
    Staff(PEOPLE_ADDED, 7, "LEE", "ANN", 1, 900, 0);
  }
  static QStringList Names(const TForm_all_staff_cs& form) {
    QStringList names;
    // Data rows count from 1; the title row is row 0.
    for (int row = 1; row <= form.Data_Rows(); ++row) names << form.Grid1->Cells(Staff_CS_Name, row);
    return names;
  }
  // Typed characters, Greek ones too.
  static void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
      // The key code is left unknown and the letter travels in the event's text, so Greek and
      // Latin letters take the same way into the search.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
    }
  }
  // The member must be in the list: Row_Of gives -1 for one who is not.
  static void Select(TForm_all_staff_cs& form, int32_t aa) { form.Grid1->SetRow(form.Row_Of(aa)); }

  TRecord_Dispatcher dispatcher;
  // Requests stay in the order they were sent and are not cleared between steps, so a later step
  // that sends nothing leaves the size unchanged.
  std::vector<TReq_Bytes> sent;
  QStringList osd;
  bool allowed = true;
  // An answer has to be set before the click that opens the question. Each message is kept as
  // title, text and flags joined by bars.
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(WsStaffWindowsTest, TheListShowsEveryMemberButKindZeroByNameOrCodeAndThePickerItsFilter) {
  Staff_Set();
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  // The names come sorted although the members were added in another order, and KAPPA, of kind 0,
  // is missing.
  EXPECT_EQ(Names(list), (QStringList{"ALPHA B", "LEE ANN", "PAPAS C", "ZETA A"}));
  EXPECT_EQ(list.RxLabel1->text(), QStringLiteral("ALL PERSONNEL"));
  EXPECT_TRUE(list.Print_Btn->isVisibleTo(&list));
  EXPECT_FALSE(list.Ok_btn->isVisibleTo(&list));
  // A click on the title of the code column sorts by code, so the rows become 1, 2, 4 and 7.
  list.Title_Click(Staff_CS_Code);
  EXPECT_EQ(list.Order(), Staff_CS_By_Code);
  EXPECT_EQ(list.Grid1->Cells(Staff_CS_Code, 1), QStringLiteral("001"));
  EXPECT_EQ(list.Grid1->Cells(Staff_CS_Code, 4), QStringLiteral("007"));

  struct Case {
    int filter;
    QStringList names;
    QString heading;
  };
  // Filters 1 and 2 keep the members of that kind. Filter 3 is not kind 3 alone: it lists all
  // four, like the full list, under another heading.
  const Case cases[] = {{1, {"LEE ANN", "ZETA A"}, "Cleaners"},
                        {2, {"ALPHA B"}, "Maintainers"},
                        {3, {"ALPHA B", "LEE ANN", "PAPAS C", "ZETA A"}, "Staff"}};
  for (const Case& c : cases) {
    TForm_all_staff_cs picker(nullptr, c.filter, true);
    picker.Fill_Grid();
    EXPECT_EQ(Names(picker), c.names) << c.filter;
    EXPECT_EQ(picker.RxLabel1->text(), c.heading);
    EXPECT_TRUE(picker.Ok_btn->isVisibleTo(&picker));
  }
}

TEST_F(WsStaffWindowsTest, TheSearchFindsANameTypedInEitherAlphabetAndAClickClearsIt) {
  Staff_Set();
  Staff(PEOPLE_ADDED, 9, "ΠΑΠΑΔΟΣ", "Δ", 3);
  {
    // The inner block destroys this window before member 4 is deleted, so the second search starts
    // in a fresh list.
    TForm_all_staff_cs list(nullptr, 0, false);
    list.Fill_Grid();
    list.show();
    // "ΠΑΠ" finds the Greek name first in the order...
    Type(list.Grid1, QStringLiteral("ΠΑΠ"));
    EXPECT_EQ(list.Search_Text(), QStringLiteral("ΠΑΠ"));
    EXPECT_EQ(list.Current_AA(), 4);  // "PAPAS C" comes before "ΠΑΠΑΔΟΣ Δ"
    // The click lands on a data row and must drop the typed letters, or the next letter would be
    // added to the old search.
    QTest::mouseClick(list.Grid1->viewport(), Qt::LeftButton, {}, list.Grid1->CellRect(0, 2).center());
    EXPECT_TRUE(list.Search_Text().isEmpty());
  }
  Staff(STAFF_DELETED, 4);
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  // With PAPAS gone, small Latin letters are turned into capitals and still find member 9, whose
  // name is written in Greek.
  Type(list.Grid1, QStringLiteral("pap"));
  EXPECT_EQ(list.Search_Text(), QStringLiteral("PAP"));
  EXPECT_EQ(list.Current_AA(), 9);
}

TEST_F(WsStaffWindowsTest, ADeleteSendsTheMemberAndTheStationsNoticeEndsTheWaitAndTheRow) {
  Staff_Set();
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  Select(list, 7);
  // 6 is the Yes of the question and 7, used further down, the No. The question is answered inside
  // DelYBtnClick, so the reply has to be ready before the call.
  dialogs.fake.answer(6);
  list.DelYBtnClick();
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], QStringLiteral("DELETE EMPLOYEE|Delete employee \"LEE ANN\".\rAre you sure?|292"));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Staff_Member(sent[0]), (TStaff_Member_Req{STAFF_DELETE, 7, 7, "LEE", "ANN", 1, 0}));
  // The row stays and the button is locked until the station speaks; sending the request does not
  // itself remove the member.
  EXPECT_TRUE(list.Waiting());
  EXPECT_FALSE(list.DelYBtn->isEnabled());
  // The station deletes him (record 7) and answers (record 25).
  Staff(STAFF_DELETED, 7);
  // The answer of record 25 arrives after the notice has already taken the row out, and it must
  // neither disturb the list nor start the wait again.
  dispatcher.Dispatch_Record(Encode_Srv_Staff_Save_Result({STAFF_DELETE, 0, 7}));
  QCoreApplication::processEvents();
  EXPECT_FALSE(list.Waiting());
  EXPECT_TRUE(list.DelYBtn->isEnabled());
  EXPECT_EQ(list.Row_Of(7), -1);
  EXPECT_EQ(list.Data_Rows(), 3);

  // Answered No: nothing is sent.
  Select(list, 1);
  dialogs.fake.answer(7);
  list.DelYBtnClick();
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(WsStaffWindowsTest, WithoutAnAnswerIn20TicksNoResponseShowsAndTheButtonsWorkAgain) {
  Staff_Set();
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  Select(list, 7);
  // Member 7 has a key, so the click first asks the station for the key's rooms, action 4, and the
  // list waits for them.
  list.Access_BtnClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Staff_Action(sent[0]).Action, 4);
  EXPECT_FALSE(list.Access_Btn->isEnabled());
  // The timer's handler is called by hand, so the test needs no real time. After one tick fewer
  // than Steps nothing may show yet; the next call ends the wait.
  for (int tick = 1; tick < TStaff_Answer_Wait::Steps; ++tick) list.Timer1Timer();
  EXPECT_TRUE(osd.isEmpty());
  list.Timer1Timer();
  EXPECT_EQ(osd, QStringList{"No response|red"});
  EXPECT_FALSE(list.Waiting());
  EXPECT_TRUE(list.Access_Btn->isEnabled());
  // A member without a network key: nothing is asked.
  Select(list, 2);
  list.Access_BtnClick();
  list.Lives_In_BtnClick(1);
  EXPECT_EQ(sent.size(), 1u);
}

TEST_F(WsStaffWindowsTest, NoticesWhileTheEditorIsOpenAreAppliedOnceWhenItCloses) {
  Staff_Set();
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  QColor while_open;
  std::size_t pending = 0;
  // NewYBtnClick does not return while the editor is open, so this work is queued beforehand and
  // runs inside the editor's event loop.
  QTimer::singleShot(0, &list, [&] {
    // A second desk adds, changes and deletes members while the editor is open.
    Staff(PEOPLE_ADDED, 20, "NEW", "ONE", 3);
    Staff(PEOPLE_CHANGED, 1, "AZETA", "A", 1);
    Staff(STAFF_DELETED, 2);
    Staff(STAFF_DELETED, 4);
    pending = list.Pending().size();
    // The indicator takes the colour of the latest notice, here a deletion, and not of the first,
    // an addition.
    while_open = list.Shape1->property("indicator").value<QColor>();
    EXPECT_EQ(list.Data_Rows(), 4);  // nothing applied yet
    // Closing the editor lets NewYBtnClick return and the kept notices be applied.
    if (QWidget* editor = QApplication::activeModalWidget()) static_cast<QDialog*>(editor)->reject();
  });
  list.NewYBtnClick();
  EXPECT_EQ(pending, 4u);
  EXPECT_EQ(while_open, QColor(Qt::blue));
  // Four rows less members 2 and 4, plus member 20, make three. Member 1 moves to the top because
  // his new name sorts first.
  EXPECT_EQ(Names(list), (QStringList{"AZETA A", "LEE ANN", "NEW ONE"}));
  EXPECT_TRUE(list.Pending().empty());
  EXPECT_EQ(list.Shape1->property("indicator").value<QColor>(), QColor(64, 0, 0));
  EXPECT_TRUE(list.NewYBtn->isEnabled());
}

TEST_F(WsStaffWindowsTest, TheLastRowDeletedLeavesAnEmptyHiddenGrid) {
  Staff(PEOPLE_ADDED, 5, "ONLY", "ONE", 2);
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  list.show();
  EXPECT_TRUE(list.Grid1->isVisible());
  // The list is not busy here, so the deletion is applied at once instead of being kept.
  Staff(STAFF_DELETED, 5);
  EXPECT_EQ(list.Data_Rows(), 0);
  EXPECT_FALSE(list.Grid1->isVisible());
  EXPECT_TRUE(list.Empty_Label->isVisible());
}

TEST_F(WsStaffWindowsTest, ThePickerReturnsTheChosenMemberAndWithoutOneSaysSo) {
  Staff_Set();
  TForm_all_staff_cs picker(nullptr, 1, true);
  picker.Fill_Grid();
  Select(picker, 7);
  // The picker closes as accepted, and Chosen gives the member's code, not his row.
  picker.Ok_btnClick();
  EXPECT_EQ(picker.result(), QDialog::Accepted);
  EXPECT_EQ(picker.Chosen(), 7);

  TForm_all_staff_cs empty(nullptr, 2, true);
  // Member 2 is the only maintainer. With him deleted before Fill_Grid, the picker for kind 2 has
  // no rows to choose from.
  Staff(STAFF_DELETED, 2);
  empty.Fill_Grid();
  empty.Ok_btnClick();
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"|Nothing to select|64"});
}

TEST_F(WsStaffWindowsTest, TheKeyWizardsAndTheHistorysPickersAreTheListInPickerMode) {
  Staff_Set();
  // Locals are destroyed in reverse order, so with the guard declared first the adapter goes and
  // empties the environment before the guard puts it back.
  TWs_Staff_Environment_Guard guard;
  TWs_Staff_Windows windows(Ws_Staff_Env);
  QStringList listed;
  // Each pick opens a modal window and returns only when it closes, so this function is queued
  // first and then works the open window: it notes the rows and accepts the top one.
  const auto pick_first = [&listed] {
    auto* picker = dynamic_cast<TForm_all_staff_cs*>(QApplication::activeModalWidget());
    ASSERT_NE(picker, nullptr);
    listed = Names(*picker);
    picker->Grid1->SetRow(1);
    picker->Ok_btnClick();
  };
  int32_t staff_id = 0;
  QTimer::singleShot(0, pick_first);
  // The chosen code comes back through staff_id, while the return value tells that someone was
  // chosen.
  EXPECT_TRUE(Staff_Picker().Show_All_Staff_Form(nullptr, QRect(), staff_id, 2));
  EXPECT_EQ(staff_id, 2);
  EXPECT_EQ(listed, QStringList{"ALPHA B"});
  QTimer::singleShot(0, pick_first);
  // Among the cleaners LEE ANN sorts before ZETA A, so the top row gives 7 and not member 1.
  EXPECT_EQ(Ws_Staff_Picker().Pick_Staff(QRect(0, 0, 10, 10), 1), 7);
  EXPECT_EQ(listed, (QStringList{"LEE ANN", "ZETA A"}));
  // Cancelled: nobody.
  QTimer::singleShot(0, [] {
    if (QWidget* picker = QApplication::activeModalWidget()) static_cast<QDialog*>(picker)->reject();
  });
  // A cancelled pick gives 0, the value that stands for no member.
  EXPECT_EQ(Ws_Staff_Picker().Pick_Staff(QRect(), 2), 0);
}

TEST_F(WsStaffWindowsTest, RefusedRightsSayWhyAndSendNothing) {
  Staff_Set();
  allowed = false;
  TForm_all_staff_cs list(nullptr, 0, false);
  list.Fill_Grid();
  // Member 7 has a key, so nothing but the missing right can stop the access and key buttons.
  Select(list, 7);
  list.DelYBtnClick();
  // The refusal comes before the editor opens; otherwise this call would wait for a window that
  // nobody closes.
  list.NewYBtnClick();
  list.Access_BtnClick();
  list.DelKeyBtnClick();
  EXPECT_EQ(dialogs.fake.messages(),
            (QStringList{"ERROR|You cannot delete staff members (no access)|64",
                         "ERROR|You cannot create staff members (no access)|64",
                         "ERROR|You cannot change the access rights of staff members (no access)|64",
                         "ERROR|You cannot edit staff data (no access)|64"}));
  EXPECT_TRUE(sent.empty());
}

TEST_F(WsStaffWindowsTest, TheEditorSendsTheChangeAndOnATakenCodeNamesItsHolder) {
  Staff(PEOPLE_ADDED, 7, "LEE", "ANN", 1);
  Staff(PEOPLE_ADDED, 12, "MARK", "OS", 2);
  TForm_ypallilos_CS editor(nullptr, 12);
  // Member 12 has no key, so his code may be changed. He is of kind 2, and the supervisor box
  // belongs to kind 1 only.
  EXPECT_TRUE(editor.AAEdit->isEnabled());
  EXPECT_FALSE(editor.TBXToolbar1->isVisibleTo(&editor));
  EXPECT_FALSE(editor.Supervisor_Check->isVisibleTo(&editor));
  // Code 7 belongs to LEE ANN. The editor still sends the change, with old code 12 and new code 7,
  // and leaves the verdict to the station.
  editor.AAEdit->setValue(7);
  editor.OkBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Decode_Staff_Member(sent[0]), (TStaff_Member_Req{STAFF_CHANGE, 12, 7, "MARK", "OS", 2, 0}));
  EXPECT_FALSE(editor.OkBtn->isEnabled());
  TSrv_Rec answer = Encode_Srv_Staff_Save_Result({STAFF_CHANGE, 1, 12});
  // The record is passed by address. SendMessage returns only after the window has handled it, so
  // the local variable lives long enough.
  SendMessage(editor.handle(), WM_STAFF_ANSWER, reinterpret_cast<uintptr_t>(&answer), 0);
  // The answer names member 12, the one being edited; the holder is found by the code typed in, 7.
  EXPECT_EQ(dialogs.fake.messages(),
            QStringList{"ERROR|The employee code, should be unique among other employees.\rThis code belongs to "
                        "employee: LEE ANN (cleaner)|64"});
  EXPECT_TRUE(editor.OkBtn->isEnabled());
  // A result of 0 means the editor is still open, so the user can enter another code.
  EXPECT_EQ(editor.result(), 0);

  // The second try uses a free code, and result 0 from the station shows the green text and closes
  // the editor.
  editor.AAEdit->setValue(13);
  editor.OkBtnClick();
  answer = Encode_Srv_Staff_Save_Result({STAFF_CHANGE, 0, 12});
  SendMessage(editor.handle(), WM_STAFF_ANSWER, reinterpret_cast<uintptr_t>(&answer), 0);
  EXPECT_EQ(osd, QStringList{"Saved|green"});
  EXPECT_EQ(editor.result(), QDialog::Accepted);
}

TEST_F(WsStaffWindowsTest, TheEditorKeepsTheCodeOfAKeyHolderAndANewMemberIsOtherWithoutSupervisor) {
  Staff(PEOPLE_ADDED, 7, "LEE", "ANN", 1, 900);
  TForm_ypallilos_CS holder(nullptr, 7);
  // The key 900 locks the code field; compare member 12 in the test above, who has no key.
  EXPECT_FALSE(holder.AAEdit->isEnabled());
  EXPECT_TRUE(holder.Supervisor_Check->isVisibleTo(&holder));
  // His change closes the editor.
  SendMessage(holder.handle(), WM_STAFF_CHANGED, 7, 7);
  EXPECT_EQ(holder.result(), QDialog::Rejected);

  // Code 0 opens the editor for a new member. He starts with kind 3, so the supervisor box is
  // hidden and the request carries 0 for it.
  TForm_ypallilos_CS fresh(nullptr, 0);
  EXPECT_TRUE(fresh.TBXToolbar1->isVisibleTo(&fresh));
  EXPECT_FALSE(fresh.Supervisor_Check->isVisibleTo(&fresh));
  EXPECT_FALSE(fresh.Facilities_Shown() || fresh.Access_Shown());
  fresh.AAEdit->setValue(12);
  fresh.OkBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][1], 6);
  EXPECT_EQ(sent[0][72], 3);
  EXPECT_EQ(sent[0][73], 0);
  // This loop makes all of the Steps ticks, so its last one ends the wait. The editor's text has a
  // capital R, unlike the list's.
  for (int tick = 0; tick < TStaff_Answer_Wait::Steps; ++tick) fresh.Timer1Timer();
  EXPECT_EQ(osd, QStringList{"No Response|red"});
  EXPECT_TRUE(fresh.OkBtn->isEnabled());
}

TEST_F(WsStaffWindowsTest, TheAccessDialogTicksTheKeysRoomsAndSavesTheTicked) {
  Add(Image(101, 101));
  Add(Image(205, 205));
  TSrv_Room encoder = Image(300, 9);
  // Type 1 is not offered in the dialog, so three rooms in the store give two lines.
  encoder.XPORT_TYPE = 1;
  Add(encoder);
  Staff(PEOPLE_ADDED, 7, "LEE", "ANN", 1, 900);
  // The key's rooms have to be in place before Fill, which takes the ticks from them.
  Key_Rooms_List = {205};
  TForm_select_staff_access_CS access(nullptr, 7);
  // Until Fill has run the total is unknown.
  EXPECT_EQ(access.nums_Label->text(), QStringLiteral("0 / ??"));
  access.Fill();
  ASSERT_EQ(access.Select_Rooms_Box->count(), 2);
  EXPECT_EQ(access.nums_Label->text(), QStringLiteral("1 / 2"));
  // Inverse toggles the selected lines only.
  access.Select_Rooms_Box->item(1)->setSelected(true);
  access.Inverse_BtnClick();
  EXPECT_EQ(access.nums_Label->text(), QStringLiteral("0 / 2"));
  access.Select_Rooms_Box->item(1)->setSelected(false);
  access.Select_Rooms_Box->item(0)->setSelected(true);
  access.Inverse_BtnClick();
  // The end time goes out as the last millisecond of the day, in the first request; the single
  // room follows in the second.
  access.MexriEdit1->setTime(QTime(23, 59));
  access.SaveBtnClick();
  ASSERT_EQ(sent.size(), 2u);
  const TStaff_Access_Req start = Decode_Staff_Access(sent[0]);
  EXPECT_EQ(start.Staff_AA, 7);
  EXPECT_DOUBLE_EQ(start.Access_Mexri, Encode_Time(23, 59, 59, 999));
  EXPECT_EQ(Decode_Staff_Access(sent[1]).Rooms, std::vector<int32_t>{101});
  // The station's store answer closes it.
  SendMessage(access.handle(), WM_CLOSE_NOW, 0, 1);
  EXPECT_EQ(access.result(), QDialog::Accepted);
}

TEST_F(WsStaffWindowsTest, TheLivesInDialogOffersFreeRoomsMarksHisSlotAndSaysWhenARoomIsFull) {
  Add(Image(101, 101));
  Add(Image(205, 205));
  TRoom* rented = Add(Image(206, 206));
  rented->Decoded[DS_IS_RENTED] = 1;  // let to a guest, no staff key: not offered
  TRoom* staffed = Add(Image(207, 207));
  staffed->Decoded[DS_IS_RENTED] = 1;
  staffed->Decoded[DS_SLOT_STAFF] = 1;  // staff lives there with room for one more
  // Room 101 is already his, so it is shown as the present room and not offered among the choices.
  Staff(PEOPLE_ADDED, 7, "LEE", "ANN", 1, 900, 101);
  TSrv_Slot_Owners owners;
  owners.Owned[2] = true;
  owners.Staff_AA[2] = 7;
  owners.Purpose = 1;
  Reset_Cur_Room_Data(-1);
  // The slot record built here carries no room number, so the current room is set to 101 before
  // the record is dispatched.
  cur_room_data.Room_AA = 101;
  dispatcher.Dispatch_Record(Encode_Srv_Slot_Owners(owners));

  TForm_select_staff_lives_CS lives(nullptr, 7, 1);
  lives.Fill();
  QStringList offered;
  for (int i = 0; i < lives.Select_Rooms_Box->count(); ++i) offered << lives.Select_Rooms_Box->item(i)->text();
  // Of the four rooms, 101 is his own and 206 is let without staff. 207 is let too, but its staff
  // flag keeps it on offer.
  EXPECT_EQ(offered, (QStringList{"205", "207"}));
  EXPECT_EQ(lives.Present_AA(), 101);
  EXPECT_TRUE(lives.NowIn_Label->isVisibleTo(&lives));
  // Index 2 of the record is slot 3, because slots count from 1.
  EXPECT_EQ(lives.Marked_Slot(), 3);
  EXPECT_TRUE(lives.ClearBtn->isVisibleTo(&lives));

  lives.SaveBtnClick();  // nothing chosen
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"ERROR|Select a room|16"});
  lives.Select_Rooms_Box->setCurrentRow(0);
  lives.SaveBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  // The request names the new room 205 first and the room he leaves, 101, last.
  EXPECT_EQ(Decode_Staff_Action(sent[0]), (TStaff_Action_Req{1, 7, 205, 101}));
  // The value 4 reports a full room: the message names the room chosen, and the dialog stays open
  // for another choice.
  SendMessage(lives.handle(), WM_CLOSE_NOW, 0, 4);
  EXPECT_EQ(dialogs.fake.messages().last(), QStringLiteral("ERROR|There is no space in room 205|16"));
  EXPECT_EQ(lives.result(), 0);  // still open

  // Without a second room: no present room, no slots, no clearing.
  TForm_select_staff_lives_CS door(nullptr, 7, 2);
  door.Fill();
  EXPECT_FALSE(door.NowIn_Label->isVisibleTo(&door));
  EXPECT_FALSE(door.ClearBtn->isVisibleTo(&door));
  EXPECT_EQ(door.Marked_Slot(), 0);
}

}  // namespace
}  // namespace zento::ws
