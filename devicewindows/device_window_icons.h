#pragma once
// The small pictures of the device windows, drawn once: the terminal list's row icons,
// the host icons of the module tree and the IP setup dialog, and the module state icons
// of the version column. One distinct picture per case.

#include <QIcon>

#include "devicewindows/form_select_terminal_logic.h"
#include "devicewindows/form_set_ip_logic.h"
#include "devicewindows/form_xport_data_logic.h"

namespace zento {

QIcon Terminal_Icon_Picture(TTerminal_Icon icon);
QIcon Xport_Host_Icon_Picture(TXport_Host_Icon icon);
QIcon Set_IP_Host_Icon_Picture(TSet_IP_Host_Icon icon);
// The module state of the search reply (0, 1, 2, 17, 18; -1 unknown).
QIcon Module_State_Picture(int state);

}  // namespace zento
