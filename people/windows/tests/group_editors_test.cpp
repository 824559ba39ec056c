// The group editor and the customer editor on a copy of the template database: what a
// close without changes, with changes and with a save writes; the checks; a new row; a
// row another attachment holds; message 1625; the customer's room list with twins; the
// persons stored; the room cleared by its label; a missing group.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cmath>

#include "components/db_date_edit.h"
#include "components/my_db_edit.h"
#include "components/my_label.h"
#include "components/rx_db_combo_box.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_attachment.h"
#include "database/fb/fb_statement.h"
#include "database/fb/fb_transaction.h"
#include "database/query_data_set.h"
#include "people/windows/form_group.h"
#include "people/windows/form_group_logic.h"
#include "people/windows/form_pelatis.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The last argument of the label, caption and fault functions picks the language: 0 gives English,
// 1 Greek, 2 German. The middle argument of the mode label switches between group and guest
// wording, as "New Group" against "Neuer Gast" shows.
TEST(GroupEditorLogic, ModesCaptionsAndTheCloseRules) {
  EXPECT_EQ(Arrival_Editor_Mode_Label(TArrival_Editor_Mode::New, false, 0).Text, "New Group");
  EXPECT_EQ(Arrival_Editor_Mode_Label(TArrival_Editor_Mode::New, true, 2).Text, "Neuer Gast");
  const TArrival_Editor_Mode_Label locked = Arrival_Editor_Mode_Label(TArrival_Editor_Mode::Locked, false, 1);
  EXPECT_EQ(locked.Text, "Προβολή - Κλειδωμένη");
  EXPECT_EQ(locked.Colour, TArrival_Editor_Colour::Green);
  EXPECT_EQ(locked.Font_Delta, -4);
  EXPECT_EQ(Arrival_Editor_Mode_Label(TArrival_Editor_Mode::Edit, false, 2).Colour, TArrival_Editor_Colour::Blue);
  // The first argument decides which key the caption names: false gives [F9], true gives [Enter].
  EXPECT_EQ(Arrival_Editor_Save_Caption(false, false, 0), "[F9] Save");
  EXPECT_EQ(Arrival_Editor_Save_Caption(true, false, 0), "[Enter] Save");
  EXPECT_EQ(Arrival_Editor_Save_Caption(true, true, 1), "[Enter] Αποθήκ.");
  // With the first argument false the result is Cancel_Edit even though the second is true, so a
  // save with nothing to save ends like a plain close. With the first true, the second decides
  // between asking and saving.
  EXPECT_EQ(Arrival_Editor_Close_Action(false, true), TArrival_Editor_Close::Cancel_Edit);
  EXPECT_EQ(Arrival_Editor_Close_Action(true, false), TArrival_Editor_Close::Ask);
  EXPECT_EQ(Arrival_Editor_Close_Action(true, true), TArrival_Editor_Close::Save);
  EXPECT_EQ(Arrival_Editor_Answer_Action(2), TArrival_Editor_Close::Stay);
  // A wrong time order has no text of its own, which is why the save test below expects a refusal
  // with an empty message list.
  EXPECT_EQ(Group_Input_Fault_Text(TGroup_Input_Fault::Time_Order, false, 0), QString());
  EXPECT_EQ(Group_Input_Fault_Text(TGroup_Input_Fault::No_Arrival, true, 1), "Πρέπει να δηλώσετε το \"Ημέρα In\"");
}

