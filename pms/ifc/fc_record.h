#pragma once
// FC_Rec: one record of the link to another FIAS interface program, 147 bytes, carried on
// the wire in a 149-byte frame (0xDD, the record, 0xEE). Byte 0 is the 8-bit sum of bytes
// 1..146, byte 1 the record kind, then the common head (made at, computer name) and the
// fields of the kind at the offsets below. Every byte not named is zero. Integers are
// little-endian, date-times the IEEE double day count of platform/date_time.h, texts a
// length byte followed by their declared number of Windows-1253 bytes, flags 0 or 1.
//
// Qt-free on purpose: the frame receiver takes the interface's bytes and a fuzz target
// builds it alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zento {

constexpr std::size_t FC_Rec_Size = 147;
constexpr std::size_t FC_Frame_Size = FC_Rec_Size + 2;
constexpr uint8_t FC_STX = 0xDD;
constexpr uint8_t FC_ETX = 0xEE;

using FC_Rec = std::array<uint8_t, FC_Rec_Size>;
using FC_Rec_Ptr = std::unique_ptr<FC_Rec>;
using FC_Rec_List = std::vector<FC_Rec_Ptr>;
using FC_Frame = std::array<uint8_t, FC_Frame_Size>;

// Record kinds (byte 1); the same numbers index the kind names.
enum FC_Kind : uint8_t {
  FC_GI = 1,  // a guest checked in (out)
  FC_GC = 2,  // a guest moved (out)
  FC_GO = 3,  // a guest checked out, or a room is vacant (out)
  FC_LA = 4,  // link alive (both ways)
  FC_LR = 5,  // the interface's choice of kinds and fields (in)
  FC_DR = 6,  // database resync: asked (in), framed (out)
  FC_RE = 7,  // room state (out), room requests (in), door result (out)
};
constexpr int FC_Kind_Count = 7;

// "GI", "GC", "GO", "LA", "LR", "DR", "RE" for kinds 1..7; "" for any other.
std::string_view FC_Kind_Name(int kind);

// Declared lengths of the texts.
namespace fc_length {
constexpr std::size_t WS = 16;
constexpr std::size_t RN = 8;
constexpr std::size_t Cust_Name = 30;
constexpr std::size_t SI = 40;
constexpr std::size_t Result_Text = 40;
}  // namespace fc_length

namespace fc_offset {
// The common head of every record.
constexpr std::size_t Sum = 0;
constexpr std::size_t Rec_Id = 1;
constexpr std::size_t DA_TI = 2;  // date-time the record was made
constexpr std::size_t WS = 10;    // string[16]: computer name of the station it comes from
// Every kind that names a room has it here.
constexpr std::size_t DB_AA = 27;  // int32
constexpr std::size_t RN = 31;     // string[8]

namespace gi {
constexpr std::size_t PMS_AA = 40;        // int32, 0: not a PMS guest
constexpr std::size_t Cust_Name = 44;     // string[30]
constexpr std::size_t GS = 75;            // flag: shared room
constexpr std::size_t DT_Arrived = 76;    // date-time
constexpr std::size_t DT_Departure = 84;  // date-time
constexpr std::size_t SF = 92;            // flag: part of a resync
constexpr std::size_t Live_Only = 93;     // flag: never stored in a queue table
constexpr std::size_t SI = 94;            // string[40]: the twin room
}  // namespace gi

namespace gc {
constexpr std::size_t GS = 40;
constexpr std::size_t Old_DB_AA = 41;  // int32
constexpr std::size_t Old_RN = 45;     // string[8]
constexpr std::size_t Old_GS = 54;
constexpr std::size_t PMS_AA = 55;
constexpr std::size_t Cust_Name = 59;
constexpr std::size_t DT_Arrived = 90;
constexpr std::size_t DT_Departure = 98;
constexpr std::size_t SI = 106;
}  // namespace gc

namespace go {
constexpr std::size_t PMS_AA = 40;  // 0: the record stands for the whole room
constexpr std::size_t GS = 44;      // other guests remain
constexpr std::size_t SF = 45;
constexpr std::size_t Live_Only = 46;
constexpr std::size_t SI = 47;
}  // namespace go

namespace la {
constexpr std::size_t Alive = 27;  // the station sends 1
}  // namespace la

namespace lr {
// 69 flags: for GI, GO, GC and RE in this order the kind's active flag and then one flag
// per field id (Fias_RI_Obj holds them in the same order).
constexpr std::size_t Selection = 27;
constexpr std::size_t Selection_Count = 69;
}  // namespace lr

namespace dr {
constexpr std::size_t Start = 28;  // 1: the resync starts
constexpr std::size_t End = 29;    // 1: the resync ended
}  // namespace dr

namespace re {
// Room state (out).
constexpr std::size_t Outputs = 88;        // uint16: bit n-1 set while output n (1..9) is on
constexpr std::size_t DND = 90;            // do-not-disturb light on
constexpr std::size_t Lights = 91;         // lights relay on
constexpr std::size_t Air_Condition = 92;  // air-condition relay on
constexpr std::size_t Clean_Status = 93;   // CLEAN_ROOM_STATUS
constexpr std::size_t Temperature = 94;    // double, degrees Celsius
constexpr std::size_t Make_My_Room = 102;
constexpr std::size_t Out_Of_Order = 103;
constexpr std::size_t Needs_Service = 104;
constexpr std::size_t Fire_Alarm = 105;
constexpr std::size_t Radar_Alarm = 106;  // radar or door forced
constexpr std::size_t Balcony_Alarm = 107;
constexpr std::size_t Bath_Alarm = 108;
constexpr std::size_t Power_Cut = 109;
constexpr std::size_t Door_Relay = 110;
constexpr std::size_t Door_Input = 111;  // door-forced-or-radar input of the last status packet
// Requests (in); WS names the station that should run an exec request.
constexpr std::size_t Door = 44;    // open the room's door; in a door result always 1
constexpr std::size_t Exec = 45;    // run the interface's command for the room
constexpr std::size_t Resend = 46;  // send the room's check-in state again
// Door result (out).
constexpr std::size_t Result_Text = 47;  // string[40]
}  // namespace re
}  // namespace fc_offset

