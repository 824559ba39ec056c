#pragma once
// Socket error codes in the numbering the logs, message boxes and peers of this system
// use (the classic socket library's 10004..11004), mapped from the errno values of the
// Linux socket calls and from Qt's socket errors, with the library's own description.

#include <QAbstractSocket>
#include <QString>

namespace zento {

namespace socket_error {
constexpr int Interrupted = 10004;
constexpr int Bad_Descriptor = 10009;
constexpr int Access_Denied = 10013;
constexpr int Bad_Address = 10014;
constexpr int Invalid_Argument = 10022;
constexpr int Too_Many_Open = 10024;
constexpr int Would_Block = 10035;
constexpr int In_Progress = 10036;
constexpr int Already = 10037;
constexpr int Not_Socket = 10038;
constexpr int Destination_Required = 10039;
constexpr int Message_Size = 10040;
constexpr int Protocol_Type = 10041;
constexpr int No_Protocol_Option = 10042;
constexpr int Protocol_Not_Supported = 10043;
constexpr int Socket_Type_Not_Supported = 10044;
constexpr int Operation_Not_Supported = 10045;
constexpr int Protocol_Family_Not_Supported = 10046;
constexpr int Address_Family_Not_Supported = 10047;
constexpr int Address_In_Use = 10048;
constexpr int Address_Not_Available = 10049;
constexpr int Network_Down = 10050;
constexpr int Network_Unreachable = 10051;
constexpr int Network_Reset = 10052;
constexpr int Connection_Aborted = 10053;
constexpr int Connection_Reset = 10054;
constexpr int No_Buffers = 10055;
constexpr int Is_Connected = 10056;
constexpr int Not_Connected = 10057;
constexpr int Shut_Down = 10058;
constexpr int Too_Many_References = 10059;
constexpr int Timed_Out = 10060;
constexpr int Connection_Refused = 10061;
constexpr int Loop = 10062;
constexpr int Name_Too_Long = 10063;
constexpr int Host_Down = 10064;
constexpr int Host_Unreachable = 10065;
constexpr int Not_Empty = 10066;
constexpr int Too_Many_Users = 10068;
constexpr int Quota_Exceeded = 10069;
constexpr int Stale_Handle = 10070;
constexpr int Remote = 10071;
constexpr int Not_Initialised = 10093;
constexpr int Host_Not_Found = 11001;
constexpr int Try_Again = 11002;
constexpr int No_Recovery = 11003;
constexpr int No_Data = 11004;
}  // namespace socket_error

// The code of an errno value; 0 stays 0, an errno without a socket code is answered as
// it is (all errno values are below 10000, so they never collide with the codes).
int Socket_Error_From_Errno(int errno_value);

// The code of a Qt socket error; 0 for errors with no counterpart (proxy, TLS, unknown).
int Socket_Error_From_Qt(QAbstractSocket::SocketError error);

// The errno value behind a code (the reverse of the mapping above), 0 when there is none.
int Errno_Of_Socket_Error(int code);

// The system's own description of a code: strerror of its errno, the resolver's text for
// the host-name codes, the system's "Unknown error" text otherwise.
QString Socket_Error_Description(int code);

}  // namespace zento
