#pragma once
// The workstation's own room record and the people records it mirrors from the main
// station, with the small routines on them: number texts, facility flags, the decoded
// status words, the output tables.
//
// A TRoom begins with the room image of record 1 (the wire layout of wsserver/wire/,
// AA, TWIN_AA, ..., the slot key ids) and adds what only the workstation keeps: the links
// to its twin, its family and the lists it shares (see ws_links.h), the output tables
// and the status words split into single bytes. Everything here lives on the main thread.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {

constexpr int Key_Slots = 7;
constexpr int Outputs = 9;

// The bytes of the decoded state, in their order (the main window's grid columns read
// them by these names).
enum TDecoded_Byte : int {
  DS_EXTERNAL_MARK = 0,   // a small mark in the EXTERNAL column
  DS_AC_SWITCH,           // the A/C switch is there (drawn)
  DS_AC_STATE,            // its state (the switch image)
  DS_BATH_ALARM,
  DS_POWER_DOWN,
  DS_BREAK_IN,
  DS_FIRE_ALARM,
  DS_STATUS_IMAGE1,       // first STATUS image
  DS_STATUS_OVERLAY,      // STATUS overlay
  DS_STATUS_IMAGE2,       // second STATUS image selector
  DS_OUT_OF_ORDER,
  DS_NEED_SERVICE,
  DS_IS_RENTED,
  DS_NEED_CLEAN,
  DS_STAFF_OWNER,         // a staff member owns one of the key slots
  DS_TEMPERATURE_ALERT,
  DS_MANY_SHARERS,        // more than one sharer
  DS_DOOR_FORCED,
  DS_BATH_STEADY,         // the alarm is drawn steady (acknowledged)
  DS_BREAK_IN_STEADY,
  DS_FIRE_STEADY,
  DS_AC_INACTIVE,         // the A/C switch drawn disabled
  DS_SLOT_STAFF,          // 7 bytes: key slot 1..7 owned by a staff member
  DS_SLOT_PACKAGE = DS_SLOT_STAFF + Key_Slots,  // 7 bytes: slot 1..7 holds a key package
  DS_SLOT_LOCAL = DS_SLOT_PACKAGE + Key_Slots,  // 7 bytes: KEY1_LOCAL..KEY7_LOCAL
  DS_PMS_ENABLED = DS_SLOT_LOCAL + Key_Slots,
  DS_IS_VIRTUAL,          // a family master
  DS_SET_FLAGS,           // 5 bytes: SET_FLAGS bits 0..4
  DS_MAKE_MY_ROOM = DS_SET_FLAGS + 5,
  DS_INTERNAL_KIND3,      // INTERNAL column overlay for reader kind 3
  DS_INTERNAL_KIND2,      // and for reader kind 2
  DS_BREAK_IN_SECOND,     // a break-in input of the second kind
  Decoded_State_Size,
};
static_assert(Decoded_State_Size == 54);
using TDecoded_State = std::array<uint8_t, Decoded_State_Size>;

// A PMS customer of a room (a sharer) with the ids of its keys.
struct TSharer {
  bool Used = true;
  QString NAME;  // string[30]
  double Arrival = 0;
  double Departure = 0;
  int32_t PMS_AA = 0;
  int32_t Room_AA = 0;
  std::vector<int32_t> Keys;
};
// A sharers list; twins and family members hold the same list (shared ownership, so
// that no room ever points at a list that was freed).
using TSharers = std::vector<std::unique_ptr<TSharer>>;
using TSharers_Ref = std::shared_ptr<TSharers>;

// A key slot's share list: the AAs of the rooms the slot's key also opens, the owner
// first.
using TShare_List = std::vector<int32_t>;
using TShare_List_Ref = std::shared_ptr<TShare_List>;

struct TRoom : TSrv_Room {
  TRoom* Twin = nullptr;
  bool Departure_Passed = false;
  bool Departure_Soon = false;
  TSharers_Ref pSharing;
  std::array<bool, Key_Slots> Slot_Owned{true, true, true, true, true, true, true};
  std::array<TShare_List_Ref, Key_Slots> Slot_Shares{};
  std::array<uint8_t, Outputs> IO_On{};
  std::array<int32_t, Outputs> IO_Image{};
  std::unique_ptr<std::vector<TRoom*>> Family_List;  // the members of a family master
  TRoom* Parent_Room = nullptr;
  TDecoded_State Decoded{};
  QString Number_Text;

