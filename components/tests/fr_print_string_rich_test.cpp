// The string grid and rich text printouts: the report a string grid gives (its fixed
// rows as the titles, each cell in its format, its pictures in their places) and a rich
// text laid out over as many pages as it needs, read back from the PDF file.

#include "components/fr_print_rx_rich_logic.h"
#include "components/fr_print_string_grid_logic.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>

namespace zento::test {
namespace {

// A string grid of texts and cell objects given by the test.
class TestStringGrid : public TStringGridPrintSource {
 public:
  // The column count comes from the widths and the row count from the texts, so a test that
  // changes one must keep the other in step.
  int Print_Col_Count() const override { return static_cast<int>(widths.size()); }
  int Print_Row_Count() const override { return static_cast<int>(cells.size()); }
  int Print_Fixed_Rows() const override { return fixed_rows; }
  int Print_Col_Width(int col) const override { return widths.at(col); }
  int Print_Default_Row_Height() const override { return 24; }
  // A row shorter than the widths reads as empty cells, because value() returns an empty string
  // past the end; a row that does not exist throws.
  QString Print_Cell(int col, int row) const override { return cells.at(row).value(col); }
  // No object at all is the normal case and differs from an object that is present but marked as
  // no format.
  std::optional<TStringGridCellObject> Print_Cell_Object(int col, int row) const override {
    const auto found = objects.find({col, row});
    if (found == objects.end()) return std::nullopt;
    return found->second;
  }
  QFont Print_Font() const override { return font; }
  // These colours are the grid's own look, the one expected wherever no cell format applies: navy
  // text on white.
  TColor Print_Font_Color() const override { return clNavy; }
  TColor Print_Color() const override { return clWhite; }
  TColor Print_Fixed_Color() const override { return clSilver; }

  std::vector<int> widths;
  std::vector<QStringList> cells;
  int fixed_rows = 1;
  // Keyed by column first, then row, both from 0: {1, 2} is the second column of the third row.
  std::map<std::pair<int, int>, TStringGridCellObject> objects;
  QFont font{QStringLiteral("DejaVu Sans"), 9};
};

class PrintStringGridTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Select_Report_Printer(QString());
    grid.widths = {100, 80};
    // Five rows of two cells. The empty guest of room 102 is needed by the test of formats on
    // empty cells.
    grid.cells = {{"Room", "Guest"}, {"Floor", "Name"}, {"101", "Papadopoulos"}, {"102", ""}, {"103", "Nikolaou"}};
    print.SetStrGrid(&grid);
  }
  // Looks at the first page only, which is enough for five rows. The pointers hold only until the
  // next PrepareOnly.
  std::vector<const TPreparedItem*> Items(const QString& name) const {
    std::vector<const TPreparedItem*> out;
    for (const TPreparedItem& item : print.Prepared().Pages.at(0).Items)
      if (item.Name == name) out.push_back(&item);
    return out;
  }

  TestStringGrid grid;
  TfrPrintStringGrid print;
};

// Several fixed rows merge into one title per column, joined by line breaks, so two rows give
// "Room\nFloor". With none, all five rows print as records and there are no titles.
TEST_F(PrintStringGridTest, TheFixedRowsAreTheColumnTitlesAndTheOtherRowsTheRecords) {
  struct Case {
    int fixed_rows;
    QStringList titles;
    QStringList cells;
  } cases[] = {
      {0, {}, {"Room", "Guest", "Floor", "Name", "101", "Papadopoulos", "102", "", "103", "Nikolaou"}},
      {1, {"Room", "Guest"}, {"Floor", "Name", "101", "Papadopoulos", "102", "", "103", "Nikolaou"}},
      {2, {"Room\nFloor", "Guest\nName"}, {"101", "Papadopoulos", "102", "", "103", "Nikolaou"}},
  };
  for (const Case& c : cases) {
    grid.fixed_rows = c.fixed_rows;
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.fixed_rows;
    const TPreparedPage& page = print.Prepared().Pages.at(0);
    EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Header1")), c.titles) << c.fixed_rows;
    EXPECT_EQ(Prepared_Texts(page, QStringLiteral("Cell1")), c.cells) << c.fixed_rows;
    EXPECT_TRUE(Prepared_Texts(page, QStringLiteral("Footer1")).isEmpty()) << "a string grid prints no totals";
  }
  // The grid still has two fixed rows from the last case, which leaves three records of two cells
  // each.
  const auto cells = Items(QStringLiteral("Cell1"));
  ASSERT_EQ(cells.size(), 6u);
  EXPECT_EQ(cells[0]->Rect.width(), 100);
  EXPECT_EQ(cells[1]->Rect.width(), 80);
  // The cells touch without a gap, so the second column starts exactly where the first ends.
  EXPECT_EQ(cells[1]->Rect.left(), cells[0]->Rect.right());
  EXPECT_EQ(cells[0]->Rect.height(), 24) << "the grid's row height";
}

