#include "station/adapters/station_sel_bro.h"

#include "mainwindow/sel_bro_form.h"

namespace zento {

TStation_Sel_Bro::TStation_Sel_Bro() { Install<TSelBroService>(this); }

TStation_Sel_Bro::~TStation_Sel_Bro() { Remove<TSelBroService>(this); }

int TStation_Sel_Bro::Show_Sel_Bro(QWidget* owner, const QRect& rect) { return zento::Show_Sel_Bro(owner, rect); }

}  // namespace zento
