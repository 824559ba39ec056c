#pragma once
// A FIAS link against the simulated PMS on loopback: the link's settings name the PMS,
// its files go to a folder of the test's, the test clock drives its ticks, and a small
// window takes what the link posts (1626 records, 1655 socket states).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "pms/codec/fias_builder.h"
#include "pms/fias_client_type.h"
#include "pms/fias_log_files.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_wait.h"

#include <iostream>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace zento {

// Takes what the link posts to its owner window.
class TFias_Owner_Window : public QObject, public MessageReceiver {
 public:
  TFias_Owner_Window() : MessageReceiver(this) {}

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_FIAS_RECORD && wParam != 0) {
      std::unique_ptr<TFias_Posted_Record> posted(reinterpret_cast<TFias_Posted_Record*>(wParam));
      records.append(*posted);
    } else if (msg == WM_FIAS_RECORD) {
      sync_ends += int(lParam == 1);
    } else if (msg == WM_FIAS_STATE) {
      socket_states.append(int(lParam));
    }
    return 0;
  }

  QList<TFias_Posted_Record> records;
  int sync_ends = 0;
  QList<int> socket_states;
};

class FiasLinkFixture : public ::testing::Test {
 protected:
  // The sockets need the thread's event loop, which the application object brings.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "pms_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) static QCoreApplication app(argc, argv);
  }
  void SetUp() override {
    Reset_Settings();
    saved_folder_ = Program_Folder;
    Program_Folder = folder_.path() + QLatin1Char('/');
    flags_.fake.fias_log = true;
    Set_Test_Now(Encode_Date_Time(2024, 3, 15, 10, 15, 2));
    Set_Test_Tick_Count(tick_);
    ASSERT_TRUE(pms_.listen());
    Settings.FIAS_PORT = pms_.port();
  }
  void TearDown() override {
    // A failure shows what the link logged on the way.
    if (HasFailure())
      for (const QString& line : debug_.fake.lines()) std::cerr << line.toStdString() << '\n';
    if (HasFailure())
      for (int s : owner_.socket_states) std::cerr << "socket state " << s << '\n';
    if (HasFailure() && link_) std::cerr << "pms connections " << pms_.connections() << '\n';
    link_.reset();
    Reset_Test_Clock();
    Program_Folder = saved_folder_;
    Reset_Settings();
  }

  void Make_Link() { link_ = std::make_unique<TFIAS_Client_Type>(owner_.handle(), Settings.FIAS_PORT); }

  // The test clock moves on by ms, then one tick of the link.
  void Tick(uint32_t ms = 1000) {
    tick_ += ms;
    Set_Test_Tick_Count(tick_);
    link_->Step();
  }
  bool Wait_State(int state) { return testkit::simWaitUntil([&] { return link_->State() == state; }, 5000); }
  bool Wait_Received(int count) {
    return testkit::simWaitUntil([&] { return pms_.received().size() >= count; }, 5000);
  }
  // Ticks through states 0, 1, 2 and 3 to a connected link that sent its first LS.
  void Connect() {
    if (!link_) Make_Link();
    for (int i = 0; i < 4 && link_->State() != FIAS_STATE_wait_to_connect; ++i) Tick();
    ASSERT_EQ(link_->State(), FIAS_STATE_wait_to_connect);
    ASSERT_TRUE(Wait_State(FIAS_STATE_connected) || link_->State() > FIAS_STATE_connected);
    if (link_->State() == FIAS_STATE_connected) Tick();
  }
  void Make_Ready() {
    Connect();
    ASSERT_TRUE(Wait_State(FIAS_STATE_READY));
  }
  QStringList Pms_Log() {
    QFile file(Fias_PMS_Log_Name(folder_.path()));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return Cp1253_Decode(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }

  QTemporaryDir folder_;
  QString saved_folder_;
  uint32_t tick_ = 1000;
  testkit::ScopedFakeMainWindowFlags flags_;
  testkit::ScopedFakeDebugLog debug_;
  testkit::SimPms pms_;
  TFias_Owner_Window owner_;
  std::unique_ptr<TFIAS_Client_Type> link_;
};

}  // namespace zento
