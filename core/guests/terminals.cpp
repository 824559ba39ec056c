#include "core/guests/terminals.h"

#include "core/rooms/global_lists.h"
#include "core/guests/pin_hash.h"

namespace zento {

namespace {

using Terminal_Guard = TMyThreadList<TTerminal_Rec>::ListGuard;

template <class Match>
TTerminal_Rec* Find_First_Terminal(Match match) {
  Terminal_Guard guard(Terminals_List);
  for (TTerminal_Rec* terminal : guard.list())
    if (match(*terminal)) return terminal;
  return nullptr;
}

QString Client_MAC_Text(const QString& text) { return text.toUpper().left(Client_MAC_Length); }

}  // namespace

TTerminal_Rec* New_Terminal_Rec() { return new TTerminal_Rec(); }

TTerminal_Rec* Find_Terminal(const Who_Ref& who) {
  return Find_First_Terminal([&](const TTerminal_Rec& t) {
    return t.PC_IP == who.IP && (who.PORT == 0 || t.PORT == who.PORT);
  });
}

TTerminal_Rec* Find_Terminal_By_MAC(uint32_t mac_low, uint32_t mac_high) {
  return Find_First_Terminal([&](const TTerminal_Rec& t) {
    return t.XPORT_MAC[0] == mac_low && t.XPORT_MAC[1] == mac_high;
  });
}

TTerminal_Rec* Find_Terminal_By_Coder_Id(int32_t id) {
  return Find_First_Terminal([&](const TTerminal_Rec& t) { return t.QUARLEN_ID == id; });
}

void Set_Terminal_Client_MAC(uint32_t pc_ip, bool on, const QString& mac) {
  Terminal_Guard guard(Terminals_List);
  TTerminal_Rec* terminal = nullptr;
  for (TTerminal_Rec* t : guard.list()) {
    if (t->PC_IP == pc_ip) {
      terminal = t;
      break;
    }
  }
  if (!terminal) return;
  terminal->CLIENT_KNOWN = on;
  terminal->PIN_HASH.clear();
  terminal->PIN_CREATED = 0;
  if (!on) {
    terminal->CLIENT_MAC.clear();
    return;
  }
  terminal->CLIENT_MAC = Client_MAC_Text(mac);
  const auto pins = MAC_PIN_List.readLocked();
  for (const TMAC_PIN* pair : pins.list()) {
    if (pair->MAC == terminal->CLIENT_MAC) {
      terminal->PIN_HASH = pair->PIN_HASH;
      terminal->PIN_CREATED = pair->PIN_CREATED;
      break;
    }
  }
}

bool Check_Terminal_PIN(const TTerminal_Rec* terminal, const QString& pin) {
  if (!terminal || pin.isEmpty() || terminal->PIN_HASH.isEmpty()) return false;
  return Check_Secret_Hash(pin, terminal->PIN_HASH);
}

void Clear_Terminal_List() {
  Terminal_Guard guard(Terminals_List);
  qDeleteAll(guard.list());
  Terminals_List.Clear();
}

TMAC_PIN::TMAC_PIN(const QString& mac, const QString& pin) : PIN_CREATED(Now()) {
  SetMAC(mac);
  SetPIN(pin);
}

void TMAC_PIN::SetMAC(const QString& text) {
  const QString mac = Client_MAC_Text(text);
  if (mac != MAC) MAC = mac;
}

void TMAC_PIN::SetPIN(const QString& pin) {
  const QString kept = pin.left(PIN_Length);
  PIN_HASH = kept.isEmpty() ? QString() : Make_Secret_Hash(kept);
}

bool TMAC_PIN::Set_Stored_PIN(const QString& stored) {
  if (stored.isEmpty() || Is_Secret_Hash(stored)) {
    PIN_HASH = stored;
    return false;
  }
  SetPIN(stored);
  return true;
}

bool TMAC_PIN::Check_PIN(const QString& pin) const {
  return !pin.isEmpty() && !PIN_HASH.isEmpty() && Check_Secret_Hash(pin, PIN_HASH);
}

bool Remove_MAC_PIN(const QString& mac) {
  const QString wanted = mac.toUpper();
  TMAC_PIN* found = nullptr;
  {
    const auto pins = MAC_PIN_List.writeGuard();
    for (TMAC_PIN* pair : pins.list()) {
      if (pair->MAC == wanted) {
        found = pair;
        break;
      }
    }
    if (found) MAC_PIN_List.Remove(found);
  }
  delete found;
  return found != nullptr;
}

void Clear_MAC_PIN_List() {
  QList<TMAC_PIN*> pairs;
  {
    const auto guard = MAC_PIN_List.writeGuard();
    pairs = guard.list();
    MAC_PIN_List.Clear();
  }
  qDeleteAll(pairs);
}

}  // namespace zento
