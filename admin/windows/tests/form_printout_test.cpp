// The printouts window over the live model and a database of repair records; a list
// printed and exported to PDF through the grid print module holds its title, its rows and
// the date of printing in its right footer.

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "admin/grid_print/general_print_module.h"
#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/windows/form_printout.h"
#include "components/date_edit.h"
#include "components/my_radio_button.h"
#include "components/my_string_grid.h"
#include "components/report/report_layout_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/rx_db_grid_hooks.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/fakes/fake_string_grid_print.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Checks the printouts from the sorting of repair rows up to the finished PDF. Rooms go into the
// global lists and repairs into a template database; the window reads the repairs through a hook,
// and the chosen radio button decides which grid is filled. The print button then hands that grid
// to the print hooks, which are either a fake that records the call or the real print module with
// fake printers. Room lists, print hooks and the test clock are global, so each test has to leave
// them reset.
TEST(PrintoutRepairsLogicTest, TheTwoOrdersAndTheFooter) {
  std::vector<TPrintout_Repair> rows{{1, 102, {}, 10.0, {}, QStringLiteral("a")},
                                     {2, 101, {}, 11.0, {}, QStringLiteral("b")},
                                     {1, 102, {}, 12.0, {}, QStringLiteral("c")}};
  // By room means the second value ascending, then the newest first: 101 gives b, and the two rows
  // of 102 follow as c (12.0) and a (10.0). The first value does not lead, as b has the larger one
  // there.
  Sort_Printout_Repairs(rows, TPrintout_Repairs_Order::By_Room);
  EXPECT_EQ(rows[0].Perigrafi + rows[1].Perigrafi + rows[2].Perigrafi, QStringLiteral("bca"));
  // By date is newest first across all rooms: 12.0, 11.0, 10.0, hence c, b, a.
  Sort_Printout_Repairs(rows, TPrintout_Repairs_Order::By_Date);
  EXPECT_EQ(rows[0].Perigrafi + rows[1].Perigrafi + rows[2].Perigrafi, QStringLiteral("cba"));
  EXPECT_EQ(Repairs_Order_Of_Column(3), TPrintout_Repairs_Order::By_Room);
  EXPECT_EQ(Repairs_Order_Of_Column(1), TPrintout_Repairs_Order::By_Date);
  // Column 2 has no order of its own, so the result is empty rather than a default order.
  EXPECT_FALSE(Repairs_Order_Of_Column(2));
  // The expected text has an English weekday and the day before the month, so the locale is fixed
  // here and not left to the machine.
  ScopedFormatSettings format(QLocale(QLocale::English, QLocale::UnitedKingdom));
  EXPECT_EQ(Printout_Footer(Encode_Date(2026, 12, 19) + Encode_Time(8, 7, 6)), QStringLiteral("Saturday, 19/12/2026 08:07:06"));
}

class FormPrintoutTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // The lists are global; rooms left from elsewhere would change the row and column counts the
    // tests expect.
    Reset_Global_Lists();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    hooks.Language = LANG_GREEK;
    // Stands in for the program's reading of repairs. The filter is noted before anything can
    // fail, so the size of filters counts each attempt, and each read has its own transaction and
    // sees what Add_Repair has committed by then.
    hooks.Read_Repairs = [this](const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows) {
      filters.push_back(filter);
      FbTransaction tr(module.module().Database1(), FbTransactionOptions::readOnlyCommitted());
      QString why;
      // The read runs only if the transaction started; either failure comes back to the window as
      // false.
      const bool ok = tr.start() && Read_Repairs(module.module().Database1(), tr, filter, rows, why);
      tr.commit();
      return ok;
    };
  }
  void TearDown() override {
    // The window is destroyed before the rooms it was filled from. Left to the fixture's
    // destructor, it would go only after the lists had been freed.
    form.reset();
    Free_Global_Lists();
  }
  // Puts a room into the global list, and into the device list too when kind is not zero. The
  // pointer is returned so that a test can set further fields, which it must do before the window
  // fills its grid.
  TRoom* Add_Room(int32_t aa, int32_t number, bool dirty, int16_t kind = 0) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->XPORT_TYPE = kind;
    room->NEED_CLEAN = dirty;
    Rooms_List.Add(room);
    if (kind != 0) Devices_List.Add(room);
    return room;
  }
  TForm_printout& Open() {
    form = std::make_unique<TForm_printout>(hooks);
    // A button that is already checked emits no signal when checked again, so the handler is also
    // called directly and the first list is filled in either case.
    form->List_Radios[Printout_Dirty]->setChecked(true);
    form->Dirty_RadioChange(Printout_Dirty);
    return *form;
  }
  // Commits each repair in a transaction of its own, since the window reads through another one.
  // The ASSERT macros need a void function, and a failure leaves only this helper, not the calling
  // test.
  void Add_Repair(int32_t room, TDateTime created, bool fixed, const char* text) {
    FbTransaction tr(module.module().Database1(), FbTransactionOptions::writeNoWait());
    ASSERT_TRUE(tr.start());
    TRepair_Row row;
    row.ROOM_DB_AA = room;
    row.DATE_CREATED = created;
    row.IS_FIXED = fixed;
    row.PERIGRAFI = QString::fromLatin1(text);
    QString why;
    ASSERT_NE(Insert_Repair(module.module().Database1(), tr, row, why), 0) << why.toStdString();
    ASSERT_TRUE(tr.commit());
  }
  QStringList Column(TMyStringGrid* grid, int col) const {
    QStringList out;
    // Starts below the fixed rows, so headings never appear among the expected values.
    for (int r = grid->FixedRows(); r < grid->RowCount(); ++r) out << grid->Cells(col, r);
    return out;
  }

  testkit::TemplateDataModule module;
  TPrintout_Hooks hooks;
  std::vector<TRepairs_Filter> filters;
  std::unique_ptr<TForm_printout> form;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(FormPrintoutTest, RoomListsAndTechnicalDataFromTheModel) {
  for (int i = 0; i < 25; ++i) Add_Room(i + 1, 101 + i, true);
  Add_Room(40, 140, true)->IS_VIRTUAL = true;
  Add_Room(41, 141, false)->OROFOS = -1;
  TForm_printout& f = Open();
  // The dirty rooms are laid out nine to a row: 26 rooms, counting the virtual one, fill 9 + 9 + 8
  // cells, which makes three rows.
  EXPECT_EQ(f.Grid1->RowCount(), 3);
  EXPECT_EQ(f.Grid1->ColCount(), 9);
  EXPECT_EQ(f.Grid1->User_T_Str, QStringLiteral("Μη καθαρά δωμάτια"));

  f.List_Radios[Printout_Free_Clean]->setChecked(true);
  EXPECT_EQ(f.Grid1->User_T_Str, QStringLiteral("Ελεύθερα και καθαρά δωμάτια"));
  // Room 141 is the only one added as not dirty, so one column is enough.
  EXPECT_EQ(f.Grid1->ColCount(), 1);

  f.List_Radios[Printout_Devices]->setChecked(true);
  EXPECT_FALSE(f.GroupBox1->isHidden());
  const QStringList firmware = Column(f.Grid1, 3);
  // Only room 140 was flagged IS_VIRTUAL, so the word must stand exactly once in the column.
  EXPECT_EQ(firmware.count(QStringLiteral("VIRTUAL")), 1);
  EXPECT_EQ(f.Grid1->ColCount(), 6);
}

TEST_F(FormPrintoutTest, RepairsFilterAndPrintingThroughTheGridHooks) {
  Add_Room(1, 101, false);
  Add_Room(2, 102, false);
  const TDateTime day = Encode_Date(2026, 3, 10);
  Add_Repair(2, day + Encode_Time(9, 0, 0), false, "old 102");
  Add_Repair(1, day + Encode_Time(10, 0, 0), true, "fixed 101");
  Add_Repair(2, day + 2 + Encode_Time(9, 0, 0), false, "new 102");
  TForm_printout& f = Open();
  f.List_Radios[Printout_Service]->setChecked(true);
  f.Fixed_All_Radio->setChecked(true);
  // The list opens in room order: 101 first, then the two repairs of 102 with the newer one on
  // top.
  EXPECT_EQ(Column(f.DBGrid1, 2), (QStringList{"fixed 101", "new 102", "old 102"}));
  EXPECT_EQ(f.DBGrid1->User_T_Str, QStringLiteral("Συντηρήσεις"));
  // Column 1 switches to date order, newest first: 12 March, then 10 March at 10:00, then 10 March
  // at 9:00.
  f.Repairs_Title_Click(1);
  EXPECT_EQ(Column(f.DBGrid1, 2), (QStringList{"new 102", "fixed 101", "old 102"}));

  // The three filters work together: "not fixed" drops the repair of 101, and the one-day range
  // drops the repair of 12 March, leaving a single row.
  f.Fixed_No_Radio->setChecked(true);
  f.ApoEdit->SetDate(To_QDate(day));
  f.MexriEdit->SetDate(To_QDate(day));
  // back() on an empty vector is undefined, so the test stops here if no read was made.
  ASSERT_FALSE(filters.empty());
  const TRepairs_Filter& last = filters.back();
  EXPECT_EQ(last.Fixed, TRepairs_Fixed::No);
  ASSERT_TRUE(last.From && last.Until);
  EXPECT_EQ(Column(f.DBGrid1, 2), QStringList{"old 102"});  // "until" holds its whole day
  // The room box in room order; a chosen room narrows the list.
  ASSERT_EQ(f.SelectBox->count(), 2);
  EXPECT_EQ(f.SelectBox->itemText(0), QStringLiteral("101"));

  // A room gone from the model meanwhile: the message, and the list stays as it was.
  f.SelectBox->setCurrentIndex(1);
  EXPECT_EQ(Column(f.DBGrid1, 0), QStringList{"2"});
  const size_t reads = filters.size();
  int index = -1;
  TRoom* gone = Find_Room_By_AA_Idx(1, index);
  ASSERT_NE(gone, nullptr);
  // Removed from the list but not deleted, so the box still offers 101 while the model no longer
  // finds it.
  Rooms_List.Remove(gone);
  f.SelectBox->setCurrentIndex(0);
  // Put back before the checks below, so a failing ASSERT cannot leave the room outside the list
  // that TearDown frees.
  Rooms_List.Add(gone);
  // No new read was made: the missing room is noticed before the database is asked.
  EXPECT_EQ(filters.size(), reads);
  ASSERT_EQ(dialogs.fake.calls(QStringLiteral("Message_Dialog")).size(), 1);
  EXPECT_TRUE(dialogs.fake.calls(QStringLiteral("Message_Dialog"))[0].contains(QStringLiteral("Δεν υπάρχει το δωμάτιο 101")));
  EXPECT_EQ(Column(f.DBGrid1, 0), QStringList{"2"});

  testkit::FakeStringGridPrint print;
  f.LbSpeedButton1Click();
  ASSERT_EQ(print.calls.size(), 1);
  EXPECT_FALSE(f.DBGrid1->User_RF_Str.isEmpty());
}

