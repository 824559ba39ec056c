/*
 * A single-selection list that joins QListWidget to the key, focus and colour rules of
 * TInputConvention. The event handlers let those rules act around the list's own handling, and the
 * key and mouse handlers compare ItemIndex() before and after it to decide what to fire. Rows are
 * painted by TItemDelegate, which hands them to Draw_Item unless the style is lbStandard. Setters
 * store their value and then ask for a new layout where sizes depend on it, or just a repaint
 * where they do not.
 */
#include "components/my_custom_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zento {

namespace my_custom_list_box {

// A list has no text to edit, so the text switches are off. The result is handed to
// TInputConvention once, at construction.
TConventionVariant List_Box_Variant() {
  TConventionVariant variant;
  variant.has_text = false;
  variant.text_rules = false;
  variant.has_updown_type = false;
  variant.enter_target_needs_enabled = true;
  variant.move_from_active_control = true;
  variant.arrows_need_enabled = true;
  variant.escape_consumed = false;
  variant.list_box_colors = true;
  variant.has_frame = true;
  return variant;
}

// Paints the items of the owner-draw styles through the list's own drawing.
class TItemDelegate : public QStyledItemDelegate {
 public:
  explicit TItemDelegate(TMyCustomListBox* list) : QStyledItemDelegate(list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (list_->Style() == lbStandard) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    // Draw_Item and its handler change the font, pen and brush; without the save and restore these
    // would carry over to the next item.
    painter->save();
    list_->Draw_Item(*painter, index.row(), option.rect, (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (list_->Style() == lbStandard) return size;
    // Only the width comes from the standard hint; the height is the same for every row of an
    // owner-draw style.
    return {size.width(), list_->ItemHeight()};
  }

 private:
  TMyCustomListBox* list_;
};

Qt::Alignment Vertical_Of(TTextLayout layout) {
  switch (layout) {
    case tlTop: return Qt::AlignTop;
    case tlBottom: return Qt::AlignBottom;
    case tlCenter: break;
  }
  return Qt::AlignVCenter;
}

}  // namespace my_custom_list_box

TMyCustomListBox::TMyCustomListBox(QWidget* parent)
    : QListWidget(parent), TInputConvention(this, my_custom_list_box::List_Box_Variant()) {
  SetUpDown(false);
  SetDisabledColor(clBtnFace);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The view does not take ownership of a delegate. It is freed because its constructor makes the
  // list its parent.
  setItemDelegate(new my_custom_list_box::TItemDelegate(this));
  setUniformItemSizes(true);
  Apply_Scroll_Bars();
  SetColor(LeaveColor());
}

TMyCustomListBox::~TMyCustomListBox() {
  // The base classes are torn down after this body, so the handlers are emptied here, before that
  // begins.
  Begin_Destroying();
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

QStringList TMyCustomListBox::Items() const {
  QStringList items;
  for (int i = 0; i < count(); ++i) items << item(i)->text();
  return items;
}

void TMyCustomListBox::SetItems(const QStringList& items) {
  // Clearing drops the selection too, so ItemIndex() is -1 afterwards. No OnClick or OnChange is
  // fired from here.
  clear();
  addItems(items);
}

int TMyCustomListBox::ItemIndex() const {
  // Reads the selection and not the current row, because the view can have a current item while
  // nothing is selected.
  const QList<QListWidgetItem*> selected = selectedItems();
  return selected.isEmpty() ? -1 : row(selected.first());
}

void TMyCustomListBox::SetItemIndex(int index) {
  if (index < 0 || index >= count()) {
    // No current item either: the next arrow key selects the first item.
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    return;
  }
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void TMyCustomListBox::SetStyle(TListBoxStyle style) {
  style_ = style;
  Apply_Layout();
}

void TMyCustomListBox::SetItemHeight(int height) {
  // A height of zero or less is ignored and the previous one stays.
  if (height <= 0) return;
  item_height_ = height;
  Apply_Layout();
}

void TMyCustomListBox::SetColumns(int columns) {
  columns_ = qMax(0, columns);
  Apply_Layout();
}

// Called after each change of style, item height or columns, and on a resize while there are
// columns, because the cell width depends on the viewport.
void TMyCustomListBox::Apply_Layout() {
  setFlow(QListView::TopToBottom);
  setWrapping(columns_ > 0);
  setResizeMode(QListView::Adjust);
  if (columns_ > 0) {
    // A viewport of 300 with 3 columns gives 100 each. The lower bound of 1 keeps the grid size
    // from becoming empty, which would switch the grid layout off.
    const int width = qMax(1, viewport()->width() / columns_);
    setGridSize(QSize(width, item_height_));
  } else {
    // An empty size switches the grid off, and the rows take their size from the delegate again.
    setGridSize(QSize());
  }
  doItemsLayout();
  viewport()->update();
}

void TMyCustomListBox::SetScrollBars(TScrollStyle value) {
  scroll_bars_ = value;
  Apply_Scroll_Bars();
}

void TMyCustomListBox::Apply_Scroll_Bars() {
  const bool vertical = scroll_bars_ == ssVertical || scroll_bars_ == ssBoth;
  const bool horizontal = scroll_bars_ == ssHorizontal || scroll_bars_ == ssBoth;
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  // With both bars off the user has no bar to scroll back with, so the view returns to the left
  // edge.
  if (scroll_bars_ == ssNone) horizontalScrollBar()->setValue(0);
}

void TMyCustomListBox::SetBorderStyle(TBorderStyle value) {
  border_style_ = value;
  setFrameShape(value == bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMyCustomListBox::SetAlignment(TAlignment value) {
  alignment_ = value;
  // Row sizes do not depend on this value, so a repaint is enough. The same holds for the setters
  // that follow, up to the vertical line.
  viewport()->update();
}

void TMyCustomListBox::SetLayout(TTextLayout value) {
  layout_ = value;
  viewport()->update();
}

void TMyCustomListBox::SetSelectedColor(TColor value) {
  selected_color_ = value;
  viewport()->update();
}

void TMyCustomListBox::SetSelectedFontColor(TColor value) {
  selected_font_color_ = value;
  viewport()->update();
}

void TMyCustomListBox::SetSelectedUnderline(bool value) {
  selected_underline_ = value;
  viewport()->update();
}

void TMyCustomListBox::SetDrawVertLine(bool value) {
  draw_vert_line_ = value;
  viewport()->update();
}

void TMyCustomListBox::SetVertLineLeft(int value) {
  vert_line_left_ = value;
  viewport()->update();
}

bool TMyCustomListBox::Shape1_Always_Visible() const { return Shape1() != nullptr && Shape1()->Always(); }

void TMyCustomListBox::SetShape1_Always_Visible(bool value) {
  if (Shape1() != nullptr) Shape1()->SetAlways(value);
}

// Font, pen and brush are set before anything else, so an OnDrawItem handler starts with the
// colours that fit the item's selected state.
void TMyCustomListBox::Draw_Item(QPainter& canvas, int index, const QRect& rect, bool selected) {
  QFont item_font = font();
  if (selected && selected_underline_) item_font.setUnderline(true);
  canvas.setFont(item_font);
  const QColor background = To_QColor(selected ? selected_color_ : Color());
  canvas.setPen(To_QColor(selected ? selected_font_color_ : FontColor()));
  canvas.setBrush(background);
  QRect box = rect.adjusted(0, 0, -1, 0);
  // A negative index stands for no item: just the background is painted and the handler is not
  // called.
  if (index < 0) {
    canvas.fillRect(box, background);
    return;
  }
  // The handler replaces all the drawing below, the background fill included.
  if (OnDrawItem) {
    OnDrawItem(this, index, canvas, box, selected);
    return;
  }
  // Without a border the fill leaves a free edge. A row of 100 by 20 at 0, 0 is filled from 1 to
  // 98 across and from 1 to 18 down.
  if (selected_color_ != Color() && border_style_ == bsNone) box.adjust(1, 1, 0, -1);
  canvas.fillRect(box, background);
  if (QListWidgetItem* entry = item(index)) {
    const bool right_to_left = layoutDirection() == Qt::RightToLeft;
    // The gap of 2 pixels goes on the side where reading starts.
    const QRect text_box = right_to_left ? box.adjusted(0, 0, -2, 0) : box.adjusted(2, 0, 0, 0);
    const int flags = static_cast<int>(Horizontal_Alignment(alignment_) | my_custom_list_box::Vertical_Of(layout_)) |
                      Qt::TextSingleLine | Qt::TextExpandTabs;
    canvas.drawText(text_box, flags, entry->text());
  }
  if (draw_vert_line_) canvas.drawLine(vert_line_left_, box.top(), vert_line_left_, box.bottom());
}

void TMyCustomListBox::Click() { Fire(OnClick, this); }

void TMyCustomListBox::Loaded() {
  TInputConvention::Loaded();
  // The range is tested first because SetItemIndex would clear the selection for an index outside
  // it.
  if (open_item_index_ >= 0 && open_item_index_ < count()) SetItemIndex(open_item_index_);
  if (IntegralHeight && height() == 0) resize(width(), item_height_);
}

void TMyCustomListBox::keyPressEvent(QKeyEvent* event) {
  // Each of these three checks can use up the key, and then the list neither moves its selection
  // nor fires anything.
  if (Convention_Key_Down(event)) return;
  QString text;
  if (Convention_Key_Press(event, &text)) return;
  if (Own_Key(event)) return;
  const int before = ItemIndex();
  QListWidget::keyPressEvent(event);
  if (ItemIndex() != before) {
    Click();
    Fire(OnChange, this);
  }
}

void TMyCustomListBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QListWidget::mousePressEvent(event);
    return;
  }
  // Set even when the press may not select, so the moves that follow count as a drag begun in the
  // list.
  left_pressed_ = true;
  if (!May_Press_Select()) {
    // Only the focus: the selection stays.
    if (focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  const int before = ItemIndex();
  QListWidget::mousePressEvent(event);
  if (ItemIndex() != before) {
    Click();
    Fire(OnChange, this);
  }
}

void TMyCustomListBox::mouseMoveEvent(QMouseEvent* event) {
  // Only a drag with the left button that went down in the list reaches the items.
  if (!left_pressed_) {
    event->accept();
    return;
  }
  const int before = ItemIndex();
  if (May_Press_Select()) QListWidget::mouseMoveEvent(event);
  // Click needs a changed index, while OnChange fires for every move of the drag.
  if (ItemIndex() != before) Click();
  Fire(OnChange, this);
}

void TMyCustomListBox::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  // Releasing another button does not end a drag with the left one.
  if (event->button() == Qt::LeftButton) left_pressed_ = false;
}

void TMyCustomListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends the second press of a double click here and not to mousePressEvent, so the refusal
  // has to be repeated.
  if (event->button() == Qt::LeftButton && !May_Press_Select()) {
    event->accept();
    return;
  }
  QListWidget::mouseDoubleClickEvent(event);
}

void TMyCustomListBox::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  // The base call comes before the reset below, since it is what makes an item current.
  QListWidget::focusInEvent(event);
  // The view makes its first item current on entry; a list with no selection keeps none.
  if (ItemIndex() < 0) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  Convention_After_Focus_In();
}

void TMyCustomListBox::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  QListWidget::focusOutEvent(event);
}

void TMyCustomListBox::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  Convention_Change(event);
}

void TMyCustomListBox::paintEvent(QPaintEvent* event) {
  // The items are painted first, otherwise they would cover the line. Drawn here, it also runs
  // through the space below the last item, which Draw_Item does not reach.
  QListWidget::paintEvent(event);
  if (!draw_vert_line_) return;
  QPainter painter(viewport());
  painter.setPen(To_QColor(FontColor()));
  painter.drawLine(vert_line_left_, 1, vert_line_left_, viewport()->height() - 1);
}

void TMyCustomListBox::resizeEvent(QResizeEvent* event) {
  QListWidget::resizeEvent(event);
  if (columns_ > 0) Apply_Layout();
}

}  // namespace zento
