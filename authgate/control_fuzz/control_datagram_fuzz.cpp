// libFuzzer target of the control datagram decoder: any bytes as a datagram that reached
// the authentication port. The first input byte steers the rest towards what the decoder
// sees only behind the packet checks: bit 0 writes the control code and the configured key
// into the header, bit 1 the length field that fits the bytes. What is decoded keeps the
// rules of a command (refused unless local and keyed, an account only with its id and
// texts, a mode inside 0..3 with time-outs inside their limits), and the same command
// written again as its senders write it decodes to itself.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "authgate/control_command.h"
#include "authgate/radius_ini_rules.h"

using namespace zento;
using namespace zento::radius;

namespace {

constexpr std::string_view Secret = "testing123";
constexpr std::string_view Key = "1234567890123456";

void check(bool condition) {
  if (!condition) std::abort();
}

std::span<const uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The datagram a sender writes for the command.
Bytes written(const TControl_Command& command) {
  Bytes attributes;
  switch (command.action) {
    case ControlAction::Add_Account:
      check(appendAttribute(attributes, Type_User_Name, bytesOf(command.userName)));
      check(appendAttribute(attributes, Type_User_Password, bytesOf(command.password)));
      appendIntAttribute(attributes, Type_Control_Value, static_cast<uint32_t>(command.roomAa));
      break;
    case ControlAction::Remove_Account:
      check(appendAttribute(attributes, Type_User_Name, bytesOf(command.userName)));
      appendIntAttribute(attributes, Type_Control_Value, static_cast<uint32_t>(command.roomAa));
      break;
    default:
      appendIntAttribute(attributes, Type_Control_Value, command.value);
      appendIntAttribute(attributes, Type_Session_Timeout, command.sessionTimeout);
      appendIntAttribute(attributes, Type_Idle_Timeout, command.idleTimeout);
      break;
  }
  const std::size_t length = Header_Size + attributes.size();
  Bytes datagram{Code_Control, command.identifier, static_cast<uint8_t>(length >> 8),
                 static_cast<uint8_t>(length & 0xFF)};
  datagram.insert(datagram.end(), Key.begin(), Key.end());
  datagram.insert(datagram.end(), attributes.begin(), attributes.end());
  return datagram;
}

void checkRules(const TradiusAttr& packet, const TControl_Command& command) {
  check(command.identifier == packet.identifier);
  check(Decode_Control(packet, false, Key).refusal == ControlRefusal::Not_Local);
  if (!packet.authenticatorIs(Key)) {
    check(command.refusal == ControlRefusal::Bad_Key && command.action == ControlAction::Nothing);
    return;
  }
  const bool settings = packet.identifier == Radius_Control_Settings;
  check((command.refusal == ControlRefusal::No_Value) == (settings && !packet.hasControlValue));
  check(command.needsAccounts() == !settings);
  if (command.refusal != ControlRefusal::None) {
    check(command.action == ControlAction::Nothing);
    return;
  }
  switch (command.action) {
    case ControlAction::Add_Account:
      check(packet.identifier == Radius_Control_Add_Account && command.roomAa > 0);
      check(!command.userName.empty() && command.userName.size() <= Max_User_Name);
      check(!command.password.empty() && command.password.size() <= Max_User_Password);
      break;
    case ControlAction::Remove_Account:
      check(packet.identifier == Radius_Control_Remove_Account && !command.userName.empty());
      break;
    case ControlAction::Set_Mode:
      check(settings && command.value <= 3 && command.mode == static_cast<int32_t>(command.value));
      check(command.sessionTimeout == Clamp_Timeout(packet.sessionTimeout, Max_Session_Timeout));
      check(command.idleTimeout == Clamp_Timeout(packet.idleTimeout, Max_Idle_Timeout));
      break;
    case ControlAction::Release:
      check(settings && command.value == Radius_Control_Release);
      break;
    case ControlAction::Take_Back:
      check(settings && command.value == Radius_Control_Take_Back);
      break;
    case ControlAction::Align_Worker:
      check(settings && command.value > 3 && command.value != Radius_Control_Release &&
            command.value != Radius_Control_Take_Back);
      break;
    case ControlAction::Nothing:
      check(!settings);
      break;
  }
  if (command.action == ControlAction::Nothing) return;
  const TradiusAttr again = TradiusAttr::parse(written(command), Secret);
  check(again.Is_Valid());
  const TControl_Command same = Decode_Control(again, true, Key);
  check(same.refusal == ControlRefusal::None && same.action == command.action);
  check(same.userName == command.userName && same.password == command.password && same.roomAa == command.roomAa);
  check(same.value == command.value && same.mode == command.mode);
  check(same.sessionTimeout == command.sessionTimeout && same.idleTimeout == command.idleTimeout);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const uint8_t steer = data[0];
  std::vector<uint8_t> datagram(data + 1, data + size);
  if (datagram.size() >= Header_Size) {
    if (steer & 1) {
      datagram[0] = Code_Control;
      std::memcpy(datagram.data() + 4, Key.data(), Key.size());
    }
    if ((steer & 2) && datagram.size() <= Max_Packet_Size) {
      datagram[2] = static_cast<uint8_t>(datagram.size() >> 8);
      datagram[3] = static_cast<uint8_t>(datagram.size() & 0xFF);
    }
  }
  const TradiusAttr packet = TradiusAttr::parse(datagram, Secret);
  if (!packet.Is_Valid() || packet.code != Code_Control) return 0;
  checkRules(packet, Decode_Control(packet, true, Key));
  return 0;
}
