/*
 * Runs the data grid's in-place cell editor together with its button and the popups behind it.
 * UpdateContents chooses an edit style from the current column, and SetEditStyle turns the style
 * into one active popup, created on first need and then kept. DropDown fills, sizes and places
 * that popup; CloseUp reads the choice, hides the popup and writes to the field. Key, mouse and
 * focus handlers all come down to these two calls, and list_visible_ tells them which state they
 * are in. Keyboard focus stays with the editor while a list is open, so it forwards the keys the
 * list needs.
 */
#include "components/my_db_grid_inplace_edit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

#include <algorithm>

#include "components/my_custom_db_grid.h"
#include "components/popup_calendar.h"
#include "platform/date_time.h"
#include "platform/format_settings.h"

namespace zento {

// ---- TPopupListbox ----

TPopupListbox::TPopupListbox(QWidget* editor)
    : QListWidget(editor) {
  // The window must not activate or take focus: the editor would get a focusOutEvent, and that
  // closes the list.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint |
                 Qt::BypassWindowManagerHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hide();
}

void TPopupListbox::Set_Item_Height(int height) {
  item_height_ = std::max(1, height);
  // Only items already present get the height, so a list filled with addItems needs this call
  // afterwards.
  for (int i = 0; i < count(); ++i) item(i)->setSizeHint(QSize(0, item_height_));
}

void TPopupListbox::Search_Key(QChar ch) {
  if (ch == QChar(8) || ch == QChar(27)) {
    search_.clear();
    return;
  }
  if (ch.unicode() < 32) return;
  // The timer is invalid until the first key, hence the validity test before elapsed. It restarts
  // on each character, so the two seconds count from the last one typed.
  if (!last_key_.isValid() || last_key_.elapsed() > 2000) search_.clear();
  last_key_.start();
  // Past 32 characters further ones are ignored, and the search goes on with the first 32.
  if (search_.size() < 32) search_ += ch;
  // With "Blue" and "Brown" in the list, "b" selects Blue and "br" selects Brown. A following "x"
  // matches nothing and leaves Brown selected.
  for (int i = 0; i < count(); ++i)
    if (item(i)->text().startsWith(search_, Qt::CaseInsensitive)) {
      setCurrentRow(i);
      return;
    }
}

bool TPopupListbox::Selected_Text(QString& text) const {
  // An item can be current without being selected, so both are tested.
  const QListWidgetItem* selected = currentRow() >= 0 && item(currentRow())->isSelected() ? item(currentRow()) : nullptr;
  if (!selected) return false;
  text = selected->text();
  return true;
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* event) {
  // The base class goes first so that the selection is settled before the callback, which may
  // close the list and read it.
  QListWidget::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && OnListMouseUp)
    OnListMouseUp(viewport()->rect().contains(viewport()->mapFrom(this, event->position().toPoint())));
}

// ---- TMyPopupDataList ----

void TMyPopupDataList::Show_Records(TDataSet* data_set, const QString& key_field, const QString& list_field,
                                    uint32_t) {
  // Clearing comes before the checks, so an inactive dataset or an unknown field leaves an empty
  // list and not the previous records.
  clear();
  keys_.clear();
  if (!data_set || !data_set->Active()) return;
  const TField* key = data_set->FindField(key_field);
  const TField* shown = data_set->FindField(list_field);
  if (!key || !shown) return;
  // The loop below walks loaded records only, so they are all fetched first.
  data_set->Fetch_To(INT_MAX - 1);
  for (int i = 0; i < data_set->Loaded_Record_Count(); ++i) {
    // The reader must stay in scope while both fields are read, because it is what ties them to
    // row i.
    TDataSet::TRowReader reader(*data_set, i);
    auto* entry = new QListWidgetItem(shown->DisplayText(), this);
    entry->setSizeHint(QSize(0, Item_Height()));
    // Keys are added in step with the items: keys_[n] belongs to row n, and KeyValue and
    // SetKeyValue rely on that.
    keys_.push_back(key->Value());
  }
}

void TMyPopupDataList::Release() {
  clear();
  keys_.clear();
}

FbValue TMyPopupDataList::KeyValue() const {
  const int row = currentRow();
  // Without a selected row the result is a default FbValue.
  return row >= 0 && static_cast<size_t>(row) < keys_.size() && item(row)->isSelected() ? keys_[static_cast<size_t>(row)]
                                                                                        : FbValue();
}

