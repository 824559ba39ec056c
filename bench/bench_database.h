#pragma once
// What the database benchmarks share: a new embedded database of their own in a
// temporary folder, and the program entry that names the engine's root folder first.

#include <benchmark/benchmark.h>

#include "database/fb/fb_attachment.h"
#include "database/fb/fb_client.h"
#include "database/fb/fb_transaction.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

namespace zento::bench {

// A new database, forced writes as asked, with the statements of `script` run and
// committed one by one.
class BenchDatabase {
 public:
  BenchDatabase(bool forced_writes, const QStringList& script) {
    params_.database = dir_.filePath(QStringLiteral("data.fdb"));
    params_.forcedWrites = forced_writes;
    FbAttachment attachment;
    ok_ = dir_.isValid() && attachment.create(params_);
    FbTransaction transaction(attachment);
    for (const QString& sql : script) {
      if (!ok_) break;
      ok_ = transaction.start() && attachment.executeImmediate(transaction, sql) && transaction.commit();
    }
    if (!ok_) error_ = attachment.lastError().message() + transaction.lastError().message();
  }
  bool ok() const { return ok_; }
  const QString& error() const { return error_; }
  const FbConnectParams& params() const { return params_; }

 private:
  QTemporaryDir dir_;
  FbConnectParams params_;
  bool ok_ = false;
  QString error_;
};

// The body of a database benchmark's main(): an application object, the embedded
// engine's root folder beside the program (before the first database call), then the
// registered benchmarks.
// The embedded engine's root folder beside the program, before the first database call.
inline void Use_Program_Firebird_Root() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  FbClient::useRootFolder(QString::fromStdString((program.parent_path() / "firebird").string()));
}

inline int Run_Database_Benchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Use_Program_Firebird_Root();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace zento::bench
