// The grid's spreadsheet and text exports through the setup window's buttons, read back
// with openpyxl (cells, types, number formats, fonts, fills, borders, page set-up, sheet
// name) and as bytes: values by their field's kind, only the selected rows, a column
// without a field, the sheet name's limits, and the naming and format rules.

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include "admin/grid_print/general_print_module.h"
#include "admin/grid_print/grid_sheet_export_logic.h"
#include "admin/grid_setup/form_grid_setup.h"
#include "components/data_source_logic.h"
#include "components/lb_speed_button.h"
#include "components/rx_db_grid.h"
#include "components/rx_db_grid_hooks.h"
#include "database/data_set_field.h"
#include "database/mem_data_set.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// What openpyxl reads of the first sheet, as JSON.
constexpr const char* Reader = R"(
import json, sys, datetime, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
ws = book.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        v = c.value
        if isinstance(v, datetime.datetime): v = "datetime:" + v.isoformat()
        elif isinstance(v, datetime.time): v = round(((v.hour * 60 + v.minute) * 60 + v.second) * 1000 + v.microsecond / 1000)
        elif isinstance(v, datetime.timedelta): v = round(v.total_seconds() * 1000)
        cells[c.coordinate] = {"value": v, "type": c.data_type, "format": c.number_format,
            "font": c.font.name, "size": c.font.sz, "bold": bool(c.font.b), "underline": c.font.u,
            "fill": c.fill.fgColor.rgb if c.fill and c.fill.fill_type else None,
            "wrap": bool(c.alignment.wrap_text), "valign": c.alignment.vertical,
            "border": c.border.left.style}
print(json.dumps({"title": ws.title, "cells": cells, "rows": ws.max_row,
    "print_title_rows": ws.print_title_rows, "header": ws.oddHeader.center.text,
    "left_header": ws.oddHeader.left.text, "footer": ws.oddFooter.right.text,
    "fit_width": ws.page_setup.fitToWidth, "fit_height": ws.page_setup.fitToHeight,
    "centered": ws.print_options.horizontalCentered, "gridlines": ws.sheet_view.showGridLines,
    "width_A": ws.column_dimensions["A"].width,
    "fit_to_page": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage)}, default=str))
)";

class Opened_Files : public QObject {
  Q_OBJECT
 public:
  // The handler is registered for the whole process and holds a plain pointer to this object, so
  // the destructor has to take it out again before the object goes.
  Opened_Files() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~Opened_Files() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QStringList files;
 public slots:
  void open(const QUrl& url) { files << url.toLocalFile(); }
};

