#pragma once
// The check list of the forms: a list whose items carry a check box, a radio button or a
// check mark, each with a state and an enabled flag. A click on the check area or the
// space bar toggles the current item; "+" and "-" check or clear every enabled item.

#include <functional>

#include "components/notify_event.h"
#include "components/rx_check_list_box_logic.h"
#include "components/rx_custom_list_box.h"

class QPainter;

namespace zento {

class TRxCheckListBox : public TRxCustomListBox {
  Q_OBJECT
 public:
  explicit TRxCheckListBox(QWidget* parent = nullptr);

  TCheckKind CheckKind() const { return check_kind_; }
  void SetCheckKind(TCheckKind kind);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool on) { allow_grayed_ = on; }

  // Out-of-range indexes read unchecked and enabled and are not written.
  bool Checked(int index) const { return State(index) == cbChecked; }
  void SetChecked(int index, bool checked) { SetState(index, checked ? cbChecked : cbUnchecked); }
  TCheckBoxState State(int index) const;
  void SetState(int index, TCheckBoxState state);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  // The checked item of a radio list; -1 for the other kinds.
  int CheckedIndex() const;
  void SetCheckedIndex(int index);
  // Every enabled item gets the state (check boxes and check marks only).
  void ApplyStateToAll(TCheckBoxState state);
  // What a click on the check area does to the item.
  void ToggleCheck(int index);

  // The check area at the left of each item: the check cell and 2 pixels.
  int Check_Width() const;

  TNotifyEvent OnClickCheck;
  std::function<void(QObject* Sender, int Index)> OnStateChange;
  // A form's own painting of an item's text part (right of the check box); none: the
  // list's own.
  std::function<void(int Index, QPainter& Canvas, const QRect& Rect, bool Selected)> OnDrawItem;

 protected:
  void Loaded() override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TCheckBoxState Stored_State(int index) const;
  void Store_State(int index, TCheckBoxState state);
  void Keep_One_Radio_Checked();
  bool In_Check_Area(const QPoint& p, int* index) const;

  TCheckKind check_kind_ = ckCheckBoxes;
  bool allow_grayed_ = false;
};

}  // namespace zento
