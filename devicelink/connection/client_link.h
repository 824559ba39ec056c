#pragma once
// TClient_Link: what the status-report handlers of a room or device use of its connection
// thread. TClientThread implements it; the handlers' tests use a recording fake. The
// handlers run on the connection thread, and so do these calls unless one says otherwise.
//
// Room records on the connection thread (the rule of core/rooms/room.h): the live fields are
// read and written under the record's live lock; the fields that stay fixed while the
// room is connected (AA, ROOM_NAME, XPORT_TYPE, the address) are read directly; every
// other field of the record, the staff list and the guests are read and written only
// inside Synchronize, which runs on the main thread. A handler groups what it needs of
// the main thread so that one report costs as few Synchronize calls as it can, and none
// when nothing in the report needs one.

#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

#include "core/events/gegonos.h"
#include "core/frames/packeto.h"

namespace zento {

struct TRoom;
struct TStaffRec;

class TClient_Link {
 public:
  virtual ~TClient_Link() = default;

  // The room or device of the connection; null once the server detached the thread.
  virtual TRoom* Room() const = 0;
  // The packet being handled, the previous status packet (kept while the holder bit is
  // set) and whether it was taken from the packet just before the current one.
  virtual TPacketo& Pckt() = 0;
  virtual TPacketo& Prev_Pckt() = 0;
  virtual bool Prev_Pckt_Flag() const = 0;

  // Runs fn on the main thread and waits for it; runs it at once when called there.
  // While the main thread waits for this thread to end, fn is not run.
  virtual void Synchronize(const std::function<void()>& fn) = 0;

  // A line for the main window's debug log (source: the room; category 0).
  virtual void Log(const QString& text) = 0;
  // The events of one report: each becomes an events-list line and, unless its code is
  // never stored, a NEW_LOG row queued to the SQL thread; the list is freed.
  virtual void Save_List_To_Log(TGegonos_List*& list) = 0;

  // Commands queued to the controller.
  virtual void Send_Command2(uint8_t command, uint8_t parameter) = 0;
  virtual void SEND_DIRTY(uint8_t parameter, uint8_t requester, uint8_t flag) = 0;

  // Room column saves through the SQL thread (only for a room with an AA).
  // The clean state; answers whether it changed.
  virtual bool Set_Clean_Room_Status(uint8_t value) = 0;
  virtual void Save_Minibar_Alarm() = 0;
  virtual void Save_Need_Service() = 0;
  // Key slot n was programmed at the door: KEYn=0, KEYn_LOCAL=1.
  virtual void Save_Key_Local(int slot) = 0;

  // A room status for the PMS, when its link is ready.
  virtual void Send_Fias_Room_Status(int value) = 0;
  // Guests waiting for the room move in (mode by the room's dirty requester).
  virtual void Move_OnHold_Customers() = 0;
  // The "In rooms" window's list.
  virtual void Add_To_In_Rooms() = 0;
  virtual void Remove_From_In_Rooms() = 0;

  // The service-stop command last sent (by the status handler on the connection thread,
  // or by the main window's order), and when.
  std::atomic<bool> FStop_Service_Sent{false};
  std::atomic<uint32_t> FStop_Service_Tick{0};
};

// Whether the staff member's key may open the room or device: false without a record or
// key, after the last day of access, outside the daily access window (except at an
// automation controller, kind 2), and unless the room is in the member's rooms. Reads the
// member's rooms under its lock.
bool Staff_May_Enter(TStaffRec* staff, int32_t room_aa, int device_kind);

}  // namespace zento
