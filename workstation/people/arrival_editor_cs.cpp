/*
 * Carries an arrival editor from Save to the station's answer. A derived editor adds its fields
 * above the buttons and calls Send_And_Wait from its own Save, which disables the button and
 * starts the wait. An answer that fits the awaited sub code either closes the window as accepted
 * or, like the timeout, leaves it open with Save enabled for another try. Showing the window puts
 * its handle into its slot and closing takes it out. The free functions at the end build the
 * fields and turn day numbers into field contents and back.
 */
#include "workstation/people/arrival_editor_cs.h"

#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "components/date_edit.h"
#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/time_edit.h"
#include "components/window_helpers.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"

namespace zento::ws {

TArrival_Editor_CS::TArrival_Editor_CS(TWindow_Slot slot, bool group, TArrival_Editor_Links links, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint),
      MessageReceiver(this),
      language_(Language_Flag),
      slot_(slot),
      group_(group),
      links_(std::move(links)) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  outer->addWidget(meiBlotter1);
  auto* layout = new QVBoxLayout(meiBlotter1);
  RxLabel2 = new QLabel(meiBlotter1);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  layout->addWidget(RxLabel2);
  fields_ = new QVBoxLayout;
  layout->addLayout(fields_);
  auto* bottom = new QHBoxLayout;
  Wait_Label = new QLabel(meiBlotter1);
  Wait_Label->setObjectName(QStringLiteral("Wait_Label"));
  Wait_Label->hide();
  SaveBtn = new QPushButton(Editor_Save_Caption(language_, false), meiBlotter1);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CloseBtn = new QPushButton(Editor_Close_Caption(language_), meiBlotter1);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  bottom->addWidget(Wait_Label);
  bottom->addStretch();
  bottom->addWidget(SaveBtn);
  bottom->addWidget(CloseBtn);
  layout->addLayout(bottom);
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
  Timeout1 = new QTimer(this);
  Timeout1->setInterval(4000);
  Timeout1->setSingleShot(true);
  connect(Timeout1, &QTimer::timeout, this, [this] { Timeout1Timer(); });
}

TArrival_Editor_CS::~TArrival_Editor_CS() {
  // Clears the slot only while it still holds this window, so an editor that has taken it over
  // keeps its entry. The handle is needed for that comparison and is released after it.
  if (Window_Of(slot_) == handle()) Window_Handles[slot_] = No_Window;
  releaseHandle();
}

void TArrival_Editor_CS::Set_Edit_Mode() {
  edit_ = true;
  RxLabel2->setText(Editor_Edit_Mode_Text(language_));
  RxLabel2->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
}

void TArrival_Editor_CS::Set_New_Mode(const QString& text) {
  RxLabel2->setText(text);
  RxLabel2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
}

void TArrival_Editor_CS::Show_Box(const QString& text) {
  if (links_.Show_Message) links_.Show_Message(text, Editor_Error_Caption(), 16);
  else Msg_Box(text, Editor_Error_Caption(), 16);
}

void TArrival_Editor_CS::Send_And_Wait(const TReq_Bytes& request, int sub_code) {
  SaveBtn->setEnabled(false);
  // Set before the send, since handleMessage matches the answer against it.
  awaited_ = sub_code;
  if (!links_.Send_Request || !links_.Send_Request(request)) {
    reject();  // no link: the window closes
    return;
  }
  Wait_Label->setText(Editor_Wait_Text(group_));
  Wait_Label->show();
  Timeout1->start();
}

// Gives Save back but keeps awaited_, so a late answer is still matched and can close the window.
void TArrival_Editor_CS::Timeout1Timer() {
  Timeout1->stop();
  Wait_Label->setText(Editor_Timeout_Text());
  Wait_Label->show();
  SaveBtn->setEnabled(true);
}

void TArrival_Editor_CS::CloseBtnClick() {
  if (CloseBtn->isEnabled()) reject();
}

