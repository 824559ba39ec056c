#pragma once
// The version steps as data: step N takes the database from version N to its target
// (N + 1, except step 22, which leads to 24). A step is a list of statements, run in
// order, optionally after a routine of its own (a data conversion, or a check that makes
// the statements unnecessary). schema_upgrade.cpp runs each step in one transaction
// together with the write of its target version.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zento {

class SchemaStepContext;

enum class SchemaRoutineResult {
  Failed,
  RunStatements,   // go on with the step's statements
  SkipStatements,  // nothing left to do: only the version moves
};

using SchemaStepRoutine = SchemaRoutineResult (*)(SchemaStepContext& context);

struct SchemaStep {
  int number = 0;
  int32_t target = 0;
  // Changes that definitions of the step can only build on once committed: they run and
  // commit first, in a transaction of their own, and must do no harm when run again
  // after the rest of the step failed.
  QStringList committedFirst;
  QStringList statements;
  SchemaStepRoutine routine = nullptr;
  // Shown in a wait window while the step runs; empty: no window.
  QString waitText;
  QString waitCaption;
};

// Every step, in ascending order of number.
const std::vector<SchemaStep>& schemaSteps();

// The version from which the reader user holds the workstations' grants, and those grants:
// SELECT on LOG_VIEW and WS_ROOMS, SELECT and DELETE on NEW_LOG, and nothing else.
constexpr int32_t Workstation_Grants_Version = 174;
QStringList workstationReaderGrants();
// The room faults the workstations write (REPAIRS and its generator), from this version on.
constexpr int32_t Workstation_Faults_Grants_Version = 176;
QStringList workstationFaultsGrants();

}  // namespace zento