// Googletest builds a new fixture for each test, so every test starts with its own data module,
// its own fake dialogs and group 5 as inserted in SetUp. Rows or rooms added by one test must not
// be relied on in another.
class GroupEditorsTest : public testkit::QtAppTest {
 protected:
  // Group 5 runs from 10 May 14:00 to 12 May 12:00, and the expected values in the tests are taken
  // from this row. A failed assertion here skips the test body, but TearDown still runs.
  void SetUp() override {
    Reset_Settings();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    // The editors are given no data module as an argument, so the service slot has to be filled
    // before a test creates one.
    Install<TDataModuleService>(&module.module());
    exec("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS) values "
         "(5, 'ABC', '2026-05-10', '14:00', '2026-05-12', '12:00', 0)");
  }
  // Runs before the fixture's members are destroyed, so the slot is emptied while the module it
  // points to still exists. The list reset drops the rooms that add_room put into Rooms_List.
  void TearDown() override {
    Remove<TDataModuleService>(&module.module());
    Reset_Global_Lists();
    Reset_Settings();
  }
  // The assertion returns from this helper only: after a failed statement the calling test is
  // marked failed but goes on with its next line.
  void exec(const char* sql, const FbParams& params = {}) {
    ASSERT_TRUE(module.module().Exec_In_Trans(QString::fromUtf8(sql), params)) << sql;
  }
  // A query for one column is read as a plain value, as with the counts, while one for several
  // columns comes back as a list in select order.
  QVariant db(const char* sql, const FbParams& params = {}) {
    return module.module().QFind(QString::fromUtf8(sql), params, true);
  }
  // The tests index this list by position: 0 is the name, 1 and 2 the arrival date and time, 3 and
  // 4 the departure date and time. Changing the column order breaks those checks without a compile
  // error.
  QVariantList group(int32_t aa) {
    return db("select ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT from ARRIVAL_GROUPS where AA = ?", {aa}).toList();
  }
  // A key as the operator presses it: to the control with the focus.
  static void press(QWidget& form, Qt::Key key) {
    // The focus may be nowhere or in another window; the key then goes to the form itself, so the
    // press is never lost.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &form ? focus : &form, key);
  }
  // The form has to be the active window for its controls to hold the application focus, and the
  // pending events must run for that to take effect. Without this, press would fall back to the
  // form.
  static void show(QWidget& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
  }
  // The key aa and the visible number are different things: a customer row stores the key, while
  // the room list shows the title made from the number.
  TRoom* add_room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // A pair is linked in both directions, by key and by pointer, and flagged on both rooms. Setting
  // only one side would leave the two rooms disagreeing about being twins.
  static void twins(TRoom* a, TRoom* b) {
    a->TWIN_AA = b->AA;
    a->TWIN = b;
    b->TWIN_AA = a->AA;
    b->TWIN = a;
    Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
  }
  static QStringList items(const TForm_Pelatis& form) {
    QStringList out;
    for (const TGroup_Room_Item& item : form.Room_Items()) out << item.Text;
    return out;
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(GroupEditorsTest, AGroupClosedUnchangedByF9OrEscWritesAndAsksNothing) {
  const QVariantList before = group(5);
  for (Qt::Key key : {Qt::Key_F9, Qt::Key_Escape}) {
    TForm_Group form;
    ASSERT_TRUE(form.Open_Group(5));
    EXPECT_EQ(form.TimeEdit1->Text(), "14:00");
    EXPECT_EQ(form.TimeEdit2->Text(), "12:00");
    // The form is not shown yet, so isVisible would be false for any child; isVisibleTo tells
    // whether the button would appear once the form does.
    EXPECT_FALSE(form.SaveBtn->isVisibleTo(&form));
    show(form);
    press(form, key);
    EXPECT_FALSE(form.isVisible()) << key;
    EXPECT_EQ(form.result(), QDialog::Rejected);
  }
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
  EXPECT_EQ(group(5), before);
}

TEST_F(GroupEditorsTest, AChangedTimeIsAskedAboutAndYesStoresIt) {
  TForm_Group form;
  ASSERT_TRUE(form.Open_Group(5));
  show(form);
  // Setting the text alone moves the editor into Edit mode and brings up the save button, with no
  // key press needed.
  form.TimeEdit1->SetText(QStringLiteral("15:30"));
  EXPECT_EQ(form.Mode(), TArrival_Editor_Mode::Edit);
  EXPECT_TRUE(form.SaveBtn->isVisibleTo(&form));
  // The answer must be queued before the click, because the question is asked and answered inside
  // CloseBtnClick.
  dialogs.fake.answer(6);
  form.CloseBtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  // The fake records a dialog as title, text and a number joined by bars; this question has an
  // empty title.
  EXPECT_EQ(dialogs.fake.messages()[0], "|You've made changes. Would you like to save ?|547");
  // A stored time is read back as a double, so times are compared with a tolerance instead of
  // exactly.
  EXPECT_NEAR(group(5)[2].toDouble(), Encode_Time(15, 30, 0), 1e-6);
  EXPECT_EQ(form.Saved_AA(), 5);
}

TEST_F(GroupEditorsTest, ChecksOfTheSave) {
  // Arrival and departure now fall on the same day, the case where the order of the two times
  // matters.
  exec("update ARRIVAL_GROUPS set HMERA_OUT = '2026-05-10' where AA = 5");
  {
    // One day, arrival 14:00 after departure 12:00: refused without a word, the arrival
    // time focused.
    TForm_Group form;
    ASSERT_TRUE(form.Open_Group(5));
    show(form);
    // An unchanged group simply closes, so a change is needed to reach the checks; 11:00 still
    // lies before the 14:00 arrival.
    form.TimeEdit2->SetText(QStringLiteral("11:00"));
    form.SaveBtnClick();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dialogs.fake.messages().isEmpty());
    EXPECT_EQ(form.focusWidget(), form.TimeEdit1);
    // 16:00 is after 14:00, so the same form now saves. The stored row is left with a valid time
    // order, which keeps the time check out of the way of the name check that follows.
    form.TimeEdit2->SetText(QStringLiteral("16:00"));
    form.SaveBtnClick();
    EXPECT_FALSE(form.isVisible());
    EXPECT_NEAR(group(5)[4].toDouble(), Encode_Time(16, 0, 0), 1e-6);
  }
  {
    // An empty name is refused with its message and the name focused.
    TForm_Group form;
    ASSERT_TRUE(form.Open_Group(5));
    show(form);
    form.DBEdit1->setFocus();
    form.DBEdit1->selectAll();
    QTest::keyClick(form.DBEdit1, Qt::Key_Delete);
    form.SaveBtnClick();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(dialogs.fake.messages().size(), 1);
    EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|You have to give a GroupName|16");
    EXPECT_EQ(form.focusWidget(), form.DBEdit1);
    // The refused save left the form open with its change pending, so closing asks. This answer
    // discards the change, and the stored name stays ABC.
    dialogs.fake.answer(7);
    form.CloseBtnClick();
    EXPECT_EQ(group(5)[0].toString(), "ABC");
  }
}

TEST_F(GroupEditorsTest, ANewGroupShowsTheSettingsTimesAndAnEmptyDepartureIsTheArrival) {
  // The default times are set before the editor opens, since Open_New_Group fills the time fields
  // from them.
  Settings.R_TIME = Encode_Time(15, 0, 0);
  Settings.L_TIME = Encode_Time(11, 0, 0);
  // Counted beforehand so the later check holds however many groups the template contains.
  const int groups = db("select count(*) from ARRIVAL_GROUPS").toInt();
  {
    TForm_Group form;
    ASSERT_TRUE(form.Open_New_Group(QString(), QString()));
    EXPECT_EQ(form.TimeEdit1->Text(), "15:00");
    EXPECT_EQ(form.TimeEdit2->Text(), "11:00");
    EXPECT_EQ(form.Mode(), TArrival_Editor_Mode::New);
    EXPECT_EQ(form.Mode_Label->Caption(), "New Group");
    show(form);
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
  EXPECT_EQ(db("select count(*) from ARRIVAL_GROUPS").toInt(), groups);
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());

  TForm_Group form;
  ASSERT_TRUE(form.Open_New_Group(QString(), QString()));
  show(form);
  form.DBEdit1->setFocus();
  QTest::keyClicks(form.DBEdit1, QStringLiteral("xyz"));
  form.Data_Set()->FieldByName(QStringLiteral("HMERA_IN"))->SetAsDateTime(Encode_Date(2026, 5, 10));
  // The departure date is left empty on purpose: the saved row must carry the arrival date, 10
  // May, in its place.
  form.Data_Set()->FieldByName(QStringLiteral("HMERA_OUT"))->Clear();
  // Left as they came, the times of one day would be refused: 15:00 after 11:00.
  form.TimeEdit2->SetText(QStringLiteral("16:00"));
  form.SaveBtnClick();
  ASSERT_FALSE(form.isVisible()) << dialogs.fake.messages().join(QLatin1Char('\n')).toStdString();
  const QVariantList row = group(form.Saved_AA());
  ASSERT_EQ(row.size(), 5);
  // Typed as "xyz" and stored as "XYZ": the name is turned to capitals on its way to the row.
  EXPECT_EQ(row[0].toString(), "XYZ");
  EXPECT_DOUBLE_EQ(row[3].toDouble(), Encode_Date(2026, 5, 10));
  EXPECT_NEAR(row[2].toDouble(), Encode_Time(15, 0, 0), 1e-6);
  // A step of 0 reads the generator without advancing it. Equality shows that the new group's key
  // is the generator's current value.
  EXPECT_EQ(db("select gen_id(ARRIVAL_GROUPS_AA_GEN, 0) from RDB$DATABASE").toInt(), form.Saved_AA());
}

TEST_F(GroupEditorsTest, ARowAnotherOperatorHoldsIsShownLockedAtTheFirstChange) {
  // A second attachment to the same database plays the other operator, because a row lock only
  // conflicts between different transactions.
  FbAttachment other;
  FbConnectParams params;
  params.database = module.module().Database1().databaseName();
  params.forcedWrites = false;
  ASSERT_TRUE(other.attach(params));
  FbTransaction holder(other, FbTransactionOptions::writeNoWait());
  ASSERT_TRUE(holder.start());
  FbStatement hold(other);
  // Setting the name to itself changes no data, but the uncommitted update holds the row until the
  // rollback.
  ASSERT_TRUE(hold.prepare(holder, QStringLiteral("update ARRIVAL_GROUPS set ONOMA=ONOMA where AA=?")));
  ASSERT_TRUE(hold.execute(holder, {5}));
  // Without exactly one row touched nothing would be locked, and the rest of the test would prove
  // nothing.
  ASSERT_EQ(hold.affectedRows(), 1);

  TForm_Group form;
  ASSERT_TRUE(form.Open_Group(5));
  show(form);
  form.DBEdit1->setFocus();
  QElapsedTimer timer;
  timer.start();
  QTest::keyClicks(form.DBEdit1, QStringLiteral("Q"));
  // The holder lives on this same thread, so an editor that waited for the lock would never see it
  // released. It has to give up at once.
  EXPECT_LT(timer.elapsed(), 1000);
  EXPECT_EQ(form.Mode(), TArrival_Editor_Mode::Locked);
  EXPECT_EQ(form.Mode_Label->Caption(), "View - Locked");
  EXPECT_FALSE(form.SaveBtn->isVisibleTo(&form));
  ASSERT_FALSE(dialogs.fake.messages().isEmpty());
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|This record is locked\rby another user\rTry later|16");
  holder.rollback();
  form.CloseBtnClick();
  EXPECT_EQ(group(5)[0].toString(), "ABC");
}

TEST_F(GroupEditorsTest, NetSyncClosesWithoutAskingOrSaving) {
  TForm_Group form;
  ASSERT_TRUE(form.Open_Group(5));
  show(form);
  // The handle is published while the editor is open and must be back to No_Window after the
  // close, checked below.
  EXPECT_EQ(Group_Editor_Handle.load(), form.handle());
  form.TimeEdit1->SetText(QStringLiteral("18:00"));
  // The message carries the group's key, 5. It arrives with the 18:00 change pending, and that
  // change is dropped: the row still reads 14:00.
  form.handleMessage(WM_NET_SYNC, 5, 0);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
  EXPECT_EQ(Group_Editor_Handle.load(), No_Window);
  EXPECT_NEAR(group(5)[2].toDouble(), Encode_Time(14, 0, 0), 1e-6);
  // And the row is free again.
  ASSERT_TRUE(module.module().Exec_In_Trans(QStringLiteral("update ARRIVAL_GROUPS set ORA_IN = '09:00' where AA = 5")));
}

TEST_F(GroupEditorsTest, AMissingGroupIsNotFound) {
  // With no group 77 the call reports the error and returns 2.
  EXPECT_EQ(Show_Group_Editor(nullptr, QRect(0, 0, 10, 10), 77, QString()), 2);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|Not found !|16");
}

TEST_F(GroupEditorsTest, TheRoomListLeavesOutTheRoomsOfTheGroupAndShowsATwinPairOnce) {
  add_room(1, 201);
  TRoom* a = add_room(2, 101);
  TRoom* b = add_room(3, 102);
  twins(a, b);
  add_room(4, 305);
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
       "(10, 5, 'FIRST', 2, 1, '2026-05-10', '2026-05-12', 0)");
  {
    TForm_Pelatis second;
    ASSERT_TRUE(second.Open_New_Customer(5, QStringLiteral("GROUP_AA"), std::nullopt, std::nullopt));
    // Room 201 is missing because customer 10 of this group has it. The twins 101 and 102 form one
    // entry, and the list runs by room number although 201 was added first.
    EXPECT_EQ(items(second), (QStringList{"101+102", "305"}));
    EXPECT_EQ(second.GroupName_Label->text(), "ABC");
  }
  {
    TForm_Pelatis first;
    ASSERT_TRUE(first.Open_Customer(10, 5));
    // A customer's own room stays in his list, so 201 is back and selected when customer 10
    // himself is opened.
    EXPECT_EQ(items(first), (QStringList{"101+102", "201", "305"}));
    EXPECT_EQ(first.RoomsCombo->currentText(), "201");
  }
  // Customer 11 takes room key 3, which is 102, one half of the pair. That removes the whole
  // "101+102" entry and leaves only 305.
  exec("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) values "
       "(11, 5, 'TWIN', 1, 3, '2026-05-10', '2026-05-12', 0)");
  TForm_Pelatis third;
  ASSERT_TRUE(third.Open_New_Customer(5, QStringLiteral("GROUP_AA"), std::nullopt, std::nullopt));
  EXPECT_EQ(items(third), (QStringList{"305"}));
}

