// Report templates: the loader refuses what it cannot print and says why; the shipped
// templates of the program folder load, and filled through their fields they print as
// PDF text that another reader (pdftotext) finds.

#include "components/report/report_template_logic.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "components/report/report_layout_logic.h"
#include "components/report/report_paper_logic.h"
#include "components/report/report_render_logic.h"
#include "components/tests/pdf_text.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::test {
namespace {

class ReportTemplateTest : public testkit::QtAppTest {
 protected:
  // The file is closed, and its bytes flushed, when `file` goes out of scope, so the returned path
  // can be read at once.
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(dir_.path()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  // A template of the program folder, as the programs find it.
  static QString Shipped(const char* name) {
    // The templates must lie beside the test executable; the working directory plays no part.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(name));
  }
  // Takes a report that has already been prepared, exports it and reads the text back page by
  // page. The form feed between pages keeps the end of one page from running into the start of the
  // next. The checks are EXPECT because gtest's ASSERT macros can't be used in a function that
  // returns a value.
  QString Pdf_Text(const TTemplate_Report& report) {
    const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("out.pdf"));
    QString why;
    EXPECT_TRUE(Export_Report_Pdf(report.Prepared(), pdf, &why)) << why.toStdString();
    const QStringList pages = Pdf_Page_Texts(pdf, &why);
    EXPECT_FALSE(pages.isEmpty()) << why.toStdString();
    return pages.join(QLatin1Char('\f'));
  }

  // gtest builds a new fixture for each test, so each one starts with an empty folder, which is
  // removed with its files afterwards.
  QTemporaryDir dir_;
};

// `band` may hold several bands separated by commas, as the case with two data bands does; the
// reader then counts them as bands[0] and bands[1].
QByteArray Band_Template(const QByteArray& band) {
  return R"({"zento_report": 1, "bands": [)" + band + "]}";
}

TEST_F(ReportTemplateTest, RefusesWhatItCannotPrintAndSaysWhy) {
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"not JSON", "[report]\nname=x\n", "not a report template (line 1"},
      {"cut short", "{\"zento_report\": 1,\n \"bands\": [\n", "not a report template (line 3"},
      {"a list", "[1, 2]", "no { } around it"},
      {"no version", R"({"bands": []})", "\"zento_report\" is missing"},
      {"a later version", R"({"zento_report": 2, "bands": []})", "template version 2 is not known"},
      {"no band", R"({"zento_report": 1, "bands": []})", "the template has no band"},
      {"a misspelt key", R"({"zento_report": 1, "bands": [], "pages": {}})", "unknown key \"pages\""},
      {"unknown paper", R"({"zento_report": 1, "page": {"paper": 77}, "bands": [{"kind": "report_title", "height": 5}]})",
       "page: paper 77 is not a known paper code"},
      {"custom paper without size",
       R"({"zento_report": 1, "page": {"paper": 256}, "bands": [{"kind": "report_title", "height": 5}]})",
       "needs \"width_mm\" and \"height_mm\""},
      {"unknown band", Band_Template(R"({"kind": "detail", "height": 10})"), "bands[0]: \"kind\" must be one of"},
      {"band without height", Band_Template(R"({"kind": "report_title"})"), "bands[0]: \"height\" is missing"},
      {"two data bands",
       Band_Template(R"({"kind": "master_data", "height": 10}, {"kind": "master_data", "height": 10})"),
       "bands[1]: a second master_data band"},
      {"unknown object",
       Band_Template(R"({"kind": "report_title", "height": 10, "objects": [{"type": "box", "left": 0, "top": 0}]})"),
       "bands[0].objects[0]: \"type\" must be text or line"},
      {"text without width",
       Band_Template(
           R"({"kind": "report_title", "height": 10, "objects": [{"type": "text", "left": 0, "top": 0, "height": 5}]})"),
       "a text needs a \"width\""},
      {"negative place",
       Band_Template(
           R"({"kind": "report_title", "height": 10, "objects": [{"type": "text", "left": -4, "top": 0, "width": 5, "height": 5}]})"),
       "\"left\" must be a whole number from 0"},
      {"slanted line",
       Band_Template(
           R"({"kind": "report_title", "height": 10, "objects": [{"type": "line", "left": 0, "top": 0, "width": 5, "height": 5}]})"),
       "a line needs either"},
      {"bad colour",
       Band_Template(
           R"({"kind": "report_title", "height": 10, "objects": [{"type": "line", "left": 0, "top": 0, "width": 5, "color": "red"}]})"),
       "\"color\" must be a colour as #RRGGBB"},
      {"bad frame",
       Band_Template(
           R"({"kind": "report_title", "height": 10, "objects": [{"type": "text", "left": 0, "top": 0, "width": 5, "height": 5, "frame": ["left", "left"]}]})"),
       "\"frame\" must be"},
  };
  for (const Case& c : cases) {
    // A fresh report for each case, so bands left by an earlier one can't disturb the last check.
    TReport report;
    QString why;
    EXPECT_FALSE(Read_Report_Template(c.bytes, report, &why)) << c.what;
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.what << ": " << why.toStdString();
    // A refused template leaves nothing half read behind, even when a good band came before the
    // bad one, as with the second master_data band.
    EXPECT_TRUE(report.Bands().empty()) << c.what;
  }
}

