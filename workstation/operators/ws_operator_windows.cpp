/*
 * Registers itself as the service that opens the operators list for as long as it lives, and
 * passes the call on to the list window.
 */
#include "workstation/operators/ws_operator_windows.h"

#include "core/services/service_slot.h"
#include "workstation/operators/form_users_cs.h"

namespace zento::ws {

TWs_Operator_Windows::TWs_Operator_Windows() { Install<TWs_Users_Opener_Service>(this); }
TWs_Operator_Windows::~TWs_Operator_Windows() { Remove<TWs_Users_Opener_Service>(this); }

void TWs_Operator_Windows::Show_Users(QWidget* owner) { Show_Users_Form_CS(owner); }

}  // namespace zento::ws
