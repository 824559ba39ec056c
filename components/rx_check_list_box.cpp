/*
 * Keeps a check state and an enabled flag in the data of each list item and draws both through a
 * delegate. Mouse and keyboard input goes through ToggleCheck or ApplyStateToAll to SetState,
 * which applies the radio rule and hands the write to Store_State, where OnStateChange fires.
 * Reading runs the other way: State takes the stored value and passes it through Read_State for
 * the current check kind. OnClickCheck follows operator input only, after the new states are
 * stored.
 */
#include "components/rx_check_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zento {

namespace {

// Both flags live in the item's own data, so they travel with the item when the list is sorted. An
// item that never got them reads as unchecked and enabled.
constexpr int State_Role = Qt::UserRole + 1;
constexpr int Enabled_Role = Qt::UserRole + 2;
// The check images are cells of 13 x 13 pixels.
constexpr int Check_Cell = 13;

// Draws an item: its check image in the check area at the left, then its text, grey when
// the item is disabled.
class TCheck_Item_Delegate : public QStyledItemDelegate {
 public:
  explicit TCheck_Item_Delegate(TRxCheckListBox& list) : QStyledItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const bool enabled = list_.ItemEnabled(row);
    QStyleOptionViewItem text_option = option;
    // The text starts 15 pixels in: for an item at x = 0 the check cell covers pixels 1 to 13 and
    // the text begins at 15.
    text_option.rect.setLeft(option.rect.left() + list_.Check_Width());
    if (!enabled) {
      const QColor grey = option.palette.color(QPalette::Disabled, QPalette::Text);
      text_option.palette.setColor(QPalette::Text, grey);
      // A selected item is painted with HighlightedText instead of Text, so this role has to
      // change too or the item would look enabled while selected.
      text_option.palette.setColor(QPalette::HighlightedText,
                                   option.palette.color(QPalette::Inactive, QPalette::HighlightedText));
    }
    if (list_.OnDrawItem) {
      // The handler may change pen, font or clipping; restoring the painter keeps that out of the
      // check image drawn next.
      painter->save();
      list_.OnDrawItem(row, *painter, text_option.rect, (option.state & QStyle::State_Selected) != 0);
      painter->restore();
    } else {
      QStyledItemDelegate::paint(painter, text_option, index);
    }

    QStyleOptionButton check;
    // Centred vertically with integer division: in a row 16 pixels high the cell starts (16 - 13)
    // / 2 = 1 pixel below the top.
    check.rect = QRect(option.rect.left() + 1, option.rect.top() + (option.rect.height() - Check_Cell) / 2,
                       Check_Cell, Check_Cell);
    check.palette = option.palette;
    check.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    const TCheckBoxState state = list_.State(row);
    check.state |= state == cbChecked ? QStyle::State_On : state == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
    QStyle* style = list_.style();
    switch (list_.CheckKind()) {
      case ckCheckBoxes:
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter, &list_);
        break;
      case ckRadioButtons:
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &check, painter, &list_);
        break;
      case ckCheckMarks:
        if (state != cbUnchecked) {
          // A tick, grey when grayed or disabled.
          painter->save();
          painter->setRenderHint(QPainter::Antialiasing);
          const bool grey = state == cbGrayed || !enabled;
          painter->setPen(QPen(option.palette.color(grey ? QPalette::Disabled : QPalette::Active, QPalette::Text), 2));
          const QRect r = check.rect;
          // Relative to the 13 x 13 cell the tick runs from (2, 6) down to (5, 10) and up to (11,
          // 2).
          const QPointF points[] = {{r.left() + 2.0, r.center().y() + 0.0},
                                    {r.left() + 5.0, r.bottom() - 2.0},
                                    {r.right() - 1.0, r.top() + 2.0}};
          painter->drawPolyline(points, 3);
          painter->restore();
        }
        break;
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The larger of the text height of "Wg" and the check cell, and the list's item height.
    const int text = option.fontMetrics.boundingRect(QStringLiteral("Wg")).height();
    // The base class's height is replaced, only its width is kept. With the list's item height at
    // 16 and a text height of 14 the row is 16; an item height of 5 would still leave 14.
    size.setHeight(std::max({text, Check_Cell, list_.ItemHeight()}));
    size.setWidth(size.width() + list_.Check_Width());
    return size;
  }

 private:
  TRxCheckListBox& list_;
};

}  // namespace

