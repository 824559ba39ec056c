#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

#include "core/radius_control.h"
#include "core/room.h"
#include "core/settings.h"

namespace zento {

namespace {

QMessageBox::Icon Box_Icon(int flags) {
  switch (flags & 0xF0) {
    case Msg_Icon_Error: return QMessageBox::Critical;
    case Msg_Icon_Question: return QMessageBox::Question;
    case Msg_Icon_Warning: return QMessageBox::Warning;
    case Msg_Icon_Info: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

bool Display_Can_Show_Boxes() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), MessageReceiver(this) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
  setMainWindowHandle(handle());
  Set_Db_Window(this);
}

TForm1::~TForm1() {
  if (Db_Window() == this) Set_Db_Window(nullptr);
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  releaseHandle();
}

void TForm1::bringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

intptr_t TForm1::handleMessage(unsigned, uintptr_t, intptr_t) { return 0; }

int TForm1::Show_Message(const QString& text, const QString& caption, int flags) {
  {
    std::lock_guard lock(output_lock_);
    std::fprintf(stderr, "ZENTO CS: %s: %s\n", qPrintable(caption), qPrintable(text));
    std::fflush(stderr);
  }
  if (!Display_Can_Show_Boxes()) return QMessageBox::Ok;
  QMessageBox box(Box_Icon(flags), caption, text, QMessageBox::Ok, isVisible() ? this : nullptr);
  return box.exec();
}

void TForm1::Add_Debug_Line(const QString& text, int room_aa, int category) {
  std::lock_guard lock(output_lock_);
  std::fprintf(stderr, "ZENTO CS: debug [%d/%d] %s\n", room_aa, category, qPrintable(text));
  std::fflush(stderr);
}

void TForm1::Send_Radius_Notice() {
  // Not the service's own port 1812: the service listens there on this same computer.
  if (!radius_sender_) radius_sender_ = std::make_unique<RadiusControlSender>();
  if (!radius_sender_->sendSettings(static_cast<uint32_t>(Settings.INTER_TYPE), Settings.INTER_SESS,
                                    Settings.INTER_IDLE))
    Add_Debug_Line(QStringLiteral("Δεν άνοιξε το W_UDP_RADIUS UDP: ") + radius_sender_->lastError(), -1, 0);
}

void TForm1::Send_Radius_Account_Notice(TRoom* room, bool remove) {
  if (!room || room->NET_USERNAME.isEmpty() || (!remove && room->NET_PASSWORD.isEmpty())) return;
  if (!radius_sender_) radius_sender_ = std::make_unique<RadiusControlSender>();
  const bool sent = remove ? radius_sender_->sendRemoveAccount(room->NET_USERNAME, room->AA)
                           : radius_sender_->sendAddAccount(room->NET_USERNAME, room->NET_PASSWORD, room->AA);
  if (!sent)
    Add_Debug_Line(QStringLiteral("Δεν άνοιξε το W_UDP_RADIUS UDP: ") + radius_sender_->lastError(), -1, 0);
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  // Nothing is posted to the main window once it closes.
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  // The program ends with its main window, also when other windows are still open.
  QCoreApplication::quit();
}

}  // namespace zento
