/*
 * Turns the gathered facts into the HTML page for support and supplies the window's texts, file
 * names and messages. Build_Statistics_Body joins the sections in order, passing values through
 * Html_Span, which styles and escapes them. Stats_Html_Page wraps that body into a document, and
 * Stats_Viewer_Html derives from it the variant for the screen. The functions keep no state
 * between calls, so the same facts give the same page.
 */
#include "admin/windows/stat_form_logic.h"

#include <QRegularExpression>
#include <QStringList>

#include "core/routines/text_routines.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

// Goes into the prefix or suffix of a span, never into its text, where the brackets would be
// escaped and shown as characters.
const QString Br = QStringLiteral("<br>");
// The flags are single bits, so they combine with "|": 1 | 4 = 5.
constexpr int Heading = Span_Bold | Span_Underline;

// The conversion to double is exact for whole numbers up to 2^53, about 9 * 10^15; larger ones may
// lose their last digits.
QString Number(int64_t value) { return Format_Float(QStringLiteral("#,##0;;0"), static_cast<double>(value)); }

// The default branch also catches index 1 and any out-of-range index, so a caption is never
// missing. The literals are decoded as UTF-8, which the Greek texts depend on.
QString Text(int language, const char* english, const char* german, const char* greek) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

// "3.0.11.33703" of "LI-V3.0.11.33703 Firebird 3.0".
QString Server_Build(const QString& version_text) {
  // Takes the first run of four dotted numbers. The "3.0" at the end of the example has only two
  // parts and cannot match.
  const auto m = QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)\\.(\\d+)\\.(\\d+)")).match(version_text);
  // With no match the "Server Build" line still appears, showing zeros.
  return m.hasMatch() ? m.captured(0) : QStringLiteral("0.0.0.0");
}

QString Disk_Mark(TStats_Disk_Kind kind) {
  switch (kind) {
    case TStats_Disk_Kind::Removable: return QStringLiteral(" - Removable");
    case TStats_Disk_Kind::Remote: return QStringLiteral(" - Remote");
    case TStats_Disk_Kind::Cdrom: return QStringLiteral(" - CDROM");
    case TStats_Disk_Kind::Ramdisk: return QStringLiteral(" - Ramdisk");
    case TStats_Disk_Kind::Unknown: return QStringLiteral(" - Unknown type");
    case TStats_Disk_Kind::Fixed: break;
  }
  // A fixed disk yields a space and not an empty string, because Html_Span drops its suffix with
  // an empty text and the line break after the disk would be lost.
  return QStringLiteral(" ");
}

const QString Table_Open = QStringLiteral("<table border=\"1\">");

}  // namespace

QString Stats_Html_Escape(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QStringLiteral("&AMP;"));
  out.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
  out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
  out.replace(QLatin1Char('<'), QStringLiteral("&LT;"));
  out.replace(QLatin1Char('>'), QStringLiteral("&GT;"));
  // Must follow the replacement of "<" and ">", otherwise the brackets of this tag would be
  // escaped too.
  out.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return out;
}

// Only the text is escaped. Prefix and suffix go out as they are, so they must hold markup and
// never data.
QString Html_Span(const QString& prefix, const QString& text, const QString& suffix, int flags, int size,
                  uint32_t rgb, int default_size) {
  // Prefix and suffix vanish together with the text. A caller that needs a table cell or a line
  // break even for an empty value has to write it outside this call.
  if (text.isEmpty()) return {};
  const QString semicolon = QStringLiteral(";");
  QString style;
  if (size != default_size) style = QStringLiteral("font-size:%1px").arg(size);
  if (flags & Span_Bold) style = Join_Str(style, QStringLiteral("font-weight:bold"), semicolon);
  if (flags & Span_Italic) style = Join_Str(style, QStringLiteral("font-style:italic"), semicolon);
  // Underline and strike set the same CSS property, so only one can apply; underline wins when
  // both flags are given.
  if (flags & Span_Underline)
    style = Join_Str(style, QStringLiteral("text-decoration:underline"), semicolon);
  else if (flags & Span_Strike)
    style = Join_Str(style, QStringLiteral("text-decoration:line-through"), semicolon);
  // The colour is written for every span, so the style attribute is never empty.
  style = Join_Str(style, QStringLiteral("color:") + Color_To_Hex_Str(rgb), semicolon);
  return prefix + QStringLiteral("<span style=\"") + style + QStringLiteral("\">") + Stats_Html_Escape(text) +
         QStringLiteral("</span>") + suffix;
}

