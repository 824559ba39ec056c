#pragma once
// What a control datagram (code 251, from the main station or the maintenance tool on this
// computer) asks of authgate, decided from the decoded packet before anything is done:
// whether it may be obeyed at all (sent from 127.0.0.1, carrying the configured control
// key, and for a settings datagram its command value), and then which command it is with
// its values brought to what the daemon keeps.
//
//   identifier 1  add an account: User-Name, User-Password in clear, attribute 224 the
//                 account's record id; nothing unless the id is above 0 and both texts
//                 are there
//   identifier 2  remove the account of the User-Name
//   identifier 3  attribute 224: 0..3 the Internet mode with Session-Timeout and
//                 Idle-Timeout, 254 release the database, 253 take it back, any other
//                 value only brings the accounting worker in line with the mode
//   other         nothing
//
// Qt-free on purpose: the fuzz target (authgate/fuzz/) builds this file with the packet
// parser on its own with clang.

#include "authgate/radius_packet.h"
#include "core/notices/radius_control_codes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zento::radius {

// Why a control datagram is not obeyed.
enum class ControlRefusal {
  None,
  Not_Local,  // sent from another address than 127.0.0.1
  Bad_Key,    // the authenticator field is not the configured control key
  No_Value,   // a settings datagram without its command value: it must not switch the Internet off
};

enum class ControlAction {
  Nothing,         // an account datagram that lacks what it needs, or an unknown identifier
  Add_Account,
  Remove_Account,
  Set_Mode,        // mode and both time-outs
  Release,         // lend the database to a maintenance tool
  Take_Back,
  Align_Worker,    // a settings datagram with another value
};

struct TControl_Command {
  ControlRefusal refusal = ControlRefusal::None;
  ControlAction action = ControlAction::Nothing;
  uint8_t identifier = 0;
  // Accounts: the texts as sent (Windows-1253); the cache cuts the password.
  std::string userName;
  std::string password;
  int32_t roomAa = 0;
  // Settings: the command value; for Set_Mode the mode and the time-outs clamped to their
  // limits.
  uint32_t value = 0;
  int32_t mode = 0;
  uint16_t sessionTimeout = 0;
  uint16_t idleTimeout = 0;

  // An account datagram: the daemon needs the accounts loaded before it acts on one.
  bool needsAccounts() const { return identifier != Radius_Control_Settings; }
};

// The command of a valid code-251 packet. `key_field` is the configured key's 16 bytes
// (no datagram matches another length).
TControl_Command Decode_Control(const TradiusAttr& packet, bool from_this_computer, std::string_view key_field);

}  // namespace zento::radius
