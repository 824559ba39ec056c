#pragma once
// The data module, for tests of the core model: every call is recorded (a room shows by
// its AA, 0 for none); the answers are fields the test sets, and the guest steps change
// the room's guest list as the real module does.

#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>

#include "core/events/gegonos.h"
#include "core/events/gs_object.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeDataModule : public TDataModuleService, public CallRecorder {
 public:
  // The room's guest of that PMS_AA, out of its list into `taken` (left alone without one).
  static void takeGuest(TRoom* room, int32_t pms_aa, std::unique_ptr<TPMS_Guest>& taken) {
    auto& guests = room->PMS_GUESTS->Guests;
    for (auto it = guests.begin(); it != guests.end(); ++it) {
      if (*it && (*it)->PMS_AA == pms_aa) {
        taken = std::move(*it);
        guests.erase(it);
        return;
      }
    }
  }

  // --- key slots and shared keys
  void DB_ROOM_SAVE_KEYS(TRoom* room, int slot) override { record(__func__, room, slot); }
  void Delete_Extra_Key(int32_t key_id, int32_t member_aa, int owner_slot, int32_t owner_aa, bool notify,
                        int member_slot) override {
    record(__func__, key_id, member_aa, owner_slot, owner_aa, notify, member_slot);
  }
  void Set_Extra_Key_Master(int32_t key_id, int32_t member_aa, int32_t new_owner_aa) override {
    record(__func__, key_id, member_aa, new_owner_aa);
  }
  void Move_Extra_Key(int32_t key_id, int32_t old_member_aa, int32_t new_member_aa, int old_slot,
                      int new_slot) override {
    record(__func__, key_id, old_member_aa, new_member_aa, old_slot, new_slot);
  }

  // --- twin and family rooms
  // What room_adeiasma answers.
  bool check_out_result = true;

  // Above 0: the AA a new record (AA -1) takes when saved, then counting up; 0 leaves a
  // new record unsaved (-1).
  int32_t next_new_room_aa = 0;
  int32_t Save_Room(TRoom* room) override {
    record(__func__, room);
    if (room && room->AA == -1 && next_new_room_aa > 0) room->AA = next_new_room_aa++;
    return room ? room->AA : -1;
  }
  void Save_Family_Member(int32_t parent_aa, int32_t member_aa) override { record(__func__, parent_aa, member_aa); }
  void Delete_Family_Member(int32_t parent_aa, int32_t member_aa) override { record(__func__, parent_aa, member_aa); }
  void Move_PMS_Guests_To_Room(int32_t from_room_aa, int32_t to_room_aa) override {
    record(__func__, from_room_aa, to_room_aa);
  }
  void Move_PMS_Guest_To_Room(int32_t pms_aa, int32_t room_aa) override { record(__func__, pms_aa, room_aa); }
  void Delete_PMS_Guest_Keys(int32_t pms_aa) override { record(__func__, pms_aa); }
  bool room_adeiasma(TRoom* room, bool refuse_with_staff, bool delete_rows, bool mark_dirty, bool forward) override {
    record(__func__, room, refuse_with_staff, delete_rows, mark_dirty, forward);
    return check_out_result;
  }

  // --- outputs and automation links
  void Delete_Auto_Rel_Row(int32_t controller_aa, int32_t room_aa, int which_io) override {
    record(__func__, controller_aa, room_aa, which_io);
  }
  void Delete_Auto_Rel_Rows(int32_t controller_aa) override { record(__func__, controller_aa); }
  void Save_IO_Name_Row(int32_t room_aa, int32_t io_idx, const QString& name) override {
    record(__func__, room_aa, io_idx, name);
  }
  void Delete_IO_Name_Row(int32_t room_aa, int32_t io_idx) override { record(__func__, room_aa, io_idx); }
  void Insert_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override {
    record(__func__, controller_aa, column, line1, line2);
  }
  void Update_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                 const QString& line2) override {
    record(__func__, controller_aa, column, line1, line2);
  }
  void Delete_Auto_Col_Names_Row(int32_t controller_aa, int column) override {
    record(__func__, controller_aa, column);
  }

  // --- extra rooms of a PMS key request
  // ARRIVAL_SI_KEYS as the fake keeps it: key id -> room AAs in insertion order.
  QHash<int32_t, QList<int32_t>> arrival_si_keys;
  // Arrival_SI_Key_Rooms answers false (the query cannot be made).
  bool arrival_query_fails = false;

  void Update_KO_Data_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa, int32_t pos_idx, QChar symbol,
                          int32_t access_idx) override {
    record(__func__, aa, room1_aa, room2_aa, pos_idx, symbol, access_idx);
  }
  void Update_KO_Data_Rooms_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa) override {
    record(__func__, aa, room1_aa, room2_aa);
  }
  void Delete_KO_Data_Row(int32_t aa) override { record(__func__, aa); }
  // The AA the next KO insert answers (0: the insert fails).
  int32_t next_ko_aa = 1;
  int32_t Insert_KO_Data_Row(int32_t pos_idx, QChar symbol, int32_t room1_aa, int32_t room2_aa,
                             int32_t access_idx) override {
    record(__func__, pos_idx, symbol, room1_aa, room2_aa, access_idx);
    return next_ko_aa > 0 ? next_ko_aa++ : 0;
  }
  void Save_Arrival_SI_Key_Row(int32_t key_id, int32_t room_aa) override {
    record(__func__, key_id, room_aa);
    arrival_si_keys[key_id].append(room_aa);
  }
  bool Arrival_SI_Key_Rooms(int32_t key_id, QList<int32_t>& room_aas) override {
    record(__func__, key_id);
    room_aas = arrival_si_keys.value(key_id);
    return !arrival_query_fails;
  }
  void Save_Extra_Key(int32_t key_id, int32_t member_aa, int32_t owner_aa, int member_slot,
                      int owner_slot) override {
    record(__func__, key_id, member_aa, owner_aa, member_slot, owner_slot);
  }

  // --- PMS guests of a room
  // What room_adeiasma_room answers, and whether it takes the guest's record out of the
  // room's list (when vacating succeeded).
  bool vacate_guest_result = true;
  bool vacate_takes_guest = true;
  // The PMS_AAs that Is_Gone_PMS_Guest_Row finds.
  QList<int32_t> gone_guests;

  bool room_adeiasma_room(TRoom* room, int32_t pms_aa, bool clear_staff, bool forward,
                          std::unique_ptr<TPMS_Guest>& taken) override {
    record(__func__, room, pms_aa, clear_staff, forward);
    if (!vacate_guest_result || !vacate_takes_guest || !room || !room->PMS_GUESTS) return vacate_guest_result;
    takeGuest(room, pms_aa, taken);
    return true;
  }
  // As room_adeiasma_room; a record taken out of the list is always handed back.
  bool Vacate_Room_For_Moving_Guest(TRoom* room, int32_t pms_aa, bool clear_staff,
                                    std::unique_ptr<TPMS_Guest>& taken) override {
    record(__func__, room, pms_aa, clear_staff);
    if (!vacate_guest_result || !room || !room->PMS_GUESTS) return vacate_guest_result;
    takeGuest(room, pms_aa, taken);
    return true;
  }
  // Records the check-in (without its days); a PMS guest joins the room's list (made
  // when missing) and the room is let, with the first guest's name.
  void Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival, TDateTime departure,
                     bool standard_times, bool sharing, int32_t share_gaa) override {
    record(__func__, room, pms_aa, name, standard_times, sharing, share_gaa);
    if (!room) return;
    const bool first = !room->PMS_GUESTS || room->PMS_GUESTS->Guests.empty();
    if (pms_aa != 0 || sharing) {
      if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
      room->PMS_GUESTS->Guests.push_back(New_PMS_Guest(pms_aa, name, room->AA, share_gaa, departure, arrival));
    }
    if (first) room->CUSTOMER_NAME = name;
    room->IS_RENTED = true;
  }
  void Delete_PMS_Guest_Rows(int32_t pms_aa) override { record(__func__, pms_aa); }
  void Delete_PMS_Key_Row(int32_t key_id) override { record(__func__, key_id); }
  // The card serials Next_Card_Serial gives, counting up (0: the counter fails).
  uint32_t next_card_serial = 0x00010001;
  uint32_t Next_Card_Serial() override { return next_card_serial == 0 ? 0 : next_card_serial++; }
  // The arrival entry Read_Arrival_Cust_Keys answers (AA 0: none).
  int32_t arrival_aa = 0;
  int32_t arrival_room_aa = 0;
  std::array<uint32_t, 7> arrival_keys{};
  void Save_PMS_Key_Row(int32_t pms_aa, uint32_t key_id, int32_t fac) override { record(__func__, pms_aa, key_id, fac); }
  bool Read_Arrival_Cust_Keys(int32_t pms_aa, int32_t& aa, int32_t& room_aa, std::array<uint32_t, 7>& keys) override {
    record(__func__, pms_aa);
    aa = arrival_aa;
    room_aa = arrival_room_aa;
    keys = arrival_keys;
    return aa > 0;
  }
  void Save_Arrival_Cust_Key(int32_t aa, int slot, uint32_t key_id, const std::array<uint8_t, 20>&) override {
    record(__func__, aa, slot, key_id);
    if (aa == arrival_aa && slot >= 1 && slot <= 7) arrival_keys[slot - 1] = key_id;
  }
  void Clear_Arrival_Cust_Keys(int32_t pms_aa) override {
    record(__func__, pms_aa);
    arrival_keys.fill(0);
  }
  void Save_Gone_PMS_Guest_Row(const TPMS_Guest& guest, int gone_how) override {
    record(__func__, guest.PMS_AA, gone_how);
  }
  bool Is_Gone_PMS_Guest_Row(int32_t pms_aa) override {
    record(__func__, pms_aa);
    return gone_guests.contains(pms_aa);
  }

  // --- staff lodging rooms and room replacement
  void Save_Gegonos(int32_t room_aa, uint8_t code, const QString& data0, const QString& data1,
                    int32_t staff_id) override {
    record(__func__, room_aa, code, data0, data1, staff_id);
  }
  void Save_Staff_Record(TStaffRec* staff) override { record(__func__, staff); }

  // --- the edits of rooms, devices, staff and groups
  // What Database_Ready answers.
  bool ready = true;
  bool Database_Ready() const override { return ready; }
  void Save_Room_IOs(TRoom* device, int output) override { record(__func__, device, output); }
  bool Save_Auto_Rel(TRoom* controller) override {
    record(__func__, controller);
    return true;
  }
  // The events of the lists saved, as "room AA:code:data0".
  QStringList saved_events;
  void Save_Gegonos_List(TGegonos_List*& list) override {
    record(__func__, list ? static_cast<int>(list->size()) : 0);
    if (list)
      for (const Tgegonos_type* event : *list)
        saved_events << QStringLiteral("%1:%2:%3").arg(event->ROOM_AA).arg(event->CODE).arg(event->DATA0);
    Free_Gegonos_List(list);
  }
  bool Set_Int_Var(const QString& name, int32_t value) override {
    record(__func__, name, value);
    return true;
  }
  bool Set_Float_Var(const QString& name, double value) override {
    record(__func__, name, QString::number(value));
    return true;
  }
  void Delete_Room_PMS_Custs(int32_t room_aa) override { record(__func__, room_aa); }
  void Save_Room_In_Msg(TRoom* room) override { record(__func__, room); }
  void Save_Room_Orofos(TRoom* room) override { record(__func__, room); }
  void Save_Room_PMS_Enabled(TRoom* room) override { record(__func__, room); }
  void Save_Room_Temp_Ofs(TRoom* room) override { record(__func__, room); }
  // The orders change the live record as the real module does (without its event lines).
  std::unique_ptr<TGS_Object> Toggle_Out_Of_Order(TRoom* room) override {
    record(__func__, room);
    if (room) {
      auto live = room->Lock_Live();
      live->OUT_OF_ORDER = !live->OUT_OF_ORDER;
    }
    return nullptr;
  }
  std::unique_ptr<TGS_Object> Stop_Need_Service(TRoom* room) override {
    record(__func__, room);
    if (room) room->Lock_Live()->NEED_SERVICE = 0;
    return nullptr;
  }
  // What the row deletions answer.
  bool delete_rows_result = true;
  bool Delete_Room_Rows(int32_t room_aa) override {
    record(__func__, room_aa);
    return delete_rows_result;
  }
  bool Delete_Device_Rows(int32_t device_aa) override {
    record(__func__, device_aa);
    return delete_rows_result;
  }
  bool Save_Staff_With_Net_Keys(TStaffRec* staff) override {
    record(__func__, staff);
    return true;
  }
  // Arriving groups and customers: the AA the next insert answers (0: it fails), what the
  // updates and the group delete answer, and the IS_AUTO_PMS of the stored groups.
  int32_t next_arrival_aa = 500;
  bool arrival_writes_succeed = true;
  QHash<int32_t, bool> group_auto_pms;
  int32_t Insert_Arrival_Group(const QString& onoma, TDateTime hmera_in, TDateTime ora_in, TDateTime hmera_out,
                               TDateTime ora_out) override {
    record(__func__, onoma, QString::number(hmera_in), QString::number(ora_in), QString::number(hmera_out),
           QString::number(ora_out));
    return next_arrival_aa > 0 ? next_arrival_aa++ : 0;
  }
  bool Update_Arrival_Group(int32_t aa, const QString& onoma, TDateTime hmera_in, TDateTime ora_in,
                            TDateTime hmera_out, TDateTime ora_out) override {
    record(__func__, aa, onoma, QString::number(hmera_in), QString::number(ora_in), QString::number(hmera_out),
           QString::number(ora_out));
    return arrival_writes_succeed;
  }
  bool Delete_Arrival_Group(int32_t aa, TDateTime old_group_day) override {
    record(__func__, aa, QString::number(old_group_day));
    return arrival_writes_succeed;
  }
  bool Read_Group_Auto_PMS(int32_t group_aa, bool& is_auto_pms) override {
    record(__func__, group_aa);
    if (!group_auto_pms.contains(group_aa)) return false;
    is_auto_pms = group_auto_pms.value(group_aa);
    return true;
  }
  int32_t Insert_Arrival_Cust(int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                              TDateTime hmera_out, int32_t room_aa, const QString& workstation) override {
    record(__func__, group_aa, onoma, atoma, QString::number(hmera_in), QString::number(hmera_out), room_aa,
           workstation);
    return next_arrival_aa > 0 ? next_arrival_aa++ : 0;
  }
  bool Update_Arrival_Cust(int32_t aa, int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                           TDateTime hmera_out, int32_t room_aa) override {
    record(__func__, aa, group_aa, onoma, atoma, QString::number(hmera_in), QString::number(hmera_out), room_aa);
    return arrival_writes_succeed;
  }
};

using ScopedFakeDataModule = ScopedFake<FakeDataModule, TDataModuleService>;

}  // namespace zento::testkit
