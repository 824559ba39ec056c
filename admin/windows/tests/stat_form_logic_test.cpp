// The statistics page's spans, escaping, document and body.

#include <gtest/gtest.h>

#include <QLocale>

#include "admin/windows/stat_form_logic.h"
#include "platform/format_settings.h"

namespace zento {
namespace {

// The last case shows that text which already looks like an entity is escaped again: "&lt;"
// becomes "&AMP;lt;". The ampersand has to be replaced first, otherwise the one in a freshly
// written "&LT;" would be escaped too. The comparison is exact, so the upper-case AMP, LT and GT
// and the lower-case apos and quot are part of the expected output.
TEST(StatsHtmlTest, EscapesAmpersandFirst) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"Tom & Jerry's", "Tom &AMP; Jerry&apos;s"},
               {"<b>\"x\"</b>", "&LT;b&GT;&quot;x&quot;&LT;/b&GT;"},
               {"a\nb", "a<br>b"},
               {"&lt;", "&AMP;lt;"}};
  for (const auto& c : cases) EXPECT_EQ(Stats_Html_Escape(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The closing 13 passed to Html_Span is the default size: a span of size 13 has no font-size, one
// of 15 gets "font-size:15px". The colour is expected in each case, black included. When underline
// and strike are both set, only the underline is expected.
TEST(StatsHtmlTest, SpanStyleHoldsOnlyWhatDiffersFromTheDefault) {
  const struct {
    int flags, size;
    // Red is the high byte: 0x800000 is written as #800000 and 0x0000FF as #0000ff.
    uint32_t rgb;
    const char* out;
  } cases[] = {
      {0, 13, 0x0000FF, "<p><span style=\"color:#0000ff\">a&AMP;b</span></p>"},
      {Span_Bold | Span_Underline, 15, 0x000000,
       "<p><span style=\"font-size:15px;font-weight:bold;text-decoration:underline;color:#000000\">a&AMP;b</span></p>"},
      {Span_Italic | Span_Strike, 13, 0x800000,
       "<p><span style=\"font-style:italic;text-decoration:line-through;color:#800000\">a&AMP;b</span></p>"},
      {Span_Underline | Span_Strike, 13, 0x008000,
       "<p><span style=\"text-decoration:underline;color:#008000\">a&AMP;b</span></p>"},
  };
  // The text goes in as "a&b" and must come out escaped, while the "<p>" and "</p>" around it stay
  // markup. Callers therefore pass plain text; text escaped beforehand would be escaped twice.
  for (const auto& c : cases)
    EXPECT_EQ(Html_Span(QStringLiteral("<p>"), QStringLiteral("a&b"), QStringLiteral("</p>"), c.flags, c.size, c.rgb, 13),
              QString::fromUtf8(c.out));
  // Empty text drops the surrounding tags as well, so a missing value leaves no empty paragraph on
  // the page.
  EXPECT_EQ(Html_Span(QStringLiteral("<p>"), QString(), QStringLiteral("</p>"), 0, 13, 0, 13), QString());
}

TEST(StatsHtmlTest, PageLinesAreSeparatedByCarriageReturns) {
  const QString page = Stats_Html_Page(QStringLiteral("A & 'B'"), QStringLiteral("BODY"), 13);
  const QStringList lines = page.split(QLatin1Char('\r'));
  // Eight parts mean seven carriage returns and none after "</html>". This is an ASSERT because
  // the checks below index up to lines[7].
  ASSERT_EQ(lines.size(), 8);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"")));
  EXPECT_EQ(lines[3], QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));
  EXPECT_EQ(lines[4], QStringLiteral("  <title>A &AMP; &apos;B&apos;</title>"));
  EXPECT_EQ(lines[6], QStringLiteral(" <body style=\"font-size:13\">BODY</body>"));
  EXPECT_EQ(lines[7], QStringLiteral("</html>"));
  EXPECT_FALSE(page.contains(QLatin1Char('\n')));
  // The viewer shows the caption as a paragraph above its table.
  EXPECT_EQ(Stats_Viewer_Html(QStringLiteral("x<table border=\"1\"><caption>C</caption><tr>")),
            QStringLiteral("x<p><b>C</b></p><table border=\"1\"><tr>"));
}

// The baseline for the body tests. The transaction counters differ so that each possible sweep gap
// has its own value: 130 - 100 = 30 from the oldest active, 125 - 100 = 25 from the oldest
// snapshot. Facts not set here keep their defaults, which the optional-lines test relies on.
TStatistics_Facts Facts() {
  TStatistics_Facts f;
  f.Now = Encode_Date(2026, 12, 19) + Encode_Time(9, 5, 7);
  f.Database.Server_Version = QStringLiteral("LI-V3.0.11.33703 Firebird 3.0");
  f.Database.Ods_Major = 12;
  f.Database.Oldest_Transaction = 100;
  f.Database.Oldest_Active = 130;
  f.Database.Oldest_Snapshot = 125;
  f.Database.Next_Transaction = 1234567;
  f.Database.Page_Size = 8192;
  f.Computer_Name = QStringLiteral("desk");
  f.Application_Title = QStringLiteral("Zento & 'Co'");
  f.Version = QStringLiteral("1.0.0.0");
  return f;
}

// Cuts the body from the label to the end of its table row, so that a number such as 30 found
// elsewhere on the page cannot satisfy the check. Without the label the result is empty and the
// checks on it fail.
QString Gap_Row(const QString& body) {
  const int at = body.indexOf(QStringLiteral("Sweep gap"));
  return body.mid(at, body.indexOf(QStringLiteral("</tr>"), at) - at);
}

