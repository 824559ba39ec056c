/*
 * Runs administrative jobs through the Firebird service manager: user accounts, sweep and repair,
 * backup, restore and server properties. Once attach() has set the handle, a job builds a
 * parameter block, startAction() sends it, and readOutput() queries the answer piece by piece,
 * handing each piece to a callback that says whether to go on. Text listings go through run(),
 * while user lists and backups to the client read raw chunks. fail() records and reports an error
 * and returns false, so callers can return its result directly.
 */
#include "database/fb/fb_service.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_client_calls.h"
#include "database/fb/fb_status.h"
#include "platform/cp1253.h"

#include <firebird/Interface.h>

#include <QDeadlineTimer>
#include <QIODevice>
#include <QThread>


namespace zento {

// repair() passes its option bits to the engine unchanged, so these values must equal the isc
// constants; a mismatch stops the build instead of requesting a different repair.
static_assert(fb_repair::Validate == isc_spb_rpr_validate_db && fb_repair::Sweep == isc_spb_rpr_sweep_db);
static_assert(fb_repair::Mend == isc_spb_rpr_mend_db && fb_repair::List_Limbo == isc_spb_rpr_list_limbo_trans);
static_assert(fb_repair::Check == isc_spb_rpr_check_db && fb_repair::Full == isc_spb_rpr_full);

namespace {

constexpr int Max_Queries = 1000000;  // a service that never ends its output is cut off
constexpr int Busy_Retry_Ms = 5000;
constexpr intptr_t Service_Busy = 335544716;  // service is currently busy

uint16_t readShort(const unsigned char* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }
uint32_t readLong(const unsigned char* at) {
  // Widened before shifting: at[3] would otherwise be shifted as a signed int, which a byte of 128
  // or more would overflow.
  return static_cast<uint32_t>(at[0]) | (static_cast<uint32_t>(at[1]) << 8) | (static_cast<uint32_t>(at[2]) << 16) |
         (static_cast<uint32_t>(at[3]) << 24);
}

// Service output is the text of the service's host; its names are written in UTF-8.
QString serviceText(const unsigned char* at, uint16_t length) {
  return QString::fromUtf8(reinterpret_cast<const char*>(at), length);
}

// The answer of a server-properties query, cluster by cluster; false when it ends early.
bool readServerProperties(const unsigned char* p, const unsigned char* end, FbServerProperties& out) {
  // Reads a two-byte length, low byte first, and that many bytes, and moves p past both: 3, 0,
  // 'a', 'b', 'c' gives "abc" and moves p by five. Both sizes are checked against `end` first, so
  // a text that is cut off returns false and leaves `into` as it was.
  auto text = [&](QString& into) {
    if (end - p < 2) return false;
    const uint16_t length = readShort(p);
    p += 2;
    if (end - p < length) return false;
    into = serviceText(p, length);
    p += length;
    return true;
  };
  while (p < end) {
    const unsigned char item = *p++;
    switch (item) {
      case isc_info_end: return true;
      case isc_info_svc_get_env: if (!text(out.baseLocation)) return false; break;
      case isc_info_svc_get_env_msg: if (!text(out.messageLocation)) return false; break;
      case isc_info_svc_user_dbpath: if (!text(out.securityDatabase)) return false; break;
      case isc_info_svc_server_version: if (!text(out.version)) return false; break;
      case isc_info_svc_implementation: if (!text(out.implementation)) return false; break;
      case isc_info_svc_svr_db_info:
        // This item has no total length in front, so its entries are read tag by tag up to the end
        // flag. Database names accumulate, while a repeated count replaces the former one.
        while (p < end && *p != isc_info_flag_end) {
          const unsigned char tag = *p++;
          if (tag == isc_spb_num_att || tag == isc_spb_num_db) {
            if (end - p < 4) return false;
            (tag == isc_spb_num_att ? out.attachments : out.databases) = static_cast<int>(readLong(p));
            p += 4;
          } else if (tag == isc_spb_dbname) {
            QString name;
            if (!text(name)) return false;
            out.databaseNames << name;
          } else {
            return false;
          }
        }
        if (p < end) ++p;  // isc_info_flag_end
        break;
      // The size of an unknown item is not known either, so there is no way to step over it to the
      // next one.
      default: return false;
    }
  }
  return false;
}

// The user names in the clusters of a user list.
QStringList userNames(const QByteArray& clusters) {
  // Just the user names are kept, but the other clusters must still be measured to find the next
  // one. A text cut short or an unknown tag ends the walk and returns the names gathered so far,
  // without an error.
  QStringList names;
  const auto* p = reinterpret_cast<const unsigned char*>(clusters.constData());
  const auto* end = p + clusters.size();
  while (p < end) {
    const unsigned char tag = *p++;
    switch (tag) {
      case isc_spb_sec_username:
      case isc_spb_sec_firstname:
      case isc_spb_sec_middlename:
      case isc_spb_sec_lastname:
      case isc_spb_sec_groupname:
      case isc_spb_sec_password: {
        if (end - p < 2) return names;
        const uint16_t length = readShort(p);
        p += 2;
        if (end - p < length) return names;
        // Decoded as Cp1253, the encoding displayUsers() and changeUser() send names in, unlike
        // the UTF-8 of serviceText().
        if (tag == isc_spb_sec_username)
          names << Cp1253_Decode(QByteArrayView(reinterpret_cast<const char*>(p), length));
        p += length;
        break;
      }
      case isc_spb_sec_userid:
      case isc_spb_sec_groupid:
      case isc_spb_sec_admin:
        p += 4;
        break;
      default:
        return names;
    }
  }
  return names;
}

}  // namespace

FbService::FbService(const QString& objectName) : objectName_(objectName) {}

FbService::~FbService() { detach(); }

bool FbService::fail(const FbError& error) {
  lastError_ = error;
  FbClient::reportError(error, QStringLiteral("FbService"), objectName_);
  return false;
}

bool FbService::attach(const FbServiceParams& params) {
  lastError_.clear();
  // One handle at a time: an earlier attachment is closed first, and if that fails no new one is
  // made.
  if (handle_ && !detach()) return false;
  const bool embedded = params.server.isEmpty();
  FbError error;
  const QByteArray spb = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_ATTACH,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        if (!params.user.isEmpty())
          spb->insertString(status.get(), isc_spb_user_name, params.user.toUtf8().constData());
        if (!embedded && !params.password.isEmpty())
          spb->insertString(status.get(), isc_spb_password, params.password.toUtf8().constData());
        // Pins the provider to match the server field, so that the client library does not try
        // others in turn: Engine12 runs the engine in this process, Remote goes through a server.
        spb->insertString(status.get(), isc_spb_config,
                          embedded ? "Providers = Engine12" : "Providers = Remote");
      },
      error);
  if (spb.isEmpty()) return fail(error);
  // An empty server gives service_mgr; a server named db1 gives db1:service_mgr.
  const QByteArray name =
      embedded ? QByteArray("service_mgr") : (params.server + QStringLiteral(":service_mgr")).toUtf8();
  FbStatus status;
  Firebird::IService* handle = nullptr;
  {
    FbClient::SignalHandlersKept keep_signals;
    handle = FbClient::provider()->attachServiceManager(
        status.get(), name.constData(), static_cast<unsigned>(spb.size()),
        reinterpret_cast<const unsigned char*>(spb.constData()));
  }
  if (status.failed()) {
    if (handle) handle->release();
    return fail(status.error());
  }
  // Set only after a successful attach, so that a non-null handle_ means attached to the checks in
  // the other methods.
  handle_ = handle;
  return true;
}