TEST_F(GroupEditorsTest, ANewCustomerIsStoredWithAtLeastOnePersonAndTheRoomLabelClearsTheRoom) {
  add_room(1, 201);
  const TDateTime arrive = Encode_Date(2026, 5, 10), leave = Encode_Date(2026, 5, 12);
  {
    // Opened with default dates and closed at once: nothing asked, no row.
    TForm_Pelatis form;
    ASSERT_TRUE(form.Open_New_Customer(5, QStringLiteral("GROUP_AA"), arrive, leave));
    show(form);
    press(form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(dialogs.fake.messages().isEmpty());
    EXPECT_EQ(db("select count(*) from ARRIVAL_CUSTS").toInt(), 0);
  }
  // Declared outside the block so that the key outlives the first form; the row is read and
  // reopened after that form is gone.
  int32_t aa = 0;
  {
    TForm_Pelatis form;
    ASSERT_TRUE(form.Open_New_Customer(5, QStringLiteral("GROUP_AA"), arrive, leave));
    show(form);
    form.DBEdit1->setFocus();
    QTest::keyClicks(form.DBEdit1, QStringLiteral("doe"));
    // Zero persons is entered on purpose: the stored row must show 1.
    form.Data_Set()->FieldByName(QStringLiteral("ATOMA"))->SetAsInteger(0);
    // This is the key of the room, not its number: 1 stands for room 201.
    form.Data_Set()->FieldByName(QStringLiteral("ROOM_AA"))->SetAsInteger(1);
    form.SaveBtnClick();
    ASSERT_FALSE(form.isVisible()) << dialogs.fake.messages().join(QLatin1Char('\n')).toStdString();
    aa = form.Saved_AA();
  }
  const QVariantList row =
      db("select GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT from ARRIVAL_CUSTS where AA = ?", {aa}).toList();
  ASSERT_EQ(row.size(), 6);
  EXPECT_EQ(row[0].toInt(), 5);
  EXPECT_EQ(row[1].toString(), "DOE");
  EXPECT_EQ(row[2].toInt(), 1);
  EXPECT_EQ(row[3].toInt(), 1);
  EXPECT_DOUBLE_EQ(row[4].toDouble(), arrive);
  EXPECT_DOUBLE_EQ(row[5].toDouble(), leave);

  TForm_Pelatis form;
  ASSERT_TRUE(form.Open_Customer(aa, 5));
  show(form);
  // The click only changes the open record and puts the editor into Edit mode; the row loses its
  // room with the save, as null and not as 0.
  form.Room_LabelClick();
  EXPECT_EQ(form.Mode(), TArrival_Editor_Mode::Edit);
  form.SaveBtnClick();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(db("select ROOM_AA from ARRIVAL_CUSTS where AA = ?", {aa}).isNull());
}

TEST_F(GroupEditorsTest, AMissingGroupIsToldAndNothingOpens) {
  int32_t aa = 0;
  // The group's key is passed as text, and no group 99 exists, so the call returns false after one
  // error message.
  EXPECT_FALSE(Show_New_Customer_Editor(nullptr, QRect(), QStringLiteral("GROUP_AA"), QStringLiteral("99"),
                                        std::nullopt, std::nullopt, aa));
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_EQ(dialogs.fake.messages()[0], "ERROR|Group not found|16");
}

}  // namespace
}  // namespace zento
