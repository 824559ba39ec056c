#pragma once
// The stored settings of an output: the IOS_SLAVE columns after ROOM_DB_AA and IO_IDX, in
// the order the table's reads and writes list them, each held in the TIO_Channel member
// of the same name. The load, the save and the copy of output rules between rooms all
// walk this one list.

#include <cstdint>

#include "core/outputs/io_channel.h"

namespace zento {

enum class TIO_Column_Kind : uint8_t {
  Flag,      // SMALLINT 0/1; any value other than 0 reads as set
  Flag_One,  // SMALLINT that reads as set only when it is 1
  Int16,     // SMALLINT
  Int32,     // INTEGER
  Time,      // TIMESTAMP, a TDateTime
};

// Calls visit(column name, kind, member pointer) for every column, in table order.
template <class Visit>
void For_Each_IO_Column(Visit&& visit) {
  using K = TIO_Column_Kind;
  using C = TIO_Channel;
  visit("IO_ON", K::Flag, &C::IO_ON);
  visit("IO_KIND", K::Int16, &C::IO_KIND);
  visit("IO_OPEN_AT", K::Time, &C::IO_OPEN_AT);
  visit("IO_CLOSE_AT", K::Time, &C::IO_CLOSE_AT);
  visit("IO_OPEN_MINUTES", K::Int16, &C::IO_OPEN_MINUTES);
  visit("IO_THERMO_LIMIT", K::Int16, &C::IO_THERMO_LIMIT);
  visit("IO_THERMO_KIND", K::Int16, &C::IO_THERMO_KIND);
  visit("IO_PREPAY_ACTIVE", K::Int16, &C::IO_PREPAY_ACTIVE);
  visit("IO_KEY_KIND", K::Int16, &C::IO_KEY_KIND);
  visit("IO_KEY_DELAY", K::Int16, &C::IO_KEY_DELAY);
  visit("IO_STOP_BY_BALKON", K::Flag, &C::IO_STOP_BY_BALKON);
  visit("IO_STOP_BY_DOOR", K::Flag, &C::IO_STOP_BY_DOOR);
  visit("IO_PRE_WAIT", K::Int32, &C::IO_PRE_WAIT);
  visit("IO_PRE_EXEC", K::Int32, &C::IO_PRE_EXEC);
  visit("IO_PRE_OPEN_AT", K::Time, &C::IO_PRE_OPEN_AT);
  visit("IO_PRE_CLOSE_AT", K::Time, &C::IO_PRE_CLOSE_AT);
  visit("IO_MAG_KIND", K::Int16, &C::IO_MAG_KIND);
  visit("IO_ASTERISK_FLAG", K::Flag_One, &C::IO_ASTERISK_FLAG);
  visit("IO_AMEA_FLAG", K::Int16, &C::IO_AMEA_FLAG);
  visit("IO_MULTI_FLAG", K::Int16, &C::IO_MULTI_FLAG);
  visit("IO_TIMER_EFFECTIVE", K::Int16, &C::IO_TIMER_EFFECTIVE);
  visit("IO_THERMO_EFFECTIVE", K::Int16, &C::IO_THERMO_EFFECTIVE);
  visit("IO_THERMO_ONLY_RENTED", K::Int16, &C::IO_THERMO_ONLY_RENTED);
  visit("IO_THERMO_OLD_STYLE", K::Flag, &C::IO_THERMO_OLD_STYLE);
  visit("IO_THERMO_LIMIT1", K::Int16, &C::IO_THERMO_LIMIT1);
  visit("IO_THERMO_LIMIT2", K::Int16, &C::IO_THERMO_LIMIT2);
  visit("IO_THERMO_FOLLOWME_IO9", K::Flag, &C::IO_THERMO_FOLLOWME_IO9);
}

// Output n (1..9) of one room takes the rules of another room's: every stored setting but
// the live state (IO_ON) and what only a device's outputs use (IO_AMEA_FLAG,
// IO_ASTERISK_FLAG); following output 9 means nothing to output 9 itself.
void Copy_Output_Rules(const TIO_Channel& from, TIO_Channel& to, int n);

}  // namespace zento
