#pragma once
// The arrival and staff routines on a copy of the template database: the data module is
// dm1, a recording main window takes the records 8 and 9 meant for the workstations
// (1630, 1632), a recording groups window takes 1628 and 1629, and recording peers stand
// for the workstation server and the room notice popup.

#include <gtest/gtest.h>

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

#include "core/guests/arrival_rec.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/global_lists.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/arrival_rows.h"
#include "database/data_module.h"
#include "people/services/arrival_peers.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/template_data_module.h"
#include "wsserver/people_windows.h"

namespace zento::people_test {

// The main window as the arrival routines reach it: every record for the workstations,
// as "8/1" (type / sub-code), with the rows.
class Workstation_Records : public QObject, public MessageReceiver {
 public:
  Workstation_Records() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    const auto* notice = reinterpret_cast<const TClient_Notice*>(wParam);
    if (msg == WM_GROUP_TO_CLIENTS) {
      log << QStringLiteral("8/%1").arg(notice->Sub_Code);
      groups.push_back(*reinterpret_cast<const TArrival_Group_Row*>(lParam));
    } else if (msg == WM_CUSTOMER_TO_CLIENTS) {
      log << QStringLiteral("9/%1").arg(notice->Sub_Code);
      customers.push_back(*reinterpret_cast<const TArrival_Cust_Row*>(lParam));
    }
    return 0;
  }
  void clear() {
    log.clear();
    groups.clear();
    customers.clear();
  }
  QStringList log;
  std::vector<TArrival_Group_Row> groups;
  std::vector<TArrival_Cust_Row> customers;
};

// The arriving groups window: "1628/1", "1629/1 (sent)" ...; it takes every record.
class Groups_Window : public QObject, public MessageReceiver {
 public:
  Groups_Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    QString entry = QStringLiteral("%1/%2").arg(msg).arg(wParam);
    const bool carries_id = wParam == ARRIVAL_CUST_DELETED;  // 3 for both messages
    if (msg == WM_ARRIVAL_CUST_CHANGED && wParam == ARRIVAL_CUST_MOVED) {
      moves.emplace_back(reinterpret_cast<TArrival_Move_Block*>(lParam));
    } else if (!carries_id && lParam != 0) {
      records.emplace_back(reinterpret_cast<TArrival_Rec*>(lParam));
    }
    if (sending) entry += QStringLiteral(" (sent)");
    log << entry;
    return 1;
  }
  // The posted messages delivered; a SendMessage from the same thread runs at once, so a
  // message handled outside deliver() was sent.
  QStringList deliver() {
    sending = false;
    QCoreApplication::sendPostedEvents();
    sending = true;
    return log;
  }
  void clear() {
    deliver();
    log.clear();
    records.clear();
    moves.clear();
  }
  bool sending = true;
  QStringList log;
  std::vector<std::unique_ptr<TArrival_Rec>> records;
  std::vector<std::unique_ptr<TArrival_Move_Block>> moves;
};

class Recording_Peers : public TArrivalPeersService {
 public:
  int Connected_Workstations() const override { return workstations; }
  bool Room_Notices_On() const override { return notices_on; }
  void Show_Room_Notice_By_AA(int32_t room_aa, const QString& name, int on_hold, TDateTime arrival) override {
    notices << QStringLiteral("%1 %2 %3 %4").arg(room_aa).arg(name).arg(on_hold).arg(arrival);
  }
  int workstations = 1;
  bool notices_on = true;
  QStringList notices;
};

class PeopleFixture : public testing::Test {
 protected:
  void SetUp() override {
    testkit::Ensure_Core_Application();
    Reset_Settings();
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    // The program's start: every staff number free.
    Allowed_Numbers.fill(true);
    setMainWindowHandle(workstations.handle());
    Groups_Window_Handle = groups_window.handle();
    Install<TArrivalPeersService>(&peers);
  }
  void TearDown() override {
    Remove<TArrivalPeersService>(&peers);
    Remove<TDataModuleService>(&module.module());
    Groups_Window_Handle = No_Window;
    setMainWindowHandle(No_Window);
    groups_window.clear();
    Reset_Global_Lists();
    Reset_Settings();
  }

  QVariant db(const QString& sql, const FbParams& params = {}) { return module.module().QFind(sql, params); }
  void exec(const QString& sql, const FbParams& params = {}) {
    ASSERT_TRUE(module.module().Exec_In_Trans(sql, params)) << sql.toStdString();
  }
  int count(const QString& sql, const FbParams& params = {}) { return db(sql, params).toInt(); }
  // Both logs, then forgotten.
  QStringList take_records() {
    const QStringList out = workstations.log;
    workstations.clear();
    return out;
  }
  QStringList take_messages() {
    const QStringList out = groups_window.deliver();
    groups_window.log.clear();
    return out;
  }

  testkit::ScopedFakeMessageBox message_boxes;
  testkit::TemplateDataModule module;
  Workstation_Records workstations;
  Groups_Window groups_window;
  Recording_Peers peers;
};

}  // namespace zento::people_test
