/*
 * Joins a line edit, an embedded button and an optional popup into one control whose text is typed
 * or picked. A click, a key or the arriving focus leads to OpenPopup, which hands the text to the
 * popup and installs an application-wide event filter. ClosePopup undoes this and, when the value
 * is accepted and approved, stores it through TakeValue. Qt raises focus and text events in the
 * middle of these steps, so the flags opened_by_focus_, leaving_ and taking_value_ tell such
 * nested events from the user's own.
 */
#include "components/custom_combo_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include "components/edit_button.h"
#include "components/popup_window.h"
#include "components/services/dialogs.h"
#include "database/services/message_box.h"

namespace zento {

namespace {

TConventionVariant Combo_Edit_Variant() {
  TConventionVariant variant;
  variant.text_rules = false;  // the numeric and date edits filter their own keys
  variant.read_only_keeps_enter_colors = true;
  variant.reenable_to_leave_color = true;
  variant.has_frame = true;
  return variant;
}

}  // namespace

TCustomComboEdit::TCustomComboEdit(QWidget* parent)
    : QLineEdit(parent), TInputConvention(this, Combo_Edit_Variant()), button_(new TEditButton(this)) {
  SetUpDown(false);
  setMinimumHeight(fontMetrics().height() + 5);
  resize(121, qMax(21, minimumHeight()));
  button_->OnLeftPress = [this] {
    if (GetPopupVisible()) {
      ClosePopup(true);
      // The release that ends this press would otherwise raise clicked, and ButtonClicked would
      // reopen the popup that the press has just closed.
      button_->Swallow_Next_Click();
    } else if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus()) {
      setFocus(Qt::MouseFocusReason);
    }
  };
  connect(button_, &QAbstractButton::clicked, this, [this] {
    if (!ReadOnly() || Button_Ignores_ReadOnly) ButtonClicked();
  });
  connect(this, &QLineEdit::textChanged, this, [this] {
    // TakeValue reports its own text change, so this handler stays out of it and the change is
    // told once.
    if (taking_value_) return;
    if (GetPopupVisible()) {
      PopupChange();
    } else {
      Change();
    }
    // setText clears Qt's modified flag and typing sets it, so text set by the program passes
    // false here.
    Set_Frame_Marked(isModified());
  });
  Rebuild_Glyph();
  Place_Button();
  SetColor(LeaveColor());
}

TCustomComboEdit::~TCustomComboEdit() {
  Begin_Destroying();
  if (filtering_) qApp->removeEventFilter(this);
  SetByPressedEnter(nullptr);
  ByPressedEnterEvent = nullptr;
  ByPressedEscapeEvent = nullptr;
}

void TCustomComboEdit::SetButtonWidth(int width) {
  // A width out of range is ignored, not clamped. The limit is the present contents width, so a
  // wide button needs the edit resized first.
  if (width == button_width_ || width < 0 || width >= contentsRect().width()) return;
  button_width_ = width;
  button_->resize(button_width_, button_->height());
  button_->Set_Glyph(glyph_kind_, DefaultGlyph(), custom_glyph_);
  Place_Button();
}

void TCustomComboEdit::SetGlyphKind(TGlyphKind kind) {
  glyph_kind_ = kind;
  if (kind == gkDropDown)
    button_width_ = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  Rebuild_Glyph();
  Place_Button();
}

void TCustomComboEdit::SetGlyph(const QPixmap& glyph) {
  // Stored before the kind is set, because SetGlyphKind rebuilds the button from it.
  custom_glyph_ = glyph;
  SetGlyphKind(gkCustom);
}

QString TCustomComboEdit::ButtonHint() const { return button_->toolTip(); }
void TCustomComboEdit::SetButtonHint(const QString& hint) { button_->setToolTip(hint); }

void TCustomComboEdit::Rebuild_Glyph() {
  const QPixmap glyph = DefaultGlyph();
  // The default glyph can widen the button but not narrow it: a 16 pixel picture needs 22, so a
  // width of 17 grows to 22 and one of 30 stays.
  if (glyph_kind_ == gkDefault && !glyph.isNull())
    button_width_ = qMax(button_width_, glyph.width() + 6);
  button_->resize(button_width_, button_->height());
  button_->Set_Glyph(glyph_kind_, glyph, custom_glyph_);
}

