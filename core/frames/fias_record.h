#pragma once
// FIAS_Rec: one parsed record of the PMS link, 231 bytes at fixed places, as the rest of
// the link passes it around. Byte 0 is the record kind (1..17, 0 while unknown), the
// fields follow at the offsets below. Strings are length-prefixed (a length byte, then
// up to the declared number of 8-bit Windows-1253 characters), integers little-endian
// int32, date-times the 8-byte IEEE double day count of platform/date_time.h.
//
// The bytes from offset 148 on mean different fields by record kind: KC, K#, KT, DT, SI
// and KO in key records, RO and G+ in GI and GC, DA and TI in link and sync records, AS
// in KA, DN in RE.
//
// Qt-free on purpose: it sits under the record parser, which a fuzz target builds alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zento {

constexpr std::size_t FIAS_Rec_Size = 231;
using FIAS_Rec = std::array<uint8_t, FIAS_Rec_Size>;

// Framing of every record on the wire.
constexpr uint8_t Fias_STX = 0x02;
constexpr uint8_t Fias_ETX = 0x03;

// Record kinds (byte 0); the same numbers index the record ids and the kind names.
enum Fias_Kind : uint8_t {
  FIAS_NONE = 0,
  FIAS_GI = 1,   // guest check-in
  FIAS_GO = 2,   // guest check-out
  FIAS_GC = 3,   // guest data change or room move
  FIAS_KR = 4,   // key request
  FIAS_KA = 5,   // key answer
  FIAS_KD = 6,   // key delete
  FIAS_LS = 7,   // link start
  FIAS_LA = 8,   // link alive
  FIAS_LE = 9,   // link end
  FIAS_LD = 10,  // link description
  FIAS_LR = 11,  // link record
  FIAS_DR = 12,  // database resync request
  FIAS_DS = 13,  // database resync start
  FIAS_DE = 14,  // database resync end
  FIAS_RE = 15,  // room data
  FIAS_NS = 16,  // night audit start
  FIAS_NE = 17,  // night audit end
};
constexpr int Fias_Kind_Count = 17;

// "GI" .. "NE" for kinds 1..17; "" for any other.
std::string_view Fias_Record_Id(int kind);

// Offsets of the fields.
namespace fias_offset {
constexpr std::size_t Kind = 0;
constexpr std::size_t G_Number = 1;       // G#, int32
constexpr std::size_t Room_Number = 5;    // RN, int32
constexpr std::size_t Room_Letter = 9;    // RN's letter, byte
constexpr std::size_t Departure = 10;     // GD, date-time
constexpr std::size_t SF_Flag = 18;       // SF, byte 1 when present
constexpr std::size_t Share = 19;         // GS, byte 1 for "Y"
constexpr std::size_t Text = 20;          // CT, string[40]
constexpr std::size_t Guest_Name = 61;    // GN, string[40]
constexpr std::size_t First_Name = 102;   // GF, string[20]
constexpr std::size_t Arrival = 123;      // GA, date-time
constexpr std::size_t Workstation = 131;  // WS, string[16]
constexpr std::size_t Key_Coder = 148;    // KC, string[8]
constexpr std::size_t Old_Room = 148;     // RO, int32
constexpr std::size_t Old_Letter = 152;   // RO's letter, byte
constexpr std::size_t Profile = 153;      // G+, int32
constexpr std::size_t Date = 148;         // DA, date-time
constexpr std::size_t Time = 156;         // TI, date-time (time part)
constexpr std::size_t Key_Count = 157;    // K#, string[2]
constexpr std::size_t Status = 157;       // AS, string[2]
constexpr std::size_t Key_Type = 160;     // KT, character
constexpr std::size_t Dep_Time = 161;     // DT, date-time (time part)
constexpr std::size_t DND = 164;          // DN, character
constexpr std::size_t Extra_Rooms = 169;  // SI, string[40]
constexpr std::size_t Key_Options = 210;  // KO, string[20]
}  // namespace fias_offset

// Declared lengths of the string fields.
namespace fias_length {
constexpr std::size_t Text = 40;
constexpr std::size_t Guest_Name = 40;
constexpr std::size_t First_Name = 20;
constexpr std::size_t Workstation = 16;
constexpr std::size_t Key_Coder = 8;
constexpr std::size_t Key_Count = 2;
constexpr std::size_t Status = 2;
constexpr std::size_t Extra_Rooms = 40;
constexpr std::size_t Key_Options = 20;
}  // namespace fias_length

// Byte access to a record. Out-of-range offsets are the caller's fault; the offsets above
// all fit.
int32_t Fias_Get_Int32(const FIAS_Rec& rec, std::size_t offset);
void Fias_Set_Int32(FIAS_Rec& rec, std::size_t offset, int32_t value);
double Fias_Get_Double(const FIAS_Rec& rec, std::size_t offset);
void Fias_Set_Double(FIAS_Rec& rec, std::size_t offset, double value);
// The string at offset, its length byte capped at max_length.
std::string Fias_Get_String(const FIAS_Rec& rec, std::size_t offset, std::size_t max_length);
// Stores the bytes cut to max_length; the unused characters become 0.
void Fias_Set_String(FIAS_Rec& rec, std::size_t offset, std::size_t max_length, std::string_view bytes);

// Days since 30 December 1899 of a calendar day; false for a day that does not exist.
bool Fias_Encode_Date(int year, int month, int day, double& out);
// The fraction of a day of a time of day; false outside 0:00:00 .. 23:59:59.
bool Fias_Encode_Time(int hour, int minute, int second, double& out);

}  // namespace zento
