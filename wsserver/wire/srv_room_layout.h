#pragma once
// The layouts of the server records of rooms and their events: the events-list line (0),
// the room (1), one output's settings and run state (12), the live output states (14),
// the family of a room (37), the alarm sound (39) and the connected-room counters (40).
// Free of Qt: a record with texts is a template over its text type (srv_room.h makes
// the QString forms the programs use; a fuzz target reads the bytes as they travel).

#include <array>
#include <cstddef>
#include <cstdint>

#include "wsserver/wire/wire_fields.h"

namespace zento {

constexpr int Wire_Key_Slots = 7;
constexpr int Wire_Outputs = 9;

// --- record 0: one line of the events list
template <class Str>
struct TSrv_Event_Line_Of {
  int16_t Device_Kind = 0;  // -1 no room, 0 a room, else a special device
  Str Room_Label;       // string[30]
  Str Date;             // string[10], "dd/mm/yyyy"
  Str Time;             // string[8], "hh:nn:ss"
  int32_t Image = -1;
  Str Event_Name;       // string[20]
  Str Extra_Text;       // string[12]
  uint8_t Code = 0;
  int32_t Room_AA = 0;
  bool Play = false;
  int32_t Sound = 0;        // 0..6
};
template <class Str>
inline constexpr auto Event_Line_Fields_Of = Wire_Table(
    Int16_Field("device kind", 1, &TSrv_Event_Line_Of<Str>::Device_Kind),
    Text_Field("room label", 3, 30, &TSrv_Event_Line_Of<Str>::Room_Label),
    Text_Field("date", 34, 10, &TSrv_Event_Line_Of<Str>::Date),
    Text_Field("time", 45, 8, &TSrv_Event_Line_Of<Str>::Time),
    Int32_Field("image", 54, &TSrv_Event_Line_Of<Str>::Image),
    Text_Field("event name", 58, 20, &TSrv_Event_Line_Of<Str>::Event_Name),
    Text_Field("extra text", 79, 12, &TSrv_Event_Line_Of<Str>::Extra_Text),
    Byte_Field("event code", 92, &TSrv_Event_Line_Of<Str>::Code),
    Int32_Field("room AA", 93, &TSrv_Event_Line_Of<Str>::Room_AA),
    Flag_Field("play sound", 97, &TSrv_Event_Line_Of<Str>::Play),
    Int32_Field("sound index", 98, &TSrv_Event_Line_Of<Str>::Sound));

// --- record 1: a room or device
enum : uint8_t { ROOM_REC_NEW = 1, ROOM_REC_CHANGED = 2, ROOM_REC_DELETED = 4 };
// The controller link at [139].
enum : uint8_t { ROOM_LINK_NONE = 0, ROOM_LINK_SILENT = 1, ROOM_LINK_CONNECTED = 2 };
// The mini-bar byte at [161].
enum : uint8_t { MINIBAR_ALARM_BIT = 1, MINIBAR_VISIT_BIT = 2, MINIBAR_INPUT_BIT = 4 };

template <class Str>
struct TSrv_Room_Of {
  uint8_t Sub_Code = ROOM_REC_NEW;
  int32_t Change_Mask = 0;  // sub-code 2: the room-changed mask
  int32_t AA = 0;
  // The room image; sub-code 4 carries none of it.
  int32_t TWIN_AA = 0;
  int16_t XPORT_TYPE = 0;
  int32_t ROOM_NAME = 0;
  uint8_t RLETTER = 0;
  uint32_t MAC_Low = 0;
  uint16_t MAC_High = 0;
  uint32_t IP = 0;
  int16_t OROFOS = 0;
  Str CUSTOMER_NAME;    // string[30]
  uint8_t ATOMA = 0;
  std::array<int32_t, Wire_Key_Slots> KEY{};  // the key id held in slots 1..7
  std::array<int32_t, Wire_Key_Slots> FAC{};  // FAC1..FAC7
  double HMERA_TO_FREE = 0;
  double HMERA_RENTED = 0;
  uint8_t Link = ROOM_LINK_NONE;
  uint64_t IO_Image_Mask = 0;  // 4 bits an output, output 1 lowest
  uint16_t IO_On_Mask = 0;     // bit n-1: output n is on
  uint8_t Inside_Kind = 0;
  uint8_t Inside_Key = 0;
  uint8_t Outside_Kind = 0;
  uint8_t Outside_Key = 0;
  Str Temperature;      // string[6]
  uint8_t Minibar = 0;      // MINIBAR_*_BIT
  uint32_t Status_Word1 = 0;
  uint32_t Status_Word2 = 0;
  int32_t Inside_Staff_AA = -1;
  int32_t Outside_Staff_AA = -1;
  int32_t Inside_Guest_AA = -1;
  int32_t Outside_Guest_AA = -1;
  uint8_t CLEAN_ROOM_STATUS = 0;
  bool IS_XPORT = false;    // the module answered with clean status bytes
  int32_t Family_Parent_AA = 0;
  std::array<uint8_t, Wire_Outputs> IO_KIND{};
  std::array<int32_t, Wire_Key_Slots> Key_Id{};  // the id the station resolves for each slot
};
template <class Str>
inline constexpr auto Room_Head_Fields_Of = Wire_Table(
    Byte_Field("sub-code", 1, &TSrv_Room_Of<Str>::Sub_Code),
    Int32_Field("change mask", 2, &TSrv_Room_Of<Str>::Change_Mask),
    Int32_Field("AA", 6, &TSrv_Room_Of<Str>::AA));
template <class Str>
inline constexpr auto Room_Image_Fields_Of = Wire_Table(
    Int32_Field("TWIN_AA", 10, &TSrv_Room_Of<Str>::TWIN_AA),
    Int16_Field("XPORT_TYPE", 14, &TSrv_Room_Of<Str>::XPORT_TYPE),
    Int32_Field("ROOM_NAME", 16, &TSrv_Room_Of<Str>::ROOM_NAME),
    Byte_Field("RLETTER", 20, &TSrv_Room_Of<Str>::RLETTER),
    Int32_Field("MAC low", 21, &TSrv_Room_Of<Str>::MAC_Low),
    Int16_Field("MAC high", 25, &TSrv_Room_Of<Str>::MAC_High),
    Int32_Field("IP", 29, &TSrv_Room_Of<Str>::IP),
    Int16_Field("OROFOS", 33, &TSrv_Room_Of<Str>::OROFOS),
    Text_Field("CUSTOMER_NAME", 35, 30, &TSrv_Room_Of<Str>::CUSTOMER_NAME),
    Byte_Field("ATOMA", 66, &TSrv_Room_Of<Str>::ATOMA),
    Int32_Field("slot keys", 67, &TSrv_Room_Of<Str>::KEY),
    Int32_Field("FAC1..FAC7", 95, &TSrv_Room_Of<Str>::FAC),
    Double_Field("HMERA_TO_FREE", 123, &TSrv_Room_Of<Str>::HMERA_TO_FREE),
    Double_Field("HMERA_RENTED", 131, &TSrv_Room_Of<Str>::HMERA_RENTED),
    Byte_Field("controller link", 139, &TSrv_Room_Of<Str>::Link),
    Int64_Field("IO image mask", 140, &TSrv_Room_Of<Str>::IO_Image_Mask),
    Int16_Field("IO on mask", 148, &TSrv_Room_Of<Str>::IO_On_Mask),
    Byte_Field("inside kind", 150, &TSrv_Room_Of<Str>::Inside_Kind),
    Byte_Field("inside key", 151, &TSrv_Room_Of<Str>::Inside_Key),
    Byte_Field("outside kind", 152, &TSrv_Room_Of<Str>::Outside_Kind),
    Byte_Field("outside key", 153, &TSrv_Room_Of<Str>::Outside_Key),
    Text_Field("temperature", 154, 6, &TSrv_Room_Of<Str>::Temperature),
    Byte_Field("mini-bar", 161, &TSrv_Room_Of<Str>::Minibar),
    Int32_Field("status word 1", 162, &TSrv_Room_Of<Str>::Status_Word1),
    Int32_Field("status word 2", 166, &TSrv_Room_Of<Str>::Status_Word2),
    Int32_Field("inside staff AA", 170, &TSrv_Room_Of<Str>::Inside_Staff_AA),
    Int32_Field("outside staff AA", 174, &TSrv_Room_Of<Str>::Outside_Staff_AA),
    Int32_Field("inside PMS_AA", 178, &TSrv_Room_Of<Str>::Inside_Guest_AA),
    Int32_Field("outside PMS_AA", 182, &TSrv_Room_Of<Str>::Outside_Guest_AA),
    Byte_Field("CLEAN_ROOM_STATUS", 186, &TSrv_Room_Of<Str>::CLEAN_ROOM_STATUS),
    Flag_Field("IS_XPORT", 187, &TSrv_Room_Of<Str>::IS_XPORT),
    Int32_Field("family parent AA", 188, &TSrv_Room_Of<Str>::Family_Parent_AA),
    Byte_Field("IO_KIND", 192, &TSrv_Room_Of<Str>::IO_KIND),
    Int32_Field("slot key ids", 201, &TSrv_Room_Of<Str>::Key_Id));

// --- record 12: one output's settings and run state (the 144-byte output record at [2])
// The settings, one field per IOS_SLAVE column, over any struct with those members (the
// station's output channel, the wire struct below).
template <class Output>
inline constexpr auto Output_Setting_Fields = Wire_Table(
    Byte_Field("IO_KIND", 0, &Output::IO_KIND),
    Byte_Field("IO_TIMER_EFFECTIVE", 1, &Output::IO_TIMER_EFFECTIVE),
    Byte_Field("IO_THERMO_EFFECTIVE", 2, &Output::IO_THERMO_EFFECTIVE),
    Double_Field("IO_OPEN_AT", 8, &Output::IO_OPEN_AT),
    Double_Field("IO_CLOSE_AT", 16, &Output::IO_CLOSE_AT),
    Int16_Field("IO_OPEN_MINUTES", 24, &Output::IO_OPEN_MINUTES),
    Byte_Field("IO_THERMO_KIND", 32, &Output::IO_THERMO_KIND),
    Int16_Field("IO_THERMO_LIMIT", 34, &Output::IO_THERMO_LIMIT),
    Flag_Field("IO_STOP_BY_BALKON", 52, &Output::IO_STOP_BY_BALKON),
    Flag_Field("IO_STOP_BY_DOOR", 53, &Output::IO_STOP_BY_DOOR),
    Byte_Field("IO_MAG_KIND", 54, &Output::IO_MAG_KIND),
    Int16_Field("IO_PREPAY_ACTIVE", 56, &Output::IO_PREPAY_ACTIVE),
    Int32_Field("IO_PRE_WAIT", 60, &Output::IO_PRE_WAIT),
    Int32_Field("IO_PRE_EXEC", 64, &Output::IO_PRE_EXEC),
    Double_Field("IO_PRE_OPEN_AT", 80, &Output::IO_PRE_OPEN_AT),
    Double_Field("IO_PRE_CLOSE_AT", 88, &Output::IO_PRE_CLOSE_AT),
    Byte_Field("IO_KEY_KIND", 100, &Output::IO_KEY_KIND),
    Int16_Field("IO_KEY_DELAY", 102, &Output::IO_KEY_DELAY),
    Byte_Field("IO_AMEA_FLAG", 105, &Output::IO_AMEA_FLAG),
    Int16_Field("IO_MULTI_FLAG", 106, &Output::IO_MULTI_FLAG),
    Flag_Field("IO_ASTERISK_FLAG", 108, &Output::IO_ASTERISK_FLAG),
    Byte_Field("IO_THERMO_ONLY_RENTED", 110, &Output::IO_THERMO_ONLY_RENTED),
    Flag_Field("IO_THERMO_OLD_STYLE", 111, &Output::IO_THERMO_OLD_STYLE),
    Flag_Field("IO_THERMO_FOLLOWME_IO9", 112, &Output::IO_THERMO_FOLLOWME_IO9),
    Int16_Field("IO_THERMO_LIMIT1", 114, &Output::IO_THERMO_LIMIT1),
    Int16_Field("IO_THERMO_LIMIT2", 116, &Output::IO_THERMO_LIMIT2));

// The run state of the pre-run timers: the countdowns left and the tick they were armed at.
struct TOutput_Run_State {
  int32_t PRE_WAIT_MS = 0;     // pre-wait left, milliseconds
  int32_t PRE_EXEC_MS = 0;     // pre-exec left, milliseconds
  uint32_t PRE_WAIT_TICK = 0;  // millisecond tick when the pre-run timers were armed
};
template <class Run>
inline constexpr auto Output_Run_Fields = Wire_Table(
    Int32_Field("pre-wait left", 68, &Run::PRE_WAIT_MS),
    Int32_Field("pre-exec left", 72, &Run::PRE_EXEC_MS),
    Int32_Field("armed tick", 96, &Run::PRE_WAIT_TICK));
constexpr std::size_t Output_Record_Size = 144;

// The output record as the workstation keeps it.
struct TSrv_Output {
  uint8_t IO_KIND = 0;
  uint8_t IO_TIMER_EFFECTIVE = 0;
  uint8_t IO_THERMO_EFFECTIVE = 0;
  double IO_OPEN_AT = 0;
  double IO_CLOSE_AT = 0;
  int16_t IO_OPEN_MINUTES = 0;
  uint8_t IO_THERMO_KIND = 0;
  int16_t IO_THERMO_LIMIT = 0;
  bool IO_STOP_BY_BALKON = false;
  bool IO_STOP_BY_DOOR = false;
  uint8_t IO_MAG_KIND = 0;
  int16_t IO_PREPAY_ACTIVE = 0;  // with the run bits 0x10 (pre-run timers armed) and 0x20
  int32_t IO_PRE_WAIT = 0;       // seconds
  int32_t IO_PRE_EXEC = 0;       // seconds
  double IO_PRE_OPEN_AT = 0;
  double IO_PRE_CLOSE_AT = 0;
  uint8_t IO_KEY_KIND = 0;
  int16_t IO_KEY_DELAY = 0;
  uint8_t IO_AMEA_FLAG = 0;
  int16_t IO_MULTI_FLAG = 0;
  bool IO_ASTERISK_FLAG = false;
  uint8_t IO_THERMO_ONLY_RENTED = 0;
  bool IO_THERMO_OLD_STYLE = false;
  bool IO_THERMO_FOLLOWME_IO9 = false;
  int16_t IO_THERMO_LIMIT1 = 0;
  int16_t IO_THERMO_LIMIT2 = 0;
  // the run state
  int32_t PRE_WAIT_MS = 0;
  int32_t PRE_EXEC_MS = 0;
  uint32_t PRE_WAIT_TICK = 0;
};

struct TSrv_Output_Settings {
  uint8_t Output = 0;  // 1..9
  TSrv_Output Record;
  uint8_t Purpose = 0;
};
inline constexpr std::size_t Output_Record_At = 2;
inline constexpr auto Output_Settings_Fields = Wire_Table(
    Byte_Field("output", 1, &TSrv_Output_Settings::Output),
    Byte_Field("purpose", 146, &TSrv_Output_Settings::Purpose));

// --- record 14: the live states of outputs 1..9
struct TSrv_IO_States {
  int32_t Room_AA = 0;
  std::array<bool, Wire_Outputs> IO_ON{};
};
inline constexpr auto IO_States_Fields = Wire_Table(
    Int32_Field("room AA", 1, &TSrv_IO_States::Room_AA),
    Flag_Field("IO_ON", 5, &TSrv_IO_States::IO_ON));

// --- record 37: a family parent and its first two members
struct TSrv_Family_Room {
  bool All_Nil = false;       // neither the parent nor the two members hold PMS guests
  int32_t Parent_AA = 0;
  bool Parent_Rented = false;
  int32_t Member1_AA = 0;
  int32_t Member2_AA = 0;
  bool Member1_Guests = false;  // 0 while the parent is let
  bool Member2_Guests = false;
};
inline constexpr auto Family_Room_Fields = Wire_Table(
    Flag_Field("all nil", 1, &TSrv_Family_Room::All_Nil),
    Int32_Field("parent AA", 2, &TSrv_Family_Room::Parent_AA),
    Flag_Field("parent rented", 6, &TSrv_Family_Room::Parent_Rented),
    Int32_Field("member 1 AA", 7, &TSrv_Family_Room::Member1_AA),
    Int32_Field("member 2 AA", 11, &TSrv_Family_Room::Member2_AA),
    Flag_Field("member 1 guests", 15, &TSrv_Family_Room::Member1_Guests),
    Flag_Field("member 2 guests", 16, &TSrv_Family_Room::Member2_Guests));

// --- record 39: play or stop an alarm sound
struct TSrv_Alarm_Sound {
  bool Play = false;
  bool Reset_Count = false;  // a stop: the sound's request count starts again
  int32_t Sound = 0;         // 0..6, as record 0
};
inline constexpr auto Alarm_Sound_Fields = Wire_Table(
    Flag_Field("play", 1, &TSrv_Alarm_Sound::Play),
    Flag_Field("reset count", 2, &TSrv_Alarm_Sound::Reset_Count),
    Int32_Field("sound index", 3, &TSrv_Alarm_Sound::Sound));

// --- record 40: connected room controllers and rooms
struct TSrv_Room_Counters {
  int32_t Connected = 0;
  int32_t Rooms = 0;
};
inline constexpr auto Room_Counters_Fields = Wire_Table(
    Int32_Field("connected", 1, &TSrv_Room_Counters::Connected),
    Int32_Field("rooms", 5, &TSrv_Room_Counters::Rooms));

}  // namespace zento
