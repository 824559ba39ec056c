#pragma once
// Report templates: a report's page set-up, bands, text and line objects kept in a file
// (JSON, described in REPORT_MODEL.md, "Templates"), so that a hotel can change a
// printout's layout without a new program. The loader refuses a file it cannot use and
// says why; the "[NAME]" fields of the texts are answered by the caller as they print.
//
//   TTemplate_Report sheet;
//   QString why;
//   if (!sheet.Load(folder + "/internet.frf", &why)) { /* show why */ }
//   sheet.OnGetValue = [&](const QString& name, int, QString& value) { ... };
//   if (sheet.Prepare()) Preview_Report(sheet.Prepared());

#include <QByteArray>
#include <QString>

#include <functional>

#include "components/report/report_logic.h"

namespace zento {

struct TPreparedReport;

// The largest template file read.
inline constexpr qint64 Report_Template_Max_Bytes = 1024 * 1024;

// Reads a template into `report` (cleared first, its page set-up replaced). False with
// the reason when the text is not a template this layer can print; the report then holds
// no band.
bool Read_Report_Template(const QByteArray& bytes, TReport& report, QString* why);
// The same from a file; the reason also says when the file is missing or unreadable.
bool Load_Report_Template(const QString& path, TReport& report, QString* why);

// A loaded template with the records of its data band and its fields.
class TTemplate_Report {
 public:
  TTemplate_Report();
  TTemplate_Report(const TTemplate_Report&) = delete;
  TTemplate_Report& operator=(const TTemplate_Report&) = delete;

  bool Load(const QString& path, QString* why);
  bool Read(const QByteArray& bytes, QString* why);

  // How many records the master data band prints (0 until set).
  void Set_Row_Count(int rows) { rows_.RangeEndCount = rows; }
  // A "[NAME]" field: true with its value when the caller knows the name. `row` is the
  // record the data band is at (from 0), for the fields of the records.
  using TGetValueEvent = std::function<bool(const QString& name, int row, QString& value)>;
  TGetValueEvent OnGetValue;

  // Lays the template out; false when nothing is loaded.
  bool Prepare();
  const TPreparedReport& Prepared() const { return report_.Prepared(); }
  TReport& Report() { return report_; }

 private:
  void Bind();
  // A "[...]" the caller did not answer, as an expression (fields are the caller's names).
  bool Evaluate(const QString& text, QString& value);

  TReport report_;
  TReportUserDataSource rows_;
};

}  // namespace zento