void TMyPopupDataList::SetKeyValue(const FbValue& key) {
  // Keys are compared by their text, so values of different types match when they print alike. The
  // first match wins; a null key matches nothing and clears the current row.
  for (size_t i = 0; i < keys_.size(); ++i)
    if (!key.isNull() && keys_[i].toString() == key.toString()) {
      setCurrentRow(static_cast<int>(i));
      return;
    }
  setCurrentRow(-1);
}

// ---- TMyDBGridInplaceEdit ----

TMyDBGridInplaceEdit::TMyDBGridInplaceEdit(QWidget* parent)
    : TMyInplaceEdit(parent), button_width_(style()->pixelMetric(QStyle::PM_ScrollBarExtent)) {
  // Without tracking, move events come only while a button is held, and the cursor could not
  // change when the pointer merely passes over the button.
  setMouseTracking(true);
}

TMyDBGridInplaceEdit::~TMyDBGridInplaceEdit() = default;

// The cast is unchecked, so this editor must live in a TMyCustomDBGrid. A null grid stays null,
// which callers test for.
TMyCustomDBGrid* TMyDBGridInplaceEdit::DBGrid() const { return static_cast<TMyCustomDBGrid*>(Grid()); }

void TMyDBGridInplaceEdit::SetEditStyle(TEditStyle style) {
  // UpdateContents calls this on every refresh; an unchanged style must leave an open list alone.
  if (style == edit_style_) return;
  // This has to happen before active_list_ changes, because CloseUp hides whichever popup
  // active_list_ points to.
  if (list_visible_) CloseUp(false, false);
  edit_style_ = style;
  switch (style) {
    case esPickList:
      if (!pick_list_) {
        pick_list_ = new TPopupListbox(this);
        // A release inside the list accepts the item and moves to the next column; one outside
        // closes the list and changes nothing.
        pick_list_->OnListMouseUp = [this](bool inside) { CloseUp(inside, inside); };
      }
      active_list_ = pick_list_;
      break;
    case esDataList:
      if (!data_list_) {
        data_list_ = new TMyPopupDataList(this);
        data_list_->OnListMouseUp = [this](bool inside) { CloseUp(inside, inside); };
      }
      active_list_ = data_list_;
      break;
    case esDate:
      if (!calendar_) {
        calendar_ = Create_Popup_Calendar(this, layoutDirection());
        Setup_Popup_Calendar(calendar_, Mon, Day_Bit(Sat) | Day_Bit(Sun), clRed, {}, true);
        calendar_->OnCloseUp = [this](TPopupWindow*, bool accept) { CloseUp(accept, accept); };
      }
      active_list_ = calendar_;
      break;
    case esSimple:
    case esEllipsis:
      active_list_ = nullptr;
      break;
  }
  // The text margins depend on the style, so they are worked out again once it has changed.
  BoundsChanged();
  update();
}

void TMyDBGridInplaceEdit::UpdateContents() {
  TMyCustomDBGrid* grid = DBGrid();
  if (grid) {
    TMyColumn* column = grid->Column_Of(grid->Col());
    // Edit_Style_Of uses this flag for lookup columns only; the other styles look at the column's
    // own read-only state.
    const bool writable = !grid->ReadOnly() && grid->DataLink().Active() && !grid->DataLink().ReadOnly;
    SetEditStyle(Edit_Style_Of(column, writable));
    if (column) {
      // Only the attributes set below come from the column; whatever else the editor's font holds
      // is kept.
      QFont own = font();
      const QFont wanted = column->Font();
      own.setFamily(wanted.family());
      own.setPointSizeF(wanted.pointSizeF());
      own.setBold(wanted.bold());
      own.setItalic(wanted.italic());
      own.setUnderline(wanted.underline());
      own.setStrikeOut(wanted.strikeOut());
      setFont(own);
    }
  }
  // The base class loads the cell last, when style, margins and font already fit the column.
  TMyInplaceEdit::UpdateContents();
}

QRect TMyDBGridInplaceEdit::ButtonRect() const {
  // The empty rectangle contains no point, so hit tests against the button fail by themselves for
  // a simple editor.
  if (edit_style_ == esSimple) return {};
  if (layoutDirection() == Qt::RightToLeft) return QRect(0, 0, button_width_, height());
  return QRect(width() - button_width_, 0, button_width_, height());
}

void TMyDBGridInplaceEdit::BoundsChanged() {
  TMyInplaceEdit::BoundsChanged();
  const bool raised = Grid() && Grid()->RaiseCells();
  const int button = edit_style_ == esSimple ? 0 : button_width_;
  // With raised cells and a 17 pixel button the margins are 4 left, 3 top and 19 right; a flat,
  // simple editor gets 2, 2 and 2.
  setTextMargins(2 + (raised ? 2 : 0), 2 + (raised ? 1 : 0), 2 + button, 0);
}