TEST_F(ReportTemplateTest, AFileThatIsMissingOrUnreadableSaysSo) {
  TTemplate_Report report;
  QString why;
  EXPECT_FALSE(report.Load(QDir(dir_.path()).filePath(QStringLiteral("none.frf")), &why));
  EXPECT_EQ(why, QStringLiteral("the file does not exist"));
  // The folder itself exists, so this tells "not a file" apart from "does not exist".
  EXPECT_FALSE(report.Load(dir_.path(), &why));
  EXPECT_EQ(why, QStringLiteral("not a file"));
  // One byte over the limit. The spaces are not a template either, so the message about the size
  // shows that it is checked before the content is parsed.
  EXPECT_FALSE(report.Load(Write(QStringLiteral("big.frf"), QByteArray(Report_Template_Max_Bytes + 1, ' ')), &why));
  EXPECT_TRUE(why.contains(QLatin1String("larger than"))) << why.toStdString();
  // Three failed loads on the same report leave it with nothing to prepare.
  EXPECT_FALSE(report.Prepare()) << "nothing loaded, nothing to print";
}

TEST_F(ReportTemplateTest, ReadsPageBandsTextsAndLines) {
  TReport report;
  QString why;
  // ASSERT, because the checks below would read an empty report if the template were refused.
  ASSERT_TRUE(Read_Report_Template(R"({
    "zento_report": 1,
    "page": {"paper": 256, "width_mm": 90, "height_mm": 50, "orientation": "landscape", "margins": [1, 2, 3, 4]},
    "bands": [
      {"kind": "master_header", "height": 30, "repeat_on_every_page": true, "objects": [
        {"type": "text", "name": "T", "left": 5, "top": 6, "width": 70, "height": 20, "text": "Hi [X]",
         "align": "center", "valign": "bottom", "wrap": true, "frame": ["left", "bottom"], "fill": "#FF0000",
         "font": {"name": "DejaVu Sans", "size": 12, "bold": true, "color": "#0000FF"}},
        {"type": "line", "name": "L", "left": 0, "top": 28, "height": 2, "line_width": 0.5}
      ]}
    ]})",
                                   report, &why))
      << why.toStdString();
  EXPECT_EQ(report.Page.Paper, Custom_Paper_Code);
  // The width stays 90 as written, though the page is landscape: the orientation is kept beside
  // the sizes and does not swap them.
  EXPECT_EQ(report.Page.Width_Mm, 90);
  EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
  // The four margins are read in the order left, top, right, bottom: [1, 2, 3, 4] gives 2 at the
  // top, 4 at the bottom and, as the text's Left shows below, 1 at the left.
  EXPECT_EQ(report.Page.Margin_Top, 2);
  EXPECT_EQ(report.Page.Margin_Bottom, 4);
  const TReportBand* band = report.Band_Of(TReportBandKind::Master_Header);
  ASSERT_NE(band, nullptr);
  EXPECT_TRUE(band->Repeat_On_Every_Page);
  // Texts and lines both end up as TReportText. The cast gives null for an object of another type,
  // and the ASSERT after it stops the test before the pointer is used.
  const auto* text = dynamic_cast<const TReportText*>(band->Find_Object(QStringLiteral("T")));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Top, 6) << "an object's top is counted from its band's top";
  // Left has the margin added, 5 + 1 = 6, while Top stays at the 6 of the template although the
  // top margin is 2.
  EXPECT_EQ(text->Left, 5 + 1) << "and its left from the left margin";
  EXPECT_EQ(text->Alignment, raCenter | raBottom);
  EXPECT_EQ(text->Frame, rfLeft | rfBottom);
  EXPECT_EQ(text->FillColor, Rgb_Color(255, 0, 0));
  EXPECT_EQ(text->Font.Color, Rgb_Color(0, 0, 255));
  EXPECT_TRUE(text->Font.Font.bold());
  EXPECT_EQ(text->Font.Font.pointSizeF(), 12);
  // A line is kept as a text object without text that has a single frame side. This one has a
  // height and no width, so it becomes a left frame, and its line_width becomes the frame width.
  const auto* line = dynamic_cast<const TReportText*>(band->Find_Object(QStringLiteral("L")));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Frame, rfLeft) << "a line running down";
  EXPECT_EQ(line->FrameWidth, 0.5);
  EXPECT_TRUE(line->Text.isEmpty());
}

