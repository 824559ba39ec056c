#pragma once
// The edits of the arrival list, from the groups window and from a workstation: arriving
// groups and their customers added, changed and deleted. Each checks its data first and
// answers what became of it; the caller tells the others. A workstation's edit needs the
// group right of its action. Main thread.

#include <QString>

#include <cstdint>

#include "core/edits/edit_caller.h"
#include "platform/date_time.h"

namespace zento {

enum class TArrival_Action { Add, Change, Delete };

enum class TArrival_Status {
  None,      // nothing was done and nobody is to hear of it (no such record, no database)
  Added,
  Changed,
  Deleted,
  Bad_Data,  // the data does not make a group or customer: nothing written
  Failed,    // the database refused the write
};

struct TArrival_Edit_Result {
  TEdit_Outcome Outcome = TEdit_Outcome::Not_Found;  // Refused: nothing was done
  QString Why;                                        // for a refusal or a group left alone
  TArrival_Status Status = TArrival_Status::None;
  int32_t AA = 0;                                     // the record's AA (a new one for Added)
};

struct TArrival_Group_Edit {
  TArrival_Action Action = TArrival_Action::Add;
  int32_t AA = 0;
  QString ONOMA;
  TDateTime HMERA_IN = 0, HMERA_OUT = 0, ORA_IN = 0, ORA_OUT = 0;
  bool IS_AUTO_PMS = false;
};

// Add and change need a name and both dates, arrival not after departure (on one day, its
// hour not after the departure's); a change needs a stored group that the PMS does not own.
// A delete needs a stored group and, for a group of the PMS, the PMS not keeping the
// groups (PROT_SYNC and PROT_LOCK both on); it goes in one transaction.
TArrival_Edit_Result Apply_Group_Edit(const TArrival_Group_Edit& edit, const TEdit_Caller& caller);

struct TArrival_Cust_Edit {
  TArrival_Action Action = TArrival_Action::Add;
  int32_t AA = 0;
  int32_t GROUP_AA = 0;
  QString ONOMA;
  TDateTime HMERA_IN = 0, HMERA_OUT = 0;
  int32_t ATOMA = 0;    // below 1 counts 1
  int32_t ROOM_AA = 0;  // below 0 counts 0
  int32_t PMS_AA = 0;   // a customer of the PMS is not edited here
};

// Add and change need a name, a group, no PMS number and both dates; an add needs a
// stored group the PMS does not own (the customer is written with the caller's computer
// name); a change needs the customer's AA and arrival not after departure. A delete of a
// customer with his group goes through the arrival list, which tells the workstations.
TArrival_Edit_Result Apply_Cust_Edit(const TArrival_Cust_Edit& edit, const TEdit_Caller& caller);

}  // namespace zento
