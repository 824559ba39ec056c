#pragma once
// The key cards' windows the main window opens: the key card popup with its next-key
// popup, freed when the main window closes, and the reception's encoder setup of its
// encoder icons. The main station installs the real one
// (station/adapters/station_key_card_windows.h); tests install
// testkit/fakes/fake_key_card_windows.h. Without one nothing shows and nothing is saved.

#include <QRect>

#include <array>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TPacketo;
namespace keycards {
class Tkey_writer;
}

class TKeyCardWindowsService {
 public:
  virtual ~TKeyCardWindowsService() = default;

  // The key card popup for a card: key i of a job of n (0, 0 a single key or a read card).
  virtual void Show_Key_Card(const TPacketo& card, int i, int n) = 0;
  virtual void Hide_Write_Key_Msg() = 0;
  // The main window closes: both popups go.
  virtual void Free_Key_Card() = 0;
  virtual void Free_Write_Key_Msg() = 0;
  // The encoder setup of the writers 1 and 2, modal, beside rect (in window's
  // coordinates); true when it closed with Save.
  virtual bool Show_Quarlen_Setup(QWidget* window, const QRect& rect,
                                  const std::array<keycards::Tkey_writer*, 2>& writers) = 0;
};

class TNo_Key_Card_Windows final : public TKeyCardWindowsService {
 public:
  void Show_Key_Card(const TPacketo&, int, int) override {}
  void Hide_Write_Key_Msg() override {}
  void Free_Key_Card() override {}
  void Free_Write_Key_Msg() override {}
  bool Show_Quarlen_Setup(QWidget*, const QRect&, const std::array<keycards::Tkey_writer*, 2>&) override {
    return false;
  }
};

inline TKeyCardWindowsService& Key_Card_Windows() {
  return Installed_Or<TKeyCardWindowsService, TNo_Key_Card_Windows>();
}

}  // namespace zento
