// The data grid printout: the report it builds, the pages it lays out, and the PDF file
// read back with pdftotext. No printer is installed: the whole A4 page is printable,
// 756 report units wide and 1069 high in portrait.

#include "components/fr_print_grid_logic.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "testkit/fakes/fake_print_grid.h"
#include "platform/format_settings.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_report_printers.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace zento::test {
namespace {

// Builds data grid printouts from an in-memory dataset and checks them on the prepared pages,
// before any PDF is written. The fixture chains the dataset to the fake grid and the grid to the
// print component; a test then adds records and columns, sets print options and calls PrepareOnly.
// The outcome is read back by item name, such as Header1 for column titles, Cell1 for cells and
// Footer1 for totals. Options and columns stay set between calls, so a test that loops over cases
// sets again whatever a case depends on. The derived PDF fixture exports the same prepared pages
// and compares the extracted text.
constexpr int Portrait_Width = 756;

class PrintGridTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    // The selected printer is state shared outside the fixture, so it is set anew before a layout
    // can depend on its paper.
    Select_Report_Printer(QString());
    // The order of the fields is the order of the values in Add_Guests, and the display labels
    // come back as the column titles.
    rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger).DisplayLabel = QStringLiteral("No");
    rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40).DisplayLabel = QStringLiteral("Name");
    rows.AddField(QStringLiteral("ROOM"), TFieldType::ftString, 10).DisplayLabel = QStringLiteral("Room");
    rows.AddField(QStringLiteral("NOTE"), TFieldType::ftString, 40).DisplayLabel = QStringLiteral("Note");
    rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean).DisplayLabel = QStringLiteral("Paid");
    rows.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat).DisplayLabel = QStringLiteral("Price");
    ASSERT_TRUE(rows.Open());
    grid.data_set = &rows;
    print.SetDBGrid(&grid);
  }

  // Appends records numbered from 1: number 3 is "Guest 003", room 103, paid, price 31.5. The zero
  // padding keeps one name from being found inside another, as "Guest 1" would be inside "Guest
  // 10". A second call would start again at 1.
  void Add_Guests(int count) {
    for (int i = 1; i <= count; ++i)
      ASSERT_TRUE(rows.AppendRecord({FbValue(i), FbValue(QStringLiteral("Guest %1").arg(i, 3, 10, QLatin1Char('0'))),
                                     FbValue(QStringLiteral("%1").arg(100 + i)), FbValue(""),
                                     FbValue::boolean(i % 2 == 1), FbValue(10.5 * i)}));
  }

  // The items of that name on a page.
  std::vector<const TPreparedItem*> Items(int page, const QString& name) const {
    // Pages count from 0, and at() throws for a page that was not laid out. The pointers lead into
    // the prepared pages, so they must be fetched again after the next PrepareOnly.
    std::vector<const TPreparedItem*> out;
    for (const TPreparedItem& item : print.Prepared().Pages.at(page).Items)
      if (item.Name == name) out.push_back(&item);
    return out;
  }
  bool Has(int page, const QString& name) const { return !Items(page, name).empty(); }
  int Pages() const { return static_cast<int>(print.Prepared().Pages.size()); }

  // Members are destroyed in reverse order: the print component goes before the grid it points to,
  // and the grid before its dataset.
  TMemDataSet rows;
  testkit::FakePrintGrid grid;
  TfrPrintGrid print;
};

