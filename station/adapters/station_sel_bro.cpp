#include "station/adapters/station_sel_bro.h"

#include "mainwindow/sel_bro_form.h"

namespace zento {

int TStation_Sel_Bro::Show_Sel_Bro(QWidget* owner, const QRect& rect) { return zento::Show_Sel_Bro(owner, rect); }

}  // namespace zento
