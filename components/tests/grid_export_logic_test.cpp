// The HTML table of a data grid and the texts exports are made of, over a memory dataset.

#include "components/font_style_logic.h"
#include "components/grid_export_logic.h"
#include "testkit/fakes/fake_print_grid.h"
#include "platform/format_settings.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zento::test {
namespace {

// Runs Grid_To_Html_Table over a memory dataset and a fake grid, and compares the markup and style
// rules with exact expected text. The export hands its lines one by one to a sink, which by
// default fills `lines`, while the td rules are added to `style` through a reference. A test adds
// its fields, opens the dataset, appends the records and adds the columns before it exports. The
// second fixture needs no grid: it checks the escaping, colour, font, format and field texts by
// tables of input and expected output.
class GridHtmlTableTest : public testkit::QtAppTest {
 protected:
  // The grid only points at the dataset; `rows` is declared before `grid`, so it is destroyed
  // after it.
  void SetUp() override { grid.data_set = &rows; }

  // A size in pixels makes the expected "11px" independent of any conversion from points.
  QFont Arial11() const {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    return font;
  }

  // The cells of the records, one text per record, without the row's own lines.
  QStringList Body_Rows() const {
    // A record arrives as one sink line with its CRLFs inside, so each list entry between the
    // tbody tags is a whole row. Without those tags both searches give -1, the loop runs from 0 to
    // -1 and the result is empty.
    QStringList out;
    const int first = lines.indexOf(QStringLiteral("<tbody>")) + 1;
    const int end = lines.indexOf(QStringLiteral("</tbody>"));
    for (int i = first; i < end; ++i) {
      QString row = lines[i];
      row.remove(QStringLiteral("<TR>\r\n")).remove(QStringLiteral("</TR>\r\n"));
      out << row;
    }
    return out;
  }

  TMemDataSet rows;
  testkit::FakePrintGrid grid;
  QStringList lines;
  // The sink holds `this` and appends, so a second export in the same test lands behind the first
  // unless `lines` is cleared.
  const THtml_Line_Sink into_lines = [this](const QString& line) { lines << line; };
  QString style;
};

TEST_F(GridHtmlTableTest, OneColumnAndOneRecordGiveTheTableAndStyleRuleLineByLine) {
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30);
  ASSERT_TRUE(rows.Open());
  ASSERT_TRUE(rows.AppendRecord({FbValue("A&B")}));
  TMyColumn* column = grid.Add_Column(QStringLiteral("NAME"), 64);
  column->Title().SetCaption(QStringLiteral("Όνομα"));
  column->Title().SetColor(clWhite);
  column->SetColor(clWhite);
  column->SetFont(Arial11());

  // The last argument is the table's id and the one before it the caption. With an id and no
  // caption the table has an empty summary and neither border nor colour.
  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QStringLiteral("sofT")));
  // The head is sent tag by tag, whereas the record is one entry with embedded line breaks. The
  // table's width equals that of its single column, 64.
  const QStringList expected{
      "<TABLE id=\"sofT\" cellpadding=\"0\" WIDTH=\"64\" summary=\"\">",
      "<thead>",
      "<TR>",
      "  <TH BGCOLOR=\"#ffffff\" ALIGN=left WIDTH=\"64\">Όνομα</TH>",
      "</TR>",
      "</thead>",
      "<tbody>",
      "<TR>\r\n  <TD class=\"c0\">A&AMP;B</TD>\r\n</TR>\r\n",
      "</tbody>",
      "</TABLE>"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(style, QStringLiteral("td.c0 { font-family     : Arial;\r\n"
                                  "  font-weight     : normal;\r\n"
                                  "  font-size       : 11px;\r\n"
                                  "  color           : #000000;\r\n"
                                  "  text-align      : left;\r\n"
                                  "  background-color: #ffffff; }"));
}