// The cases fit one rule: a table too wide for portrait turns to landscape when the shrinking it
// would need is below the resize percent. 832 units need 1 - 756/832, about 9 %, so 20 turns it;
// 983 need about 23 %, so 20 leaves it and 95 turns it. 15120 need exactly 95 %, which no longer
// counts as below.
TEST_F(PrintGridTest, TheOrientationTurnsByTheWidthOfThePrintedColumnsOnly) {
  Add_Guests(1);
  // A column written as {500} is printable and visible, because flags left out keep their
  // defaults.
  struct Column {
    int width;
    bool printable = true;
    bool visible = true;
  };
  // The landscape starts show that the way back is not the mirror image: 300 units return to
  // portrait, while 700 would fit its 756 but stay landscape.
  struct Case {
    const char* what;
    std::vector<Column> columns;
    int resize_percent;
    TPrinterOrientation from;
    TPrinterOrientation to;
  } cases[] = {
      {"110 % with 20", {{500}, {332}}, 20, poPortrait, poLandscape},
      {"130 % with 20 stays", {{983}}, 20, poPortrait, poPortrait},
      {"130 % with 95", {{983}}, 95, poPortrait, poLandscape},
      {"19.8 times with 95", {{15000}}, 95, poPortrait, poLandscape},
      {"20 times with 95 stays", {{15120}}, 95, poPortrait, poPortrait},
      {"fits the portrait width", {{700}}, 20, poPortrait, poPortrait},
      {"unprinted columns do not count", {{700}, {400, false}, {400, true, false}}, 20, poPortrait, poPortrait},
      {"narrow back to portrait", {{300}}, 20, poLandscape, poPortrait},
      {"nearly as wide stays landscape", {{700}}, 20, poLandscape, poLandscape},
  };
  // A case can have at most three columns, since the field is picked by the column's index.
  const QString fields[] = {QStringLiteral("NAME"), QStringLiteral("ROOM"), QStringLiteral("NOTE")};
  for (const Case& c : cases) {
    grid.columns.Clear();
    for (size_t i = 0; i < c.columns.size(); ++i) {
      TMyColumn* column = grid.Add_Column(fields[i], c.columns[i].width);
      column->Printable = c.columns[i].printable;
      column->SetVisible(c.columns[i].visible);
    }
    // PrepareOnly writes the orientation it chose back into the component, so each case must set
    // its starting value again.
    print.Orientation = c.from;
    ASSERT_TRUE(print.AutoOrientation.SetResizePercent(c.resize_percent));
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.what;
    EXPECT_EQ(print.Orientation, c.to) << c.what;
    // The decision has to reach the laid out page as well as the component's own setting.
    EXPECT_EQ(print.Prepared().Pages.front().Orientation,
              c.to == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait)
        << c.what;
  }

  print.Orientation = poPortrait;
  print.PageSize = 256;
  print.PageWidth = 210;
  print.PageHeight = 297;
  grid.columns.Clear();
  // The last case left the resize percent at 20, and 832 is the width that turned the first case
  // to landscape, so only the paper can be what holds portrait here.
  grid.Add_Column(fields[0], 832);
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  EXPECT_EQ(print.Orientation, poPortrait) << "a paper of its own size keeps the orientation";
}

TEST_F(PrintGridTest, OnlyPrintableVisibleAndWideColumnsPrintAndANarrowTableIsCentred) {
  // Prices are compared as text, so the number format is fixed for this test and does not follow
  // the machine's regional settings.
  ScopedFormatSettings regional{TFormatSettings()};
  Add_Guests(2);
  grid.Add_Column(QStringLiteral("NAME"), 120);
  // Each of the next three columns is left out for a different reason: not printable, not visible,
  // zero width. The two that remain are 120 + 60 = 180 units wide.
  grid.Add_Column(QStringLiteral("ROOM"), 80)->Printable = false;
  grid.Add_Column(QStringLiteral("NOTE"), 100)->SetVisible(false);
  grid.Add_Column(QStringLiteral("AA"), 0);
  grid.Add_Column(QStringLiteral("PRICE"), 60);

  // 756 units over the 210 mm of the page are 3.6 per mm, so a 20 mm margin is 72 units. Centred,
  // the table starts at (756 - 180) / 2 = 288, or with the margin at 72 + (756 - 72 - 180) / 2 =
  // 324.
  struct Case {
    const char* what;
    bool center;
    double left_margin_mm;
    int first_left;
  } cases[] = {
      {"centred on the page", true, 0, (Portrait_Width - 180) / 2},
      {"centred within the margins", true, 20, 72 + (Portrait_Width - 72 - 180) / 2},
      {"at the left edge", false, 0, 0},
      {"at the left margin", false, 20, 72},
  };
  for (const Case& c : cases) {
    print.TryToCenter = c.center;
    print.PageMargins.Left = c.left_margin_mm;
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.what;
    ASSERT_EQ(Pages(), 1);
    EXPECT_EQ(Prepared_Texts(print.Prepared().Pages[0], QStringLiteral("Header1")), QStringList({"Name", "Price"}))
        << c.what;
    const auto titles = Items(0, QStringLiteral("Header1"));
    // Stops here if a title is missing, because the lines below index both.
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[0]->Rect.left(), c.first_left) << c.what;
    EXPECT_EQ(titles[0]->Rect.width(), 120);
    EXPECT_EQ(titles[1]->Rect.left(), c.first_left + 120) << c.what;
    EXPECT_EQ(titles[1]->Rect.width(), 60);
    // Cells come row by row, left to right within a row. Without a display format 10.5 * 2 prints
    // as "21", with no trailing zeros.
    EXPECT_EQ(Prepared_Texts(print.Prepared().Pages[0], QStringLiteral("Cell1")),
              QStringList({"Guest 001", "10.5", "Guest 002", "21"}))
        << c.what;
  }
}

