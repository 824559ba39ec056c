/*
 * A line edit whose keys, focus changes and clipboard actions pass through the shared input
 * convention before Qt's own handling. Keys, the context menu, the middle button and drops are
 * held to the same paste conditions. Text written by code or typed goes through Cased, while
 * reading goes through Platform_Text and then the trimming, so the field itself keeps its blanks.
 */
#include "components/my_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>

#include "components/control_events.h"
#include "platform/format_settings.h"

namespace zento {

TMyEdit::TMyEdit(QWidget* parent) : QLineEdit(parent), TInputConvention(this, [] {
                                                          // Built by a lambda called on the spot, because the
                                                          // base needs the finished variant before the
                                                          // constructor's body runs.
                                                          TConventionVariant variant;
                                                          variant.escape_dropped = true;
                                                          return variant;
                                                        }()) {
  connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange, this); });
}

QString TMyEdit::Platform_Text() const {
  if (mask_.qt_mask.isEmpty()) return QLineEdit::text();
  // With a mask QLineEdit::text() drops the blank positions, so the text is rebuilt from what is
  // displayed.
  return Masked_Text(displayText(), mask_);
}

QString TMyEdit::Text() const { return Trim_Text(Platform_Text(), HowToTrim()); }

QString TMyEdit::Cased(const QString& text) const { return In_Char_Case(text, char_case_); }

void TMyEdit::SetCharCase(TEditCharCase value) {
  // Stored before the text is set again, since Cased reads it. The existing text is converted at
  // once, except for ecNormal, which leaves it alone.
  char_case_ = value;
  Set_Upper_Case_Input(value == ecUpperCase);
  if (value != ecNormal) setText(Cased(QLineEdit::text()));
}

void TMyEdit::SetText(const QString& value) { setText(Cased(value)); }

void TMyEdit::SetTextNoEvent(const QString& value) {
  // The textChanged connection stays in place and finds OnChange empty during the write. The guard
  // puts the handler back on leaving the scope, even by an exception.
  TNotifyEvent handler = std::move(OnChange);
  OnChange = nullptr;
  const auto restore = qScopeGuard([&] { OnChange = std::move(handler); });
  setText(Cased(value));
}

void TMyEdit::SetAlignment(TAlignment value) {
  alignment_ = value;
  setAlignment(Horizontal_Alignment(value) | Qt::AlignVCenter);
}

void TMyEdit::SetEditMask(const QString& value) {
  edit_mask_ = value;
  const auto settings = Format_Settings();
  // The separators are read at this moment; a later change of the format settings reaches the mask
  // only when it is set again.
  mask_ = Translate_Edit_Mask(value, settings->TimeSeparator, settings->DateSeparator);
  setInputMask(mask_.qt_mask);
}

TCaretState TMyEdit::Convention_Caret() const {
  TCaretState caret = TInputConvention::Convention_Caret();
  caret.masked = !mask_.qt_mask.isEmpty();
  return caret;
}

bool TMyEdit::Own_Key_Press(QKeyEvent*) { return false; }

void TMyEdit::Pass_Key(QKeyEvent* event, const QString& typed) {
  Pass_Key_As(event, Cased(typed), [this](QKeyEvent* key) { QLineEdit::keyPressEvent(key); });
}

bool TMyEdit::Clipboard_Key(QKeyEvent* event) {
  // Paste, cut and undo are taken from QLineEdit so that their events fire. The key counts as
  // consumed even when the action is refused; otherwise the line edit would carry it out itself.
  // Copy is not caught here.
  if (event == QKeySequence::Paste) {
    PasteFromClipboard();
  } else if (event == QKeySequence::Cut) {
    CutToClipboard();
  } else if (event == QKeySequence::Undo) {
    Undo();
  } else {
    return false;
  }
  event->accept();
  return true;
}

void TMyEdit::PasteFromClipboard() {
  if (!Convention_May_Paste() || !Clipboard_Allowed()) return;
  paste();
  Fire(OnPaste, this);
}

void TMyEdit::CutToClipboard() {
  if (!Clipboard_Allowed()) return;
  cut();
  Fire(OnCut, this);
}

void TMyEdit::ClearSelection() {
  // Clearing removes the selection only (del() alone would take the next character).
  if (hasSelectedText()) del();
  // Fires even when nothing was selected.
  Fire(OnClear, this);
}

void TMyEdit::Undo() {
  undo();
  Fire(OnUndo, this);
}

void TMyEdit::keyPressEvent(QKeyEvent* event) {
  // The order matters: clipboard keys go first, then the convention's key-down rules, then a
  // derived field's keys, and last the character rules, which may change the typed text. Each step
  // can end the handling, and only what remains reaches the line edit.
  if (Clipboard_Key(event)) return;
  if (Convention_Key_Down(event)) return;
  if (Own_Key_Press(event)) return;
  QString text;
  if (Convention_Key_Press(event, &text)) return;
  Pass_Key(event, text);
}

void TMyEdit::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  QLineEdit::focusInEvent(event);
  if (auto_select_) {
    // A mouse click keeps the caret where the user put it.
    if (event->reason() != Qt::MouseFocusReason) selectAll();
  } else {
    // QLineEdit selects everything itself when focus comes by Tab, so that selection has to be
    // undone here.
    deselect();
    // Counts the trimmed text: when trailing blanks are trimmed, "ab" followed by two blanks puts
    // the caret at 2, not 4.
    if (goto_end_) setCursorPosition(static_cast<int>(Text().size()));
  }
  Convention_After_Focus_In();
}

void TMyEdit::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  QLineEdit::focusOutEvent(event);
}

void TMyEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  Convention_Change(event);
}

void TMyEdit::setVisible(bool visible) {
  // Read before the base call, which changes it; the convention needs the earlier state to
  // recognise a change.
  const bool was_hidden = isHidden();
  QLineEdit::setVisible(visible);
  Convention_Visibility_Changed(was_hidden);
}

void TMyEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The menu's actions go through the same clipboard steps as the keys.
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const QList<QAction*> actions = menu->actions();
  for (QAction* action : actions) {
    // Qt's standard actions are recognised by object name. Those not matched below leave step
    // empty and keep Qt's behaviour.
    const QString name = action->objectName();
    std::function<void()> step;
    if (name == QLatin1String("edit-paste")) {
      step = [this] { PasteFromClipboard(); };
      if (!Convention_May_Paste() || !Clipboard_Allowed()) action->setEnabled(false);
    } else if (name == QLatin1String("edit-cut")) {
      step = [this] { CutToClipboard(); };
      if (!Clipboard_Allowed()) action->setEnabled(false);
    } else if (name == QLatin1String("edit-delete")) {
      step = [this] { ClearSelection(); };
    } else if (name == QLatin1String("edit-undo")) {
      step = [this] { Undo(); };
    }
    if (step) {
      // Removes Qt's own connection first; otherwise one choice would act twice, once without the
      // checks and events.
      action->disconnect();
      connect(action, &QAction::triggered, this, step);
    }
  }
  menu->popup(event->globalPos());
}

void TMyEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection on X11: a paste like any other.
  if (event->button() == Qt::MiddleButton && (!Convention_May_Paste() || !Clipboard_Allowed())) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
  // Only where the platform has a selection clipboard does the middle button paste, so elsewhere
  // no event fires.
  if (event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) Fire(OnPaste, this);
}

void TMyEdit::dropEvent(QDropEvent* event) {
  if (!Convention_May_Paste() || !Clipboard_Allowed()) {
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}

}  // namespace zento
