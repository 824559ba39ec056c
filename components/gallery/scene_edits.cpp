// Scene "edits": the own edit fields as a form shows them: the focused one (yellow, with
// the block caret), fields left (white), a disabled one (its disabled colour), a number
// field changed by the operator (its frame), a time field and an embedded form.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"
#include "components/loading_state.h"
#include "components/my_cur_edit.h"
#include "components/my_edit.h"
#include "components/time_edit.h"

namespace {

using namespace zento;

// The label spans x from 12 to 202, which leaves 8 pixels before the field at 210. It sits 3
// pixels lower than the field to line up with its text. Callers step y by 34, so fields 24 high
// stay 10 apart.
void Add_Row(QWidget* form, int y, const QString& caption, QWidget* field, int width = 160) {
  auto* label = new QLabel(caption, form);
  label->setGeometry(12, y + 3, 190, 20);
  field->setGeometry(210, y, width, 24);
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->setWindowTitle("Edits");
  form->resize(420, 290);

  auto* name = new TMyEdit(form.get());
  // The form is the parent of each field and deletes it, so these raw pointers need no clean-up.
  // Shown finds this one again by its object name; change the name in both places.
  name->setObjectName("NameEdit");
  name->SetLang_Type(ch_Greek);
  name->SetBoldCursor(true);
  name->SetAutoSelect(false);
  name->SetText(QString::fromUtf8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
  Add_Row(form.get(), 12, "Focused (Greek, block caret)", name);

  auto* room = new TMyEdit(form.get());
  room->setObjectName("RoomEdit");
  room->SetText("101");
  Add_Row(form.get(), 46, "Left", room);

  auto* disabled = new TMyEdit(form.get());
  disabled->setObjectName("DisabledEdit");
  disabled->SetDisabledColor(clSilver);
  disabled->SetText("read only here");
  disabled->setEnabled(false);
  Add_Row(form.get(), 80, "Disabled (silver)", disabled);

  auto* nights = new TMyCurEdit(form.get());
  nights->setObjectName("NightsEdit");
  nights->SetDecimalPlaces(0);
  nights->SetShape1_Visible(true);
  nights->SetShape1_PenColor(clRed);
  nights->SetValue(14);
  // The operator typed into it: its frame marks the change.
  QKeyEvent digit(QEvent::KeyPress, Qt::Key_2, Qt::NoModifier, QStringLiteral("2"));
  // The number set by code is followed by a real key press, so the field goes through its own key
  // handling. sendEvent delivers at once and does not take ownership, which is why an event on the
  // stack will do, and the field needs no focus for it.
  QCoreApplication::sendEvent(nights, &digit);
  Add_Row(form.get(), 114, "Changed number (framed)", nights, 100);

  auto* time = new TTimeEdit(form.get());
  time->setObjectName("TimeEdit");
  time->SetText("08:30");
  Add_Row(form.get(), 148, "Time", time, 70);

  auto* page = new TFormBase(form.get());
  page->setObjectName("EmbeddedForm");
  // Starts at 182, one step of 34 below the time row, and ends at 282 of the form's 290. Rows
  // added to it count y from its own top edge.
  page->setGeometry(0, 182, 420, 100);
  // A child widget does not fill itself with its own Window colour unless this is set; without it
  // the sky blue would not show.
  page->setAutoFillBackground(true);
  QPalette palette = page->palette();
  palette.setColor(QPalette::Window, To_QColor(clSkyBlue));
  page->setPalette(palette);
  auto* inner1 = new TMyEdit(page);
  inner1->setObjectName("InnerEdit1");
  inner1->SetText("Enter stays in here");
  Add_Row(page, 10, "Embedded form", inner1);
  auto* inner2 = new TMyEdit(page);
  inner2->setObjectName("InnerEdit2");
  inner2->SetLeaveParentColor(true);
  inner2->SetText("leaves to the parent's colour");
  Add_Row(page, 44, "Parent colour", inner2, 200);

  // Comes last, when the fields of both the outer and the embedded form exist and have their
  // values.
  Run_Loaded_Steps(form.get());
  return form;
}

// Build's local pointers are gone by now, hence the search by name. The window is activated first
// because a field has the keyboard focus only in an active window.
void Shown(QWidget& window) {
  window.activateWindow();
  if (auto* name = window.findChild<TMyEdit*>("NameEdit")) name->setFocus();
}

const zento::gallery::Scene_Registrar registrar{
    "edits", "edit form: focused, left, disabled, framed, time, embedded form", Build, Shown};

}  // namespace