QString Stats_Html_Page(const QString& title, const QString& body, int default_size) {
  // The title is plain text and gets escaped here, while the body is already markup. The size is
  // filled in before the body is appended, so a "%1" inside the body stays untouched.
  const QStringList lines{
      QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
                     "\"http://www.w3.org/TR/html4/loose.dtd\">"),
      QStringLiteral("<html>"),
      QStringLiteral(" <head>"),
      QStringLiteral("  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"),
      QStringLiteral("  <title>") + Stats_Html_Escape(title) + QStringLiteral("</title>"),
      QStringLiteral(" </head>"),
      QStringLiteral(" <body style=\"font-size:%1\">").arg(default_size) + body + QStringLiteral("</body>"),
      QStringLiteral("</html>")};
  return lines.join(QLatin1Char('\r'));
}

QString Stats_Viewer_Html(const QString& page) {
  // The lazy ".*?" stops at the first closing tag; a greedy one would run from the first table's
  // caption to the end of the last one. The caption has to follow the table tag directly.
  static const QRegularExpression caption(QStringLiteral("(<table[^>]*>)<caption>(.*?)</caption>"),
                                          QRegularExpression::DotMatchesEverythingOption);
  QString out = page;
  // Swaps the two parts: <table border="1"><caption>X</caption> becomes <p><b>X</b></p><table
  // border="1">.
  out.replace(caption, QStringLiteral("<p><b>\\2</b></p>\\1"));
  return out;
}