TEST_F(GridHtmlTableTest, WithoutIdTheTableHasABorderAndTheGridColourAndTheSummaryIsAnEscapedCaption) {
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 30);
  ASSERT_TRUE(rows.Open());
  grid.Add_Column(QStringLiteral("NAME"), 80)->Title().SetCaption(QStringLiteral("<i>Guest</i>"));
  // The colour comes out as red, green, blue in lower-case hex, so 0x12, 0xAB, 0xEF must read
  // #12abef.
  grid.color = Rgb_Color(0x12, 0xAB, 0xEF);
  // Text already in `style` must survive: the new rules go behind it, separated by a CRLF.
  style = QStringLiteral("td.x { }");
  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QStringLiteral("Rooms & \"guests\""), QString()));
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "<TABLE BORDER=\"1\" BGCOLOR=\"#12abef\" cellpadding=\"0\" WIDTH=\"80\">");
  EXPECT_EQ(lines[1], "<CAPTION>Rooms &AMP; &quot;guests&quot;</CAPTION>");
  // The title's colour was not set here, so #c0c0c0 is what an untouched title gives. Markup in a
  // caption is escaped and shown literally.
  EXPECT_TRUE(lines.contains("  <TH BGCOLOR=\"#c0c0c0\" ALIGN=left WIDTH=\"80\">&LT;i&GT;Guest&LT;/i&GT;</TH>"));
  EXPECT_TRUE(style.startsWith(QStringLiteral("td.x { }\r\ntd.c0 { ")));
}

TEST_F(GridHtmlTableTest, CellsShowTheirExportTextEscapedAndAStyleOnlyWhereTheCellParametersChangeTheLook) {
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 40);
  rows.AddField(QStringLiteral("PAID"), TFieldType::ftBoolean);
  ASSERT_TRUE(rows.Open());
  ASSERT_TRUE(rows.AppendRecord({FbValue("O'Neil <VIP>"), FbValue::boolean(true)}));
  // An empty string and a false boolean both give an empty cell, and so does the null boolean of
  // the next record.
  ASSERT_TRUE(rows.AppendRecord({FbValue(""), FbValue::boolean(false)}));
  ASSERT_TRUE(rows.AppendRecord({FbValue("red"), FbValue()}));
  ASSERT_TRUE(rows.AppendRecord({FbValue("bold"), FbValue::boolean(true)}));
  grid.Add_Column(QStringLiteral("NAME"), 100)->SetFont(Arial11());
  grid.Add_Column(QStringLiteral("PAID"), 40)->SetFont(Arial11());
  // The callback may change the font and colours of one cell. Returning early for PAID leaves that
  // column without a style attribute in every row.
  grid.cell_params = [](TField* field, QFont& font, TColor& font_color, TColor& background) {
    if (field->FieldName() != QLatin1String("NAME")) return;
    const QString name = field->AsString();
    // Changing only the background must yield only background-color. The bold record changes font
    // and text colour instead, which yields the font and color parts without a background.
    if (name == QLatin1String("red")) background = clRed;
    if (name == QLatin1String("bold")) {
      font.setBold(true);
      font_color = clNavy;
    }
  };

  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QStringLiteral("sofT")));
  EXPECT_EQ(Body_Rows(), QStringList({
                             "  <TD class=\"c0\">O&apos;Neil &LT;VIP&GT;</TD>\r\n  <TD class=\"c1\">ΝΑΙ</TD>\r\n",
                             "  <TD class=\"c0\"></TD>\r\n  <TD class=\"c1\"></TD>\r\n",
                             "  <TD class=\"c0\" style=\"background-color:#ff0000;\">red</TD>\r\n"
                             "  <TD class=\"c1\"></TD>\r\n",
                             "  <TD class=\"c0\" style=\"font: bold 11px Arial;color:#000080;\">bold</TD>\r\n"
                             "  <TD class=\"c1\">ΝΑΙ</TD>\r\n",
                         }));
}

