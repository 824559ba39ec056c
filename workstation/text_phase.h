#pragma once
// The text phase of the link to the main station, as a step machine over the bytes that
// arrive: the file list and versions, the downloads of the allow-listed files, the
// parameters, and the switch to the record phase with "##READY". It sends through its
// host and keeps no socket, so it runs the same over TLS, a plain socket or a test.
//
// A line that begins with "-" is the station's error answer: the file or parameter it
// answers is skipped. A name line counts only by its base name and only as the file
// asked for; a size line must be a number no larger than Max_Served_File_Size. Anything
// else ends the session (the host closes it and retries).

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

#include "workstation/served_files.h"

namespace zento::ws {

struct TText_Phase_Host {
  std::function<void(const QByteArray& line)> Send;  // one line, its line end included
  std::function<void(const QString& text)> Log;
  std::function<void(const QString& text)> Show_State;  // Connect_Label
  // The station's DATABASEPATH when it differs from the current one.
  std::function<void(const QString& path)> Database_Path;
  // The program's new copy was saved: hand over to the upgrader; nothing more is sent.
  std::function<void(const QString& new_program)> Start_Upgrader;
  // "##READY" was sent: the record phase begins (the host sends the hello).
  std::function<void()> Ready;
  // The session must end.
  std::function<void(const QString& why)> Fail;
};

// The local version of a served file as "XXXX:XXXX:XXXX:XXXX" (four 16-bit words in
// upper-case hex), or nothing when the file or its version stamp is missing.
QString Version_Words_Text(uint16_t major, uint16_t minor, uint16_t release, uint16_t build);

class TText_Phase {
 public:
  enum class TPhase { Idle, Lines, File_Bytes, Params, Records, Stopped };

  TText_Phase(TText_Phase_Host host, QString program_folder, bool executables_allowed);

  // The local version of a served file (the running program's for the program).
  std::function<std::optional<QString>(const TServed_File& file)> Local_Version;
  QString Database_Path_Now;  // DBPATH as the settings hold it

  // Sends "GETFILELIST".
  void Start();
  // Takes the bytes of one arrival; once the record phase begins the bytes after
  // "##READY"'s answer stay for Take_Record_Bytes.
  void Feed(const QByteArray& bytes);
  QByteArray Take_Record_Bytes();
  TPhase Phase() const { return phase_; }
  bool In_Text_Phase() const { return phase_ == TPhase::Lines || phase_ == TPhase::File_Bytes || phase_ == TPhase::Params; }
  // Bytes kept for the next arrival (at most one unfinished line).
  int Pending() const { return static_cast<int>(pending_.size()); }

 private:
  void Line(const QString& line);
  void File_Line(const QString& line);
  void Param_Line(const QString& line);
  void Send_Next();
  void Send_Next_Param();
  void Take_File_Bytes();
  void Save_Download();
  void Fail(const QString& why);
  void Send(const QString& line);

  TText_Phase_Host host_;
  QString program_folder_;
  bool executables_allowed_;
  TPhase phase_ = TPhase::Idle;
  QByteArray pending_;
  std::deque<QString> files_;
  std::deque<QString> params_;
  QString asked_;         // the file of the last "#GIVE"
  QString current_name_;  // the name line of the download
  qint64 size_ = 0;
  QByteArray buffer_;
};

}  // namespace zento::ws
