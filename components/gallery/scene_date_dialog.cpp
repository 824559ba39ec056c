// Scene "date_dialog": the date dialog on a date of the present month.

#include "components/gallery/gallery_scenes.h"
#include "components/select_date_dlg.h"

namespace {

using namespace zento;

std::unique_ptr<QWidget> Build() {
  auto dialog = std::make_unique<TSelectDateDlg>();
  const QDate today = QDate::currentDate();
  dialog->SetDate(QDate(today.year(), today.month(), today.day() > 15 ? 3 : 25));
  return dialog;
}

const zento::gallery::Scene_Registrar registrar{"date_dialog", "the date dialog, today and another day selected",
                                                Build};

}  // namespace
