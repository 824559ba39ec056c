#pragma once
// What the system asks of the PMS interfaces (the FIAS link to the hotel's PMS and the
// forwarding to the other FIAS interfaces): the guest moves forwarded, the PMS log file,
// the room states sent to the PMS, the key answers of the key writers, and the main
// window's handling of the link (creating and freeing it, its tick, its messages). The
// PMS interfaces install the real one at start; tests install
// testkit/fakes/fake_pms_interfaces.h. Without one installed there is no link: it is not
// ready and nothing is forwarded, logged or sent.

#include <QString>

#include <cstdint>
#include <functional>

#include "core/frames/fias_record.h"
#include "core/frames/key_job_record.h"
#include "core/services/service_slot.h"

namespace zento {

struct TRoom;
struct TPMS_Guest;

// The PMS icon's pictures: the link is ready or unused, a record just came, the link is
// not ready.
enum class TPms_Picture { None, PMS_IMG, PMS_ACTIVE_IMG, PMS_INACTIVE_IMG };

// What the main window shows of the PMS link: the icon (shown exactly while PROT_SYNC is
// on, its picture and hint) and the socket label of the last message 1655 with its hint.
struct TPms_Link_Look {
  bool Icon_Visible = false;
  TPms_Picture Icon_Picture = TPms_Picture::None;
  QString Icon_Hint;
  QString Client_Label;
  QString Client_Label_Hint;
};

class TPmsInterfacesService {
 public:
  virtual ~TPmsInterfacesService() = default;

  // --- forwarding and the PMS log (main thread)
  // Queues a guest-move record (previous room to new room; guest none: the whole rental)
  // for every other FIAS interface that forwards moves. Callers ask only while
  // forwarding (DO_FC) is on.
  virtual void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) = 0;
  // The other guest and room broadcasts to the other FIAS interfaces; each does nothing
  // while forwarding is off. A check-in of one guest (none: the room's tenant) made on the
  // named workstation (empty: this station), of all the room's PMS guests, a check-out of
  // one guest (0: the whole room; no_twin: not for the twin), of all its guests, a guest
  // move from the PMS link (the FIAS record's guest, none: the new room's tenant), a room
  // change (the change mask of message 1595) and the door result of an interface's door
  // request.
  virtual void FC_Send_Check_In_Cust(TRoom* room, const TPMS_Guest* guest, const QString& workstation) = 0;
  virtual void FC_Send_Check_In_Room(TRoom* room) = 0;
  virtual void FC_Send_Check_Out_Cust(TRoom* room, int32_t pms_aa, bool no_twin) = 0;
  virtual void FC_Send_Check_Out_Room(TRoom* room) = 0;
  virtual void FC_Send_Guest_Move_Fias(TRoom* previous_room, TRoom* new_room, const FIAS_Rec* fias) = 0;
  virtual void FC_Send_Room_Event(TRoom* room, uint32_t mask) = 0;
  virtual void FC_Send_Door_Open_Result(int32_t ifc_aa, int32_t room_aa, const QString& text) = 0;
  // Opens the interface database and its links (at start while forwarding is on), frees
  // them (at shutdown, before the data module), and steps the links on the main timer.
  virtual void Open_IFC_DB() = 0;
  virtual void Close_IFC_DB() = 0;
  virtual void FC_Clients_Tick() = 0;
  // The debug flag and level of the links (kept in memory only), and their links set to
  // them (after the settings dialog changed them).
  virtual bool FC_Debug() const = 0;
  virtual int FC_Debug_Level() const = 0;
  virtual void FC_Clients_Set_Debug_Level() = 0;
  // Links switched on: the main timer steps them only while there is one.
  virtual int FC_Active_Clients() const = 0;
  // Appends the text, with a time stamp, to the PMS log ("fias_pms.log").
  virtual void Log_FIAS_PMS(const QString& text) = 0;

  // --- the PMS link
  // The link exists and is ready (state 9); read from any thread.
  virtual bool Pms_Link_Ready() const = 0;
  // A room status record for the room (its number and letter, 0 for none). Main thread.
  virtual void Send_RE_RS(int32_t room_name, char letter, int status) = 0;
  // The room's do-not-disturb state; any thread (the link sends it from the main thread).
  virtual void Send_RE_DN(int32_t room_name, char letter, bool dnd) = 0;

