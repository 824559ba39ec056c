// The statistics page over facts of a sample station (two addresses, one of them down,
// three disks, a database of ODS 12) in English.
#include <memory>

#include "admin/windows/stat_form.h"
#include "components/gallery/gallery_scenes.h"

namespace {

using namespace zento;

// The values are fixed, so the page shows the same figures in each run. They also fit together:
// the file size of 12582912 bytes is 1536 pages of 8192, and the next transaction is just 90 past
// the oldest one, far below the sweep interval of 20000.
TStatistics_Facts Sample_Facts() {
  TStatistics_Facts f;
  f.Now = Encode_Date(2026, 12, 19) + Encode_Time(9, 30, 0);
  TDatabase_Statistics& db = f.Database;
  db.Server_Version = QStringLiteral("LI-V3.0.11.33703 Firebird 3.0");
  db.Engine_Version = QStringLiteral("3.0.11");
  db.Client_Major = 3;
  db.Memory_Used = 19224304;
  db.Attachments = 2;
  db.Database_Name = QStringLiteral("/var/lib/zento/data.fdb");
  db.Page_Size = 8192;
  db.Page_Buffers = 2048;
  db.Ods_Major = 12;
  db.Sql_Dialect = 3;
  db.Oldest_Transaction = 1200;
  db.Oldest_Active = 1234;
  db.Oldest_Snapshot = 1230;
  db.Next_Transaction = 1290;
  db.Sweep_Interval = 20000;
  f.Os = QStringLiteral("Debian GNU/Linux 12 (bookworm) 6.1.0-28-amd64");
  f.Kernel = QStringLiteral("6.1.0-28-amd64");
  // The LL suffix makes the whole product 64-bit. 8 GB is 8589934592, which does not fit a 32-bit
  // int, and the disk sizes below start with an LL factor for the same reason.
  f.Ram = 8LL * 1024 * 1024 * 1024;
  f.Computer_Name = QStringLiteral("reception-1");
  f.Addresses = {{QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0"), false},
                 {QStringLiteral("0.0.0.0"), QStringLiteral("255.0.0.0"), true}};
  f.Disks = {{QStringLiteral("/"), 41LL * 1024 * 1024 * 1024, TStats_Disk_Kind::Fixed},
             {QStringLiteral("/media/usb"), 900LL * 1024 * 1024, TStats_Disk_Kind::Removable},
             {QStringLiteral("/mnt/backup"), 2LL * 1024 * 1024 * 1024 * 1024, TStats_Disk_Kind::Remote}};
  f.Database_File_Size = 12582912;
  f.Application_Title = QStringLiteral("ZENTO_CS");
  f.Version = QStringLiteral("1.0.0.0");
  f.Has_Install = true;
  f.Install = Encode_Date(2025, 3, 1) + Encode_Time(10, 0, 0);
  f.Db_Ver = 174;
  return f;
}

// The form gets its facts through the Gather hook instead of from a running system. Ownership goes
// to the caller as a plain QWidget.
std::unique_ptr<QWidget> Build() {
  TStat_Form_Hooks hooks;
  hooks.Gather = [] { return Sample_Facts(); };
  auto form = std::make_unique<TStatForm>(hooks);
  form->Build_Page();
  return form;
}

// The constructor of this namespace-scope object hands over the scene during static
// initialisation, so no other code here has to call Build.
const zento::gallery::Scene_Registrar registrar{"stat_form", "the statistics page of a sample station", Build};

}  // namespace
