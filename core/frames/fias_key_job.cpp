/*
 * Turns a PMS key request into a key-writing job and a job back into a request. Both directions
 * start from a zeroed record and walk the same table of shared fields, so a field added there is
 * carried both ways; the key count and the fixed job values are handled separately.
 */
#include "core/frames/fias_key_job.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace zento {
namespace fias_key_job_detail {

namespace off = fias_offset;
namespace len = fias_length;
namespace job_off = key_job_offset;

// Fields that both records keep byte for byte: (FIAS_Rec offset, job offset, size).
struct TShared_Field {
  std::size_t rec;
  std::size_t job;
  std::size_t size;
};
// String sizes add 1 for the length byte: the workstation takes 16 + 1 = 17 bytes, job offsets 5
// to 21, and the key coder follows at 22.
constexpr TShared_Field Shared_Fields[] = {
    {off::G_Number, job_off::G_Number, 4},
    {off::Workstation, job_off::Workstation, len::Workstation + 1},
    {off::Key_Coder, job_off::Key_Coder, len::Key_Coder + 1},
    {off::Room_Number, job_off::Room_Number, 4},
    {off::Room_Letter, job_off::Room_Letter, 1},
    {off::Departure, job_off::Departure, 8},
    {off::SF_Flag, job_off::SF_Flag, 1},
    {off::Share, job_off::Share, 1},
    {off::Key_Type, job_off::Key_Type, 1},
    {off::Dep_Time, job_off::Dep_Time, 8},
    {off::Extra_Rooms, job_off::Extra_Rooms, len::Extra_Rooms + 1},
    {off::Key_Options, job_off::Key_Options, len::Key_Options + 1},
    {off::Arrival, job_off::Arrival, 8},
    {off::Guest_Name, job_off::Guest_Name, len::Guest_Name + 1},
    {off::First_Name, job_off::First_Name, len::First_Name + 1},
};

// Lowest byte first; -1 is stored as four 0xFF bytes.
void Put_Int32(Key_Job_Rec& job, std::size_t offset, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (std::size_t i = 0; i < 4; ++i) job[offset + i] = static_cast<uint8_t>(bits >> (8 * i));
}

}  // namespace fias_key_job_detail

void FIAS_Rec_To_Key_Job(const FIAS_Rec& rec, Key_Job_Rec& job, int32_t def_prosba) {
  using namespace fias_key_job_detail;
  job.fill(0);
  for (const TShared_Field& f : Shared_Fields)
    std::copy_n(rec.begin() + std::ptrdiff_t(f.rec), f.size, job.begin() + std::ptrdiff_t(f.job));
  const std::string k = Fias_Get_String(rec, off::Key_Count, len::Key_Count);
  int keys = 0;
  const auto [end, error] = std::from_chars(k.data(), k.data() + k.size(), keys);
  // The whole text must be a number of at least 1: "2" gives 2, while "2x", "0" and " 2" give 1.
  // K# holds at most two characters, so the count never exceeds 99 and fits the job's bytes.
  if (k.empty() || error != std::errc() || end != k.data() + k.size() || keys < 1) keys = 1;
  job[job_off::Key_Index] = 1;
  job[job_off::Key_Total] = static_cast<uint8_t>(keys);
  job[job_off::Key_Count] = static_cast<uint8_t>(keys);
  Put_Int32(job, job_off::Access_Mask, def_prosba);
  job[job_off::One] = 1;
  Put_Int32(job, job_off::Key_Number, -1);
  job[job_off::From_PMS] = 1;
}

void Key_Job_To_FIAS_Rec(const Key_Job_Rec& job, FIAS_Rec& rec) {
  using namespace fias_key_job_detail;
  rec.fill(0);
  // The kind must be set by hand, as the job has no such field, and it decides how the bytes from
  // offset 148 on are read.
  rec[off::Kind] = FIAS_KR;
  for (const TShared_Field& f : Shared_Fields)
    std::copy_n(job.begin() + std::ptrdiff_t(f.job), f.size, rec.begin() + std::ptrdiff_t(f.rec));
  Fias_Set_String(rec, off::Key_Count, len::Key_Count, std::to_string(job[job_off::Key_Count]));
}

}  // namespace zento