TRxCheckListBox::TRxCheckListBox(QWidget* parent) : TRxCustomListBox(parent) {
  setItemDelegate(new TCheck_Item_Delegate(*this));
  // Without tracking, move events arrive only while a button is held, and the hand cursor over the
  // check area would not appear.
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int TRxCheckListBox::Check_Width() const { return Check_Cell + 2; }

TCheckBoxState TRxCheckListBox::Stored_State(int index) const {
  const QListWidgetItem* it = item(index);
  if (!it) return cbUnchecked;
  const QVariant state = it->data(State_Role);
  return state.isValid() ? static_cast<TCheckBoxState>(state.toInt()) : cbUnchecked;
}

// Compares with the raw stored state, so writing the same state again fires nothing. The data is
// set before OnStateChange, so a handler already reads the new state.
void TRxCheckListBox::Store_State(int index, TCheckBoxState state) {
  QListWidgetItem* it = item(index);
  if (!it || Stored_State(index) == state) return;
  it->setData(State_Role, static_cast<int>(state));
  if (!Loading() && !Destroying() && OnStateChange) OnStateChange(this, index);
}

TCheckBoxState TRxCheckListBox::State(int index) const { return Read_State(Stored_State(index), check_kind_); }

void TRxCheckListBox::SetState(int index, TCheckBoxState state) {
  if (index < 0 || index >= count()) return;
  if (check_kind_ == ckRadioButtons) {
    if (state == cbGrayed) state = cbChecked;
    // A radio list keeps one item checked: its checked item cannot be cleared, and
    // checking another clears the rest.
    if (state == cbUnchecked) {
      if (State(index) == cbChecked) return;
    } else {
      // The others are cleared before the new item is checked. With item 0 checked, checking item
      // 2 fires OnStateChange for 0 and then for 2; during the first call CheckedIndex() is -1.
      for (int i = 0; i < count(); ++i)
        if (i != index) Store_State(i, cbUnchecked);
    }
  }
  Store_State(index, state);
}

bool TRxCheckListBox::ItemEnabled(int index) const {
  const QListWidgetItem* it = item(index);
  if (!it) return true;
  const QVariant enabled = it->data(Enabled_Role);
  return !enabled.isValid() || enabled.toBool();
}

void TRxCheckListBox::SetItemEnabled(int index, bool enabled) {
  if (QListWidgetItem* it = item(index)) it->setData(Enabled_Role, enabled);
}

int TRxCheckListBox::CheckedIndex() const {
  if (check_kind_ != ckRadioButtons) return -1;
  for (int i = 0; i < count(); ++i)
    if (State(i) == cbChecked) return i;
  return -1;
}

void TRxCheckListBox::SetCheckedIndex(int index) {
  if (check_kind_ == ckRadioButtons) SetState(index, cbChecked);
}

void TRxCheckListBox::SetCheckKind(TCheckKind kind) {
  if (kind == check_kind_) return;
  check_kind_ = kind;
  // While loading, the radio rule waits for Loaded, so that item 0 is not checked before the items
  // and their states are complete.
  if (!Loading()) Keep_One_Radio_Checked();
  viewport()->update();
}

void TRxCheckListBox::Loaded() { Keep_One_Radio_Checked(); }

// Repairs the stored states for the radio rule: with items 1 and 2 both checked, item 1 is kept
// and SetState clears item 2. An empty list gives -1 and stays as it is.
void TRxCheckListBox::Keep_One_Radio_Checked() {
  if (check_kind_ != ckRadioButtons) return;
  std::vector<TCheckBoxState> states;
  for (int i = 0; i < count(); ++i) states.push_back(State(i));
  const int keep = Radio_Checked_Index(states);
  if (keep >= 0) SetState(keep, cbChecked);
}

void TRxCheckListBox::ApplyStateToAll(TCheckBoxState state) {
  // One state for all items would contradict the single checked item of a radio list.
  if (check_kind_ == ckRadioButtons) return;
  for (int i = 0; i < count(); ++i)
    if (ItemEnabled(i)) SetState(i, state);
}

void TRxCheckListBox::ToggleCheck(int index) {
  if (index < 0 || index >= count() || !ItemEnabled(index)) return;
  SetState(index, Toggled_State(State(index), Grayed_Allowed(allow_grayed_, check_kind_)));
  // Fires even when the state stayed the same, as after a click on the checked item of a radio
  // list, where SetState returns early and OnStateChange stays silent.
  Fire(OnClickCheck, this);
}

// Takes viewport coordinates, and writes index only when it returns true. The item's visual
// rectangle moves with horizontal scrolling, so the area scrolls along with the check image.
bool TRxCheckListBox::In_Check_Area(const QPoint& p, int* index) const {
  const QModelIndex at = indexAt(p);
  if (!at.isValid()) return false;
  const QRect rect = visualRect(at);
  if (p.x() >= rect.left() + Check_Width()) return false;
  *index = at.row();
  return true;
}

void TRxCheckListBox::mousePressEvent(QMouseEvent* event) {
  // The base class goes first, so selection and current row are handled before the OnClickCheck
  // handlers run.
  TRxCustomListBox::mousePressEvent(event);
  int index = -1;
  if (event->button() == Qt::LeftButton && In_Check_Area(event->position().toPoint(), &index)) {
    ToggleCheck(index);
    viewport()->update();
  }
}

void TRxCheckListBox::mouseMoveEvent(QMouseEvent* event) {
  TRxCustomListBox::mouseMoveEvent(event);
  int index = -1;
  if (In_Check_Area(event->position().toPoint(), &index))
    viewport()->setCursor(Qt::PointingHandCursor);
  else
    viewport()->unsetCursor();
}

void TRxCheckListBox::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (event->key() == Qt::Key_Space) {
    // Without a current item the row is -1, which ToggleCheck ignores.
    ToggleCheck(currentRow());
  } else if (typed == QLatin1String("+") || typed == QLatin1String("-")) {
    if (check_kind_ == ckRadioButtons) return TRxCustomListBox::keyPressEvent(event);
    ApplyStateToAll(typed == QLatin1String("+") ? cbChecked : cbUnchecked);
    // Fires once for the whole list, while OnStateChange has fired for each item whose state
    // changed.
    Fire(OnClickCheck, this);
  } else {
    return TRxCustomListBox::keyPressEvent(event);
  }
  viewport()->update();
}

}  // namespace zento