TEST_F(GridHtmlTableTest, ABooleanSelectedFieldNarrowsTheExportToTheSelectedRecordsOnlyWhenOneIsSelected) {
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
  rows.AddField(QStringLiteral("SELECTED"), TFieldType::ftBoolean);
  ASSERT_TRUE(rows.Open());
  ASSERT_TRUE(rows.AppendRecord({FbValue("a"), FbValue::boolean(false)}));
  ASSERT_TRUE(rows.AppendRecord({FbValue("b"), FbValue::boolean(false)}));
  // A null SELECTED counts as not selected, just like false.
  ASSERT_TRUE(rows.AppendRecord({FbValue("c"), FbValue()}));
  grid.Add_Column(QStringLiteral("NAME"), 50);
  // Record 2 is neither the first nor the last of the three, so a walk that failed to restore the
  // position would show up.
  rows.SetRecNo(2);

  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QStringLiteral("sofT")));
  EXPECT_EQ(Body_Rows().size(), 3) << "no record selected: all of them";
  EXPECT_EQ(rows.RecNo(), 2) << "the current record is kept";

  // Edit works on the current record, so the position is set explicitly to make "b" the selected
  // one.
  ASSERT_TRUE(rows.SetRecNo(2));
  ASSERT_TRUE(rows.Edit());
  ASSERT_TRUE(rows.FieldByName(QStringLiteral("SELECTED"))->SetAsBoolean(true));
  ASSERT_TRUE(rows.Post());
  // Both texts accumulate. Without clearing, Body_Rows would find the first export's tbody again
  // and the narrowed result would go unseen.
  style.clear();
  lines.clear();
  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QStringLiteral("sofT")));
  EXPECT_EQ(Body_Rows(), QStringList({"  <TD class=\"c0\">b</TD>\r\n"}));
  EXPECT_FALSE(rows.ControlsDisabled());
}

TEST_F(GridHtmlTableTest, HiddenAndUnprintableColumnsLeaveNoTraceAndTheNumberingClosesUpPastTen) {
  QList<FbValue> values;
  for (int i = 0; i < 13; ++i) {
    rows.AddField(QStringLiteral("F%1").arg(i), TFieldType::ftString, 10);
    values << FbValue(QStringLiteral("v%1").arg(i));
  }
  ASSERT_TRUE(rows.Open());
  ASSERT_TRUE(rows.AppendRecord(values));
  for (int i = 0; i < 13; ++i) grid.Add_Column(QStringLiteral("F%1").arg(i), 30);
  // Two independent ways to leave a column out: column 1 is not visible, column 2 is visible but
  // not printable.
  grid.columns.Items(1)->SetVisible(false);
  grid.columns.Items(2)->Printable = false;

  ASSERT_TRUE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QStringLiteral("sofT")));
  // `n` advances only for exported columns, so the class number and the field number drift apart:
  // F0 is c0, F3 is c1 and F12 is c10.
  QStringList expected_cells;
  int n = 0;
  for (int i = 0; i < 13; ++i) {
    if (i == 1 || i == 2) continue;
    expected_cells << QStringLiteral("  <TD class=\"c%1\">v%2</TD>\r\n").arg(n++).arg(i);
  }
  EXPECT_EQ(Body_Rows(), QStringList({expected_cells.join(QString())}));
  // Left-out columns do not count towards the width: 13 - 2 = 11 columns of 30 make 330.
  EXPECT_EQ(lines[0], "<TABLE id=\"sofT\" cellpadding=\"0\" WIDTH=\"330\" summary=\"\">");
  EXPECT_EQ(lines.filter(QStringLiteral("<TH ")).size(), 11);
  // Eleven columns numbered from 0 end at c10, so a c11 rule would mean that a left-out column
  // still got a number.
  EXPECT_TRUE(style.contains(QStringLiteral("td.c10 {")));
  EXPECT_FALSE(style.contains(QStringLiteral("td.c11 {")));
}

