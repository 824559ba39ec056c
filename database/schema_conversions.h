#pragma once
// The data conversions some version steps make: when the columns that hold data change
// shape, the rows move with them. Each runs inside its step's transaction, so a failing
// conversion leaves the old columns and the old version in place.

#include "database/schema_steps.h"

#include <cstdint>

namespace zento {

// Step 20: automation devices keep their magnetic-contact kinds in IO_MAG_KINDS (4 bits an
// output) instead of in thermostat kinds above 1; output kind 3 becomes 7.
SchemaRoutineResult convertAutomationDevices(SchemaStepContext& context);
// Step 27: the events of LOG are copied into NEW_LOG, oldest first, texts cut to 100
// characters. An empty LOG has nothing to copy and succeeds.
SchemaRoutineResult copyEventLog(SchemaStepContext& context);
// Step 30: IO_EFFECTIVES of every room moves to the layout step 130 reads.
SchemaRoutineResult repackIoEffectivesOfRooms(SchemaStepContext& context);
// Step 72: staff without an end of access keep it until today + 360 days.
SchemaRoutineResult setStaffAccessValidity(SchemaStepContext& context);
// Step 99: the guest of every let room (ROOMS.PMS_AA) becomes a PMS_CUSTS row.
SchemaRoutineResult Migrate_PMS_Guests(SchemaStepContext& context);
// Step 130: the three outputs kept in ROOMS columns become IOS_SLAVE rows 1..3.
SchemaRoutineResult Migrate_Room_IOs(SchemaStepContext& context);
// Step 135: IO_ON of outputs 1..3 from bits 19, 16 and 20 of FAC1.
SchemaRoutineResult Migrate_IO_On(SchemaStepContext& context);
// Step 157: the old descending log index is dropped only when it is there.
SchemaRoutineResult checkOldLogIndex(SchemaStepContext& context);

// IO_EFFECTIVES before step 30 holds per output a 2-bit thermostat field (bits 0-1, 8-9,
// 16-17) and a 2-bit timer field (bits 6-7, 14-15, 22-23); after it the timer fields sit
// right above 3-bit thermostat fields (bits 3-4, 11-12, 19-20), as step 130 reads them.
int32_t repackedIoEffectives(int32_t value);

// The output fields packed into the words of ROOMS before step 130, for output 1..3.
struct PackedOutputFields {
  int magKind = 0;          // IO_MAG_KINDS bits 0-3 / 4-7 / 8-11
  int asteriskFlag = 0;     // IO_MAG_KINDS bit 12 / 13 / 14
  int ameaFlag = 0;         // IO_AMEA_KINDS bits 0-4 / 5-9 / 10-14
  int multiFlag = 0;        // IO_MULTI_KINDS bits 0-9 / 10-19 / 20-29
  int thermoEffective = 0;  // IO_EFFECTIVES bits 0-2 / 8-10 / 16-18
  int timerEffective = 0;   // IO_EFFECTIVES bits 3-4 / 11-12 / 19-20
};
PackedOutputFields unpackOutputFields(int output, int32_t magKinds, int32_t ameaKinds, int32_t multiKinds,
                                      int32_t effectives);

}  // namespace zento
