/*
 * Keeps the KO records in memory and their database rows in step, with KO_List as the shared
 * state. An insert goes to the database first, since the row's AA comes from there, while a delete
 * or a room's removal changes memory first. KO_List is null until first needed and again after
 * clearing, so it is tested before use.
 */
#include "core/keys/ko_data.h"

#include "core/rooms/room.h"
#include "core/services/data_module.h"

namespace zento {

std::unique_ptr<QList<TKO_Rec*>> KO_List;

QList<TKO_Rec*>& Make_KO_List() {
  if (!KO_List) KO_List = std::make_unique<QList<TKO_Rec*>>();
  return *KO_List;
}

void Update_KO_Data(const TKO_Rec* rec) {
  TDataModuleService* db = Data_Module();
  if (!rec || !db) return;
  db->Update_KO_Data_Row(rec->AA, rec->ROOM1_AA, rec->ROOM2_AA, rec->POS_IDX, rec->SYMBOL,
                         rec->ACCESS_IDX);
}

TKO_Rec* Insert_KO_Data(const TKO_Rec& values) {
  TDataModuleService* db = Data_Module();
  if (!db) return nullptr;
  const int32_t aa =
      db->Insert_KO_Data_Row(values.POS_IDX, values.SYMBOL, values.ROOM1_AA, values.ROOM2_AA, values.ACCESS_IDX);
  if (aa < 1) return nullptr;
  auto* rec = new TKO_Rec(values);
  rec->AA = aa;
  Make_KO_List().append(rec);
  return rec;
}

void Update_KO_Data_Rooms(const TRoom* room) {
  // AA 0 must not pass: it would match every record whose room place is empty.
  if (!room || room->AA <= 0 || !KO_List) return;
  for (TKO_Rec* rec : *KO_List) {
    // A record naming the room twice forgets it in both places.
    const bool first = rec->ROOM1_AA == room->AA;
    const bool second = rec->ROOM2_AA == room->AA;
    if (!first && !second) continue;
    if (first) rec->ROOM1_AA = 0;
    if (second) rec->ROOM2_AA = 0;
    if (TDataModuleService* db = Data_Module())
      db->Update_KO_Data_Rooms_Row(rec->AA, rec->ROOM1_AA, rec->ROOM2_AA);
  }
}

void Delete_KO_Data(TKO_Rec* rec) {
  // A record outside the list is neither freed nor deleted from the table.
  if (!rec || !KO_List || !KO_List->removeOne(rec)) return;
  // Copied now because rec is gone when the row is deleted.
  const int32_t aa = rec->AA;
  delete rec;
  if (TDataModuleService* db = Data_Module()) db->Delete_KO_Data_Row(aa);
}

void Clear_KO_List() {
  if (!KO_List) return;
  qDeleteAll(*KO_List);
  KO_List.reset();
}

}  // namespace zento
