// SQL text lives in database/ and in authgate's own database file only: every other
// folder calls named routines of the data module. The source tree (ZENTO_SOURCE_DIR)
// is read and the string literals of each statement are looked at for SQL; comments do
// not count, and tests, the test kit and the benchmarks may set up their tables in SQL.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace zento {
namespace {

// The string literals of each statement of a C++ source (up to its ';' or brace), joined
// by a space, with the line the statement starts on; comments, character literals and
// preprocessor lines are skipped, raw strings are read whole.
struct TStatement_Text {
  int line = 0;
  QString literals;
};

QList<TStatement_Text> Statement_Literals(const QString& source) {
  QList<TStatement_Text> out;
  TStatement_Text current;
  int line = 1;
  bool line_start = true;  // only blanks so far on this line
  const auto flush = [&] {
    if (!current.literals.isEmpty()) out << current;
    current = {};
  };
  const qsizetype n = source.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = source[i];
    const QChar next = i + 1 < n ? source[i + 1] : QChar();
    const bool first_on_line = line_start;
    line_start = c == u'\n' || (line_start && c.isSpace());
    if (c == u'\n') {
      ++line;
    } else if (c == u'#' && first_on_line) {
      // A preprocessor line: its include names are no statement's text.
      while (i + 1 < n && source[i + 1] != u'\n') ++i;
    } else if (c == u'/' && next == u'/') {
      while (i + 1 < n && source[i + 1] != u'\n') ++i;
    } else if (c == u'/' && next == u'*') {
      for (i += 2; i + 1 < n && !(source[i] == u'*' && source[i + 1] == u'/'); ++i)
        if (source[i] == u'\n') ++line;
      ++i;
    } else if (c == u'\'') {
      for (++i; i < n && source[i] != u'\''; ++i)
        if (source[i] == u'\\') ++i;
    } else if (c == u'"') {
      if (current.literals.isEmpty()) current.line = line;
      QString text;
      const bool raw = i > 0 && source[i - 1] == u'R';
      if (raw) {
        // R"delim( ... )delim"
        const qsizetype open = source.indexOf(u'(', i);
        const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
        const qsizetype end = source.indexOf(close, open);
        text = source.mid(open + 1, end - open - 1);
        line += static_cast<int>(text.count(u'\n'));
        i = end + close.size() - 1;
      } else {
        for (++i; i < n && source[i] != u'"'; ++i) {
          if (source[i] == u'\\' && i + 1 < n) text += source[++i];
          else text += source[i];
        }
      }
      current.literals += text + u' ';
    } else if (c == u';' || c == u'{' || c == u'}') {
      flush();
    }
  }
  flush();
  return out;
}

// SQL as this code writes it: its key words all in lower or all in upper case (a text
// for people that begins "Select ... from" is none), a select's column list within one
// sentence.
bool Looks_Like_Sql(const QString& text) {
  const auto sql_of = [](bool upper) {
    QString pattern = QStringLiteral(
        R"(\b%select\s[^.!?;:]*?\s%from\s|\b%insert\s+%into\s|\b%update\s+%or\s+%insert\s|)"
        R"(\b%update\s+\S+\s+%set\s|\b%delete\s+%from\s|\b%execute\s+%procedure\s)");
    for (const char* word : {"select", "from", "insert", "into", "update", "or", "set", "delete", "execute", "procedure"}) {
      const QString key = QString::fromLatin1(word);
      pattern.replace(u'%' + key, upper ? key.toUpper() : key);
    }
    return QRegularExpression(pattern);
  };
  static const QRegularExpression lower = sql_of(false);
  static const QRegularExpression upper = sql_of(true);
  return lower.match(text).hasMatch() || upper.match(text).hasMatch();
}

// Where SQL may stand: the data module's folder, authgate's own database file, and the
// code that only sets up databases for tests and benchmarks.
bool Sql_Allowed(const QString& path) {
  static const QRegularExpression allowed(
      QStringLiteral(R"(^(database/|authgate/radius_database\.(h|cpp)$|testkit/|bench/)|/tests/)"));
  return allowed.match(path).hasMatch();
}

TEST(SqlLocationTest, TheScannerFindsSqlInLiteralsOnly) {
  const QString sample = QStringLiteral(
      "// update ROOMS set X=1 where AA=1 (a comment)\n"
      "/* insert into NEW_LOG values (1) */\n"
      "#include \"select_from.h\"\n"
      "const char c = '\"';\n"
      "Log(QStringLiteral(\"a room was selected from the grid. Select another from the list\"));\n"
      "Run(QStringLiteral(\"update ROOMS set \") + columns +\n"
      "    QStringLiteral(\" where AA=?\"));\n"
      "Run(R\"(delete from EXTRA_KEYS where MAGIC_AA = ?)\");\n"
      "Run(\"select AA \" \"from ROOMS\");\n");
  QList<int> lines;
  for (const TStatement_Text& statement : Statement_Literals(sample))
    if (Looks_Like_Sql(statement.literals)) lines << statement.line;
  EXPECT_EQ(lines, QList<int>({6, 8, 9}));
  EXPECT_TRUE(Sql_Allowed(QStringLiteral("database/data_module_rooms.cpp")));
  EXPECT_TRUE(Sql_Allowed(QStringLiteral("devicelink/tests/client_thread_db_test.cpp")));
  EXPECT_FALSE(Sql_Allowed(QStringLiteral("devicelink/connection/client_thread_shared.cpp")));
  EXPECT_FALSE(Sql_Allowed(QStringLiteral("authgate/accounting_worker.cpp")));
}

TEST(SqlLocationTest, NoSqlOutsideTheDataModuleAndTheRadiusDatabaseFile) {
  const QString root = qEnvironmentVariable("ZENTO_SOURCE_DIR");
  ASSERT_FALSE(root.isEmpty()) << "ZENTO_SOURCE_DIR is not set";
  QStringList found;
  int files = 0;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next().mid(root.size() + 1);
    // Build folders and the repository's own data are not sources.
    if (path.startsWith(QLatin1String("build")) || path.startsWith(u'.')) continue;
    ++files;
    if (Sql_Allowed(path)) continue;
    QFile file(it.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    for (const TStatement_Text& statement : Statement_Literals(QString::fromUtf8(file.readAll())))
      if (Looks_Like_Sql(statement.literals))
        found << QStringLiteral("%1:%2: %3").arg(path).arg(statement.line).arg(statement.literals.trimmed());
  }
  EXPECT_GT(files, 200) << "the source tree was not found at " << root.toStdString();
  EXPECT_TRUE(found.isEmpty()) << "SQL text outside database/:\n" << found.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zento