// Each test gets two records and a grid over them, exported by clicking a button of the setup
// window and answering the file dialog beforehand. The sheet's columns follow the visible grid
// columns: A CODE, B AT, C AMOUNT, D SHARE, E PAID, F NOTE and G the column without a field, since
// the hidden SELECTED takes no letter.
class GridSheetExportTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Start_General_Print_Module(dir.path());
    rows.AddField(QStringLiteral("CODE"), TFieldType::ftString, 10).DisplayLabel = QStringLiteral("Κωδικός");
    rows.AddField(QStringLiteral("AT"), TFieldType::ftDateTime).DisplayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    rows.AddField(QStringLiteral("AMOUNT"), TFieldType::ftFloat).DisplayFormat = QStringLiteral("#,##0.00;;0");
    rows.AddField(QStringLiteral("SHARE"), TFieldType::ftFloat).DisplayFormat = QStringLiteral("0.0%");
    rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean);
    rows.AddField(QStringLiteral("NOTE"), TFieldType::ftMemo);
    rows.AddField(QStringLiteral("SELECTED"), TFieldType::ftBoolean);
    ASSERT_TRUE(rows.Open());
    // The record of the awkward values: leading zeros that a number would lose, a date before
    // 1900, a negative amount under a format with an empty negative section, and a memo with a CR
    // LF. The values stand in the order of the AddField calls.
    ASSERT_TRUE(rows.AppendRecord({QStringLiteral("0012"), FbValue::timestamp(Encode_Date(1899, 12, 31)),
                                   FbValue::real(-1234.5), FbValue::real(25), FbValue::boolean(true),
                                   FbValue::blobText(QStringLiteral("a\r\nb")), FbValue::boolean(false)}));
    // The counterpart: a TAB inside a value, an ordinary date with a time, a zero amount and a
    // false boolean.
    ASSERT_TRUE(rows.AppendRecord({QStringLiteral("A&B\tC"), FbValue::timestamp(Encode_Date_Time(2026, 3, 14, 14, 30, 0, 0)),
                                   FbValue::real(0), FbValue::real(12.5), FbValue::boolean(false),
                                   FbValue::blobText(QStringLiteral("x")), FbValue::boolean(false)}));
    // The exports start with the cursor on record 1, which the tests check again afterwards
    // through RecNo.
    rows.First();
    source.SetDataSet(&rows);
    grid = new TRxDBGrid(&form);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->SetDataSource(&source);
    // The columns come from the fields of the data set, so the source must be set first. They keep
    // the field order, which makes index 6 the SELECTED field.
    grid->Columns().RebuildColumns();
    grid->Columns().Items(6)->SetVisible(false);                       // SELECTED
    grid->Columns().Add()->Title().SetCaption(QStringLiteral("Σχόλια"));  // no field
    QFont title = grid->Columns().Items(0)->Title().Font();
    title.setBold(true);
    grid->Columns().Items(0)->Title().SetFont(title);
    grid->Columns().Items(0)->Title().SetColor(Rgb_Color(0, 0, 255));
    // The "&" is there for the header check, as it starts a code in a spreadsheet header.
    grid->User_T_Str = QStringLiteral("Λίστα & τιμές");
    grid->User_CH_Str = QStringLiteral("Μάρτιος");
    grid->User_LH_Str = QStringLiteral("Ξενοδοχείο");
    grid->User_RF_Str = QStringLiteral("σελ.");
    // Even with 0 here, the tests expect the memo's text in both exports.
    grid->Allow_Print_Memos = 0;
  }
  void TearDown() override {
    // The window points to the grid, so it goes first, before the module is ended and the hooks
    // are reset for the next test.
    setup.reset();
    End_General_Print_Module();
    Reset_DBGrid_Hooks();
  }
  // Makes a new window at every call and drops the one before it, so a test that needs the same
  // window again goes through setup. In it LbSpeedButton4 writes the spreadsheet and
  // LbSpeedButton8 the text file.
  TForm_Grid_Setup& Window() {
    setup = std::make_unique<TForm_Grid_Setup>();
    setup->Grid = grid;
    setup->show();
    return *setup;
  }
  // Runs the script with "-c", which makes the file name its sys.argv[1], and parses the one JSON
  // object it prints. If Python does not start or finish, the result is empty and the expectations
  // on its values fail.
  QJsonObject Read_Sheet(const QString& file) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(Reader), file});
    if (!python.waitForFinished(60000)) return {};
    const QByteArray out = python.readAllStandardOutput();
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(out).object();
  }

  // Members are destroyed from the last to the first: the window goes before the form, and the
  // form takes its child, the grid, with it while the source and the rows still exist.
  QTemporaryDir dir;
  TMemDataSet rows;
  TDataSource source;
  QDialog form;
  TRxDBGrid* grid = nullptr;
  std::unique_ptr<TForm_Grid_Setup> setup;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(GridSheetExportTest, TheSpreadsheetCellsByTheirFieldsKind) {
  Opened_Files opened;
  // The name has 17 characters before the 20 "x", 37 in all. A sheet name ends at 31, so 14 "x"
  // remain, and ":" and "/" each become "_".
  grid->Xls_Sheet_Name = QStringLiteral("Κρατήσεις:2026/03") + QString(20, QLatin1Char('x'));
  // The answer has no extension; the export adds ".xlsx" to it.
  dialogs.fake.answer(dir.filePath(QStringLiteral("rows")));
  Window().LbSpeedButton4->Click();
  const QString file = dir.filePath(QStringLiteral("rows.xlsx"));
  ASSERT_EQ(opened.files, QStringList{file});
  const QJsonObject sheet = Read_Sheet(file);
  const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
  const auto cell = [&cells](const char* name) { return cells[QString::fromLatin1(name)].toObject(); };

  EXPECT_EQ(sheet["title"].toString(), QStringLiteral("Κρατήσεις_2026_03") + QString(14, QLatin1Char('x')));
  EXPECT_EQ(sheet["print_title_rows"].toString(), "$1:$1");
  // "&" is doubled in the file, where "&" starts a code.
  EXPECT_EQ(sheet["header"].toString(), "Λίστα && τιμές\nΜάρτιος");
  EXPECT_EQ(sheet["left_header"].toString(), "Ξενοδοχείο");
  EXPECT_EQ(sheet["footer"].toString(), "σελ.");
  EXPECT_TRUE(sheet["fit_to_page"].toBool());
  EXPECT_EQ(sheet["fit_width"].toInt(1), 1);  // 1 is the file's default, left out
  // One page wide but up to 1000 pages high: a long list runs on over further pages instead of
  // being squeezed onto one.
  EXPECT_EQ(sheet["fit_height"].toInt(), 1000);
  EXPECT_TRUE(sheet["centered"].toBool());
  EXPECT_FALSE(sheet["gridlines"].toBool());
  EXPECT_EQ(sheet["rows"].toInt(), 3);

  // The title row.
  EXPECT_EQ(cell("A1")["value"].toString(), "Κωδικός");
  EXPECT_TRUE(cell("A1")["bold"].toBool());
  // openpyxl gives the colour as alpha, red, green, blue, so the title's blue reads FF 00 00 FF.
  EXPECT_EQ(cell("A1")["fill"].toString(), "FF0000FF");
  EXPECT_TRUE(cell("A1")["wrap"].toBool());
  EXPECT_EQ(cell("A1")["valign"].toString(), "center");
  EXPECT_EQ(cell("A1")["border"].toString(), "thin");
  EXPECT_EQ(cell("G1")["value"].toString(), "Σχόλια");
  // The values.
  EXPECT_EQ(cell("A2")["value"].toString(), "0012");
  // Type "s" is text: as a number, "0012" would become 12.
  EXPECT_EQ(cell("A2")["type"].toString(), "s");
  EXPECT_EQ(cell("B2")["type"].toString(), "s");  // before 1900: its display text
  EXPECT_EQ(cell("B2")["value"].toString(), "31/12/1899 00:00");
  EXPECT_EQ(cell("B3")["value"].toString(), "datetime:2026-03-14T14:30:00");
  // The grid writes minutes as "nn", a spreadsheet as "mm".
  EXPECT_EQ(cell("B3")["format"].toString(), "dd/mm/yyyy hh:mm");
  EXPECT_DOUBLE_EQ(cell("C2")["value"].toDouble(), -1234.5);
  // In the grid an empty negative section means the positive one with a minus sign. A spreadsheet
  // would show nothing for it, so the section is written out.
  EXPECT_EQ(cell("C2")["format"].toString(), "#,##0.00;-#,##0.00;0");
  // 25 shows as 25.0% in the grid and so in the spreadsheet.
  EXPECT_DOUBLE_EQ(cell("D2")["value"].toDouble(), 0.25);
  EXPECT_EQ(cell("D2")["format"].toString(), "0.0%");
  EXPECT_EQ(cell("E2")["value"].toString(), "ΝΑΙ");
  // A false boolean leaves its cell empty rather than holding a word for no.
  EXPECT_TRUE(cell("E3")["value"].isNull());
  // The CR LF of the memo becomes the single line feed that a cell uses for a line break.
  EXPECT_EQ(cell("F2")["value"].toString(), "a\nb");
  EXPECT_TRUE(cell("F2")["wrap"].toBool());
  EXPECT_EQ(cell("F2")["valign"].toString(), "top");
  EXPECT_TRUE(cell("G2")["value"].isNull());
  // The column without a field still gets its bordered cells, though they hold no value.
  EXPECT_EQ(cell("G2")["border"].toString(), "thin");
  EXPECT_LE(sheet["width_A"].toDouble(), Xlsx_Max_Column_Width);
}

