#pragma once
// The windows of other parts of the system that the live grids open, each modally over a
// rectangle of a grid: the room editor, the PLC window, the moves of a guest, the key
// sharing debug window, the device editors, the groups window, the in-house window and
// the key wizards. Those windows install the real ones; tests install
// testkit/fakes/fake_room_grid_windows.h. Without one installed no window opens and
// nothing is saved.

#include <QRect>

#include <cstdint>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

struct TPMS_Guest;
struct TRoom;

class TRoomGridWindowsService {
 public:
  virtual ~TRoomGridWindowsService() = default;

  // --- rooms (Main thread; owner and rect: where the window opens)
  // The room editor for the room, opened on the clicked column; true when the operator
  // saved.
  virtual bool Edit_Room(QWidget* owner, const QRect& rect, TRoom* room, int col, int flag) = 0;
  virtual void Show_PLC_Settings(QWidget* owner, const QRect& rect, TRoom* room) = 0;
  // The move of the room's guest (or, guest null, of the room's customer) to another room.
  virtual void Show_Move_To_Room_Form(QWidget* owner, const QRect& rect, TRoom* room, TPMS_Guest* guest) = 0;
  // The room's PMS guests, to move one of them.
  virtual void Show_Room_PMS_Custs_Form(QWidget* owner, const QRect& rect, TRoom* room) = 0;
  virtual void Show_Sharing_Debug(int32_t room_aa, TRoom* room) = 0;

  // --- special devices: true when the operator saved
  virtual bool Edit_Quarlen_Device(QWidget* owner, const QRect& rect, TRoom* device) = 0;
  virtual bool Edit_Automaton(QWidget* owner, const QRect& rect, TRoom* device, int col) = 0;
  virtual bool Edit_Special_Device(QWidget* owner, const QRect& rect, TRoom* device, int col) = 0;

  // --- the small buttons
  virtual void Show_Groups_Form(QWidget* owner, const QRect& rect) = 0;
  // Brings the in-house window to the front or opens it.
  virtual void Show_Custs_In_Rooms() = 0;
  // The read-key wizard and the write-key wizard in its plain mode.
  virtual void Show_Key_Read_Wizard() = 0;
  virtual void Show_Key_Write_Wizard() = 0;
};

inline TRoomGridWindowsService* Room_Grid_Windows() { return Installed<TRoomGridWindowsService>(); }

}  // namespace zento
