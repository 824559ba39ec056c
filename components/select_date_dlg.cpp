/*
 * Builds a fixed-size calendar dialog and runs it modally for Select_Date. The bar buttons, the
 * keys and a double click on the title all act on Calendar, whose OnChange leads back to
 * CalendarChange to rewrite the title. Keys arrive by two routes, the event filter while the
 * calendar has the focus and keyPressEvent otherwise, and both end in FormKeyDown. Select_Date
 * sets the calendar up before exec and copies the date back only on acceptance.
 */
#include "components/select_date_dlg.h"

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <memory>


namespace zento {

namespace {

QFrame* Lowered_Panel(QWidget* parent, const QRect& geometry) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(geometry);
  return panel;
}

}  // namespace

TSelectDateDlg::TSelectDateDlg(QWidget* parent)
    : TDialogBase(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(Select_Date_Title);
  // Three bands fill the height: 22 for the bar, 111 for the calendar and 21 for the buttons make
  // 154, so changing one means moving those below it.
  setFixedSize(222, 154);
  // The font is set before the children are made, because the title's bold font is copied from the
  // one it inherits.
  QFont message_font = font();
  Font_Set_Default(message_font);
  setFont(message_font);

  QFrame* top = Lowered_Panel(this, {0, 0, 222, 22});
  TitleLabel = new QLabel(top);
  TitleLabel->setGeometry(35, 4, 152, 14);
  TitleLabel->setAlignment(Qt::AlignCenter);
  QFont bold = TitleLabel->font();
  bold.setBold(true);
  TitleLabel->setFont(bold);
  QPalette title_palette = TitleLabel->palette();
  title_palette.setColor(QPalette::WindowText, Qt::blue);
  TitleLabel->setPalette(title_palette);
  // QLabel has no double-click signal, so eventFilter picks the event up.
  TitleLabel->installEventFilter(this);
  // One place for each button number, the same numbers the cb constants index with below;
  // Calendar_Bar_Buttons must not exceed these four entries.
  const QPoint places[] = {{3, 3}, {18, 3}, {188, 3}, {203, 3}};
  for (int i = 0; i < Calendar_Bar_Buttons; ++i) buttons_[i] = Make_Calendar_Bar_Button(top, i, {places[i], QSize(16, 16)});
  connect(buttons_[cbPrevYear], &QAbstractButton::clicked, this, [this] { PrevYearBtnClick(); });
  connect(buttons_[cbPrevMonth], &QAbstractButton::clicked, this, [this] { PrevMonthBtnClick(); });
  connect(buttons_[cbNextMonth], &QAbstractButton::clicked, this, [this] { NextMonthBtnClick(); });
  connect(buttons_[cbNextYear], &QAbstractButton::clicked, this, [this] { NextYearBtnClick(); });

  QFrame* client = Lowered_Panel(this, {0, 22, 222, 111});
  Calendar = new TRxCalendar(client);
  Calendar->setGeometry(2, 2, 218, 107);
  TCalendarColors colors = Calendar->Colors();
  colors.back = clWhite;
  Calendar->SetColors(colors);
  Calendar->SetUseCurrentDate(false);
  Calendar->OnChange = [this](QObject*) { CalendarChange(); };
  Calendar->OnDblClick = [this](QObject*) { CalendarDblClick(); };
  // The filter sees the calendar's keys before the calendar does, so Tab steps a month there
  // instead of moving the focus.
  Calendar->installEventFilter(this);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setGeometry(0, 133, 112, 21);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setGeometry(111, 133, 111, 21);
  for (QPushButton* button : {ok_, cancel_}) {
    button->setCursor(Qt::PointingHandCursor);
    // Push buttons in a dialog are auto-default unless told otherwise and would take Enter
    // themselves; with that off, Enter is left to FormKeyDown.
    button->setAutoDefault(false);
  }
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setTabOrder(Calendar, ok_);
  setTabOrder(ok_, cancel_);
  Calendar->setFocus();
  CalendarChange();
}

QDate TSelectDateDlg::Date() const { return Calendar->CalendarDate(); }

void TSelectDateDlg::SetDate(const QDate& date) {
  Calendar->SetCalendarDate(date.isValid() ? date : QDate::currentDate());
  // The title is rewritten directly, so it is right whether or not the calendar reports this
  // change.
  CalendarChange();
}

void TSelectDateDlg::TopPanelDblClick() { SetDate(QDate::currentDate()); }

void TSelectDateDlg::CalendarChange() { TitleLabel->setText(Calendar_Title(locale(), Calendar->CalendarDate())); }

bool TSelectDateDlg::FormKeyDown(QKeyEvent* event) {
  // The keypad flag is dropped because the Tab case compares the modifiers for equality with
  // Shift.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const bool ctrl = mods & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Qt usually reports Shift+Tab as Key_Backtab; the modifier test covers a plain Key_Tab that
      // arrives with Shift.
      if (event->key() == Qt::Key_Backtab || mods == Qt::ShiftModifier)
        PrevMonthBtnClick();
      else
        NextMonthBtnClick();
      break;
    case Qt::Key_PageUp:
      ctrl ? PrevYearBtnClick() : PrevMonthBtnClick();
      break;
    case Qt::Key_PageDown:
      ctrl ? NextYearBtnClick() : NextMonthBtnClick();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      accept();
      return true;
    case Qt::Key_Escape:
      reject();
      return true;
    default:
      return false;
  }
  // Only the month and year steps get here; repaint draws the new title at once instead of waiting
  // for the event loop.
  TitleLabel->repaint();
  return true;
}

bool TSelectDateDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == TitleLabel && event->type() == QEvent::MouseButtonDblClick) {
    TopPanelDblClick();
    return true;
  }
  // A key FormKeyDown does not know gives false, which lets it go on to the calendar.
  if (watched == Calendar && event->type() == QEvent::KeyPress)
    return FormKeyDown(static_cast<QKeyEvent*>(event));
  return TDialogBase::eventFilter(watched, event);
}

void TSelectDateDlg::keyPressEvent(QKeyEvent* event) {
  if (!FormKeyDown(event)) TDialogBase::keyPressEvent(event);
}

// The dialog has no parent, so the caller owns it and must delete it.
TSelectDateDlg* Create_Date_Dialog(const QString& caption) {
  auto* dialog = new TSelectDateDlg;
  if (!caption.isEmpty()) dialog->setWindowTitle(caption);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // On a 1920 by 1080 screen the 222 by 154 dialog goes to 960 - 111 = 849 and 540 - 77 = 463.
    dialog->move(area.width() / 2 - dialog->width() / 2, area.height() / 2 - dialog->height() / 2);
  }
  return dialog;
}

bool Select_Date(QDate& date, const QString& caption, TDayOfWeekName start_of_week, TDaysOfWeek weekends,
                 TColor weekend_color, const QStringList& hints) {
  std::unique_ptr<TSelectDateDlg> dialog(Create_Date_Dialog(caption));
  dialog->SetDate(date);
  dialog->Calendar->SetStartOfWeek(start_of_week);
  dialog->Calendar->SetWeekends(weekends);
  dialog->Calendar->SetWeekendColor(weekend_color);
  TRxTimerSpeedButton* buttons[Calendar_Bar_Buttons];
  for (int i = 0; i < Calendar_Bar_Buttons; ++i) buttons[i] = dialog->BarButton(i);
  Apply_Calendar_Hints(buttons, hints);
  // On Cancel the caller's date stays as it was; the unique_ptr deletes the dialog on either
  // return.
  if (dialog->exec() != QDialog::Accepted) return false;
  date = dialog->Date();
  return true;
}

}  // namespace zento
