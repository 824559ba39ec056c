#pragma once
// The workstation's mirror of what the main station pushes: every room and special device,
// the staff, the arrival groups with their customers, the wake-up calls of the printout
// window, the rooms a staff key opens, the rooms linked to the outputs of the device shown,
// and the current-room record of the one room, automation or device window. Filled only
// from server records; read by every window.
//
// Everything lives on the main thread; the lists' locks only guard walks against
// re-entry (a recursive mutex) and never contend.

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "workstation/ws_room.h"
#include "wsserver/wire/srv_answers.h"

namespace zento::ws {

// A list that walks take the lock of.
template <class T>
struct TThread_List {
  mutable std::recursive_mutex Lock;
  std::vector<T> Items;
};

extern TThread_List<std::unique_ptr<TRoom>> Rooms_List;  // owner of every TRoom, in arrival order
extern TThread_List<TRoom*> Grid_Rooms_List;             // kind 0, sorted by the sort mode
extern TThread_List<TRoom*> Devices_List;                // kind > 0
extern TThread_List<std::unique_ptr<TStaff_Rec>> Staff_List;
extern TThread_List<std::unique_ptr<TGroup_Rec>> Groups_List;
extern std::vector<std::unique_ptr<TWake_Up_Rec>> Wake_Up_List;
extern std::vector<int32_t> Key_Rooms_List;
// Taken by the key-writing wizard.
extern std::recursive_mutex Model_Lock;

// Main-window values the model reads.
extern int16_t Floor_Filter;  // -1: all rooms
extern bool Session_Ready;    // set by record 3, cleared when the link closes
extern int Grid_Sort_Mode;    // 1 by customer, 2 by customer descending, else by number

// The data of the room or device a room, automation or device window is open on.
struct TCur_Room_Data {
  int32_t Room_AA = -1;
  bool Has_Data = false;
  std::array<uint8_t, 95> Details{};
  std::array<std::array<uint8_t, 144>, Outputs> IO_Records{};
  QString IN_MSG;
  std::array<uint8_t, 259> Slot_Block{};
  TSharers_Ref Sharers;
  std::array<bool, Outputs> IO_Named{};
  std::array<QString, Outputs> IO_Names;
  std::array<std::unique_ptr<std::vector<int32_t>>, Outputs> IO_Rooms_Lists;
  int32_t Clicked_Column = -1;
};
extern TCur_Room_Data cur_room_data;

// Kind names (XPORT_TYPE 0..9) and output names (1..9) as the windows show them.
extern std::array<QString, 10> Kind_Names;
extern std::array<QString, Outputs> Output_Names;
// The events-list image of each event code 0..69, -1: not shown.
extern std::array<int32_t, 70> Event_Images;

// Grid columns.
struct TGrid_Columns {
  int Room_Fixed = 15;
  int Special_Fixed = 12;
  std::array<int, Outputs> Room_IO_Col{};
  std::array<int, Outputs> Special_IO_Col{};
  std::vector<int> Room_IO_Set;     // the output columns in NORMAL_IO mode
  std::vector<int> Special_IO_Set;
};
extern TGrid_Columns Grid_Columns;
enum class TIO_Mode { Hidden, Normal, Monitor };
extern TIO_Mode IO_Mode;

// Lists.
void Model_Init();
void Model_Done(bool free_lists);
void Clear_Rooms_Lists();
void Clear_Staff_List();
void Clear_Wake_Up_List();
void Clear_Groups_List();
void Clear_Key_Rooms();
void Dispose_Room(std::unique_ptr<TRoom>& room);

// Finders: nullptr or -1 when nothing matches.
TRoom* Get_Room_By_AA(int32_t aa, int* index = nullptr);
int Find_Room_By_AA_Idx(int32_t aa);
int Find_Grid_Room_By_AA_Idx(int32_t aa);
TRoom* Find_Room_In_List(const std::vector<TRoom*>& list, int32_t aa);
TStaff_Rec* Get_Staff_By_AA(int32_t aa, int* index = nullptr);
TGroup_Rec* Get_Group_By_AA(int32_t aa, int* index = nullptr);
TArrival_Cust_Rec* Find_Arrival_Cust_In_Group(int32_t group_aa, int32_t cust_aa);
TArrival_Cust_Rec* Find_Arrival_Cust_By_Key(int32_t key_id, int* slot);
TRoom* Find_Room_By_Number(const TThread_List<TRoom*>& list, int32_t number, uint8_t rletter, int32_t skip_aa);
TRoom* Find_Room_By_Key(const std::vector<TRoom*>& list, int kind, int32_t key_id);
int Room_Key_Slot_Of(const TRoom* room, int32_t key_id);
int Free_Key_Slot(const TRoom* room, bool allow_reserved);
int Find_Grid_Row_By_Customer(const QString& text);
int Find_Grid_Row_By_Number(int32_t number);
QString Room_AA_Text(int32_t aa);

// Sorting: negative when a goes first.
int Compare_Rooms(const TRoom* a, const TRoom* b);
int Compare_Rooms_By_Customer(const TRoom* a, const TRoom* b);
int Compare_Rooms_By_Customer_Desc(const TRoom* a, const TRoom* b);
int Compare_Rooms_By_IP(const TRoom* a, const TRoom* b);
int Compare_Staff_By_AA(const TStaff_Rec* a, const TStaff_Rec* b);
int Compare_Staff_By_Name(const TStaff_Rec* a, const TStaff_Rec* b);
bool Room_In_Floor(const TRoom* room);
void Sort_Grid_Rooms();

// Change tests of a record 1 update against the room as it is.
bool Room_Changed_Main(const TRoom& room, const TSrv_Room& image);
bool Room_Changed_Detail(const TRoom& room, const TSrv_Room& image);
bool IO_On_Changed(const TRoom& room, const TSrv_Room& image);
constexpr uint32_t Detail_FAC_Mask = 0x0FFBFC00;

// Records 27 and 36.
void Set_Key_Rooms(const TSrv_Staff_Net_Key_Rooms& rec);
void Clear_IO_Rooms();
void Add_IO_Rooms(int32_t output, const std::vector<int32_t>& room_aas);

// Current-room record.
void Reset_Cur_Room_Data(int32_t column);
QString Cur_Room_Version_Text();

// Departure: `now` is the current date-time (days since 30 December 1899).
bool Departure_Due(TRoom& room, double now);
QString Room_Departure_Text(const TRoom& room, double now, const QString& customer_text);

// The image of a key slot (1..7) in the key grid; *sharer tells whether the slot's key
// belongs to one of the room's sharers.
int Room_Key_Slot_Image(const TRoom* room, int slot, bool* sharer);

void Build_Event_Image_Table(uint32_t mask);
void Set_Grid_Columns();
int Room_Grid_Col_Count();
int Special_Grid_Col_Count();

}  // namespace zento::ws
