/*
 * Opens the key card popups through the keycards functions and owns the two key wizards. The
 * wizards exist only between an Attach_Writers with writers and the next one with null, or the
 * destructor; the calls that open them do nothing outside that time. The writers are borrowed.
 */
#include "station/adapters/station_key_card_windows.h"

#include <array>

#include "keycards/form_key_read_logic.h"
#include "keycards/form_key_write_logic.h"
#include "keycards/key_card_fill.h"
#include "keycards/key_writers.h"
#include "keycards/windows/form_key_card.h"
#include "keycards/windows/form_quarlen_setup.h"
#include "keycards/windows/form_write_key_msg.h"
#include "keycards/wizards/key_wizards.h"
#include "mainwindow/views/grid_images.h"

namespace zento {

TStation_Key_Card_Windows::TStation_Key_Card_Windows() { keycards::Set_Key_Card_Fill(&keycards::Station_Key_Card_Fill); }

TStation_Key_Card_Windows::~TStation_Key_Card_Windows() {
  // Members go only after this body, so the reset is what ends the wizards before the popups are
  // freed.
  wizards_.reset();
  keycards::Free_Key_Card();
  keycards::Free_Write_Key_Msg();
}

// The caller keeps the writers alive until it attaches others or null, and does so before freeing
// them, as both writers_ and the wizards refer to them.
void TStation_Key_Card_Windows::Attach_Writers(keycards::TKey_Writers* writers, const QString& layouts_ini) {
  // The wizards hold the writers: they go first.
  wizards_.reset();
  writers_ = writers;
  if (!writers_) return;
  wizards_ = std::make_unique<keycards::TKey_Wizards>(*writers_, layouts_ini);
  const TGrid_Images& images = Grid_Images();
  // The wizards get addresses, not copies, so the grid images must outlive them.
  wizards_->Images = {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
}

void TStation_Key_Card_Windows::Show_Key_Card(const TPacketo& card, int i, int n) {
  keycards::Show_Key_Card(card, i, n);
}

void TStation_Key_Card_Windows::Hide_Write_Key_Msg() { keycards::Hide_Write_Key_Msg(); }

void TStation_Key_Card_Windows::Free_Key_Card() { keycards::Free_Key_Card(); }

void TStation_Key_Card_Windows::Free_Write_Key_Msg() { keycards::Free_Write_Key_Msg(); }

bool TStation_Key_Card_Windows::Show_Quarlen_Setup(QWidget* window, const QRect& rect) {
  // Writers are numbered from 1 and the array from 0: Writer(1) goes to slot 0, Writer(2) to slot
  // 1. With no writers attached both slots are null.
  const std::array<keycards::Tkey_writer*, 2> writers =
      writers_ ? std::array<keycards::Tkey_writer*, 2>{writers_->Writer(1), writers_->Writer(2)}
               : std::array<keycards::Tkey_writer*, 2>{};
  return keycards::Show_Quarlen_Setup(window, rect, writers);
}

void TStation_Key_Card_Windows::Show_Key_Read_Wizard() {
  if (wizards_) wizards_->Show_Key_Read_Wizard();
}

void TStation_Key_Card_Windows::Show_Key_Write_Wizard() {
  if (wizards_) wizards_->Show_Key_Write_Wizard();
}

bool TStation_Key_Card_Windows::Key_Wizard_Shown() const {
  // The wizards publish their handles while they are shown.
  return keycards::Key_Read_Wizard_Window.load() != No_Window || keycards::Key_Write_Wizard_Window.load() != No_Window;
}

}  // namespace zento
