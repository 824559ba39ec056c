#pragma once
// The links between rooms that the main station decides and the workstation mirrors:
// twins (two rooms of a suite pointing at each other and sharing one sharers list),
// families (a master and its members), shared key slots (a slot's list of the rooms its
// key also opens, the owner first) and sharers (the PMS customers of a room with their
// keys). Records 1, 16, 30, 31, 32 and 37 keep them consistent; Dispose_Room undoes them.
// Main thread only; walks over the rooms take the lock of Rooms_List.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "workstation/ws_room.h"
#include "wsserver/wire/srv_people.h"
#include "wsserver/wire/srv_room.h"

namespace zento::ws {

// Twins.
bool Room_Has_Twin(const TRoom* room);
void Link_Twins();
// Clears the link of `room` to its twin on both sides (the twin's sharers list dropped).
void Unlink_Twin(TRoom& room);
// Makes `twin` the twin of `room` on both sides (the twin's own sharers list freed).
void Link_Twin(TRoom& room, TRoom& twin);

// Families.
void Join_Family(TRoom& room, int32_t parent_aa);
void Leave_Family(TRoom& room);
void Link_Families();
void Free_Room_Family(TRoom& room);
bool Room_Is_Family_Head(const TRoom* room);
bool Room_Is_Family_Master(const TRoom* room);
bool Room_Is_In_Family(const TRoom* room);
int Count_Family_Ids(int32_t id1, int32_t id2);
QString Family_Rooms_Text(int32_t id1, int32_t id2);
QString Rooms_List_Text(const std::vector<TRoom*>* list);
QString Family_List_Text(const TRoom* room);
void Set_Family_Sharings(const TSrv_Family_Room& rec);

// Shared key slots (record 32); each changed slot is reported through `announce`
// (room AA, slot), the room window's message 1632.
using TSlot_Announce = std::function<void(int32_t room_aa, int slot)>;
void Share_Rooms_Add(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce);
void Share_Rooms_Move(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce);
void Share_Rooms_Delete(const TSrv_Extra_Keys& rec, const TSlot_Announce& announce);
void Free_Room_Key_Shares(TRoom& room);
void Free_Own_Key_Shares(TRoom& room);

// Sharers.
void Free_Room_Sharers(TRoom& room);
void Free_Room_Sharers_By_AA(int32_t aa);
void Clear_Cur_Room_Sharers();
// Record 16 sub-code 3 and record 30 sub-code 3.
void Add_Update_Room_Sharers(const TSrv_PMS_Guests& rec);
void Delete_Room_Sharers(const TSrv_PMS_Guests& rec);
void Free_Sharers_Of_Rooms(const TSrv_PMS_Guests& rec);
void Update_Sharer_Keys(const TSrv_PMS_Guest_Keys& rec);
// Records 16 and 30 sub-code 1: the sharers of cur_room_data.
void Add_Cur_Room_Sharer(const TSrv_PMS_Guest& entry);
void Add_Cur_Room_Sharer_Keys(const TSrv_PMS_Guest_Key_Entry& entry);
int32_t First_Sharer_PMS_AA(const TRoom* room);
bool Room_Sharer_Count_At_Least(const TRoom* room, int n);
bool Room_Has_Sharer_Key(const TRoom* room, int32_t key_id);
TSharer* Find_Room_Sharer_By_Key(const TRoom* room, int32_t key_id);
int Find_Room_Sharer_By_PMS_AA(int32_t pms_aa, const TRoom* room, TSharer** sharer);
QString Sharer_Keys_Text(const TSharer* sharer);
QString Sharer_Entry_Keys_Text(const TSrv_PMS_Guest_Key_Entry& entry);
QString Room_Key_Ids_Text(const TRoom* room);
QString Cust_Key_Ids_Text(const TArrival_Cust_Rec* cust);

}  // namespace zento::ws
