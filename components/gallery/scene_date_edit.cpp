// Scene "date_edit": two date edits, one with its popup calendar open below it.

#include <QLabel>

#include "components/date_edit.h"
#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"

namespace {

using namespace zento;

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->setWindowTitle("Date edits");
  form->resize(420, 260);
  auto* arrival = new TDateEdit(form.get());
  arrival->setObjectName("ArrivalDateEdit");
  // A fixed date, so this field and its calendar show the same month in every picture, unlike the
  // departure below, which follows the current day.
  arrival->SetDate(QDate(2024, 3, 14));
  zento::gallery::Place_Row(form.get(), 12, "Arrival (popup open)", arrival, 160, 120);
  auto* departure = new TDateEdit(form.get());
  departure->setObjectName("DepartureDateEdit");
  departure->SetDate(QDate::currentDate());
  // Placed at 220 although the first row ends at 36: the gap is left for the calendar that opens
  // under the arrival.
  zento::gallery::Place_Row(form.get(), 220, "Departure (today)", departure, 160, 120);
  return form;
}

void Shown(QWidget& window) {
  window.activateWindow();
  // The name must match the one set in Build, or no calendar opens. Focus is given before the
  // popup is opened, as when an operator works in the field.
  if (auto* arrival = window.findChild<TDateEdit*>("ArrivalDateEdit")) {
    arrival->setFocus();
    arrival->OpenPopup(true);
  }
}

const zento::gallery::Scene_Registrar registrar{"date_edit", "a date edit with its popup calendar open", Build,
                                                Shown};

}  // namespace
