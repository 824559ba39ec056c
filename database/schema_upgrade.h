#pragma once
// The schema version of the database (DB_VER in INT_VARS) and the pass that brings an
// older database up to the version this program works with, one version step at a time.
//
// Each step runs in one transaction together with the write of the version it reaches,
// so a step either happens whole, version included, or not at all: a failing step leaves
// the database at the version before it, and the next pass resumes there. A database that
// is already up to date passes through without any statement.
//
// The pass works on an attachment of the fb layer only, so that the data module and the
// tools can call it alike; it shows nothing itself. The caller shows the texts of the
// result (and the wait and progress windows through the observer).

#include "database/db_install_settings.h"
#include "database/fb/fb_error.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zento {

class FbAttachment;

// The version this program works with, and the version of a new database made from the
// baseline script (schema_baseline.h) before its first pass.
constexpr int32_t Schema_Version_Current = 175;
constexpr int32_t Schema_Version_Baseline = 5;

// The database user of outside readers, Db_Reader_User, is named in db_install_settings.h.

enum class SchemaUpgradeOutcome {
  UpToDate,  // already at the current version: nothing ran
  Upgraded,  // one or more steps ran and the requested version was reached
  Failed,    // a step (or reading the version) failed; see failedStep and error
  TooOld,    // below the baseline version: no step applies, the database is left alone
  TooNew,    // above the current version (a newer program's database): left alone
};

struct SchemaUpgradeResult {
  SchemaUpgradeOutcome outcome = SchemaUpgradeOutcome::Failed;
  // DB_VER when the pass began (0 when there was no row), and where it ended.
  int32_t startVersion = 0;
  int32_t reachedVersion = 0;
  int stepsRun = 0;
  // Statements the steps ran (reads of the version and of the catalogue do not count).
  int statementsRun = 0;
  // The failing step and the version it was to reach (0 when no step failed).
  int failedStep = 0;
  int32_t failedTarget = 0;
  FbError error;
  // A grant to the reader user given again failed (the pass goes on without it).
  FbError readerGrantError;

  bool ok() const { return outcome != SchemaUpgradeOutcome::Failed; }
  // Steps ran in this pass (also before a failing one): show doneText() with
  // upgradeCaption(), after failureText() when a step failed.
  bool moved() const { return stepsRun > 0; }
  // "Database upgraded to version 173", in the language of the active text table.
  QString doneText() const;
  static QString upgradeCaption();
  // "FAILURE: Upgrade of database to version 61" (caption failureCaption()).
  QString failureText() const;
  static QString failureCaption();
};

// What the pass tells the start-up screen while it works. Every member may stay empty.
struct SchemaUpgradeObserver {
  // A step that shows a wait window starts (text, caption); waitEnded closes it.
  std::function<void(const QString& text, const QString& caption)> waitStarted;
  std::function<void()> waitEnded;
  // A data conversion over `range` rows starts; progressStep advances by one row.
  std::function<void(const QString& text, const QString& caption, int range)> progressStarted;
  std::function<void()> progressStep;
  std::function<void()> progressEnded;
};

struct SchemaUpgradeOptions {
  // Makes sure the reader user exists (Ensure_Db_User in server mode); answers false when
  // the user was only just created or could not be, so that its grant is given again.
  // Empty: the user is taken to exist (embedded mode needs none).
  std::function<bool()> ensureDbUser;
  // Stop once this version is reached (for tools and tests; normally the current one).
  int32_t targetVersion = Schema_Version_Current;
  SchemaUpgradeObserver observer;
};

// DB_VER of the database (0 when the row is missing or empty). False when it cannot be read.
bool readSchemaVersion(FbAttachment& attachment, int32_t& version, FbError* error = nullptr);

// Runs every due step from the stored version up to options.targetVersion.
SchemaUpgradeResult Upgrade_Schema(FbAttachment& attachment, const SchemaUpgradeOptions& options = {});

}  // namespace zento
