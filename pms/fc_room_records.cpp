/*
 * Turns rooms into fixed-layout FC records and converts those records to and from queue table
 * rows. A check-in state record starts in New_FC_Room_Record, gets its guest from Set_Guest when
 * it is a GI, and is closed by Finished, which writes the check sum. The RE builder and the row
 * conversion leave the sum unwritten, so it has to be added on sending. Nothing here keeps state
 * between calls.
 */
#include "pms/fc_room_records.h"

#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/settings.h"
#include "pms/ifc/fc_wire.h"
#include "platform/date_time.h"

namespace zento {
namespace {

namespace fc_off = fc_offset;
namespace fc_len = fc_length;

// Writes at the GI offsets, so it fits GI records only; GC holds the same four values at offsets
// of its own.
void Set_Guest(FC_Rec& rec, int32_t pms_aa, const QString& name, TDateTime arrived, TDateTime departure) {
  FC_Set_Int32(rec, fc_off::gi::PMS_AA, pms_aa);
  FC_Set_Text(rec, fc_off::gi::Cust_Name, fc_len::Cust_Name, name);
  FC_Set_Double(rec, fc_off::gi::DT_Arrived, arrived);
  FC_Set_Double(rec, fc_off::gi::DT_Departure, departure);
}

// Has to be the last step on a record, since a field changed afterwards would no longer match the
// sum.
FC_Rec_Ptr Finished(FC_Rec_Ptr rec) {
  (*rec)[fc_off::Sum] = FC_Record_Sum(*rec);
  return rec;
}

}  // namespace

FC_Rec_Ptr New_FC_Room_Record(uint8_t kind, const TRoom* room, const QString& station) {
  FC_Rec_Ptr rec = New_FC_Record();
  (*rec)[fc_off::Rec_Id] = kind;
  FC_Set_Double(*rec, fc_off::DA_TI, Now());
  FC_Set_Text(*rec, fc_off::WS, fc_len::WS, station);
  if (room) {
    FC_Set_Int32(*rec, fc_off::DB_AA, room->AA);
    FC_Set_Text(*rec, fc_off::RN, fc_len::RN, Get_Room_Number_Str(room));
  }
  return rec;
}

FC_Rec_List Build_Room_State_Records(const TRoom* room, bool resync) {
  FC_Rec_List out;
  if (!room) return out;
  const TPMS_Guest_List* guests = room->PMS_GUESTS.get();
  const std::size_t count = guests ? guests->Guests.size() : 0;
  // Both let branches start their GI here, so SF and live-only stay opposites. Live-only later
  // makes Queue_Record refuse the record.
  auto gi = [&] {
    FC_Rec_Ptr rec = New_FC_Room_Record(FC_GI, room, QString());
    FC_Set_Flag(*rec, fc_off::gi::SF, resync);
    FC_Set_Flag(*rec, fc_off::gi::Live_Only, !resync);
    return rec;
  };
  if (room->IS_RENTED && Settings.PROT_SYNC && count >= 2) {
    for (std::size_t i = 0; i < count; ++i) {
      const TPMS_Guest& g = *guests->Guests[i];
      FC_Rec_Ptr rec = gi();
      Set_Guest(*rec, g.PMS_AA, g.NAME, g.HMERA_RENTED, g.HMERA_TO_FREE);
      // The first guest goes out with GS off and the others with it on: three guests give off, on,
      // on.
      FC_Set_Flag(*rec, fc_off::gi::GS, i > 0);
      out.push_back(Finished(std::move(rec)));
    }
  } else if (room->IS_RENTED) {
    FC_Rec_Ptr rec = gi();
    // Reached with one guest, with none, or with the PMS link off. With the link off a filled
    // guest list is not used, and the tenant goes out with PMS_AA 0.
    if (Settings.PROT_SYNC && count >= 1) {
      const TPMS_Guest& g = *guests->Guests[0];
      Set_Guest(*rec, g.PMS_AA, g.NAME, g.HMERA_RENTED, g.HMERA_TO_FREE);
    } else {
      Set_Guest(*rec, 0, room->CUSTOMER_NAME, room->HMERA_RENTED, room->HMERA_TO_FREE);
    }
    out.push_back(Finished(std::move(rec)));
  } else {
    // PMS_AA stays at the zero of the new record; guests still listed for the room are not looked
    // at.
    FC_Rec_Ptr rec = New_FC_Room_Record(FC_GO, room, QString());
    FC_Set_Flag(*rec, fc_off::go::SF, resync);
    FC_Set_Flag(*rec, fc_off::go::Live_Only, !resync);
    out.push_back(Finished(std::move(rec)));
  }
  return out;
}

FC_Rec_List Room_State_Records(int32_t room_aa, const QString& room_number, bool resync) {
  TRoom* room = nullptr;
  if (room_aa > 0) {
    // An AA above 0 decides alone: if no room has it, the number is not tried.
    room = Get_Room_By_AA(room_aa);
  } else {
    // Text that is not a whole number gives 0: " 101 " looks for room 101, "101A" finds none.
    const int32_t number = room_number.trimmed().toInt();
    if (number != 0) room = Rooms_List.Find_By_Number_Kind(number, 0, XPORT_ROOM);
  }
  return Build_Room_State_Records(room, resync);
}

FC_Rec_Ptr Build_Room_State_RE(const TRoom* room, bool door_input) {
  FC_Rec_Ptr rec = New_FC_Room_Record(FC_RE, room, Computer_Name);
  if (!room) return rec;
  // One snapshot serves all the live fields; the outputs and the clean status are read from the
  // room itself.
  const TRoomLive live = room->Live_Snapshot();
  FC_Rec& r = *rec;
  // Bit n stands for output n: with outputs 0 and 3 on, the word is 1 + 8 = 9. Sixteen bits hold
  // outputs 0 to 15, so a larger IO_Count would need a wider field.
  uint16_t outputs = 0;
  for (int n = 0; n < IO_Count; ++n)
    if (room->IO[std::size_t(n)].IO_ON) outputs |= uint16_t(1u << n);
  FC_Set_UInt16(r, fc_off::re::Outputs, outputs);
  FC_Set_Flag(r, fc_off::re::DND, live.DND);
  FC_Set_Flag(r, fc_off::re::Lights, live.LIGHTS_RELAY);
  FC_Set_Flag(r, fc_off::re::Air_Condition, live.AC_RELAY);
  r[fc_off::re::Clean_Status] = room->CLEAN_ROOM_STATUS;
  FC_Set_Double(r, fc_off::re::Temperature, live.TEMPERATURE);
  FC_Set_Flag(r, fc_off::re::Make_My_Room, live.SERVICE_REQUEST);
  FC_Set_Flag(r, fc_off::re::Out_Of_Order, live.OUT_OF_ORDER);
  FC_Set_Flag(r, fc_off::re::Needs_Service, live.NEED_SERVICE != 0);
  FC_Set_Flag(r, fc_off::re::Fire_Alarm, live.FIRE_ALARM);
  FC_Set_Flag(r, fc_off::re::Radar_Alarm, live.RADAR_ALARM);
  FC_Set_Flag(r, fc_off::re::Balcony_Alarm, live.BALCONY_ALARM);
  FC_Set_Flag(r, fc_off::re::Bath_Alarm, live.BATH_ALARM);
  FC_Set_Flag(r, fc_off::re::Power_Cut, live.POWER_DOWN);
  FC_Set_Flag(r, fc_off::re::Door_Relay, live.DOOR_RELAY);
  FC_Set_Flag(r, fc_off::re::Door_Input, door_input);
  return rec;
}

// Live-only is not carried into the row; Queue_Record turns such records away before calling this.
// The row's own AA is not set from the record either.
TFC_Queue_Row FC_Queue_Row_Of(const FC_Rec& rec) {
  TFC_Queue_Row row;
  row.REC_ID = rec[fc_off::Rec_Id];
  row.DA_TI = FC_Get_Double(rec, fc_off::DA_TI);
  row.WS = FC_Get_Text(rec, fc_off::WS, fc_len::WS);
  row.DB_AA = FC_Get_Int32(rec, fc_off::DB_AA);
  row.RN = FC_Get_Text(rec, fc_off::RN, fc_len::RN);
  switch (row.REC_ID) {
    case FC_GI:
      row.PMS_AA = FC_Get_Int32(rec, fc_off::gi::PMS_AA);
      row.CUST_NAME = FC_Get_Text(rec, fc_off::gi::Cust_Name, fc_len::Cust_Name);
      row.GS = FC_Get_Flag(rec, fc_off::gi::GS);
      row.DT_ARRIVED = FC_Get_Double(rec, fc_off::gi::DT_Arrived);
      row.DT_DEPARTURE = FC_Get_Double(rec, fc_off::gi::DT_Departure);
      row.SF = FC_Get_Flag(rec, fc_off::gi::SF);
      row.SI = FC_Get_Text(rec, fc_off::gi::SI, fc_len::SI);
      break;
    case FC_GC:
      row.GS = FC_Get_Flag(rec, fc_off::gc::GS);
      row.OLD_DB_AA = FC_Get_Int32(rec, fc_off::gc::Old_DB_AA);
      row.OLD_RN = FC_Get_Text(rec, fc_off::gc::Old_RN, fc_len::RN);
      row.OLD_GS = FC_Get_Flag(rec, fc_off::gc::Old_GS);
      row.PMS_AA = FC_Get_Int32(rec, fc_off::gc::PMS_AA);
      row.CUST_NAME = FC_Get_Text(rec, fc_off::gc::Cust_Name, fc_len::Cust_Name);
      row.DT_ARRIVED = FC_Get_Double(rec, fc_off::gc::DT_Arrived);
      row.DT_DEPARTURE = FC_Get_Double(rec, fc_off::gc::DT_Departure);
      row.SI = FC_Get_Text(rec, fc_off::gc::SI, fc_len::SI);
      break;
    case FC_GO:
      row.PMS_AA = FC_Get_Int32(rec, fc_off::go::PMS_AA);
      row.GS = FC_Get_Flag(rec, fc_off::go::GS);
      row.SF = FC_Get_Flag(rec, fc_off::go::SF);
      row.SI = FC_Get_Text(rec, fc_off::go::SI, fc_len::SI);
      break;
    default:
      break;
  }
  return row;
}

// Each field set here must match one read in FC_Queue_Row_Of, at the same offset and length, or a
// queued event changes on its way through the table. Send_Record adds the sum.
FC_Rec_Ptr FC_Record_Of_Queue_Row(const TFC_Queue_Row& row) {
  FC_Rec_Ptr rec = New_FC_Record();
  FC_Rec& r = *rec;
  r[fc_off::Rec_Id] = uint8_t(row.REC_ID);
  FC_Set_Text(r, fc_off::WS, fc_len::WS, row.WS);
  // Keeps the time stored with the event, not the time of the replay.
  FC_Set_Double(r, fc_off::DA_TI, row.DA_TI);
  FC_Set_Int32(r, fc_off::DB_AA, row.DB_AA);
  FC_Set_Text(r, fc_off::RN, fc_len::RN, row.RN);
  switch (row.REC_ID) {
    case FC_GI:
      Set_Guest(r, row.PMS_AA, row.CUST_NAME, row.DT_ARRIVED, row.DT_DEPARTURE);
      FC_Set_Flag(r, fc_off::gi::GS, row.GS);
      FC_Set_Flag(r, fc_off::gi::SF, row.SF);
      FC_Set_Text(r, fc_off::gi::SI, fc_len::SI, row.SI);
      break;
    case FC_GC:
      FC_Set_Flag(r, fc_off::gc::GS, row.GS);
      FC_Set_Int32(r, fc_off::gc::Old_DB_AA, row.OLD_DB_AA);
      FC_Set_Text(r, fc_off::gc::Old_RN, fc_len::RN, row.OLD_RN);
      FC_Set_Flag(r, fc_off::gc::Old_GS, row.OLD_GS);
      FC_Set_Int32(r, fc_off::gc::PMS_AA, row.PMS_AA);
      FC_Set_Text(r, fc_off::gc::Cust_Name, fc_len::Cust_Name, row.CUST_NAME);
      FC_Set_Double(r, fc_off::gc::DT_Arrived, row.DT_ARRIVED);
      FC_Set_Double(r, fc_off::gc::DT_Departure, row.DT_DEPARTURE);
      FC_Set_Text(r, fc_off::gc::SI, fc_len::SI, row.SI);
      break;
    case FC_GO:
      FC_Set_Int32(r, fc_off::go::PMS_AA, row.PMS_AA);
      FC_Set_Flag(r, fc_off::go::GS, row.GS);
      FC_Set_Flag(r, fc_off::go::SF, row.SF);
      FC_Set_Text(r, fc_off::go::SI, fc_len::SI, row.SI);
      break;
    default:
      break;
  }
  return rec;
}

}  // namespace zento
