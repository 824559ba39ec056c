/*
 * Passes check-ins, check-outs, guest moves and room states on to the linked interfaces, and owns
 * those links and their database module. Open_IFC_DB loads the client rows, makes a link of each
 * and creates missing queue tables. The senders for rooms and guests check their room, then
 * For_Links runs a builder for each link that has the record's group active, and the builder fills
 * a record and sends it queueable. The links and the module are shared by all functions here
 * without a lock, so callers must stay on one thread.
 */
#include "pms/fc_list_handler.h"

#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/debug_log.h"
#include "core/services/device_link.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "pms/fc_room_records.h"
#include "pms/fias_pms_records.h"
#include "pms/ifc/fc_wire.h"

namespace zento {
namespace {

namespace fc_off = fc_offset;
namespace fc_len = fc_length;

// Null until the first client is added and again after FC_Free_Clients, so FC_Clients() may return
// null.
std::unique_ptr<TFC_Client_List> clients;
std::unique_ptr<Tifc_dm1> ifc_dm1;

bool Forwarding() { return Settings.DO_FC && clients; }

// The room is let and holds at least n PMS guests; 0 without the PMS link.
bool Holds_Guests(const TRoom* room, std::size_t n) {
  if (!Settings.PROT_SYNC || !room || !room->IS_RENTED || !room->PMS_GUESTS) return false;
  return room->PMS_GUESTS->Guests.size() >= n;
}

// SI of a record about `room` naming `other`: its AA when A9 is requested, else its number
// when RN is.
QString Twin_Info(const Fias_RI_Obj& ri, TFC_Group group, const TRoom* other) {
  if (!ri.Summary || !ri.Active(group) || !other) return {};
  if (ri.Field(group, "A9")) return QString::number(other->AA);
  if (ri.Field(group, "RN")) return Get_Room_Number_Str(other);
  return {};
}

// SI has its own offset in each kind. Whatever is not GI or GC is taken for GO, here and in
// Group_Of, so pass only these three.
std::size_t SI_Offset(uint8_t kind) {
  return kind == FC_GI ? fc_off::gi::SI : kind == FC_GC ? fc_off::gc::SI : fc_off::go::SI;
}

TFC_Group Group_Of(uint8_t kind) { return kind == FC_GI ? TFC_Group::GI : kind == FC_GC ? TFC_Group::GC : TFC_Group::GO; }

// Sends the record about `room` queueable, with its twin information, and again for the
// twin when asked and the room is a twin room.
void Send_With_Twin(Tfc_srv_Client_obj& link, FC_Rec& rec, const TRoom* room, bool twin_copy) {
  // Rec_Id must be set before the call, as the SI offset and the request group both follow from
  // it.
  const uint8_t kind = rec[fc_off::Rec_Id];
  const TRoom* twin = Twin_Of(room);
  FC_Set_Text(rec, SI_Offset(kind), fc_len::SI, Twin_Info(link.RI(), Group_Of(kind), twin));
  link.Send_Record(rec, true);
  if (!twin_copy || !twin) return;
  // The same record is reused: only the room's identity and SI change, SI now naming the first
  // room, and the guest data stay. Afterwards rec describes the twin.
  FC_Set_Int32(rec, fc_off::DB_AA, twin->AA);
  FC_Set_Text(rec, fc_off::RN, fc_len::RN, Get_Room_Number_Str(twin));
  FC_Set_Text(rec, SI_Offset(kind), fc_len::SI, Twin_Info(link.RI(), Group_Of(kind), room));
  link.Send_Record(rec, true);
}

void Set_GI_Guest(FC_Rec& rec, int32_t pms_aa, const QString& name, TDateTime arrived, TDateTime departure) {
  FC_Set_Int32(rec, fc_off::gi::PMS_AA, pms_aa);
  FC_Set_Text(rec, fc_off::gi::Cust_Name, fc_len::Cust_Name, name);
  FC_Set_Double(rec, fc_off::gi::DT_Arrived, arrived);
  FC_Set_Double(rec, fc_off::gi::DT_Departure, departure);
}

// Guest data held apart from their source, which may be a PMS guest, the room itself or a FIAS
// record.
struct TGuest_Fields {
  int32_t PMS_AA = 0;
  QString Name;
  TDateTime Arrived = 0;
  TDateTime Departure = 0;
};

// Without a guest the room's own customer and dates are used, with PMS_AA 0, so room must not be
// null then.
TGuest_Fields Fields_Of(const TPMS_Guest* guest, const TRoom* room) {
  if (guest) return {guest->PMS_AA, guest->NAME, guest->HMERA_RENTED, guest->HMERA_TO_FREE};
  return {0, room->CUSTOMER_NAME, room->HMERA_RENTED, room->HMERA_TO_FREE};
}

// no_twin keeps the record to this room. Send_Guest_Move relies on it when it checks the guest out
// of the old room's twin, whose own twin could lead back to the old room.
void Send_Check_Out_Cust(Tfc_srv_Client_obj& link, const TRoom* room, int32_t pms_aa, bool no_twin) {
  FC_Rec_Ptr rec = New_FC_Room_Record(FC_GO, room, Computer_Name);
  FC_Set_Int32(*rec, fc_off::go::PMS_AA, pms_aa);
  // The threshold is 1, where check-in uses 2: this fits a guest list that the one leaving is
  // already off.
  FC_Set_Flag(*rec, fc_off::go::GS, pms_aa != 0 && Holds_Guests(room, 1));
  Send_With_Twin(link, *rec, room, !no_twin);
}

void Send_Guest_Move(Tfc_srv_Client_obj& link, const TRoom* old_room, const TRoom* new_room,
                     const TGuest_Fields& guest) {
  FC_Rec_Ptr rec = New_FC_Room_Record(FC_GC, new_room, Computer_Name);
  FC_Rec& r = *rec;
  FC_Set_Flag(r, fc_off::gc::GS, Holds_Guests(new_room, 2));
  // old_room may be null; the old-room fields are then not set here.
  if (old_room) {
    FC_Set_Int32(r, fc_off::gc::Old_DB_AA, old_room->AA);
    FC_Set_Text(r, fc_off::gc::Old_RN, fc_len::RN, Get_Room_Number_Str(old_room));
    FC_Set_Flag(r, fc_off::gc::Old_GS, Holds_Guests(old_room, 2));
  }
  FC_Set_Int32(r, fc_off::gc::PMS_AA, guest.PMS_AA);
  FC_Set_Text(r, fc_off::gc::Cust_Name, fc_len::Cust_Name, guest.Name);
  FC_Set_Double(r, fc_off::gc::DT_Arrived, guest.Arrived);
  FC_Set_Double(r, fc_off::gc::DT_Departure, guest.Departure);
  Send_With_Twin(link, r, new_room, true);
  // The twin of the room left loses the guest too, whatever the interface asked for.
  if (const TRoom* old_twin = Twin_Of(old_room)) Send_Check_Out_Cust(link, old_twin, guest.PMS_AA, true);
}

// build runs before this returns, so the callers' lambdas may capture their arguments by
// reference.
template <class Builder>
void For_Links(TFC_Group group, Builder&& build) {
  if (!Forwarding()) return;
  for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *clients)
    if (link->RI().Active(group)) build(*link);
}

}  // namespace

