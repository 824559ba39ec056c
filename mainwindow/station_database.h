#pragma once
// The main station's database for the life of the program. At start: the data folder
// (the first command-line argument when it names an existing folder), in a server
// installation the check that the database server answers, the data module (connect or
// create "data.fdb", schema upgrade) installed as the core model's data module (by the
// program's install table, station/station_services.h, or by itself when started alone), the
// install records and the operator count, the settings, the SQL thread and the live
// model. At the end the SQL thread runs its queue once more and ends before the data
// module is freed. No windows here: what the user must read goes to the installed message
// boxes and debug log.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

namespace zento {

class Tdm1;
class TDB_Thread;

// Makes Data_Folder the folder named by the first argument (the command line without the
// program itself) when that is an existing folder; anything else leaves it as it is.
// Returns the argument it did not take (one that is not a folder), for the program to
// warn of; empty when it took the argument or there was none.
QString Apply_Data_Folder_Argument(const QStringList& arguments);

class StationDatabase {
 public:
  // One connection attempt to the database server; true when it answered.
  using Server_Probe = std::function<bool()>;
  // The pause between two attempts.
  using Wait = std::function<void(int ms)>;

  static constexpr int Server_Tries = 3;
  static constexpr int Server_Retry_Ms = 10000;
  static constexpr uint16_t Server_Port = 3050;

  // The real probe (Database_Server_Answers) and a wait that keeps the event loop going.
  StationDatabase();
  StationDatabase(Server_Probe probe, Wait wait);
  // Stop().
  ~StationDatabase();
  StationDatabase(const StationDatabase&) = delete;
  StationDatabase& operator=(const StationDatabase&) = delete;

  // The check that replaces the probes of Check_Database_Server (the main window's check
  // window); empty: the probes.
  void Use_Server_Check(std::function<bool()> check) { server_check_ = std::move(check); }
  // Off: Start leaves the live model to the caller's Load_Model (start-up stage two).
  void Set_Load_Model_At_Start(bool on) { load_model_at_start_ = on; }
  // Where the data module goes as the core model's: called with it once it is connected
  // (before anything is read or written through the core model) and with null before it
  // is freed. Unset (a database started alone, as the tests and benchmarks start it), the
  // database installs it itself.
  using Data_Module_Install = std::function<void(Tdm1* module)>;
  void Use_Data_Module_Install(Data_Module_Install install) { data_module_install_ = std::move(install); }

  // The start sequence; false when the program cannot go on (Failure_Text says why, and
  // the data module has shown its own message). Main thread, once.
  bool Start(const QStringList& arguments);
  // The live model from the database, in the order of the second start-up stage: the
  // rooms (with their outputs, wake-up calls, Internet accounts, families, guests, shared
  // keys and the e-mail recipients), the staff with their lodging slots and network
  // rooms, the automation relations, the output names and
  // column captions, the terminals, the encoders and the KO map. Start runs it once the
  // SQL thread is up; it expects empty lists.
  void Load_Model();
  // The SQL thread stopped and waited for (it runs its queue once more), then the data
  // module freed. Nothing when nothing was started; safe to call twice.
  void Stop();
  // The SQL thread alone stopped and waited for (its queue runs once more); Stop then
  // frees the data module.
  void Stop_SQL_Thread();

  const QString& Failure_Text() const { return failure_text_; }
  Tdm1* Data_Module() const { return data_module_.get(); }
  TDB_Thread* SQL_Thread() const { return sql_thread_.get(); }

  // True when the server answers within Server_Tries attempts, Server_Retry_Ms apart.
  bool Check_Database_Server();
  // One TCP connection to the database server on 127.0.0.1, within the system's time-out.
  static bool Database_Server_Answers();

 private:
  bool Fail(const QString& text);

  Server_Probe probe_;
  Wait wait_;
  std::function<bool()> server_check_;
  bool load_model_at_start_ = true;
  Data_Module_Install data_module_install_;
  std::unique_ptr<Tdm1> data_module_;
  std::unique_ptr<TDB_Thread> sql_thread_;
  QString failure_text_;
};

}  // namespace zento