TEST_F(PrintGridTest, ABooleanPrintsACheckMarkTwoPointsLargerForTrueAndNothingForFalse) {
  Add_Guests(2);
  QFont font(QStringLiteral("DejaVu Sans"), 9);
  // The size of the check mark is derived from this column font, so 9 points here means 11 for the
  // mark.
  grid.Add_Column(QStringLiteral("PAID"), 40)->SetFont(font);
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  const auto cells = Items(0, QStringLiteral("Cell1"));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->Lines, QStringList({QString(QChar(0x2713))}));
  EXPECT_EQ(cells[0]->Font.Font.family(), font.family());
  // 11 * 96 / 72 is 14.67, rounded to 15 pixels; the column's own 9 points would give 12.
  EXPECT_EQ(cells[0]->Font.Font.pixelSize(), qRound(11 * 96.0 / 72)) << "11 points";
  // False still produces a cell item, holding one empty line, so the row keeps its cell.
  EXPECT_EQ(cells[1]->Lines, QStringList({QString()}));
}

TEST_F(PrintGridTest, TheTotalsPrintUnderTheirColumnsACountAsHashAndNumberCentred) {
  ScopedFormatSettings regional{TFormatSettings()};
  Add_Guests(3);
  grid.Add_Column(QStringLiteral("AA"), 50);
  grid.Add_Column(QStringLiteral("NAME"), 120);
  grid.Add_Column(QStringLiteral("PRICE"), 80);
  rows.FieldByName(QStringLiteral("PRICE"))->DisplayFormat = QStringLiteral("#,##0.00");
  // Only the first column's title gets a colour, which the total below it is expected to take
  // over.
  grid.columns.Items(0)->Title().SetColor(clYellow);

  ASSERT_TRUE(print.PrepareOnly(false, 0));
  EXPECT_FALSE(Has(0, QStringLiteral("Footer1"))) << "a grid without totals prints no totals row";

  grid.footer.emplace();
  grid.footer->Font = QFont(QStringLiteral("DejaVu Sans"), 8);
  grid.footer->FontColor = clMaroon;
  // The lower case "aa" must still find the field AA. The totals are taken from the footer, not
  // added up by the printout: the three prices sum to 63, yet 1234.5 is what prints.
  grid.footer->Totals = {{QStringLiteral("aa"), TGridFooterTotal::Count_Kind, 3},
                         {QStringLiteral("PRICE"), 0, 1234.5}};
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  const auto totals = Items(0, QStringLiteral("Footer1"));
  ASSERT_EQ(totals.size(), 2u) << "the name column has no total";
  EXPECT_EQ(totals[0]->Lines, QStringList({"#3"}));
  EXPECT_EQ(Horizontal_Align(totals[0]->Alignment), raCenter);
  EXPECT_EQ(totals[0]->Fill, clYellow) << "the title's colour";
  EXPECT_EQ(totals[0]->Font.Color, clMaroon);
  // The total goes through the display format of its field, which adds the thousands separator and
  // the second decimal.
  EXPECT_EQ(totals[1]->Lines, QStringList({"1,234.50"}));
  EXPECT_EQ(Horizontal_Align(totals[1]->Alignment), raRight) << "a number's own alignment";
  // The name column leaves its 120 units empty instead of letting the next total move left.
  EXPECT_EQ(totals[1]->Rect.left(), totals[0]->Rect.left() + 50 + 120);
}

