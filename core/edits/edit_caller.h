#pragma once
// Who asks for an edit and what an edit answers. The edits of core/edits are the one
// place where an operator's change of a room, a device, a staff member or a group is
// applied: the station's own windows call them, and so does the workstation server for a
// workstation's request. A workstation's request carries its operator's rights (the
// edit checks them, whatever the workstation's window allowed); the station's windows
// have checked theirs before they call.
//
// Main thread.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/edits/edit_rights.h"
#include "core/outputs/io_want.h"

namespace zento {

struct TRoom;
class TWorkstationPushService;

struct TEdit_Caller {
  // A workstation's request (true) or the station's own window.
  bool Workstation = false;
  // The rights of the workstation's operator; empty: every right (the station's window
  // checked its own, or the hotel has no operators).
  TRight_Check Holds;
  // The computer the edit was made at: the workstation text of the notices to the other
  // PMS interfaces.
  QString Computer_Name;
  // The workstation pushes (null: the installed service, core/services/workstation_push.h).
  TWorkstationPushService* Pushes = nullptr;
  // Sends wanted output states to the room's module at once (empty: nothing is sent).
  std::function<void(TRoom* room, const TIO_States& states)> Send_IO_States;

  bool May(int right) const { return !Holds || Holds(right); }
  TWorkstationPushService* Push() const;
};

enum class TEdit_Outcome {
  Applied,    // the edit changed what it names
  Unchanged,  // it was allowed and found nothing to change
  Not_Found,  // the record it names is not there
  Refused,    // the operator lacks the right: nothing changed
  Rejected,   // the edit cannot be made as asked (Why says why, in the active language)
};

// A record the edit announced to the main window (room-changed, message 1595), with the
// change mask the grids repaint by and the workstation pushes send.
struct TRoom_Change {
  TRoom* Room = nullptr;
  uint32_t Mask = 0;
};

struct TEdit_Result {
  TEdit_Outcome Outcome = TEdit_Outcome::Not_Found;
  // For a refusal: what the operator may not do; for a rejection: why not.
  QString Why;
  // What the edit announced, in order.
  std::vector<TRoom_Change> Changes;

  bool Applied() const { return Outcome == TEdit_Outcome::Applied; }
  // The mask announced for the record (its changes or'ed), 0 when none.
  uint32_t Mask_Of(const TRoom* room) const;
};

// Posts room-changed for the record with the mask and adds it to the result's changes.
void Announce(TEdit_Result& result, TRoom* room, uint32_t mask);

// A refusal: the operator may not do `what` (for the workstation's log and answer).
TEdit_Result Refused_Edit(const QString& what);
// A rejection with its text for the operator.
TEdit_Result Rejected_Edit(const QString& why);
// The outcome of an edit that ran: Applied when it changed something, else Unchanged.
TEdit_Outcome Outcome_Of(bool changed);

}  // namespace zento
