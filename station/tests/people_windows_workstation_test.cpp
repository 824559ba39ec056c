// The guests' windows beside the real workstation server and a simulated workstation on
// loopback: a PMS guest moved by the move-to-room window reaches the workstations as
// record 21 (a failed move sends nothing), a guest removed from the PMS customers window
// as record 21 with the room "to" -1, the arriving groups window's deletes as records 9
// and 8, and a customer's prepared key written by the station's key wizard on a simulated
// desk encoder as record 9.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "components/msg_box_logic.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/routines/program_folders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "devicelink/encoder/comport_thread.h"
#include "keycards/form_key_write_logic.h"
#include "keycards/key_writers.h"
#include "keycards/wizards/form_key_write.h"
#include "keycards/wizards/key_wizards.h"
#include "people/services/arrival_key_wizard.h"
#include "people/windows/form_groups.h"
#include "people/windows/form_room_pms_custs.h"
#include "people/windows/form_select_to_move_form.h"
#include "people/windows/models/groups_tree_model.h"
#include "platform/messages.h"
#include "station/adapters/station_arrival_key_wizard.h"
#include "station/adapters/station_key_card_windows.h"
#include "station/station_encoders.h"
#include "station/workstation_link.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/sim_encoder.h"
#include "testkit/sim_workstation.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/workstation_server.h"

