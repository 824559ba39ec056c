#pragma once
// Lists of int32 ids that fill the tail of a record: up to `capacity` ids one after the
// other from `first`.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zento {

// Where a record holds a list of ids: up to Capacity from First; with Mark_End, -1 after
// a list shorter than the capacity.
struct TId_List_Place {
  std::size_t First;
  std::size_t Capacity;
  bool Mark_End;
  constexpr std::size_t End() const { return First + 4 * Capacity; }
};

// Writes the ids (at most `capacity`); with `mark_end`, a list shorter than the capacity
// gets -1 after its last id.
void Put_Id_List(std::span<uint8_t> bytes, std::size_t first, std::size_t capacity, const std::vector<int32_t>& ids,
                 bool mark_end);
// The ids up to the first that is 0 or less (the end mark, or the zero fill), at most
// `capacity`.
std::vector<int32_t> Get_Id_List(std::span<const uint8_t> bytes, std::size_t first, std::size_t capacity);
// The ids before the first -1, at most `capacity`; 0 and other values are ids.
std::vector<int32_t> Get_Ids_Before_End(std::span<const uint8_t> bytes, std::size_t first, std::size_t capacity);
// `count` ids, or as many whole ids as the bytes hold from `first`.
std::vector<int32_t> Get_Counted_Ids(std::span<const uint8_t> bytes, std::size_t first, std::size_t count);
// How many ids fit from `first` in `size` bytes.
constexpr std::size_t Ids_That_Fit(std::size_t first, std::size_t size) {
  return first < size ? (size - first) / 4 : 0;
}

}  // namespace zento
