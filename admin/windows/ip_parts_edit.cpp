/*
 * Builds a row of four short line edits and takes over their key presses. For each key,
 * eventFilter copies the texts, focus, cursor and selection into a TIP_Parts_State, lets
 * IP_Parts_Key change that copy, and writes the result back to the edits. A key the logic does not
 * handle goes on to the line edit as usual. Part and Set_Part read and write the texts directly,
 * outside this path.
 */
#include "admin/windows/ip_parts_edit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "admin/windows/ip_parts_edit_logic.h"

namespace zento {

TIP_Parts_Edit::TIP_Parts_Edit(const std::array<QString, 4>& part_names, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (size_t i = 0; i < parts_.size(); ++i) {
    if (i > 0) row->addWidget(new QLabel(QStringLiteral("."), this));
    auto* part = new QLineEdit(this);
    part->setObjectName(part_names[i]);
    part->setMaxLength(3);
    part->setValidator(new QIntValidator(0, 255, part));  // what a paste may bring
    part->setAlignment(Qt::AlignCenter);
    part->setFixedWidth(part->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
    // The filter sees a key before the line edit does, which is what lets eventFilter swallow it.
    part->installEventFilter(this);
    row->addWidget(part);
    parts_[i] = part;
  }
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int TIP_Parts_Edit::Part(int index) const { return IP_Part_Value(parts_[static_cast<size_t>(index)]->text()); }

void TIP_Parts_Edit::Set_Part(int index, int value) {
  // setText does not consult the validator, so the caller has to pass 0..255.
  parts_[static_cast<size_t>(index)]->setText(QString::number(value));
}

int TIP_Parts_Edit::Focused_Part() const {
  // The part that has, or last had, the focus within this window.
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i] == window()->focusWidget()) return static_cast<int>(i);
  return -1;
}

bool TIP_Parts_Edit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  int focus = -1;
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i] == watched) focus = static_cast<int>(i);
  if (focus < 0) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Shortcuts such as copy and paste stay with the line edit; pasted text is then held by its
  // validator and maximum length.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    return QWidget::eventFilter(watched, event);

  TIP_Parts_State state;
  for (size_t i = 0; i < parts_.size(); ++i) state.Parts[i] = parts_[i]->text();
  QLineEdit* edit = parts_[static_cast<size_t>(focus)];
  state.Focus = focus;
  state.Cursor = edit->cursorPosition();
  // Without a selection the state keeps its defaults, -1 and 0, which the logic reads as none.
  if (edit->hasSelectedText()) {
    state.Sel_Start = edit->selectionStart();
    state.Sel_Length = static_cast<int>(edit->selectedText().size());
  }
  bool handled = false;
  if (key->key() == Qt::Key_Backspace)
    handled = IP_Parts_Key(state, TIP_Parts_Key::Backspace);
  else if (key->text().size() == 1)
    handled = IP_Parts_Key(state, TIP_Parts_Key::Character, key->text().at(0));
  if (!handled) return QWidget::eventFilter(watched, event);

  // Unchanged parts are left alone, since setText would clear their undo history and move their
  // cursor.
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i]->text() != state.Parts[i]) parts_[i]->setText(state.Parts[i]);
  QLineEdit* target = parts_[static_cast<size_t>(state.Focus)];
  // The focus moves before the selection is set. This focus reason does not make the edit select
  // its text by itself, as the Tab reason would.
  if (target != edit) target->setFocus(Qt::OtherFocusReason);
  if (state.Sel_Start >= 0 && state.Sel_Length > 0)
    target->setSelection(state.Sel_Start, state.Sel_Length);
  else
    target->setCursorPosition(state.Cursor);
  // A refused character also ends here, so the line edit never gets to insert it.
  return true;
}

}  // namespace zento
