#pragma once
// The parts of the settings uploads: a room (request 9, sub-codes 1..3) and a special
// device (request 22, sub-codes 1, 3, 4, 5). A part's byte 0 is request byte 2, and the
// station keeps the parts one after the other as the upload's image, so each table below
// gives offsets within its part and serves the request (base 2) and the image (base the
// part's place) alike. The tables are templates over the structs that hold the values
// (their members named as below), so that this folder depends on none of them. Free of Qt.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

constexpr std::size_t Upload_Part_At = 2;
constexpr int Upload_Outputs = 9;

// --- the room image: the general part, the message part, then the nine output parts
constexpr std::size_t Room_General_At = 0;
constexpr std::size_t Room_General_Size = 109;
constexpr std::size_t Room_Message_At = Room_General_At + Room_General_Size;
constexpr std::size_t Room_Message_Size = 101;
constexpr std::size_t Room_Output_At = Room_Message_At + Room_Message_Size;
constexpr std::size_t Room_Output_Size = 103;
constexpr std::size_t Room_Image_Size = Room_Output_At + Room_Output_Size * Upload_Outputs;
static_assert(Room_Image_Size == 1137);

// Sub-code 1.
template <class Image>
inline constexpr auto Room_General_Fields = Wire_Table(
    Flag_Field("ZESTO_SHOW", 0, &Image::ZESTO_SHOW),
    Double_Field("ZESTO_ORIO", 1, &Image::ZESTO_ORIO),
    Text_Field("CUSTOMER_NAME", 9, 30, &Image::CUSTOMER_NAME),
    Int32_Field("ROOM_NAME", 40, &Image::ROOM_NAME),
    Byte_Field("RLETTER", 44, &Image::RLETTER),
    Int16_Field("OROFOS", 45, &Image::OROFOS),
    Double_Field("HMERA_RENTED", 47, &Image::HMERA_RENTED),
    Double_Field("HMERA_TO_FREE", 55, &Image::HMERA_TO_FREE),
    Double_Field("TEMP_OFS", 63, &Image::TEMP_OFS),
    Flag_Field("wheelchair", 71, &Image::Wheelchair),
    Byte_Field("key type", 72, &Image::Key_Type),
    // 73..80 hold key flags 8, 7, ..., 1.
    Flag_Field("key flags", 80, &Image::Key_Flags, -1),
    Flag_Field("wake-up", 81, &Image::Wake_Up),
    Flag_Field("wake-up daily", 82, &Image::Wake_Daily),
    Double_Field("wake-up date", 83, &Image::Wake_Date),
    Double_Field("wake-up time", 91, &Image::Wake_Time),
    Flag_Field("PMS_ENABLED", 99, &Image::PMS_ENABLED),
    Flag_Field("IS_VIRTUAL", 100, &Image::IS_VIRTUAL),
    Int32_Field("family rooms", 101, &Image::Family_Members));

// Sub-code 2.
template <class Image>
inline constexpr auto Room_Message_Part_Fields = Wire_Table(Text_Field("message", 0, 100, &Image::Message));

// Sub-code 3: one output's part; its byte 0 is the output number 1..9.
constexpr std::size_t Output_Number_At = 0;
template <class Block>
inline constexpr auto Room_Output_Block_Fields = Wire_Table(
    Flag_Field("key A", 1, &Block::Key_A),
    Flag_Field("key B", 2, &Block::Key_B),
    Flag_Field("kind flags", 3, &Block::Kind_Flags),
    Int32_Field("magnetic variant", 9, &Block::Magnetic_Variant),
    Double_Field("open at", 13, &Block::Open_At),
    Double_Field("close at", 21, &Block::Close_At),
    Int16_Field("open minutes", 29, &Block::Open_Minutes),
    Int16_Field("thermostat limit", 31, &Block::Thermo_Limit),
    Byte_Field("thermostat kind inverted", 33, &Block::Thermo_Kind_Inverted),
    Int16_Field("flags word", 34, &Block::Flags_Word),
    Int16_Field("key delay", 36, &Block::Key_Delay),
    Byte_Field("timer effective", 38, &Block::Timer_Effective),
    Byte_Field("thermostat effective", 39, &Block::Thermo_Effective),
    Flag_Field("stop by door", 40, &Block::Stop_By_Door),
    Flag_Field("stop by balcony", 41, &Block::Stop_By_Balcony),
    Int32_Field("pre-wait minutes", 42, &Block::Pre_Wait_Minutes),
    Int32_Field("pre-execution minutes", 46, &Block::Pre_Exec_Minutes),
    Double_Field("pre-open at", 50, &Block::Pre_Open_At),
    Double_Field("pre-close at", 58, &Block::Pre_Close_At),
    Flag_Field("start timers", 66, &Block::Start_Timers),
    Byte_Field("pre-run variant", 67, &Block::Pre_Run_Variant),
    Byte_Field("thermostat only rented", 68, &Block::Thermo_Only_Rented),
    Flag_Field("thermostat old style", 69, &Block::Thermo_Old_Style),
    Int16_Field("thermostat limit 1", 70, &Block::Thermo_Limit1),
    Int16_Field("thermostat limit 2", 72, &Block::Thermo_Limit2),
    Flag_Field("follow output 9", 74, &Block::Follow_Me_IO9),
    Flag_Field("multi kind", 75, &Block::Multi_Kind),
    Byte_Field("multi flag", 76, &Block::Multi_Flag));