TEST_F(PrintStringGridTest, ACellPrintsInItsOwnFormatOrElseInItsColumnsFormatFromTheFirstRow) {
  // Placed in row 0 below, where it serves the whole column. It sets no fill, and the cell then
  // prints without one instead of in the grid's white: a format replaces the grid's look, it is
  // not mixed with it.
  TStringGridCellObject column_format;
  column_format.IsFormat = true;
  column_format.FontSize = 12;
  column_format.FontColor = clGreen;
  column_format.TextFlags = 2;  // right
  TStringGridCellObject own;
  own.IsFormat = true;
  own.FontSize = 7;
  own.FontStyle = fsBold | fsItalic;
  own.FontColor = clRed;
  // The back colour is expected as the fill here, on a cell that has text; the last check of this
  // test covers one that has none.
  own.ColorWhenText = true;
  own.BackColor = clYellow;
  own.TextFlags = 1 | 8;  // centre, bottom
  // The same values with only the mark taken away, so any of them showing up in the print would
  // mean that the mark was ignored.
  TStringGridCellObject not_a_format = own;
  not_a_format.IsFormat = false;

  struct Case {
    const char* what;
    std::map<std::pair<int, int>, TStringGridCellObject> objects;
    int point_size;
    bool bold;
    TColor colour;
    TColor fill;
    int alignment;
  } cases[] = {
      {"no format: the grid's", {}, 9, false, clNavy, clWhite, raLeft | raTop},
      {"the column's", {{{1, 0}, column_format}}, 12, false, clGreen, clNone, raRight | raTop},
      {"its own before the column's", {{{1, 0}, column_format}, {{1, 2}, own}}, 7, true, clRed, clYellow,
       raCenter | raBottom},
      {"an object that is no format", {{{1, 2}, not_a_format}}, 9, false, clNavy, clWhite, raLeft | raTop},
  };
  for (const Case& c : cases) {
    grid.objects = c.objects;
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.what;
    // One fixed row is left out of the cells, so the index is (2 - 1) * 2 + 1 = 3.
    const TPreparedItem& cell = *Items(QStringLiteral("Cell1")).at(3);  // row 2, "Papadopoulos"
    ASSERT_EQ(cell.Lines, QStringList({"Papadopoulos"})) << c.what;
    // Points become pixels at 96 per inch: 12 gives 16, 9 gives 12, and 7 gives 9.33, rounded to
    // 9.
    EXPECT_EQ(cell.Font.Font.pixelSize(), qRound(c.point_size * 96.0 / 72)) << c.what;
    EXPECT_EQ(cell.Font.Font.bold(), c.bold) << c.what;
    EXPECT_EQ(cell.Font.Color, c.colour) << c.what;
    EXPECT_EQ(cell.Fill, c.fill) << c.what;
    EXPECT_EQ(cell.Alignment, c.alignment) << c.what;
  }

  // Row 3 is the room without a guest, at cell index (3 - 1) * 2 + 1 = 5. Its format asks for
  // yellow, yet white is expected.
  grid.objects = {{{1, 3}, own}};
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  EXPECT_EQ(Items(QStringLiteral("Cell1")).at(5)->Fill, clWhite) << "an empty cell keeps the grid's look";
}

TEST_F(PrintStringGridTest, APicturePrintsInTheCornerOrCentreItsPlacementSays) {
  // Smaller than the cell of 100 by 24 in both directions, so each placement gives a different
  // position.
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  // The bits 1 and 2 choose centre or right, 4 and 8 choose middle or bottom, and one of each pair
  // can be combined. No bit means left and top. At an edge the picture keeps one unit of distance;
  // centred, it does not.
  struct Case {
    int placement;
    double dx;  // from the cell's left edge
    double dy;  // from the cell's top edge
  } cases[] = {
      {0, 1, 1},
      {1, 40, 1},   // (100 - 20) / 2
      {2, 79, 1},   // 100 - 20 - 1
      {4, 1, 7},    // (24 - 10) / 2
      {8, 1, 13},   // 24 - 10 - 1
      {2 | 8, 79, 13},
  };
  for (const Case& c : cases) {
    TStringGridCellObject object;
    object.Picture = picture;
    object.Placement = c.placement;
    grid.objects = {{{0, 2}, object}};
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.placement;
    const auto pictures = Items(QStringLiteral("PIC1"));
    ASSERT_EQ(pictures.size(), 1u) << "only the cell with a picture: " << c.placement;
    // With one fixed row the first cell of row 2 has the index (2 - 1) * 2 = 2.
    const TPreparedItem& cell = *Items(QStringLiteral("Cell1")).at(2);  // row 2, "101"
    // The picture keeps its own 20 by 10 and is not stretched to the cell.
    EXPECT_EQ(pictures[0]->Rect, QRectF(cell.Rect.left() + c.dx, cell.Rect.top() + c.dy, 20, 10)) << c.placement;
    EXPECT_EQ(pictures[0]->Picture.pixelColor(0, 0), QColor(Qt::red));
  }
}

