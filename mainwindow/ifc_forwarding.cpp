#include "mainwindow/ifc_forwarding.h"

#include <QTimer>

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/services/data_module.h"
#include "core/services/pms_interfaces.h"
#include "core/settings.h"
#include "devicelink/status/ifc_door_result.h"
#include "platform/message_ids.h"

namespace zento {

TIfc_Forwarding::TIfc_Forwarding() = default;

TIfc_Forwarding::~TIfc_Forwarding() { Stop(); }

void TIfc_Forwarding::Start() {
  if (started_ || !Settings.DO_FC) return;
  started_ = true;
  Pms_Interfaces().Open_IFC_DB();
  timer_ = std::make_unique<QTimer>();
  connect(timer_.get(), &QTimer::timeout, this, [] {
    if (Settings.DO_FC && Pms_Interfaces().FC_Active_Clients() > 0) Pms_Interfaces().FC_Clients_Tick();
  });
  timer_->start(1000);
}

void TIfc_Forwarding::Stop() {
  timer_.reset();
  if (!started_) return;
  started_ = false;
  Pms_Interfaces().Close_IFC_DB();
}

bool TIfc_Forwarding::Handle_Message(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_ROOM_CHANGED) {
    // wParam the room, lParam the change mask; the other owners of 1595 see it too. The
    // room is taken only while it is still one of the list's.
    const auto mask = static_cast<uint32_t>(lParam);
    TRoom* room = reinterpret_cast<TRoom*>(wParam);
    if (Settings.DO_FC && (mask & Room_Event_Bits) != 0 && room && Rooms_List.IndexOf(room) >= 0)
      Pms_Interfaces().FC_Send_Room_Event(room, mask);
    return false;
  }
  if (msg != WM_IFC_DOOR_RESULT) return false;
  std::unique_ptr<TIfc_Door_Result> result(reinterpret_cast<TIfc_Door_Result*>(wParam));
  if (!result) return true;
  const bool opened = result->RESULT == IFC_DOOR_OPENED;
  Pms_Interfaces().FC_Send_Door_Open_Result(result->CLIENT, result->ROOM_AA,
                                            opened ? QStringLiteral("OK") : QStringLiteral("Timeout"));
  if (opened)
    if (TDataModuleService* dm = Data_Module())
      dm->Save_Gegonos(result->ROOM_AA, EV_ROOM_NOTE, QStringLiteral("door opened by ifc"),
                       QStringLiteral("door opened by ifc"), 0);
  return true;
}

}  // namespace zento