void TMyDBGridInplaceEdit::TrackButton(QPoint point) {
  const bool now = ButtonRect().contains(point);
  // Repaints only when the pointer crosses the button's edge. The button springs up when the
  // pointer is dragged off it and goes down again on return, and mouseReleaseEvent judges the
  // click by that last state.
  if (now == pressed_) return;
  pressed_ = now;
  update(ButtonRect());
}

void TMyDBGridInplaceEdit::Stop_Tracking() {
  tracking_ = false;
  if (pressed_) {
    pressed_ = false;
    update(ButtonRect());
  }
}

void TMyDBGridInplaceEdit::Place_List(QWidget* list) {
  const QPoint below = mapToGlobal(QPoint(0, height()));
  const QScreen* screen = this->screen();
  const int bottom = screen ? screen->availableGeometry().bottom() : INT_MAX;
  QPoint at = below;
  // The list must have its final size by now. With the editor's lower edge at 700, a list 100 high
  // and a screen bottom of 767, 800 is too far down, so the list ends at the editor's top edge
  // instead.
  if (below.y() + list->height() > bottom) at = mapToGlobal(QPoint(0, -list->height()));
  list->move(at);
}

void TMyDBGridInplaceEdit::DropDown() {
  TMyCustomDBGrid* grid = DBGrid();
  if (list_visible_ || !active_list_ || !grid) return;
  TMyColumn* column = grid->Column_Of(grid->Col());
  TField* field = column ? column->Field() : nullptr;
  if (!field) return;
  if (active_list_ == data_list_) {
    data_list_->setFont(font());
    data_list_->setPalette(palette());
    // The height comes before Show_Records, which gives it to each item as the item is created.
    data_list_->Set_Item_Height(QFontMetrics(font()).height() + 2);
    // Of a composite key such as "A;B" only the first field, "A", is used, and CloseUp picks its
    // key field the same way.
    const QString key_field = field->LookupKeyFields.split(QLatin1Char(';')).value(0).trimmed();
    data_list_->Show_Records(field->LookupDataSet, key_field, field->LookupResultField, column->DropDownRows);
    data_list_->resize(width(), Pick_List_Height(data_list_->count(), column->DropDownRows, data_list_->Item_Height()));
    const QString own_key = field->KeyFields.split(QLatin1Char(';')).value(0).trimmed();
    // The record's own key value preselects the matching lookup record, which is possible only
    // once the list is filled.
    data_list_->SetKeyValue(field->DataSet().FieldValue(own_key));
    Place_List(data_list_);
    data_list_->show();
  } else if (active_list_ == pick_list_) {
    pick_list_->setFont(font());
    pick_list_->setPalette(palette());
    pick_list_->clear();
    pick_list_->addItems(column->PickList());
    // This follows addItems because it sets the height on existing items, the reverse of the data
    // list's order.
    pick_list_->Set_Item_Height(QFontMetrics(font()).height() + 2);
    int widest = width();
    const QFontMetrics metrics(font());
    // The list is never narrower than the editor: a text 120 pixels wide in an editor of 100 gives
    // a list of 128.
    for (const QString& item : column->PickList()) widest = std::max(widest, metrics.horizontalAdvance(item) + 8);
    pick_list_->resize(widest, Pick_List_Height(pick_list_->count(), column->DropDownRows, pick_list_->Item_Height()));
    // A null or unlisted value leaves nothing selected, so accepting the list then writes nothing.
    pick_list_->setCurrentRow(-1);
    if (!field->IsNull()) {
      const QList<QListWidgetItem*> found = pick_list_->findItems(field->AsString(), Qt::MatchExactly);
      if (!found.isEmpty()) pick_list_->setCurrentItem(found.front());
    }
    Place_List(pick_list_);
    pick_list_->show();
  } else if (active_list_ == calendar_) {
    // Zero stands for no date here, and the calendar then opens on today.
    const TDateTime value = field->IsNull() ? 0 : field->AsDateTime();
    calendar_->SetValue(value > 0 ? QVariant(To_QDate(value)) : QVariant(To_QDate(Date())));
    Place_List(calendar_);
    calendar_->Show(calendar_->pos());
  }
  list_visible_ = true;
  update();
}

