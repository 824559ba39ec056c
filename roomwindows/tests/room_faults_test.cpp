// The room window's faults list on a copy of the template database: the until date's
// whole day, the unfixed filter, contradicting dates, the two deletes with their
// questions, the room marked as needing service by an unfixed fault, and the print.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include "components/date_edit.h"
#include "components/my_label.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "database/repairs_rows.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_faults_logic.h"
#include "roomwindows/models/repairs_model.h"
#include "roomwindows/room_faults_rules.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// These rules take plain values, so the filter, the delete button and the service mark can be
// checked without a window or a database.
TEST(RoomFaultsRules, DatesAndTheDeleteButton) {
  const TDateTime march5 = Encode_Date(2024, 3, 5);
  EXPECT_TRUE(Fault_Dates_Contradict(march5 + 1, march5));
  // Only whole days are compared: 0.9 of a day is 21:36 on the same 5 March, which does not
  // contradict an until date of that day.
  EXPECT_FALSE(Fault_Dates_Contradict(march5 + 0.9, march5));  // the same day
  EXPECT_FALSE(Fault_Dates_Contradict(std::nullopt, march5));
  // The date being entered comes first and the other end second: until 5 March is refused against
  // from 6 March, while a from date with no until date is accepted.
  EXPECT_FALSE(Fault_Until_Accepted(march5, march5 + 1));
  EXPECT_TRUE(Fault_From_Accepted(march5, std::nullopt));
  // The flags are Alt, any other modifier, and an empty list. Alt alone means all rows and no
  // modifier means one; another modifier or an empty list means nothing is deleted.
  EXPECT_EQ(Fault_Delete_Of(true, false, false), TFault_Delete::All);
  EXPECT_EQ(Fault_Delete_Of(false, false, false), TFault_Delete::One);
  EXPECT_EQ(Fault_Delete_Of(false, true, false), TFault_Delete::None);
  EXPECT_EQ(Fault_Delete_Of(true, false, true), TFault_Delete::None);  // an empty list
  // The flags are fixed and already marked. Only an unfixed fault in a room not yet marked asks
  // for the mark.
  EXPECT_TRUE(Fault_Marks_Service(false, false));
  EXPECT_FALSE(Fault_Marks_Service(true, false));
  EXPECT_FALSE(Fault_Marks_Service(false, true));
}

class RoomFaultsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    QString why;
    // Without the database the test body is skipped, but TearDown still runs; it does not touch
    // room_, which would still be null then.
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    setMainWindowHandle(main_window_.handle());
    Reset_Global_Lists();
    room_ = New_Room_Rec();
    room_->AA = 1;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
    Rooms_List.Add(room_);
  }
  void TearDown() override {
    // The window is freed before the lists, since it still shows a room taken from them.
    Free_Room_Window();
    Free_Global_Lists();
    setMainWindowHandle(No_Window);
  }
  // Writes one REPAIRS row in a transaction of its own and commits it, so the row is there before
  // the window reads the list. No created date leaves the field unset. The new row's AA is
  // returned so that tests can recognise it in the list.
  int32_t Add(int32_t room, std::optional<TDateTime> created, bool fixed, const QString& description = QString()) {
    FbTransaction tr(dm1->Database1());
    TRepair_Row row;
    row.ROOM_DB_AA = room;
    row.PERIGRAFI = description;
    row.DATE_CREATED = created;
    row.IS_FIXED = fixed;
    QString why;
    const int32_t aa = Insert_Repair(dm1->Database1(), tr, row, why);
    EXPECT_TRUE(tr.commit());
    return aa;
  }
  // The tests add their rows before calling this, because the list is expected to be filled once
  // the maintenance tab is open.
  TForm_a_room& Open() {
    TForm_a_room& form = Room_Window();
    form.Prepare_Room_Editor();
    form.Fill_Room(room_, false, 1);
    form.TabControl1->setCurrentIndex(Tab_Maintenance);
    return form;
  }
  // The AAs come in row order, so comparing them checks the sorting as well as the contents.
  static std::vector<int32_t> Listed(const TForm_a_room& form) {
    std::vector<int32_t> aas;
    for (int row = 0; row < form.Faults()->rowCount(); ++row) aas.push_back(form.Faults()->Row(row)->AA);
    return aas;
  }
  // Asks the database and not the list, so rows hidden by a filter or belonging to another room
  // are counted too.
  int Count(int32_t room) {
    return dm1->QFind(QStringLiteral("select count(*) from REPAIRS where ROOM_DB_AA = ?"), {room}).toInt();
  }

  testkit::TemplateDataModule database_;
  testkit::ScopedFakeDialogs dialogs_;
  testkit::MessageRecorder main_window_;
  TRoom* room_ = nullptr;
};