// A new zero-filled record, the caller's.
FC_Rec_Ptr New_FC_Record();
// The 8-bit sum of bytes 1..146.
uint8_t FC_Record_Sum(const FC_Rec& rec);
// The frame of a record with its check sum written into byte 0 first.
FC_Frame FC_Make_Frame(FC_Rec& rec);
// Frees every record of the list and the list's entries.
void Free_FC_Record_List(FC_Rec_List& list);

// Byte access. Offsets past the record are the caller's fault; the offsets above all fit.
int32_t FC_Get_Int32(const FC_Rec& rec, std::size_t offset);
void FC_Set_Int32(FC_Rec& rec, std::size_t offset, int32_t value);
uint16_t FC_Get_UInt16(const FC_Rec& rec, std::size_t offset);
void FC_Set_UInt16(FC_Rec& rec, std::size_t offset, uint16_t value);
double FC_Get_Double(const FC_Rec& rec, std::size_t offset);
void FC_Set_Double(FC_Rec& rec, std::size_t offset, double value);
bool FC_Get_Flag(const FC_Rec& rec, std::size_t offset);
void FC_Set_Flag(FC_Rec& rec, std::size_t offset, bool value);
// The text at offset, its length byte capped at max_length.
std::string FC_Get_String(const FC_Rec& rec, std::size_t offset, std::size_t max_length);
// Stores the bytes cut to max_length; the unused characters become 0.
void FC_Set_String(FC_Rec& rec, std::size_t offset, std::size_t max_length, std::string_view bytes);

// The receiver's log lines and where a complete, valid record goes (it takes ownership).
using FC_Trace = std::function<void(const std::string&)>;
using FC_Record_Handler = std::function<void(FC_Rec_Ptr)>;

// The bytes of one link that wait for the rest of their frame between reads.
class TFC_Frame_Buffer {
 public:
  // One read of `count` bytes (0 or less: the read gave nothing): appends them, drops
  // whatever cannot start a frame, and hands every frame with a good end byte and check
  // sum to the handler in order. A bad frame costs only its start byte, and a good frame
  // behind garbage is found in the same read. The trace, when given, gets every line.
  void Receive(const uint8_t* data, std::ptrdiff_t count, const FC_Trace& trace,
               const FC_Record_Handler& handler);

  std::size_t Size() const { return bytes_.size(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  void Clear() { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace zento