void TCustomComboEdit::Place_Button() {
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // The button sits at the right edge inside the frame: in a 121 x 21 edit with a frame of 2 and a
  // button width of 17 it starts at 102 and is 17 high. The text margin set below keeps the text
  // from running under it.
  button_->setGeometry(width() - button_width_ - frame, frame, button_width_,
                       height() - 2 * frame);
  button_->setVisible(button_width_ > 1);
  setTextMargins(0, 0, button_width_ > 1 ? button_width_ : 0, 0);
}

void TCustomComboEdit::SetReadOnly(bool read_only) {
  read_only_ = read_only;
  Update_Window_Read_Only();
}

void TCustomComboEdit::SetDirectInput(bool direct_input) {
  direct_input_ = direct_input;
  Update_Window_Read_Only();
}

void TCustomComboEdit::Set_Inner_Read_Only(bool value) {
  inner_read_only_ = value;
  Update_Window_Read_Only();
}

void TCustomComboEdit::Update_Window_Read_Only() {
  // Separate reasons can bar typing. Each setter stores its own and recomputes the sum here, so
  // lifting one leaves the others in force.
  QLineEdit::setReadOnly(ReadOnly() || !direct_input_ || inner_read_only_);
}

bool TCustomComboEdit::GetPopupVisible() const { return popup_ && popup_->PopupVisible(); }

void TCustomComboEdit::SelectAll() {
  if (direct_input_) selectAll();
}

void TCustomComboEdit::SetPopup(TPopupWindow* popup) {
  popup_ = popup;
  if (popup_) popup_->OnCloseUp = [this](TPopupWindow*, bool accept) { ClosePopup(accept); };
}

void TCustomComboEdit::ButtonClicked() {
  Fire(OnButtonClick, this);
  if (!popup_) return;
  if (GetPopupVisible() && !opened_by_focus_) {
    ClosePopup(true);
  } else if (opened_by_focus_) {
    // With AlwaysDropDown, a press on the unfocused button gives the edit the focus, which already
    // opens the popup. The click of that same press then arrives here and must leave the popup
    // open, so it only clears the flag.
    opened_by_focus_ = false;
  } else {
    OpenPopup(true);
  }
}

void TCustomComboEdit::OpenPopup(bool lock_text) {
  if (!popup_ || ReadOnly() || GetPopupVisible()) return;
  const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect screen_rect = on ? on->geometry() : QRect(0, 0, 1280, 1024);
  popup_->ensurePolished();
  const QPoint origin =
      Popup_Position(mapToGlobal(QPoint(0, 0)), size(), popup_->size(), screen_rect, PopupAlign);
  // Empty text goes over as an invalid variant, which the popup can tell from a string.
  WritePopupValue(text().isEmpty() ? QVariant() : QVariant(text()));
  if (!hasFocus() && isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::OtherFocusReason);
  ShowPopup(origin);
  // Set past Update_Window_Read_Only, as a lock for the time the popup is open; ClosePopup
  // recomputes the flag and so lifts it.
  if (lock_text) QLineEdit::setReadOnly(true);
  // Presses anywhere else close the popup without taking its value.
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
}

void TCustomComboEdit::ClosePopup(bool accept) {
  // Cleared before the early return, so a call with the popup already closed still resets it.
  opened_by_focus_ = false;
  if (!GetPopupVisible()) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  const QVariant value = ReadPopupValue();
  HidePopup();
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  // Closing because the focus left must not take it back.
  if (!leaving_ && !hasFocus() && isEnabled() && focusPolicy() != Qt::NoFocus)
    setFocus(Qt::OtherFocusReason);
  Update_Window_Read_Only();
  update();
  // A value equal to the text is not taken again, so confirming an unchanged choice neither fires
  // a change nor marks the edit as modified. ReadOnly is asked after the approval, so an approval
  // that turns the edit read-only still keeps the value out.
  if (accept && value.toString() != text()) {
    if (ApprovePopupValue(value) && !ReadOnly()) {
      TakeValue(value);
      if (hasFocus() && direct_input_) selectAll();
    }
  }
}