void TMyDBGridInplaceEdit::CloseUp(bool accept, bool go_on) {
  TMyCustomDBGrid* grid = DBGrid();
  // Repeated calls are harmless: once the list is closed they end here.
  if (!list_visible_ || !grid) return;
  // A popup that still held the mouse grab would go on receiving the mouse after it is hidden.
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  FbValue key;
  QString picked;
  bool has_pick = false;
  QDate date;
  if (active_list_ == data_list_) {
    // The key is read before Release, which empties the keys along with the items.
    key = data_list_->KeyValue();
    data_list_->hide();
    data_list_->Release();
  } else if (active_list_ == pick_list_) {
    has_pick = pick_list_->Selected_Text(picked);
    pick_list_->hide();
  } else if (active_list_ == calendar_) {
    date = calendar_->GetValue().toDate();
    calendar_->Hide();
  }
  // Cleared before any field is written, so a nested call to CloseUp during the write returns at
  // once.
  list_visible_ = false;
  update();
  if (!accept) return;
  TMyColumn* column = grid->Column_Of(grid->Col());
  TField* field = column ? column->Field() : nullptr;
  if (!field) return;
  TDataSet& data_set = field->DataSet();
  if (active_list_ == data_list_) {
    const QString key_name = field->KeyFields.split(QLatin1Char(';')).value(0).trimmed();
    TField* key_field = data_set.FindField(key_name);
    // When the key field can't be modified, the value stays and so does the current column.
    if (key_field && key_field->CanModify()) {
      // Choosing the same record again must not put the dataset into edit state. The null test is
      // separate because a null and an empty value may have the same text.
      if (key_field->Value().toString() != key.toString() || key_field->IsNull() != key.isNull()) {
        data_set.Edit();
        // Edit may not have succeeded, so the state is checked before the value is set.
        if (data_set.State() == TDataSetState::dsEdit || data_set.State() == TDataSetState::dsInsert)
          key_field->SetValue(key);
      }
      if (go_on) SelectNextColumn();
    }
  } else if (active_list_ == pick_list_) {
    if (!has_pick) return;  // nothing chosen: nothing changes, nothing moves on
    if (grid->CanEditModify()) field->SetText(picked);
    // The move happens even when the grid did not allow the write, unlike the case of no picked
    // item.
    if (go_on) SelectNextColumn();
  } else if (active_list_ == calendar_) {
    if (grid->CanEditModify() && date.isValid()) field->SetAsDateTime(From_QDate(date));
    if (go_on) SelectNextColumn();
  }
}

void TMyDBGridInplaceEdit::SelectNextColumn() {
  TMyCustomDBGrid* grid = DBGrid();
  if (!grid) return;
  const int next = Next_Selectable_Column(grid->Columns(), grid->SelectedIndex(), true);
  if (next >= 0) {
    // Next_Selectable_Column counts data columns, while MoveCol counts grid columns including the
    // indicator.
    grid->MoveCol(next + grid->Indicator_Offset(), 0);
    return;
  }
  // No editable column follows, so the walk returns to the first data column and then saves the
  // record. The typed text must be written to the field before Post; if that fails, nothing is
  // posted. In browse state there is nothing to post and only the column changes.
  grid->MoveCol(grid->First_Data_Grid_Col(), 0);
  TDataSet* data_set = grid->DataSet();
  if (!data_set || !grid->Write_Pending_Text()) return;
  if ((data_set->State() == TDataSetState::dsEdit || data_set->State() == TDataSetState::dsInsert) && !data_set->Post())
    grid->Show_Data_Error();
}

// ---- keys ----

bool TMyDBGridInplaceEdit::DoDropDownKeys(QKeyEvent* event) {
  // Masking drops the keypad flag, so Enter on the number pad counts as a key without modifiers.
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  const bool alt = mods & Qt::AltModifier;
  if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && list_visible_ && !alt) {
    // Enter accepts and moves on; Escape gives up the choice and stays.
    const bool enter = key != Qt::Key_Escape;
    CloseUp(enter, enter);
    return true;
  }
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && alt) {
    // Closing with Alt and an arrow takes the value but stays in the cell, unlike Enter.
    if (list_visible_) CloseUp(true, false);
    else DropDown();
    return true;
  }
  if (!list_visible_) return false;
  if (active_list_ == data_list_ && (key == Qt::Key_Left || key == Qt::Key_Right) && mods == Qt::NoModifier) {
    CloseUp(false, false);
    return false;  // the editor moves its caret as usual
  }
  if (active_list_ == calendar_) {
    if (calendar_->Handle_Key(event)) return true;
    // A key the calendar doesn't use returns false and gets the editor's normal handling.
    return !event->text().isEmpty() && calendar_->Handle_Char(event->text());
  }
  // The cast holds because the list is open and the calendar has been dealt with, which leaves the
  // two list popups.
  auto* list = static_cast<TPopupListbox*>(active_list_);
  // Printable characters and Backspace go to the search. Arrows carry no text and fall through to
  // the list itself.
  if (active_list_ == pick_list_ && !event->text().isEmpty() && event->text()[0].unicode() >= 8 &&
      (event->text()[0].unicode() >= 32 || key == Qt::Key_Backspace)) {
    list->Search_Key(event->text()[0]);
    return true;
  }
  QKeyEvent copy(event->type(), key, event->modifiers(), event->text());
  QApplication::sendEvent(list, &copy);
  // True whatever the list did with the key, so nothing is typed into the cell behind it.
  return true;
}

