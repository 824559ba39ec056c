#pragma once
// What the terminal list (form_select_terminal.h) shows and does without widgets: its
// texts and rows, the choice it gives a module row, and the changes to the terminals and
// their PINs, each made in memory only after its database routine succeeded.
//
// The PIN itself is never kept, shown or logged: TERM_PIN, the MAC/PIN list and the
// terminal hold its salted hash (core/guests/pin_hash.h).

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

struct TTerminal_Rec;
struct TXport_Row;

// "Host selection" with a module row, "Terminals" without one.
QString Select_Terminal_Title(bool with_row);
// The eight column titles (column 0 is the icon's).
QStringList Select_Terminal_Columns(int language);
// "This Computer" ("Dieser Computer" in German).
QString This_Computer_Text(int language);

struct TSelect_Terminal_Texts {
  QString ok, close, remove, new_pin, remove_pin;
};
TSelect_Terminal_Texts Select_Terminal_Texts(int language);

// The icon of a row's column 0.
enum class TTerminal_Icon { This_Computer, Terminal, PIN_Terminal };
TTerminal_Icon Terminal_Icon(const TTerminal_Rec* terminal);

// The eight cells of a terminal's row: an empty text shows as one blank; the PIN column
// "****" when a PIN is set; its time "dd/mm/yy HH:NN" only then and when not zero.
// Read under the terminal list's lock.
QStringList Terminal_Row_Texts(const TTerminal_Rec& terminal, int language);
// The first row's cells: this computer's address and "This Computer".
QStringList This_Computer_Row_Texts(const QString& this_computer, int language);

// A terminal that introduced itself with a client MAC: it may be given a PIN.
bool Is_PIN_Terminal(const TTerminal_Rec* terminal);

// Select mode's OK for a module row: the choice (PC_IP, 0 this computer) becomes the
// row's terminal, changed when it differs from the row's old terminal.
void Apply_Terminal_Choice(TXport_Row& row, uint32_t choice);

// --- the changes (main thread; false and nothing changed while the database is down or
// when its statement failed)

// The terminal's TERMINALS row and, when its client MAC has a PIN pair, that pair and
// its TERM_PIN row; the record is taken out of the list and freed.
bool Delete_Terminal_Entry(TTerminal_Rec* terminal);
// A new PIN for the terminal's client MAC: its TERM_PIN row written (update or insert),
// then its pair replaced and the terminal given the hash and the time.
bool Give_Terminal_PIN(TTerminal_Rec* terminal, const QString& pin);
// The PIN of the terminal's client MAC removed: its TERM_PIN row deleted, then its pair,
// then the terminal's hash and time cleared.
bool Remove_Terminal_PIN(TTerminal_Rec* terminal);

}  // namespace zento
