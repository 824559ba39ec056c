#pragma once
// What the core model asks of the workstation server: the pushes that tell the
// workstations of a change. The main window installs the real one when it is made and
// removes it when it closes, so "installed" also means "the main window exists"; tests
// install testkit/fakes/fake_workstation_push.h. Without one installed nothing is sent.

#include <QString>

#include <cstdint>

#include "core/frames/key_job_record.h"
#include "core/rooms/who_ref.h"
#include "core/services/service_slot.h"

namespace zento {

struct TStaffRec;

struct TPMS_Guest;

// Codes of the PMS guest record.
enum : uint8_t {
  PMS_GUEST_NEW = 1,
  PMS_GUEST_CHANGED = 2,
  PMS_GUEST_ERASED = 41,
};

// Sub-codes of the extra-room record (an EXTRA_KEYS row: a key of one room that also
// opens another room).
enum : uint8_t {
  OTHER_ROOMS_ADD = 1,
  OTHER_ROOMS_MOVE = 2,
  OTHER_ROOMS_DELETE = 3,
  OTHER_ROOMS_OWNER_CHANGED = 21,
};

// How the guests of a room were erased (the mode byte of the room-erase record).
constexpr uint8_t PMS_ROOM_ERASED_BY_STATION = 3;

class TWorkstationPushService {
 public:
  virtual ~TWorkstationPushService() = default;

  // The extra-room record. The first pair is the room the key also opens (the old room
  // of a move, the old owner of an owner change), the second the owner room (the new
  // room of a move, the new owner); a slot or room of 0 means none (a delete of every
  // member of a key). The receiver (0, 0) is every ready workstation.
  virtual void Send_Other_Rooms_Rec(const Who_Ref& receiver, uint8_t sub_code, int member_slot,
                                    int32_t member_aa, int owner_slot, int32_t owner_aa,
                                    int32_t key_id) = 0;

  // Every PMS guest of the room was erased.
  virtual void Send_PMS_Room_Erase_To_Client(int32_t room_aa, uint8_t mode,
                                             const Who_Ref& receiver) = 0;

  // A PMS guest record (code PMS_GUEST_CHANGED or PMS_GUEST_ERASED) to every ready
  // workstation.
  virtual void Send_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) = 0;

  // The move result record (21, result 0) to every ready workstation after the main
  // station moved the PMS guest pms_aa out of room_aa into to_room_aa, or checked him out
  // (to_room_aa -1).
  virtual void Send_PMS_Guest_Moved(int32_t pms_aa, int32_t room_aa, int32_t to_room_aa) = 0;

  // An alarm sound (index 0..6) started (play) or stopped at the main station, to every
  // ready workstation; for a stop, reset_count says the alarm was acknowledged or muted
  // rather than one request fewer.
  virtual void Send_Alarm_Sound(bool play, bool reset_count, int sound_index) = 0;

  // Record 29: a key-writing job for the one workstation the receiver names (a terminal
  // whose desk encoder writes the keys); never to all. True when that workstation is
  // connected and ready and the record went to it.
  virtual bool Send_Key_Job_Rec(const Who_Ref& receiver, const Key_Job_Rec& job) = 0;

  // A key card was written for the staff member (key kind 3, 4 or 8, the card's 20 key
  // bytes as text, its key id, the member's flag word with the key's access): stored and
  // pushed. False for no staff member.
  virtual bool Save_Written_Staff_Key(TStaffRec* staff, int key_kind, const QString& key_text,
                                      int32_t key_id, int32_t prosbasi) = 0;

  // A message box (record 41) with the text for the first ready workstation of that
  // computer name (compared without case); with MULTI_USER on only one with an operator
  // logged in. True when one got it.
  virtual bool Send_Msg_To_Terminal(const QString& computer_name, const QString& text) = 0;
};

// The installed service, or null.
inline TWorkstationPushService* Workstation_Push() { return Installed<TWorkstationPushService>(); }

}  // namespace zento
