// The room PLC window and its copy list over the real room controller server and its
// connection threads, with simulated controllers carrying a PLC on loopback: a read shows
// the controller's program, a write reaches it and is acknowledged, the copy list marks
// each room as it acknowledges, an editor opens a device's door; and the printed program as PDF
// text.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "components/report/report_render_logic.h"
#include "components/report/report_template_logic.h"
#include "components/rx_speed_button.h"
#include "components/tests/pdf_text.h"
#include "devicelink/tests/station_fixture.h"
#include "devicewindows/form_a_device.h"
#include "devicewindows/form_plc.h"
#include "devicewindows/plc_form_copy_to.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_plc.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::station_test {
namespace {

using testkit::SimPlc;
using testkit::SimRoomController;

// The main window's part: the PLC answers go on to the open PLC window.
class Plc_Forwarder : public QObject, public MessageReceiver {
 public:
  Plc_Forwarder() : MessageReceiver(this) {}
  // The window behind PLC_Window_Handle gets the answer with both parameters unchanged and decides
  // itself whether it is meant for it. With no window registered the answer is dropped. The result
  // is 1 for every message, handled or not.
  intptr_t handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
    if (msg == WM_PLC_ANSWER && PLC_Window_Handle.load() != No_Window)
      SendMessage(PLC_Window_Handle.load(), WM_PLC_ANSWER, wParam, lParam);
    return 1;
  }
};

class PlcWindowTest : public ServerFixture {
 protected:
  static void SetUpTestSuite() { testkit::Test_Application(); }

  void SetUp() override {
    ServerFixture::SetUp();
    // The base fixture has already set up its own main window, so the forwarder's handle must be
    // set after it, and before the server opens and connections can start to report answers.
    setMainWindowHandle(forwarder_.handle());
    server_->Open();
    ASSERT_EQ(server_->State(), TSocket_State::Listening);
  }
  // The simulated controllers go first, so their connections end while the server they talk to
  // still exists.
  void TearDown() override {
    controllers_.clear();
    ServerFixture::TearDown();
  }

  // A room whose simulated controller has a PLC and is connected.
  TRoom* Connected_Room(int32_t aa, SimPlc& plc, int16_t kind = XPORT_ROOM) {
    const QString address = QStringLiteral("127.0.0.%1").arg(10 + aa);
    TRoom* room = Add_Room(aa, address, 0x020000000000 + static_cast<uint64_t>(aa), kind, true);
    // A positive kind is a device and not a plain room, so it has to be in Devices_List too.
    if (kind > 0) Devices_List.Add(room);
    auto controller = std::make_unique<SimRoomController>(QHostAddress(address));
    // The controller works on the caller's SimPlc itself, so a test can look at its bytes after a
    // write or change acknowledge_writes while connected.
    testkit::installSimPlc(*controller, plc);
    controller->connectToStation(QHostAddress(QHostAddress::LocalHost), server_->Port());
    EXPECT_TRUE(controller->waitForConnected(5000));
    // A connected socket on the controller's side is not enough: the room can be used only when
    // the server has given it its connection thread, and that needs events to run here.
    EXPECT_TRUE(processUntil([&] { return room->THREAD != nullptr; }, 5000));
    controllers_.push_back(std::move(controller));
    return room;
  }
  // The index is the order in which the rooms were connected, from 0, and not the room's aa.
  SimRoomController& Controller(int i) { return *controllers_[static_cast<std::size_t>(i)]; }

  testkit::ScopedFakeDialogs dialogs_;
  Plc_Forwarder forwarder_;
  std::vector<std::unique_ptr<SimRoomController>> controllers_;
};