bool FC_Debug = false;
int FC_Debug_Level = 0;

TFC_Client_List* FC_Clients() { return clients.get(); }
Tifc_dm1* Ifc_Dm1() { return ifc_dm1.get(); }

void Open_IFC_DB() {
  if (!DB_INIT) return;
  Open_IFC_DB(Tifc_dm1::Default_Setup());
}

void Open_IFC_DB(const Tifc_dm1::TSetup& setup) {
  if (setup.Main_Connected && !setup.Main_Connected()) return;
  // On a repeated call the existing module is kept with its first setup; of the new one only
  // Main_Connected is used.
  if (!ifc_dm1) ifc_dm1 = std::make_unique<Tifc_dm1>(setup);
  if (!ifc_dm1->Connect_Or_Create()) return;
  std::vector<fc_cl_data_rec> rows;
  ifc_dm1->Load_FC_Clients(rows);
  // FC_Add_Client appends without looking for duplicates, so Close_IFC_DB has to come before a
  // second opening.
  for (const fc_cl_data_rec& row : rows) FC_Add_Client(row);
  // clients is still null when no row was loaded.
  if (clients)
    for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *clients)
      if (!ifc_dm1->Queue_Table_Exists(link->AA())) ifc_dm1->Create_Queue_Table(link->AA());
}

