/*
 * Turns the link's settings, socket state and business date into the texts and icon picture that
 * the main window shows. The text functions read Settings afresh on each call and keep nothing.
 * Only TFias_Icon has state: Update decides whether it is visible, and Blink does nothing until
 * Update has made it so.
 */
#include "pms/fias_link_display.h"

#include <QAbstractSocket>
#include <QLocale>

#include <array>

#include "core/rooms/room.h"
#include "core/routines/text_routines.h"
#include "core/settings.h"

namespace zento {
QString Fias_Address_Text() {
  const auto& ip = Settings.FIAS_IP;
  return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

int Fias_Socket_State_Code(int qt_state) {
  switch (static_cast<QAbstractSocket::SocketState>(qt_state)) {
    case QAbstractSocket::UnconnectedState: return 8;
    case QAbstractSocket::HostLookupState: return 9;
    case QAbstractSocket::ConnectingState: return 3;
    case QAbstractSocket::ConnectedState: return Fias_Socket_Connected;
    case QAbstractSocket::BoundState: return 2;
    case QAbstractSocket::ListeningState: return 7;
    // A socket that is still closing already reads as Closed, the same code as an unconnected one.
    case QAbstractSocket::ClosingState: return 8;
  }
  // A value outside the cases above becomes 0, which is shown as Invalid.
  return 0;
}

QString Fias_Socket_State_Name(int code) {
  static const std::array<const char*, 10> names{"Invalid",   "Opened",    "Bound",     "Connecting", "SocksConnected",
                                                 "Connected", "Accepting", "Listening", "Closed",     "DnsLookup"};
  return code >= 0 && code < int(names.size()) ? QString::fromLatin1(names[std::size_t(code)]) : QString();
}

QString Fias_Client_Label_Text(int new_state) {
  return QStringLiteral("Fias Client: <b>") +
         Font_Color_Tag(new_state == Fias_Socket_Connected ? QStringLiteral("clBlue") : QStringLiteral("clRed")) +
         Fias_Socket_State_Name(new_state);
}

QString Fias_Client_Label_Hint() {
  return QStringLiteral("TCP ") + Fias_Address_Text() + QLatin1Char(':') + QString::number(Settings.FIAS_PORT) +
         QStringLiteral(" ($") + QStringLiteral("%1").arg(Settings.FIAS_PORT, 4, 16, QLatin1Char('0')).toUpper() +
         QLatin1Char(')');
}

TFias_Hint FIAS_Hint_Text() {
  TFias_Hint hint;
  if (!Settings.PROT_SYNC) {
    hint.Text = QStringLiteral("Fias is not used.");
    return hint;
  }
  const QString address = Fias_Address_Text() + QStringLiteral(" : ") + QString::number(Settings.FIAS_PORT);
  // A date of 0 means that none is set, and both texts then show a placeholder instead of a day.
  const bool dated = Settings.FIAS_DATE != 0;
  const QString date = dated ? QLocale::c().toString(To_QDate(Settings.FIAS_DATE), QStringLiteral("dddd dd/MM/yyyy")) : QString();
  hint.Text = QStringLiteral("<b>Fias</b> to ") + address + QStringLiteral("\r    <b>PMS Date:</b> ") +
              (dated ? date : QStringLiteral("<u>has to be set</u>"));
  hint.Image_Hint = address + QStringLiteral("\rPMS Date:  ") + (dated ? date : QStringLiteral(" /  /"));
  if (Settings.PMS_CLSMAN)
    hint.Image_Hint += QStringLiteral("\r-----------\rManually keys (except key %1) in empty rooms will be erased")
                           .arg(Reserved_Key_Slot);
  return hint;
}

void TFias_Icon::Update() {
  visible_ = Settings.PROT_SYNC;
  // With 0 instead of -1, the first tick after the icon is shown again picks the picture of the
  // link's state.
  if (!visible_) counter_ = 0;
}

void TFias_Icon::Blink(int n, bool link_ready) {
  if (!visible_) return;
  if (n > 0) {
    counter_ = n;
    picture_ = TPms_Picture::PMS_ACTIVE_IMG;
    return;
  }
  if (counter_ > 0) --counter_;
  if (counter_ == 0) {
    // -1 marks the blink as finished, so later ticks leave the picture alone. Blink(2) sets 2, the
    // next tick gives 1, and the one after reaches 0 and changes the picture.
    counter_ = -1;
    picture_ = !Settings.PROT_SYNC || link_ready ? TPms_Picture::PMS_IMG : TPms_Picture::PMS_INACTIVE_IMG;
  }
}

}  // namespace zento