namespace zento {
namespace {

using testkit::SimWorkstation;

// Runs the guests' windows against a live workstation server and checks the records that a
// simulated workstation receives over loopback. The fixture gives the station a main window that
// passes messages on to the link, and drops them while its link pointer is null. It then opens the
// server and connects the workstation. Each test notes how many records have arrived, acts through
// a window, and waits on the event loop for new records of one type. The key test also compares
// the simulated encoder's card with the database row, the tree and the record.
class People_Main_Window : public QObject, public MessageReceiver {
 public:
  People_Main_Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (link) link->Handle_Message(msg, wParam, lParam);
    return 0;
  }
  TWorkstation_Link* link = nullptr;
};

class PeopleWindowsWorkstationTest : public testkit::QtAppTest {
 protected:
  // The temporary program folder has to be set before the link and its key are made, because
  // Load_Or_Create_Link_Key works in that folder. The main window gets its link before the server
  // opens, so messages posted from then on have somewhere to go.
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    saved_folder = Program_Folder;
    Program_Folder = folder.path() + QLatin1Char('/');
    Allowed_Numbers.fill(true);
    // Port 0 lets the system pick a free port, so the workstation below connects to Server_Port()
    // and not to this setting.
    Settings.CLI_PORT.Port = 0;
    Settings.CLI_PORT.Bind_Address = QStringLiteral("127.0.0.1");
    link = std::make_unique<TWorkstation_Link>([] { return nullptr; });
    main_window.link = link.get();
    setMainWindowHandle(main_window.handle());
    Install<TWorkstationPushService>(&link->Server());
    link->Server().Open_Terminals_Server();
    ASSERT_NE(link->Server().Server(), nullptr);
    ws.connectTo(link->Server().Server()->Server_Port(), Load_Or_Create_Link_Key(Program_Folder));
    ASSERT_TRUE(ws.waitForConnected());
    ws.sendReady();
    ws.sendHello(QStringLiteral("Desk"), QStringLiteral("1.0"), false, QString(), QStringLiteral("aa-bb"), true,
                 QStringLiteral("desk-1"));
    // The condition never holds, so this is a plain 300 ms pause with events running. Records sent
    // in answer to the connection should arrive now, ahead of the position a test takes as its
    // starting point.
    ws.waitFor([] { return false; }, 300);  // the hello handled
  }
  // The order matters: the service slot and the main window both point into the link, so both are
  // cleared before link.reset(). A message that arrives late then finds a null pointer and is
  // ignored. The globals are put back last, for the next test.
  void TearDown() override {
    ws.disconnectFromStation();
    Remove<TWorkstationPushService>(&link->Server());
    link->Stop();
    main_window.link = nullptr;
    setMainWindowHandle(No_Window);
    link.reset();
    Program_Folder = saved_folder;
    Free_Global_Lists();
    Reset_Settings();
    // The tests set this flag themselves and it is not part of Settings, so it needs its own
    // reset.
    DB_INIT = false;
  }
  // A room has two numbers here: AA identifies it in guests, database rows and records, while the
  // number is what the room is called. Add_Room(2, 102) is therefore room 2 in a record 21, not
  // 102.
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->PMS_ENABLED = true;
    Rooms_List.Add(room);
    return room;
  }
  // The guest list is created with the first guest, so a room without guests keeps a null
  // PMS_GUESTS. The guest carries the room's AA, and 501 gets the name "G501".
  static void Add_Guest(TRoom* room, int32_t pms_aa) {
    room->IS_RENTED = true;
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    room->PMS_GUESTS->Guests.push_back(New_PMS_Guest(pms_aa, QStringLiteral("G%1").arg(pms_aa), room->AA, 0, 0, 0));
  }
  // The records of a type since `after`.
  QList<testkit::SimRecord> Records(int type, int after) const {
    QList<testkit::SimRecord> out;
    // The start is a position in the received list, taken as ws.records().size() before an action.
    // Anything received earlier is left out, whatever its type.
    for (int i = after; i < ws.records().size(); ++i)
      if (ws.records()[i].type == type) out << ws.records()[i];
    return out;
  }
  static QByteArray Int32(int32_t value) {
    QByteArray bytes(4, '\0');
    // Lowest byte first: 501 is 0x1F5 and gives F5 01 00 00, and -1 gives FF FF FF FF. Going
    // through uint32_t keeps the shift free of sign extension.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return bytes;
  }
  // Builds the first 18 bytes of a move record: 5 fixed bytes starting with hex 15, which is 21,
  // then three 4-byte numbers and a zero byte (5 + 12 + 1). The callers compare left(18), so a
  // change in length here must be made there too.
  static QByteArray Move_Head(int32_t pms_aa, int32_t from, int32_t to) {
    return QByteArray::fromHex("1500000000") + Int32(pms_aa) + Int32(from) + Int32(to) + QByteArray(1, '\0');
  }
  // Runs the event loop until the condition holds and gives false after 5 seconds. The sockets
  // need that loop, so a blocking sleep would not let the records through.
  bool Until(const std::function<bool()>& done) { return QTest::qWaitFor(done, 5000); }

  QTemporaryDir folder;
  QString saved_folder;
  testkit::ScopedFakeDialogs dialogs;
  People_Main_Window main_window;
  std::unique_ptr<TWorkstation_Link> link;
  SimWorkstation ws;
};