  // --- the key writers' answers to the PMS (main thread)
  // The KA for a key job's result code (1..28; a code without an answer sends nothing);
  // answers the code.
  virtual int FIAS_Send_Key_Answer(int code, const FIAS_Rec& request) = 0;
  // KA OK for a written key with its key number.
  virtual void FIAS_Send_KA(const FIAS_Rec& request, uint32_t key_number) = 0;
  // A workstation's report on a PMS key job: its result code answered (as above), and a
  // written key's KA OK with the job's key id.
  virtual int FIAS_Answer_Key_Job(const Key_Job_Rec& job) = 0;
  virtual void FIAS_Send_KA_OK_For_Job(const Key_Job_Rec& job) = 0;

  // --- what the main window does with the link (main thread)
  // Creates the link when there is none (start-up, the settings window's connect).
  virtual void Create_FIAS_Client() = 0;
  // Frees the link, after an LE when it is ready (closing, the settings window).
  virtual void Free_FIAS_Client() = 0;
  // One tick of the main timer: the icon's blink counts down, then the link steps.
  virtual void FIAS_Tick() = 0;
  // Asks the ready PMS for a database resync; false when the link is not ready.
  virtual bool Send_DR() = 0;
  // Message 1626: a record of the link (wParam) or the resync end (0, 1).
  virtual void On_FIAS_Record(uintptr_t wParam, intptr_t lParam) = 0;
  // Message 1655: the link's socket changed state (old, new).
  virtual void On_FIAS_Socket_State(int old_state, int new_state) = 0;
  // What the main window shows now.
  virtual TPms_Link_Look Pms_Link_Look() const = 0;
  // Called on the main thread whenever Pms_Link_Look may answer something new (a blink, a
  // tick's count-down, the link made or freed, a socket state); empty for none.
  virtual void Set_Look_Changed(std::function<void()> handler) = 0;
};

// While no PMS interface is there.
class TNo_Pms_Interfaces final : public TPmsInterfacesService {
 public:
  void FC_Send_Guest_Move(TRoom*, TRoom*, const TPMS_Guest*) override {}
  void FC_Send_Check_In_Cust(TRoom*, const TPMS_Guest*, const QString&) override {}
  void FC_Send_Check_In_Room(TRoom*) override {}
  void FC_Send_Check_Out_Cust(TRoom*, int32_t, bool) override {}
  void FC_Send_Check_Out_Room(TRoom*) override {}
  void FC_Send_Guest_Move_Fias(TRoom*, TRoom*, const FIAS_Rec*) override {}
  void FC_Send_Room_Event(TRoom*, uint32_t) override {}
  void FC_Send_Door_Open_Result(int32_t, int32_t, const QString&) override {}
  void Open_IFC_DB() override {}
  void Close_IFC_DB() override {}
  void FC_Clients_Tick() override {}
  bool FC_Debug() const override { return false; }
  int FC_Debug_Level() const override { return 0; }
  void FC_Clients_Set_Debug_Level() override {}
  int FC_Active_Clients() const override { return 0; }
  void Log_FIAS_PMS(const QString&) override {}
  bool Pms_Link_Ready() const override { return false; }
  void Send_RE_RS(int32_t, char, int) override {}
  void Send_RE_DN(int32_t, char, bool) override {}
  int FIAS_Send_Key_Answer(int code, const FIAS_Rec&) override { return code; }
  void FIAS_Send_KA(const FIAS_Rec&, uint32_t) override {}
  int FIAS_Answer_Key_Job(const Key_Job_Rec& job) override { return job[key_job_offset::Result]; }
  void FIAS_Send_KA_OK_For_Job(const Key_Job_Rec&) override {}
  void Create_FIAS_Client() override {}
  void Free_FIAS_Client() override {}
  void FIAS_Tick() override {}
  bool Send_DR() override { return false; }
  void On_FIAS_Record(uintptr_t, intptr_t) override {}
  void On_FIAS_Socket_State(int, int) override {}
  TPms_Link_Look Pms_Link_Look() const override { return {}; }
  void Set_Look_Changed(std::function<void()>) override {}
};

inline TPmsInterfacesService& Pms_Interfaces() {
  return Installed_Or<TPmsInterfacesService, TNo_Pms_Interfaces>();
}

}  // namespace zento