void TMyDBGridInplaceEdit::keyPressEvent(QKeyEvent* event) {
  TMyCustomDBGrid* grid = DBGrid();
  if (!grid) {
    TMyInplaceEdit::keyPressEvent(event);
    return;
  }
  const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  // Drop-down keys come first; otherwise Enter with an open list would be taken as the plain Enter
  // below and skip the choice.
  if ((edit_style_ == esPickList || edit_style_ == esDataList || edit_style_ == esDate) && DoDropDownKeys(event)) {
    event->accept();
    return;
  }
  if (edit_style_ == esEllipsis && key == Qt::Key_Down && mods == Qt::AltModifier) {
    grid->EditButtonClick();
    event->accept();
    return;
  }
  // Shift+Enter is the keyboard's way to work the button.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::ShiftModifier) {
    if (edit_style_ == esEllipsis) grid->EditButtonClick();
    else if (edit_style_ != esSimple) list_visible_ ? CloseUp(false, false) : DropDown();
    event->accept();
    return;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier &&
      ((grid->Options() & dgAlwaysShowEditor) || isVisible())) {
    SelectNextColumn();
    event->accept();
    return;
  }
  QString text = event->text();
  if (text.size() == 1 && text[0] >= QChar(32)) {
    QChar ch = text[0];
    // Editor_Char can both refuse the character and replace it through ch. A refused or null
    // character is swallowed here.
    if (!grid->Editor_Char(ch) || ch.isNull()) {
      event->accept();
      return;
    }
    if (ch != text[0]) {
      // The changed character needs an event of its own, which goes straight to the base class and
      // so isn't filtered a second time.
      QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(ch));
      TMyInplaceEdit::keyPressEvent(&changed);
      event->accept();
      return;
    }
  }
  // In a number field the thousand separator types the decimal one.
  const TField* field = grid->SelectedField();
  if (field && text.size() == 1 &&
      (field->DataType() == TFieldType::ftFloat || field->DataType() == TFieldType::ftBCD)) {
    const auto settings = Format_Settings();
    if (text[0] == settings->ThousandSeparator && settings->ThousandSeparator != settings->DecimalSeparator) {
      QKeyEvent decimal(event->type(), key, event->modifiers(), QString(settings->DecimalSeparator));
      TMyInplaceEdit::keyPressEvent(&decimal);
      event->accept();
      return;
    }
  }
  TMyInplaceEdit::keyPressEvent(event);
}

// ---- mouse ----

void TMyDBGridInplaceEdit::Button_Press() {
  if (list_visible_) {
    // A second press on the button closes the list without taking its value.
    CloseUp(false, false);
    return;
  }
  tracking_ = true;
  pressed_ = true;
  update(ButtonRect());
  // The ellipsis action runs on the release (once per click); the lists open at once.
  if (edit_style_ != esEllipsis) DropDown();
}

void TMyDBGridInplaceEdit::mousePressEvent(QMouseEvent* event) {
  TMyCustomDBGrid* grid = DBGrid();
  if (grid && event->button() == Qt::LeftButton && edit_style_ != esSimple) {
    TMyColumn* column = grid->Column_Of(grid->Col());
    // A lookup cell, or a read-only column that has a button, reacts as a button over its whole
    // area.
    const bool anywhere = (column && column->ReadOnly()) || edit_style_ == esDataList;
    if (ButtonRect().contains(event->position().toPoint()) || anywhere) {
      Button_Press();
      event->accept();
      return;
    }
  }
  TMyInplaceEdit::mousePressEvent(event);
}