TEST_F(PlcWindowTest, ReadShowsTheControllersProgramAndAWriteIsAcknowledged) {
  SimPlc plc;
  plc.setByte(2, 0x3A);
  plc.setByte(3, 0xC0);
  TRoom* room = Connected_Room(1, plc);
  TForm_PLC form(nullptr, room);
  form.show();
  // Until a program has been read the window stays covered and Save is disabled, so an empty
  // program cannot be written over the controller's own.
  EXPECT_TRUE(form.Covered());
  EXPECT_FALSE(form.Save_Btn->isEnabled());

  // An answer meant for another room is not this window's.
  SendMessage(form.handle(), WM_PLC_ANSWER, 999, 1);
  EXPECT_TRUE(form.Covered());

  form.ReadBtnClick();
  // The wait has two halves: first the request must reach the controller, then the answer must
  // come back through the connection thread and the forwarder, which needs events to be processed.
  // A failure thus shows which half broke.
  ASSERT_TRUE(Controller(0).waitForCommand(testkit::Sim_Plc_Read, 5000));
  ASSERT_TRUE(processUntil([&] { return !form.Covered(); }, 5000));
  EXPECT_EQ(form.Kind_Box[0]->currentText(), QStringLiteral("push ON"));
  EXPECT_EQ(form.Kind_Box[1]->currentText(), QStringLiteral("Automation input"));
  EXPECT_EQ(form.Kind_Box[2]->currentText(), QStringLiteral("Dimming ON/OFF"));
  EXPECT_EQ(form.Kind_Box[3]->currentText(), QStringLiteral("-- none --"));
  EXPECT_TRUE(form.Save_Btn->isEnabled());
  EXPECT_TRUE(PLC_Packet_Empty(room->THREAD->PLC_Pckt())) << "the thread's packet is emptied once shown";

  // D1 = 100 s is written as 6 units; the controller's acknowledgement comes back.
  form.D[0]->setValue(100);
  // Save is disabled by hand, so that finding it enabled again below can only come from the
  // acknowledgement.
  form.Save_Btn->setEnabled(false);
  form.SaveBtnClick();
  ASSERT_TRUE(Controller(0).waitForCommand(testkit::Sim_Plc_Write, 5000));
  ASSERT_TRUE(processUntil([&] { return form.Save_Btn->isEnabled(); }, 5000));
  // Byte 24 carries the new D1. Byte 2 must still be what was read, since changing one delay may
  // not disturb the rest of the program.
  EXPECT_EQ(plc.byte(24), 6);
  EXPECT_EQ(plc.byte(2), 0x3A);
  // The fixture's own main window recorder sees no answer, because the forwarder took its place in
  // SetUp.
  EXPECT_EQ(main_window_->of(WM_PLC_ANSWER).size(), 0);
}

TEST_F(PlcWindowTest, ARoomWithoutConnectionReadsNothing) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.50"), 0x0200000000F5, XPORT_ROOM, true);
  TForm_PLC form(nullptr, room);
  form.show();
  // The room has no connection thread, so both clicks must cope with a null THREAD. The short wait
  // gives a stray answer time to arrive before the cover is checked.
  form.ReadBtnClick();
  form.SaveBtnClick();
  QTest::qWait(50);
  EXPECT_TRUE(form.Covered());
}

