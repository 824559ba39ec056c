#pragma once
// Decoders of the workstation requests the server itself answers, over the raw request
// record. Free of Qt (a fuzz target takes them alone): texts come out as their
// Windows-1253 bytes, cut to the field's width whatever the length byte says.

#include <cstdint>
#include <string>

#include "wsserver/wire_scan.h"

namespace zento {

// Request codes.
enum : uint8_t {
  REQ_HELLO = 0,
  REQ_WRITE_KEY = 2,
  REQ_ROOM_UPLOAD = 9,
  REQ_LOGIN = 10,
  REQ_OPERATORS = 11,
  REQ_LAST = 27,
};
// Sub-code of request 11: the users state.
constexpr uint8_t REQ_OPERATORS_STATE = 5;
// Codes 0..27 have a handler slot each.
constexpr std::size_t REQ_HANDLER_COUNT = REQ_LAST + 1;

uint8_t Req_Byte(const TReq_Bytes& rec, std::size_t offset);
int16_t Req_Int16(const TReq_Bytes& rec, std::size_t offset);
int32_t Req_Int32(const TReq_Bytes& rec, std::size_t offset);
// The string[width] at offset.
std::string Req_Str(const TReq_Bytes& rec, std::size_t offset, std::size_t width);

struct THello_Req {
  std::string Description;   // string[30]
  std::string Version;       // string[30]
  bool PIN_Check = false;
  std::string PIN;           // string[4]
  std::string MAC;           // string[20]
  bool No_INIT = false;
  std::string Computer_Name; // string[16]
};
THello_Req Decode_Hello(const TReq_Bytes& rec);

struct TLogin_Req {
  std::string User_Name;     // string[10]
  std::string Password;      // string[10]
};
TLogin_Req Decode_Login(const TReq_Bytes& rec);

// The room AA of a key-write request.
int32_t Decode_Write_Key_Room(const TReq_Bytes& rec);

}  // namespace zento
