#pragma once
// A room's Internet credentials: the user name built from the tenant, the
// room's AA, number and letter, and the password drawn from the password alphabet. The
// room window's station backend and the station side of the workstation's request 29 make
// and delete them here; the AUTH_NET row and the RADIUS notice are the writer's (Tdm1's
// Insert_Auth_Net and Delete_Auth_Net), handed in as functions.

#include <QString>

#include <cstdint>
#include <functional>

namespace zento {

struct TRoom;

inline constexpr int Net_User_Name_Length = 16;
inline constexpr int Net_Password_Chars = 10;
// 34 characters: no "l" and no "q".
inline constexpr char Net_Password_Letters[] = "abcdefghijkmnoprstuvwxyz0123456789";

// The tenant's text upper-cased, Greek letters on the Latin keys of the Greek keyboard,
// then only 0-9, A-Z, a-z and "_" kept.
QString Net_Name_Part(const QString& customer);

// The user name: the first 14 - length(base) characters of the name part, the base (AA in
// decimal, number text, letter text), then the last 16 - length characters of
// `number` + 957254839 (all nine digits when more are asked). `number` is 0..9999999.
QString Net_User_Name(const QString& name_part, int32_t aa, const QString& number_text,
                      const QString& letter_text, int number);

// A draw of 0..9999999 for the user name's digits.
int Draw_Net_User_Number();
// Ten characters, each drawn evenly from the password alphabet (system randomness).
QString Draw_Net_Password();

enum class TNet_Credentials_Outcome {
  Made,            // shown, kept in the room and handed to the writer
  No_Name,         // "There should be a customer name (rented room)"
  Already_Made,    // the room has an account: nothing
  Not_Stored,      // the writer stored nothing (no database): the room keeps no account
  No_Room,
};

struct TNet_Credentials_Result {
  TNet_Credentials_Outcome Outcome = TNet_Credentials_Outcome::No_Room;
  QString User_Name;
  QString Password;
  bool Written = false;  // the writer stored the row (the database is connected)
};

// Make the room's credentials from the window's texts. `insert` writes AUTH_NET and tells
// the RADIUS service (Tdm1::Insert_Auth_Net); it may be empty. When it stores nothing the
// room's fields are emptied again, so that no account is shown that the service does not
// know. The draws may be replaced for tests.
TNet_Credentials_Result Make_Net_Credentials(TRoom* room, const QString& customer, const QString& number_text,
                                             const QString& letter_text,
                                             const std::function<bool(TRoom*)>& insert,
                                             const std::function<int()>& draw_number = {},
                                             const std::function<QString()>& draw_password = {});

// Delete the room's credentials: when it has a user name, `remove` (Tdm1::Delete_Auth_Net:
// AUTH_NET and ACCT_NET rows, the RADIUS notice) runs; both fields are emptied in any case.
// Returns whether the room had an account.
bool Delete_Net_Credentials(TRoom* room, const std::function<bool(TRoom*)>& remove);

}  // namespace zento
