#include "mainwindow/cpu_meter.h"

#include <QFile>
#include <QList>

namespace zento {

TCpu_Meter::TCpu_Meter(QString stat_path) : path_(std::move(stat_path)) {}

bool TCpu_Meter::Parse_Cpu_Line(const QByteArray& line, uint64_t& busy, uint64_t& total) {
  const QList<QByteArray> fields = line.simplified().split(' ');
  if (fields.size() < 5 || fields[0] != "cpu") return false;
  total = 0;
  uint64_t idle = 0;
  for (int i = 1; i < fields.size(); ++i) {
    bool ok = false;
    const uint64_t value = fields[i].toULongLong(&ok);
    if (!ok) return false;
    // user nice system idle iowait irq softirq steal guest guest_nice: the guest times
    // are already in user and nice.
    if (i <= 8) total += value;
    if (i == 4 || i == 5) idle += value;
  }
  busy = total - idle;
  return true;
}

std::optional<double> TCpu_Meter::Usage() {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  uint64_t busy = 0, total = 0;
  if (!Parse_Cpu_Line(file.readLine(), busy, total)) return std::nullopt;
  // Counters that went back (another kernel's file, a test's) count as no time.
  const bool forward = busy >= last_busy_ && total >= last_total_;
  const uint64_t busy_delta = forward ? busy - last_busy_ : 0;
  const uint64_t total_delta = forward ? total - last_total_ : 0;
  last_busy_ = busy;
  last_total_ = total;
  if (total_delta == 0) return 0.0;
  return 100.0 * static_cast<double>(busy_delta) / static_cast<double>(total_delta);
}

}  // namespace zento