  // The image part of record 1 (what TSrv_Room carries from [10] on, with the AA).
  void Take_Image(const TSrv_Room& image);
  bool State(int byte) const { return Decoded[static_cast<std::size_t>(byte)] != 0; }
  bool Is_Rented() const { return State(DS_IS_RENTED); }
};

// The defaults of a new record: AA -1, OROFOS -1, one person, every slot owned, the IO
// image mask all ones, IS_XPORT on, no links.
std::unique_ptr<TRoom> New_Room();

// Fills the decoded state from the two status words.
void Decode_Room_Status(TRoom& room);
// The decoded state of a status word pair.
TDecoded_State Decoded_State_Of(uint32_t word1, uint32_t word2);
// Whether a slot (1..7) holds a key that was programmed locally, from a pair of words.
bool Slot_Is_Local(uint32_t word1, uint32_t word2, int slot);

// The output tables.
void Unpack_IO_Bits(uint16_t mask, std::array<uint8_t, Outputs>& table);
int Pack_IO_Bits(const std::array<uint8_t, Outputs>& table);
// Entry n-1 is nibble n-1 of the 64-bit value.
void Unpack_IO_Images(std::array<int32_t, Outputs>& table, uint64_t value);
int32_t IO_Image_Nibble(uint64_t value, int n);

// Number texts.
QString Number_Letter_Text(int32_t number, const QString& letter);
QString Padded_Number_Letter_Text(int32_t number, const QString& letter);
QString Room_Number_Text(const TRoom* room);
QString Room_Padded_Number_Text(const TRoom* room);
// The first character when it is 'A'..'F' (65..70), else 0.
uint8_t Room_Letter_Code(const QString& letter);
// The letter of a room's RLETTER byte ('A'..'F'), else empty.
QString Room_Letter(uint8_t rletter);
QString Byte_To_Hex(uint8_t value);
QString Nibble_To_Hex(uint8_t value);
uint8_t Int_To_BCD(int value);
uint8_t Int_To_BCD_Hundreds(int value);
int Map_Sort_Column(int column);
int Key_Type_To_Slot(int key_type);
int Slot_To_Key_Type(int slot);
int Kind_Image_Index(int kind, int variant, bool flag);
int Row_To_Index(int row);
int Index_To_Row(int index);

// Facility flags of a FAC word (the room's own flags are in FAC1).
bool Room_Flag(int32_t word, int n);
void Set_Room_Flag(int32_t& word, int n, bool on);
int Kind_Flag_Of_Room(const TRoom* room);
constexpr int Twin_Flag = 5;
void Clear_Bit(uint32_t& word, int n);
void Set_Bit(uint32_t& word, int n);
bool Test_Bit(uint32_t word, int n);

// A staff member as record 7 sends it.
struct TStaff_Rec : TSrv_Staff {};
std::unique_ptr<TStaff_Rec> New_Staff_Rec();
void Copy_Staff_Rec(TStaff_Rec& staff, const TSrv_Staff& from);

// An arriving customer of a group, as record 9 sends it.
struct TArrival_Cust_Rec : TSrv_Arrival_Cust {};
std::unique_ptr<TArrival_Cust_Rec> New_Arrival_Cust_Rec();
void Copy_Arrival_Cust_Rec(TArrival_Cust_Rec& cust, const TSrv_Arrival_Cust& from);

// An arriving group with its customers.
struct TGroup_Rec : TSrv_Arrival_Group {
  std::vector<std::unique_ptr<TArrival_Cust_Rec>> Customers;
};
// The name " " and all else zero.
std::unique_ptr<TGroup_Rec> New_Group_Rec();
// The group's fields; its customers stay.
void Copy_Group_Rec(TGroup_Rec& group, const TSrv_Arrival_Group& from);

// A wake-up call of the printout window.
struct TWake_Up_Rec {
  bool WAKE_DAILY = false;
  QString Room_Number;  // three digits and the letter
  QString CUSTOMER_NAME;
  double WAKE_HMERA_ORA = 0;
  QString WAKE_MSG;
};
std::unique_ptr<TWake_Up_Rec> New_Wake_Up_Rec();

// The item of the room check lists.
struct TRoom_AA {
  explicit TRoom_AA(TRoom* room);
  TRoom* Room = nullptr;
  int32_t AA = 0;
  int32_t ROOM_NAME = 0;
  bool Twin = false;
  bool Family_Master = false;
  bool Need_Clean = false;
  bool Rented = false;
  bool PMS = false;
  bool Staff_Owner = false;
};

}  // namespace zento::ws
