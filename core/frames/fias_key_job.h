#pragma once
// A PMS key request as a key-writing job and back: the job carries the request's guest,
// workstation, encoder, room, dates and key fields, so that the answer built from a job
// names the request's own KC, WS and G#.

#include <cstdint>

#include "core/frames/fias_record.h"
#include "core/frames/key_job_record.h"

namespace zento {

// The job of a KR: one key of K# (1 when K# is empty or no number), the access mask
// def_prosba, no key made yet.
void FIAS_Rec_To_Key_Job(const FIAS_Rec& rec, Key_Job_Rec& job, int32_t def_prosba);
// The KR a job came from: kind KR, no CT, K# the job's key count.
void Key_Job_To_FIAS_Rec(const Key_Job_Rec& job, FIAS_Rec& rec);

}  // namespace zento
