/*
 * Owns the two key wizards for its whole life and opens them on request. The writers and grid
 * images are borrowed and must outlive it.
 */
#include "station/adapters/station_room_grid_windows.h"

#include "keycards/wizards/key_wizards.h"
#include "mainwindow/grid_images.h"

namespace zento {

TStation_Room_Grid_Windows::TStation_Room_Grid_Windows(keycards::TKey_Writers& writers, const QString& layouts_ini)
    : wizards_(std::make_unique<keycards::TKey_Wizards>(writers, layouts_ini)) {
  const TGrid_Images& images = Grid_Images();
  wizards_->Images = {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
}

// Defined here because the header only declares TKey_Wizards, and unique_ptr needs the full type
// to delete it.
TStation_Room_Grid_Windows::~TStation_Room_Grid_Windows() = default;

void TStation_Room_Grid_Windows::Show_Key_Read_Wizard() { wizards_->Show_Key_Read_Wizard(); }

void TStation_Room_Grid_Windows::Show_Key_Write_Wizard() { wizards_->Show_Key_Write_Wizard(); }

}  // namespace zento