TEST_F(PrintGridTest, PageHeaderAndFooterPrintOnThePagesTheirFlagsSay) {
  // 150 records give four pages, so there are two middle pages to tell apart from the first and
  // the last.
  Add_Guests(150);
  grid.Add_Column(QStringLiteral("NAME"), 200);
  print.Title.Text = QStringLiteral("Guests");
  print.PageHeaderLeft.Text = QStringLiteral("Hotel");
  print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");

  // HeaderOnlyOnFirstPage outranks HeaderOnFirstPage: with both flags at odds in the second case
  // the header still prints on page 1. The two footer flags work independently, each taking away
  // one end of "1234".
  struct Case {
    bool only_first, on_first, footer_first, footer_last;
    QString header_pages, footer_pages;
  } cases[] = {
      {true, true, true, true, "1", "1234"},
      {true, false, false, true, "1", "234"},
      {false, true, true, false, "1234", "123"},
      {false, false, false, false, "234", "23"},
  };
  for (const Case& c : cases) {
    print.HeaderOnlyOnFirstPage = c.only_first;
    print.HeaderOnFirstPage = c.on_first;
    print.FooterOnFirstPage = c.footer_first;
    print.FooterOnLastPage = c.footer_last;
    ASSERT_TRUE(print.PrepareOnly(false, 20));
    ASSERT_EQ(Pages(), 4);
    // The page numbers that carry a header or footer are collected as digits, so "234" means pages
    // 2 to 4. This reads clearly only below ten pages.
    QString headers, footers;
    for (int page = 0; page < Pages(); ++page) {
      if (Has(page, QStringLiteral("LeftHeaderMemo"))) headers += QString::number(page + 1);
      const QStringList footer = Prepared_Texts(print.Prepared().Pages[page], QStringLiteral("CenterFooterMemo"));
      if (!footer.isEmpty()) {
        footers += QString::number(page + 1);
        // The [PAGE#] mark must be replaced by the number of the page it stands on, counted from
        // 1.
        EXPECT_EQ(footer, QStringList({QStringLiteral("Page %1").arg(page + 1)}));
      }
      // The title and the column titles do not follow the flags: the title prints once, the column
      // titles on each page.
      EXPECT_EQ(Has(page, QStringLiteral("TitleMemo")), page == 0);
      EXPECT_TRUE(Has(page, QStringLiteral("Header1"))) << "column titles on page " << page + 1;
    }
    EXPECT_EQ(headers, c.header_pages) << c.only_first << c.on_first;
    EXPECT_EQ(footers, c.footer_pages) << c.footer_first << c.footer_last;
  }
}

TEST_F(PrintGridTest, MonochromeLeavesNoFillAndOnlyBlackText) {
  Add_Guests(3);
  // Colours are set in as many places as possible (column, grid font, totals, title), so that one
  // source left unconverted shows up.
  grid.Add_Column(QStringLiteral("NAME"), 120)->SetColor(clAqua);
  grid.Add_Column(QStringLiteral("PAID"), 40);
  grid.font_color = clRed;
  grid.footer.emplace();
  grid.footer->FontColor = clBlue;
  grid.footer->Totals = {{QStringLiteral("NAME"), TGridFooterTotal::Count_Kind, 3}};
  print.Title.Text = QStringLiteral("Guests");
  print.Title.Color = clYellow;
  print.PageHeaderLeft.Text = QStringLiteral("left");
  print.PageHeaderRight.Text = QStringLiteral("right");
  print.Monochrome = true;
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  int texts = 0;
  for (const TPreparedItem& item : print.Prepared().Pages[0].Items) {
    EXPECT_EQ(item.Fill, clNone) << item.Name.toStdString();
    // The fill is checked on items of every kind, the font colour only on texts.
    if (item.Kind != TReportView::TKind::Text) continue;
    ++texts;
    EXPECT_EQ(item.Font.Color, clBlack) << item.Name.toStdString();
  }
  // One title, two column titles, six cells for three records in two columns, one total and two
  // page header texts: at least 12. Without this count the loop would also pass on a page with
  // hardly any text.
  EXPECT_GE(texts, 1 + 2 + 6 + 1 + 2);

  // Preparing again in colour shows that the monochrome run did not overwrite the colours that
  // were set.
  print.Monochrome = false;
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  EXPECT_EQ(Items(0, QStringLiteral("TitleMemo")).at(0)->Fill, clYellow);
  EXPECT_EQ(Items(0, QStringLiteral("LeftHeaderMemo")).at(0)->Fill, clWhite);
  // The right text is laid over the left one, so a fill of its own would cover it.
  EXPECT_EQ(Items(0, QStringLiteral("RightHeaderMemo")).at(0)->Fill, clNone) << "over the left text's fill";
  EXPECT_EQ(Items(0, QStringLiteral("Cell1")).at(0)->Font.Color, clRed);
}

