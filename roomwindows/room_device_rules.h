#pragma once
// The rules of the room window's device line over plain values, shared by the station's
// room window and the workstation's: the line of the room's controller (firmware, address,
// MAC), which of its two buttons work, the remote-open marker, and the checks of the
// "Check In" / "Check Out" shortcuts with their texts. QtCore only.

#include <QString>

#include <cstdint>

namespace zento {

// What the line shows of the room's controller.
struct TDevice_Line_Facts {
  bool Has_Room = false;
  bool Closed = false;         // its link closed just now (1646 with 3)
  bool Has_Connection = false;
  bool Connection_Dead = false;  // the connection has sent nothing since it was made
  uint32_t IP = 0;             // first octet in the high byte
  QString Firmware;            // digits, shown dotted
  QString MAC;                 // "XX-XX-XX-XX-XX-XX"
};
// Label7's markup ("\r" breaks the line).
QString Device_Line_Text(const TDevice_Line_Facts& facts);

struct TDevice_Buttons {
  bool UdpTest_Visible = false;
  bool OpenPort_Enabled = false;
  bool operator==(const TDevice_Buttons&) const = default;
};
TDevice_Buttons Device_Buttons(const TDevice_Line_Facts& facts);

// The remote-open marker Open door sets: the room walk's divisor plus one.
inline int32_t Open_Door_Marker(int div_val) { return div_val + 1; }

// The shortcuts act only when the PMS does not manage the room's tenant.
inline bool Tenant_Shortcuts_Act(bool prot_sync, bool pms_enabled) { return !prot_sync || !pms_enabled; }

enum class TTenant_Shortcut {
  Save,              // the window is saved (Check Out empties the name first)
  Already_Rented,    // "Cannot CheckIn - already rented"
  Need_Name,         // "Need customer name for CheckIn"
  Already_Empty,     // "Cannot CheckOut - already empty"
  Empty_Room,        // "Empty room. Cannot CheckOut"
};
TTenant_Shortcut Check_In_Check(bool rented, const QString& typed_name);
TTenant_Shortcut Check_Out_Check(bool rented, const QString& stored_name);
QString Tenant_Shortcut_Text(TTenant_Shortcut check);
// The boxes' caption: "DATABASE ERROR" in the language.
QString Tenant_Shortcut_Caption(int language);
// OpenPortBtn, GI_Btn, GO_Btn.
QString Open_Door_Caption(int language);
QString Check_In_Caption();
QString Check_Out_Caption();

}  // namespace zento