bool FbService::detach() {
  if (!handle_) return true;
  FbError error;
  return fbDetach(handle_, error) || fail(error);
}

bool FbService::startAction(const QByteArray& request) {
  if (!handle_) return fail(FbError::local(QStringLiteral("The service manager is not attached.")));
  // The previous action may still be winding down after its last output: the manager
  // then reports itself busy for a moment.
  const QDeadlineTimer deadline(Busy_Retry_Ms);
  // Tries at least once, since the deadline is looked at only after a failure. Only the busy code
  // is retried, with 20 ms between attempts, so about 250 fit into the 5000 ms; another error is
  // reported at once.
  for (;;) {
    FbStatus status;
    handle_->start(status.get(), static_cast<unsigned>(request.size()),
                   reinterpret_cast<const unsigned char*>(request.constData()));
    if (!status.failed()) return true;
    const FbError error = status.error();
    if (error.iscCode != Service_Busy || deadline.hasExpired()) return fail(error);
    QThread::msleep(20);
  }
}

// Output is read only if the action started, and true means that the service has ended, not merely
// that it accepted the request.
bool FbService::run(const QByteArray& request, const LineHandler& onLine) {
  return startAction(request) && waitUntilDone(onLine);
}

bool FbService::waitUntilDone(const LineHandler& onLine) {
  return readOutput(isc_info_svc_line, 4096, true, [&](QByteArrayView chunk, unsigned char) {
    if (chunk.isEmpty()) return Output::Complete;  // no more lines: the service has ended
    // Without a handler the lines are read and dropped, since reading to the end is what does the
    // waiting.
    if (onLine) onLine(serviceText(reinterpret_cast<const unsigned char*>(chunk.data()), chunk.size()));
    return Output::More;
  });
}