void Close_IFC_DB() {
  // The links go first because they reach the module through a getter and could still ask for it.
  FC_Free_Clients();
  ifc_dm1.reset();
}

void FC_Clients_Tick() {
  if (!Forwarding()) return;
  for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *clients) link->Tick();
}

// Reaches only the links that exist now; FC_Add_Client does not pass the level on, so call this
// again after adding one.
void FC_Clients_Set_Debug_Level() {
  if (!clients) return;
  for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *clients) link->Set_Debug_Level(FC_Debug ? FC_Debug_Level : 0);
}

// The returned pointer stays owned by clients and is dead after FC_Free_Clients.
Tfc_srv_Client_obj* FC_Add_Client(const fc_cl_data_rec& data) {
  if (!clients) clients = std::make_unique<TFC_Client_List>();
  // The link gets a getter instead of the module pointer, so it sees what ifc_dm1 holds at that
  // moment, which may be null.
  auto link = std::make_unique<Tfc_srv_Client_obj>(
      data, Tfc_srv_Client_obj::TContext{[] { return ifc_dm1.get(); }, Program_Folder});
  // Set before Set_Active, so that any line logged while activating has somewhere to go.
  link->Log = [](const QString& text) { Debug_Line(text, -1, 0); };
  link->Set_Active(data.IS_ACTIVE);
  clients->push_back(std::move(link));
  return clients->back().get();
}

void FC_Free_Clients() {
  clients.reset();
  Reset_FC_Active_Clients();
}

void FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation) {
  if (!room || !room->IS_RENTED) return;
  For_Links(TFC_Group::GI, [&](Tfc_srv_Client_obj& link) {
    // Built anew for each link, because SI depends on what the link requested and the twin copy
    // overwrites the room fields.
    FC_Rec_Ptr rec = New_FC_Room_Record(FC_GI, room, workstation);
    const TGuest_Fields g = Fields_Of(guest, room);
    Set_GI_Guest(*rec, g.PMS_AA, g.Name, g.Arrived, g.Departure);
    FC_Set_Flag(*rec, fc_off::gi::GS, Holds_Guests(room, 2));
    Send_With_Twin(link, *rec, room, true);
  });
}

// Sends one GI per PMS guest and nothing for a room without any. GS counts the whole list, so with
// two guests both records carry it.
void FC_Send_Check_In_Room(TRoom* room) {
  if (!room || !room->IS_RENTED || !room->PMS_GUESTS || room->PMS_GUESTS->Guests.empty()) return;
  For_Links(TFC_Group::GI, [&](Tfc_srv_Client_obj& link) {
    for (const TPMS_Guest_Ptr& guest : room->PMS_GUESTS->Guests) {
      FC_Rec_Ptr rec = New_FC_Room_Record(FC_GI, room, Computer_Name);
      Set_GI_Guest(*rec, guest->PMS_AA, guest->NAME, guest->HMERA_RENTED, guest->HMERA_TO_FREE);
      FC_Set_Flag(*rec, fc_off::gi::GS, Holds_Guests(room, 2));
      Send_With_Twin(link, *rec, room, false);
    }
  });
}

void FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin) {
  if (!room) return;
  For_Links(TFC_Group::GO, [&](Tfc_srv_Client_obj& link) { Send_Check_Out_Cust(link, room, pms_aa, no_twin); });
}