TEST_F(ReportTemplateTest, TheGuestSheetPrintsItsFieldsAsPdfText) {
  TTemplate_Report sheet;
  QString why;
  ASSERT_TRUE(sheet.Load(Shipped("internet.frf"), &why)) << why.toStdString();
  // The room name ends in a space, and the search in the PDF text looks for it together with that
  // space.
  const QMap<QString, QString> values = {{QStringLiteral("ROOM_NAME"), QStringLiteral("104 ")},
                                         {QStringLiteral("CUSTOMER_NAME"), QStringLiteral("Blue Sky-Tree")},
                                         {QStringLiteral("USERNAME"), QStringLiteral("BLUESKYTR5710442")},
                                         {QStringLiteral("PASSWORD"), QStringLiteral("k3mz9pa0xw")}};
  QStringList asked;
  // The return value says whether the field was answered. Each name is noted before the lookup, so
  // `asked` also holds the names this handler refuses.
  sheet.OnGetValue = [&](const QString& name, int, QString& value) {
    asked << name;
    if (!values.contains(name)) return false;
    value = values.value(name);
    return true;
  };
  ASSERT_TRUE(sheet.Prepare());
  const QString text = Pdf_Text(sheet);
  for (const QString& value : values) EXPECT_TRUE(text.contains(value)) << value.toStdString() << " in\n" << text.toStdString();
  // An unanswered field would show by its bracket; this works because none of the values contains
  // one.
  EXPECT_FALSE(text.contains(QLatin1Char('['))) << "every field answered";
  const TPreparedPage& page = sheet.Prepared().Pages.front();
  // Only the first page is looked at. The right limit is counted back from the page's own width,
  // so it follows the paper.
  for (const TPreparedItem& item : page.Items) {
    EXPECT_GE(item.Rect.left(), 57) << item.Name.toStdString() << ": inside the left margin";
    EXPECT_LE(item.Rect.right(), page.Size.width() - 57) << item.Name.toStdString() << ": inside the right margin";
  }
  // Refused names are in the list too, so DATE never reached the handler at all.
  EXPECT_FALSE(asked.contains(QStringLiteral("DATE"))) << "the layer's own field";
}

TEST_F(ReportTemplateTest, TheUserNameCardPrintsOnItsOwnPaper) {
  TTemplate_Report card;
  QString why;
  ASSERT_TRUE(card.Load(Shipped("internet1.frf"), &why)) << why.toStdString();
  // `value` is filled for every name, but the return value decides: for a name other than these
  // two it is false, and the text put there does not count as an answer.
  card.OnGetValue = [](const QString& name, int, QString& value) {
    value = name == QLatin1String("USERNAME") ? QStringLiteral("OX12345679999F07") : QStringLiteral("p4ssw0rdab");
    return name == QLatin1String("USERNAME") || name == QLatin1String("PASSWORD");
  };
  ASSERT_TRUE(card.Prepare());
  // Exactly one page: a card whose content spilled over its paper would give a second.
  ASSERT_EQ(card.Prepared().Pages.size(), 1u);
  const QString text = Pdf_Text(card);
  EXPECT_TRUE(text.contains(QStringLiteral("OX12345679999F07")));
  EXPECT_TRUE(text.contains(QStringLiteral("p4ssw0rdab")));
}

TEST_F(ReportTemplateTest, TheEventHistoryPrintsEachRowWithItsFieldsOverPages) {
  TTemplate_Report history;
  QString why;
  ASSERT_TRUE(history.Load(Shipped("hmerolo.frf"), &why)) << why.toStdString();
  const int rows = 120;
  // The row count is set before Prepare, which asks the handler for the fields of each row.
  history.Set_Row_Count(rows);
  // Rows are counted from 0 and the printed numbers from 1, so row 0 prints Event1. The minutes
  // wrap at 60 and are padded to two digits: row 65 gives 10:05. DATA carries brackets on purpose,
  // to show that a filled-in value is not searched for fields again.
  history.OnGetValue = [](const QString& name, int row, QString& value) {
    const QString n = QString::number(row + 1);
    if (name == QLatin1String("D")) value = QStringLiteral("05/03/2024");
    else if (name == QLatin1String("T")) value = QStringLiteral("10:%1").arg(row % 60, 2, 10, QLatin1Char('0'));
    else if (name == QLatin1String("GEG_STR")) value = QStringLiteral("Event%1").arg(n);
    else if (name == QLatin1String("ROOM_NAME")) value = QStringLiteral("Room%1").arg(n);
    else if (name == QLatin1String("DATA")) value = QStringLiteral("[not a field] %1").arg(n);
    else return false;
    return true;
  };
  ASSERT_TRUE(history.Prepare());
  ASSERT_GT(history.Prepared().Pages.size(), 1u) << "120 rows need more than a page";
  const QString text = Pdf_Text(history);
  int at = 0;
  for (int row = 1; row <= rows; ++row) {
    // The space after the number keeps "Event1 " from matching Event10 or Event100. Each search
    // starts where the last row was found, so a row printed too early counts as missing.
    const int found = text.indexOf(QStringLiteral("Event%1 ").arg(row), at);
    ASSERT_GE(found, 0) << "row " << row << " missing or out of order";
    at = found;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("[not a field] 7"))) << "a value is printed as it is";
  // Comparing the count with the number of pages catches titles that are missing on later pages as
  // well as extra ones.
  EXPECT_EQ(text.count(QStringLiteral("Room or device")), static_cast<int>(history.Prepared().Pages.size()))
      << "the column titles on every page";
}

}  // namespace
}  // namespace zento::test