// The order of the statements is the order on the page. The lambdas append to or format for the
// one string b, and the same size is passed on as the default size, so normal text carries no
// font-size.
QString Build_Statistics_Body(const TStatistics_Facts& f, int size) {
  const TDatabase_Statistics& db = f.Database;
  // With the base of 13 the larger headings are 15 px, which differs from the default and is
  // therefore written into their style.
  const int big = size + 2;
  auto line = [&](const QString& text, uint32_t rgb = Stats_Blue, int flags = 0) {
    return Html_Span(QString(), text, Br, flags, size, rgb, size);
  };
  QString b;
  // The heading, the engine, the system.
  b += Html_Span(QString(), QStringLiteral("Statistics ") + Format_Date_Time(QStringLiteral("d/m/yyyy hh:nn:ss"), f.Now),
                 Br, Heading, big, Stats_Blue, size);
  // An empty version text leaves out this whole line, break included.
  b += line(db.Server_Version);
  b += line(QStringLiteral("Server Build: ") + Server_Build(db.Server_Version));
  b += line(QStringLiteral("Client Version: %1.%2").arg(db.Client_Major).arg(db.Client_Minor));
  b += line(QStringLiteral("OS: ") + f.Os);
  b += line(QStringLiteral("RAM: ") + Bytes_To_Size_Str(f.Ram));

  // This computer's name and addresses.
  b += Html_Span(QString(), QStringLiteral("Ονομασία ΗΥ: "), QString(), 0, size, Stats_Blue, size);
  b += Html_Span(QString(), f.Computer_Name, QString(), Span_Underline, size, Stats_Blue, size);
  // Written outside the span so that the breaks remain when the computer has no name.
  b += QStringLiteral("<br><br>");
  b += Table_Open + QStringLiteral("<caption>Διευθύνσεις (IP) του υπολογιστή</caption>");
  // Becomes true at the first address, so the column heads appear once, and only when there is an
  // address to list.
  bool rows = false;
  for (const TStats_Address& a : f.Addresses) {
    if (!rows)
      b += QStringLiteral("<tr><th>IP</th><th>Subnet Mask</th><th>Obtained IP</th><th>Status</th></tr><tr>");
    rows = true;
    b += Html_Span(QStringLiteral("<td>"), a.Address, QStringLiteral("</td>"), 0, size, Stats_Blue, size);
    if (!a.Mask.isEmpty()) b += Html_Span(QStringLiteral("<td>"), a.Mask, QStringLiteral("</td>"), 0, size, Stats_Blue, size);
    // Whether an address was leased has no portable source.
    b += Html_Span(QStringLiteral("<td>"), QStringLiteral("n/a"), QStringLiteral("</td>"), 0, size, Stats_Black, size);
    b += a.Down ? Html_Span(QStringLiteral("<td>"), QStringLiteral("DOWN"), QStringLiteral("</td>"), 0, size, Stats_Red, size)
                : Html_Span(QStringLiteral("<td>"), QStringLiteral("ok"), QStringLiteral("</td>"), 0, size, Stats_Black, size);
    // Closes this address's row and opens the next; the heading row above opens the first one the
    // same way.
    b += QStringLiteral("</tr><tr>");
  }
  if (!rows)
    b += Html_Span(QStringLiteral("<tr><td>"), QStringLiteral("** ΔΕΝ ΥΠΑΡΧΕΙ ΔΙΚΤΥΟ **"), QStringLiteral("</td>"), Heading,
                   size, Stats_Red, size);
  // Closes the row still open, whether it came from the last address or from the message that
  // there is no network.
  b += QStringLiteral("</tr></table>");

  // The sockets, the disks.
  b += Br + Html_Span(QString(), QStringLiteral("Sockets: BSD, kernel ") + f.Kernel, Br, 0, size, Stats_Blue, size);
  // The single space matters: an empty text would produce no break and so no blank line.
  b += line(QStringLiteral(" "), Stats_Maroon);
  b += Html_Span(Br, QStringLiteral("Disk(s) free space"), Br, Span_Underline, size, Stats_Black, size);
  for (const TStats_Disk& disk : f.Disks) {
    // A full disk with 0 bytes free is still listed; only a negative value is skipped.
    if (disk.Free < 0) continue;
    // Name, free space and mark are three spans on one line, and only the mark carries the break.
    b += Html_Span(QString(), QStringLiteral("\t") + disk.Name + QStringLiteral(": "), QString(), Span_Bold, size,
                   Stats_Black, size);
    b += Html_Span(QString(), Bytes_To_Size_Str(disk.Free), QString(), Span_Bold, size, Stats_Blue, size);
    b += Html_Span(QString(), Disk_Mark(disk.Kind), Br, 0, size, Stats_Maroon, size);
  }
  b += line(QStringLiteral(" "), Stats_Maroon);

  // The engine's memory and connections, the database's technical data.
  b += Html_Span(Br, QStringLiteral("FB Server memory usage: "), QString(), Span_Bold, size, Stats_Black, size);
  b += Html_Span(QString(), Number(db.Memory_Used), Br, Span_Bold, size, Stats_Blue, size);
  b += Html_Span(QString(), QStringLiteral("Database connections: "), QString(), Span_Bold, size, Stats_Black, size);
  b += Html_Span(QString(), QString::number(db.Attachments), Br, Span_Bold, size, Stats_Blue, size);
  // The caption must stay right behind the table tag, or Stats_Viewer_Html will not find it.
  b += Br + Table_Open + QStringLiteral("<caption>") +
       Html_Span(QString(), QStringLiteral("Database technical data"), QString(), Heading, size, Stats_Black, size) +
       QStringLiteral("</caption>");
  // The label's prefix opens the row, so a label must not be empty. The value's cell is written
  // outside the span and stays in place for an empty value.
  auto row = [&](const QString& label, const QString& value, const QString& unit = QString(), uint32_t rgb = Stats_Red) {
    b += Html_Span(QStringLiteral("<tr><td>"), label, QStringLiteral("</td>"), 0, size, Stats_Blue, size);
    b += QStringLiteral("<td>") + Html_Span(QString(), value, QString(), Span_Bold, size, rgb, size) +
         Html_Span(QString(), unit, QString(), 0, size, Stats_Blue, size) + QStringLiteral("</td></tr>");
  };
  row(QStringLiteral("Page Size"), QString::number(db.Page_Size), QStringLiteral(" bytes"));
  row(QStringLiteral("Page Buffers"), QString::number(db.Page_Buffers));
  row(QStringLiteral("ODS version"), QStringLiteral("%1.%2").arg(db.Ods_Major).arg(db.Ods_Minor));
  row(QStringLiteral("Force writes"), db.Forced_Writes ? QStringLiteral("YES") : QStringLiteral("NO"));
  row(QStringLiteral("DBSQLDialect"), QString::number(db.Sql_Dialect));
  row(QStringLiteral("OldestActiveTransaction"), Number(db.Oldest_Active));
  row(QStringLiteral("OldestTransaction"), Number(db.Oldest_Transaction));
  row(QStringLiteral("OldestSnapshot"), Number(db.Oldest_Snapshot));
  row(QStringLiteral("NextTransactionID"), Number(db.Next_Transaction));
  row(QStringLiteral("Sweep Interval: "), QString::number(db.Sweep_Interval), QStringLiteral(" transactions"));
  // The structure version picks the upper end of the gap. With major version 12, oldest active
  // 1500 and oldest transaction 1200 it is 300; up to version 10 the oldest snapshot takes the
  // place of the oldest active transaction.
  const int64_t gap = db.Ods_Major > 10 ? db.Oldest_Active - db.Oldest_Transaction
                                        : db.Oldest_Snapshot - db.Oldest_Transaction;
  row(QStringLiteral("Sweep gap (snapshot-oldest): "), Number(gap), QString(), Stats_Green);
  b += QStringLiteral("</table>");

  // The file, the program, its dates.
  b += Html_Span(Br, QStringLiteral("Database name"), Br, Heading, size, Stats_Black, size);
  b += line(db.Database_Name, Stats_Blue, Span_Bold);
  // A size of 0 is printed; a negative one leaves out label and value together.
  if (f.Database_File_Size >= 0) {
    b += Html_Span(QString(), QStringLiteral("Database size:"), QString(), Heading, size, Stats_Black, size);
    b += Html_Span(QString(), QStringLiteral(" ") + Number(f.Database_File_Size), Br, Span_Bold, size, Stats_Blue, size);
  }
  if (db.Read_Only)
    b += Html_Span(QString(), QStringLiteral("Database is ReadOnly"), QStringLiteral("<br><br>"), Span_Bold, size,
                   Stats_Red, size);
  // The label ends without a space, so each value brings its own leading one.
  auto dated = [&](const QString& label, const QString& value) {
    b += Html_Span(QString(), label, QString(), Heading, big, Stats_Maroon, size);
    b += Html_Span(QString(), value, Br, Span_Bold | Span_Italic, size, Stats_Blue, size);
  };
  dated(QStringLiteral("Program:"), QStringLiteral(" ") + f.Application_Title + QStringLiteral(" ") + f.Version);
  // The leading space separates the time from its label. In these patterns "mm" is the month and
  // "nn" the minutes.
  const QString when = QStringLiteral(" dd/mm/yyyy hh:nn:ss");
  // The flag decides, not the date, so an unset date is never printed.
  if (f.Has_Install) dated(QStringLiteral("Installation:"), Format_Date_Time(when, f.Install));
  if (f.Has_Upgrade) dated(QStringLiteral("Last upgrade:"), Format_Date_Time(when, f.Upgrade));
  dated(QStringLiteral("DB soft version:"), QStringLiteral(" ") + QString::number(f.Db_Ver));
  return b;
}

