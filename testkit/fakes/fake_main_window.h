/*
 * Stands in for the main window behind the service interface: a call is passed to the recorder
 * under its own method name, and where an answer is due it comes from a public field the test sets
 * beforehand. Floor_Filter is the one override that leaves no record. Two calls do more than
 * record: Remove_Wakeup changes the room itself, and WRITE_TO_DUMMY_Proc keeps the packet's bytes
 * in a list beside the call log.
 */
#pragma once
// The main window as the core model sees it, for tests: requests are recorded (a room
// shows by its AA); the wake-up removal also clears the room's call.

#include "core/frames/packeto.h"
#include "core/rooms/room.h"
#include "core/services/main_window.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeMainWindow : public TMainWindowService, public CallRecorder {
 public:
  int floor_filter = -1;

  void Remove_Wakeup(TRoom* room) override {
    record(__func__, room);
    // The call is recorded before this test, so a null room changes nothing but still reaches the
    // recorder. WAKE_UP is only detached, not deleted; whoever owns the call object keeps it.
    if (room) {
      room->WAKE_UP = nullptr;
      room->WAKE_STATE = 0;
    }
  }
  void Show_Debug_Info(const QString& text) override { record(__func__, text); }
  int Floor_Filter() const override { return floor_filter; }
  void Rebuild_Room_Grid() override { record(__func__); }
  void Refresh_New_Devices_Button() override { record(__func__); }
  int Delete_Room(TRoom* room) override {
    record(__func__, room);
    return delete_room_result;
  }
  bool Delete_Special_Device(TRoom* device) override {
    record(__func__, device);
    return delete_device_result;
  }
  // uint8_t is a character type in C++, so the cast hands the recorder a number rather than a
  // character.
  void Send_Dirty_To_Rooms(uint8_t parameter, int group) override { record(__func__, int(parameter), group); }
  void Handle_Out_Of_Order(TRoom* room) override { record(__func__, room); }
  void Stop_Need_Service(TRoom* room) override { record(__func__, room); }
  void Handle_Clean_With_OnHold(TRoom* room, int dirty) override { record(__func__, room, dirty); }
  void Send_Make_My_Room_If_Set(TRoom* room) override { record(__func__, room); }

  // What the deletions answer.
  int delete_room_result = 0;
  bool delete_device_result = true;

  // The packet bytes 1..29 of each dummy write, as hex.
  QStringList dummy_packets;
  void WRITE_TO_DUMMY_Proc(TRoom* room, int writer, const TPacketo& packet, int position) override {
    record(__func__, room, writer, position);
    QByteArray bytes;
    // Byte 0 is left out, so each entry has 29 bytes or 58 hex digits, and packet byte n starts at
    // digit 2 * (n - 1): byte 3 is at digits 4 and 5.
    for (int i = 1; i <= 29; ++i) bytes.append(static_cast<char>(packet.Get_Byte(i)));
    dummy_packets << QString::fromLatin1(bytes.toHex());
  }
  void Set_Virtual_Room_Clean(TRoom* room) override { record(__func__, room); }
  void Ack_Balcony_Alarm(TRoom* room) override { record(__func__, room); }
  void Ack_Radar_Alarm(TRoom* room) override { record(__func__, room); }
  void Ack_Bath_Alarm(TRoom* room) override { record(__func__, room); }
  void Ack_Fire_Alarm(TRoom* room) override { record(__func__, room); }
  void Repaint_Room_Grid() override { record(__func__); }
};

using ScopedFakeMainWindow = ScopedFake<FakeMainWindow, TMainWindowService>;

}  // namespace zento::testkit