TEST_F(GridHtmlTableTest, WithoutASinkAnOpenDatasetOrAnExportedColumnNothingIsWritten) {
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
  // The marker line shows both kinds of damage: a refused export may neither clear the list nor
  // add to it.
  lines << QStringLiteral("kept");
  TMyColumn* column = grid.Add_Column(QStringLiteral("NAME"), 50);
  EXPECT_FALSE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QString())) << "dataset closed";
  ASSERT_TRUE(rows.Open());
  EXPECT_FALSE(Grid_To_Html_Table(&grid, nullptr, style, QString(), QString()));
  EXPECT_FALSE(Grid_To_Html_Table(nullptr, into_lines, style, QString(), QString()));
  // The column is still visible, so this case rests on Printable alone; a grid with no exportable
  // column is refused although its dataset is open.
  column->Printable = false;
  EXPECT_FALSE(Grid_To_Html_Table(&grid, into_lines, style, QString(), QString()));
  // A refused call must not leave the dataset's controls disabled.
  EXPECT_FALSE(rows.ControlsDisabled());
  EXPECT_EQ(lines, QStringList({"kept"}));
  EXPECT_TRUE(style.isEmpty());
}

TEST_F(GridHtmlTableTest, TheSinkGetsTheLinesAsTheRecordsAreWalkedWithTheStyleRulesComplete) {
  rows.AddField(QStringLiteral("AA"), TFieldType::ftInteger);
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
  ASSERT_TRUE(rows.Open());
  for (int i = 1; i <= 5; ++i) ASSERT_TRUE(rows.AppendRecord({FbValue(i), FbValue(QStringLiteral("n%1").arg(i))}));
  grid.Add_Column(QStringLiteral("AA"), 30);
  grid.Add_Column(QStringLiteral("NAME"), 60);
  ASSERT_TRUE(rows.SetRecNo(3));

  // The page's head holds the rules and is written before the table's first line.
  QString style_at_first_line;
  QList<int> record_at_line;
  const THtml_Line_Sink watch = [&](const QString& line) {
    // `lines` is empty only on the first call, so this keeps the rules exactly as they stood when
    // the table began.
    if (lines.isEmpty()) style_at_first_line = style;
    lines << line;
    // Filled in step with `lines`, so the same index gives a line and the record that was current
    // when it was sent.
    record_at_line << rows.RecNo();
  };
  ASSERT_TRUE(Grid_To_Html_Table(&grid, watch, style, QString(), QStringLiteral("sofT")));
  EXPECT_FALSE(style_at_first_line.isEmpty());
  EXPECT_EQ(style_at_first_line, style);
  // Each record's row goes out while that record is current, not after the walk.
  const int first_row = lines.indexOf(QStringLiteral("<tbody>")) + 1;
  // This must be fatal: the loop below indexes both lists by first_row + i and relies on five rows
  // being there.
  ASSERT_EQ(lines.indexOf(QStringLiteral("</tbody>")) - first_row, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(record_at_line[first_row + i], i + 1);
    // The angle brackets tie the match to the whole cell text, so the row of record 1 has to
    // contain ">n1<".
    EXPECT_TRUE(lines[first_row + i].contains(QStringLiteral(">n%1<").arg(i + 1))) << lines[first_row + i].toStdString();
  }
  EXPECT_EQ(rows.RecNo(), 3);

  // A sink that cannot write (a full disk) ends the walk; the dataset is still put back.
  int written = 0;
  const THtml_Line_Sink failing = [&](const QString&) {
    // Eight lines come before the records: TABLE, thead, TR, two TH, /TR, /thead and tbody. The
    // ninth is the first record's row, so the throw happens in the middle of the walk, with the
    // dataset already moved from record 3.
    if (++written == 9) throw std::runtime_error("disk full");
  };
  // The exception must reach the caller, yet the position and the controls have to be restored on
  // the way out.
  EXPECT_THROW(Grid_To_Html_Table(&grid, failing, style, QString(), QStringLiteral("sofT")), std::runtime_error);
  EXPECT_EQ(rows.RecNo(), 3);
  EXPECT_FALSE(rows.ControlsDisabled());
}

class ExportTextsTest : public testkit::QtAppTest {};

