#pragma once
// Key_Job_Rec: the 222-byte key-writing job that the key writers, the workstation
// protocol (request 21, record 29) and the PMS link share. Strings are length-prefixed
// as in FIAS_Rec, integers little-endian int32, date-times 8-byte doubles. The byte
// access of core/frames/fias_record.h serves it too through the span forms below.
//
// Qt-free, like the other wire records.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zento {

constexpr std::size_t Key_Job_Rec_Size = 222;
using Key_Job_Rec = std::array<uint8_t, Key_Job_Rec_Size>;

namespace key_job_offset {
constexpr std::size_t Phase = 0;         // set by the sender; 1 asks a terminal to write
constexpr std::size_t G_Number = 1;      // int32
constexpr std::size_t Workstation = 5;   // string[16]
constexpr std::size_t Key_Coder = 22;    // string[8]
constexpr std::size_t Key_Index = 31;    // current key, from 1
constexpr std::size_t Key_Total = 32;    // keys asked for
constexpr std::size_t Key_Count = 33;    // the same number
constexpr std::size_t Key_Id = 34;       // int32, the written key's id
constexpr std::size_t Room_Number = 38;  // int32
constexpr std::size_t Room_Letter = 42;
constexpr std::size_t Room_AA = 43;     // int32
constexpr std::size_t Twin_AA = 47;     // int32, 0 without twin
constexpr std::size_t Kind = 51;        // 1 an arriving customer, else someone in a room
constexpr std::size_t Value = 52;       // int32
constexpr std::size_t Access_Mask = 56;  // int32, DEF_PROSBA
constexpr std::size_t One = 60;          // 1
constexpr std::size_t Key_Number = 61;   // int32, -1 until made
constexpr std::size_t Ready = 65;
constexpr std::size_t From_PMS = 66;     // 1: the job is a PMS key request
constexpr std::size_t Result = 67;       // the writer's result code
constexpr std::size_t Departure = 71;    // date-time
constexpr std::size_t SF_Flag = 79;
constexpr std::size_t Share = 80;
constexpr std::size_t Key_Type = 81;
constexpr std::size_t Dep_Time = 82;     // date-time
constexpr std::size_t Extra_Rooms = 90;  // string[40]
constexpr std::size_t Key_Options = 131; // string[20]
constexpr std::size_t Arrival = 152;     // date-time
constexpr std::size_t Guest_Name = 160;  // string[40]
constexpr std::size_t First_Name = 201;  // string[20]
}  // namespace key_job_offset

}  // namespace zento