void TCustomComboEdit::ShowPopup(QPoint origin) { popup_->Show(origin); }
void TCustomComboEdit::HidePopup() { popup_->Hide(); }

void TCustomComboEdit::WritePopupValue(const QVariant& value) { popup_->SetValue(value); }
QVariant TCustomComboEdit::ReadPopupValue() const { return popup_->GetValue(); }

void TCustomComboEdit::TakeValue(const QVariant& value) {
  taking_value_ = true;
  setText(value.toString());
  taking_value_ = false;
  // setText has just cleared this flag. It is set again before PopupTextChanged, so that a change
  // handler already finds the edit modified.
  setModified(true);
  PopupTextChanged();
  Set_Frame_Marked(true);
}

void TCustomComboEdit::PopupTextChanged() { Change(); }

void TCustomComboEdit::Change() { Fire(OnChange, this); }

void TCustomComboEdit::keyPressEvent(QKeyEvent* event) {
  if (Convention_Key_Down(event)) return;  // the arrows, while the popup is closed
  // A button width of 1 hides the button but leaves this key working; 0 turns off both.
  if (event->keyCombination() == click_key_ && button_width_ > 0) {
    if (!ReadOnly() || Button_Ignores_ReadOnly) ButtonClicked();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    if (May_Paste()) Paste_Text();
    return;
  }
  if (event->matches(QKeySequence::Cut) && !May_Cut()) return;

  const int key = event->key();
  // Comes before Convention_Key_Press, so Escape with an open popup only closes it; the Escape
  // event and a dialog's cancel button need another press.
  if (key == Qt::Key_Escape && GetPopupVisible()) {
    ClosePopup(false);
    return;
  }
  QString text;
  if (Convention_Key_Press(event, &text)) return;  // Enter's actions, the Escape event
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (GetPopupVisible()) {
      ClosePopup(true);
      return;
    }
    QLineEdit::keyPressEvent(event);  // a dialog's default button acts
    return;
  }
  if (key == Qt::Key_Escape) {
    event->ignore();  // a dialog's cancel button acts
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool TCustomComboEdit::May_Paste() const {
  return Convention_May_Paste() && direct_input_ && !ReadOnly();
}

bool TCustomComboEdit::May_Cut() const { return direct_input_ && !ReadOnly(); }

void TCustomComboEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The menu's paste and cut follow the same rules as the keys.
  QMenu* menu = createStandardContextMenu();
  // popup() returns at once, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    const QString name = action->objectName();
    if (name == QLatin1String("edit-paste")) {
      if (!May_Paste()) action->setEnabled(false);
      // Cuts the action off from the line edit's own paste, which would otherwise run beside
      // Paste_Text.
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { Paste_Text(); });
    } else if (name == QLatin1String("edit-cut") && !May_Cut()) {
      action->setEnabled(false);
    }
  }
  menu->popup(event->globalPos());
}

void TCustomComboEdit::mousePressEvent(QMouseEvent* event) {
  if (popup_ && event->button() == Qt::LeftButton) {
    const bool had_focus = hasFocus();
    if (!had_focus && isEnabled() && focusPolicy() != Qt::NoFocus) setFocus(Qt::MouseFocusReason);
    if (!hasFocus()) return;
    if (had_focus && GetPopupVisible()) {
      // The press that brought the focus may have opened the popup through focusInEvent. While the
      // flag is set, a press only clears it; the next one closes the popup without taking its
      // value.
      if (opened_by_focus_) {
        opened_by_focus_ = false;
      } else {
        ClosePopup(false);
      }
    } else if (!GetPopupVisible() && !ReadOnly() && AlwaysDropDown) {
      OpenPopup(true);
    }
  }
  QLineEdit::mousePressEvent(event);
}