TEST_F(ExportTextsTest, HtmlEscapeReplacesEachCharacterOnceAndLineBreaksLast) {
  // An already escaped "&AMP;" is escaped again, so a text must pass through only once. Only CRLF
  // becomes a br tag, a lone line feed stays. Had the break been inserted before the angle
  // brackets were replaced, its own brackets would be escaped too.
  struct Case {
    const char* text;
    const char* escaped;
  } cases[] = {
      {"a<b & 'c'", "a&LT;b &AMP; &apos;c&apos;"},
      {"\"x\" > y", "&quot;x&quot; &GT; y"},
      {"&AMP;", "&AMP;AMP;"},
      {"line 1\r\nline 2\nline 3", "line 1<br>line 2\nline 3"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Html_Escape(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped)) << c.text;
}

TEST_F(ExportTextsTest, ColourAndFontTextsForStyleSheets) {
  EXPECT_EQ(Color_To_Html(Rgb_Color(1, 0xAB, 0xFF)), "#01abff");
  // A system colour has no fixed value to compare with, so it is checked against its own resolved
  // RGB.
  EXPECT_EQ(Color_To_Html(clWindowText), Color_To_Html(Color_To_Rgb(clWindowText)));
  QFont tahoma(QStringLiteral("Tahoma"));
  tahoma.setPixelSize(13);
  tahoma.setBold(true);
  EXPECT_EQ(Font_To_Css(&tahoma, clBlack), "font: bold 13px Tahoma;color:#000000;");
  QFont italic(QStringLiteral("Arial"), 9);
  italic.setItalic(true);
  // Points become pixels by 96/72, so 9 * 96 / 72 = 12.
  EXPECT_EQ(Font_To_Css(&italic, clRed), "font: italic 12px Arial;color:#ff0000;") << "9 points are 12 pixels";
  // A null font is allowed: it gives no CSS at all here, while the weight below falls back to
  // "normal".
  EXPECT_EQ(Font_To_Css(nullptr, clBlack), "");
  EXPECT_EQ(Font_Weight_Css(&tahoma), "bold");
  EXPECT_EQ(Font_Weight_Css(&italic), "normal");
  EXPECT_EQ(Font_Weight_Css(nullptr), "normal");
}

TEST_F(ExportTextsTest, SpreadsheetFormatsOfDateAndTimeDisplayFormats) {
  // The two conversions differ on "mm": it is the month for a date but the minutes for a time,
  // which also leaves day and year letters as they are. Letters match in either case, text in
  // quotes is not translated, single quotes become double ones even when unpaired, and the dot
  // before the milliseconds turns into a comma.
  struct Case {
    const char* format;
    const char* date;
    const char* time;
  } cases[] = {
      {"dd/mm/yyyy hh:nn", "ηη/μμ/εεεε ωω:λλ", "dd/λλ/yyyy ωω:λλ"},
      {"hh:mm:ss.zzz", "ωω:μμ:δδ,000", "ωω:λλ:δδ,000"},
      {"DD.MM.YY H:N:S.Z", "ηη.μμ.εε ω:λ:δ,0", "DD.λλ.YY ω:λ:δ,0"},
      {"dd 'd' \"m\"", "ηη \"d\" \"m\"", "dd \"d\" \"m\""},
      {"hh'", "ωω\"", "ωω\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DateFormat_To_Xls(QString::fromUtf8(c.format)), QString::fromUtf8(c.date)) << c.format;
    EXPECT_EQ(TimeFormat_To_Xls(QString::fromUtf8(c.format)), QString::fromUtf8(c.time)) << c.format;
  }
}

TEST_F(ExportTextsTest, FontStyleLettersRoundTrip) {
  struct Case {
    TFontStyles styles;
    const char* letters;
  } cases[] = {
      {0, ""}, {fsBold, "b"}, {fsItalic | fsStrikeOut, "is"}, {fsBold | fsItalic | fsUnderline | fsStrikeOut, "bius"}};
  for (const Case& c : cases) {
    EXPECT_EQ(FontStyles_To_Str(c.styles), c.letters);
    EXPECT_EQ(Str_To_FontStyles(QString::fromUtf8(c.letters)), c.styles);
    // The same letters must also come out when the styles take the way through a QFont.
    QFont font;
    Apply_Font_Styles(font, c.styles);
    EXPECT_EQ(Font_Style_Str(font), c.letters);
  }
  // Reading accepts any order, but writing uses the fixed order b, i, u, s, so "sub" would be
  // written back as "bus".
  EXPECT_EQ(Str_To_FontStyles(QStringLiteral("sub")), fsBold | fsUnderline | fsStrikeOut) << "anywhere, any order";
  EXPECT_EQ(Str_To_FontStyles(QStringLiteral("BIUS")), 0) << "lower case only";
}

TEST_F(ExportTextsTest, FieldExportTextByTheFieldsKind) {
  TFormatSettings settings;
  settings.DecimalSeparator = QLatin1Char(',');
  settings.ThousandSeparator = QLatin1Char('.');
  settings.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
  // The slash in a date format stands for the date separator, so dd/mm/yyyy yields 15.03.2024
  // here.
  settings.DateSeparator = QLatin1Char('.');
  ScopedFormatSettings regional(settings);

  TMemDataSet rows;
  rows.AddField(QStringLiteral("MEMO"), TFieldType::ftMemo);
  rows.AddField(QStringLiteral("PRICE"), TFieldType::ftFloat);
  // PRICE and TOTAL hold the same 1234.5. Without a display format it becomes 1234,5; this format
  // adds the thousands separator and the second decimal, 1.234,50.
  rows.AddField(QStringLiteral("TOTAL"), TFieldType::ftFloat).DisplayFormat = QStringLiteral("#,##0.00");
  rows.AddField(QStringLiteral("COUNT"), TFieldType::ftInteger);
  TField& shown = rows.AddField(QStringLiteral("SHOWN"), TFieldType::ftInteger);
  // The handler's text replaces the plain number, so 8 is exported as #8.
  shown.OnGetText = [](TField& f, QString& text, bool) { text = QStringLiteral("#") + QString::number(f.AsInteger()); };
  // The text for true comes first, so the false stored below reads "no". FLAG has no such pair and
  // gets the default word.
  rows.AddField(QStringLiteral("YESNO"), TFieldType::ftBoolean).DisplayValues = QStringLiteral("yes;no");
  rows.AddField(QStringLiteral("FLAG"), TFieldType::ftBoolean);
  rows.AddField(QStringLiteral("DAY"), TFieldType::ftDate);
  rows.AddField(QStringLiteral("NAME"), TFieldType::ftString, 20);
  ASSERT_TRUE(rows.Open());
  const TDateTime day = Encode_Date(2024, 3, 15);
  // The values follow the order of the AddField calls; a field inserted above needs its value at
  // the same place here.
  ASSERT_TRUE(rows.AppendRecord({FbValue::blobText(QStringLiteral("line 1\r\nline 2")), FbValue(1234.5),
                                 FbValue(1234.5), FbValue(7), FbValue(8), FbValue::boolean(false),
                                 FbValue::boolean(true), FbValue::date(day), FbValue("Ann")}));
  struct Case {
    const char* field;
    const char* text;
  } cases[] = {
      {"MEMO", "line 1\r\nline 2"}, {"PRICE", "1234,5"}, {"TOTAL", "1.234,50"}, {"COUNT", "7"}, {"SHOWN", "#8"},
      {"YESNO", "no"},           {"FLAG", "ΝΑΙ"},        {"DAY", "15.03.2024"}, {"NAME", "Ann"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Field_Export_Text(rows.FieldByName(QString::fromUtf8(c.field))), QString::fromUtf8(c.text)) << c.field;
  EXPECT_EQ(Field_Export_Text(nullptr), "");
}

}  // namespace
}  // namespace zento::test
