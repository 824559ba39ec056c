#include "mainwindow/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>

#include <cstdio>

#include "core/events/gs_object.h"
#include "core/notices/radius_control.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_link.h"
#include "mainwindow/wake_up_removal.h"
#include "platform/message_ids.h"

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

// A label's rich text as a plain debug line.
QString Plain_Text(const QString& rich) {
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  return QString(rich).remove(tags);
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent), MessageReceiver(this) {
  setWindowTitle(QStringLiteral("ZENTO CS"));
  setMainWindowHandle(handle());
  Set_Db_Window(this);
  Set_Main_Window(this);
  // Before the settings are read: the station's own address is checked against it.
  Refresh_Local_Addresses();
}

TForm1::~TForm1() {
  Stop_Station_Link();
  if (Main_Window() == this) Set_Main_Window(nullptr);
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

intptr_t TForm1::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (station_link_) station_link_->Handle_Message(msg, wParam, lParam);
  return 0;
}

void TForm1::Start_Station_Link() {
  if (station_link_) return;
  station_link_ = std::make_unique<TStation_Link>(this);
  station_link_->Start();
}

void TForm1::Stop_Station_Link() {
  if (!station_link_) return;
  if (!station_link_->Stop())
    Add_Debug_Line(QStringLiteral("Room connection threads still running at the end"), -1, 0);
  station_link_.reset();
}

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

void TForm1::Remove_Wakeup(TRoom* room) {
  if (Remove_Room_Wake_Up(room)) PostMessage(handle(), WM_WAKEUP_REFRESH, 2, 0);
}

void TForm1::Show_Debug_Info(const QString& text) { Add_Debug_Line(text, -1, 0); }

void TForm1::Room_Disconnected() {
  if (station_link_ && station_link_->Sockets()) station_link_->Sockets()->Server().Room_Disconnected();
}

void TForm1::Show_Socket_State(TStation_Socket, const QString& text, const QString& hint) {
  Add_Debug_Line(Plain_Text(text) + QStringLiteral(" (") + hint + QLatin1Char(')'), -1, 0);
}

void TForm1::Show_Error_Box(const QString& text, const QString& caption) {
  Show_Message(text, caption, Msg_Icon_Error);
}

void TForm1::Add_Event_Line(const TGS_Object& line) {
  Add_Debug_Line(QStringLiteral("event %1: %2 %3 %4 %5")
                     .arg(line.CODE)
                     .arg(line.ROOM_LABEL, line.EVENT_NAME, line.EXTRA_TEXT, line.TIME_STR)
                     .trimmed(),
                 line.ROOM_AA, 0);
}

void TForm1::closeEvent(QCloseEvent* event) {
  event->accept();
  // From here on the connection threads make no more events or lines.
  if (station_link_) station_link_->Set_Program_Closing();
  // Nothing is posted to the main window once it closes.
  if (mainWindowHandle() == handle()) setMainWindowHandle(No_Window);
  // The program ends with its main window, also when other windows are still open.
  QCoreApplication::quit();
}

}  // namespace zento
