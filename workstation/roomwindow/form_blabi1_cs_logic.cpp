/*
 * Binds the data module's repair routines into a store of functions and makes the small choices
 * around a fault: when saving asks for service, and which field and control belong together. The
 * field name Fault_Column_Field gives for a grid column is one that Blabi1_Focus_Of can turn into
 * a control.
 */
#include "workstation/roomwindow/form_blabi1_cs_logic.h"

#include <iterator>

#include "roomwindows/room_faults_rules.h"
#include "workstation/dm1.h"
#include "wsserver/wire/request_decoders.h"

namespace zento::ws {

TFaults_Store Dm1_Faults_Store(Tdm1* data) {
  TFaults_Store store;
  // The functions stay empty, so callers test them before a call. Otherwise the lambdas keep this
  // pointer, and the data module must outlive the store and its copies.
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

TBlabi1_Field Blabi1_Focus_Of(const QString& field_name) {
  const QString field = field_name.toUpper();
  if (field == QLatin1String("DATE_CREATED")) return TBlabi1_Field::Reported;
  if (field == QLatin1String("DATE_FIXED")) return TBlabi1_Field::Restitution_Date;
  if (field == QLatin1String("IS_FIXED")) return TBlabi1_Field::Restituted;
  return TBlabi1_Field::Description;
}

QString Fault_Column_Field(int column) {
  static const char* const fields[] = {"DATE_CREATED", "DATE_FIXED", "PERIGRAFI", "IS_FIXED"};
  // Column 1 gives DATE_FIXED; outside 0..3 the name is empty, which Blabi1_Focus_Of takes as the
  // description.
  if (column < 0 || column >= static_cast<int>(std::size(fields))) return {};
  return QLatin1String(fields[column]);
}

}  // namespace zento::ws
