#include "station/adapters/station_key_card_windows.h"

#include "keycards/windows/form_key_card.h"
#include "keycards/windows/form_quarlen_setup.h"
#include "keycards/windows/form_write_key_msg.h"

namespace zento {

TStation_Key_Card_Windows::~TStation_Key_Card_Windows() {
  keycards::Free_Key_Card();
  keycards::Free_Write_Key_Msg();
}

void TStation_Key_Card_Windows::Show_Key_Card(const TPacketo& card, int i, int n) {
  keycards::Show_Key_Card(card, i, n);
}

void TStation_Key_Card_Windows::Hide_Write_Key_Msg() { keycards::Hide_Write_Key_Msg(); }

void TStation_Key_Card_Windows::Free_Key_Card() { keycards::Free_Key_Card(); }

void TStation_Key_Card_Windows::Free_Write_Key_Msg() { keycards::Free_Write_Key_Msg(); }

bool TStation_Key_Card_Windows::Show_Quarlen_Setup(QWidget* window, const QRect& rect,
                                                   const std::array<keycards::Tkey_writer*, 2>& writers) {
  return keycards::Show_Quarlen_Setup(window, rect, writers);
}

}  // namespace zento