TEST_F(PlcWindowTest, TheCopyListMarksEachRoomAsItAcknowledges) {
  SimPlc source_plc, plc_a, plc_b;
  TRoom* source = Connected_Room(1, source_plc);
  Connected_Room(2, plc_a);
  Connected_Room(3, plc_b);
  Add_Room(4, QStringLiteral("127.0.0.60"), 0x0200000000F6, XPORT_ROOM, true);  // not connected
  // With room 3 silent the copy cannot finish, so the state between the first and the last
  // acknowledgement can be looked at.
  plc_b.acknowledge_writes = false;

  TForm_PLC plc_window(nullptr, source);
  plc_window.show();
  TPLC_Packeto packet;
  packet.Set_Byte(1, 221);
  packet.Set_Byte(2, 0x30);
  TPLC_Form_Copy_To copy(nullptr, source, packet);
  copy.show();
  // Rooms 2, 3 and 4 are listed. Room 4 is offered although it has no connection, and is passed
  // over only when the packet is sent.
  ASSERT_EQ(copy.Rooms_List_Box->count(), 3) << "the source is not listed";
  copy.All_BtnClick();
  copy.Apply_BtnClick();
  // All three rooms are selected but only two have a connection, so two acknowledgements are
  // awaited and not three.
  EXPECT_EQ(copy.Session().Sent, 2);
  EXPECT_FALSE(copy.Apply_Btn->isEnabled());
  EXPECT_TRUE(copy.Close_Btn->isEnabled());
  // Controller(2) belongs to room 3, the third one connected. Its write has arrived but is not
  // acknowledged, so the single acknowledgement counted next is that of room 2.
  ASSERT_TRUE(Controller(2).waitForCommand(testkit::Sim_Plc_Write, 5000));
  ASSERT_TRUE(processUntil([&] { return copy.Session().Acknowledged == 1; }, 5000));
  EXPECT_TRUE(copy.Timer1->isActive()) << "room 3 has not answered";
  EXPECT_EQ(plc_a.byte(2), 0x30);

  // Room 3 answers now: the last acknowledgement ends the wait before the timer.
  plc_b.acknowledge_writes = true;
  // Changing the flag does not answer the write that has already passed, so the acknowledgement is
  // sent by hand, with the program that the PLC now holds.
  Controller(2).sendPacket(testkit::simPlcPacket(testkit::Sim_Plc_Write, plc_b.program));
  ASSERT_TRUE(processUntil([&] { return copy.Session().Acknowledged == 2; }, 5000));
  EXPECT_FALSE(copy.Timer1->isActive());
  EXPECT_TRUE(copy.All_Btn->isEnabled() && copy.Apply_Btn->isEnabled());
  // Room 4 was never sent anything, so it must end without a mark and not as done.
  for (const TRoom_AA& entry : copy.Session().Entries)
    EXPECT_EQ(PLC_Copy_Mark_Of(entry), entry.AA == 4 ? TPLC_Copy_Mark::None : TPLC_Copy_Mark::Done) << entry.AA;
}

TEST_F(PlcWindowTest, NothingSentLeavesItToTheTimerAndTheListClosesOnlyWhenAllowed) {
  SimPlc plc;
  TRoom* source = Connected_Room(1, plc);
  Add_Room(4, QStringLiteral("127.0.0.60"), 0x0200000000F6, XPORT_ROOM, true);
  TPLC_Form_Copy_To copy(nullptr, source, TPLC_Packeto{});
  copy.show();
  copy.All_BtnClick();
  copy.Apply_BtnClick();
  EXPECT_EQ(copy.Session().Sent, 0);
  // Apply is disabled even though no acknowledgement can come. Only the timer gives it back, which
  // the next wait allows 4 s for.
  EXPECT_FALSE(copy.Apply_Btn->isEnabled());
  ASSERT_TRUE(processUntil([&] { return copy.Apply_Btn->isEnabled(); }, 4000));
  // Close disabled: neither Escape nor a network sync closes the list.
  copy.Close_Btn->setEnabled(false);
  QTest::keyClick(&copy, Qt::Key_Escape);
  EXPECT_TRUE(copy.isVisible());
  copy.Close_Btn->setEnabled(true);
  // With Close enabled again the sync message alone is enough to hide the list.
  SendMessage(copy.handle(), WM_NET_SYNC, 0, 0);
  EXPECT_FALSE(copy.isVisible());
}

