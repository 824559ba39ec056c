#pragma once
// The workstation server with its request handlers on 127.0.0.1, over a copy of the
// template database (the data module and its SQL thread) and recording fakes of the main
// window, the key writers, the arrival list, the PMS link and the staff list; simulated
// workstations send the requests.

#include <QDir>
#include <QFile>

#include <memory>

#include "core/guests/pms_guests.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "database/data_module.h"
#include "database/db_thread.h"
#include "server_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_key_writer.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_staff_members.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/temp_database.h"
#include "testkit/template_module.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"

namespace zento {

class RequestsFixture : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    QString why;
    const QString data = folder.path() + QStringLiteral("/data/");
    ASSERT_TRUE(testkit::Place_Template_Copy(copy_, data, &why)) << why.toStdString();
    module_ = std::make_unique<Tdm1>(testkit::Template_Module_Setup(folder.path() + QLatin1Char('/'), data));
    ASSERT_EQ(module_->Start_Result(), TDb_Start_Result::Connected);
    Install<TDataModuleService>(module_.get());
    sql_ = Make_DB_Thread(*module_);
    DB_Thread = sql_.get();

    main_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
    Settings.CLI_PORT.Port = 0;
    TWorkstation_Server::TWindow_Side window;
    window.Connected_Rooms = [] { return 0; };
    window.Log = [this](const QString& text, int, int) { log << text; };
    window.Send_IO_States = [this](TRoom* room, const std::array<int32_t, 9>& states) {
      QStringList values;
      for (int32_t s : states) values << QString::number(s);
      io_sends << QString::number(room->AA) + QLatin1Char(':') + values.join(QLatin1Char(','));
    };
    window.Now_Ms = [this] { return now_ms; };
    ws_server = std::make_unique<TWorkstation_Server>(station, folder.path(), window);
    ws_server->Open_Terminals_Server();
    ASSERT_NE(ws_server->Server(), nullptr);
    port = ws_server->Server()->Server_Port();
    key = Load_Or_Create_Link_Key(folder.path());
  }

  void TearDown() override {
    ws_server.reset();
    setMainWindowHandle(No_Window);
    main_window_.reset();
    DB_Thread = nullptr;
    sql_.reset();
    Remove<TDataModuleService>(module_.get());
    module_.reset();
    ServerFixture::TearDown();
  }

  // Runs what the SQL thread was given (the events); it takes no more afterwards.
  void Run_Sql() {
    sql_->start();
    sql_->Stop();
    ASSERT_TRUE(sql_->wait(20000));
    DB_Thread = nullptr;
  }

  // A room of the list (callers add in ascending AA) with its ROOMS row.
  TRoom* add_room(int32_t aa, int32_t number, int16_t kind = XPORT_ROOM) {
    EXPECT_TRUE(module_->Exec_In_Trans(QStringLiteral("insert into ROOMS (AA, ROOM_NAME, XPORT_TYPE) values (?, ?, ?)"),
                                       {aa, number, int{kind}}));
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->XPORT_TYPE = kind;
    Rooms_List.Add(room);
    if (kind != XPORT_ROOM) Devices_List.Add(room);
    return room;
  }
  static void link_twins(TRoom* a, TRoom* b) {
    a->TWIN = b, a->TWIN_AA = b->AA;
    b->TWIN = a, b->TWIN_AA = a->AA;
    Set_FAC_Flag(a->FAC1(), Twin_Room_Flag, true);
    Set_FAC_Flag(b->FAC1(), Twin_Room_Flag, true);
  }
  // Lets the room to `count` PMS guests (first_pms_aa on), each with one key (5000 on).
  static void add_guests(TRoom* room, int32_t first_pms_aa, int count) {
    room->IS_RENTED = true;
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    for (int i = 0; i < count; ++i) {
      auto guest = std::make_unique<TPMS_Guest>();
      guest->PMS_AA = first_pms_aa + i;
      guest->ROOM_AA = room->AA;
      guest->NAME = QStringLiteral("Guest %1").arg(i);
      guest->KEYS = std::make_unique<QList<int32_t>>(QList<int32_t>{5000 + i});
      room->PMS_GUESTS->Guests.push_back(std::move(guest));
    }
  }
  static void make_family(TRoom* parent, const QList<TRoom*>& members) {
    parent->IS_VIRTUAL = true;
    parent->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(members);
    for (TRoom* m : members) m->FAMILY_PARENT = parent;
  }

  // Runs the events a while: the records in flight.
  static void settle(testkit::SimWorkstation& ws, int ms = 150) { ws.waitFor([] { return false; }, ms); }
  // Sends the request and waits for a record of that type after the ones already there.
  static std::optional<testkit::SimRecord> ask(testkit::SimWorkstation& ws, const testkit::SimRequest& request,
                                               int type) {
    const int before = ws.records().size();
    ws.sendRequest(request);
    return ws.waitForRecord(type, 5000, before);
  }
  // The types of the records received after `from`.
  static QList<int> types_after(const testkit::SimWorkstation& ws, int from) {
    QList<int> out;
    for (int i = from; i < ws.records().size(); ++i) out << ws.records()[i].type;
    return out;
  }

  QVariant db(const QString& sql, const FbParams& params = {}) { return module_->QFind(sql, params); }
  void exec(const QString& sql, const FbParams& params = {}) {
    ASSERT_TRUE(module_->Exec_In_Trans(sql, params)) << sql.toStdString();
  }

  testkit::TempDatabase copy_;
  testkit::ScopedFakeMessageBox message_boxes_;
  std::unique_ptr<Tdm1> module_;
  std::unique_ptr<TDB_Thread> sql_;
  std::unique_ptr<testkit::MessageRecorder> main_window_;
  testkit::ScopedFake<testkit::FakeMainWindow, TMainWindowService> main_;
  testkit::ScopedFakeKeyWriter writers_;
  testkit::ScopedFake<testkit::FakeArrivalList, TArrivalListService> arrivals_;
  testkit::ScopedFake<testkit::FakePmsInterfaces, TPmsInterfacesService> pms_;
  testkit::ScopedFakeStaffMembers staff_members_;
  std::unique_ptr<TWorkstation_Server> ws_server;
  QStringList io_sends;
  int64_t now_ms = 1000;
};

}  // namespace zento
