#pragma once
// The member header of a gzip file (RFC 1952, section 2.3), read from its first bytes.
// Qt-free, so that a fuzz target builds it on its own (gzip_fuzz/): the bytes come from
// a file the operator picked, which anybody may have made.
//
//   ID1 ID2 CM FLG MTIME(4, little-endian) XFL OS
//   [FEXTRA: XLEN(2) and XLEN bytes] [FNAME: text, zero] [FCOMMENT: text, zero] [FHCRC: 2]
//
// The stored name (FNAME) and the modification time (MTIME) are kept; the extra field,
// the comment and the header CRC are passed over.

#include <cstddef>
#include <cstdint>
#include <string>

namespace zento {

enum class TGz_Header_Result {
  Ok,         // a whole header: its fields are filled
  Too_Short,  // the bytes end inside the header
  Not_Gzip,   // not the gzip magic, not deflate, or reserved flag bits set
};

struct TGz_Header_Fields {
  std::string Name;        // FNAME's bytes (ISO 8859-1 by the RFC); empty without one
  bool Has_Name = false;
  uint32_t Mtime = 0;      // seconds since 1970 (UTC); 0: no time stored
  std::size_t Header_Size = 0;  // where the compressed data begins
};

// A header longer than this (a name or comment without its end) is not taken.
constexpr std::size_t Gz_Header_Max = 65536 + 3 * 4096;

TGz_Header_Result Parse_Gz_Header(const uint8_t* bytes, std::size_t size, TGz_Header_Fields& fields);

}  // namespace zento
