#pragma once
// TCpu_Meter: the computer's CPU usage for the status bar, from the "cpu" line of
// /proc/stat: the busy share of the time since the last reading.

#include <QString>

#include <cstdint>
#include <optional>

namespace zento {

class TCpu_Meter {
 public:
  // stat_path: the file to read (another one in tests).
  explicit TCpu_Meter(QString stat_path = QStringLiteral("/proc/stat"));

  // The usage in percent since the last call (the first call: since the computer
  // started); none when the file cannot be read.
  std::optional<double> Usage();

  // The busy and total times of a "cpu" line; false for another line.
  static bool Parse_Cpu_Line(const QByteArray& line, uint64_t& busy, uint64_t& total);

 private:
  QString path_;
  uint64_t last_busy_ = 0;
  uint64_t last_total_ = 0;
};

}  // namespace zento