TEST_F(PrintGridTest, ALineSpacingBelowOneAndAPercentOutsideOneToAHundredAreRefused) {
  // The fake must be in place before the setters run, because a refused value is reported in a
  // message box.
  testkit::ScopedFakeMessageBox boxes;
  TfrSectionParams section;
  EXPECT_FALSE(section.SetVertSpacing(0.99));
  EXPECT_DOUBLE_EQ(section.VertSpacing(), 1);
  EXPECT_TRUE(section.SetVertSpacing(2));
  EXPECT_FALSE(section.SetVertSpacing(0));
  // A refused value leaves the last accepted one, here 2, and does not fall back to the initial 1.
  EXPECT_DOUBLE_EQ(section.VertSpacing(), 2);
  TfrAutoOrientation orientation;
  EXPECT_FALSE(orientation.SetResizePercent(0));
  EXPECT_FALSE(orientation.SetResizePercent(101));
  EXPECT_EQ(orientation.ResizePercent(), 20);
  // Both ends of the range are allowed.
  EXPECT_TRUE(orientation.SetResizePercent(1));
  EXPECT_TRUE(orientation.SetResizePercent(100));
  const QStringList messages = boxes.fake.messages();
  // One message for each of the four refusals, in the order of the calls; the three accepted
  // values show none.
  ASSERT_EQ(messages.size(), 4);
  EXPECT_EQ(messages[0], "|The value must be bigger or equal with 1|16");
  EXPECT_EQ(messages[1], messages[0]);
  EXPECT_EQ(messages[2], "|The percent must be between 1 and 100|16");
  EXPECT_EQ(messages[3], messages[2]);
}

TEST_F(PrintGridTest, WithoutGridOrDatasetNothingIsBuiltAndThePreviewGetsThePages) {
  print.SetDBGrid(nullptr);
  EXPECT_FALSE(print.PrepareOnly(false, 0));
  // A refused prepare must not leave a half-built report behind.
  EXPECT_TRUE(print.Report().Bands().empty());
  grid.data_set = nullptr;
  print.SetDBGrid(&grid);
  EXPECT_FALSE(print.PrepareOnly(false, 0));

  // SetDBGrid is not called again: the dataset is looked up through the grid when the printout is
  // prepared.
  grid.data_set = &rows;
  Add_Guests(2);
  grid.Add_Column(QStringLiteral("NAME"), 100);
  testkit::ScopedFakeReportPrinters printers;
  // False here does not mean failure, so the recorded call is what proves that the page reached
  // the preview.
  EXPECT_FALSE(print.PreviewOrPrepare(true, false, 0)) << "a preview answers false";
  EXPECT_EQ(printers.fake.calls(), QStringList({"Preview_Pages(1, 0)"}));
  // The record position is not put back: after the printout the dataset stands on the last record.
  // Its controls must be enabled again all the same.
  EXPECT_EQ(rows.RecNo(), 2) << "the printout walked the records";
  EXPECT_FALSE(rows.ControlsDisabled());
}

