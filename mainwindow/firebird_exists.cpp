/*
 * Shows a small dialog around a worker thread that tries the database server's port. The worker's
 * signals arrive queued on the window's thread, where they set the labels and result_. In
 * automatic mode showing the window starts the check and the worker's end closes it; otherwise the
 * button starts a check and the fields are enabled again after it. Closing or destroying the
 * window stops the worker and waits for it.
 */
#include "mainwindow/firebird_exists.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "components/my_jv_ht_label.h"
#include "mainwindow/firebird_exists_logic.h"

namespace zento {

TForm_Firebird_Exists::TForm_Firebird_Exists(QWidget* parent) : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Firebird_Exists"));
  setWindowTitle(QStringLiteral("Check Firebird Status"));
  auto* grid = new QGridLayout(this);
  IP_Edit = new QLineEdit(QStringLiteral("127.0.0.1"), this);
  IP_Edit->setObjectName(QStringLiteral("IP_Edit"));
  IP_Edit->setMaxLength(15);
  IP_Edit->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("^(\\d{1,3}\\.){0,3}\\d{0,3}$")), IP_Edit));
  Port_Edit = new QLineEdit(QStringLiteral("3050"), this);
  Port_Edit->setObjectName(QStringLiteral("Port_Edit"));
  Port_Edit->setValidator(new QIntValidator(1, 65535, Port_Edit));
  CheckBtn = new QPushButton(QStringLiteral("Check"), this);
  CheckBtn->setObjectName(QStringLiteral("CheckBtn"));
  Label3 = new TMyJvHTLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Retry_Label = new QLabel(Firebird_Retry_First_Text(), this);
  Retry_Label->setObjectName(QStringLiteral("Retry_Label"));
  QFont italic = Retry_Label->font();
  italic.setItalic(true);
  Retry_Label->setFont(italic);
  grid->addWidget(new QLabel(QStringLiteral("IP"), this), 0, 0);
  grid->addWidget(IP_Edit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Port"), this), 1, 0);
  grid->addWidget(Port_Edit, 1, 1);
  grid->addWidget(CheckBtn, 0, 2, 2, 1);
  grid->addWidget(Label3, 2, 0, 1, 3);
  grid->addWidget(Retry_Label, 3, 0, 1, 3);
  grid->setRowMinimumHeight(2, 24);
  grid->setRowMinimumHeight(3, 20);
  setFixedSize(320, 150);
  connect(CheckBtn, &QPushButton::clicked, this, [this] { CheckBtnClick(); });

  Retry_Label->hide();
  Label3->SetCaption(QStringLiteral("press Check button"));
}

TForm_Firebird_Exists::~TForm_Firebird_Exists() { Stop_Thread(); }

void TForm_Firebird_Exists::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // started_ keeps a second show event from starting another check. The mode must be set before
  // the window is shown.
  if (!automatic_ || started_) return;
  started_ = true;
  CheckBtn->hide();
  Label3->SetCaption(QStringLiteral("Checking ..."));
  CheckBtnClick();
}

void TForm_Firebird_Exists::CheckBtnClick() {
  // One worker at a time; a finished one is replaced below.
  if (thrd1_ && thrd1_->isRunning()) return;
  // Cleared first, so a check that is broken off does not leave the answer of an earlier one.
  result_ = false;
  const auto port = static_cast<uint16_t>(Port_Edit->text().toUInt());
  thrd1_ = std::make_unique<TFirebird_Check_Thread>(port, IP_Edit->text().left(15), tries_, wait_step_ms_);
  TFirebird_Check_Thread* thread = thrd1_.get();
  // All connections are made before start(), so the first report cannot be missed.
  connect(thread, &TFirebird_Check_Thread::SynchBefore, this, [this](int attempt, int tries) {
    Retry_Label->hide();
    Retry_Label->setText(Firebird_Retry_First_Text());
    Label3->SetCaption(Firebird_Checking_Text(attempt, tries));
  });
  connect(thread, &TFirebird_Check_Thread::SynchroResult, this, [this](bool online) {
    result_ = online;
    Label3->SetCaption(Firebird_Result_Text(online));
    // The retry text shows after every failed try, the last one included; it is hidden when the
    // next try begins.
    Retry_Label->setVisible(!online);
  });
  connect(thread, &TFirebird_Check_Thread::SynchSecs, this,
          [this](int seconds) { Retry_Label->setText(Firebird_Retry_Text(seconds)); });
  connect(thread, &QThread::finished, this, [this] { thrd1Terminate(); });
  // thrd1Start
  CheckBtn->setEnabled(false);
  Port_Edit->setEnabled(false);
  IP_Edit->setEnabled(false);
  Label3->SetCaption(QStringLiteral("checking ..."));
  setCursor(Qt::WaitCursor);
  thread->start();
}

// The worker emits its last result before it finishes, and both arrive in that order, so result_
// is final here.
void TForm_Firebird_Exists::thrd1Terminate() {
  unsetCursor();
  if (automatic_) {
    // The window's own close: its result is the check's.
    QMetaObject::invokeMethod(this, [this] { done(result_ ? Accepted : Rejected); }, Qt::QueuedConnection);
    return;
  }
  Port_Edit->setEnabled(true);
  IP_Edit->setEnabled(true);
  CheckBtn->setEnabled(true);
}

void TForm_Firebird_Exists::Stop_Thread() {
  if (!thrd1_) return;
  // No end report reaches a closed window.
  thrd1_->disconnect(this);
  // Stop shortens only the wait between tries. A connection attempt already under way runs to its
  // end, and wait() blocks until then.
  thrd1_->Stop();
  thrd1_->wait();
  thrd1_.reset();
}

void TForm_Firebird_Exists::closeEvent(QCloseEvent* event) {
  Stop_Thread();
  // The worker's end no longer reaches this window after Stop_Thread, so the wait cursor is taken
  // back here.
  unsetCursor();
  TDialogBase::closeEvent(event);
}

bool CheckFirebirdServer(uint16_t port, const QString& address, int tries, int wait_step_ms) {
  TForm_Firebird_Exists form;
  // Everything is set before exec(), because showing the window starts the check with these
  // values. Closing the window before a try has connected gives false.
  form.Port_Edit->setText(QString::number(port));
  form.IP_Edit->setText(address);
  form.Set_Tries(tries);
  form.Set_Wait_Step_Ms(wait_step_ms);
  form.Set_Automatic(true);
  form.exec();
  return form.Result();
}

}  // namespace zento