// Queries `item` until the handler says Complete or Failed. An answer that starts with another
// item is a normal end when `otherItemEnds` is set, as for lines and user lists, and an error
// otherwise, as for the backup stream. On Failed the handler must have called fail() itself, since
// nothing is recorded here.
bool FbService::readOutput(unsigned char item, std::size_t bufferSize, bool otherItemEnds, const ChunkHandler& take) {
  const unsigned char items[] = {item};
  std::vector<unsigned char> buffer(bufferSize);
  for (int query = 0; query < Max_Queries; ++query) {
    FbStatus status;
    handle_->query(status.get(), 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()),
                   buffer.data());
    if (status.failed()) return fail(status.error());
    if (buffer[0] == isc_info_data_not_ready) continue;
    if (buffer[0] != item)
      return otherItemEnds || fail(FbError::local(QStringLiteral("The service's output ended early.")));
    // An answer is the item byte, a two-byte length, the data and one byte after it, hence the 4.
    // With a 4096-byte buffer the length is capped at 4092, so buffer[3 + length] is at most
    // buffer[4095], the last byte.
    const uint16_t length = static_cast<uint16_t>(std::min<std::size_t>(readShort(&buffer[1]), buffer.size() - 4));
    switch (take(QByteArrayView(reinterpret_cast<const char*>(&buffer[3]), length), buffer[3 + length])) {
      case Output::More: break;
      case Output::Complete: return true;
      case Output::Failed: return false;
    }
  }
  return fail(FbError::local(QStringLiteral("The service did not finish.")));
}

// An empty name asks for all users. `names` is cleared up front and filled only after a complete
// read, so a failure leaves it empty.
bool FbService::displayUsers(const QString& name, QStringList& names) {
  lastError_.clear();
  names.clear();
  if (!handle_) return fail(FbError::local(QStringLiteral("The service manager is not attached.")));
  FbError error;
  const QByteArray request = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), isc_action_svc_display_user);
        if (!name.isEmpty())
          spb->insertString(status.get(), isc_spb_sec_username, Cp1253_Encode(name).constData());
      },
      error);
  if (request.isEmpty()) return fail(error);
  if (!startAction(request)) return false;

  // Gathered whole before parsing, because a cluster may be split between two chunks.
  QByteArray clusters;
  const bool read = readOutput(isc_info_svc_get_users, 8192, true, [&](QByteArrayView chunk, unsigned char) {
    if (chunk.isEmpty()) return Output::Complete;
    clusters.append(chunk);
    return Output::More;
  });
  if (!read) return false;
  names = userNames(clusters);
  return true;
}