// Marking a record in the SELECTED field narrows both exports to it, while the test above, with
// none marked, gets both records. Edit and Post move the cursor to the last record, so First puts
// it back for the RecNo checks.
TEST_F(GridSheetExportTest, OnlyTheSelectedRowsAndTheTextFile) {
  rows.Last();
  ASSERT_TRUE(rows.Edit());
  rows.FieldByName(QStringLiteral("SELECTED"))->SetAsBoolean(true);
  ASSERT_TRUE(rows.Post());
  rows.First();
  dialogs.fake.answer(dir.filePath(QStringLiteral("rows.txt")));
  Window().LbSpeedButton8->Click();
  QFile text(dir.filePath(QStringLiteral("rows.txt")));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QByteArray bytes = text.readAll();
  // One record, a TAB after each value, the TAB inside a value a blank, no title line,
  // nothing for the column without a field.
  const QByteArray name = QByteArray("A&B C");
  EXPECT_TRUE(bytes.startsWith(name + "\t")) << bytes.toStdString();
  EXPECT_TRUE(bytes.endsWith("\tx\t\r\n")) << bytes.toStdString();
  EXPECT_EQ(bytes.count("\r\n"), 1);
  // Six fields each end with a TAB: CODE, AT, AMOUNT, SHARE, PAID and NOTE. A seventh would mean
  // that the TAB inside the code was kept or that the column without a field was written.
  EXPECT_EQ(bytes.count('\t'), 6);
  EXPECT_EQ(rows.RecNo(), 1);

  dialogs.fake.answer(dir.filePath(QStringLiteral("selected.xlsx")));
  // This is a new window, but the selection lives in the data and still holds: the title row and
  // one record make two rows.
  Window().LbSpeedButton4->Click();
  const QJsonObject sheet = Read_Sheet(dir.filePath(QStringLiteral("selected.xlsx")));
  EXPECT_EQ(sheet["rows"].toInt(), 2);
  // A cell can hold the TAB, so the spreadsheet keeps what the text file turns into a blank.
  EXPECT_EQ(sheet["cells"].toObject()["A2"].toObject()["value"].toString(), "A&B\tC");
  EXPECT_EQ(rows.RecNo(), 1);
}

