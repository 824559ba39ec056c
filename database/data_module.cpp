/*
 * Builds the module around its main connection and takes it down again. The constructor settles
 * what the connection depends on (engine folder, database name, login, error hook) before
 * Connect_And_Upgrade, its last step. The mode held in the setup, embedded or server, decides the
 * form of the database name and whether a password is passed.
 */
#include "database/data_module.h"

#include "core/routines/file_version.h"
#include "core/rooms/global_lists.h"
#include "database/fb/fb_client.h"
#include "database/schema_baseline.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace zento {

std::atomic<bool> DB_INIT{false};
Tdm1* dm1 = nullptr;

bool Tdm1::Is_Embedded_Installation(const QString& program_folder) {
  return QFileInfo::exists(program_folder + QStringLiteral("firebird/firebird.conf"));
}

Tdm1::TSetup Tdm1::Default_Setup() {
  TSetup setup;
  setup.Program_Folder = Program_Folder;
  setup.Data_Folder = Data_Folder;
  setup.Embedded = Is_Embedded_Installation(Program_Folder);
  setup.Install = TDb_Install_Settings::Load(Program_Folder);
  setup.App_Title = QCoreApplication::applicationName();
  if (setup.App_Title.isEmpty()) setup.App_Title = QStringLiteral("ZENTO_CS");
  setup.App_Version = Version_Str();
  setup.Create_Schema = [](FbAttachment& attachment) { return createBaselineSchema(attachment); };
  setup.Upgrade_Schema = Run_Schema_Upgrade;
  return setup;
}

Tdm1::Tdm1(TSetup setup) : setup_(std::move(setup)) {
  // Set before the connect below, so that code run by the schema upgrade can already reach the
  // module.
  dm1 = this;
  start_version_ = 0;
  if (setup_.Embedded && Is_Embedded_Installation(setup_.Program_Folder))
    FbClient::useRootFolder(setup_.Program_Folder + QStringLiteral("firebird"));
  connect_params_.database = Database_Name_For(setup_.Data_Folder + QStringLiteral("data.fdb"));
  connect_params_.user = QStringLiteral("SYSDBA");
  if (!setup_.Embedded) connect_params_.password = setup_.Install.Admin_Password;
  // Installed before the first connect, so that a failure there is logged too.
  Install_Error_Hook();
  Start_Restore_Timer();
  start_result_ = Connect_And_Upgrade();
}

Tdm1::~Tdm1() {
  End_Shared_Commit();
  DB_INIT = false;
  // The timer's callback holds this object and would reconnect, so it goes before the connection
  // is closed.
  restore_timer_.reset();
  Close_Connection();
  // Removed only after the close, so that errors met while closing still reach the log.
  Remove_Error_Hook();
  dm1 = nullptr;
}

QString Tdm1::Database_Name_For(const QString& file) const {
  // With Server_Name "localhost", the file "/data/data.fdb" becomes "localhost:/data/data.fdb";
  // embedded, it stays as it is.
  return setup_.Embedded ? file : setup_.Server_Name + QLatin1Char(':') + file;
}

FbServiceParams Tdm1::Service_Params() const {
  FbServiceParams params;
  if (!setup_.Embedded) {
    params.server = setup_.Server_Name;
    params.password = setup_.Install.Admin_Password;
  }
  return params;
}

void Tdm1::Start_Restore_Timer() {
  // Without an event loop (tools, tests) restores happen only through explicit ticks.
  if (!QCoreApplication::instance()) return;
  restore_timer_ = std::make_unique<QTimer>();
  restore_timer_->setInterval(Restore_Interval_Ms);
  QObject::connect(restore_timer_.get(), &QTimer::timeout, [this] { Restore_Connection_Tick(); });
  restore_timer_->start();
}

}  // namespace zento