TEST(StatsBodyTest, TechnicalDataAndSweepGapFollowTheOds) {
  // Fixes the locale for this test, as the commas expected in 1,234,567 depend on it.
  ScopedFormatSettings format(QLocale(QLocale::English, QLocale::UnitedKingdom));
  TStatistics_Facts f = Facts();
  QString body = Build_Statistics_Body(f, 13);
  EXPECT_TRUE(body.contains(QStringLiteral("Statistics 19/12/2026 09:05:07")));
  // Only the version number is expected, without the "LI-V" before it and the product name after
  // it.
  EXPECT_TRUE(body.contains(QStringLiteral(">Server Build: 3.0.11.33703<")));
  EXPECT_TRUE(body.contains(QStringLiteral(">8192</span><span style=\"color:#0000ff\"> bytes<")));
  EXPECT_TRUE(body.contains(QStringLiteral(">1,234,567<")));
  EXPECT_TRUE(Gap_Row(body).contains(QStringLiteral("color:#008000\">30<"))) << Gap_Row(body).toStdString();
  // With ODS 12 the gap is oldest active minus oldest transaction, 30; with ODS 10 it is oldest
  // snapshot minus oldest transaction, 25.
  f.Database.Ods_Major = 10;
  body = Build_Statistics_Body(f, 13);
  EXPECT_TRUE(Gap_Row(body).contains(QStringLiteral("color:#008000\">25<")));
  EXPECT_TRUE(body.contains(QStringLiteral(" Zento &AMP; &apos;Co&apos; 1.0.0.0")));
}

TEST(StatsBodyTest, OptionalLinesShowOnlyWithTheirFacts) {
  TStatistics_Facts f = Facts();
  QString body = Build_Statistics_Body(f, 13);
  EXPECT_FALSE(body.contains(QStringLiteral("ReadOnly")));
  EXPECT_FALSE(body.contains(QStringLiteral("Installation:")));
  EXPECT_FALSE(body.contains(QStringLiteral("Last upgrade:")));
  EXPECT_FALSE(body.contains(QStringLiteral("Database size:")));
  EXPECT_TRUE(body.contains(QStringLiteral("** ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΚΤΥΟ **")));

  f.Database.Read_Only = true;
  f.Has_Install = true;
  f.Install = Encode_Date(2025, 1, 2) + Encode_Time(3, 4, 5);
  // Zero counts as a known size: the line must appear now, though it was absent with the default
  // value.
  f.Database_File_Size = 0;
  f.Addresses = {{QStringLiteral("10.0.0.5"), QStringLiteral("255.255.255.0"), false},
                 {QStringLiteral("0.0.0.0"), QString(), true}};
  // A size of -1 keeps a disk off the page, which the last check confirms for "/gone".
  f.Disks = {{QStringLiteral("/"), 2048, TStats_Disk_Kind::Fixed},
             {QStringLiteral("/media/usb"), 1024, TStats_Disk_Kind::Removable},
             {QStringLiteral("/gone"), -1, TStats_Disk_Kind::Fixed}};
  body = Build_Statistics_Body(f, 13);
  EXPECT_TRUE(body.contains(QStringLiteral(">Database is ReadOnly</span><br><br>")));
  EXPECT_TRUE(body.contains(QStringLiteral(" 02/01/2025 03:04:05<")));
  EXPECT_TRUE(body.contains(QStringLiteral(">Database size:<")));
  EXPECT_FALSE(body.contains(QStringLiteral("ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΚΤΥΟ")));
  // One header row; the address without a mask has no mask cell.
  EXPECT_EQ(body.count(QStringLiteral("<th>IP</th>")), 1);
  EXPECT_TRUE(body.contains(QStringLiteral(">0.0.0.0</span></td><td><span style=\"color:#000000\">n/a</span></td>"
                                           "<td><span style=\"color:#ff0000\">DOWN</span>")));
  EXPECT_TRUE(body.contains(QStringLiteral(">\t/media/usb: <")));
  EXPECT_TRUE(body.contains(QStringLiteral(" - Removable<")));
  EXPECT_FALSE(body.contains(QStringLiteral("/gone")));
}

TEST(StatsFilesTest, NamesAndAttachments) {
  // The folder is put in front as it stands, so it must end with a slash. The date is day, month,
  // year in two digits each: 4 March 2026 gives 040326.
  EXPECT_EQ(Stats_File_Name(QStringLiteral("/p/"), Encode_Date(2026, 3, 4)), QStringLiteral("/p/stats_040326.htm"));
  const QString stats = QStringLiteral("s.htm"), zip = QStringLiteral("z.zip");
  // The archive goes along only when both flags are true; the page itself is attached in each
  // case. The outer parentheses further down keep the macro from splitting the list at its comma.
  EXPECT_EQ(Stats_Mail_Files(stats, zip, false, true), std::vector<QString>{stats});
  EXPECT_EQ(Stats_Mail_Files(stats, zip, true, false), std::vector<QString>{stats});
  EXPECT_EQ(Stats_Mail_Files(stats, zip, true, true), (std::vector<QString>{stats, zip}));
  EXPECT_TRUE(Stats_Zip_Message(-1, QString()).startsWith(QStringLiteral("Errornum -1\n")));
  EXPECT_EQ(Stats_Zip_Message(0, zip), QStringLiteral("Log files successfully zipped in file\nz.zip"));
}

}  // namespace
}  // namespace zento
