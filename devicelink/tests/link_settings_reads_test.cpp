// The code of the connection threads (their loop, the status reports, the output rules)
// reads the published settings snapshot (core/link_settings.h), never the global
// Settings the main thread writes. The source tree (ZENTO_SOURCE_DIR) is read; comments
// and string literals do not count.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace zento {
namespace {

// The source with its comments and string and character literals blanked, lines kept.
QString Code_Only(const QString& source) {
  QString out;
  out.reserve(source.size());
  const qsizetype n = source.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = source[i];
    const QChar next = i + 1 < n ? source[i + 1] : QChar();
    if (c == u'/' && next == u'/') {
      while (i + 1 < n && source[i + 1] != u'\n') ++i;
    } else if (c == u'/' && next == u'*') {
      for (i += 2; i + 1 < n && !(source[i] == u'*' && source[i + 1] == u'/'); ++i)
        if (source[i] == u'\n') out += u'\n';
      ++i;
    } else if (c == u'"' || c == u'\'') {
      for (++i; i < n && source[i] != c; ++i)
        if (source[i] == u'\\') ++i;
      out += u' ';
    } else {
      out += c;
    }
  }
  return out;
}

// The lines of `source` that name the global Settings.
QList<int> Global_Settings_Lines(const QString& source) {
  static const QRegularExpression global(QStringLiteral(R"(\bSettings\b)"));
  QList<int> lines;
  const QStringList code = Code_Only(source).split(u'\n');
  for (int i = 0; i < code.size(); ++i)
    if (global.match(code[i]).hasMatch()) lines << i + 1;
  return lines;
}

TEST(LinkSettingsReadsTest, TheScannerSeesTheGlobalInCodeOnly) {
  const QString sample = QStringLiteral(
      "// Settings.CONTR_YES in a comment\n"
      "/* Settings.TEMP_SHOW\n   in a block */\n"
      "Log(\"Settings.MOD_KIND\");\n"
      "if (Link_Settings()->CONTR_YES && r.Config().TEMP_SHOW) Post(Settings_Window());\n"
      "const TLink_Settings& settings = report.Config();\n"
      "if (Settings.TEMP_SHOW) mask |= 1;\n"
      "Settings = next;\n");
  EXPECT_EQ(Global_Settings_Lines(sample), QList<int>({7, 8}));
}

TEST(LinkSettingsReadsTest, TheConnectionThreadsReadOnlyTheSnapshot) {
  const QString root = qEnvironmentVariable("ZENTO_SOURCE_DIR");
  ASSERT_FALSE(root.isEmpty()) << "ZENTO_SOURCE_DIR is not set";
  QStringList found;
  int files = 0;
  for (const char* folder : {"devicelink/connection", "devicelink/status", "devicelink/outputs", "core/outputs"}) {
    QDirIterator it(root + u'/' + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files);
    while (it.hasNext()) {
      const QString path = it.next().mid(root.size() + 1);
      ++files;
      QFile file(it.filePath());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
      for (int line : Global_Settings_Lines(QString::fromUtf8(file.readAll())))
        found << QStringLiteral("%1:%2").arg(path).arg(line);
    }
  }
  EXPECT_GT(files, 20) << "the source tree was not found at " << root.toStdString();
  EXPECT_TRUE(found.isEmpty()) << "the global Settings read by the connection threads' code:\n"
                               << found.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zento
