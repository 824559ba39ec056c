#pragma once
// What the statistics page shows of the engine and the open database: the engine's
// version, the client library's, the engine's memory and attachments, the database's
// technical data (from the monitoring tables), and the dated rows of TIMESTAMP_VARS.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/date_time.h"

namespace zento {

class Tdm1;

struct TDatabase_Statistics {
  QString Server_Version;  // the server's version text, "LI-V3.0.11.33703 Firebird 3.0"
  QString Engine_Version;  // "3.0.11"
  int Client_Major = 0;
  int Client_Minor = 0;
  int64_t Memory_Used = 0;
  int Attachments = 0;
  QString Database_Name;
  int Page_Size = 0;
  int Page_Buffers = 0;
  int Ods_Major = 0;
  int Ods_Minor = 0;
  bool Forced_Writes = false;
  int Sql_Dialect = 0;
  int64_t Oldest_Active = 0;
  int64_t Oldest_Transaction = 0;
  int64_t Oldest_Snapshot = 0;
  int64_t Next_Transaction = 0;
  int64_t Sweep_Interval = 0;
  bool Read_Only = false;
  int Db_Ver = 0;  // the schema version stored in INT_VARS
};

// False while not connected or when a read failed.
bool Read_Database_Statistics(Tdm1& module, TDatabase_Statistics& out);

// The value of one TIMESTAMP_VARS row; false when there is none.
bool Read_Timestamp_Var(Tdm1& module, const QString& name, TDateTime& value);
// Every TIMESTAMP_VARS row (name, value), by value.
bool Read_Timestamp_Vars(Tdm1& module, std::vector<std::pair<QString, TDateTime>>& rows);
// The select of the dated settings' pick list (VAR_NAME, VAR_VALUE).
QString Timestamp_Vars_Select();

}  // namespace zento
