#include "workstation/roomwindow/form_blabi1_cs_logic.h"

#include "roomwindows/room_faults_rules.h"
#include "workstation/dm1.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

TFaults_Store Dm1_Faults_Store(Tdm1* data) {
  TFaults_Store store;
  if (data == nullptr) return store;
  store.Read = [data](const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows) {
    return data->Read_Repairs(filter, rows);
  };
  store.Find = [data](int32_t room_aa, int32_t aa) { return data->Find_Repair(room_aa, aa); };
  store.Insert = [data](const TRepair_Row& row) { return data->Insert_Repair(row); };
  store.Update = [data](const TRepair_Row& row) { return data->Update_Repair(row); };
  store.Delete = [data](int32_t aa) { return data->Delete_Repair(aa); };
  store.Delete_Room = [data](int32_t room_aa) { return data->Delete_Room_Repairs(room_aa); };
  return store;
}

std::optional<TReq_Bytes> Fault_Service_Request(int32_t room_aa, bool fixed, bool room_needs_service) {
  if (!Fault_Marks_Service(fixed, room_needs_service)) return std::nullopt;
  return Encode_Service({room_aa});
}

}  // namespace zento::ws