TEST_F(RoomFaultsTest, TheFilterListsTheUntilDayAndTheUnfixedOnes) {
  const int32_t march5 = Add(1, Encode_Date(2024, 3, 5) + Encode_Time(10, 0, 0), false);
  const int32_t march6 = Add(1, Encode_Date(2024, 3, 6), false);
  const int32_t fixed = Add(1, Encode_Date(2024, 3, 1), true);
  Add(2, Encode_Date(2024, 3, 2), false);
  TForm_a_room& form = Open();
  // The rows come by date and not in the order they were added: the one of 1 March was added third
  // and is listed first. Room 2's fault is left out.
  EXPECT_EQ(Listed(form), (std::vector<int32_t>{fixed, march5, march6}));
  // A date typed into "until" lists anew on Enter.
  form.Filter_Mexri->SetDate(QDate(2024, 3, 5));
  // The fault of 5 March at 10:00 must stay although the date typed means midnight, while the one
  // at 00:00 on 6 March must go; the limit is therefore the start of the next day, not included.
  QTest::keyClick(form.Filter_Mexri, Qt::Key_Return);
  EXPECT_EQ(Listed(form), (std::vector<int32_t>{fixed, march5}));
  // No call to apply the filter follows, so ticking the box has to list anew by itself.
  form.Filter_Check->setChecked(true);
  EXPECT_EQ(Listed(form), (std::vector<int32_t>{march5}));
  // From later than until: the message, and the list stays.
  form.Filter_Apo->SetDate(QDate(2024, 3, 7));
  // The refusal must come before the list is read: a query from 7 March until 5 March would have
  // emptied it.
  form.Apply_Fault_Filter();
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("\"FROM\" should not be greater than \"UNTIL\"")));
  EXPECT_EQ(Listed(form), (std::vector<int32_t>{march5}));
}

