#include "mainwindow/station_database.h"

#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/services/data_module.h"
#include "core/services/debug_log.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "database/services/message_box.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace zento {

namespace {

// Long enough for any answer from this computer; a refused port answers at once.
constexpr int Server_Connect_Timeout_Ms = 5000;

void Wait_With_Events(int ms) {
  // A modal pause: the program's own events (stop requests among them) go on meanwhile.
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

QString Apply_Data_Folder_Argument(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().isEmpty()) return QString();
  const QFileInfo folder(arguments.first());
  if (!folder.isDir()) return arguments.first();
  Data_Folder = QDir::cleanPath(folder.absoluteFilePath());
  if (!Data_Folder.endsWith(QLatin1Char('/'))) Data_Folder += QLatin1Char('/');
  return QString();
}

StationDatabase::StationDatabase() : StationDatabase(Database_Server_Answers, Wait_With_Events) {}

StationDatabase::StationDatabase(Server_Probe probe, Wait wait)
    : probe_(std::move(probe)), wait_(std::move(wait)) {}

StationDatabase::~StationDatabase() { Stop(); }

bool StationDatabase::Database_Server_Answers() {
  QTcpSocket socket;
  socket.connectToHost(QHostAddress(QHostAddress::LocalHost), Server_Port);
  const bool answered = socket.waitForConnected(Server_Connect_Timeout_Ms);
  socket.abort();
  return answered;
}

bool StationDatabase::Check_Database_Server() {
  if (server_check_) return server_check_();
  for (int attempt = 1; attempt <= Server_Tries; ++attempt) {
    if (probe_ && probe_()) return true;
    Debug_Line(QStringLiteral("The database server does not answer on 127.0.0.1:%1 (%2/%3)")
                      .arg(Server_Port)
                      .arg(attempt)
                      .arg(Server_Tries));
    if (attempt < Server_Tries && wait_) wait_(Server_Retry_Ms);
  }
  return false;
}

bool StationDatabase::Fail(const QString& text) {
  failure_text_ = text;
  return false;
}

bool StationDatabase::Start(const QStringList& arguments) {
  if (data_module_) return true;
  failure_text_.clear();
  Apply_Data_Folder_Argument(arguments);

  Tdm1::TSetup setup = Tdm1::Default_Setup();
  if (!setup.Embedded && !Check_Database_Server()) {
    const QString text =
        QStringLiteral("The database server does not answer on 127.0.0.1:%1.").arg(Server_Port);
    Message_Box().Show_Message(text, Lang_Table[LANG_ERROR], Msg_Icon_Error);
    return Fail(text);
  }

  data_module_ = std::make_unique<Tdm1>(std::move(setup));
  switch (data_module_->Start_Result()) {
    case TDb_Start_Result::Connected:
      break;
    case TDb_Start_Result::No_Connection:
      // The station would run without storing a single event: it does not start.
      data_module_.reset();
      return Fail(QStringLiteral("The database could not be opened: ") + Data_Folder +
                  QStringLiteral("data.fdb"));
    case TDb_Start_Result::Upgrade_Failed:
      data_module_.reset();
      return Fail(QStringLiteral("The database could not be brought to the current version: ") +
                  Data_Folder + QStringLiteral("data.fdb"));
  }

  // From here on the core model's changes are written through the data module.
  if (data_module_install_)
    data_module_install_(data_module_.get());
  else
    Install<TDataModuleService>(data_module_.get());
  data_module_->Save_Install_Dates();
  data_module_->Make_Install_GUID();
  data_module_->Count_Users();

  // Settings that cannot be read keep their built-in values; the station still runs.
  if (!data_module_->Load_Settings())
    Debug_Line(QStringLiteral("The settings were not read completely: ") +
                      data_module_->Last_Settings_Error().message(),
               -1, 1);

  if (!sql_thread_) {
    sql_thread_ = Make_DB_Thread(*data_module_);
    sql_thread_->start();
    DB_Thread = sql_thread_.get();
  }
  if (load_model_at_start_) Load_Model();
  return true;
}

void StationDatabase::Load_Model() {
  if (!data_module_) return;
  Tdm1& dm = *data_module_;
  // The rooms first: the staff's lodging slots, the relations, names and captions that
  // follow attach to them.
  if (!dm.Load_Rooms())
    Debug_Line(QStringLiteral("The rooms were not read completely (the error is in db_errors.log)"), -1, 1);
  dm.Load_Staff();
  dm.Load_Auto_Rel();
  dm.Load_IO_Names();
  dm.Load_Auto_Col_Names();
  dm.Load_Terminals();
  dm.Load_Quarlen_Table();
  dm.Load_KO_Data();
}

void StationDatabase::Stop() {
  Stop_SQL_Thread();
  if (data_module_) {
    if (data_module_install_)
      data_module_install_(nullptr);
    else
      Remove<TDataModuleService>(data_module_.get());
  }
  data_module_.reset();
}

void StationDatabase::Stop_SQL_Thread() {
  if (sql_thread_) {
    // Writers from here on run on the main connection; what is queued runs once more.
    DB_Thread = nullptr;
    sql_thread_->Stop();
    sql_thread_->wait();
    sql_thread_.reset();
  }
}

}  // namespace zento
