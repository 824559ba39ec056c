// The staff list: its rows and picker filters, the red valid-till date, the sync table of
// a workstation's notices, and on the database: a workstation's delete while the delete
// question is open, an edit that renames his lodging room, the operations that need a
// network key, the refusals without rights, the search and the picker's choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

#include "components/custom_num_edit.h"
#include "components/date_edit.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/rooms/sort_orders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/staff_list_rules.h"
#include "people/staff_members.h"
#include "people/windows/form_all_staff.h"
#include "people/windows/form_all_staff_logic.h"
#include "people/windows/form_select_staff_access.h"
#include "people/windows/form_ypallilos.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_hotel_rooms.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/people_windows.h"

namespace zento {
namespace {

TEST(AllStaffLogicTest, ARowsCellsAndItsRedDate) {
  TAll_Staff_Member member{7, QStringLiteral("DOE"), QStringLiteral("JANE"), 1, 1, 0x55,
                           Encode_Time(8, 5, 0), Encode_Time(23, 59, 59, 999), Encode_Date(2026, 1, 31),
                           QStringLiteral("101"), QString()};
  TAll_Staff_Row row = All_Staff_Row(member, Encode_Date(2026, 2, 1));
  EXPECT_EQ(row.Cells[Staff_Col_Code], QStringLiteral("007"));
  EXPECT_EQ(row.Cells[Staff_Col_Name], QStringLiteral("DOE JANE"));
  EXPECT_EQ(row.Kind, TStaff_Kind_Picture::Supervisor);
  EXPECT_TRUE(row.Key);
  EXPECT_EQ(row.Cells[Staff_Col_From], QStringLiteral("08:05"));
  EXPECT_EQ(row.Cells[Staff_Col_To], QStringLiteral("23:59"));
  EXPECT_EQ(row.Cells[Staff_Col_Valid], QStringLiteral("31/01/2026"));
  EXPECT_TRUE(row.Valid_Past);
  EXPECT_EQ(row.Cells[Staff_Col_Lives], QStringLiteral("101"));
  EXPECT_FALSE(All_Staff_Row(member, Encode_Date(2026, 1, 31)).Valid_Past);
  // Without a key no times, no date, no red.
  member.KEY1 = 0;
  member.KIND = 2;
  row = All_Staff_Row(member, Encode_Date(2027, 1, 1));
  EXPECT_EQ(row.Kind, TStaff_Kind_Picture::Maintainer);
  EXPECT_TRUE(row.Cells[Staff_Col_From].isEmpty() && row.Cells[Staff_Col_Valid].isEmpty());
  EXPECT_FALSE(row.Valid_Past);

  EXPECT_EQ(All_Staff_Double_Click(2), TAll_Staff_Op::Edit);
  EXPECT_EQ(All_Staff_Double_Click(3), TAll_Staff_Op::Access);
  EXPECT_EQ(All_Staff_Double_Click(6), TAll_Staff_Op::Access);
  EXPECT_EQ(All_Staff_Double_Click(7), TAll_Staff_Op::Lives_In);
  EXPECT_EQ(All_Staff_Double_Click(8), TAll_Staff_Op::And_Door);
  EXPECT_EQ(All_Staff_Sort_Click(Staff_Sort_By_Name, 0, false), Staff_Sort_By_Number);  // a code cell too
  EXPECT_EQ(All_Staff_Sort_Click(Staff_Sort_By_Number, 1, true), Staff_Sort_By_Name);
  EXPECT_EQ(All_Staff_Sort_Click(Staff_Sort_By_Number, 1, false), -1);  // only the name's title
  EXPECT_EQ(All_Staff_Sort_Click(Staff_Sort_By_Number, 0, true), -1);
}

TEST(AllStaffLogicTest, AWorkstationsNoticeIdleAndBusy) {
  struct Case {
    uint8_t code;
    bool idle;
    bool refill, remove, pending;
    int32_t row, forward;
    bool editor;
  };
  const Case cases[] = {
      {6, true, true, false, false, 0, 0, false},   {6, false, false, false, true, 0, 0, false},
      {7, true, true, false, false, 0, 0, false},   {7, false, false, false, true, 0, 4, true},
      {8, true, false, true, false, 9, 0, false},   {8, false, false, false, true, 0, 9, true},
      {77, true, true, false, false, 0, 0, false},  {77, false, false, false, true, 0, 4, false},
      {5, true, false, false, false, 0, 0, false},  {5, false, false, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    const TStaff_Sync_Step step = All_Staff_Sync_Step(c.code, c.idle, 4, 9);
    SCOPED_TRACE(testing::Message() << int(c.code) << (c.idle ? " idle" : " busy"));
    EXPECT_EQ(step.Refill, c.refill);
    EXPECT_EQ(step.Remove_Row, c.remove);
    EXPECT_EQ(step.Set_Pending, c.pending);
    if (c.remove) {
      EXPECT_EQ(step.Row_AA, c.row);
    }
    EXPECT_EQ(step.Forward_AA, c.forward);
    EXPECT_EQ(step.Forward_Editor, c.editor);
  }
}

// The dialog seam with a hook that runs while a message is "open".
class HookedDialogs : public testkit::FakeDialogs {
 public:
  int Message_Dialog(const TMsg_Request& request) override {
    if (while_open) std::exchange(while_open, nullptr)();
    return FakeDialogs::Message_Dialog(request);
  }
  std::function<void()> while_open;
};

// The main window as the staff list reaches it: 1623 and 1595.
class Main_Window_Log : public QObject, public MessageReceiver {
 public:
  Main_Window_Log() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_STAFF_TO_CLIENTS)
      log << QStringLiteral("1623/%1").arg(reinterpret_cast<const TClient_Notice*>(wParam)->Sub_Code);
    if (msg == WM_ROOM_CHANGED) log << QStringLiteral("1595/%1").arg(lParam);
    (void)lParam;
    return 0;
  }
  QStringList take() {
    QCoreApplication::sendPostedEvents();
    return std::exchange(log, {});
  }
  QStringList log;
};

class AllStaffTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Install<TDialogService>(&dialogs);
    setMainWindowHandle(main_window.handle());
    Allowed_Numbers.fill(true);
  }
  void TearDown() override {
    setMainWindowHandle(No_Window);
    Remove<TDialogService>(&dialogs);
    Remove<TDataModuleService>(&module.module());
    Logged_User_AA = 0;
    Reset_Global_Lists();
    Reset_Settings();
  }
  TStaffRec* add(int32_t aa, const QString& surname, uint8_t kind, int32_t key = 0) {
    TStaffRec* staff = Add_Staff_Member(aa, surname, QStringLiteral("N"), kind, 0);
    EXPECT_NE(staff, nullptr);
    if (staff) staff->KEY1 = key;
    return staff;
  }
  static QStringList codes(const TForm_all_staff& form) {
    QStringList out;
    for (int row = 1; row < form.Grid1->RowCount(); ++row)
      if (form.Grid1->Objects(0, row)) out << form.Grid1->Cells(0, row);
    return out;
  }
  // Runs once the next modal window is open.
  static void when_modal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal) act(modal);
    });
  }

  testkit::TemplateDataModule module;
  HookedDialogs dialogs;
  Main_Window_Log main_window;
};