// An unset date must show as empty text, both in the grid and in the field beside it, and not as
// some zero date. Columns 0 and 2 are the date and the description.
TEST_F(RoomFaultsTest, AFaultWithoutAReportedDateShowsNoDate) {
  Add(1, std::nullopt, false, QStringLiteral("door"));
  TForm_a_room& form = Open();
  ASSERT_EQ(Listed(form).size(), 1u);
  form.DBGrid1->selectRow(0);
  EXPECT_EQ(form.Faults()->data(form.Faults()->index(0, 0), Qt::DisplayRole).toString(), QString());
  EXPECT_EQ(form.Faults()->data(form.Faults()->index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("door"));
  EXPECT_TRUE(form.DBText1->text().isEmpty());
}

TEST_F(RoomFaultsTest, DeleteOneAndDeleteAllOfTheRoom) {
  const int32_t first = Add(1, Encode_Date(2024, 3, 1), false);
  const int32_t second = Add(1, Encode_Date(2024, 3, 2), false);
  Add(1, Encode_Date(2024, 3, 3), false);
  Add(2, Encode_Date(2024, 3, 2), false);
  TForm_a_room& form = Open();
  // Rows are sorted by date, so index 1 is the fault of 2 March.
  form.DBGrid1->selectRow(1);
  // The answer is queued before the click because the question is asked and answered inside it; 6
  // lets the delete go on.
  dialogs_.fake.answer(6);
  form.Del_BtnClick(Qt::NoModifier);
  ASSERT_EQ(dialogs_.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs_.fake.messages()[0].contains(QStringLiteral("Delete the selected record?")));
  EXPECT_EQ(Listed(form).size(), 2u);
  EXPECT_EQ(Listed(form)[0], first);
  // The third row's AA was not kept, so it is enough that the row left in this place is not the
  // deleted one.
  EXPECT_NE(Listed(form)[1], second);
  form.Del_BtnClick(Qt::ShiftModifier);  // nothing
  EXPECT_EQ(dialogs_.fake.messages().size(), 1);
  dialogs_.fake.answer(6);
  form.Del_BtnClick(Qt::AltModifier);
  ASSERT_EQ(dialogs_.fake.messages().size(), 2);
  EXPECT_TRUE(dialogs_.fake.messages()[1].contains(QStringLiteral("You've selected to delete all records. Continue?")));
  // Counted in the database to show that the rows are really gone, while room 2 keeps its fault:
  // "all" means all of this room.
  EXPECT_EQ(Count(1), 0);
  EXPECT_EQ(Count(2), 1);
  EXPECT_TRUE(Listed(form).empty());
  form.Del_BtnClick(Qt::AltModifier);  // an empty list: no question
  EXPECT_EQ(dialogs_.fake.messages().size(), 2);
}

TEST_F(RoomFaultsTest, ThePrintShowsTheRoomAndTheRowsListed) {
  Add(1, Encode_Date(2024, 3, 5) + Encode_Time(10, 0, 0), false, QStringLiteral("Tap drips"));
  Add(1, Encode_Date(2024, 3, 1), true, QStringLiteral("Lamp broken"));
  Add(2, Encode_Date(2024, 3, 2), false, QStringLiteral("Other room"));
  // Must be in place before the print click, so that the report goes to the fake and can be read
  // from last_report.
  testkit::ScopedFakeReportPrinters printers;
  TForm_a_room& form = Open();
  form.Prn_BtnClick(Qt::ShiftModifier);  // another modifier: nothing
  EXPECT_TRUE(printers.fake.calls().isEmpty());
  form.Prn_BtnClick(Qt::NoModifier);
  ASSERT_EQ(printers.fake.calls().size(), 1);
  QTemporaryDir out;
  const QString pdf = out.filePath(QStringLiteral("faults.pdf"));
  QString why;
  // The report caught by the fake is rendered to a PDF and its text read back, so the check covers
  // what would be on paper and not just the data handed over.
  ASSERT_TRUE(Export_Report_Pdf(printers.fake.last_report, pdf, &why)) << why.toStdString();
  // The pages are joined into one text, so the checks below hold whichever page a row falls on.
  const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
  ASSERT_FALSE(text.isEmpty()) << why.toStdString();
  for (const char* expected : {"Room: 101", "Description", "Tap drips", "05/03/2024 10:00", "Lamp broken"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << " in\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Other room")));
  // The lamp was added second but is dated 1 March, before the tap of 5 March, so it must be
  // printed first.
  EXPECT_LT(text.indexOf(QStringLiteral("Lamp broken")), text.indexOf(QStringLiteral("Tap drips"))) << "as listed";

  // An empty list prints nothing.
  form.Filter_Mexri->SetDate(QDate(2020, 1, 1));
  form.Apply_Fault_Filter();
  ASSERT_EQ(form.Faults()->rowCount(), 0);
  form.Prn_BtnClick(Qt::NoModifier);
  EXPECT_EQ(printers.fake.calls().size(), 1);
}

// The three calls cover a fixed fault, an unfixed one, and an unfixed one in a room already
// marked; only the second may post the message.
TEST_F(RoomFaultsTest, AnUnfixedFaultMarksTheRoomOnce) {
  Mark_Room_Needs_Service(*room_, true);
  Mark_Room_Needs_Service(*room_, false);
  // The flag is set by hand because the message goes to the recorder, which only keeps it and does
  // not mark the room.
  room_->Lock_Live()->NEED_SERVICE = 1;
  Mark_Room_Needs_Service(*room_, false);
  // The messages are posted, so they reach the recorder only after this. The loop then counts just
  // those for the room's AA, 1.
  QCoreApplication::processEvents();
  int marks = 0;
  for (const testkit::ReceivedMessage& m : main_window_.take())
    if (m.msg == WM_NEED_SERVICE && m.wParam == 1) ++marks;
  EXPECT_EQ(marks, 1);
}

}  // namespace
}  // namespace zento