intptr_t TArrival_Editor_CS::handleMessage(unsigned msg, uintptr_t, intptr_t lParam) {
  if (msg == WM_CLOSE_NOW) {
    // Closes as rejected even while an answer is awaited.
    Timeout1->stop();
    reject();
    return 0;
  }
  if (msg != WM_EDITOR_ANSWER) return 0;
  switch (Editor_Answer_Of(static_cast<int32_t>(lParam), awaited_)) {
    case TEditor_Answer::Close:
      Timeout1->stop();
      Wait_Label->hide();
      accept();
      break;
    case TEditor_Answer::Locked: {
      Timeout1->stop();
      Wait_Label->setText(Editor_Lock_Error_Text());
      RxLabel2->setText(Editor_Locked_Mode_Text(language_));
      RxLabel2->setStyleSheet(QStringLiteral("color: green; font-weight: bold;"));
      QFont font = RxLabel2->font();
      // Held at 1 or more, as Qt takes no point size of 0 or below: 12 becomes 8, 3 becomes 1.
      font.setPointSize(std::max(1, font.pointSize() - 4));
      RxLabel2->setFont(font);
      // Enabled before the box, which may hold this call until it is answered.
      SaveBtn->setEnabled(true);
      Show_Box(Editor_Locked_Message(language_));
      break;
    }
    case TEditor_Answer::Post_Error:
    case TEditor_Answer::Validation_Error:
      Timeout1->stop();
      Wait_Label->setText(Editor_Answer_Of(static_cast<int32_t>(lParam), awaited_) == TEditor_Answer::Post_Error
                              ? Editor_Post_Error_Text()
                              : Editor_Validation_Error_Text());
      Wait_Label->show();
      SaveBtn->setEnabled(true);
      break;
    // Touches nothing: a running wait goes on until its own answer or the timeout.
    case TEditor_Answer::None: break;
  }
  return 0;
}

void TArrival_Editor_CS::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    // With a drop-down open, Esc is not taken as Close but goes on to the base class.
    if (event->key() == Qt::Key_Escape && !Form_Has_Open_DropDown(this)) {
      if (CloseBtn->isVisible()) CloseBtnClick();
      return;
    }
    if (event->key() == Qt::Key_F9) {
      // F9 respects the disabled button, so it cannot send a second request during a wait.
      if (SaveBtn->isVisible() && SaveBtn->isEnabled()) SaveBtnClick();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

void TArrival_Editor_CS::showEvent(QShowEvent* event) {
  Window_Handles[slot_] = handle();
  TDialogBase::showEvent(event);
}

// QDialog's accept and reject both end here, so the timer and the slot are cleared whichever way
// the window closes.
void TArrival_Editor_CS::done(int result) {
  Timeout1->stop();
  if (Window_Of(slot_) == handle()) Window_Handles[slot_] = No_Window;
  TDialogBase::done(result);
}

TDateEdit* Editor_Date_Edit(QWidget* parent, const char* name) {
  auto* edit = new TDateEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetEnterAsTab(true);
  edit->setFixedWidth(110);
  return edit;
}

TTimeEdit* Editor_Time_Edit(QWidget* parent, const char* name) {
  auto* edit = new TTimeEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetEnterAsTab(true);
  edit->setFixedWidth(70);
  return edit;
}

TMyEdit* Editor_Name_Edit(QWidget* parent, const char* name, int length) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetCharCase(ecUpperCase);
  edit->SetCharsToReject(QStringLiteral("'[]%"));
  edit->setMaxLength(length);
  edit->SetEnterAsTab(true);
  return edit;
}

bool Is_Plain_Enter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<const QKeyEvent*>(event);
  return key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

void Set_Editor_Date(TDateEdit* edit, double date) {
  // 0 stands for no date and empties the field. The time of day is cut off: 45000.75 shows day
  // 45000.
  edit->SetDate(date == 0 ? QDate() : To_QDateTime(std::floor(date)).date());
}

double Editor_Date_Of(const TDateEdit* edit) {
  // An empty field gives 0, the same value that Set_Editor_Date shows as empty; so does an invalid
  // date.
  if (edit->text().trimmed().isEmpty()) return 0;
  const QDate date = edit->Date();
  if (!date.isValid()) return 0;
  return std::floor(From_QDateTime(QDateTime(date, QTime(0, 0))));
}

QString Editor_Time_Text(double time) {
  const double fraction = time - std::floor(time);
  // 0.75 gives 64800 seconds, "18:00". A fraction just below 1, such as 0.999999, rounds up to
  // 86400, which the remainder turns into 0, "00:00".
  return QTime(0, 0).addSecs(static_cast<int>(std::lround(fraction * 86400)) % 86400).toString(QStringLiteral("hh:mm"));
}

double Editor_Time_Of(const QString& text) {
  const QTime time = QTime::fromString(text.trimmed(), QStringLiteral("hh:mm"));
  // "18:00" gives 64800 / 86400 = 0.75. Text that is no time gives 0, the same as midnight.
  return time.isValid() ? QTime(0, 0).secsTo(time) / 86400.0 : 0;
}

}  // namespace zento::ws
