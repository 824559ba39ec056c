#include "station/adapters/station_radius_notices.h"

#include <QSettings>

#include "core/notices/radius_control.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/services/debug_log.h"
#include "core/settings.h"

namespace zento {

namespace {

// The name in the list that equals `name` without regard to letter case, or empty.
QString Find_Name(const QStringList& names, const QString& name) {
  for (const QString& candidate : names)
    if (candidate.compare(name, Qt::CaseInsensitive) == 0) return candidate;
  return QString();
}

}  // namespace

QString Radius_Control_Key_Of_Folder(const QString& program_folder, const QString& fallback) {
  QSettings ini(program_folder + QStringLiteral("radius.ini"), QSettings::IniFormat);
  const QString group = Find_Name(ini.childGroups(), QStringLiteral("RADIUS"));
  if (group.isEmpty()) return fallback;
  ini.beginGroup(group);
  const QString key = Find_Name(ini.childKeys(), QStringLiteral("CONTROL_KEY"));
  const QString value = key.isEmpty() ? QString() : ini.value(key).toString().trimmed();
  return value.isEmpty() ? fallback : value;
}

TStation_Radius_Notices::TStation_Radius_Notices()
    : TStation_Radius_Notices(Program_Folder, Radius_Control_Port) {}

TStation_Radius_Notices::TStation_Radius_Notices(const QString& program_folder, uint16_t port)
    : program_folder_(program_folder), port_(port) {}

TStation_Radius_Notices::~TStation_Radius_Notices() = default;

RadiusControlSender& TStation_Radius_Notices::Sender() {
  const QString key = Radius_Control_Key_Of_Folder(program_folder_, Settings.RAD_CTLKEY);
  if (!sender_ || key != sender_key_) {
    sender_ = std::make_unique<RadiusControlSender>(key, port_);
    sender_key_ = key;
  }
  return *sender_;
}

void TStation_Radius_Notices::Log_Failure() {
  Debug_Line(QStringLiteral("Δεν άνοιξε το W_UDP_RADIUS UDP: ") + sender_->lastError());
}

void TStation_Radius_Notices::Send_Radius_Notice() {
  if (!Sender().sendSettings(static_cast<uint32_t>(Settings.INTER_TYPE), Settings.INTER_SESS, Settings.INTER_IDLE))
    Log_Failure();
}

void TStation_Radius_Notices::Send_Radius_Account_Notice(TRoom* room, bool remove) {
  if (!room || room->NET_USERNAME.isEmpty() || (!remove && room->NET_PASSWORD.isEmpty())) return;
  const bool sent = remove ? Sender().sendRemoveAccount(room->NET_USERNAME, room->AA)
                           : Sender().sendAddAccount(room->NET_USERNAME, room->NET_PASSWORD, room->AA);
  if (!sent) Log_Failure();
}

}  // namespace zento
