/*
 * Turns records into framed bytes for sending and cuts a received byte stream back into records.
 * On the way out, the setters fill a zeroed record and FC_Make_Frame seals it with its sum, so
 * fields must be set before framing. On the way in, TFC_Frame_Buffer keeps unfinished bytes
 * between reads, checks each candidate frame with the same sum routine, and passes on the records
 * that match.
 */
#include "pms/ifc/fc_record.h"

#include "core/frames/byte_fields.h"

#include <algorithm>
#include <cstdio>

namespace zento {
namespace {

// The empty entry at index 0 lets a kind number index the table directly, without subtracting 1.
constexpr std::array<std::string_view, FC_Kind_Count + 1> Kind_Names{"", "GI", "GC", "GO", "LA",
                                                                     "LR", "DR", "RE"};

std::string Hex2(uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

uint8_t Sum_Of(const uint8_t* bytes, std::size_t count) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += bytes[i];
  // The cast keeps the sum modulo 256: bytes 0xFF and 0x02 add up to 0x101 and give 0x01.
  return static_cast<uint8_t>(sum);
}

}  // namespace

std::string_view FC_Kind_Name(int kind) {
  if (kind < 1 || kind > FC_Kind_Count) return {};
  return Kind_Names[static_cast<std::size_t>(kind)];
}

FC_Rec_Ptr New_FC_Record() { return std::make_unique<FC_Rec>(FC_Rec{}); }

// Starts at byte 1 because byte 0 holds the sum itself, so a sum already stored there does not
// change the result.
uint8_t FC_Record_Sum(const FC_Rec& rec) { return Sum_Of(rec.data() + 1, FC_Rec_Size - 1); }

FC_Frame FC_Make_Frame(FC_Rec& rec) {
  rec[fc_offset::Sum] = FC_Record_Sum(rec);
  FC_Frame frame{};
  frame[0] = FC_STX;
  std::copy(rec.begin(), rec.end(), frame.begin() + 1);
  frame[FC_Frame_Size - 1] = FC_ETX;
  return frame;
}

void Free_FC_Record_List(FC_Rec_List& list) { list.clear(); }

int32_t FC_Get_Int32(const FC_Rec& rec, std::size_t offset) { return Bytes_Get_Int32(rec.data() + offset); }

void FC_Set_Int32(FC_Rec& rec, std::size_t offset, int32_t value) { Bytes_Set_Int32(rec.data() + offset, value); }

uint16_t FC_Get_UInt16(const FC_Rec& rec, std::size_t offset) {
  // Low byte first: bytes 0x34, 0x12 give 0x1234.
  return static_cast<uint16_t>(rec[offset] | (rec[offset + 1] << 8));
}

void FC_Set_UInt16(FC_Rec& rec, std::size_t offset, uint16_t value) {
  rec[offset] = static_cast<uint8_t>(value);
  rec[offset + 1] = static_cast<uint8_t>(value >> 8);
}

double FC_Get_Double(const FC_Rec& rec, std::size_t offset) { return Bytes_Get_Double(rec.data() + offset); }

void FC_Set_Double(FC_Rec& rec, std::size_t offset, double value) { Bytes_Set_Double(rec.data() + offset, value); }

bool FC_Get_Flag(const FC_Rec& rec, std::size_t offset) { return rec[offset] != 0; }

void FC_Set_Flag(FC_Rec& rec, std::size_t offset, bool value) { rec[offset] = value ? 1 : 0; }

std::string FC_Get_String(const FC_Rec& rec, std::size_t offset, std::size_t max_length) {
  return Bytes_Get_String(rec.data() + offset, max_length);
}

void FC_Set_String(FC_Rec& rec, std::size_t offset, std::size_t max_length, std::string_view bytes) {
  Bytes_Set_String(rec.data() + offset, max_length, bytes);
}

void TFC_Frame_Buffer::Receive(const uint8_t* data, std::ptrdiff_t count, const FC_Trace& trace,
                               const FC_Record_Handler& handler) {
  auto log = [&](const std::string& line) {
    if (trace) trace(line);
  };
  log("FDP start");
  log(" received " + std::to_string(count) + " bytes");
  if (count <= 0) return;
  // New bytes go behind what the last read left, so a frame split as 100 and 49 bytes completes on
  // the second read.
  bytes_.insert(bytes_.end(), data, data + count);

  // Bytes are taken off the front by moving `at`; the buffer is compacted once at the end.
  std::size_t at = 0;
  FC_Rec_List found;
  auto left = [&] { return bytes_.size() - at; };
  auto skip_to_start = [&] {
    while (at < bytes_.size() && bytes_[at] != FC_STX) {
      log(" deleting not STX byte " + Hex2(bytes_[at]));
      ++at;
    }
  };

  skip_to_start();
  if (left() == 0) {
    log(" empty FRList -> exiting");
    bytes_.clear();
    return;
  }
  while (left() >= FC_Frame_Size && bytes_[at] == FC_STX) {
    const uint8_t* frame = bytes_.data() + at;
    // frame[0] is the start byte and frame[1] the record's sum, so the summed 146 bytes run from
    // frame[2] to frame[147], just before the end byte at frame[148].
    const uint8_t sum = Sum_Of(frame + 2, FC_Rec_Size - 1);
    if (frame[FC_Frame_Size - 1] == FC_ETX && frame[1] == sum) {
      log(" found pkt STX CRC...ETX");
      FC_Rec_Ptr rec = New_FC_Record();
      std::copy(frame + 1, frame + 1 + FC_Rec_Size, rec->begin());
      at += FC_Frame_Size;
      found.push_back(std::move(rec));
    } else {
      log(" delete 1st byte " + Hex2(frame[0]) + " (wrong CRC?) count=" + std::to_string(left()));
      log(" CRC=" + Hex2(frame[1]) + " calced CRC=" + Hex2(sum));
      // Only one byte goes, since 0xDD can also occur inside a record and the real start may lie
      // within these 149 bytes.
      ++at;
    }
    // Garbage behind a frame or a false start byte goes now, so that a good frame behind
    // it is not held back until the next read.
    skip_to_start();
  }
  // What stays is either nothing or a start byte with at most 147 bytes after it, as the loop runs
  // on while a full frame's length is left.
  bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
  log("FDP end (leaving " + std::to_string(bytes_.size()) + " bytes for later)");
  // Handed on only now: a handler may close the link, which empties this buffer.
  if (handler)
    for (FC_Rec_Ptr& rec : found) handler(std::move(rec));
}

}  // namespace zento