void FC_Send_Check_Out_Room(TRoom* room) {
  if (!room || !room->PMS_GUESTS) return;
  For_Links(TFC_Group::GO, [&](Tfc_srv_Client_obj& link) {
    const auto& guests = room->PMS_GUESTS->Guests;
    for (std::size_t i = 0; i < guests.size(); ++i) {
      FC_Rec_Ptr rec = New_FC_Room_Record(FC_GO, room, Computer_Name);
      FC_Set_Int32(*rec, fc_off::go::PMS_AA, guests[i]->PMS_AA);
      // Tells whether guests remain after this one: with PROT_SYNC on, three guests give 1, 1, 0.
      // The list must therefore still be full when this is called.
      FC_Set_Flag(*rec, fc_off::go::GS, Settings.PROT_SYNC && i + 1 < guests.size());
      Send_With_Twin(link, *rec, room, false);
    }
  });
}

void FC_Send_Guest_Move(TRoom* old_room, TRoom* new_room, const TPMS_Guest* guest) {
  if (!new_room) return;
  For_Links(TFC_Group::GC, [&](Tfc_srv_Client_obj& link) {
    Send_Guest_Move(link, old_room, new_room, Fields_Of(guest, new_room));
  });
}

void FC_Send_Guest_Move_Fias(TRoom* old_room, TRoom* new_room, const FIAS_Rec* fias) {
  if (!new_room) return;
  // The room's own data serve when fias is null. With a FIAS record all four fields are replaced,
  // even by empty or zero values.
  TGuest_Fields fields = Fields_Of(nullptr, new_room);
  if (fias) {
    fields.PMS_AA = Fias_Get_Int32(*fias, fias_offset::G_Number);
    fields.Name = Fias_Guest_Name(*fias);
    fields.Arrived = Fias_Get_Double(*fias, fias_offset::Arrival);
    fields.Departure = Fias_Get_Double(*fias, fias_offset::Departure);
  }
  For_Links(TFC_Group::GC, [&](Tfc_srv_Client_obj& link) { Send_Guest_Move(link, old_room, new_room, fields); });
}

// Pairs change bits with the field the link must have requested. A mask of 2 has only bit 1 set,
// so the answer is then whether RS was requested.
bool FC_Room_Event_Wanted(const Fias_RI_Obj& ri, uint32_t mask) {
  auto bit = [mask](int n) { return (mask & (1u << n)) != 0; };
  constexpr int DN_Bits[] = {2, 4, 5, 6, 7, 9, 10, 11, 12, 14};
  bool dn = false;
  for (int n : DN_Bits) dn = dn || bit(n);
  bool io = false;
  // Bit 16 covers all twelve IO fields, so a request for one of them is enough.
  for (int n = 1; n <= 12; ++n) io = io || ri.Field(TFC_Group::RE, ("IO" + std::to_string(n)));
  // Any requested field whose change is in the mask sends the room's state.
  return (bit(1) && ri.Field(TFC_Group::RE, "RS")) || (bit(17) && ri.Field(TFC_Group::RE, "TEMPERATURE")) ||
         (dn && ri.Field(TFC_Group::RE, "DN")) || (bit(13) && ri.Field(TFC_Group::RE, "AIRC")) ||
         (bit(15) && ri.Field(TFC_Group::RE, "PHOTA")) || (bit(16) && io);
}

void FC_Send_Room_Event(TRoom* room, uint32_t mask) {
  if (!room) return;
  For_Links(TFC_Group::RE, [&](Tfc_srv_Client_obj& link) {
    if (!FC_Room_Event_Wanted(link.RI(), mask)) return;
    const TDeviceLinkService* device = Device_Link();
    // Without a device link the door counts as not forced.
    FC_Rec_Ptr rec = Build_Room_State_RE(room, device && device->Last_Status_Shows_Door_Forced(room));
    link.Send_Record(*rec, true);
  });
}

void FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text) {
  if (!Forwarding()) return;
  for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *clients) {
    if (!link->RI().Active(TFC_Group::RE) || link->AA() != ifc_aa) continue;
    // Sent only while the link waits on this very room; an answer for another room is dropped. The
    // search ends either way, as ifc_aa picks out one link.
    if (link->Pending_Door_Room() == room_aa) link->Send_Door_Result(text);
    return;
  }
}

}  // namespace zento