TEST_F(AllStaffTest, PickersListTheirKindsAndNeverKindZero) {
  add(1, QStringLiteral("CLEAN"), 1);
  add(2, QStringLiteral("FIX"), 2);
  add(3, QStringLiteral("DESK"), 3);
  TStaffRec* zero = New_Staff_Rec();
  zero->AA = 4;
  zero->KIND = 0;
  Staff_List.Add(zero);
  TForm_all_staff cleaners(nullptr, true, 1, 0);
  cleaners.Fill();
  EXPECT_EQ(codes(cleaners), QStringList{QStringLiteral("001")});
  EXPECT_EQ(cleaners.Heading_Label->text(), QStringLiteral("Cleaners"));
  EXPECT_TRUE(cleaners.OkBtn->isVisibleTo(&cleaners));
  EXPECT_FALSE(cleaners.PrintBtn->isVisibleTo(&cleaners));
  TForm_all_staff all(nullptr, true, 3, 0);
  all.Fill();
  // By name: CLEAN, DESK, FIX; a click on the code column sorts by number.
  EXPECT_EQ(codes(all), (QStringList{QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("002")}));
  all.Grid1->OnColRowClick(all.Grid1, 0, 0, Qt::LeftButton, {});
  EXPECT_EQ(all.Sort_Mode(), Staff_Sort_By_Number);
  EXPECT_EQ(codes(all), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
  // The picker's OK gives the current member.
  all.Grid1->SetRow(2);
  all.OkBtnClick();
  EXPECT_EQ(all.result(), QDialog::Accepted);
  EXPECT_EQ(all.Chosen(), 2);

  // The list outside the picker, and an empty one.
  TForm_all_staff list(nullptr, false, 1, 0);
  list.Fill();
  EXPECT_EQ(codes(list).size(), 3);
  EXPECT_EQ(list.Heading_Label->text(), QStringLiteral("ALL PERSONNEL"));
  TForm_all_staff none(nullptr, true, 2, 0);
  Delete_Staff_Member(Find_Staff(2));
  none.Fill();
  EXPECT_FALSE(none.Grid1->isVisibleTo(&none));
  EXPECT_TRUE(none.Empty_Label->isVisibleTo(&none));
  none.OkBtnClick();
  EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Nothing to select")));
}

TEST_F(AllStaffTest, AWorkstationsDeleteWaitsForTheOpenQuestion) {
  add(1, QStringLiteral("KEEP"), 1);
  TStaffRec* gone = add(2, QStringLiteral("GONE"), 1);
  TForm_all_staff form(nullptr, false, 0, 2);
  form.Fill();
  form.show();
  ASSERT_EQ(Staff_Window_Handle.load(), form.handle());
  ASSERT_EQ(form.Grid1->Row(), form.Row_Of(2));  // by name GONE comes first
  dialogs.answer(mrYes);
  dialogs.while_open = [&] {
    // The workstation deletes him while the question is open.
    ASSERT_EQ(Delete_Staff_Member(gone), 0);
    Post_Staff_Sync_Notice(STAFF_SYNC_DELETED, 2, 2);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(form.Pending());
    EXPECT_GT(form.Row_Of(2), 0);  // the row stays until the question ends
  };
  form.DeleteBtnClick();
  const QStringList messages = dialogs.messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("DELETE EMPLOYEE|Delete employee \"GONE N\".\rAre you sure?")));
  EXPECT_TRUE(messages[1].startsWith(QStringLiteral("ERROR|Error: Employee not found in list")));
  // The deferred refill ran at the end.
  EXPECT_FALSE(form.Pending());
  EXPECT_EQ(codes(form), QStringList{QStringLiteral("001")});
  EXPECT_TRUE(main_window.take().isEmpty());

  // Idle, a delete notice removes the row at once; a change refills.
  TStaffRec* third = add(3, QStringLiteral("THIRD"), 2);
  Post_Staff_Sync_Notice(STAFF_SYNC_ADDED, 3, 3);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(codes(form).size(), 2);
  ASSERT_EQ(Delete_Staff_Member(third), 0);
  Post_Staff_Sync_Notice(STAFF_SYNC_DELETED, 3, 3);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(codes(form), QStringList{QStringLiteral("001")});

  // His own delete: the row goes and the workstations hear of it.
  form.Grid1->SetRow(1);
  dialogs.answer(mrYes);
  form.DeleteBtnClick();
  EXPECT_TRUE(codes(form).isEmpty());
  EXPECT_FALSE(form.Grid1->isVisibleTo(&form));
  EXPECT_EQ(main_window.take(), QStringList{QStringLiteral("1623/4")});
}

