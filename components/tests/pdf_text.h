#pragma once
// The text of a PDF file page by page, as pdftotext (poppler-utils) reads it: a reader
// of PDF files that the report layer did not write.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace zento::test {

// The pages' texts; empty when the file could not be read (the reason in *why).
inline QStringList Pdf_Page_Texts(const QString& file_name, QString* why = nullptr) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    if (why) *why = QStringLiteral("pdftotext is missing: scripts/install-deps installs poppler-utils");
    return {};
  }
  QProcess process;
  process.start(tool, {QStringLiteral("-layout"), file_name, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    if (why) *why = QString::fromUtf8(process.readAllStandardError());
    return {};
  }
  QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

}  // namespace zento::test