// "Print" of the not-clean rooms and of the maintenances, as the print module does it in
// the program: the preview shows the list's title, its rows and the date of printing in
// the right footer; the same grid exported to PDF reads back with them. The operator's
// print settings may change only the headers and the centre footer.
TEST_F(FormPrintoutTest, APrintoutPrintsAndExportsItsTitleRowsAndDate) {
  Add_Room(1, 101, true);
  Add_Room(2, 102, true);
  Add_Room(3, 103, false);  // free and clean
  Add_Repair(2, Encode_Date(2026, 3, 2) + Encode_Time(9, 0, 0), false, "dripping tap");
  // The footer prints the current time, so the clock is fixed at 5 March 2026, 09:30, to match the
  // text expected below.
  Set_Test_Now(Encode_Date(2026, 3, 5) + Encode_Time(9, 30, 0));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // From here the real print module serves the grids, unlike the previous test, where a fake
  // recorded the call.
  Start_General_Print_Module(folder.path());
  testkit::ScopedFakeReportPrinters printers;
  printers.fake.names = {QStringLiteral("P1")};
  TForm_printout& f = Open();
  f.show();
  const QString footer = QStringLiteral("Thursday, 05/03/2026 09:30:00");
  const struct {
    int tag;
    QString title;
    QStringList rows;
  } cases[] = {{Printout_Dirty, QStringLiteral("Μη καθαρά δωμάτια"), {QStringLiteral("101"), QStringLiteral("102")}},
               {Printout_Free_Clean, QStringLiteral("Ελεύθερα και καθαρά δωμάτια"), {QStringLiteral("103")}},
               {Printout_Service, QStringLiteral("Συντηρήσεις"), {QStringLiteral("dripping tap")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    f.List_Radios[static_cast<size_t>(c.tag)]->setChecked(true);
    TMyStringGrid* grid = c.tag == Printout_Service ? f.DBGrid1 : f.Grid1;
    ASSERT_EQ(grid->User_T_Str, c.title);
    // The fake counts previews over the whole test, so each case compares with the count just
    // before its own click.
    const int previews = printers.fake.count(QStringLiteral("Preview_Pages"));
    f.LbSpeedButton1Click();
    ASSERT_EQ(printers.fake.count(QStringLiteral("Preview_Pages")), previews + 1);
    QStringList printed;
    // Lines within one item are joined by a space, so a wrapped title still matches; items are
    // parted by a bar, so a match cannot run from one item into the next.
    for (const TPreparedPage& page : printers.fake.last_report.Pages)
      for (const TPreparedItem& item : page.Items) printed << item.Lines.join(QLatin1Char(' '));
    const QString page_text = printed.join(QLatin1Char('|'));
    for (const QString& expected : QStringList{c.title, footer} + c.rows)
      EXPECT_TRUE(page_text.contains(expected)) << expected.toStdString() << " in " << page_text.toStdString();

    const QString pdf = folder.filePath(QStringLiteral("list%1.pdf").arg(c.tag));
    // The file name must be waiting in the fake dialogs before the export asks for it.
    dialogs.fake.answer(pdf);
    grid->ExportToPdf(true, nullptr, nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // Needs pdftotext on the search path; the final "-" sends the text to standard output. If the
    // program cannot start, waitForFinished gives false and the test stops there.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& expected : QStringList{c.title, footer} + c.rows)
      EXPECT_TRUE(read.contains(expected)) << expected.toStdString() << " in " << read.toStdString();
  }
  // The window goes first, while the print module and the grid hooks it uses are still in place;
  // then the hooks and the clock are reset for the tests that follow.
  form.reset();
  End_General_Print_Module();
  Reset_DBGrid_Hooks();
  Reset_Test_Clock();
}

}  // namespace
}  // namespace zento