TEST_F(AllStaffTest, EditRenamesHisLodgingRoomAndAccessClearsTheRedDate) {
  testkit::addSimHotelRooms(1);
  TRoom* room = Rooms_List.RawList()[0];
  room->AA = -1;
  ASSERT_GT(module.module().Save_Room(room), 0);
  TStaffRec* staff = add(5, QStringLiteral("OLD"), 1, 0x505);
  ASSERT_TRUE(Set_Staff_Lives_In_Room(staff, 0, room->AA, 1));
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("OLD N"));
  staff->ACCESS_VALID_TILL = Date() - 3;
  TForm_all_staff form(nullptr, false, 0, 5);
  form.Fill();
  const int row = form.Row_Of(5);
  ASSERT_EQ(row, 1);
  EXPECT_EQ(form.Grid1->Cells(Staff_Col_Lives, row), QStringLiteral("1000"));
  EXPECT_TRUE(All_Staff_Row({5, {}, {}, 1, 0, 1, 0, 0, staff->ACCESS_VALID_TILL, {}, {}}, Now()).Valid_Past);
  main_window.take();  // the lodging's check-in

  when_modal([](QWidget* modal) {
    auto* editor = dynamic_cast<TForm_ypallilos*>(modal);
    ASSERT_NE(editor, nullptr);
    editor->Surname_Edit->SetText(QStringLiteral("NEW"));
    editor->SaveBtnClick();
  });
  form.EditBtnClick();
  EXPECT_EQ(staff->SURNAME, QStringLiteral("NEW"));
  EXPECT_EQ(room->CUSTOMER_NAME, QStringLiteral("NEW N"));
  EXPECT_EQ(form.Grid1->Cells(Staff_Col_Name, 1), QStringLiteral("NEW N"));
  EXPECT_EQ(main_window.take(), (QStringList{QStringLiteral("1623/2"), QStringLiteral("1595/1")}));

  // A later date saved in the access window: the row's date is no longer past.
  const QDate later = QDate::currentDate().addDays(30);
  when_modal([later](QWidget* modal) {
    auto* access = dynamic_cast<TForm_select_staff_access*>(modal);
    ASSERT_NE(access, nullptr);
    access->DateEdit1->SetDate(later);
    access->SaveBtnClick();
  });
  form.AccessBtnClick();
  EXPECT_EQ(form.Grid1->Cells(Staff_Col_Valid, 1), later.toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_FALSE(Staff_Validity_Past(Now(), staff->ACCESS_VALID_TILL));
  EXPECT_EQ(main_window.take().value(0), QStringLiteral("1623/2"));

  // Erase NETKEY: the key, the times and the lodging columns go.
  dialogs.answer(mrYes);
  form.EraseKeyBtnClick();
  EXPECT_EQ(staff->KEY1, 0);
  EXPECT_TRUE(form.Grid1->Cells(Staff_Col_Valid, 1).isEmpty());
  EXPECT_TRUE(form.Grid1->Cells(Staff_Col_Lives, 1).isEmpty());
  // The workstations hear of him; his room, which nobody stays in now, is let go.
  EXPECT_EQ(main_window.take(), (QStringList{QStringLiteral("1623/2"), QStringLiteral("1595/1")}));
  EXPECT_FALSE(room->IS_RENTED);
  // Without a key, access, lodging and erase do nothing at all.
  const int before = static_cast<int>(dialogs.messages().size());
  form.AccessBtnClick();
  form.LivesBtnClick(1);
  form.LivesBtnClick(2);
  form.EraseKeyBtnClick();
  EXPECT_EQ(dialogs.messages().size(), before);
  EXPECT_TRUE(main_window.take().isEmpty());
}