TEST_F(PeopleWindowsWorkstationTest, AGuestMovedOrRemovedReachesTheWorkstationsAsRecord21) {
  testkit::ScopedFakeDataModule dm;
  testkit::ScopedFakeDebugLog log;
  testkit::ScopedFakePmsInterfaces pms;
  DB_INIT = true;
  Settings.PROT_SYNC = true;
  TRoom* source = Add_Room(1, 101);
  Add_Guest(source, 501);
  Add_Guest(source, 502);
  Add_Guest(source, 503);
  // The only other room, and so the only place a guest of room 1 can be moved to.
  Add_Room(2, 102);

  // A move that cannot be made (the guest left meanwhile) sends nothing.
  int before = ws.records().size();
  {
    TForm_select_to_move_form form(nullptr, source, 503);
    form.show();
    // 503 was added last, so this takes away the very guest the open window was made for.
    source->PMS_GUESTS->Guests.pop_back();
    form.SaveBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  {
    TForm_select_to_move_form form(nullptr, source, 501);
    form.show();
    // One entry for two rooms: the guest's own room is not offered. The test picks nothing before
    // saving, and the move still goes to room 2.
    ASSERT_EQ(form.Items().size(), 1u);
    form.SaveBtnClick();
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  ASSERT_TRUE(Until([&] { return !Records(21, before).isEmpty(); }));
  QList<testkit::SimRecord> moved = Records(21, before);
  // The starting position was taken before the failed attempt, so a count of one also proves that
  // the attempt for 503 sent nothing.
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved[0].bytes.left(18), Move_Head(501, 1, 2));
  // The rest of the record must be zeros, whatever its length.
  EXPECT_EQ(moved[0].bytes.mid(18), QByteArray(moved[0].bytes.size() - 18, '\0'));

  // The removal of 502 in the PMS customers window: the room "to" is -1.
  before = ws.records().size();
  // 503 was dropped and 501 has moved, so 502 is the guest left for this window to remove, and no
  // row has to be selected.
  TForm_Room_pms_custs custs(nullptr, source);
  custs.Fill();
  custs.show();
  custs.Remove_Btn->setEnabled(true);
  // The answer is prepared first because the question is asked inside the click handler, which
  // does not return until it has one.
  dialogs.fake.answer(mrYes);
  custs.Remove_Btn_Click();
  ASSERT_TRUE(Until([&] { return !Records(21, before).isEmpty(); }));
  EXPECT_EQ(Records(21, before)[0].bytes.left(18), Move_Head(502, 1, -1));
}

TEST_F(PeopleWindowsWorkstationTest, TheGroupsWindowsDeletesReachTheWorkstationsAsRecords9And8) {
  testkit::TemplateDataModule module;
  QString why;
  ASSERT_TRUE(module.start(&why)) << why.toStdString();
  Install<TDataModuleService>(&module.module());
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS) "
                     "values (5, 'ABC', '2026-05-10', '14:00', '2026-05-12', '12:00', 0)")));
  // The customer belongs to group 5 and has no room. Both rows are stored before the window is
  // made, so its tree can find them by their AA.
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) "
                     "values (10, 5, 'SMITH', 2, null, '2026-05-10', '2026-05-12', 0)")));
  {
    TForm_Groups form;
    form.show();
    // One starting position serves both deletes, since customers and groups are told apart by
    // record type, 9 and 8.
    const int before = ws.records().size();
    // The delete handlers take no argument and work on the tree's current row, so the row is
    // selected before each call.
    form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
    dialogs.fake.answer(mrYes);
    form.Del_Cust_ItemClick();
    ASSERT_TRUE(Until([&] { return !Records(9, before).isEmpty(); }));
    const testkit::SimRecord cust = Records(9, before)[0];
    // Status 3 marks a delete in both record types; the key test below expects 2 for an update.
    EXPECT_EQ(cust.integer(QStringLiteral("status")), 3);
    EXPECT_EQ(cust.integer(QStringLiteral("aa")), 10);
    EXPECT_EQ(cust.integer(QStringLiteral("group_aa")), 5);

    form.v_mc_tree->setCurrentIndex(form.Model()->Find_Group(5));
    dialogs.fake.answer(mrYes);
    form.Del_Grp_ItemClick();
    ASSERT_TRUE(Until([&] { return !Records(8, before).isEmpty(); }));
    const testkit::SimRecord group = Records(8, before)[0];
    EXPECT_EQ(group.integer(QStringLiteral("status")), 3);
    EXPECT_EQ(group.integer(QStringLiteral("aa")), 5);
    form.close();
  }
  // The inner block has ended, so the window is gone before the service is withdrawn, and the
  // service is withdrawn before the module it points to is destroyed.
  Remove<TDataModuleService>(&module.module());
}

