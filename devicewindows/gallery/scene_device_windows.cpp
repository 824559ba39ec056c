// The device windows over modules and terminals kept in memory: the network setup window
// with four modules in OK, Set, Reset and IP Error and its counters, the IP setup dialog
// of a module that gave its settings and of one that did not, the terminal list with a
// PIN terminal, and the PIN pad with two digits typed.
#include <QCoreApplication>
#include <QKeyEvent>

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/routines/address_routines.h"
#include "core/settings.h"
#include "devicewindows/form_change_pin.h"
#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_set_ip.h"
#include "devicewindows/form_xport_data.h"
#include "devicewindows/form_xport_data_logic.h"
#include "platform/date_time.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

// A setup port that is open and sends nowhere.
class TGallery_Setup_Port final : public TXport_Setup_Port {
 public:
  int Open(const QString& local_address) override {
    local_ = local_address;
    return 0;
  }
  void Close() override { local_.clear(); }
  bool Is_Open() const override { return !local_.isEmpty(); }
  QString Local_Address() const override { return local_; }
  int Send_To(uint32_t, const QByteArray&) override { return 0; }
  int Broadcast(const QByteArray&) override { return 0; }

 private:
  QString local_;
};

TGallery_Setup_Port gallery_port;
const QStringList gallery_addresses{QStringLiteral("10.99.0.1")};
QList<TRoom*> scene_device_rooms;

uint32_t Gallery_Ip(const char* text) { return IP_Str_To_Int(QString::fromLatin1(text)); }

QByteArray Gallery_Search_Reply(uint64_t mac) {
  QByteArray bytes(30, '\0');
  bytes[3] = static_cast<char>(0xF7);
  bytes[6] = 0x05;
  bytes[7] = 0x06;
  for (int i = 0; i < 6; ++i) bytes[24 + i] = static_cast<char>(mac >> (8 * (5 - i)));
  return bytes;
}

// Record 0 with its own address, TCP port and remote host; serial 230400,8,none,1.
QByteArray Gallery_Settings_Reply(uint32_t own, uint16_t port, uint32_t host) {
  QByteArray bytes(124, '\0');
  bytes[3] = static_cast<char>(0xF9);
  for (int i = 0; i < 4; ++i) {
    bytes[4 + i] = static_cast<char>(own >> (8 * (3 - i)));
    bytes[4 + 24 + i] = static_cast<char>(host >> (8 * (3 - i)));
  }
  bytes[4 + 16] = 0x4C;
  bytes[4 + 17] = 10;
  bytes[4 + 22] = static_cast<char>(port & 0xFF);
  bytes[4 + 23] = static_cast<char>(port >> 8);
  return bytes;
}

