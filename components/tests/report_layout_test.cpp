// The report layer's layout: the variables a text prints, stretched rows, the two
// visibility rules and a cross band's columns. No printer is installed: the whole A4
// page is printable.

#include "components/report/report_layout_logic.h"
#include "components/report/report_printers_logic.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

namespace zento::test {
namespace {

// Each test describes bands and objects on the report, calls Prepare() and then reads the finished
// items from its pages. The printer choice and the clock live outside the report, so they are set
// before or reset after every test.
class ReportLayoutTest : public testkit::QtAppTest {
 protected:
  void SetUp() override { Select_Report_Printer(QString()); }
  // Without this the fixed date of the variables test would leak into later tests.
  void TearDown() override { Reset_Test_Clock(); }

  // The records band, with `count` records.
  TReportBand& Records(int count) {
    rows.RangeEndCount = count;
    TReportBand& band = report.Add_Band(TReportBandKind::Master_Data, QStringLiteral("Data"), 100, 20);
    band.Data_Source = &rows;
    return band;
  }
  // Returns pointers into the prepared pages, so they must be fetched again after another
  // Prepare(). The order is that of the page's items, and a page that does not exist throws.
  std::vector<const TPreparedItem*> Items(int page, const QString& name) const {
    std::vector<const TPreparedItem*> out;
    for (const TPreparedItem& item : report.Prepared().Pages.at(page).Items)
      if (item.Name == name) out.push_back(&item);
    return out;
  }

