/*
 * Turns a request value into its fixed-size record and back, with a field table deciding which
 * bytes beyond the code each value member occupies.
 */
#pragma once
// A request from a value by its table, and back.

#include <cstdint>
#include <span>

#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

template <class Value, class Table>
Value Req_Decode(const TReq_Bytes& rec, const Table& table) {
  Value value{};
  Get_Fields(std::span<const uint8_t>(rec), 0, table, value);
  return value;
}

template <class Table, class Value>
TReq_Bytes Req_Encode(uint8_t code, const Table& table, const Value& value) {
  // Starting from zeroes means that bytes outside the table go out as 0.
  TReq_Bytes rec{};
  rec[0] = code;
  Put_Fields(std::span<uint8_t>(rec), 0, table, value);
  return rec;
}

template <class Table>
constexpr bool Req_Layout_Sound(const Table& table) {
  return Fields_Fit(table, Req_Rec_Size) && Fields_Apart(table);
}

}  // namespace zento
