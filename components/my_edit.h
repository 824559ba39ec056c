#pragma once
// TMyEdit: the one-line text field of every form. A line edit (with an optional edit mask)
// that follows the whole input convention (input_convention.h): Enter and the arrows move
// between fields, the focused field is yellow, typed letters can be turned into Greek or
// Latin ones and filtered, the text it reports can be trimmed, it can be set without its
// change event, and the clipboard actions have events of their own.

#include <QLineEdit>

#include "components/alignment.h"
#include "components/edit_mask_logic.h"
#include "components/input_convention.h"

namespace zento {

class TMyEdit : public QLineEdit, public TInputConvention {
 public:
  explicit TMyEdit(QWidget* parent = nullptr);

  // The text as read: trimmed as HowToTrim says; the field keeps what was typed.
  QString Text() const;
  // Sets the text; OnChange runs.
  void SetText(const QString& value);
  // Sets the text without OnChange (the handler stays assigned).
  void SetTextNoEvent(const QString& value);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);

  // The edit mask as stored windows write it (edit_mask_logic.h); empty for none.
  QString EditMask() const { return edit_mask_; }
  void SetEditMask(const QString& value);

  // Typed and written text is turned to this case.
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase value);

  // Select the whole text on entry (not when the entry came by a mouse click).
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool value) { auto_select_ = value; }
  // Without AutoSelect the caret goes to the end of the text on entry.
  bool GotoEnd() const { return goto_end_; }
  void SetGotoEnd(bool value) { goto_end_ = value; }

  // A Tag of the window's own (the time edit's marks an unsaved change above 0).
  int Tag = 0;

  TNotifyEvent OnChange;
  TNotifyEvent OnPaste;
  TNotifyEvent OnCut;
  TNotifyEvent OnClear;
  TNotifyEvent OnUndo;

  // The clipboard actions, as the keys and the context menu run them.
  void PasteFromClipboard();
  void CutToClipboard();
  void ClearSelection();
  void Undo();

  void setVisible(bool visible) override;

 protected:
  // The raw text of the field (the mask's blanks as blanks, literals as the mask keeps
  // them); Text() trims it.
  QString Platform_Text() const;

  // A derived field's own key handling, before the typed-character rules; true when it
  // consumed the key.
  virtual bool Own_Key_Press(QKeyEvent* event);
  // Whether paste and cut may act at all (the time edit: only while its editor is on).
  virtual bool Clipboard_Allowed() const { return true; }

  // Hands a key to the line edit, with the text the rules left.
  void Pass_Key(QKeyEvent* event, const QString& text);

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void dropEvent(QDropEvent* event) override;

  TCaretState Convention_Caret() const override;
  QString Convention_Text() const override { return Text(); }

 private:
  bool Clipboard_Key(QKeyEvent* event);

  QString Cased(const QString& text) const;

  TAlignment alignment_ = taLeftJustify;
  TEditCharCase char_case_ = ecNormal;
  QString edit_mask_;
  TEditMask mask_;
  bool auto_select_ = true;
  bool goto_end_ = true;
};

}  // namespace zento
