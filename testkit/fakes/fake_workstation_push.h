/*
 * Turns each push of the core model into one recorded call and sends nothing. Receivers, guests
 * and sound flags are reduced to short text or numbers first, so a test can compare calls without
 * rebuilding the records. Answers come from fields the test sets, except for a written staff key,
 * where the staff pointer decides.
 */
#pragma once
// The workstation server, for tests of the core model: every push is recorded; a
// receiver shows as "address:port" ("0:0" every workstation).

#include <QString>

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/services/workstation_push.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeWorkstationPush : public TWorkstationPushService, public CallRecorder {
 public:
  static QString Receiver(const Who_Ref& who) { return QStringLiteral("%1:%2").arg(who.IP).arg(who.PORT); }

  void Send_Other_Rooms_Rec(const Who_Ref& receiver, uint8_t sub_code, int member_slot, int32_t member_aa,
                            int owner_slot, int32_t owner_aa, int32_t key_id) override {
    record(__func__, Receiver(receiver), sub_code, member_slot, member_aa, owner_slot, owner_aa, key_id);
  }
  void Send_PMS_Room_Erase_To_Client(int32_t room_aa, uint8_t mode, const Who_Ref& receiver) override {
    record(__func__, room_aa, mode, Receiver(receiver));
  }
  void Send_PMS_Guest_Rec(const TPMS_Guest& guest, uint8_t code) override { record(__func__, guest.PMS_AA, code); }
  void Send_PMS_Guest_Moved(int32_t pms_aa, int32_t room_aa, int32_t to_room_aa) override {
    record(__func__, pms_aa, room_aa, to_room_aa);
  }
  // Both flags are recorded as words: play true, reset_count false and index 2 give "play", "one",
  // 2.
  void Send_Alarm_Sound(bool play, bool reset_count, int sound_index) override {
    record(__func__, play ? "play" : "stop", reset_count ? "reset" : "one", sound_index);
  }

  // Records the receiver, the job's phase and its guest number; answers key_job_sent.
  bool Send_Key_Job_Rec(const Who_Ref& receiver, const Key_Job_Rec& job) override {
    // Bytes 1 to 4 hold the guest number, lowest byte first: 44, 1, 0, 0 give 44 + 256 = 300. The
    // top byte is made unsigned before its shift, since 200 << 24 does not fit an int.
    record(__func__, Receiver(receiver), int(job[0]), int32_t(job[1] | job[2] << 8 | job[3] << 16 | uint32_t(job[4]) << 24));
    last_key_job = job;
    return key_job_sent;
  }

  bool key_job_sent = true;
  Key_Job_Rec last_key_job{};

  bool Save_Written_Staff_Key(TStaffRec* staff, int key_kind, const QString& key_text, int32_t key_id,
                              int32_t prosbasi) override {
    // The key text is recorded by its length alone; a test cannot check its content here.
    record(__func__, staff, key_kind, key_text.size(), key_id, prosbasi);
    return staff != nullptr;
  }

  bool Send_Msg_To_Terminal(const QString& computer_name, const QString& text) override {
    record(__func__, computer_name, text);
    return terminal_found;
  }
  bool terminal_found = true;
};

using ScopedFakeWorkstationPush = ScopedFake<FakeWorkstationPush, TWorkstationPushService>;

}  // namespace zento::testkit
