/*
 * Packs int32 ids into consecutive 4-byte slots of a record and reads them back, slot i standing
 * at byte first + 4 * i. The three readers differ in where they stop: at the first id of 0 or
 * less, at the first -1, or after a given count. A list written without an end mark, into a record
 * that was not zero filled, has to be read by count.
 */
#include "wsserver/wire/wire_lists.h"

#include <algorithm>

#include "wsserver/wire/wire_fields.h"

namespace zento {

void Put_Id_List(std::span<uint8_t> bytes, std::size_t first, std::size_t capacity, const std::vector<int32_t>& ids,
                 bool mark_end) {
  const auto at = [first](std::size_t i) { return static_cast<std::ptrdiff_t>(first + 4 * i); };
  // Ids beyond the capacity are dropped without notice: 5 ids with capacity 3 fill slots 0 to 2,
  // and no -1 follows.
  const std::size_t n = ids.size() < capacity ? ids.size() : capacity;
  for (std::size_t i = 0; i < n; ++i) wire_detail::Put_Value(bytes, at(i), TWire_Kind::Int32, 0, ids[i]);
  if (mark_end && n < capacity) wire_detail::Put_Value(bytes, at(n), TWire_Kind::Int32, 0, int32_t{-1});
}

std::vector<int32_t> Get_Id_List(std::span<const uint8_t> bytes, std::size_t first, std::size_t capacity) {
  std::vector<int32_t> ids;
  for (std::size_t i = 0; i < capacity; ++i) {
    const auto id =
        wire_detail::Get_Value<int32_t>(bytes, static_cast<std::ptrdiff_t>(first + 4 * i), TWire_Kind::Int32);
    if (id <= 0) break;
    ids.push_back(id);
  }
  return ids;
}

std::vector<int32_t> Get_Ids_Before_End(std::span<const uint8_t> bytes, std::size_t first, std::size_t capacity) {
  std::vector<int32_t> ids;
  for (std::size_t i = 0; i < capacity; ++i) {
    const auto id =
        wire_detail::Get_Value<int32_t>(bytes, static_cast<std::ptrdiff_t>(first + 4 * i), TWire_Kind::Int32);
    if (id == -1) break;
    ids.push_back(id);
  }
  return ids;
}

std::vector<int32_t> Get_Counted_Ids(std::span<const uint8_t> bytes, std::size_t first, std::size_t count) {
  // The count is cut before the reserve, so a huge one costs no memory: from byte 10 of 223, 213 /
  // 4 gives 53 ids at most.
  const std::size_t n = std::min(count, Ids_That_Fit(first, bytes.size()));
  std::vector<int32_t> ids;
  ids.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    ids.push_back(
        wire_detail::Get_Value<int32_t>(bytes, static_cast<std::ptrdiff_t>(first + 4 * i), TWire_Kind::Int32));
  return ids;
}

}  // namespace zento