void TCustomComboEdit::focusInEvent(QFocusEvent* event) {
  Convention_Focus_In();
  if (AlwaysDropDown && popup_ && !GetPopupVisible()) {
    // With Always_Except_First the first focus leaves the popup closed; focused_once_ is set only
    // after this test.
    if (!Always_Except_First || focused_once_) {
      OpenPopup(true);
      // OpenPopup refuses a read-only edit, so the flag follows what really happened.
      opened_by_focus_ = GetPopupVisible();
    }
  }
  focused_once_ = true;
  QLineEdit::focusInEvent(event);
  Convention_After_Focus_In();
}

void TCustomComboEdit::focusOutEvent(QFocusEvent* event) {
  Convention_Focus_Out();
  QLineEdit::focusOutEvent(event);
  // The edit has already lost the focus here, so without this flag ClosePopup would call setFocus
  // and pull it back.
  leaving_ = true;
  ClosePopup(false);
  leaving_ = false;
}

void TCustomComboEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  Place_Button();
}

void TCustomComboEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);  // the button follows the edit's enabled state
  Convention_Change(event);
}

bool TCustomComboEdit::Inside_Popup_Family(QObject* object) const {
  // The parent chain crosses window borders, so a menu or dialog whose parent is the popup also
  // counts as inside.
  for (auto* w = qobject_cast<QWidget*>(object); w; w = w->parentWidget()) {
    if (w == this || w == popup_ || w == button_) return true;
  }
  return false;
}

bool TCustomComboEdit::eventFilter(QObject* watched, QEvent* event) {
  // An application filter also sees the press on its way to the window object, which is not a
  // widget; without the type test, a press inside the popup would count as outside. The press is
  // not swallowed, so it still acts where it landed.
  if (event->type() == QEvent::MouseButtonPress && GetPopupVisible() &&
      watched->isWidgetType() && !Inside_Popup_Family(watched)) {
    ClosePopup(false);
  }
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace zento

namespace zento {

void Paint_Combo_Text(TCustomComboEdit& edit, QPainter& painter, const QString& text,
                      Qt::Alignment alignment) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit);
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  option.features = QStyleOptionFrame::None;
  edit.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, &edit);

  // Left and right change places in a right-to-left layout, while centred text stays as it is.
  if (edit.layoutDirection() == Qt::RightToLeft) {
    if (alignment & Qt::AlignLeft) {
      alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    } else if (alignment & Qt::AlignRight) {
      alignment = (alignment & ~Qt::AlignRight) | Qt::AlignLeft;
    }
  }
  const QRect client = edit.contentsRect().adjusted(option.lineWidth, option.lineWidth,
                                                    -option.lineWidth, -option.lineWidth);
  const int button_width = edit.Button()->isVisible() ? edit.ButtonWidth() : 0;
  const int margin = 2;
  const int text_width = edit.fontMetrics().horizontalAdvance(text);
  const int left = Combo_Text_Left(alignment, client.width(), button_width, text_width, margin,
                                   edit.GetPopupVisible());
  // The active group is used even in an inactive window, so the text keeps its colour when the
  // window loses activation.
  const QPalette::ColorGroup group = edit.isEnabled() ? QPalette::Active : QPalette::Disabled;
  painter.save();
  // The text rectangle below is as wide as the whole client area, so this clip is what keeps long
  // text off the button: with a client width of 100 and a button of 17, 83 pixels remain.
  painter.setClipRect(client.adjusted(0, 0, -button_width, 0));
  painter.setFont(edit.font());
  painter.setPen(edit.palette().color(group, QPalette::Text));
  painter.drawText(QRect(client.left() + left, client.top(), client.width(), client.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

}  // namespace zento

namespace zento {

void Show_Refusal(const QString& text) {
  TMsg_Request request;
  request.text = text;
  request.caption = QGuiApplication::applicationDisplayName();
  request.flags = Msg_Icon_Error;  // with one OK
  request.position = TMsg_Position::Screen_Center;
  Dialogs().Message_Dialog(request);
}

}  // namespace zento
