// A report template whose data band calls a report function on each record's field,
// printed to PDF and read back with pdftotext.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "admin/report_functions/my_function_library_logic.h"
#include "components/report/report_render_logic.h"
#include "components/report/report_template_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class ReportTemplateFunctionsTest : public testkit::QtAppTest {};

TEST_F(ReportTemplateFunctionsTest, TheDataBandPrintsTheWordsOfEachRecord) {
  TMyFunctionLibrary library;
  Register_Report_Functions(&library);
  TTemplate_Report sheet;
  QString why;
  // The brackets nest: the outer pair holds an expression, and the [PRICE] inside it is a field
  // whose value is the function's argument.
  ASSERT_TRUE(sheet.Read(R"({"zento_report": 1, "bands": [
      {"kind": "master_data", "height": 20, "objects": [
        {"type": "text", "name": "W", "left": 0, "top": 0, "width": 700, "height": 18,
         "text": "[ROOM]: [OLOGRAFOS([PRICE])] [UNKNOWN]"}]}]})",
                         &why))
      << why.toStdString();
  const QStringList prices = {QStringLiteral("110"), QStringLiteral("20500")};
  sheet.Set_Row_Count(2);
  // Rows count from 0, so row 0 gives Room 101 with 110 and row 1 gives Room 102 with 20500.
  // Returning false says the name is unknown, which is what leaves [UNKNOWN] in the print. The
  // list is captured by reference and must live until the report is prepared.
  sheet.OnGetValue = [&prices](const QString& name, int row, QString& value) {
    if (name == QLatin1String("PRICE")) value = prices.value(row);
    else if (name == QLatin1String("ROOM")) value = QStringLiteral("Room %1").arg(101 + row);
    else return false;
    return true;
  };
  ASSERT_TRUE(sheet.Prepare());
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("words.pdf"));
  ASSERT_TRUE(Export_Report_Pdf(sheet.Prepared(), pdf, &why)) << why.toStdString();
  QProcess text;
  // The final "-" sends the text to standard output, where it is read below. pdftotext has to be
  // installed, or the wait fails the test.
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString out = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(out.contains(QStringLiteral("Room 101: εκατόν δέκα ευρώ"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("Room 102: είκοσι χιλιάδες πεντακόσια ευρώ"))) << out.toStdString();
  // A name nobody knows prints as it stands.
  EXPECT_TRUE(out.contains(QStringLiteral("[UNKNOWN]")));
  // The library is a local, so the registry must drop its address before the test returns.
  Unregister_Report_Functions(&library);
}

}  // namespace
}  // namespace zento
