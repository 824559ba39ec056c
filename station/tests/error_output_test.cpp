// What the main station writes to its error output (and so to the journal): the plain
// text of its debug lines and message boxes, one line each, whatever markup they carry
// for the windows.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

#include "core/routines/text_routines.h"
#include "station/adapters/error_output.h"
#include "station/adapters/station_debug_log.h"

namespace zento {
namespace {

TEST(ErrorOutput, LinesLoseTheirMarkupAndKeepTheirText) {
  const struct {
    QString line;
    QString shown;
  } cases[] = {
      {Font_Color_Tag(QStringLiteral("clRed")) + QStringLiteral("<b>Error=</b> 10061"), QStringLiteral("Error= 10061")},
      {QStringLiteral("<FONT COLOR=clBlue>IP:</font><B>10.0.0.1</B> <u>Port</u> <i>x</i>"),
       QStringLiteral("IP:10.0.0.1 Port x")},
      {QStringLiteral("HID &lt;- : <font color=\"blue\">AA 01</font> &amp; &quot;ok&quot; &#39;"),
       QStringLiteral("HID <- : AA 01 & \"ok\" '")},
      // Line breaks of every kind give one line, the parts a blank apart.
      {QStringLiteral("first<br>second<BR/>third<br />fourth"), QStringLiteral("first second third fourth")},
      {QStringLiteral("TCP port: 1200 is occupied\rSelect another\r\n\nport"),
       QStringLiteral("TCP port: 1200 is occupied Select another port")},
      {QStringLiteral("ends with a break<br>"), QStringLiteral("ends with a break")},
      {QStringLiteral("<br>starts with one"), QStringLiteral("starts with one")},
      {QStringLiteral("a blank then<br> a break"), QStringLiteral("a blank then a break")},
      // What only looks like markup stays: comparisons, unknown tags and entities, a
      // tag left open, a decoded "&lt;b&gt;" that is a guest's text.
      {QStringLiteral("x < y > z"), QStringLiteral("x < y > z")},
      {QStringLiteral("<script>&nbsp;&lt;b&gt;"), QStringLiteral("<script>&nbsp;<b>")},
      {QStringLiteral("open <b"), QStringLiteral("open <b")},
      {QStringLiteral("<fontcolor=red>"), QStringLiteral("<fontcolor=red>")},
      {QString(), QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(Error_Output_Text(c.line), c.shown) << c.line.toStdString();
}

// The error output as the process writes it, while the test runs.
class Captured_Error_Output {
 public:
  Captured_Error_Output() {
    path_ = dir_.filePath(QStringLiteral("stderr"));
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    std::FILE* file = std::fopen(qPrintable(path_), "w");
    ::dup2(::fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  ~Captured_Error_Output() { Restore(); }
  QString Text() {
    Restore();
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  QTemporaryDir dir_;
  QString path_;
  int saved_ = -1;
};

TEST(ErrorOutput, DebugLinesReachItAsPlainLines) {
  TStation_Debug_Log log;
  Captured_Error_Output output;
  log.Add_Debug_Line(QStringLiteral("FIAS_Socket: ") + Font_Color_Tag(QStringLiteral("clGreen")) +
                         QStringLiteral("<b>LS</b><br>") + Font_Color_Tag(QStringLiteral("clBlack")) + QStringLiteral("sent"),
                     -1, 0);
  Write_Error_Output(QStringLiteral("ERROR: <u>Database</u>\rnot found"));
  EXPECT_EQ(output.Text(), QStringLiteral("ZENTO CS: debug [-1/0] FIAS_Socket: LS sent\n"
                                          "ZENTO CS: ERROR: Database not found\n"));
}

}  // namespace
}  // namespace zento
