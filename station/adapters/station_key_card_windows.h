#pragma once
// The key cards' windows of the main station (keycards/windows/): the key card popup, the
// next-key popup and the encoder setup. Freeing it frees the popups.

#include "mainwindow/services/key_card_windows.h"

namespace zento {

class TStation_Key_Card_Windows final : public TKeyCardWindowsService {
 public:
  TStation_Key_Card_Windows() = default;
  ~TStation_Key_Card_Windows() override;
  TStation_Key_Card_Windows(const TStation_Key_Card_Windows&) = delete;
  TStation_Key_Card_Windows& operator=(const TStation_Key_Card_Windows&) = delete;

  void Show_Key_Card(const TPacketo& card, int i, int n) override;
  void Hide_Write_Key_Msg() override;
  void Free_Key_Card() override;
  void Free_Write_Key_Msg() override;
  bool Show_Quarlen_Setup(QWidget* window, const QRect& rect,
                          const std::array<keycards::Tkey_writer*, 2>& writers) override;
};

}  // namespace zento
