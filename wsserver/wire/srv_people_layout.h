#pragma once
// The layouts of the server records of people: staff (7), arriving groups and customers
// (8, 9), PMS guests and their keys (16, 30, 31), extra keys (32), logins and operators
// (17, 18, 19). Free of Qt: a record with texts is a template over its text type
// (srv_people.h makes the QString forms the programs use).

#include <array>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "wsserver/wire/people_layouts.h"
#include "wsserver/wire/wire_fields.h"
#include "wsserver/wire/wire_lists.h"
#include "wsserver/wire/wire_sizes.h"

namespace zento {

// Sub-codes of records 7, 8 and 9.
enum : uint8_t { PEOPLE_ADDED = 1, PEOPLE_CHANGED = 2, GROUP_DELETED = 3, STAFF_DELETED = 4 };

// --- record 7: a staff member
template <class Str>
struct TSrv_Staff_Of {
  uint8_t Sub_Code = PEOPLE_ADDED;
  int32_t AA = 0;
  // sub-code 4 carries the AA only
  Str SURNAME;  // string[35]
  Str NAME;     // string[25]
  double HMERA_CREATED = 0;
  int32_t PROSBASI = 0;
  uint8_t KIND = 0;
  int32_t KEY1 = 0;
  double ACCESS_APO = 0;
  double ACCESS_MEXRI = 0;
  double ACCESS_VALID_TILL = 0;
  int32_t ROOM_DB_AA = 0;
  int32_t ROOM_DB_AA2 = 0;
  uint8_t IS_SUPERVISOR = 0;
};
template <class Str>
inline constexpr auto Staff_Head_Fields_Of = Wire_Table(
    Byte_Field("sub-code", 1, &TSrv_Staff_Of<Str>::Sub_Code),
    Int32_Field("AA", 2, &TSrv_Staff_Of<Str>::AA));
template <class Str>
inline constexpr auto Staff_Fields_Of = Wire_Table(
    Text_Field("SURNAME", 6, 35, &TSrv_Staff_Of<Str>::SURNAME),
    Text_Field("NAME", 42, 25, &TSrv_Staff_Of<Str>::NAME),
    Double_Field("HMERA_CREATED", 68, &TSrv_Staff_Of<Str>::HMERA_CREATED),
    Int32_Field("PROSBASI", 76, &TSrv_Staff_Of<Str>::PROSBASI),
    Byte_Field("KIND", 80, &TSrv_Staff_Of<Str>::KIND),
    Int32_Field("KEY1", 81, &TSrv_Staff_Of<Str>::KEY1),
    Double_Field("ACCESS_APO", 85, &TSrv_Staff_Of<Str>::ACCESS_APO),
    Double_Field("ACCESS_MEXRI", 93, &TSrv_Staff_Of<Str>::ACCESS_MEXRI),
    Double_Field("ACCESS_VALID_TILL", 101, &TSrv_Staff_Of<Str>::ACCESS_VALID_TILL),
    Int32_Field("ROOM_DB_AA", 109, &TSrv_Staff_Of<Str>::ROOM_DB_AA),
    Int32_Field("ROOM_DB_AA2", 113, &TSrv_Staff_Of<Str>::ROOM_DB_AA2),
    Byte_Field("IS_SUPERVISOR", 117, &TSrv_Staff_Of<Str>::IS_SUPERVISOR));

// --- record 8: an arriving group; status 3 carries the AA only
template <class Str>
struct TSrv_Arrival_Group_Of {
  uint8_t Status = PEOPLE_ADDED;  // 1, 2, 3 to all; 11, 12 to the asker; 31, 32 failures
  int32_t AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  Str ONOMA;  // string[35]
  double ORA_IN = 0;
  double ORA_OUT = 0;
  bool IS_AUTO_PMS = false;
};
// The status at [1] of records 8 and 9.
template <class Person>
inline constexpr auto Arrival_Status_Fields = Wire_Table(Byte_Field("status", 1, &Person::Status));

// --- record 9: an arriving customer
template <class Str>
struct TSrv_Arrival_Cust_Of {
  uint8_t Status = PEOPLE_ADDED;  // as record 8
  int32_t AA = 0;
  int32_t GROUP_AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  Str ONOMA;        // string[30]
  int32_t ATOMA = 0;
  int32_t ROOM_AA = 0;
  Str Room_Number;  // string[5]
  bool Rented = false;  // the room is let to this customer
  std::array<int32_t, 7> KEYS{};
  int32_t PMS_AA = 0;
  std::array<int16_t, 7> Key_Codes{};  // the low 12 bits of BYTES_KEY1_D17D20 .. BYTES_KEY7_D17D20
  bool IS_SHARE = false;
  bool ON_HOLD = false;
  bool Show_Notice = false;
};
template <class Str>
inline constexpr auto Arrival_Cust_Record_Fields_Of = Wire_Table(
    Text_Field("room number", 65, 5, &TSrv_Arrival_Cust_Of<Str>::Room_Number),
    Flag_Field("rented", 71, &TSrv_Arrival_Cust_Of<Str>::Rented),
    Int32_Field("KEY1..KEY7", 72, &TSrv_Arrival_Cust_Of<Str>::KEYS),
    Int16_Field("key codes", 104, &TSrv_Arrival_Cust_Of<Str>::Key_Codes),
    Flag_Field("ON_HOLD", 119, &TSrv_Arrival_Cust_Of<Str>::ON_HOLD),
    Flag_Field("show notice", 120, &TSrv_Arrival_Cust_Of<Str>::Show_Notice));
// Status 3 carries the AA and GROUP_AA only.
template <class Str>
inline constexpr auto Arrival_Cust_Id_Fields_Of = std::tuple_cat(
    Arrival_AA_Fields<TSrv_Arrival_Cust_Of<Str>>,
    Wire_Table(Int32_Field("GROUP_AA", 6, &TSrv_Arrival_Cust_Of<Str>::GROUP_AA)));


// --- record 16: PMS guests of rooms ("sharers")
enum : uint8_t { PMS_GUESTS_ADD = 1, PMS_GUESTS_UPDATE = 2, PMS_GUESTS_ROOM_ERASED = 4, PMS_GUESTS_ONE_ERASED = 41 };
constexpr int PMS_Guests_Per_Record = 4;
template <class Str>
struct TSrv_PMS_Guest_Of {
  bool Present = false;
  Str NAME;  // string[30]
  double Arrival = 0;
  double Departure = 0;
  int32_t PMS_AA = 0;
  int32_t Room_AA = 0;
};
template <class Str>
inline constexpr auto PMS_Guest_Entry_Fields_Of = Wire_Table(
    Flag_Field("present", 0, &TSrv_PMS_Guest_Of<Str>::Present),
    Text_Field("NAME", 1, 30, &TSrv_PMS_Guest_Of<Str>::NAME),
    Double_Field("arrival", 32, &TSrv_PMS_Guest_Of<Str>::Arrival),
    Double_Field("departure", 40, &TSrv_PMS_Guest_Of<Str>::Departure),
    Int32_Field("PMS_AA", 48, &TSrv_PMS_Guest_Of<Str>::PMS_AA),
    Int32_Field("room AA", 52, &TSrv_PMS_Guest_Of<Str>::Room_AA));
constexpr std::size_t PMS_Guest_Entries_At = 1;
constexpr std::size_t PMS_Guest_Entry_Size = 56;
template <class Str>
struct TSrv_PMS_Guests_Of {
  std::array<TSrv_PMS_Guest_Of<Str>, PMS_Guests_Per_Record> Guests{};
  uint8_t Command = PMS_GUESTS_ADD;
  uint8_t Mode = 0;  // 3 in a push, the query's purpose in an answer
};
template <class Str>
inline constexpr auto PMS_Guests_Fields_Of = Wire_Table(
    Byte_Field("command", 225, &TSrv_PMS_Guests_Of<Str>::Command),
    Byte_Field("mode", 226, &TSrv_PMS_Guests_Of<Str>::Mode));

// --- record 30: keys of PMS guests
constexpr int PMS_Guest_Keys_Per_Record = 5;
constexpr int Keys_Per_PMS_Guest = 8;
struct TSrv_PMS_Guest_Key_Entry {
  int32_t PMS_AA = 0;  // 0: no entry
  int32_t Room_AA = 0;
  std::array<int32_t, Keys_Per_PMS_Guest> Keys{};
};
inline constexpr auto PMS_Guest_Key_Entry_Fields = Wire_Table(
    Int32_Field("PMS_AA", 0, &TSrv_PMS_Guest_Key_Entry::PMS_AA),
    Int32_Field("room AA", 4, &TSrv_PMS_Guest_Key_Entry::Room_AA),
    Int32_Field("key ids", 8, &TSrv_PMS_Guest_Key_Entry::Keys));
constexpr std::size_t PMS_Guest_Key_Entries_At = 1;
constexpr std::size_t PMS_Guest_Key_Entry_Size = 40;
struct TSrv_PMS_Guest_Keys {
  std::array<TSrv_PMS_Guest_Key_Entry, PMS_Guest_Keys_Per_Record> Guests{};
  uint8_t Mode = 0;
};
inline constexpr auto PMS_Guest_Keys_Fields = Wire_Table(Byte_Field("mode", 201, &TSrv_PMS_Guest_Keys::Mode));

// --- record 31: the workstation forgets its PMS guests before the INIT data sends them
struct TSrv_Clear_PMS_Data {
  uint8_t Clear = 1;
};
inline constexpr auto Clear_PMS_Data_Fields = Wire_Table(Byte_Field("clear", 1, &TSrv_Clear_PMS_Data::Clear));

// --- record 32: extra keys (a key of one room that also opens another)
enum : uint8_t { EXTRA_KEY_ADDED = 1, EXTRA_KEY_MOVED = 2, EXTRA_KEY_DELETED = 3, EXTRA_KEYS_LIST = 5,
                 EXTRA_KEY_OWNER_CHANGED = 21 };
struct TExtra_Key_Entry {
  int32_t Key_Id = 0;
  int32_t Room_AA = 0;   // the room the key also opens (the old room of a move, the old owner)
  uint8_t Room_Slot = 0;
  int32_t Owner_AA = 0;  // the owner room (the new room of a move, the new owner)
  uint8_t Owner_Slot = 0;
};
// One change is the first entry; the list has up to 14.
inline constexpr auto Extra_Key_Entry_Fields = Wire_Table(
    Int32_Field("key id", 0, &TExtra_Key_Entry::Key_Id),
    Int32_Field("room AA", 4, &TExtra_Key_Entry::Room_AA),
    Byte_Field("room slot", 8, &TExtra_Key_Entry::Room_Slot),
    Int32_Field("owner AA", 9, &TExtra_Key_Entry::Owner_AA),
    Byte_Field("owner slot", 13, &TExtra_Key_Entry::Owner_Slot));
constexpr int Extra_Keys_Per_Record = 14;
constexpr std::size_t Extra_Key_Entries_At = 2;
constexpr std::size_t Extra_Key_Entry_Size = 14;
struct TSrv_Extra_Keys {
  uint8_t Sub_Code = EXTRA_KEY_ADDED;
  std::vector<TExtra_Key_Entry> Entries;  // one for a change, up to 14 for the list
};
inline constexpr auto Extra_Keys_Fields = Wire_Table(Byte_Field("sub-code", 1, &TSrv_Extra_Keys::Sub_Code));

// --- record 17: the answer to a login
template <class Str>
struct TSrv_Login_Result_Of {
  uint8_t Result = 0;  // 0 accepted, 1 unknown or erased user, 2 wrong password
  int32_t AA = 0;
  bool Is_Admin = false;
  Str User_Name;   // string[10]
  uint32_t GS_SHOW = 0;
};
template <class Str>
inline constexpr auto Login_Result_Fields_Of = Wire_Table(
    Byte_Field("result", 1, &TSrv_Login_Result_Of<Str>::Result),
    Int32_Field("AA", 2, &TSrv_Login_Result_Of<Str>::AA),
    Flag_Field("administrator", 6, &TSrv_Login_Result_Of<Str>::Is_Admin),
    Text_Field("user name", 7, 10, &TSrv_Login_Result_Of<Str>::User_Name),
    Int32_Field("GS_SHOW", 18, &TSrv_Login_Result_Of<Str>::GS_SHOW));

// --- record 18: allowed command ids of an operator, 25 a record, -1 after a short list
constexpr int Allowed_Commands_Per_Record = 25;
struct TSrv_Allowed_Commands {
  int32_t User_AA = 0;
  bool First = false;  // the first record of a set: the table is emptied first
  std::vector<int32_t> Command_Ids;
};
inline constexpr auto Allowed_Commands_Fields = Wire_Table(
    Int32_Field("operator AA", 1, &TSrv_Allowed_Commands::User_AA),
    Flag_Field("first", 5, &TSrv_Allowed_Commands::First));
inline constexpr TId_List_Place Allowed_Command_Ids{6, Allowed_Commands_Per_Record, true};

// --- record 19: operators
enum : uint8_t { OPERATORS_FIRST = 0, OPERATORS_MORE = 1, OPERATORS_LAST = 2, OPERATOR_REFUSED = 4,
                 OPERATORS_STATE = 5, OPERATOR_ADDED = 6, OPERATOR_CHANGED = 7, OPERATOR_ERASED = 8,
                 OPERATOR_ADDED_FOR_ASKER = 66, OPERATOR_CHANGED_FOR_ASKER = 77 };
constexpr int Operators_Per_Record = 4;
template <class Str>
struct TOperator_Entry_Of {
  int32_t AA = 0;
  Str USERNAME;  // string[10]
  bool IS_ADMIN = false;
  bool IS_ERASED = false;
  int32_t GS_SHOW = 0;
  Str PSWD = {};  // string[10]; the station always sends it empty
  bool operator==(const TOperator_Entry_Of&) const = default;
};
template <class Str>
inline constexpr auto Operator_Entry_Fields_Of =
    Operator_Entry_Layout(&TOperator_Entry_Of<Str>::AA, &TOperator_Entry_Of<Str>::USERNAME,
                          &TOperator_Entry_Of<Str>::PSWD, &TOperator_Entry_Of<Str>::IS_ADMIN,
                          &TOperator_Entry_Of<Str>::IS_ERASED, &TOperator_Entry_Of<Str>::GS_SHOW);
constexpr std::size_t Operator_Entries_At = 3;
template <class Str>
struct TSrv_Operators_Of {
  uint8_t Sub_Code = OPERATORS_LAST;
  uint8_t Count = 0;  // the entries of a list; 1 for a change; the users state for sub-code 5
  std::vector<TOperator_Entry_Of<Str>> Entries;  // a change is entry 1; GS_SHOW only with 7, 8, 77
  int32_t Extra = 0;  // [129] of a change, which the workstation does not read
};
template <class Str>
inline constexpr auto Operators_Fields_Of = Wire_Table(
    Byte_Field("sub-code", 1, &TSrv_Operators_Of<Str>::Sub_Code),
    Byte_Field("count", 2, &TSrv_Operators_Of<Str>::Count));
// Only a change has it: in a list it falls on the fourth entry.
template <class Str>
inline constexpr auto Operator_Change_Extra_Fields_Of =
    Wire_Table(Int32_Field("extra", 129, &TSrv_Operators_Of<Str>::Extra));
// Sub-codes 0, 1, 2 carry a list.
constexpr bool Operators_Is_List(uint8_t sub_code) { return sub_code <= OPERATORS_LAST; }

}  // namespace zento