// Adds a round trip through a real PDF file to the grid fixture, for checks on text as a reader
// gets it.
class PrintGridPdfTest : public PrintGridTest {
 protected:
  // Exports whatever the last PrepareOnly laid out, so that call comes first. Expectations are
  // used because an ASSERT cannot leave a function that returns a value; after a failure the list
  // may be empty, and callers assert its size before indexing.
  QStringList Pdf_Pages() {
    const QString file = folder.filePath(QStringLiteral("grid.pdf"));
    QString why;
    EXPECT_TRUE(Export_Report_Pdf(print.Prepared(), file, &why)) << why.toStdString();
    const QStringList pages = Pdf_Page_Texts(file, &why);
    EXPECT_FALSE(pages.isEmpty()) << why.toStdString();
    return pages;
  }
  // The directory and the PDF in it are removed together with the fixture.
  QTemporaryDir folder;
};

TEST_F(PrintGridPdfTest, AFormGridOfManyRecordsReadsBackPageByPage) {
  Add_Guests(120);
  grid.Add_Column(QStringLiteral("AA"), 60);
  grid.Add_Column(QStringLiteral("NAME"), 200);
  print.Title.Text = QStringLiteral("Guests in house");
  print.PageHeaderLeft.Text = QStringLiteral("Hotel Zento");
  print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");
  print.HeaderOnlyOnFirstPage = false;
  print.FooterOnFirstPage = false;
  ASSERT_TRUE(print.PrepareOnly(false, 20));

  const QStringList pages = Pdf_Pages();
  ASSERT_EQ(pages.size(), 3);
  // Runs on across the pages: each page has to continue with the record after the last one found.
  int next = 1;
  for (int page = 0; page < 3; ++page) {
    const QString& text = pages[page];
    EXPECT_EQ(text.contains(QStringLiteral("Guests in house")), page == 0) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Hotel Zento"))) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Name"))) << page;
    EXPECT_EQ(text.contains(QStringLiteral("Page %1").arg(page + 1)), page > 0) << page;
    // The records of the page, in order, going on from the page before.
    int at = 0;
    while (true) {
      // Searching from the previous hit makes the order count. If a record were missing, the
      // search would stop at its number on this and all later pages, and the final count would
      // fall short.
      const int found = text.indexOf(QStringLiteral("Guest %1").arg(next, 3, 10, QLatin1Char('0')), at);
      if (found < 0) break;
      at = found;
      ++next;
    }
  }
  // One past the last record, since the number moves on after each hit.
  EXPECT_EQ(next, 121) << "every record once, in order";
}

TEST_F(PrintGridPdfTest, AReportBeforeAndAfterTheGridMakeOneDocumentWithIt) {
  Add_Guests(5);
  grid.Add_Column(QStringLiteral("NAME"), 200);
  TReport before;
  before.Add_Band(TReportBandKind::Report_Title, QStringLiteral("Title"), 0, 30)
      .Add_Text(QStringLiteral("Text"), 40, 0, 400, 30)
      .Text = QStringLiteral("Arrivals of today");
  TReport after;
  // Set only on the report after; the grid needs no such setting here to follow the report before
  // on its page.
  after.Page.Print_To_Previous_Page = true;
  after.Add_Band(TReportBandKind::Report_Title, QStringLiteral("Title"), 0, 30)
      .Add_Text(QStringLiteral("Text"), 40, 0, 400, 30)
      .Text = QStringLiteral("Signed by the night auditor");
  // The component is given only the addresses, so both reports must live until PrepareOnly has
  // finished.
  print.ReportBefore = &before;
  print.ReportAfter = &after;
  ASSERT_TRUE(print.PrepareOnly(false, 0));

  const QStringList pages = Pdf_Pages();
  ASSERT_EQ(pages.size(), 1) << "the grid and the report after go on on the page before them";
  const QString& text = pages[0];
  const int before_at = text.indexOf(QStringLiteral("Arrivals of today"));
  const int first = text.indexOf(QStringLiteral("Guest 001"));
  const int last = text.indexOf(QStringLiteral("Guest 005"));
  const int after_at = text.indexOf(QStringLiteral("Signed by the night auditor"));
  // indexOf gives -1 for a text that is not there. With the first position at least 0 and each
  // next one greater, all four texts are proved present as well as in order.
  EXPECT_GE(before_at, 0);
  EXPECT_GT(first, before_at);
  EXPECT_GT(last, first);
  EXPECT_GT(after_at, last);
}

}  // namespace
}  // namespace zento::test
