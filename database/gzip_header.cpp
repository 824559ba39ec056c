#include "database/gzip_header.h"

namespace zento {

namespace {

constexpr uint8_t Gz_Id1 = 0x1F;
constexpr uint8_t Gz_Id2 = 0x8B;
constexpr uint8_t Gz_Deflate = 8;
constexpr uint8_t Gz_Fhcrc = 0x02;
constexpr uint8_t Gz_Fextra = 0x04;
constexpr uint8_t Gz_Fname = 0x08;
constexpr uint8_t Gz_Fcomment = 0x10;
constexpr uint8_t Gz_Reserved = 0xE0;
constexpr std::size_t Gz_Fixed_Size = 10;
// A stored name or comment longer than this is taken for a broken file.
constexpr std::size_t Gz_Text_Max = 4096;

// Passes over a zero-ended text from `at`; false when it does not end within the bytes
// (Too_Short) or within the limit (Not_Gzip, in `too_long`).
bool Gz_Skip_Text(const uint8_t* bytes, std::size_t size, std::size_t& at, bool& too_long) {
  const std::size_t start = at;
  while (at < size && bytes[at] != 0) {
    if (at - start >= Gz_Text_Max) {
      too_long = true;
      return false;
    }
    ++at;
  }
  if (at >= size) return false;
  ++at;  // the zero
  return true;
}

}  // namespace

TGz_Header_Result Parse_Gz_Header(const uint8_t* bytes, std::size_t size, TGz_Header_Fields& fields) {
  fields = TGz_Header_Fields();
  if (size < Gz_Fixed_Size) {
    // What there is must already be gzip.
    if ((size >= 1 && bytes[0] != Gz_Id1) || (size >= 2 && bytes[1] != Gz_Id2) || (size >= 3 && bytes[2] != Gz_Deflate))
      return TGz_Header_Result::Not_Gzip;
    return TGz_Header_Result::Too_Short;
  }
  if (bytes[0] != Gz_Id1 || bytes[1] != Gz_Id2 || bytes[2] != Gz_Deflate) return TGz_Header_Result::Not_Gzip;
  const uint8_t flags = bytes[3];
  if (flags & Gz_Reserved) return TGz_Header_Result::Not_Gzip;
  const uint32_t mtime = static_cast<uint32_t>(bytes[4]) | (static_cast<uint32_t>(bytes[5]) << 8) |
                         (static_cast<uint32_t>(bytes[6]) << 16) | (static_cast<uint32_t>(bytes[7]) << 24);
  std::size_t at = Gz_Fixed_Size;
  if (flags & Gz_Fextra) {
    if (size - at < 2) return TGz_Header_Result::Too_Short;
    const std::size_t extra = static_cast<std::size_t>(bytes[at]) | (static_cast<std::size_t>(bytes[at + 1]) << 8);
    at += 2;
    if (size - at < extra) return TGz_Header_Result::Too_Short;
    at += extra;
  }
  std::string name;
  bool has_name = false;
  bool too_long = false;
  if (flags & Gz_Fname) {
    const std::size_t start = at;
    if (!Gz_Skip_Text(bytes, size, at, too_long))
      return too_long ? TGz_Header_Result::Not_Gzip : TGz_Header_Result::Too_Short;
    name.assign(reinterpret_cast<const char*>(bytes + start), at - 1 - start);
    has_name = true;
  }
  if (flags & Gz_Fcomment) {
    if (!Gz_Skip_Text(bytes, size, at, too_long))
      return too_long ? TGz_Header_Result::Not_Gzip : TGz_Header_Result::Too_Short;
  }
  if (flags & Gz_Fhcrc) {
    if (size - at < 2) return TGz_Header_Result::Too_Short;
    at += 2;
  }
  fields.Name = std::move(name);
  fields.Has_Name = has_name;
  fields.Mtime = mtime;
  fields.Header_Size = at;
  return TGz_Header_Result::Ok;
}

}  // namespace zento
