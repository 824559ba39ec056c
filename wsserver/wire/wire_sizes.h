#pragma once
// The sizes and frame bytes of the workstation link's binary phase, both directions.

#include <array>
#include <cstddef>
#include <cstdint>

namespace zento {

// A request frame: 0xEF, the 223-byte request record, 0xFE.
constexpr std::size_t Req_Rec_Size = 223;
constexpr std::size_t Req_Frame_Size = Req_Rec_Size + 2;
// A server frame: 0xEF, the 261-byte server record, 0xFE.
constexpr std::size_t Srv_Rec_Size = 261;
constexpr std::size_t Srv_Frame_Size = Srv_Rec_Size + 2;
constexpr uint8_t Frame_Start = 0xEF;
constexpr uint8_t Frame_End = 0xFE;

using TReq_Bytes = std::array<uint8_t, Req_Rec_Size>;
using TSrv_Bytes = std::array<uint8_t, Srv_Rec_Size>;

// The key-writing job that request 21 and record 29 carry from their byte 1.
constexpr std::size_t Key_Job_Size = 222;
using TKey_Job_Bytes = std::array<uint8_t, Key_Job_Size>;

}  // namespace zento
