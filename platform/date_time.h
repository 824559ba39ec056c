#pragma once
// The date-time value the system computes with, as stored data and peers know it:
// days since 30 December 1899 as a double; 0 means "no date"; the fraction is the time
// of day (0.5 is noon). Conversions to and from Qt's types live here too.

namespace zento {

using TDateTime = double;

constexpr TDateTime No_Date = 0.0;

}  // namespace zento
