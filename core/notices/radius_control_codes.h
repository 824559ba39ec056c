#pragma once
// The numbers and the default key of the control datagrams to the RADIUS access service
// (authgate), shared by their senders (radius_control.h) and authgate's decoder. Qt-free:
// authgate's fuzz targets build the decoder on its own.

#include <cstdint>

namespace zento {

constexpr uint8_t Radius_Control_Code = 251;
constexpr uint16_t Radius_Control_Port = 1812;  // authgate's authentication port
constexpr int Radius_Control_Key_Size = 16;
// The attribute that carries the record id or the command value, length 6.
constexpr uint8_t Radius_Control_Attr = 224;
constexpr uint8_t Radius_Attr_User_Name = 1;
constexpr uint8_t Radius_Attr_User_Password = 2;
constexpr uint8_t Radius_Attr_Session_Timeout = 27;
constexpr uint8_t Radius_Attr_Idle_Timeout = 28;

// Identifiers of the control datagram.
constexpr uint8_t Radius_Control_Add_Account = 1;
constexpr uint8_t Radius_Control_Remove_Account = 2;
constexpr uint8_t Radius_Control_Settings = 3;

// Command values of the settings datagram besides the Internet modes 0..3.
constexpr uint32_t Radius_Control_Take_Back = 253;
constexpr uint32_t Radius_Control_Release = 254;

// The control key both sides use unless their settings name another one.
inline constexpr char Radius_Control_Key_Default[] = "7303945218664027";

}  // namespace zento