bool FbService::listUsers(QStringList& names) { return displayUsers(QString(), names); }

bool FbService::findUser(const QString& name, bool& found) {
  found = false;
  QStringList names;
  if (!displayUsers(name, names)) return false;
  // Matches the upper-cased or the exact spelling: for clerk, a listed CLERK or clerk counts, but
  // Clerk does not.
  found = names.contains(name.toUpper()) || names.contains(name);
  return true;
}

// A null password leaves that entry out of the request. run() waits for the service to end, so an
// error that arrives while its output is read also makes this return false.
bool FbService::changeUser(unsigned char action, const QString& name, const QString* password) {
  lastError_.clear();
  FbError error;
  const QByteArray request = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), action);
        spb->insertString(status.get(), isc_spb_sec_username, Cp1253_Encode(name).constData());
        if (password)
          spb->insertString(status.get(), isc_spb_sec_password, Cp1253_Encode(*password).constData());
      },
      error);
  if (request.isEmpty()) return fail(error);
  return run(request);
}

bool FbService::addUser(const QString& name, const QString& password) {
  return changeUser(isc_action_svc_add_user, name, &password);
}

bool FbService::modifyUser(const QString& name, const QString& password) {
  return changeUser(isc_action_svc_modify_user, name, &password);
}

bool FbService::sweep(const QString& databasePath, const LineHandler& onLine) {
  return repair(databasePath, fb_repair::Sweep, onLine);
}

// The options travel as one integer, so several fb_repair bits can be combined in one request;
// sweep() is this call with the Sweep bit alone.
bool FbService::repair(const QString& databasePath, unsigned options, const LineHandler& onLine) {
  lastError_.clear();
  FbError error;
  const QByteArray request = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), isc_action_svc_repair);
        spb->insertString(status.get(), isc_spb_dbname, databasePath.toUtf8().constData());
        spb->insertInt(status.get(), isc_spb_options, static_cast<int>(options));
      },
      error);
  if (request.isEmpty()) return fail(error);
  return run(request, onLine);
}

namespace {

// The last line of the engine's verbose restore listing but one.
constexpr char Restore_Finished_Line[] = "finishing, closing, and going home";

// The start request of a backup into `file` ("stdout": through the service's output).
QByteArray backupRequest(const QString& databasePath, const QString& file, bool verbose, bool transportable,
                         FbError& error) {
  return fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), isc_action_svc_backup);
        spb->insertString(status.get(), isc_spb_dbname, databasePath.toUtf8().constData());
        spb->insertString(status.get(), isc_spb_bkp_file, file.toUtf8().constData());
        int options = isc_spb_bkp_no_garbage_collect;
        if (!transportable) options |= isc_spb_bkp_non_transportable;
        spb->insertInt(status.get(), isc_spb_options, options);
        if (verbose) spb->insertTag(status.get(), isc_spb_verbose);
      },
      error);
}

}  // namespace

// The service opens `backupFile` on its own host, not this process; backupToClient() is the way to
// bring the data here. The request is verbose so that `onLine` receives the listing.
bool FbService::backup(const QString& databasePath, const QString& backupFile, const LineHandler& onLine,
                       bool transportable) {
  lastError_.clear();
  FbError error;
  const QByteArray request = backupRequest(databasePath, backupFile, true, transportable, error);
  if (request.isEmpty()) return fail(error);
  return run(request, onLine);
}

