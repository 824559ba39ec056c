#pragma once
// The windows the live grids open, for tests: every call is recorded (a room by its AA)
// with its column; the editors answer what the test set.

#include <functional>

#include "core/rooms/room.h"
#include "mainwindow/services/room_grid_windows.h"
#include "testkit/fakes/call_recorder.h"
#include "testkit/fakes/scoped_fake.h"

namespace zento::testkit {

class FakeRoomGridWindows : public TRoomGridWindowsService, public CallRecorder {
 public:
  // What the editors answer (true: saved), and a change they make before answering.
  bool saved = false;
  std::function<void(TRoom* room)> edit;
  QRect last_rect;

  bool Edit_Room(QWidget*, const QRect& rect, TRoom* room, int col, int flag) override {
    last_rect = rect;
    record(__func__, room, col, flag);
    if (edit) edit(room);
    return saved;
  }
  void Show_PLC_Settings(QWidget*, const QRect& rect, TRoom* room) override {
    last_rect = rect;
    record(__func__, room);
  }
  void Show_Move_To_Room_Form(QWidget*, const QRect& rect, TRoom* room, TPMS_Guest* guest) override {
    last_rect = rect;
    record(__func__, room, guest != nullptr);
  }
  void Show_Room_PMS_Custs_Form(QWidget*, const QRect& rect, TRoom* room) override {
    last_rect = rect;
    record(__func__, room);
  }
  void Show_Sharing_Debug(int32_t room_aa, TRoom*) override { record(__func__, room_aa); }
  bool Edit_Quarlen_Device(QWidget*, const QRect& rect, TRoom* device) override {
    last_rect = rect;
    record(__func__, device);
    if (edit) edit(device);
    return saved;
  }
  bool Edit_Automaton(QWidget*, const QRect& rect, TRoom* device, int col) override {
    last_rect = rect;
    record(__func__, device, col);
    if (edit) edit(device);
    return saved;
  }
  bool Edit_Special_Device(QWidget*, const QRect& rect, TRoom* device, int col) override {
    last_rect = rect;
    record(__func__, device, col);
    if (edit) edit(device);
    return saved;
  }
  void Show_Groups_Form(QWidget*, const QRect& rect) override {
    last_rect = rect;
    record(__func__);
  }
  void Show_Custs_In_Rooms() override { record(__func__); }
  void Show_Key_Read_Wizard() override { record(__func__); }
  void Show_Key_Write_Wizard() override { record(__func__); }
};

using ScopedFakeRoomGridWindows = ScopedFake<FakeRoomGridWindows, TRoomGridWindowsService>;

}  // namespace zento::testkit