void Free_Scene_Device_Hotel() {
  for (TRoom* room : scene_device_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  scene_device_rooms.clear();
  Clear_Terminal_List();
}

// Room 101 on module 00-20-4A-00-00-01 and two terminals, the first with a PIN.
void Scene_Device_Hotel() {
  if (!scene_device_rooms.isEmpty()) return;
  Settings.TCP_PORT.Port = 1200;
  Settings.PC_IP = QStringLiteral("10.99.0.1");
  TRoom* room = New_Room_Rec();
  room->AA = 1;
  room->ROOM_NAME = 101;
  room->TITLE = QStringLiteral("101");
  room->Set_MAC(0x4A000001u, 0x0020u);
  Rooms_List.Add(room);
  scene_device_rooms.append(room);
  TTerminal_Rec* reception = New_Terminal_Rec();
  reception->PC_IP = Gallery_Ip("10.99.0.20");
  reception->ONOMA = QStringLiteral("Reception 2");
  reception->COMPUTER_NAME = QStringLiteral("DESK-2");
  reception->PORT = 50122;
  reception->CLIENT_KNOWN = true;
  reception->CLIENT_MAC = QStringLiteral("52-54-00-12-34-56");
  reception->PIN_HASH = QStringLiteral("scrypt$gallery");
  reception->PIN_CREATED = Now();
  Terminals_List.Add(reception);
  TTerminal_Rec* office = New_Terminal_Rec();
  office->PC_IP = Gallery_Ip("10.99.0.21");
  office->ONOMA = QStringLiteral("Back office");
  office->XPORT_MAC = {0x4A000009u, 0x0020u};
  Terminals_List.Add(office);
}

// Four modules answer the search and give their settings.
void Feed_Modules(TXport_Setup& session) {
  session.Search_Devices();
  QCoreApplication::sendPostedEvents();
  const uint32_t here = Gallery_Ip("10.99.0.1");
  const struct {
    uint64_t mac;
    const char* at;
    uint16_t port;
    const char* host;
  } modules[] = {{0x00204A000001ull, "10.99.0.5", 1200, "10.99.0.1"},
                 {0x00204A000002ull, "10.99.0.6", 1200, "10.99.0.20"},
                 {0x00204A000003ull, "192.168.1.5", 1200, "192.168.1.1"},
                 {0x00204A000004ull, "10.99.0.7", 10001, "10.99.0.1"}};
  for (const auto& m : modules) {
    session.Datagram(Gallery_Search_Reply(m.mac), Gallery_Ip(m.at), here);
    session.Datagram(Gallery_Settings_Reply(Gallery_Ip(m.at), m.port, Gallery_Ip(m.host)), Gallery_Ip(m.at), here);
  }
  // The fourth as a computer of no allowed class would see it.
  const int fourth = session.Row_Of_Address(Gallery_Ip("10.99.0.7"));
  if (fourth >= 0) session.Row(fourth).Status = XPORT_STATUS_IP_ERROR;
}

std::unique_ptr<QWidget> Build_Xport_Data() {
  Scene_Device_Hotel();
  auto form = std::make_unique<TForm_Xport_data>(nullptr, &gallery_port, &gallery_addresses);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Device_Hotel(); });
  Feed_Modules(form->Session());
  form->Redraw_Rows();
  form->Redraw_Counters();
  return form;
}

// The IP dialog over the row of the module at that address, with the session it lives in.
std::unique_ptr<QWidget> Build_Set_IP(const char* address, bool answered) {
  Scene_Device_Hotel();
  auto* session = new TXport_Setup(gallery_port, gallery_addresses);
  Feed_Modules(*session);
  int at = session->Row_Of_Address(Gallery_Ip(address));
  if (!answered) {
    // One more module that answered the search only.
    session->Datagram(Gallery_Search_Reply(0x00204A000005ull), Gallery_Ip("10.99.0.8"), Gallery_Ip("10.99.0.1"));
    at = session->Row_Of_Address(Gallery_Ip("10.99.0.8"));
  }
  auto form = std::make_unique<TForm_SetIP>(nullptr, session->Row(at), session->Addresses(), session->Chosen_Text());
  session->setParent(form.get());
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Device_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_Select_Terminal() {
  Scene_Device_Hotel();
  auto form = std::make_unique<TForm_Select_Terminal>(nullptr, nullptr, false, QStringLiteral("10.99.0.1"), true);
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Scene_Device_Hotel(); });
  return form;
}

std::unique_ptr<QWidget> Build_PIN_Pad() { return std::make_unique<TForm_Change_Pin>(); }

void Type_Two_Digits(QWidget& window) {
  for (const char digit : {'4', '7'}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (digit - '0'), Qt::NoModifier, QString(QLatin1Char(digit)));
    QCoreApplication::sendEvent(&window, &press);
  }
}

const gallery::Scene_Registrar xport_data_registrar{
    "device_xport_data", "the network setup window with modules in OK, Set, Reset and IP Error", Build_Xport_Data};
const gallery::Scene_Registrar set_ip_registrar{"device_set_ip", "the IP dialog of a module that gave its settings",
                                                [] { return Build_Set_IP("10.99.0.6", true); }};
const gallery::Scene_Registrar set_ip_unanswered_registrar{
    "device_set_ip_unanswered", "the IP dialog of a module that gave no settings",
    [] { return Build_Set_IP("10.99.0.8", false); }};
const gallery::Scene_Registrar select_terminal_registrar{
    "device_select_terminal", "the terminal list with a PIN terminal, management mode", Build_Select_Terminal};
const gallery::Scene_Registrar pin_pad_registrar{"device_pin_pad", "the PIN pad with two digits typed", Build_PIN_Pad,
                                                 Type_Two_Digits};

}  // namespace
}  // namespace zento
