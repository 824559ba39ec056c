#pragma once
// The key cards' windows of the main station (keycards/windows/, keycards/wizards/): the
// key card popup, the next-key popup, the encoder setup and the read-key and write-key
// wizards on the station's key writers. The writers come with the desk encoders (creation
// step 29) and go before them (destruction step 9): until then and after, the encoder setup
// shows no writers and the wizards do not open. Freeing it frees the popups.

#include <QString>

#include <memory>

#include "mainwindow/services/key_card_windows.h"

namespace zento {

namespace keycards {
class TKey_Wizards;
class TKey_Writers;
}  // namespace keycards

class TStation_Key_Card_Windows final : public TKeyCardWindowsService {
 public:
  TStation_Key_Card_Windows();
  ~TStation_Key_Card_Windows() override;
  TStation_Key_Card_Windows(const TStation_Key_Card_Windows&) = delete;
  TStation_Key_Card_Windows& operator=(const TStation_Key_Card_Windows&) = delete;

  // The station's key writers (null: none any more; the wizards go with them). The
  // wizards' remembered choices live in layouts_ini, the program folder's "Layouts.ini".
  void Attach_Writers(keycards::TKey_Writers* writers, const QString& layouts_ini);
  // The wizards while writers are attached.
  keycards::TKey_Wizards* Key_Wizards() const { return wizards_.get(); }

  void Show_Key_Card(const TPacketo& card, int i, int n) override;
  void Hide_Write_Key_Msg() override;
  void Free_Key_Card() override;
  void Free_Write_Key_Msg() override;
  bool Show_Quarlen_Setup(QWidget* window, const QRect& rect) override;
  void Show_Key_Read_Wizard() override;
  void Show_Key_Write_Wizard() override;
  bool Key_Wizard_Shown() const override;

 private:
  keycards::TKey_Writers* writers_ = nullptr;
  std::unique_ptr<keycards::TKey_Wizards> wizards_;
};

}  // namespace zento
