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

#include "core/frames/fias_record.h"
#include "core/frames/key_job_record.h"
#include "core/services/service_slot.h"

namespace zento {

struct TRoom;
struct TPMS_Guest;

class TPmsInterfacesService {
 public:
  virtual ~TPmsInterfacesService() = default;

  // --- forwarding and the PMS log (main thread)
  // Queues a guest-move record (previous room to new room; guest none: the whole rental)
  // for every other FIAS interface that forwards moves. Callers ask only while
  // forwarding (DO_FC) is on.
  virtual void FC_Send_Guest_Move(TRoom* previous_room, TRoom* new_room, const TPMS_Guest* guest) = 0;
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
  // One tick of the main timer: the link's step and the icon's blink.
  virtual void FIAS_Tick() = 0;
  // Asks the ready PMS for a database resync; false when the link is not ready.
  virtual bool Send_DR() = 0;
  // Message 1626: a record of the link (wParam) or the resync end (0, 1).
  virtual void On_FIAS_Record(uintptr_t wParam, intptr_t lParam) = 0;
  // Message 1655: the link's socket changed state (old, new).
  virtual void On_FIAS_Socket_State(int old_state, int new_state) = 0;
};

// While no PMS interface is there.
class TNo_Pms_Interfaces final : public TPmsInterfacesService {
 public:
  void FC_Send_Guest_Move(TRoom*, TRoom*, const TPMS_Guest*) override {}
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
};

inline TPmsInterfacesService& Pms_Interfaces() {
  return Installed_Or<TPmsInterfacesService, TNo_Pms_Interfaces>();
}

}  // namespace zento