// "Write key 2" of a customer of the groups window through the station's own wizard on
// writer 1, whose USB encoder is simulated: the encoder writes the card, the customer's
// KEY2 and its byte columns are the card's, the tree shows the key and the workstations
// get the customer as record 9 with it.
TEST_F(PeopleWindowsWorkstationTest, AKeyWrittenByTheWizardForACustomerIsStoredAndReachesTheWorkstations) {
  testkit::TemplateDataModule module;
  QString why;
  ASSERT_TRUE(module.start(&why)) << why.toStdString();
  Install<TDataModuleService>(&module.module());
  DB_INIT = true;
  Settings.HOTEL = {0x11, 0x22, 0x33};
  Settings.DEF_PROSBA = 0x023;
  // The customer below has ROOM_AA 3, so a room with that AA must be in the list for the key to be
  // written.
  Add_Room(3, 101);
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_GROUPS (AA, ONOMA, HMERA_IN, ORA_IN, HMERA_OUT, ORA_OUT, IS_AUTO_PMS) "
                     "values (5, 'ABC', '2026-05-10', '14:00', '2026-05-12', '12:00', 0)")));
  ASSERT_TRUE(module.module().Exec_In_Trans(
      QStringLiteral("insert into ARRIVAL_CUSTS (AA, GROUP_AA, ONOMA, ATOMA, ROOM_AA, HMERA_IN, HMERA_OUT, PMS_AA) "
                     "values (10, 5, 'SMITH', 2, 3, '2026-05-10', '2026-05-12', 0)")));
  auto usb_owned = std::make_unique<testkit::SimEncoder>();
  // Ownership moves into TStation_Encoders on the next lines. This plain pointer is kept to
  // inspect the encoder and is valid only while that object lives.
  testkit::SimEncoder* usb = usb_owned.get();
  {
    TStation_Encoders encoders(std::move(usb_owned), std::make_unique<testkit::SimEncoder>(0x03EB, 0x2402));
    encoders.Writers().Writer(1)->Set_Device(1, 0);
    // The encoder connects through the event loop, so the wizard is not started until it is there
    // to write the card.
    ASSERT_TRUE(Until([&] { return encoders.Usb().Connected(); }));
    TStation_Key_Card_Windows key_windows;
    key_windows.Attach_Writers(&encoders.Writers(), folder.filePath(QStringLiteral("Layouts.ini")));
    TStation_Arrival_Key_Wizard wizard(key_windows);
    Install<TArrivalKeyWizardService>(&wizard);
    {
      TForm_Groups form;
      form.show();
      form.v_mc_tree->setCurrentIndex(form.Model()->Find_Customer(10));
      const int before = ws.records().size();

      // The operator in the modal wizard: Next up to the write (page 2 waits for the
      // encoder), Close once the key is written.
      keycards::TForm_key_write& wizard_form = key_windows.Key_Wizards()->Write_Form();
      QList<int> pages;
      // WriteKeyClick does not return while the modal wizard is open, so the test cannot press
      // buttons after calling it. This timer fires inside the wizard's own event loop and does at
      // most one step per tick.
      QTimer operator_hand;
      const QDeadlineTimer deadline(20000);
      QObject::connect(&operator_hand, &QTimer::timeout, [&] {
        // Ticks that come before the wizard opens or after it closes do nothing.
        if (!wizard_form.isVisible()) return;
        const int page = wizard_form.Logic().Page();
        if (pages.isEmpty() || pages.last() != page) pages << page;
        // Checked ahead of the buttons, so a wizard that gets stuck ends after 20 seconds and
        // fails the test without hanging it.
        if (deadline.hasExpired()) {
          operator_hand.stop();
          wizard_form.hide();  // ends the modal wait
        } else if (wizard_form.Logic().Key_Written() && wizard_form.Close_Btn->isEnabled()) {
          operator_hand.stop();
          wizard_form.Close_Btn->click();
        } else if (page != 2 && wizard_form.Next_Btn->isVisible() && wizard_form.Next_Btn->isEnabled()) {
          wizard_form.Next_Btn->click();
        }
      });
      operator_hand.start(50);
      form.WriteKeyClick(2);
      // Needed when the wizard never opened or closed by itself, since the timer would then still
      // be running.
      operator_hand.stop();
      QStringList seen;
      for (int page : pages) seen << QString::number(page);
      EXPECT_FALSE(deadline.hasExpired()) << "pages seen: " << seen.join(QLatin1Char(' ')).toStdString() << "; "
                                          << wizard_form.Logic().View().label1.toStdString();
      // Pages are noted only when a tick finds them showing, so 199 has to stay up for at least
      // one tick of 50 ms.
      ASSERT_TRUE(pages.contains(199));

      // The encoder received one write and holds the written card.
      EXPECT_EQ(usb->Frames_Written('n'), 1);
      const std::optional<testkit::SimEncoder::Card> card = usb->Card_On();
      ASSERT_TRUE(card.has_value());
      ASSERT_TRUE(wizard_form.Logic().Key_Written());
      const auto key_id = static_cast<int32_t>(wizard_form.Logic().Result_Key_Id());
      EXPECT_NE(key_id, 0);
      // Joins four card bytes with the highest first, the reverse of Int32 above: 11 22 33 44
      // becomes 0x11223344. The result is signed to match toInt(), so a first byte of 80 or more
      // gives a negative number.
      const auto word = [&](int first) {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | (*card)[static_cast<size_t>(first + i)];
        return static_cast<int32_t>(v);
      };
      const QVariantList row = module.module().QFind(QStringLiteral(
          "select KEY2, BYTES_KEY2_D1D4, BYTES_KEY2_D5D8, BYTES_KEY2_D9D12, BYTES_KEY2_D13D16, BYTES_KEY2_D17D20, "
          "KEY1, KEY3 from ARRIVAL_CUSTS where AA = 10"), {}, true).toList();
      // Guards the fixed positions used below: 0 is KEY2, 1 to 5 are its byte columns, 6 and 7 are
      // KEY1 and KEY3.
      ASSERT_EQ(row.size(), 8);
      EXPECT_EQ(row[0].toInt(), key_id);
      // Five words cover card bytes 0 to 19. Word 1 starts at byte 4 and is compared with row[2],
      // the D5D8 column, whose name counts from 1.
      for (int w = 0; w < 5; ++w) EXPECT_EQ(row[1 + w].toInt(), word(4 * w)) << "word " << w;
      EXPECT_EQ(row[6].toInt(), 0);  // the other slots stay empty
      EXPECT_EQ(row[7].toInt(), 0);

      const TArrival_Rec* smith = form.Model()->Record(form.Model()->Find_Customer(10));
      ASSERT_NE(smith, nullptr);
      // Key slots count from 0 here but from 1 in the window call, the column and the record
      // field, so key 2 is KEYS[1], KEY2 and "key.2".
      EXPECT_EQ(smith->Cust.KEYS[1], key_id);
      EXPECT_EQ(smith->Cust.KEYS[0], 0);

      // Waits for a record that carries this key, not just for the first record 9, as an update
      // without the key may come earlier. The loop afterwards holds all of them to the same
      // customer and status.
      ASSERT_TRUE(Until([&] {
        for (const testkit::SimRecord& r : Records(9, before))
          if (r.integer(QStringLiteral("key.2")) == key_id) return true;
        return false;
      }));
      for (const testkit::SimRecord& r : Records(9, before)) {
        EXPECT_EQ(r.integer(QStringLiteral("aa")), 10);
        EXPECT_EQ(r.integer(QStringLiteral("status")), 2);  // an update
      }
      form.close();
    }
    Remove<TArrivalKeyWizardService>(&wizard);
    // The encoders are declared before the key windows but owned separately, so their writers are
    // detached here while both still exist.
    key_windows.Attach_Writers(nullptr, QString());
  }
  Remove<TDataModuleService>(&module.module());
}

}  // namespace
}  // namespace zento