TEST_F(AllStaffTest, EveryButtonWithoutItsRightShowsItsRefusal) {
  add(6, QStringLiteral("KEYED"), 1, 0x606);
  Settings.MULTI_USER = true;
  Logged_User_AA = 0;  // nobody logged in: no right
  TForm_all_staff form(nullptr, false, 0, 6);
  form.Fill();
  form.NewBtnClick();
  form.EditBtnClick();
  form.DeleteBtnClick();
  form.AccessBtnClick();
  form.LivesBtnClick(1);
  form.EraseKeyBtnClick();
  const QStringList messages = dialogs.messages();
  ASSERT_EQ(messages.size(), 6);
  const char* const refusals[] = {"You cannot create staff members (no access)",
                                  "You cannot edit staff data (no access)",
                                  "You cannot delete staff members (no access)",
                                  "You cannot change the access rights of staff members (no access)",
                                  "You cannot edit staff data (no access)", "You cannot edit staff data (no access)"};
  for (int i = 0; i < 6; ++i)
    EXPECT_TRUE(messages[i].startsWith(QStringLiteral("ERROR|") + QString::fromUtf8(refusals[i])))
        << messages[i].toStdString();
  EXPECT_NE(Find_Staff(6), nullptr);
}

TEST_F(AllStaffTest, TypingFindsAGreekSurnameOnLatinKeys) {
  add(1, QStringLiteral("ALPHA"), 1);
  add(2, QStringLiteral("ΠΑΠΑΔΑΚΗΣ"), 1);
  add(3, QStringLiteral("PAPAS"), 2);
  TForm_all_staff form(nullptr, false, 0, 1);
  form.Fill();
  ASSERT_TRUE(testkit::Show_Active(&form));
  // What the keyboard gives: the key and its text (Greek letters on a Greek layout).
  const auto type = [&](const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, c.isLetter() && c.unicode() < 128 ? Qt::Key_A + (c.toUpper().unicode() - 'A')
                                                                           : Qt::Key_unknown,
                      Qt::NoModifier, QString(c));
      QApplication::sendEvent(form.Grid1, &press);
    }
  };
  type(QStringLiteral("pap"));
  EXPECT_EQ(form.Search_Text(), QStringLiteral("PAP"));
  // By name the Latin PAPAS comes after ALPHA and before the Greek surname: "pap" finds it.
  EXPECT_EQ(form.Grid1->Cells(0, form.Grid1->Row()), QStringLiteral("003"));
  QTest::keyClick(form.Grid1, Qt::Key_Down);
  EXPECT_TRUE(form.Search_Text().isEmpty());
  // Latin keys of the Greek letters: "pap" is also "ΠΑΠ", so Greek "ΠΑΠΑΔ" is found by "papad".
  type(QStringLiteral("papad"));
  EXPECT_EQ(form.Grid1->Cells(0, form.Grid1->Row()), QStringLiteral("002"));
  QTest::keyClick(form.Grid1, Qt::Key_PageUp);
  // Greek letters find the Latin surname they transliterate.
  type(QStringLiteral("παπας"));
  EXPECT_EQ(form.Grid1->Cells(0, form.Grid1->Row()), QStringLiteral("003"));
  QTest::keyClick(form.Grid1, Qt::Key_Backspace);
  EXPECT_EQ(form.Search_Text(), QStringLiteral("ΠΑΠΑ"));
}

}  // namespace
}  // namespace zento
