/*
 * Gives access to the fields of a FIAS record by offset, names its kinds, and turns calendar days
 * and times of day into the doubles its date-time fields hold. The field functions pass straight
 * to the byte helpers and check no offset.
 */
#include "core/frames/fias_record.h"

#include "core/frames/byte_fields.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zento {
namespace {

// The empty entry at 0 stands for the unknown kind and lets the kind number serve as the index.
constexpr std::array<std::string_view, Fias_Kind_Count + 1> Record_Ids{
    "", "GI", "GO", "GC", "KR", "KA", "KD", "LS", "LA", "LE", "LD", "LR", "DR", "DS", "DE", "RE", "NS", "NE"};

}  // namespace

std::string_view Fias_Record_Id(int kind) {
  if (kind < 1 || kind > Fias_Kind_Count) return {};
  return Record_Ids[static_cast<std::size_t>(kind)];
}

int32_t Fias_Get_Int32(const FIAS_Rec& rec, std::size_t offset) { return Bytes_Get_Int32(rec.data() + offset); }

void Fias_Set_Int32(FIAS_Rec& rec, std::size_t offset, int32_t value) { Bytes_Set_Int32(rec.data() + offset, value); }

double Fias_Get_Double(const FIAS_Rec& rec, std::size_t offset) { return Bytes_Get_Double(rec.data() + offset); }

void Fias_Set_Double(FIAS_Rec& rec, std::size_t offset, double value) { Bytes_Set_Double(rec.data() + offset, value); }

std::string Fias_Get_String(const FIAS_Rec& rec, std::size_t offset, std::size_t max_length) {
  return Bytes_Get_String(rec.data() + offset, max_length);
}

void Fias_Set_String(FIAS_Rec& rec, std::size_t offset, std::size_t max_length, std::string_view bytes) {
  Bytes_Set_String(rec.data() + offset, max_length, bytes);
}

bool Fias_Encode_Date(int year, int month, int day, double& out) {
  using namespace std::chrono;
  // Checked before the chrono types are built, because they hold only small values; ok() then
  // rejects days such as 30 February. On failure out is left as it was.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                            std::chrono::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;
  constexpr year_month_day day_zero{std::chrono::year{1899}, December, std::chrono::day{30}};
  // 30 December 1899 is day 0, so 1 January 1900 gives 2 and earlier days are negative.
  out = static_cast<double>((sys_days{date} - sys_days{day_zero}).count());
  return true;
}

bool Fias_Encode_Time(int hour, int minute, int second, double& out) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
  // 18:00:00 is 64800 seconds, which gives 0.75; the result always stays below 1.
  out = static_cast<double>((hour * 60 + minute) * 60 + second) / 86400.0;
  return true;
}

}  // namespace zento
