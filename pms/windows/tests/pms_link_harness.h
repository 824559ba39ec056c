#pragma once
// The PMS link of the main station against the simulated PMS on loopback: a small main
// window hands the link what it posts (records, socket states), the test clock drives its
// ticks, and Ready steps it until the PMS's LA made it ready.

#include <gtest/gtest.h>

#include <QObject>

#include "core/settings.h"
#include "pms/fias_client_type.h"
#include "pms/pms_link.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/sim_pms.h"
#include "testkit/sim_wait.h"

namespace zento::pms_windows_test {

class TPms_Link_Harness : public QObject, public MessageReceiver {
 public:
  TPms_Link_Harness() : MessageReceiver(this) {
    flags_.fake.fias_log = true;
    Set_Test_Tick_Count(tick_);
    setMainWindowHandle(handle());
  }
  ~TPms_Link_Harness() override {
    link.Free_FIAS_Client();
    setMainWindowHandle(No_Window);
    Reset_Test_Clock();
  }

  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_FIAS_RECORD) link.On_FIAS_Record(wParam, lParam);
    if (msg == WM_FIAS_STATE) link.On_FIAS_Socket_State(int(wParam), int(lParam));
    return 0;
  }

  // The simulated PMS listens and the link is made for it (PROT_SYNC on).
  bool Start() {
    if (!pms.listen()) return false;
    Settings.PROT_SYNC = true;
    Settings.FIAS_PORT = pms.port();
    link.Create_FIAS_Client();
    return link.Client() != nullptr;
  }
  // The test clock moves on by ms, then one main-timer tick of the link.
  void Tick(uint32_t ms = 1000) {
    tick_ += ms;
    Set_Test_Tick_Count(tick_);
    link.FIAS_Tick();
  }
  int State() const { return link.Client() ? link.Client()->State() : -1; }
  // Ticks until the link has sent its first LS, then waits for the PMS to make it ready.
  bool Ready() {
    for (int i = 0; i < 6 && State() != FIAS_STATE_wait_answer_of_LS && State() != FIAS_STATE_READY; ++i) {
      Tick();
      if (State() == FIAS_STATE_wait_to_connect)
        testkit::simWaitUntil([&] { return State() != FIAS_STATE_wait_to_connect; }, 5000);
    }
    return testkit::simWaitUntil([&] { return link.Pms_Link_Ready(); }, 5000);
  }
  // What the PMS received since the last clear, waiting up to the time for count records.
  QStringList Received(int count, int wait_ms = 5000) {
    testkit::simWaitUntil([&] { return pms.received().size() >= count; }, wait_ms);
    return pms.received();
  }

  testkit::ScopedFakeMainWindowFlags flags_;
  testkit::ScopedFakeDebugLog debug_;
  testkit::SimPms pms;
  TPms_Link link;

 private:
  uint32_t tick_ = 1000;
};

}  // namespace zento::pms_windows_test