// A text of numbered paragraphs, each in the given colour.
void Fill_Paragraphs(QTextDocument& document, int count, const QColor& colour) {
  QTextCursor cursor(&document);
  QTextCharFormat format;
  format.setForeground(colour);
  for (int i = 1; i <= count; ++i) {
    // An empty document already has one block, which the first paragraph uses. A block inserted
    // before it would leave an empty paragraph in front, and the first fragment read by the
    // monochrome test would not be there.
    if (i > 1) cursor.insertBlock();
    cursor.insertText(QStringLiteral("Paragraph %1 of the house rules, long enough to need a second line when "
                                     "the page is as narrow as a portrait A4 page.")
                          .arg(i, 3, 10, QLatin1Char('0')),
                      format);
  }
}

class PrintRxRichTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Select_Report_Printer(QString());
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    // The component gets the address of the document, so the tests can fill it afterwards, as long
    // as that happens before PrepareOnly.
    print.SetRxRich(&document);
  }
  // Declared before the print component, so it is destroyed after the one that points to it.
  QTextDocument document;
  TfrPrintRxRich print;
  QTemporaryDir folder;
};

TEST_F(PrintRxRichTest, ALongTextGoesOnOverThePagesEveryParagraphOnceAndInOrder) {
  Fill_Paragraphs(document, 120, Qt::black);
  print.Title.Text = QStringLiteral("House rules");
  print.PageFooterCenter.Text = QStringLiteral("Page [PAGE#]");
  ASSERT_TRUE(print.PrepareOnly(false, 0));
  const int page_count = static_cast<int>(print.Prepared().Pages.size());
  // Three pages at the least give a middle page, with a break both before and after it.
  ASSERT_GE(page_count, 3);
  EXPECT_EQ(Prepared_Texts(print.Prepared().Pages[0], QStringLiteral("TitleMemo")), QStringList({"House rules"}));

  const QString file = folder.filePath(QStringLiteral("rules.pdf"));
  QString why;
  ASSERT_TRUE(Export_Report_Pdf(print.Prepared(), file, &why)) << why.toStdString();
  const QStringList pages = Pdf_Page_Texts(file, &why);
  // The PDF must have as many pages as were laid out; the loop below also relies on this for its
  // indexes.
  ASSERT_EQ(pages.size(), page_count) << why.toStdString();
  int next = 1;
  for (int page = 0; page < page_count; ++page) {
    const QString& text = pages[page];
    EXPECT_EQ(text.contains(QStringLiteral("House rules")), page == 0) << page;
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(page + 1))) << page;
    // Remembered to tell whether this page brought anything new and which paragraph was the last
    // to start before it.
    const int first_on_page = next;
    int at = 0;
    while (true) {
      // The number stands only in the first line of a paragraph. One that is split over two pages
      // is therefore found just on the page where it starts.
      const int found = text.indexOf(QStringLiteral("Paragraph %1").arg(next, 3, 10, QLatin1Char('0')), at);
      if (found < 0) break;
      at = found;
      ++next;
    }
    EXPECT_GT(next, first_on_page) << "page " << page + 1 << " goes on with the next paragraph";
    // The first page has no paragraph before it, so there is nothing to look for.
    if (first_on_page > 1) {
      EXPECT_FALSE(text.contains(QStringLiteral("Paragraph %1").arg(first_on_page - 1, 3, 10, QLatin1Char('0'))))
          << "the line that ended the page before is not on page " << page + 1 << " too";
    }
  }
  EXPECT_EQ(next, 121);
}

TEST_F(PrintRxRichTest, MonochromeTurnsColoursBlackAndKeepsWhatCouldNotBeSeenUnseen) {
  // Text that would have been invisible stays so: white on bare paper remains white, and yellow on
  // yellow turns white because the fill is dropped. Any other colour becomes black.
  struct Case {
    const char* what;
    QColor text;
    TColor fill;
    QColor printed;
  } cases[] = {
      {"red text", Qt::red, clNone, Qt::black},
      {"white text without fill", Qt::white, clNone, Qt::white},
      {"text in the fill's colour", Qt::yellow, clYellow, Qt::white},
      {"blue on yellow", Qt::blue, clYellow, Qt::black},
  };
  for (const Case& c : cases) {
    // The document is shared by the cases, and only the first paragraph is examined, so the text
    // of the case before must go.
    document.clear();
    Fill_Paragraphs(document, 1, c.text);
    print.Body.Color = c.fill;
    print.Monochrome = true;
    ASSERT_TRUE(print.PrepareOnly(false, 0)) << c.what;
    // Found by its document and not by name; the assertion below stops the case if no item carries
    // one.
    const TPreparedItem* rich = nullptr;
    for (const TPreparedItem& item : print.Prepared().Pages.at(0).Items)
      if (item.Document) rich = &item;
    ASSERT_NE(rich, nullptr) << c.what;
    EXPECT_EQ(rich->Fill, clNone) << c.what;
    const QTextFragment fragment = rich->Document->begin().begin().fragment();
    EXPECT_EQ(fragment.charFormat().foreground().color(), c.printed) << c.what;
    // The recolouring has to happen on a copy, since the printed document and the caller's now
    // differ in colour.
    EXPECT_EQ(document.begin().begin().fragment().charFormat().foreground().color(), c.text)
        << "the caller's text is left as it was: " << c.what;
  }
}

}  // namespace
}  // namespace zento::test