// The stored time is cut to what its format displays, so that the cell's value agrees with what
// the user sees. The same time, 14:30:45.250, stands in three fields that differ only in their
// format.
TEST_F(GridSheetExportTest, ATimeHoldsWhatItsFormatShows) {
  TMemDataSet times;
  times.AddField(QStringLiteral("SHORT"), TFieldType::ftTime).DisplayFormat = QStringLiteral("hh:nn");
  times.AddField(QStringLiteral("FULL"), TFieldType::ftTime).DisplayFormat = QStringLiteral("hh:nn:ss.zzz");
  times.AddField(QStringLiteral("PLAIN"), TFieldType::ftTime);
  ASSERT_TRUE(times.Open());
  const TDateTime at = Encode_Time(14, 30, 45, 250);
  ASSERT_TRUE(times.AppendRecord({FbValue::time(at), FbValue::time(at), FbValue::time(at)}));
  source.SetDataSet(&times);
  // The grid still has the columns of the fixture's rows, so they are made anew from the three
  // time fields.
  grid->Columns().RebuildColumns();

  dialogs.fake.answer(dir.filePath(QStringLiteral("times.xlsx")));
  Window().LbSpeedButton4->Click();
  const QJsonObject cells = Read_Sheet(dir.filePath(QStringLiteral("times.xlsx")))[QStringLiteral("cells")].toObject();
  const auto cell = [&cells](const char* name) { return cells[QString::fromLatin1(name)].toObject(); };
  // Milliseconds of the day; the shown minutes only, the whole time, the whole time.
  EXPECT_EQ(cell("A2")["value"].toInteger(), (14 * 60 + 30) * 60000);
  EXPECT_EQ(cell("A2")["format"].toString(), "hh:mm");
  // 870 minutes and 45 seconds are 52,245 seconds, so 52,245,250 milliseconds with the fraction
  // kept.
  EXPECT_EQ(cell("B2")["value"].toInteger(), ((14 * 60 + 30) * 60 + 45) * 1000 + 250);
  EXPECT_EQ(cell("B2")["format"].toString(), "hh:mm:ss.000");
  EXPECT_EQ(cell("C2")["value"].toInteger(), ((14 * 60 + 30) * 60 + 45) * 1000 + 250);
  // Without a display format the cell gets this one, but its value keeps the 250 milliseconds that
  // it does not show.
  EXPECT_EQ(cell("C2")["format"].toString(), "hh:mm:ss");

  // The text file: a formatted time its shown text, a plain one its value.
  dialogs.fake.answer(dir.filePath(QStringLiteral("times.txt")));
  setup->LbSpeedButton8->Click();
  QFile text(dir.filePath(QStringLiteral("times.txt")));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QList<QByteArray> values = text.readAll().split('\t');
  // The TAB after the third value leaves the line end as a fourth part.
  ASSERT_EQ(values.size(), 4);
  EXPECT_EQ(values[0], "14:30");
  EXPECT_EQ(values[1], "14:30:45.250");
  EXPECT_EQ(values[2], times.FieldByName(QStringLiteral("PLAIN"))->AsString().toLatin1());
  EXPECT_EQ(values[3], "\r\n");
  // The local data set ends with this test, before the grid and the source do, so the source must
  // not go on pointing to it.
  source.SetDataSet(&rows);
}

