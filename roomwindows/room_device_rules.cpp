/*
 * Turns plain facts about a room's controller and tenant into texts and decisions, keeping no
 * state. The device line and its two buttons are worked out from the same facts, while the
 * check-in and check-out checks return a code that Tenant_Shortcut_Text turns into a message.
 */
#include "roomwindows/room_device_rules.h"

#include "core/language.h"

namespace zento {

namespace {

// Takes the octets from the high byte down: 0xC0A80105 gives 192.168.1.5.
QString Dotted_IP(uint32_t ip) {
  return QStringLiteral("%1.%2.%3.%4").arg(ip >> 24).arg((ip >> 16) & 0xFF).arg((ip >> 8) & 0xFF).arg(ip & 0xFF);
}

// Puts a dot before every character but the first, so "214" becomes "2.1.4" and an empty text
// stays empty.
QString Dotted_Firmware(const QString& digits) {
  QString dotted;
  for (const QChar c : digits) {
    if (!dotted.isEmpty()) dotted += QLatin1Char('.');
    dotted += c;
  }
  return dotted;
}

}  // namespace

QString Device_Line_Text(const TDevice_Line_Facts& facts) {
  if (!facts.Has_Room) return QStringLiteral("ver: <b>?.?.?</b> IP: <b>0.0.0.0</b>\rMAC: <b>xx-xx-xx-xx-xx-xx");
  const QString ip = facts.Closed || !facts.Has_Connection ? QStringLiteral("0.0.0.0") : Dotted_IP(facts.IP);
  return QStringLiteral("ver:<b>") + Dotted_Firmware(facts.Firmware) + QStringLiteral("</b> IP: <b>") + ip +
         QStringLiteral("</b>\rMAC: <b>") + facts.MAC;
}

TDevice_Buttons Device_Buttons(const TDevice_Line_Facts& facts) {
  // A link just closed settles both buttons, whatever the other facts say: UdpTest visible,
  // OpenPort disabled.
  if (facts.Closed) return {true, false};
  TDevice_Buttons buttons;
  // The test needs an address to go to and is offered only while no connection exists.
  buttons.UdpTest_Visible = facts.IP != 0 && !facts.Has_Connection;
  buttons.OpenPort_Enabled = facts.Has_Connection && !facts.Connection_Dead;
  return buttons;
}

// The rented check comes first, so a rented room reports Already_Rented even with no name typed. A
// name of spaces alone counts as missing.
TTenant_Shortcut Check_In_Check(bool rented, const QString& typed_name) {
  if (rented) return TTenant_Shortcut::Already_Rented;
  if (typed_name.trimmed().isEmpty()) return TTenant_Shortcut::Need_Name;
  return TTenant_Shortcut::Save;
}

// The stored name is taken as it is, without trimming, unlike the typed one at check-in.
TTenant_Shortcut Check_Out_Check(bool rented, const QString& stored_name) {
  if (!rented) return TTenant_Shortcut::Already_Empty;
  if (stored_name.isEmpty()) return TTenant_Shortcut::Empty_Room;
  return TTenant_Shortcut::Save;
}

QString Tenant_Shortcut_Text(TTenant_Shortcut check) {
  switch (check) {
    case TTenant_Shortcut::Already_Rented: return QStringLiteral("Cannot CheckIn - already rented");
    case TTenant_Shortcut::Need_Name: return QStringLiteral("Need customer name for CheckIn");
    case TTenant_Shortcut::Already_Empty: return QStringLiteral("Cannot CheckOut - already empty");
    case TTenant_Shortcut::Empty_Room: return QStringLiteral("Empty room. Cannot CheckOut");
    // Save is no refusal, so its text is empty.
    case TTenant_Shortcut::Save: break;
  }
  return {};
}

QString Tenant_Shortcut_Caption(int language) {
  return Text_Of_Language({"DATABASE ERROR", "ΠΡΟΒΛΗΜΑ ΒΑΣΗΣ ΔΕΔΟΜΕΝΩΝ", "PROBLEM BEI DER DATENBANK"}, language);
}

QString Open_Door_Caption(int language) {
  return Text_Of_Language({"Open door", "Ανοιγμα πόρτας", "Tuer oeffnen"}, language);
}
QString Check_In_Caption() { return QStringLiteral("Check In"); }
QString Check_Out_Caption() { return QStringLiteral("Check Out"); }

}  // namespace zento
