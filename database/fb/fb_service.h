#pragma once
// The services interface of the engine or of a server: user accounts of the security
// database, backups, sweeps and the server's properties. The calls block until the
// service has finished.

#include "database/fb/fb_error.h"

#include <QString>
#include <QStringList>

#include <QByteArrayView>

#include <cstddef>
#include <functional>

class QIODevice;

namespace Firebird {
class IService;
}

namespace zento {

struct FbServiceParams {
  // Empty: the embedded engine of this process; otherwise "host" or "host/port".
  QString server;
  QString user = QStringLiteral("SYSDBA");
  // Sent only to a server. Never logged.
  QString password;
};

// Option bits of FbService::repair (the client's isc_spb_rpr_* values).
namespace fb_repair {
constexpr unsigned Validate = 0x01;
constexpr unsigned Sweep = 0x02;
constexpr unsigned Mend = 0x04;
constexpr unsigned List_Limbo = 0x08;
constexpr unsigned Check = 0x10;
constexpr unsigned Full = 0x80;  // with Validate: record fragments too
}  // namespace fb_repair

// How FbService::restore makes the database.
struct FbRestoreOptions {
  // Replace a database file of that name; otherwise the target must not exist yet.
  bool replace = false;
  int pageSize = 0;     // bytes; 0: the backup's own
  int pageBuffers = 0;  // 0: the server's default
  bool validity = true;  // check the data's constraints while it goes in
  // Repair texts of the character set UNICODE_FSS with this character set ("WIN1253");
  // empty: none.
  QString fixMetadataCharset;
  QString fixDataCharset;
};

// What the server tells of itself.
struct FbServerProperties {
  QString baseLocation;      // its root folder
  QString messageLocation;   // the folder of its message file
  QString securityDatabase;  // the security database in use
  QString version;           // "LI-V3.0.11.33703 Firebird 3.0"
  QString implementation;    // "Firebird/Linux/AMD/Intel/x64"
  int attachments = 0;
  int databases = 0;
  QStringList databaseNames;  // the databases in use
};

class FbService {
 public:
  // Receives each text line a service gives while it runs.
  using LineHandler = std::function<void(const QString& line)>;

  explicit FbService(const QString& objectName = QString());
  ~FbService();
  FbService(const FbService&) = delete;
  FbService& operator=(const FbService&) = delete;

  bool attach(const FbServiceParams& params);
  bool detach();
  bool isAttached() const { return handle_ != nullptr; }

  // Whether the security database has a user of exactly this name.
  bool findUser(const QString& name, bool& found);
  // The names of all users of the security database.
  bool listUsers(QStringList& names);
  bool addUser(const QString& name, const QString& password);
  bool modifyUser(const QString& name, const QString& password);
  // Sweeps the database (its path as the service's host sees it).
  bool sweep(const QString& databasePath, const LineHandler& onLine = {});
  // The repair action with its options (isc_spb_rpr_* bits): validation, sweep...
  bool repair(const QString& databasePath, unsigned options, const LineHandler& onLine = {});

  // Backs up the database into backupFile, both paths as the service's host sees them:
  // the engine (or the server's process) writes the file. Verbose, each line of the
  // listing to onLine, without garbage collection; in the transportable format unless
  // asked otherwise.
  bool backup(const QString& databasePath, const QString& backupFile, const LineHandler& onLine,
              bool transportable = true);
  // Restores backupFile into the database file targetPath, both as the service's host
  // sees them: verbose, each line of the listing to onLine. False also when the listing
  // never reached its end (a backup cut short), which the service does not report itself.
  bool restore(const QString& backupFile, const QString& targetPath, const FbRestoreOptions& options,
               const LineHandler& onLine);
  // Backs up the database through the service's output: the backup travels to this
  // process and `out` receives it, so that the file is written here, by us, wherever we
  // want it. Without garbage collection; the service gives no listing this way.
  bool backupToClient(const QString& databasePath, QIODevice& out, bool transportable = true);

  bool serverProperties(FbServerProperties& properties);

  const FbError& lastError() const { return lastError_; }
  const QString& objectName() const { return objectName_; }
  void setObjectName(const QString& name) { objectName_ = name; }

 private:
  bool fail(const FbError& error);
  bool startAction(const QByteArray& request);
  bool run(const QByteArray& request, const LineHandler& onLine = {});
  bool waitUntilDone(const LineHandler& onLine = {});
  // Queries the running action's output of one info item until it is complete: `take`
  // gets each chunk with the tag that follows it and says how to go on. An answer of
  // another item ends the output, or fails it unless `otherItemEnds`.
  enum class Output { More, Complete, Failed };
  using ChunkHandler = std::function<Output(QByteArrayView chunk, unsigned char next)>;
  bool readOutput(unsigned char item, std::size_t bufferSize, bool otherItemEnds, const ChunkHandler& take);
  bool displayUsers(const QString& name, QStringList& names);
  bool changeUser(unsigned char action, const QString& name, const QString* password);

  Firebird::IService* handle_ = nullptr;
  QString objectName_;
  FbError lastError_;
};

}  // namespace zento