QString Stats_File_Name(const QString& folder, TDateTime today) {
  // Here the pattern is Qt's, where the month is "MM", unlike the patterns for Format_Date_Time.
  // The name holds no time of day, so a second save on the same day replaces the first.
  return folder + QStringLiteral("stats_") + To_QDate(today).toString(QStringLiteral("ddMMyy")) + QStringLiteral(".htm");
}

QString Stats_Caption(int language) {
  return Text(language, "Statistics (file info)", "Statistik (Datei-Info)", "Στατιστικά (πληροφορίες αρχείου)");
}
QString Stats_Dates_Caption(int language) { return Text(language, "Dates", "Reisedaten", "Ημερομηνίες"); }
QString Stats_Email_Caption(int language) {
  return Text(language, "Send by email", "Senden per Email", "Αποστολή με email");
}
QString Stats_Save_Caption(int language) { return Text(language, "Save", "Speichern", "Αποθήκευση"); }
QString Stats_Close_Caption(int language) { return Text(language, "Close", "Schliessen", "Κλείσιμο"); }

QString Stats_Mail_Body(const QString& page) { return page + QStringLiteral("\r\n"); }

std::vector<QString> Stats_Mail_Files(const QString& stats_file, const QString& archive, bool with_logs,
                                      bool archive_packed) {
  std::vector<QString> files{stats_file};
  // With the box ticked but the packing failed, the page goes alone.
  if (with_logs && archive_packed) files.push_back(archive);
  return files;
}

// Any code but 0 is an error, including the -1 that stands for a missing hook or data module.
QString Stats_Zip_Message(int code, const QString& archive) {
  if (code == 0) return QStringLiteral("Log files successfully zipped in file\n") + archive;
  return QStringLiteral("Errornum %1\n").arg(code) + Zip_Error_Text(code);
}

}  // namespace zento
