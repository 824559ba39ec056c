#pragma once
// E-mail notices: the recipients (rows of EMAILS) in Email_Rcpt_List with the three
// recipient mask slots that the event queue tests, the events waiting to be mailed
// (Email_Events_List) and the e-mails waiting to be sent (Emails_List).
//
// Locking: Email_Rcpt_List and Email_Events_List have critical sections; every routine
// here that walks one takes it. The mask slots may be read from any thread.

#include <QString>

#include <cstdint>

#include "platform/date_time.h"

namespace zento {

struct Email_Rcpt_Obj_Cmd;

constexpr int Email_Rcpt_Name_Length = 50;
constexpr int Email_Rcpt_Address_Length = 100;

// One e-mail recipient.
struct Email_Rcpt_Obj {
  // Empty name and address, mask 0, enabled.
  explicit Email_Rcpt_Obj(int32_t id = 0);
  virtual ~Email_Rcpt_Obj() = default;
  Email_Rcpt_Obj(const Email_Rcpt_Obj&) = default;
  Email_Rcpt_Obj& operator=(const Email_Rcpt_Obj&) = default;

  // Keep the first 50 / 100 characters.
  void SetName(const QString& text);
  void SetAddress(const QString& text);
  // Copies id, name, address, mask and enabled flag; nothing for no command.
  void Copy_From_Cmd(const Email_Rcpt_Obj_Cmd* command);
  // Enabled, the code belongs to an event group and the mask has the group's bit.
  bool Wants_Event(int code) const;

  int32_t AA = 0;         // EMAILS.AA
  QString NAME;           // EMAILS.NAME
  QString ADDRESS;        // EMAILS.ADDRESS
  int32_t GS_SHOW = 0;    // event-group bits (EMAILS.GS_SHOW)
  bool ENABLED = true;    // EMAILS.ENABLED
};

// Commands of a change to the recipient list.
enum : uint8_t {
  EMAIL_RCPT_ADD = 6,
  EMAIL_RCPT_UPDATE = 7,
  EMAIL_RCPT_DELETE = 8,
};

// A change to the recipient list: the recipient's values and what to do with them.
struct Email_Rcpt_Obj_Cmd : Email_Rcpt_Obj {
  Email_Rcpt_Obj_Cmd(uint8_t command, int32_t id) : Email_Rcpt_Obj(id), CMD(command) {}
  uint8_t CMD;
};

// Applies a command under the list's lock: add appends a new recipient with the
// command's values; update and delete find the recipient by id. Gives false (and
// changes nothing) for no command, an unknown command or an id not in the list.
// The mask slots are recomputed afterwards.
bool Apply_Email_Rcpt_Cmd(const Email_Rcpt_Obj_Cmd* command);

// Frees every recipient and empties the list; the slots become 0.
void Clear_Rcpt_List();

// The three recipient mask slots, for the recipients at positions 1..3 of
// Email_Rcpt_List: the recipient's mask when it is enabled, 0 otherwise (and 0 when
// there is no recipient at that position). Slots are numbered 0..2; another number
// gives 0.
constexpr int Email_Rcpt_Mask_Slots = 3;
int32_t Email_Rcpt_Mask(int slot);
// Sets the slots from the list as it is now. The routines above call it after every
// change; code that edits recipients in place calls it afterwards.
void Recompute_Email_Rcpt_Masks();

// One event waiting to be mailed.
struct Email_Gegonos {
  // The time is now.
  Email_Gegonos(int32_t room_aa, uint8_t code);
  virtual ~Email_Gegonos() = default;

  // The event as one row of the mail's table: time, the room's title and the event's
  // long name; empty when the room AA is -1, the code is 0 or the room is not found.
  QString Html_Row() const;

  int32_t ROOM_AA;
  TDateTime TIME;
  uint8_t CODE;
};

// Frees every queued event and empties Email_Events_List.
void Clear_Email_Event_List();

// One e-mail waiting to be sent.
struct Email_Obj {
  // rows: the table rows of its events; addresses: the recipients, joined by ",".
  Email_Obj(const QString& rows, const QString& addresses);
  virtual ~Email_Obj() = default;

  // The rows inside <table border="1"> ... </table>.
  QString Html_Table() const;

  QString ROWS;
  QString ADDRESSES;
};

// Removes and frees entry `index` of Emails_List; nothing for an index outside it.
void Delete_Email_Obj(int index);
// Frees every e-mail and empties Emails_List.
void Clear_Email_List();

}  // namespace zento
