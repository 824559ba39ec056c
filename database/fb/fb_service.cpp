#include "database/fb/fb_service.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_client_calls.h"
#include "database/fb/fb_status.h"
#include "platform/cp1253.h"

#include <firebird/Interface.h>

#include <QDeadlineTimer>
#include <QThread>

#include <array>

namespace zento {

namespace {

constexpr int Max_Queries = 1000000;  // a service that never ends its output is cut off
constexpr int Busy_Retry_Ms = 5000;
constexpr intptr_t Service_Busy = 335544716;  // service is currently busy

uint16_t readShort(const unsigned char* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

// The user names in the clusters of a user list.
QStringList userNames(const QByteArray& clusters) {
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
        spb->insertString(status.get(), isc_spb_config,
                          embedded ? "Providers = Engine12" : "Providers = Remote");
      },
      error);
  if (spb.isEmpty()) return fail(error);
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

bool FbService::run(const QByteArray& request) { return startAction(request) && waitUntilDone(); }

bool FbService::waitUntilDone() {
  const unsigned char items[] = {isc_info_svc_line};
  std::array<unsigned char, 1024> buffer{};
  for (int query = 0; query < Max_Queries; ++query) {
    FbStatus status;
    handle_->query(status.get(), 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()),
                   buffer.data());
    if (status.failed()) return fail(status.error());
    if (buffer[0] == isc_info_data_not_ready) continue;
    if (buffer[0] != isc_info_svc_line) return true;
    if (readShort(&buffer[1]) == 0) return true;  // no more output: the service has ended
  }
  return fail(FbError::local(QStringLiteral("The service did not finish.")));
}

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

  FbStatus status;
  const unsigned char items[] = {isc_info_svc_get_users};
  std::array<unsigned char, 8192> buffer{};
  QByteArray clusters;
  for (int query = 0; query < Max_Queries; ++query) {
    status.clear();
    handle_->query(status.get(), 0, nullptr, sizeof items, items, static_cast<unsigned>(buffer.size()),
                   buffer.data());
    if (status.failed()) return fail(status.error());
    if (buffer[0] == isc_info_data_not_ready) continue;
    if (buffer[0] != isc_info_svc_get_users) break;
    const uint16_t length = std::min<uint16_t>(readShort(&buffer[1]), buffer.size() - 3);
    if (length == 0) break;
    clusters.append(reinterpret_cast<const char*>(&buffer[3]), length);
  }
  names = userNames(clusters);
  return true;
}

bool FbService::listUsers(QStringList& names) { return displayUsers(QString(), names); }

bool FbService::findUser(const QString& name, bool& found) {
  found = false;
  QStringList names;
  if (!displayUsers(name, names)) return false;
  found = names.contains(name.toUpper()) || names.contains(name);
  return true;
}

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

bool FbService::sweep(const QString& databasePath) {
  lastError_.clear();
  FbError error;
  const QByteArray request = fbParameterBlock(
      Firebird::IXpbBuilder::SPB_START,
      [&](Firebird::IXpbBuilder* spb, FbStatus& status) {
        spb->insertTag(status.get(), isc_action_svc_repair);
        spb->insertString(status.get(), isc_spb_dbname, databasePath.toUtf8().constData());
        spb->insertInt(status.get(), isc_spb_options, isc_spb_rpr_sweep_db);
      },
      error);
  if (request.isEmpty()) return fail(error);
  return run(request);
}

}  // namespace zento
