#pragma once
// What the system asks of the reception's key writers (the key cards subsystem): the PMS
// keys of a room's guests, and which writers wait for an encoder's answer. The key cards
// subsystem installs the real one at start; tests install testkit/fakes/fake_key_writer.h.
// Without one installed no key writer is busy and the requests do nothing; there is no
// writer for the PMS's key requests and no guest key is erased.

#include <QList>

#include <cstdint>

#include "core/frames/fias_record.h"
#include "core/services/service_slot.h"
#include "platform/messages.h"

namespace zento {

struct TRoom;

// Results of erasing a PMS guest's keys in a room (Delete_Pms_Customer_Keys_In_Room), the
// one definition the key writers and the key cards subsystem share.
enum : int {
  Keys_Refused = -1,     // nothing erased
  Room_Keys_Erased = 0,  // the keys of a room without guest list
  Guest_Keys_Erased = 1, // the guest's keys in the room of his list
};

class TKeyWriterService {
 public:
  virtual ~TKeyWriterService() = default;

  // Takes the key id out of the key list of the first of the room's PMS guests that holds
  // it, deletes its PMS_KEYS row and pushes that guest to the workstations; nothing when
  // the room has no guests. Main thread.
  virtual void Delete_Pms_Key(TRoom* room, int32_t key_id) = 0;

  // --- busy key writers; read from any thread
  // Handles of the busy key writers whose encoder number is `number` (1..9).
  virtual QList<WindowHandle> Busy_Key_Writers_Numbered(int number) const = 0;
  // Handles of the busy key writers whose encoder is the network card encoder `device_aa`.
  virtual QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t device_aa) const = 0;

  // --- the PMS's key requests (main thread); writer is 0 or 1
  static constexpr int Writer_Count = 2;
  // The encoder id the writer is bound to; -1 without one.
  virtual int Encoder_Id(int writer) const = 0;
  // A write or read runs on the writer.
  virtual bool Is_Busy(int writer) const = 0;
  // Prepares the writer's key job for the request: 0 go on, else a result code that the
  // writer has already answered (FIAS_Send_Key_Answer).
  virtual int Start_Fias_Key_Request(int writer, const FIAS_Rec& request, int32_t def_prosba) = 0;
  // Starts writing the next key of the writer's job.
  virtual void Begin_Next_Key(int writer) = 0;
  // The key a FIAS key record asks for, without writing it: 0 when it can be made.
  struct TFias_Key {
    int Kind = 0;
    int32_t Key_Number = 0;
    int32_t Room_AA = 0;
    char Letter = 0;
    int32_t Room_Number = 0;
    int32_t Value = 0;
  };
  virtual int Fias_Key_Creation(const FIAS_Rec& request, TFias_Key& key) = 0;

  // --- erasing a PMS guest's keys (main thread)
  // Delete_Pms_Customer_Keys_In_Room answers one of the results above the class.
  // The guest's keys where he lives (else in the arrival list); true when they were
  // erased (either erased result of the room's routine below, or the arrival list's keys).
  virtual bool Delete_Pms_Customer_Keys(int32_t pms_aa) = 0;
  virtual int Delete_Pms_Customer_Keys_In_Room(TRoom* room, int32_t pms_aa) = 0;

  // --- a key for a room (main thread)
  // 0 when the room (with AA expected_aa unless that is 0), its twin and, for a rented
  // family parent, every member are virtual or connected; -1 no such room, -2 one of
  // them is offline.
  virtual int Check_Room_Online_For_Key(const TRoom* room, int32_t expected_aa) const = 0;
};

// While no key writer is there.
class TNo_Key_Writers final : public TKeyWriterService {
 public:
  void Delete_Pms_Key(TRoom*, int32_t) override {}
  QList<WindowHandle> Busy_Key_Writers_Numbered(int) const override { return {}; }
  QList<WindowHandle> Busy_Key_Writers_On_Device(int32_t) const override { return {}; }
  int Encoder_Id(int) const override { return -1; }
  bool Is_Busy(int) const override { return false; }
  int Start_Fias_Key_Request(int, const FIAS_Rec&, int32_t) override { return 1; }
  void Begin_Next_Key(int) override {}
  int Fias_Key_Creation(const FIAS_Rec&, TFias_Key&) override { return 1; }
  bool Delete_Pms_Customer_Keys(int32_t) override { return false; }
  int Delete_Pms_Customer_Keys_In_Room(TRoom*, int32_t) override { return Keys_Refused; }
  int Check_Room_Online_For_Key(const TRoom*, int32_t) const override { return -1; }
};

inline TKeyWriterService& Key_Writers() { return Installed_Or<TKeyWriterService, TNo_Key_Writers>(); }

}  // namespace zento
