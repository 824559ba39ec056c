#pragma once
// What the workstation's tests against the real ZENTO_CS share (inside scripts/netns, on a
// copy of the template database): the workstation's settings reset to reach the station
// on 127.0.0.1, its model made anew, the station started until its link key is written
// and its listener answers, the workstation's link started with that key until its
// session is ready, the operator's login through the login window's logic, and the rows
// a test reads back.

#include "station/tests/netns/zento_cs_room_fixture.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "platform/messages.h"
#include "testkit/fakes/fake_debug_log.h"
#include "workstation/login_form_logic.h"
#include "workstation/server_link.h"

namespace zento::test {

constexpr quint16 Ws_Station_Port = 4468;

class WsStationFixture : public ZentoCsRoomFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The link key in the station's file (empty before its first start), and the line as
  // the administrator reads it there.
  QByteArray Station_Key();
  QByteArray Station_Key_Line();
  // Starts the station on the fixture's data folder and waits until a workstation with its
  // key gets through; the station, running or not.
  QProcess* Start_Station();
  // Gives the link the station's key and the computer name and starts it; true once its
  // session is ready and `ready` (when given) holds.
  bool Link_Up(ws::TServer_Link& link, const QString& computer_name, const std::function<bool()>& ready = {},
               int timeout_ms = 60000);
  // The workstation's debug lines, for failure messages.
  std::string Log_Text() const;
  // Every column of one row as "NAME=text", in the table's order (empty without the row).
  QStringList Row(const QString& sql, const FbParams& values);

  QString ws_folder_;
  testkit::ScopedFakeDebugLog log_;
};

// The login window's part: its logic in the login slot, trying the passwords in turn while
// the station refuses them.
class TLogin_Stand_In : public QObject, public MessageReceiver {
 public:
  TLogin_Stand_In(ws::TServer_Link& link, QString name, QStringList passwords);
  ~TLogin_Stand_In() override;
  // OK with the next password; the window's result once it closed (bounded wait).
  bool Run();
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override;
  QList<int> Effects;

 private:
  void Next();
  void Close(bool accepted);
  ws::TLogin_Form_Logic logic_;
  QString name_;
  QStringList passwords_;
  bool closed_ = false;
  bool accepted_ = false;
};

}  // namespace zento::test
