#include "workstation/windows/ws_key_card.h"

#include "keycards/windows/form_key_card.h"
#include "workstation/client_settings.h"
#include "workstation/ws_key_display.h"

namespace zento::ws {

void Show_Key_Card_CS(const TPacketo& packet, int i, int n) {
  if (!keycards::Key_Card_Form()) keycards::Set_Key_Card_Fill(Ws_Fill_Key_Card, Ws_Key_Card_Width);
  // INJECT of "client_layouts.ini": the number is typed into our own focused widget only.
  keycards::Key_Card_Inject = Inject;
  keycards::Show_Key_Card(packet, i, n);
}

void Free_Key_Card_CS() { keycards::Free_Key_Card(); }

}  // namespace zento::ws
