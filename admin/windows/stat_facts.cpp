/*
 * Fills one facts record in two steps: the host's values, which need no database, then the
 * database's, which are added only when the statistics read succeeds.
 */
#include "admin/windows/stat_facts.h"

#include <QCoreApplication>

#include "admin/windows/system_information.h"
#include "core/routines/file_routines.h"
#include "core/routines/file_version.h"
#include "database/data_module.h"
#include "database/database_statistics.h"

namespace zento {

TStatistics_Facts Gather_Statistics_Facts(Tdm1* module) {
  TStatistics_Facts facts;
  facts.Now = Now();
  facts.Os = Os_Text();
  facts.Kernel = Kernel_Text();
  facts.Ram = Total_Ram();
  facts.Computer_Name = Server_Computer_Name();
  facts.Addresses = Host_Addresses();
  facts.Disks = Host_Disks();
  facts.Application_Title = QCoreApplication::applicationName();
  facts.Version = Version_Str();
  if (module && Read_Database_Statistics(*module, facts.Database)) {
    const int64_t size = Get_File_Size(facts.Database.Database_Name);
    // A negative size leaves the field at its default instead of being stored as a file size.
    if (size >= 0) facts.Database_File_Size = size;
    facts.Db_Ver = facts.Database.Db_Ver;
    facts.Has_Install = Read_Timestamp_Var(*module, QStringLiteral("INSTALL"), facts.Install);
    // The upgrade time is looked up under the version text itself, so facts.Version must be set
    // before this call.
    facts.Has_Upgrade = Read_Timestamp_Var(*module, facts.Version, facts.Upgrade);
  }
  return facts;
}

}  // namespace zento