bool FbService::restore(const QString& backupFile, const QString& targetPath, const FbRestoreOptions& options,
                        const LineHandler& onLine) {
  lastError_.clear();
  FbError error;
  const QByteArray request = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), isc_action_svc_restore);
        spb->insertString(status.get(), isc_spb_bkp_file, backupFile.toUtf8().constData());
        spb->insertString(status.get(), isc_spb_dbname, targetPath.toUtf8().constData());
        int flags = options.replace ? isc_spb_res_replace : isc_spb_res_create;
        if (!options.validity) flags |= isc_spb_res_no_validity;
        spb->insertInt(status.get(), isc_spb_options, flags);
        // Zero or less leaves the entry out, and with it the choice to the engine; the empty
        // character sets below work the same way.
        if (options.pageSize > 0) spb->insertInt(status.get(), isc_spb_res_page_size, options.pageSize);
        if (options.pageBuffers > 0) spb->insertInt(status.get(), isc_spb_res_buffers, options.pageBuffers);
        if (!options.fixMetadataCharset.isEmpty())
          spb->insertString(status.get(), isc_spb_res_fix_fss_metadata, options.fixMetadataCharset.toUtf8().constData());
        if (!options.fixDataCharset.isEmpty())
          spb->insertString(status.get(), isc_spb_res_fix_fss_data, options.fixDataCharset.toUtf8().constData());
        // Needed even without `onLine`: the check for the closing line below reads this listing.
        spb->insertTag(status.get(), isc_spb_verbose);
      },
      error);
  if (request.isEmpty()) return fail(error);
  // A backup that ends early (a truncated file) can end the service without an error
  // status once the engine has asked in vain for its next volume: the restore counts as
  // done only when its listing reached the engine's closing line.
  bool finished = false;
  const bool ran = run(request, [&](const QString& line) {
    if (line.contains(QLatin1String(Restore_Finished_Line))) finished = true;
    if (onLine) onLine(line);
  });
  if (!ran) return false;
  return finished || fail(FbError::local(QStringLiteral("The restore did not finish: the backup is incomplete or damaged.")));
}

bool FbService::backupToClient(const QString& databasePath, QIODevice& out, bool transportable) {
  lastError_.clear();
  FbError error;
  // No verbose listing here: the output carries the backup itself, and text lines would mix with
  // its bytes.
  const QByteArray request = backupRequest(databasePath, QStringLiteral("stdout"), false, transportable, error);
  if (request.isEmpty()) return fail(error);
  if (!startAction(request)) return false;
  return readOutput(isc_info_svc_to_eof, 32768, false, [&](QByteArrayView chunk, unsigned char next) {
    // Written before the end is looked at, since the last data and isc_info_end can arrive in one
    // answer. A short write counts as a failure, and bytes already written stay in `out`.
    if (!chunk.isEmpty() && out.write(chunk.data(), chunk.size()) != chunk.size()) {
      fail(FbError::local(QStringLiteral("The backup file cannot be written: ") + out.errorString()));
      return Output::Failed;
    }
    // isc_info_end after the data: the service's output is complete.
    return next == isc_info_end ? Output::Complete : Output::More;
  });
}

bool FbService::serverProperties(FbServerProperties& properties) {
  lastError_.clear();
  // Emptied first, so that the database names do not add to an earlier list; after a failed read,
  // the values decoded before it remain.
  properties = FbServerProperties();
  if (!handle_) return fail(FbError::local(QStringLiteral("The service manager is not attached.")));
  const unsigned char items[] = {isc_info_svc_get_env,        isc_info_svc_get_env_msg,    isc_info_svc_user_dbpath,
                                 isc_info_svc_server_version, isc_info_svc_implementation, isc_info_svc_svr_db_info};
  // One answer has to hold all six items; if it is cut off, readServerProperties() returns false.
  std::vector<unsigned char> buffer(32768);
  FbStatus status;
  handle_->query(status.get(), 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()), buffer.data());
  if (status.failed()) return fail(status.error());
  if (!readServerProperties(buffer.data(), buffer.data() + buffer.size(), properties))
    return fail(FbError::local(QStringLiteral("The server's properties cannot be read.")));
  return true;
}

}  // namespace zento
