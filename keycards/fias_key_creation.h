#pragma once
// A PMS key request (KR record of the FIAS link) turned into a key job: which room and
// key slot or which arrival-list entry, how many keys, and the refusals. Used by a key
// writer for its FIAS jobs and, without a writer, by the workstation server for a
// workstation's own encoder. Main thread.

#include <array>
#include <cstdint>

#include "core/frames/fias_record.h"
#include "keycards/key_writer_logic.h"

namespace zento::keycards {

// The request's key type (KT).
constexpr uint8_t Fias_New_Key = 'N';
constexpr uint8_t Fias_Duplicate_Key = 'D';

// Prepares the request: 0 and the job's fields, or a refusal code (17, 1..3, 20, 4, 5,
// 18, 25, 9, 22) that is already answered: by the writer's report when there is a writer
// (which frees it), else to the PMS directly. The record's SI field is left as the key's
// extra rooms, and a refused SI field leaves its error in the CT field.
//
// A new-key request ('N') for a guest in a room is checked first, counting the slots the
// removal of his present keys frees; his keys are removed only when it goes ahead.
int Fias_Key_Creation(TKey_Writer_Logic* writer, FIAS_Rec& request, TKey_Writer_Logic::TFias_Job& job);

// The number of zero key ids, and the kind of the slot of the first one (-1 none).
int Count_Empty_Keys(const std::array<uint32_t, 7>& keys);
int First_Empty_Key_Kind(const std::array<uint32_t, 7>& keys);

}  // namespace zento::keycards
