#pragma once
// The log lines of authgate and where they go. Every line has a level as syslog counts
// it. authgate runs under systemd, which hands its standard error to the journal; the
// journal reads a leading "<N>" as the line's level (the sd-daemon convention), so that
// "journalctl -u authgate -p warning" shows what went wrong and the packet dumps stay
// at the debug level.

#include <QByteArray>
#include <QString>

namespace zento::radius {

enum class LogLevel {
  Error = 3,    // something the service needs does not work (the database, a port)
  Warning = 4,  // refused input, a setting that is ignored, work not done
  Notice = 5,   // a change of state worth seeing (database lent out and back)
  Info = 6,     // the normal course (started, loaded, accounts added)
  Debug = 7,    // every datagram and answer
};

// The text as lines for standard error: every line of it (a "\r" or "\n" starts a new
// one, as in the packet dumps) with the level's "<N>" in front, UTF-8.
QByteArray Journal_Lines(LogLevel level, const QString& text);

// Writes Journal_Lines to standard error in one write.
void Log_To_Stderr(LogLevel level, const QString& text);

}  // namespace zento::radius
