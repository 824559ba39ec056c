#pragma once
// "destroy.log" in the program folder: how far the main station's last shutdown came.
// The start rewrites it with the version and the start time; the shutdown appends one
// line per step, each written and closed at once, so the file is complete up to the
// last step reached. A file that cannot be written is skipped; nothing else depends on it.

#include <QDateTime>
#include <QString>

namespace zento {

class TDestroy_Log {
 public:
  explicit TDestroy_Log(QString path) : path_(std::move(path)) {}

  // "Zento net Version: " + the short version and the time as "dd/mm/yyyy hh:nn:ss".
  bool Start(const QString& short_version, const QDateTime& now);
  // The step's text (it ends with "["), the time as "hh:nn:ss.zzz" and "]".
  bool Step(const QString& text, const QTime& now);
  bool Step(const QString& text) { return Step(text, QTime::currentTime()); }

  const QString& Path() const { return path_; }

 private:
  bool Write(const QString& line, bool append);

  QString path_;
};

}  // namespace zento
