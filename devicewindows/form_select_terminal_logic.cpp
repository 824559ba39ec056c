/*
 * Supplies the texts, icons and data changes behind the terminal list without using any widget.
 * The three functions that change terminals follow one order: check the preconditions, run the
 * database statement, and only then alter Terminals_List, the terminal's record and MAC_PIN_List.
 * A false result therefore means that memory was left as it was. A PIN is held in two places, the
 * terminal's own fields and a pair in MAC_PIN_List found by client MAC, and both must be kept in
 * step.
 */
#include "devicewindows/form_select_terminal_logic.h"

#include <QDateTime>

#include <memory>

#include "core/events/language.h"
#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_texts.h"
#include "core/routines/address_routines.h"
#include "database/data_module.h"
#include "devicewindows/form_xport_data_logic.h"
#include "platform/date_time.h"

namespace zento {

namespace {

// Turns an empty text into a single space, so a cell built through it is never empty.
QString Or_Blank(const QString& text) { return text.isEmpty() ? QStringLiteral(" ") : text; }

// Searches under a read lock that ends on return, so the caller holds no lock on the list when it
// goes on to the database.
bool Has_Pair(const QString& mac) {
  const auto pins = MAC_PIN_List.readLocked();
  for (const TMAC_PIN* pair : pins.list())
    if (pair->MAC == mac) return true;
  return false;
}

bool Database_Up() { return DB_INIT && dm1 != nullptr; }

}  // namespace

QString Select_Terminal_Title(bool with_row) {
  return with_row ? QStringLiteral("Host selection") : QStringLiteral("Terminals");
}

QStringList Select_Terminal_Columns(int language) {
  QString description = QStringLiteral("Description");
  switch (Effective_Language(language)) {
    case LANG_GREEK: description = QStringLiteral("Περιγραφή"); break;
    case LANG_GERMAN: description = QStringLiteral("Beschreibung"); break;
    default: break;
  }
  return {QString(), QStringLiteral("PC IP"), QStringLiteral("XPort MAC address"), description,
          QStringLiteral("Version"), QStringLiteral("Status"), QStringLiteral("PIN"), QStringLiteral("PIN Created")};
}

QString This_Computer_Text(int language) {
  return Effective_Language(language) == LANG_GERMAN ? QStringLiteral("Dieser Computer")
                                                     : QStringLiteral("This Computer");
}

TSelect_Terminal_Texts Select_Terminal_Texts(int language) {
  const auto& table = Lang_Table_Of(language);
  TSelect_Terminal_Texts t;
  t.ok = table[96];
  t.close = table[108];
  switch (Effective_Language(language)) {
    case LANG_GREEK: t.remove = QStringLiteral("Διαγραφή"); break;
    case LANG_GERMAN: t.remove = QStringLiteral("Loeschen"); break;
    default: t.remove = QStringLiteral("Delete"); break;
  }
  t.new_pin = QStringLiteral("New PIN");
  t.remove_pin = QStringLiteral("Remove PIN");
  return t;
}

// Looks at CLIENT_KNOWN alone, while Is_PIN_Terminal also wants a client MAC. A known client with
// an empty MAC thus gets the PIN icon but no PIN buttons.
TTerminal_Icon Terminal_Icon(const TTerminal_Rec* terminal) {
  if (!terminal) return TTerminal_Icon::This_Computer;
  return terminal->CLIENT_KNOWN ? TTerminal_Icon::PIN_Terminal : TTerminal_Icon::Terminal;
}

// The eight texts must stay in the order of Select_Terminal_Columns. The PIN cell shows a fixed
// mask, and the creation time appears only while a PIN exists.
QStringList Terminal_Row_Texts(const TTerminal_Rec& terminal, int) {
  const bool mac_set = terminal.XPORT_MAC[0] != 0 || terminal.XPORT_MAC[1] != 0;
  QString created;
  if (terminal.Has_PIN() && terminal.PIN_CREATED != 0)
    created = To_QDateTime(terminal.PIN_CREATED).toString(QStringLiteral("dd/MM/yy HH:mm"));
  return {Or_Blank(QString()),
          Or_Blank(IP_Int_To_Str(terminal.PC_IP)),
          Or_Blank(mac_set ? MAC_To_Str(terminal.XPORT_MAC[0], terminal.XPORT_MAC[1]) : QString()),
          Or_Blank(terminal.ONOMA),
          Or_Blank(terminal.COMPUTER_NAME),
          Or_Blank(terminal.PORT != 0 ? QStringLiteral("Online") : QString()),
          Or_Blank(terminal.Has_PIN() ? QStringLiteral("****") : QString()),
          Or_Blank(created)};
}

QStringList This_Computer_Row_Texts(const QString& this_computer, int language) {
  return {QStringLiteral(" "), Or_Blank(this_computer), This_Computer_Text(language), QStringLiteral(" "),
          QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
}

bool Is_PIN_Terminal(const TTerminal_Rec* terminal) {
  return terminal && terminal->CLIENT_KNOWN && !terminal->CLIENT_MAC.isEmpty();
}

// Compares with Old_Terminal, not with the last choice: with an old value of 5, choosing 7 sets
// the flag and choosing 5 again clears it.
void Apply_Terminal_Choice(TXport_Row& row, uint32_t choice) {
  row.Terminal_Changed = row.Old_Terminal != choice;
  row.Terminal = choice;
}

bool Delete_Terminal_Entry(TTerminal_Rec* terminal) {
  if (!terminal || !Database_Up()) return false;
  QString mac;
  {
    TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
    if (terminal->CLIENT_KNOWN) mac = terminal->CLIENT_MAC;
  }
  const bool has_pair = !mac.isEmpty() && Has_Pair(mac);
  // The client MAC goes along only when MAC_PIN_List holds a pair for it.
  if (!dm1->Delete_Terminal(terminal->PC_IP, has_pair ? mac : QString())) return false;
  {
    TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
    Terminals_List.Remove(terminal);
  }
  // Freed only after it has left the list, so no one walking the list meets a deleted record. The
  // caller's pointer is dead from here on.
  delete terminal;
  if (has_pair) Remove_MAC_PIN(mac);
  return true;
}

bool Give_Terminal_PIN(TTerminal_Rec* terminal, const QString& pin) {
  if (!Is_PIN_Terminal(terminal) || pin.size() != PIN_Length || !Database_Up()) return false;
  // The unique_ptr frees the pair if the save below fails; on success the list takes it over
  // through release().
  auto pair = std::make_unique<TMAC_PIN>(terminal->CLIENT_MAC, pin);
  pair->PIN_CREATED = Now();
  if (!dm1->Save_Term_PIN(pair->MAC, pair->PIN_HASH, pair->PIN_CREATED)) return false;
  // An earlier pair for this MAC is dropped first, so the new one replaces it instead of standing
  // beside it.
  Remove_MAC_PIN(pair->MAC);
  {
    TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
    terminal->PIN_HASH = pair->PIN_HASH;
    terminal->PIN_CREATED = pair->PIN_CREATED;
  }
  MAC_PIN_List.Add(pair.release());
  return true;
}

bool Remove_Terminal_PIN(TTerminal_Rec* terminal) {
  if (!Is_PIN_Terminal(terminal) || !terminal->Has_PIN() || !Database_Up()) return false;
  const QString mac = terminal->CLIENT_MAC;
  // Without a pair in the list the database step is skipped, and the terminal's own PIN fields are
  // still cleared.
  if (Has_Pair(mac)) {
    if (!dm1->Delete_Term_PIN(mac)) return false;
    Remove_MAC_PIN(mac);
  }
  TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
  terminal->PIN_HASH.clear();
  terminal->PIN_CREATED = 0;
  return true;
}

}  // namespace zento
