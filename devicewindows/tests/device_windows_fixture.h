#pragma once
// What the tests of the device windows share: a recording setup port, the replies of a
// module as bytes, and a fixture with empty lists, default settings, the dialog seam
// recording every message box, the debug log, the main window's services and a window
// that records the messages sent to the main window.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/routines/address_routines.h"
#include "core/settings.h"
#include "devicewindows/form_xport_data_logic.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zento::device_windows_test {

inline uint32_t Ip(const char* text) { return IP_Str_To_Int(QString::fromLatin1(text)); }

inline QByteArray Hex(const char* text) { return QByteArray::fromHex(QByteArray(text).replace(' ', "")); }

// A setup port that records what the session sends.
class Recording_Port : public TXport_Setup_Port {
 public:
  struct Sent {
    uint32_t address = 0;  // 0xFFFFFFFF for a broadcast
    QByteArray bytes;
  };

  int open_result = 0;   // what the next Open answers
  int send_result = 0;   // what every send answers
  QStringList opened;    // the local addresses asked for
  QList<Sent> sent;

  int Open(const QString& local_address) override {
    opened << local_address;
    if (open_result == 0) local_ = local_address;
    return open_result;
  }
  void Close() override { local_.clear(); }
  bool Is_Open() const override { return !local_.isEmpty(); }
  QString Local_Address() const override { return local_.isEmpty() ? QStringLiteral("0.0.0.0") : local_; }
  int Send_To(uint32_t address, const QByteArray& bytes) override {
    sent.append({address, bytes});
    return send_result;
  }
  int Broadcast(const QByteArray& bytes) override {
    sent.append({0xFFFFFFFFu, bytes});
    return send_result;
  }

  // The datagrams with that command byte.
  QList<Sent> With_Command(uint8_t command) const {
    QList<Sent> out;
    for (const Sent& s : sent)
      if (s.bytes.size() >= 4 && static_cast<uint8_t>(s.bytes[3]) == command) out << s;
    return out;
  }

 private:
  QString local_;
};

// 48-bit MACs, first byte highest, and their six bytes.
inline std::array<uint8_t, 6> Mac_Bytes(uint64_t mac) {
  std::array<uint8_t, 6> bytes{};
  for (int i = 0; i < 6; ++i) bytes[i] = static_cast<uint8_t>(mac >> (8 * (5 - i)));
  return bytes;
}

// A search reply: state bytes 0 and 1, firmware bytes 6 and 7, the MAC in 24..29.
inline QByteArray Search_Reply(uint64_t mac, int size = 30, uint8_t state0 = 0, uint8_t state1 = 0) {
  QByteArray bytes(size, '\0');
  bytes[0] = static_cast<char>(state0);
  bytes[1] = static_cast<char>(state1);
  bytes[3] = static_cast<char>(0xF7);
  bytes[6] = 0x05;
  bytes[7] = 0x06;
  const auto m = Mac_Bytes(mac);
  for (int i = 0; i < 6; ++i) bytes[24 + i] = static_cast<char>(m[i]);
  return bytes;
}

// A settings reply: record 0 with the module's own address, the TCP port it connects to
// and its remote host; serial mode 0x4C, baud code 10.
inline QByteArray Settings_Reply(uint32_t own, uint16_t tcp_port, uint32_t host, int size = 124) {
  QByteArray bytes(size, '\0');
  bytes[3] = static_cast<char>(0xF9);
  for (int i = 0; i < 4; ++i) {
    bytes[4 + i] = static_cast<char>(own >> (8 * (3 - i)));
    bytes[4 + 24 + i] = static_cast<char>(host >> (8 * (3 - i)));
  }
  bytes[4 + 16] = 0x4C;
  bytes[4 + 17] = 10;
  bytes[4 + 22] = static_cast<char>(tcp_port & 0xFF);
  bytes[4 + 23] = static_cast<char>(tcp_port >> 8);
  return bytes;
}

inline QByteArray Short_Reply(uint8_t kind, int size = 4) {
  QByteArray bytes(size, '\0');
  bytes[3] = static_cast<char>(kind);
  return bytes;
}

inline uint32_t Be32(const QByteArray& bytes, int at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 | static_cast<uint8_t>(bytes[at + 3]);
}

class Device_Windows_Test : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    main_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
  }
  void TearDown() override {
    setMainWindowHandle(No_Window);
    main_window_.reset();
    Free_Global_Lists();
    Make_Global_Lists();
  }

  // A room (kind 0) or device with that MAC in Rooms_List, in ascending AA.
  static TRoom* Add_Room(int32_t aa, int32_t number, uint64_t mac, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->XPORT_TYPE = kind;
    room->Set_MAC(static_cast<uint32_t>(mac), static_cast<uint32_t>(mac >> 32));
    Rooms_List.Add(room);
    return room;
  }

  static TTerminal_Rec* Add_Terminal(const char* pc_ip, const QString& name) {
    TTerminal_Rec* terminal = New_Terminal_Rec();
    terminal->PC_IP = Ip(pc_ip);
    terminal->ONOMA = name;
    Terminals_List.Add(terminal);
    return terminal;
  }

  // The events posted to the session run (1662, the pauses before a write, reset or link).
  static void Run_Events(int ms = 0) {
    QCoreApplication::sendPostedEvents();
    if (ms > 0) QTest::qWait(ms);
    QCoreApplication::sendPostedEvents();
  }

  testkit::ScopedFakeDialogs dialogs_;
  testkit::ScopedFakeDebugLog debug_log_;
  testkit::ScopedFakeMainWindow main_window_service_;
  testkit::ScopedFakeDeviceLink device_link_;
  std::unique_ptr<testkit::MessageRecorder> main_window_;
};

}  // namespace zento::device_windows_test
