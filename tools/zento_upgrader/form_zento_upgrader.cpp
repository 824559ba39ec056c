/*
 * Shows the upgrade on screen and lends its event loop to TUpgrader_Logic, which takes the
 * decisions. The first show event runs the logic's checks through FormShow, and their answer picks
 * the job that is queued. From then on the logic drives the window through the TUpgrader_View
 * methods, which only set label texts, until Finish lets the dialog close.
 */
#include "tools/zento_upgrader/form_zento_upgrader.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace zento::tools {

namespace form_zento_upgrader {

constexpr int Form_Width = 520;
constexpr int Form_Height = 210;

QLabel* Boxed_Label(QWidget* parent, const QString& title, const char* name, int top, int height) {
  auto* box = new QGroupBox(title, parent);
  box->setGeometry(10, top, Form_Width - 20, height);
  auto* label = new QLabel(box);
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(label);
  return label;
}

}  // namespace form_zento_upgrader

TForm_Zento_Upgrader::TForm_Zento_Upgrader(QStringList parameters, TUpgrader_System& system, TUpgrader_Log& log,
                                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), log_(log) {
  using namespace form_zento_upgrader;
  setObjectName(QStringLiteral("Form_Zento_Upgrader"));
  setWindowTitle(QStringLiteral("zento_upgrader"));
  setFixedSize(Form_Width, Form_Height);
  Label1 = Boxed_Label(this, QString::fromUtf8("Εντολή"), "Label1", 8, 110);
  Label2 = Boxed_Label(this, QString::fromUtf8("Ενέργεια"), "Label2", 124, 76);
  // Made after the labels, because the logic gets this dialog as its view and Show_Command and
  // Show_Action write to Label1 and Label2 unchecked.
  logic_ = std::make_unique<TUpgrader_Logic>(std::move(parameters), system, log, static_cast<TUpgrader_View&>(*this));
}

TForm_Zento_Upgrader::~TForm_Zento_Upgrader() = default;

void TForm_Zento_Upgrader::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog hidden and shown again gets another show event; without the flag the checks and the
  // job would run twice.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TForm_Zento_Upgrader::FormShow() {
  switch (logic_->Form_Show()) {
    case TUpgrader_Logic::TStart::Upgrade:
      // Queued, so that the show event returns before the work begins; with this as context, the
      // call is dropped if the dialog is destroyed first.
      QTimer::singleShot(0, this, [this] { logic_->Do_Upgrade(); });
      break;
    case TUpgrader_Logic::TStart::Restart:
      QTimer::singleShot(0, this, [this] { logic_->Do_Restart(); });
      break;
    case TUpgrader_Logic::TStart::End:
      // exec() shows the dialog before it enters its loop, so even a refused run closes from the
      // loop and not inside the show event.
      QTimer::singleShot(0, this, [this] { Finish(); });
      break;
  }
}

void TForm_Zento_Upgrader::keyPressEvent(QKeyEvent* event) {
  // Neither Escape nor Enter ends the work half-way.
  event->accept();
}

void TForm_Zento_Upgrader::closeEvent(QCloseEvent* event) {
  if (finished_)
    event->accept();
  else
    event->ignore();
}

void TForm_Zento_Upgrader::Show_Command(const QString& text) { Label1->setText(text); }

void TForm_Zento_Upgrader::Show_Action(const QString& text) { Label2->setText(text); }

void TForm_Zento_Upgrader::Finish() {
  // Set before done(), so that closeEvent accepts a close from here on.
  finished_ = true;
  done(QDialog::Accepted);
}

}  // namespace zento::tools