// Output 1's part also carries the room and its twin; output 9's the wake-up message.
template <class Image>
inline constexpr auto Room_Output_1_Fields = Wire_Table(
    Int32_Field("room AA", 77, &Image::Room_AA),
    Int32_Field("twin AA", 81, &Image::Twin_AA));
template <class Image>
inline constexpr auto Room_Output_9_Fields = Wire_Table(Text_Field("wake-up message", 77, 25, &Image::Wake_Message));

// --- the device image: the header, then nine output blocks of one of two layouts
constexpr std::size_t Device_Header_Size = 52;
constexpr std::size_t Automation_Block_Size = 86;
constexpr std::size_t Device_Block_Size = 72;

// Sub-code 1.
template <class Header>
inline constexpr auto Device_Header_Fields = Wire_Table(
    Int32_Field("device AA", 0, &Header::Device_AA),
    Text_Field("name", 4, 30, &Header::Name),
    Int32_Field("ROOM_NAME", 35, &Header::ROOM_NAME),
    Byte_Field("RLETTER", 39, &Header::RLETTER),
    Double_Field("TEMP_OFS", 40, &Header::TEMP_OFS),
    Int32_Field("SET_FLAGS", 48, &Header::SET_FLAGS));

// Sub-code 3: an automation device's output (byte 0 its number). The kind is the first
// set kind flag in the listed order; the input and multi flags are bits.
template <class Block>
inline constexpr auto Automation_Block_Fields = Wire_Table(
    Choice_Flags("kind", {{2, 1}, {19, 7}, {30, 4}, {31, 5}, {35, 6}, {25, 3}, {42, 8}, {49, 9}}, &Block::Kind),
    Double_Field("open at", 3, &Block::Open_At),
    Double_Field("close at", 11, &Block::Close_At),
    Flag_Field("magnet 1", 20, &Block::Magnet_1),
    Flag_Field("magnet 2", 21, &Block::Magnet_2),
    Int16_Field("open minutes", 22, &Block::Open_Minutes),
    Byte_Field("flags", 24, &Block::Flags_Word),
    Byte_Field("thermostat kind inverted", 26, &Block::Thermo_Kind_Inverted),
    Int16_Field("thermostat limit", 28, &Block::Thermo_Limit),
    Flag_Field("key A", 32, &Block::Key_A),
    Flag_Field("key B", 33, &Block::Key_B),
    Flag_Field("asterisk", 34, &Block::Asterisk),
    Bit_Flags("inputs", {{36, 1}, {37, 4}, {38, 2}, {39, 8}}, &Block::AMEA_Flag),
    Int16_Field("key delay", 40, &Block::Key_Delay),
    Bit_Flags("multi", {{43, 0x01}, {44, 0x02}, {45, 0x04}, {46, 0x08}, {47, 0x10}, {48, 0x20}}, &Block::Multi_Flag),
    Int16_Field("room output", 50, &Block::Room_Output),
    Byte_Field("timer effective", 52, &Block::Timer_Effective),
    Int16_Field("pre-wait minutes", 53, &Block::Pre_Wait_Minutes),
    Text_Field("name", 55, 30, &Block::Name));

// Sub-code 5: another device's output (byte 0 its number).
template <class Block>
inline constexpr auto Device_Block_Fields = Wire_Table(
    Choice_Flags("kind", {{2, 1}, {19, 2}, {22, 3}, {29, 4}, {31, 5}, {34, 6}}, &Block::Kind),
    Double_Field("open at", 3, &Block::Open_At),
    Double_Field("close at", 11, &Block::Close_At),
    Int16_Field("open minutes", 20, &Block::Open_Minutes),
    Byte_Field("thermostat kind inverted", 23, &Block::Thermo_Kind_Inverted),
    Int16_Field("thermostat limit", 25, &Block::Thermo_Limit),
    Flag_Field("stop by door", 27, &Block::Stop_By_Door),
    Flag_Field("stop by balcony", 28, &Block::Stop_By_Balcony),
    Byte_Field("flags", 30, &Block::Flags_Word),
    Flag_Field("key A", 32, &Block::Key_A),
    Flag_Field("key B", 33, &Block::Key_B),
    Bit_Flags("inputs", {{35, 1}, {36, 4}, {37, 2}, {38, 8}}, &Block::AMEA_Flag),
    Int16_Field("key delay", 39, &Block::Key_Delay),
    Text_Field("name", 41, 30, &Block::Name));

// Sub-code 4: a part of an automation output's linked rooms, at request offsets.
constexpr int Linked_Rooms_Per_Part = 30;
struct TLinked_Rooms_Part {
  bool First = false;
  int32_t Device_AA = 0;
  int32_t List = 0;             // the output 1..9
  std::vector<int32_t> Rooms;   // up to 30; the first 0 or less ends them
  bool operator==(const TLinked_Rooms_Part&) const = default;
};
TLinked_Rooms_Part Decode_Linked_Rooms_Part(const TReq_Bytes& rec);
TReq_Bytes Encode_Linked_Rooms_Part(const TLinked_Rooms_Part& part);

}  // namespace zento
