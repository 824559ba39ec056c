#include "authgate/control_command.h"

#include "authgate/radius_ini_rules.h"

namespace zento::radius {

TControl_Command Decode_Control(const TradiusAttr& packet, bool from_this_computer, std::string_view key_field) {
  TControl_Command command;
  command.identifier = packet.identifier;
  if (!from_this_computer) {
    command.refusal = ControlRefusal::Not_Local;
    return command;
  }
  if (!packet.authenticatorIs(key_field)) {
    command.refusal = ControlRefusal::Bad_Key;
    return command;
  }

  switch (packet.identifier) {
    case Radius_Control_Add_Account:
      command.userName = packet.userName;
      command.password = packet.userPassword;
      command.roomAa = static_cast<int32_t>(packet.controlValue);
      if (packet.hasControlValue && command.roomAa > 0 && !command.userName.empty() && !command.password.empty())
        command.action = ControlAction::Add_Account;
      break;
    case Radius_Control_Remove_Account:
      command.userName = packet.userName;
      command.roomAa = static_cast<int32_t>(packet.controlValue);
      if (!command.userName.empty()) command.action = ControlAction::Remove_Account;
      break;
    case Radius_Control_Settings:
      if (!packet.hasControlValue) {
        command.refusal = ControlRefusal::No_Value;
        break;
      }
      command.value = packet.controlValue;
      if (command.value <= 3) {
        command.action = ControlAction::Set_Mode;
        command.mode = static_cast<int32_t>(command.value);
        command.sessionTimeout = Clamp_Timeout(packet.sessionTimeout, Max_Session_Timeout);
        command.idleTimeout = Clamp_Timeout(packet.idleTimeout, Max_Idle_Timeout);
      } else if (command.value == Radius_Control_Release) {
        command.action = ControlAction::Release;
      } else if (command.value == Radius_Control_Take_Back) {
        command.action = ControlAction::Take_Back;
      } else {
        command.action = ControlAction::Align_Worker;
      }
      break;
    default:
      break;
  }
  return command;
}

}  // namespace zento::radius