TEST_F(PlcWindowTest, ThePrintNeedsItsTemplate) {
  TRoom* room = Add_Room(5, QStringLiteral("127.0.0.50"), 0x0200000000F5, XPORT_ROOM, true);
  QTemporaryDir folder;
  TForm_PLC form(nullptr, room);
  // The file name is appended directly to the folder, so the folder must end with a slash.
  form.Set_Template_Folder(folder.path() + QLatin1Char('/'));
  const QString path = folder.path() + QStringLiteral("/plc.frf");
  // No file exists yet, so this click gives the first message. The click after the broken file is
  // written gives the second, and the comparison below also fixes their order.
  form.PrintBtnClick();
  QFile broken(path);
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{ not a template");
  // The file must be closed before the next click, or its buffered text might not be on disk when
  // the window reads it.
  broken.close();
  form.PrintBtnClick();
  EXPECT_EQ(dialogs_.fake.messages(),
            (QStringList{QStringLiteral("ATTENTION|File: ") + path + QStringLiteral(" does not exist. Cannot Print|48"),
                         QStringLiteral("ATTENTION|Error opening file: ") + path + QStringLiteral("\rCannot Print|48")}));
}

TEST_F(PlcWindowTest, AnEditorOpensTheDevicesDoorThroughItsConnection) {
  SimPlc unused;
  Settings.DIV_VAL = 3;
  // The kind 3 also puts the room into Devices_List. Connected_Room wants a PLC for every
  // controller, but this test does not use it.
  TRoom* parking = Connected_Room(7, unused, 3);
  TForm_a_device form(nullptr);
  form.Open_On(parking, 0);
  form.show();
  form.OpenPortBtnClick();
  ASSERT_TRUE(Controller(0).waitForCommand(105, 5000));
  EXPECT_EQ(Controller(0).lastReceived(105)->y, 0);
  // The wait is read from a snapshot of the room, and only after the door command has reached the
  // controller.
  EXPECT_EQ(parking->Live_Snapshot().OPEN_DOOR_WAIT, 4);
}

// The print works from plain controls and names, so this fixture needs only the Qt application,
// with no server and no connections.
class PlcPrint : public testkit::QtAppTest {};

TEST_F(PlcPrint, TheShippedTemplatePrintsTheRoomAndItsInputs) {
  // Only inputs 1 and 3 get a kind. The others stay as they are and supply the "-- none --"
  // expected in the text.
  TPLC_Controls controls;
  Change_PLC_Kind(controls, 1, PLC_INPUT_PUSH_ON);
  Click_PLC_Box(controls, 1, 0, 2, true);
  Change_PLC_Kind(controls, 3, PLC_INPUT_DIMMING_ON);
  TPLC_Print_Facts facts;
  facts.Room_Title = QStringLiteral("104");
  for (int n = 1; n <= 8; ++n) {
    // Names count from 1 and the arrays from 0, so Switch1 is kept at index 0.
    facts.Input_Names[static_cast<std::size_t>(n - 1)] = QStringLiteral("Switch%1").arg(n);
    facts.Output_Names[static_cast<std::size_t>(n - 1)] = QStringLiteral("Lamp%1").arg(n);
  }
  TTemplate_Report sheet;
  QString why;
  // The template is read from the folder of the test program, so plc.frf must have been placed
  // beside it.
  ASSERT_TRUE(sheet.Load(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plc.frf")), &why))
      << why.toStdString();
  // The row count and the value callback must both be set before Prepare(), which fills the
  // fields. The callback holds controls and facts by reference, so both have to live as long as
  // the sheet may ask.
  sheet.Set_Row_Count(PLC_Report_Rows);
  sheet.OnGetValue = [&](const QString& name, int row, QString& value) {
    return PLC_Report_Value(controls, facts, name, row, value);
  };
  ASSERT_TRUE(sheet.Prepare());
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("plc.pdf"));
  ASSERT_TRUE(Export_Report_Pdf(sheet.Prepared(), pdf, &why)) << why.toStdString();
  const QString text = test::Pdf_Page_Texts(pdf, &why).join(QLatin1Char('\f'));
  ASSERT_FALSE(text.isEmpty()) << why.toStdString();
  for (const QString& expected :
       {QStringLiteral("104"), QStringLiteral("push ON"), QStringLiteral("Dimming ON"), QStringLiteral("-- none --")})
    EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " in\n" << text.toStdString();
  for (int n = 1; n <= 8; ++n) EXPECT_TRUE(text.contains(QStringLiteral("Switch%1").arg(n))) << n;
  // A field that nobody answered would be left in the text as its bracketed name. The pattern
  // matches an upper-case name such as [FIELD_1], but not brackets around small letters.
  EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\[[A-Z][A-Z_0-9]*\\]")))) << "every field answered:\n"
                                                                                    << text.toStdString();
}

}  // namespace
}  // namespace zento::station_test
