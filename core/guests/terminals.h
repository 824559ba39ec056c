#pragma once
// The workstation terminals (rows of TERMINALS) in Terminals_List, and the PINs given
// to client computers (rows of TERM_PIN) in MAC_PIN_List.
//
// A PIN is never held in clear: a TMAC_PIN and a terminal keep its salted hash
// (core/guests/pin_hash.h), and a PIN a workstation sends is checked against that.
//
// Locking: every routine here that walks Terminals_List holds its critical section for
// the walk. The records are made, changed and freed on the main thread; a thread that
// keeps using a record it found holds the list's lock (ListGuard) meanwhile.

#include <QString>

#include <array>
#include <cstdint>

#include "core/rooms/who_ref.h"
#include "platform/date_time.h"

namespace zento {

constexpr int Terminal_Name_Length = 30;
constexpr int Client_MAC_Length = 20;
constexpr int PIN_Length = 4;

// One workstation terminal.
struct TTerminal_Rec {
  uint32_t PC_IP = 0;                  // IPv4 address of the workstation computer
  uint16_t PORT = 0;                   // TCP port of its connection, 0 when none
  std::array<uint32_t, 2> XPORT_MAC{}; // MAC of the terminal's encoder module, low half first
  QString ONOMA;                       // name, at most 30 characters
  QString COMPUTER_NAME;               // the workstation computer's own name, at most 30
  int32_t QUARLEN_ID = 0;              // number of the terminal's card encoder
  QString PIN_HASH;                    // the client computer's PIN, hashed; empty for none
  TDateTime PIN_CREATED = 0;
  bool CLIENT_KNOWN = false;           // a client MAC is assigned
  QString CLIENT_MAC;                  // the client computer's MAC text, upper case

  Who_Ref Who() const { return Make_Who_Ref(PC_IP, PORT); }
  bool Has_PIN() const { return !PIN_HASH.isEmpty(); }
};

// A zeroed record (not in the list).
TTerminal_Rec* New_Terminal_Rec();

// The first terminal whose PC_IP is the address and, when the port is not 0, whose port
// is the port; none when there is no such terminal.
TTerminal_Rec* Find_Terminal(const Who_Ref& who);
// The first terminal with that XPORT_MAC.
TTerminal_Rec* Find_Terminal_By_MAC(uint32_t mac_low, uint32_t mac_high);
// The first terminal whose QUARLEN_ID is the id.
TTerminal_Rec* Find_Terminal_By_Coder_Id(int32_t id);

// For the terminal with that PC_IP (nothing when there is none). With on: the client
// is known, its MAC the first 20 characters of the text in upper case, and the terminal
// takes the PIN and its time from the MAC/PIN pair of that MAC (no PIN and time 0 when
// there is no pair). Without: the client is unknown and MAC, PIN and time are cleared.
void Set_Terminal_Client_MAC(uint32_t pc_ip, bool on, const QString& mac);

// A PIN a workstation sends: true only when it is not empty and, in length and
// characters, the terminal's PIN. False for no terminal or a terminal without a PIN.
bool Check_Terminal_PIN(const TTerminal_Rec* terminal, const QString& pin);

// Frees every terminal record and empties Terminals_List.
void Clear_Terminal_List();

// One PIN given to a client computer.
struct TMAC_PIN {
  // The PIN is made now.
  TMAC_PIN(const QString& mac, const QString& pin);
  virtual ~TMAC_PIN() = default;

  // Keeps the first 20 characters of the upper-cased text.
  void SetMAC(const QString& text);
  // Keeps the hash of the first 4 characters; an empty text leaves no PIN.
  void SetPIN(const QString& pin);
  // Takes what TERM_PIN.PIN holds. A text that is not a hash is a PIN stored in clear by
  // an older program: it is hashed as SetPIN does and the answer is true, so that the
  // caller writes the row back hashed.
  bool Set_Stored_PIN(const QString& stored);
  // True when the PIN is not empty and is this pair's PIN.
  bool Check_PIN(const QString& pin) const;
  bool Has_PIN() const { return !PIN_HASH.isEmpty(); }

  QString MAC;       // upper case, at most 20 characters
  QString PIN_HASH;  // what TERM_PIN.PIN stores
  TDateTime PIN_CREATED;
};

// Removes and frees the first pair whose MAC is the upper-cased text; true when one was
// found.
bool Remove_MAC_PIN(const QString& mac);
// Frees every pair and empties MAC_PIN_List.
void Clear_MAC_PIN_List();

}  // namespace zento
