#pragma once
// A server record of one type from a value by its table, and back.

#include <cstddef>
#include <cstdint>

#include <vector>

#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"

namespace zento {

template <class Table, class Value>
TSrv_Rec Srv_Encode(uint8_t type, const Table& table, const Value& value) {
  TSrv_Rec rec(type);
  Put_Fields(rec.Span(), 0, table, value);
  return rec;
}

template <class Value, class Table>
Value Srv_Decode(const TSrv_Rec& rec, const Table& table) {
  Value value{};
  Get_Fields(rec.Span(), 0, table, value);
  return value;
}

// A record of a table's fields and a list of ids.
template <class Table, class Value>
TSrv_Rec Srv_Encode(uint8_t type, const Table& table, const Value& value, std::vector<int32_t> Value::*ids,
                    TId_List_Place list) {
  TSrv_Rec rec = Srv_Encode(type, table, value);
  Put_Id_List(rec.Span(), list.First, list.Capacity, value.*ids, list.Mark_End);
  return rec;
}

template <class Value, class Table>
Value Srv_Decode(const TSrv_Rec& rec, const Table& table, std::vector<int32_t> Value::*ids, TId_List_Place list) {
  Value value = Srv_Decode<Value>(rec, table);
  value.*ids = Get_Id_List(rec.Span(), list.First, list.Capacity);
  return value;
}

// Both checks of a table over a whole record.
template <class Table>
constexpr bool Srv_Layout_Sound(const Table& table) {
  return Fields_Fit(table, Srv_Rec_Size) && Fields_Apart(table);
}

// Entry `index` of a list of entries of `size` bytes from `first`.
template <class Table, class Entry>
void Put_Srv_Entry(TSrv_Rec& rec, std::size_t first, std::size_t size, std::size_t index, const Table& table,
                   const Entry& entry) {
  Put_Fields(rec.Span(), static_cast<std::ptrdiff_t>(first + size * index), table, entry);
}

template <class Entry, class Table>
Entry Get_Srv_Entry(const TSrv_Rec& rec, std::size_t first, std::size_t size, std::size_t index, const Table& table) {
  Entry entry{};
  Get_Fields(rec.Span(), static_cast<std::ptrdiff_t>(first + size * index), table, entry);
  return entry;
}

// An entry's table inside its size, and `count` entries from `first` inside `record_size`.
template <class Table>
constexpr bool Entries_Sound(const Table& table, std::size_t first, std::size_t size, std::size_t count,
                             std::size_t record_size = Srv_Rec_Size) {
  return Fields_Fit(table, size) && Fields_Apart(table) && first + size * count <= record_size;
}

}  // namespace zento