TEST_F(GridSheetExportTest, AFileThatCannotBeWrittenIsToldOf) {
  // The elements of a braced list are evaluated from left to right, so Window() has made the
  // window by the time setup is used for the second button.
  for (TLbSpeedButton* export_button : {Window().LbSpeedButton4, setup->LbSpeedButton8}) {
    // No folder can be made under /proc, whatever rights the test runs with.
    dialogs.fake.answer(QStringLiteral("/proc/no_such_folder/rows"));
    export_button->Click();
    const QStringList shown = dialogs.fake.messages();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.back().contains(QString::fromUtf8(Export_Save_Failed_Text)));
    // Emptied so that the second button has to show a message of its own.
    dialogs.fake.clear();
  }
}

// Units that the format does not show become zero, each on its own: "h 'min' ss" keeps the hours
// and the seconds but loses the minutes between them, giving 14:00:45.
TEST(SheetNamingTest, TheTimeAFormatShows) {
  const TDateTime at = Encode_Time(14, 30, 45, 250);
  struct Case {
    const char* format;
    TDateTime shown;
  } cases[] = {
      {"hh:nn", Encode_Time(14, 30, 0)},
      {"hh:mm", Encode_Time(14, 30, 0)},  // "m" after "h": the minutes
      {"HH:NN:SS", Encode_Time(14, 30, 45)},
      {"hh:nn:ss.zzz", at},
      {"h", Encode_Time(14, 0, 0)},
      {"h 'min' ss", Encode_Time(14, 0, 45)},  // quoted letters show nothing
      {"dd/mm/yyyy h", Encode_Time(14, 0, 0)},  // "m" of the month
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Shown_Time(QString::fromLatin1(c.format), at), c.shown) << c.format;
}

TEST(SheetNamingTest, CellsSheetsFormatsAndHeaders) {
  // Columns count in letters from 1 with no zero digit: 28 is 26 + 2, so AB; 52 is 26 + 26, so AZ
  // and not BA; 702 is 26 * 26 + 26, the last name of two letters.
  const struct {
    int row, column;
    const char* name;
  } cells[] = {{1, 1, "A1"}, {12, 28, "AB12"}, {3, 27, "AA3"}, {3, 52, "AZ3"}, {3, 53, "BA3"}, {9, 702, "ZZ9"}};
  for (const auto& c : cells) EXPECT_EQ(Xls_Cell_Name(c.row, c.column), c.name);
  // Only an empty negative section is filled in; empty sections after the zero one stay. Text in
  // single quotes gets the double quotes a spreadsheet expects.
  const struct {
    const char* display;
    const char* sheet;
  } formats[] = {{"#,##0.00;;0", "#,##0.00;-#,##0.00;0"}, {"0.0%", "0.0%"}, {"dd/mm/yyyy hh:nn", "dd/mm/yyyy hh:mm"},
                 {"hh:nn:ss.zzz", "hh:mm:ss.000"}, {"0.00' €'", "0.00\" €\""}, {"#;;0;;", "#;-#;0;;"}};
  for (const auto& f : formats) EXPECT_EQ(Display_Format_To_Xlsx(QString::fromUtf8(f.display)), QString::fromUtf8(f.sheet));
  EXPECT_EQ(Xlsx_Sheet_Name(QStringLiteral("Grid1"), QString()), "Grid1");
  // Each forbidden character becomes its own "_", so the four after "b" give four of them. The
  // grid's name serves only when no sheet name is set, and "Sheet1" when both are empty.
  EXPECT_EQ(Xlsx_Sheet_Name(QStringLiteral("Grid1"), QStringLiteral("a[b]*?\\c")), "a_b____c");
  EXPECT_EQ(Xlsx_Sheet_Name(QString(), QString()), "Sheet1");
  // An empty centre part leaves out its "&C" code as well.
  EXPECT_EQ(Xlsx_Header_Footer(QStringLiteral("A&B"), QString(), QStringLiteral("r")), "&LA&&B&Rr");
  // The whole text, codes included, is cut to the 255 characters a spreadsheet accepts.
  EXPECT_EQ(Xlsx_Header_Footer(QString(300, QLatin1Char('x')), QString(), QString()).size(), 255);
  // With an empty first line there is no line break before the second.
  EXPECT_EQ(Xlsx_Center_Header(QString(), QStringLiteral("c")), "c");
}

}  // namespace
}  // namespace zento

#include "grid_sheet_export_test.moc"
