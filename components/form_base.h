#pragma once
// The form every window of the system derives from, and the routine that finds the form
// of a control.
//
// A form is the frame of the keyboard convention of the own controls: Enter and the
// arrow keys move the focus along the tab order of the control's form. A form placed
// inside another form (an embedded page) is the form of the controls it contains, so its
// fields keep their own tab order.

#include <QDialog>
#include <QWidget>

namespace zento {

// Marks a widget as a form. The form classes below do it in their constructors; a window
// built on another Qt class calls it itself.
void Mark_As_Form(QWidget* widget);

// A widget marked as a form.
bool Is_Form(const QWidget* widget);

// The form of control: the control itself when it is a form, else the first form among
// its parents. A top-level window that is not marked (a plain QWidget or QDialog holding
// controls) is the form of what it holds; none when the chain ends without a form.
// This is the one lookup behind every "parent form" and "form of the panel" rule.
QWidget* Parent_Form_Of(const QWidget* control);

// A window or an embedded form.
class TFormBase : public QWidget {
 public:
  explicit TFormBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

// A modal window: exec() answers the window's modal result.
class TDialogBase : public QDialog {
 public:
  explicit TDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
};

}  // namespace zento
