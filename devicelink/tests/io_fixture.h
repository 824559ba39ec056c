#pragma once
// A fixture for the module output tests: empty room lists, default settings, a fixed
// clock, the windows and the main window as recording fakes, and a sender that keeps
// the datagrams it is given and the output exchanges of the connections.

#include <gtest/gtest.h>

#include <QList>
#include <QPair>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/outputs/gpio_exchange.h"
#include "devicelink/outputs/io_outputs.h"
#include "platform/date_time.h"
#include "devicelink/tests/link_fakes.h"

namespace zento::iotest {

constexpr uint32_t Start_Tick = 1000000;

class FakeGpioSender : public TGpio_Sender {
 public:
  bool connected = true;
  bool sends = true;
  QList<QPair<int32_t, QByteArray>> sent;  // (room AA, datagram)

  bool Gpio_Connected() const override { return connected; }
  bool Send_Gpio(TRoom* room, const QByteArray& datagram) override {
    if (!sends) return false;
    sent.append({room ? room->AA : 0, datagram});
    return true;
  }
  TGpio_Exchange* Gpio_Exchange_Of(const TRoom* room) override { return exchanges.Of(room); }

  TGpio_Exchanges exchanges;
};

class IoFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_Global_Lists();
    Reset_Settings();
    Set_Test_Tick_Count(Start_Tick);
    At(12, 0);
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Test_Clock();
    Reset_Settings();
  }

  // A record in Rooms_List (and Devices_List for a device), added in AA order.
  static TRoom* Add_Record(int32_t aa, int16_t kind = XPORT_ROOM) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = 100 + aa;
    room->TITLE = QString::number(room->ROOM_NAME);
    room->XPORT_TYPE = kind;
    room->PLAIN_MODULE = false;  // nine outputs unless a test says otherwise
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    return room;
  }

  static void At(int hour, int minute, int second = 0) {
    Set_Test_Now(Encode_Date_Time(2024, 5, 1, hour, minute, second));
  }
  static void After_Ms(uint32_t ms) { Set_Test_Tick_Count(Get_Tick_Count() + ms); }

  static TIO_States Build(TRoom* room) {
    TIO_States states{};
    Build_IO_States(room, states);
    return states;
  }
  static int32_t State_Of(TRoom* room, int n) { return Build(room)[n - 1]; }
  static TIO_Run Run(TRoom* room, int n) { return room->Live_Snapshot().IO_RUN[n - 1]; }

  testkit::LinkFakes windows;
};

}  // namespace zento::iotest
