#pragma once
// What the core model asks of the data module (the database layer above it). The program
// entry installs the real one; tests install testkit/fakes/fake_data_module.h. Without one
// installed (Data_Module() is null) the core routines change memory only.
//
// Each area of the model keeps its calls in its own section below; the fake implements
// every call by recording it.

#include <QChar>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "core/events/gegonos.h"
#include "core/services/service_slot.h"
#include "platform/date_time.h"

namespace zento {

struct TRoom;
struct TStaffRec;
struct TPMS_Guest;
class TGS_Object;

class TDataModuleService {
 public:
  virtual ~TDataModuleService() = default;

  // --- key slots and shared keys
  // Writes the key columns of slot 1..7 of the room (any other slot: all seven) and
  // posts room-changed.
  virtual void DB_ROOM_SAVE_KEYS(TRoom* room, int slot) = 0;
  // Deletes the EXTRA_KEYS row of the key and the member room, or every row of the key
  // when member_aa is 0; with notify the workstations hear of it (member slot, member,
  // owner slot, owner). Nothing for key id 0.
  virtual void Delete_Extra_Key(int32_t key_id, int32_t member_aa, int owner_slot,
                                int32_t owner_aa, bool notify, int member_slot) = 0;
  // The owner room of the key's EXTRA_KEYS row of the member becomes new_owner_aa.
  virtual void Set_Extra_Key_Master(int32_t key_id, int32_t member_aa, int32_t new_owner_aa) = 0;
  // The key's EXTRA_KEYS row of old_member_aa moves to new_member_aa; with both slots
  // above 0 the workstations hear of it.
  virtual void Move_Extra_Key(int32_t key_id, int32_t old_member_aa, int32_t new_member_aa,
                              int old_slot, int new_slot) = 0;
  // --- twin and family rooms
  // Writes the whole record (insert for AA -1, which then takes the new AA); answers the
  // AA, or -1 when nothing was written.
  virtual int32_t Save_Room(TRoom* room) = 0;
  // The FAMROOMS row of a family room's member is written or deleted.
  virtual void Save_Family_Member(int32_t parent_aa, int32_t member_aa) = 0;
  virtual void Delete_Family_Member(int32_t parent_aa, int32_t member_aa) = 0;
  // The PMS guests stored for one room move to another (PMS_CUSTS.ROOM_AA).
  virtual void Move_PMS_Guests_To_Room(int32_t from_room_aa, int32_t to_room_aa) = 0;
  // One PMS guest's row moves to a room (update PMS_CUSTS set ROOM_AA = ? where PMS_AA = ?).
  virtual void Move_PMS_Guest_To_Room(int32_t pms_aa, int32_t room_aa) = 0;
  // Deletes the PMS_KEYS rows of one PMS guest, at once.
  virtual void Delete_PMS_Guest_Keys(int32_t pms_aa) = 0;
  // Checks the whole room out (every guest): refuse_with_staff refuses while a staff
  // member lodges there; delete_rows deletes the guests' rows; mark_dirty makes the room
  // dirty; forward tells the other PMS interfaces. Answers true when it was checked out.
  virtual bool room_adeiasma(TRoom* room, bool refuse_with_staff, bool delete_rows,
                             bool mark_dirty, bool forward) = 0;
  // --- outputs and automation links
  // Statements run at once. Every value reaches the statement as a bound parameter.
  // delete from AUTO_REL where A_AA = ? and ROOM_DB_AA = ? and WHICH_IO = ?
  virtual void Delete_Auto_Rel_Row(int32_t controller_aa, int32_t room_aa, int which_io) = 0;
  // delete from AUTO_REL where A_AA = ?
  virtual void Delete_Auto_Rel_Rows(int32_t controller_aa) = 0;
  // update or insert into IO_NAMES (ROOM_DB_AA, IO_IDX, NAME) values (?, ?, ?)
  // matching (ROOM_DB_AA, IO_IDX); an empty name is stored as null
  virtual void Save_IO_Name_Row(int32_t room_aa, int32_t io_idx, const QString& name) = 0;
  // delete from IO_NAMES where ROOM_DB_AA = ? and IO_IDX = ?
  virtual void Delete_IO_Name_Row(int32_t room_aa, int32_t io_idx) = 0;
  // insert into AUTO_COL_NAMES (ROOM_DB_AA, COL_IDX, LINE1, LINE2) values (?, ?, ?, ?);
  // update AUTO_COL_NAMES set LINE1 = ?, LINE2 = ? where ROOM_DB_AA = ? and COL_IDX = ?;
  // delete from AUTO_COL_NAMES where ROOM_DB_AA = ? and COL_IDX = ?.
  // The lines hold at most 6 characters; an empty line is stored as null.
  virtual void Insert_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                         const QString& line2) = 0;
  virtual void Update_Auto_Col_Names_Row(int32_t controller_aa, int column, const QString& line1,
                                         const QString& line2) = 0;
  virtual void Delete_Auto_Col_Names_Row(int32_t controller_aa, int column) = 0;
  // --- extra rooms of a PMS key request
  // These do not wait for the data module's main lock.
  // update KO_DATA set ROOM1_AA = ?, ROOM2_AA = ?, POS_IDX = ?, SYMBOL = ?, ACCESS_IDX = ?
  // where AA = ? (symbol character 0: null)
  virtual void Update_KO_Data_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa, int32_t pos_idx,
                                  QChar symbol, int32_t access_idx) = 0;
  // update KO_DATA set ROOM1_AA = ?, ROOM2_AA = ? where AA = ?
  virtual void Update_KO_Data_Rooms_Row(int32_t aa, int32_t room1_aa, int32_t room2_aa) = 0;
  // insert into KO_DATA (POS_IDX, SYMBOL, ROOM1_AA, ROOM2_AA, ACCESS_IDX) values (?, ?, ?,
  // ?, ?) returning AA (symbol character 0: null); the new AA, 0 when the insert failed.
  virtual int32_t Insert_KO_Data_Row(int32_t pos_idx, QChar symbol, int32_t room1_aa, int32_t room2_aa,
                                     int32_t access_idx) = 0;
  // delete from KO_DATA where AA = ?
  virtual void Delete_KO_Data_Row(int32_t aa) = 0;
  // insert into ARRIVAL_SI_KEYS (MAGIC_AA, ROOM_DB_AA) values (?, ?)
  virtual void Save_Arrival_SI_Key_Row(int32_t key_id, int32_t room_aa) = 0;
  // select ROOM_DB_AA from ARRIVAL_SI_KEYS where MAGIC_AA = ?, on a read transaction of
  // its own; false when the query cannot be made.
  virtual bool Arrival_SI_Key_Rooms(int32_t key_id, QList<int32_t>& room_aas) = 0;
  // The key's EXTRA_KEYS row of the member room, owned by owner_aa, is written
  // (update or insert ... matching (MAGIC_AA, ROOM_DB_AA)) and the workstations hear of
  // it with the two slot numbers. Nothing for key id 0 or a room AA of 0.
  virtual void Save_Extra_Key(int32_t key_id, int32_t member_aa, int32_t owner_aa, int member_slot,
                              int owner_slot) = 0;
  // --- e-mail notices, terminals and PINs
  // --- PMS guests of a room
  // Vacates the room for one guest (pms_aa 0: every guest): clear_staff also vacates a
  // room where a staff member lodges; with forward (and DO_FC) the other FIAS interfaces
  // hear of the check-out. A guest named but not in the room's list is refused with no
  // change. When the step takes the guest's record out of the room's list it hands it
  // back in taken. Answers true when the room was vacated.
  virtual bool room_adeiasma_room(TRoom* room, int32_t pms_aa, bool clear_staff, bool forward,
                                  std::unique_ptr<TPMS_Guest>& taken) = 0;
  // The same for one guest who moves to another room: the guest's PMS_CUSTS and
  // PMS_KEYS rows stay (the move writes the guest anew), the record taken out of the
  // room's list is always handed back in taken, and the move itself is forwarded by the
  // caller. Answers true when the room was vacated for the guest.
  virtual bool Vacate_Room_For_Moving_Guest(TRoom* room, int32_t pms_aa, bool clear_staff,
                                            std::unique_ptr<TPMS_Guest>& taken) = 0;
  // Lets the room: with a PMS guest (pms_aa not 0) or a sharer the guest joins the room's
  // guest list and is stored; the first guest gives the room its name and dates. The
  // twin and a family's members follow (the data module's Room_Check_In).
  virtual void Room_Check_In(TRoom* room, int32_t pms_aa, const QString& name, TDateTime arrival,
                             TDateTime departure, bool standard_times, bool sharing,
                             int32_t share_gaa) = 0;
  // delete from PMS_KEYS where PMS_AA = ?; delete from PMS_CUSTS where PMS_AA = ?
  // (under the main lock)
  virtual void Delete_PMS_Guest_Rows(int32_t pms_aa) = 0;
  // delete from PMS_KEYS where KEY1 = ?
  virtual void Delete_PMS_Key_Row(int32_t key_id) = 0;
  // --- keys written by the key writers (key ids stored as their 32-bit words)
  // The next card serial from INT_VARS L_SERIAL and H_SERIAL, written back; 0 when the
  // counter cannot be read or written.
  virtual uint32_t Next_Card_Serial() = 0;
  // update or insert into PMS_KEYS (PMS_AA, KEY1, FAC) matching (PMS_AA, KEY1)
  virtual void Save_PMS_Key_Row(int32_t pms_aa, uint32_t key_id, int32_t fac) = 0;
  // The first ARRIVAL_CUSTS entry of the PMS guest: AA, ROOM_AA and KEY1..KEY7 (0 where
  // null); false when there is none or its AA is not above 0.
  virtual bool Read_Arrival_Cust_Keys(int32_t pms_aa, int32_t& aa, int32_t& room_aa,
                                      std::array<uint32_t, 7>& keys) = 0;
  // UPDATE_SI_KEY, then KEYn and the five BYTES_KEYn words of slot 1..7 of the entry.
  virtual void Save_Arrival_Cust_Key(int32_t arrival_aa, int slot, uint32_t key_id,
                                     const std::array<uint8_t, 20>& bytes) = 0;
  // DEL_PMS_SI_KEYS, then every key column of the PMS guest's entries set to 0.
  virtual void Clear_Arrival_Cust_Keys(int32_t pms_aa) = 0;
  // update or insert into GONE_PMS_CUSTS (PMS_AA, NAME, ROOM_AA, HMERA_RENTED,
  // HMERA_TO_FREE, SHARE_GAA, GONE_HOW) values (?, ?, ?, ?, ?, ?, ?) matching (PMS_AA);
  // nothing while the database is not connected.
  virtual void Save_Gone_PMS_Guest_Row(const TPMS_Guest& guest, int gone_how) = 0;
  // select first 1 PMS_AA from GONE_PMS_CUSTS where PMS_AA = ?; false while the database
  // is not connected.
  virtual bool Is_Gone_PMS_Guest_Row(int32_t pms_aa) = 0;
  // --- staff lodging rooms and room replacement
  // One event into the event log (both texts in the two log languages; staff 0 none).
  virtual void Save_Gegonos(int32_t room_aa, uint8_t code, const QString& data0,
                            const QString& data1, int32_t staff_id) = 0;
  // Writes the staff member's STAFF row (its lodging rooms included).
  virtual void Save_Staff_Record(TStaffRec* staff) = 0;

  // --- the edits of rooms, devices, staff and groups (core/edits)
  // The database is connected (DB_INIT).
  virtual bool Database_Ready() const = 0;
  // Writes output n (1..9) of the record, or all nine for 0, at once.
  virtual void Save_Room_IOs(TRoom* device, int output) = 0;
  // Rewrites the automation controller's AUTO_REL rows from its output lists, in one
  // transaction; false when nothing was written.
  virtual bool Save_Auto_Rel(TRoom* controller) = 0;
  // The events in one transaction, in order; takes the list (null afterwards).
  virtual void Save_Gegonos_List(TGegonos_List*& list) = 0;
  // One INT_VARS or FLOAT_VARS setting; false when nothing was written.
  virtual bool Set_Int_Var(const QString& name, int32_t value) = 0;
  virtual bool Set_Float_Var(const QString& name, double value) = 0;
  // delete from PMS_CUSTS where ROOM_AA = ?, at once.
  virtual void Delete_Room_PMS_Custs(int32_t room_aa) = 0;
  // Single columns of a stored room: its note (IN_MSG), floor, PMS flag, temperature
  // offset.
  virtual void Save_Room_In_Msg(TRoom* room) = 0;
  virtual void Save_Room_Orofos(TRoom* room) = 0;
  virtual void Save_Room_PMS_Enabled(TRoom* room) = 0;
  virtual void Save_Room_Temp_Ofs(TRoom* room) = 0;
  // The operator's orders: out of order flips (event 27 or 28), maintenance done (event
  // 49); each changes the record and writes its row; the events-list line of the event,
  // or none when nothing changed or the database is not connected.
  virtual std::unique_ptr<TGS_Object> Toggle_Out_Of_Order(TRoom* room) = 0;
  virtual std::unique_ptr<TGS_Object> Stop_Need_Service(TRoom* room) = 0;
  // Every row of a room (or of a special device), in one transaction: false, and every
  // table as it was, when a statement failed or the database is not connected.
  virtual bool Delete_Room_Rows(int32_t room_aa) = 0;
  virtual bool Delete_Device_Rows(int32_t device_aa) = 0;
  // Writes the member's STAFF row and his NET_KEYS rows; true when the STAFF row was
  // written.
  virtual bool Save_Staff_With_Net_Keys(TStaffRec* staff) = 0;
  // Arriving groups and customers. Inserts answer the new AA (0 when none was made);
  // updates are true when the statement ran. The group's delete runs in one transaction
  // (its PMS keys, extra-room rows, customers, with old_group_day not 0 an OLD_GROUPS row,
  // and the group): false, with everything rolled back, when a statement failed.
  virtual int32_t Insert_Arrival_Group(const QString& onoma, TDateTime hmera_in, TDateTime ora_in,
                                       TDateTime hmera_out, TDateTime ora_out) = 0;
  virtual bool Update_Arrival_Group(int32_t aa, const QString& onoma, TDateTime hmera_in, TDateTime ora_in,
                                    TDateTime hmera_out, TDateTime ora_out) = 0;
  virtual bool Delete_Arrival_Group(int32_t aa, TDateTime old_group_day) = 0;
  // The group's IS_AUTO_PMS; false when there is no such group.
  virtual bool Read_Group_Auto_PMS(int32_t group_aa, bool& is_auto_pms) = 0;
  virtual int32_t Insert_Arrival_Cust(int32_t group_aa, const QString& onoma, int32_t atoma, TDateTime hmera_in,
                                      TDateTime hmera_out, int32_t room_aa, const QString& workstation) = 0;
  virtual bool Update_Arrival_Cust(int32_t aa, int32_t group_aa, const QString& onoma, int32_t atoma,
                                   TDateTime hmera_in, TDateTime hmera_out, int32_t room_aa) = 0;
};

// The installed data module, or null.
inline TDataModuleService* Data_Module() { return Installed<TDataModuleService>(); }

}  // namespace zento
