#pragma once
// TMyMemo: the multi-line text field of the forms (notes, messages). Where Enter moves on
// (EnterAsTab), Shift+Enter breaks the line at the caret; Up on the first line and Down
// on the last move between fields; it can grow to GrowHeight while focused or hovered;
// while its text is changed it is framed (Shape1_Visible). It carries the input
// convention (input_convention.h) with the memo's variant: moves start from the form's
// active control, a read-only memo keeps its colours on entry, a disabled one is silver.

#include <QPlainTextEdit>

#include "components/field_control.h"
#include "components/input_convention.h"

namespace zento {

class TMyMemo : public QPlainTextEdit, public TInputConvention, public TModified_Control {
  Q_OBJECT

 public:
  explicit TMyMemo(QWidget* parent = nullptr);
  ~TMyMemo() override;

  QString Text() const { return toPlainText(); }
  void SetText(const QString& text) { setPlainText(text); }
  QStringList Lines() const;
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool value) { setReadOnly(value); }
  // Typed letters are turned to this case.
  TEditCharCase CharCase() const { return char_case_; }
  void SetCharCase(TEditCharCase value) { char_case_ = value; }
  // Select the whole text on entry by the keyboard; off: the caret goes to the end.
  bool AutoSelect() const { return auto_select_; }
  void SetAutoSelect(bool value) { auto_select_ = value; }
  // While focused or hovered the memo is GrowHeight high (when above 0) and in front;
  // otherwise the height it was built with.
  bool GrowAuto = false;
  int GrowHeight = 0;
  int Rest_Height() const { return rest_height_; }

  bool Modified() const { return document()->isModified(); }
  void SetModified(bool value);
  bool Has_Modified_Mark() const override { return Modified(); }
  void Reset_Modified_Mark() override { SetModified(false); }

  TNotifyEvent OnChange;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  void setVisible(bool visible) override;

 protected:
  void Loaded() override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool Convention_Read_Only() const override { return isReadOnly(); }

 private:
  // The caret can go no further that way: it stands on the first (last) shown line.
  bool Caret_On_Edge_Line(QTextCursor::MoveOperation way) const;
  void Grow();
  void Shrink();

  TEditCharCase char_case_ = ecNormal;
  bool auto_select_ = false;
  int rest_height_ = 0;
};

}  // namespace zento
