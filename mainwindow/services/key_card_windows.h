#pragma once
// The key cards' windows the main window opens: the key card popup with its next-key
// popup, freed when the main window closes, the reception's encoder setup of its encoder
// icons, and the read-key and write-key wizards of the room grid's key buttons, on the
// station's key writers. The main station installs the real one
// (station/adapters/station_key_card_windows.h); tests install
// testkit/fakes/fake_key_card_windows.h. Without one nothing shows and nothing is saved.

#include <QRect>

#include "core/services/service_slot.h"

class QWidget;

namespace zento {

class TPacketo;

class TKeyCardWindowsService {
 public:
  virtual ~TKeyCardWindowsService() = default;

  // The key card popup for a card: key i of a job of n (0, 0 a single key or a read card).
  virtual void Show_Key_Card(const TPacketo& card, int i, int n) = 0;
  virtual void Hide_Write_Key_Msg() = 0;
  // The main window closes: both popups go.
  virtual void Free_Key_Card() = 0;
  virtual void Free_Write_Key_Msg() = 0;
  // The encoder setup of the station's key writers 1 and 2, modal, beside rect (in
  // window's coordinates); true when it closed with Save.
  virtual bool Show_Quarlen_Setup(QWidget* window, const QRect& rect) = 0;
  // The read-key wizard and the write-key wizard in its plain mode. Main thread.
  virtual void Show_Key_Read_Wizard() = 0;
  virtual void Show_Key_Write_Wizard() = 0;
  // Whether either wizard is shown now. Main thread.
  virtual bool Key_Wizard_Shown() const = 0;
};

class TNo_Key_Card_Windows final : public TKeyCardWindowsService {
 public:
  void Show_Key_Card(const TPacketo&, int, int) override {}
  void Hide_Write_Key_Msg() override {}
  void Free_Key_Card() override {}
  void Free_Write_Key_Msg() override {}
  bool Show_Quarlen_Setup(QWidget*, const QRect&) override { return false; }
  void Show_Key_Read_Wizard() override {}
  void Show_Key_Write_Wizard() override {}
  bool Key_Wizard_Shown() const override { return false; }
};

inline TKeyCardWindowsService& Key_Card_Windows() {
  return Installed_Or<TKeyCardWindowsService, TNo_Key_Card_Windows>();
}

}  // namespace zento
