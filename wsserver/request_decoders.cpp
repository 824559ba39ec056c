/*
 * Reads the fields of a raw request record by byte offset, numbers low byte first. Numbers are
 * built from Req_Byte, which gives 0 past the end of the record, and texts from Req_Str, as a
 * length byte followed by the characters.
 */
#include "wsserver/request_decoders.h"

#include <algorithm>

namespace zento {

uint8_t Req_Byte(const TReq_Bytes& rec, std::size_t offset) { return offset < rec.size() ? rec[offset] : 0; }

int16_t Req_Int16(const TReq_Bytes& rec, std::size_t offset) {
  return static_cast<int16_t>(Req_Byte(rec, offset) | (Req_Byte(rec, offset + 1) << 8));
}

int32_t Req_Int32(const TReq_Bytes& rec, std::size_t offset) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | Req_Byte(rec, offset + i);
  return static_cast<int32_t>(value);
}

std::string Req_Str(const TReq_Bytes& rec, std::size_t offset, std::size_t width) {
  if (offset >= rec.size()) return {};
  const std::size_t room = std::min(width, rec.size() - offset - 1);
  // A length byte of 200 in a string[10] yields 10 bytes, or fewer when the record ends sooner.
  const std::size_t length = std::min<std::size_t>(rec[offset], room);
  return std::string(reinterpret_cast<const char*>(rec.data() + offset + 1), length);
}

THello_Req Decode_Hello(const TReq_Bytes& rec) {
  THello_Req hello;
  // Each text takes its width plus a length byte: string[30] at 1 ends at 31, so the next starts
  // at 32.
  hello.Description = Req_Str(rec, 1, 30);
  hello.Version = Req_Str(rec, 32, 30);
  hello.PIN_Check = rec[63] != 0;
  hello.PIN = Req_Str(rec, 64, 4);
  hello.MAC = Req_Str(rec, 69, 20);
  hello.No_INIT = rec[90] != 0;
  hello.Computer_Name = Req_Str(rec, 91, 16);
  return hello;
}

TLogin_Req Decode_Login(const TReq_Bytes& rec) { return TLogin_Req{Req_Str(rec, 1, 10), Req_Str(rec, 12, 10)}; }

int32_t Decode_Write_Key_Room(const TReq_Bytes& rec) { return Req_Int32(rec, 1); }

}  // namespace zento