void TMyDBGridInplaceEdit::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (tracking_) {
    TrackButton(p);
    if (list_visible_ && active_list_) {
      const QPoint global = event->globalPosition().toPoint();
      // The editor keeps receiving the moves of a drag that began on its button. The popup is a
      // window of its own, so its geometry is in screen coordinates and compares with the global
      // point.
      if (active_list_->geometry().contains(global)) {
        // Tracking ends here so that the press is handed over only once per drag.
        Stop_Tracking();
        // An item view handles the mouse in its viewport, so a list gets the press there and the
        // calendar gets it directly. The drag then continues as a selection in the popup.
        QWidget* target = active_list_ == calendar_ ? static_cast<QWidget*>(active_list_)
                                                    : static_cast<TPopupListbox*>(active_list_)->viewport();
        const QPoint local = target->mapFromGlobal(global);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(global), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &press);
      }
    }
    event->accept();
    return;
  }
  setCursor(ButtonRect().contains(p) ? Qt::PointingHandCursor : Qt::IBeamCursor);
  TMyInplaceEdit::mouseMoveEvent(event);
}

void TMyDBGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event) {
  // Both flags are read first because Stop_Tracking clears them.
  const bool was_pressed = pressed_ && tracking_;
  const bool was_tracking = tracking_;
  Stop_Tracking();
  if (was_tracking) {
    event->accept();
    if (event->button() == Qt::LeftButton && edit_style_ == esEllipsis && was_pressed && DBGrid())
      DBGrid()->EditButtonClick();
    return;
  }
  TMyInplaceEdit::mouseReleaseEvent(event);
}

void TMyDBGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt delivers the second of two quick presses as a double click, so it must work the button like
  // an ordinary press.
  if (edit_style_ != esSimple && event->button() == Qt::LeftButton && ButtonRect().contains(event->position().toPoint())) {
    Button_Press();
    event->accept();
    return;
  }
  TMyInplaceEdit::mouseDoubleClickEvent(event);
}

void TMyDBGridInplaceEdit::focusOutEvent(QFocusEvent* event) {
  if (list_visible_) CloseUp(false, false);
  Stop_Tracking();
  TMyCustomDBGrid* grid = DBGrid();
  QWidget* now = QApplication::focusWidget();
  // Focus going to the grid or one of its children doesn't count as leaving it. This is worked out
  // before the base handler runs, which might move things on.
  const bool to_grid = grid && now && (now == grid || grid->isAncestorOf(now));
  TMyInplaceEdit::focusOutEvent(event);
  // A popup such as a context menu takes the focus only for a while, so it doesn't count as
  // leaving either.
  if (grid && !to_grid && event->reason() != Qt::PopupFocusReason) grid->Leaving_Grid();
}

// ---- painting ----

void TMyDBGridInplaceEdit::paintEvent(QPaintEvent* event) {
  TMyInplaceEdit::paintEvent(event);
  if (edit_style_ == esSimple) return;
  QPainter painter(this);
  Paint_Button(painter);
}

void TMyDBGridInplaceEdit::Paint_Button(QPainter& painter) {
  const QRect r = ButtonRect();
  if (edit_style_ == esEllipsis) {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = r;
    option.state = QStyle::State_Enabled | (pressed_ ? QStyle::State_Sunken : QStyle::State_Raised);
    if (pressed_) option.features |= QStyleOptionButton::Flat;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // Three black squares, the middle one half the button in from its left and top.
    const int side = std::max(1, height() / 8);
    const int shift = pressed_ ? 1 : 0;
    const int middle_x = r.left() + r.width() / 2 - 1 + shift;
    const int y = r.top() + r.height() / 2 - 1 + shift;
    // For a button 17 wide at x 83 and a height of 20, the squares are 2 wide and start at 86, 90
    // and 94; pressed, they shift by one pixel right and down.
    for (int i = -1; i <= 1; ++i) painter.fillRect(QRect(middle_x + i * side * 2, y, side, side), Qt::black);
    return;
  }
  QStyleOptionComboBox option;
  option.initFrom(this);
  option.rect = r;
  option.subControls = QStyle::SC_ComboBoxArrow;
  option.activeSubControls = pressed_ ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
  option.state = (active_list_ ? QStyle::State_Enabled : QStyle::State_None) | (pressed_ ? QStyle::State_Sunken : QStyle::State_None);
  option.frame = false;
  // The arrow primitive draws only the arrow, so the background is filled first to cover what the
  // editor painted there.
  painter.fillRect(r, palette().color(QPalette::Button));
  style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

}  // namespace zento
