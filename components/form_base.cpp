/*
 * Marks widgets as forms through a dynamic property, which Parent_Form_Of reads while climbing
 * from a control to its form.
 */
#include "components/form_base.h"

namespace zento {

namespace {

constexpr char Form_Property[] = "zentoForm";

}  // namespace

void Mark_As_Form(QWidget* widget) { widget->setProperty(Form_Property, true); }

bool Is_Form(const QWidget* widget) { return widget->property(Form_Property).toBool(); }

QWidget* Parent_Form_Of(const QWidget* control) {
  if (control == nullptr) return nullptr;
  if (Is_Form(control)) return const_cast<QWidget*>(control);
  // An unmarked window passed in is not its own form, since the climb starts at its parent.
  for (QWidget* w = control->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (Is_Form(w) || w->isWindow()) return w;
  }
  return nullptr;
}

TFormBase::TFormBase(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) { Mark_As_Form(this); }

TDialogBase::TDialogBase(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) { Mark_As_Form(this); }

}  // namespace zento
