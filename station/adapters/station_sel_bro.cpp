#include "station/adapters/station_sel_bro.h"

#include <QPixmap>

#include "mainwindow/station_pictures.h"
#include "mainwindow/views/sel_bro_form.h"

namespace zento {

int TStation_Sel_Bro::Show_Sel_Bro(QWidget* owner, const QRect& rect) {
  // OkBtn and CancelBtn show pictures 9 and 1 of the station's 16x16 button list.
  const TSel_Bro_Glyphs glyphs{
      QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Ok)),
      QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Cancel))};
  return zento::Show_Sel_Bro(owner, rect, glyphs);
}

}  // namespace zento
