#pragma once
// What the IP setup dialog of one module (form_set_ip.h) shows and decides, without
// widgets: the values and comments of its rows, the host label and icon, the link speed
// and its menu, the address boxes and what OK keeps of them.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

#include "devicewindows/form_xport_data_logic.h"
#include "platform/messages.h"

namespace zento {

// The dialog's handle while it is shown (the network setup window posts 1612 to it);
// No_Window otherwise.
extern WindowHandle Set_IP_Window_Handle;

// The host state of the host button's icon.
enum class TSet_IP_Host_Icon {
  Local_Without_Terminal,      // the remote host is one of this computer's addresses, no terminal
  Local_With_Terminal,         // the same with a terminal chosen
  Terminal_Is_Host,            // elsewhere: the chosen terminal's address is the remote host
  Terminal_With_Old,           // elsewhere: a terminal chosen, an old terminal set
  Terminal_Without_Old,        // elsewhere: a terminal chosen, no old terminal
  No_Terminal_With_Old,        // elsewhere: no terminal, an old terminal set
  No_Terminal_Without_Old,     // elsewhere: no terminal, no old terminal
};
TSet_IP_Host_Icon Set_IP_Host_Icon(const TXport_Row& row, const QStringList& addresses);

// What the dialog shows for the row when it opens.
struct TSet_IP_View {
  QString name;            // the row's name
  QString mac;             // the module's MAC text
  QString last_ip;         // "<b>" + last address + "</b>", or "????"
  QString last_comment;
  QString last_comment_hint;
  QString real_ip;
  QString real_comment;
  QString tcp_port;
  QString serial_port;
  bool host_error = false;  // the remote host is not the chosen address
  bool port_error = false;  // the TCP port is not the TCP_PORT setting
  bool unanswered = false;  // the module gave no settings: "????" and no address boxes
  std::array<int, 4> boxes{};  // S1..S4
};
// chosen: this computer's chosen address; tcp_port: the TCP_PORT setting.
TSet_IP_View Set_IP_View_Of(const TXport_Row& row, const QString& chosen, uint16_t tcp_port);

// The host label: the module's remote host in bold with no change made in the dialog; a
// chosen terminal's address in red; this computer's PC_IP setting in blue.
QString Set_IP_Host_Label(const TXport_Row& row, bool changed_here, const QString& pc_ip);

// "Speed: " and the link mode when the link record was read, else "Speed: ????".
QString Set_IP_Speed_Text(const TXport_Setup_record_3& link);
// The menu of link modes 0..4, spelled as the modules' manuals have them.
QStringList Set_IP_Speed_Menu();

// A click on "NEW IP:": S1 takes the chosen address's first octet and S2..S4 0; S2 (for
// 172) and S3 (for 192) take theirs too. focus: the box then focused (0..3).
struct TSet_IP_New_Boxes {
  std::array<int, 4> boxes{};
  int focus = 0;
};
TSet_IP_New_Boxes Set_IP_New_Boxes(const QString& chosen);

// What OK leaves as the row's typed address: the boxes' dotted text when they are shown
// and it differs from the configured own address, else nothing.
QString Set_IP_Typed_After_OK(bool boxes_shown, const std::array<int, 4>& boxes, const TXport_Device& module);

// The captions of the dialog.
struct TSet_IP_Texts {
  QString name, mac, last_ip, real_ip, host_ip, tcp_port, serial_port, new_ip, ok, cancel;
  QString host_hint, port_hint, serial_hint;
  QString host_error, port_error;
};
TSet_IP_Texts Set_IP_Texts(int language);

}  // namespace zento