  TReport report;
  TReportUserDataSource rows;
};

TEST_F(ReportLayoutTest, ATextPrintsTheDateThePageNumberAndTheReportsOwnVariables) {
  // Pins the regional settings, so the date prints as day, month and year whatever the machine
  // uses.
  ScopedFormatSettings regional{TFormatSettings()};
  Set_Test_Now(Encode_Date_Time(2026, 3, 9, 14, 30, 0, 0));
  // Returning false says the name is unknown, and the text then keeps it with its brackets, as in
  // "[UNKNOWN] stays".
  report.OnGetValue = [](const QString& name, QString& value) {
    if (name != QLatin1String("TITLE")) return false;
    value = QStringLiteral("Arrivals");
    return true;
  };
  // A bracket that is never closed is plain text, and two variables in a row are joined without a
  // space. With expand off nothing is replaced, so brackets that come from a record's data
  // survive.
  struct Case {
    QString text;
    bool expand;
    QString printed;
  } cases[] = {
      {"Date [DATE]", true, "Date 09/03/2026"},
      {"Page [PAGE#] of [TITLE]", true, "Page 1 of Arrivals"},
      {"[UNKNOWN] stays", true, "[UNKNOWN] stays"},
      {"an open [bracket", true, "an open [bracket"},
      {"[DATE][PAGE#]", true, "09/03/20261"},
      {"a record's [DATE]", false, "a record's [DATE]"},
  };
  TReportBand& band = report.Add_Band(TReportBandKind::Report_Title, QStringLiteral("Title"), 0, 20);
  for (const Case& c : cases) {
    TReportText& text = band.Add_Text(QStringLiteral("Memo"), 0, 0, 700, 20);
    text.Text = c.text;
    text.Expand_Variables = c.expand;
    ASSERT_TRUE(report.Prepare());
    EXPECT_EQ(Prepared_Texts(report.Prepared().Pages.at(0), QStringLiteral("Memo")), QStringList({c.printed}))
        << c.text.toStdString();
    // Removes this row's text, so the next row finds exactly one Memo. The reference to it ends
    // here as well.
    band.Objects.clear();
  }
}

// Growing takes two switches, one on the band and one on the object. The longest text sets the row
// height, and the other stretched objects take that height even when they need a single line.
TEST_F(ReportLayoutTest, AStretchedRowGrowsWithItsLongestTextAndItsStretchedObjectsWithIt) {
  TReportBand& band = Records(1);
  band.Stretched = true;
  TReportText& name = band.Add_Text(QStringLiteral("Long"), 0, 100, 80, 20);
  name.Text = QStringLiteral("A name long enough to need several lines in a narrow column");
  name.WordWrap = true;
  name.Stretched = true;
  TReportText& room = band.Add_Text(QStringLiteral("Short"), 80, 100, 40, 20);
  room.Text = QStringLiteral("101");
  room.Stretched = true;
  // Left without the stretch switch, so it keeps its 20 while the row around it grows.
  TReportText& fixed = band.Add_Text(QStringLiteral("Fixed"), 120, 100, 40, 20);
  fixed.Text = QStringLiteral("x");
  ASSERT_TRUE(report.Prepare());

  const TPreparedItem& long_text = *Items(0, QStringLiteral("Long")).at(0);
  EXPECT_GT(long_text.Lines.size(), 2);
  EXPECT_GT(long_text.Rect.height(), 40);
  EXPECT_EQ(Items(0, QStringLiteral("Short")).at(0)->Rect.height(), long_text.Rect.height());
  EXPECT_EQ(Items(0, QStringLiteral("Fixed")).at(0)->Rect.height(), 20) << "an object that does not stretch";

  // The objects keep their own switches, so this second run shows that the band's switch alone is
  // enough to stop the growth.
  band.Stretched = false;
  ASSERT_TRUE(report.Prepare());
  EXPECT_EQ(Items(0, QStringLiteral("Long")).at(0)->Rect.height(), 20) << "a band that does not stretch";
}

// An object prints only on pages that both its band's rule and its own rule allow. "First page
// only" on either side is enough to limit it to page 1, and "never" on either side removes it
// everywhere.
TEST_F(ReportLayoutTest, BandsAndObjectsPrintAlwaysNeverOrOnlyOnTheFirstPage) {
  struct Case {
    TReportVisibility band;
    TReportVisibility object;
    QString pages;
  } cases[] = {
      {TReportVisibility::Always, TReportVisibility::Always, "123"},
      {TReportVisibility::Always, TReportVisibility::First_Page_Only, "1"},
      {TReportVisibility::First_Page_Only, TReportVisibility::Always, "1"},
      {TReportVisibility::Never, TReportVisibility::Always, ""},
      {TReportVisibility::Always, TReportVisibility::Never, ""},
  };
  // 120 rows of 20 come to 2400 units in height, which makes three pages whether or not the header
  // prints.
  TReportBand& data = Records(120);
  data.Add_Text(QStringLiteral("Row"), 0, 100, 100, 20).Text = QStringLiteral("row");
  TReportBand& header = report.Add_Band(TReportBandKind::Page_Header, QStringLiteral("Header"), 0, 20);
  TReportText& text = header.Add_Text(QStringLiteral("Head"), 0, 0, 100, 20);
  text.Text = QStringLiteral("head");
  for (const Case& c : cases) {
    header.Visibility = c.band;
    text.Visibility = c.object;
    ASSERT_TRUE(report.Prepare());
    // Stops here on another page count, because the loop below reads pages 0 to 2.
    ASSERT_EQ(report.Prepared().Pages.size(), 3u);
    // Collects the numbers of the pages that carry the text, so "123" means all three.
    QString pages;
    for (int page = 0; page < 3; ++page)
      if (!Items(page, QStringLiteral("Head")).empty()) pages += QString::number(page + 1);
    EXPECT_EQ(pages, c.pages) << static_cast<int>(c.band) << static_cast<int>(c.object);
  }
}

// Objects lying within the cross band's span are repeated for each of its columns, and this
// happens again for every record of the data band.
TEST_F(ReportLayoutTest, ACrossBandRepeatsItsObjectsSideBySideEachAsWideAsItsColumn) {
  TReportUserDataSource columns;
  columns.RangeEndCount = 3;
  TReportBand& cross = report.Add_Band(TReportBandKind::Cross_Data, QStringLiteral("Cross"), 0, 0);
  // The span runs from 50 to 110. The cell starts at 50 and is repeated; the label ends at 50 and
  // is not.
  cross.Left = 50;
  cross.Width = 60;
  cross.Data_Source = &columns;
  // Column numbers start at 1, so the widths are 40, 80 and 120.
  report.OnColumnWidth = [](int column_no, int& width) { width = 40 * column_no; };
  // Runs before an object prints, with the column it is about to print in. The name check comes
  // first because the cast is valid only for the text object called Cell.
  report.OnBeforePrint = [](TReportView& view, const TReportFillContext& context) {
    if (view.Name == QLatin1String("Cell")) {
      static_cast<TReportText&>(view).Text = QStringLiteral("c%1").arg(context.Column_No);
      view.Width = 40 * context.Column_No;
    }
  };
  TReportBand& data = Records(2);
  data.Add_Text(QStringLiteral("Label"), 0, 100, 50, 20).Text = QStringLiteral("label");
  data.Add_Text(QStringLiteral("Cell"), 50, 100, 60, 20).Text = QStringLiteral("?");
  ASSERT_TRUE(report.Prepare());

  const auto cells = Items(0, QStringLiteral("Cell"));
  ASSERT_EQ(cells.size(), 6u) << "three columns for each of two records";
  // Each column starts where the one before it ends: 50, then 50 + 40 = 90, then 90 + 80 = 170.
  const double lefts[] = {50, 90, 170};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->Rect.left(), lefts[i]) << i;
    EXPECT_EQ(cells[i]->Rect.width(), 40 * (i + 1)) << i;
    EXPECT_EQ(cells[i]->Lines, QStringList({QStringLiteral("c%1").arg(i + 1)}));
  }
  // The items run record by record, so index 3 is the first column of the second record, one row
  // height of 20 further down.
  EXPECT_EQ(cells[3]->Rect.top(), cells[0]->Rect.top() + 20) << "the next record below";
  EXPECT_EQ(Items(0, QStringLiteral("Label")).size(), 2u) << "an object outside the cross band prints once";
}

}  // namespace
}  // namespace zento::test
