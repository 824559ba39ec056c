// The main window's own messages reach their handlers: the room changes for the packet
// debug window and the forwarding, the controllers' silence for "debug.log" and the
// editors (each only for a room still in the live list), the workstation count, the door
// results of other PMS interfaces, the sounds, and the messages that do nothing.
#include <gtest/gtest.h>

#include <QLabel>

#include <new>

#include "components/my_jv_ht_label.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/status/ifc_door_result.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "platform/message_ids.h"
#include "core/events/event_codes.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

#include <QCheckBox>

namespace zento {
namespace {

class Form1MessagesTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    room_ = New_Room_Rec();
    room_->AA = 41;
    room_->TITLE = QStringLiteral("101");
    // The handlers take a room only while it is one of the live list's.
    Rooms_List.Add(room_);
    handles_.fake.packet_debug_window = debug_window_.handle();
    handles_.fake.device_editor_window = editor_.handle();
    form_ = std::make_unique<TForm1>();
    // The main window installs the station's window handles: the test's come after them.
    Install<TWindowHandlesService>(&handles_.fake);
    form_->Neighbours.FC_Send_Room_Event = [this](TRoom* room, uint32_t mask) {
      forwarded_ << QStringLiteral("%1/%2").arg(room->AA).arg(mask, 0, 16);
    };
    form_->Neighbours.FC_Send_Door_Open_Result = [this](int32_t client, int32_t, const QString& result) {
      forwarded_ << QStringLiteral("door %1 %2").arg(client).arg(result);
    };
    form_->Neighbours.Play_Sound = [this](uintptr_t index, intptr_t flags) {
      forwarded_ << QStringLiteral("play %1 %2").arg(index).arg(flags);
    };
  }
  void TearDown() override {
    form_.reset();
    Rooms_List.Remove(room_);
    delete room_;
    Reset_Settings();
  }
  void Send(unsigned msg, uintptr_t wParam, intptr_t lParam) { form_->handleMessage(msg, wParam, lParam); }
  uintptr_t Room() const { return Room_Message_Param(room_); }

  TRoom* room_ = nullptr;
  testkit::ScopedFakeWindowHandles handles_;
  testkit::MessageRecorder debug_window_;
  testkit::MessageRecorder editor_;
  std::unique_ptr<TForm1> form_;
  QStringList forwarded_;
};

TEST_F(Form1MessagesTest, ARoomChangeReachesThePacketDebugWindowAndTheForwardingByItsBits) {
  Settings.DO_FC = true;
  struct ChangeCase {
    const char* what;
    uint32_t mask;
    bool debug_window;
    bool forwarded;
  };
  const ChangeCase cases[] = {
      {"no change at all", 0x0, false, false},
      {"names only", 0x1, false, false},
      {"dirty", 0x2, false, true},
      {"balcony door", 1u << 5, true, true},
      {"mini-bar", 1u << 8, true, false},
      {"status 13", 1u << 13, true, true},
      {"status 14 and up", 1u << 14, false, true},
      {"temperature", 1u << 17, false, true},
  };
  for (const ChangeCase& c : cases) {
    debug_window_.clear();
    forwarded_.clear();
    Send(WM_ROOM_CHANGED, Room(), static_cast<intptr_t>(c.mask));
    const QList<testkit::ReceivedMessage> shown = debug_window_.of(WM_DEBUG_ROOM_STATE);
    EXPECT_EQ(shown.size(), c.debug_window ? 1 : 0) << c.what;
    if (!shown.isEmpty()) {
      EXPECT_EQ(shown[0].wParam, 41u);
      EXPECT_EQ(shown[0].lParam, reinterpret_cast<intptr_t>(room_));
    }
    EXPECT_EQ(forwarded_.size(), c.forwarded ? 1 : 0) << c.what;
  }
  Settings.DO_FC = false;
  forwarded_.clear();
  Send(WM_ROOM_CHANGED, Room(), 0x2);
  EXPECT_TRUE(forwarded_.isEmpty()) << "DO_FC off";
  Send(WM_ROOM_CHANGED, 0, 0x3FE0);
  EXPECT_EQ(debug_window_.count(WM_DEBUG_ROOM_STATE), 0) << "no room";
}

TEST_F(Form1MessagesTest, AControllersSilenceIsQueuedForDebugLogAndToldToTheOpenEditor) {
  Send(WM_CHIP_STATE, Room(), 1);
  EXPECT_EQ(form_->Panel2->Debug_Log_Queue().Count(), 0) << "only with \"write debug.log\"";
  form_->Panel2->Write_Debug_Log_Check->setChecked(true);
  Send(WM_CHIP_STATE, Room(), 1);
  Send(WM_CHIP_STATE, Room(), 0);
  Send(WM_CHIP_STATE, 0, 1);
  EXPECT_EQ(form_->Panel2->Debug_Log_Queue().Count(), 2);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("debug.log"));
  form_->Panel2->Debug_Log_Queue().Flush(path, true, QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLatin1(file.readAll()),
            u"(6/5/2026 07:08:09) 101: 10 sec timeout (no data => dead chip)\n(6/5/2026 07:08:09) 101: Chip born\n");
  QCoreApplication::processEvents();
  // The room has no connection thread: the editor hears "no thread" each time.
  const QList<testkit::ReceivedMessage> states = editor_.of(WM_DEVICE_STATE);
  ASSERT_EQ(states.size(), 3);
  for (const testkit::ReceivedMessage& m : states) EXPECT_EQ(m, (testkit::ReceivedMessage{WM_DEVICE_STATE, 41, 3}));
}

// A room deleted while its posted messages waited is left alone: the messages name it by
// its AA and the handlers look that up in the live list first (the test build's sanitizers
// would see any read of the freed record). A record made meanwhile at the freed record's
// address, under its own AA, is not taken for it.
TEST_F(Form1MessagesTest, ARoomDeletedWhileItsMessagesWaitedIsLeftAlone) {
  Settings.DO_FC = true;
  form_->Panel2->Write_Debug_Log_Check->setChecked(true);
  enum class TAfter { Listed, Deleted, Address_Reused };
  struct Case {
    const char* what;
    TAfter after;
    int handled;  // each handler's trace: debug window, forwarding, "debug.log", editor
  };
  const Case cases[] = {
      {"still listed", TAfter::Listed, 1},
      {"deleted meanwhile", TAfter::Deleted, 0},
      {"deleted and another record made at its address", TAfter::Address_Reused, 0},
  };
  // Both records of the last case live in this storage, one after the other.
  void* storage = ::operator new(sizeof(TRoom), std::align_val_t{alignof(TRoom)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TRoom* room = new (storage) TRoom;
    room->AA = 42;
    room->TITLE = QStringLiteral("102");
    Rooms_List.Add(room);
    debug_window_.clear();
    editor_.clear();
    forwarded_.clear();
    const int queued = form_->Panel2->Debug_Log_Queue().Count();
    PostMessage(form_->handle(), WM_ROOM_CHANGED, Room_Message_Param(room), 0x3FE2);
    PostMessage(form_->handle(), WM_CHIP_STATE, Room_Message_Param(room), 1);
    PostMessage(form_->handle(), WM_ROOM_SERVICE, Room_Message_Param(room), 0);
    if (c.after != TAfter::Listed) {
      Rooms_List.Remove(room);
      room->~TRoom();
    }
    if (c.after == TAfter::Address_Reused) {
      room = new (storage) TRoom;
      room->AA = 43;
      room->TITLE = QStringLiteral("103");
      Rooms_List.Add(room);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();  // the editor's own post
    EXPECT_EQ(debug_window_.count(WM_DEBUG_ROOM_STATE), c.handled);
    EXPECT_EQ(forwarded_.size(), c.handled);
    EXPECT_EQ(form_->Panel2->Debug_Log_Queue().Count() - queued, c.handled);
    EXPECT_EQ(editor_.count(WM_DEVICE_STATE), c.handled);
    if (c.after != TAfter::Deleted) {
      Rooms_List.Remove(room);
      room->~TRoom();
    }
  }
  ::operator delete(storage, std::align_val_t{alignof(TRoom)});
}

TEST_F(Form1MessagesTest, TheSmallMessagesReachTheirHandlersAndTheRestDoNothing) {
  Send(WM_TERMINALS_COUNT, 0, 4);
  EXPECT_EQ(form_->Terminals_Count_Label->text(), u"4");

  Send(WM_PLAY_SOUND, 3, 1);
  Send(WM_PLAY_SOUND, 7, 1);
  EXPECT_EQ(forwarded_, QStringList{QStringLiteral("play 3 1")}) << "sound 7 does not exist";
  forwarded_.clear();

  // The door record is freed by the handler in every case (the leak check sees it); an
  // opened door is logged.
  testkit::ScopedFakeDataModule dm;
  Settings.DO_FC = false;
  Send(WM_IFC_DOOR_RESULT, reinterpret_cast<uintptr_t>(new TIfc_Door_Result{5, 41, IFC_DOOR_TIMEOUT}), 0);
  EXPECT_TRUE(forwarded_.isEmpty());
  Settings.DO_FC = true;
  Send(WM_IFC_DOOR_RESULT, reinterpret_cast<uintptr_t>(new TIfc_Door_Result{5, 41, IFC_DOOR_TIMEOUT}), 0);
  Send(WM_IFC_DOOR_RESULT, reinterpret_cast<uintptr_t>(new TIfc_Door_Result{6, 41, IFC_DOOR_OPENED}), 0);
  EXPECT_EQ(forwarded_, QStringList({QStringLiteral("door 5 Timeout"), QStringLiteral("door 6 OK")}));
  EXPECT_EQ(dm.fake.calls(QStringLiteral("Save_Gegonos")),
            QStringList{QStringLiteral("Save_Gegonos(41, %1, door opened by ifc, door opened by ifc, 0)").arg(EV_ROOM_NOTE)});

  // A PLC answer goes to the room's PLC window while it is open, else nowhere.
  Send(WM_PLC_ANSWER, 41, 1);
  testkit::MessageRecorder plc_window;
  handles_.fake.plc_window = plc_window.handle();
  Send(WM_PLC_ANSWER, 41, 2);
  EXPECT_EQ(plc_window.of(WM_PLC_ANSWER), (QList<testkit::ReceivedMessage>{{WM_PLC_ANSWER, 41, 2}}))
      << "sent at once: the connection thread waits while the window reads its packet";

  // The workstation server's state shows only while the server is there.
  Send(WM_WS_SERVER_STATE, 0, 0);
  EXPECT_EQ(form_->Panel2->State_Labels[3]->Caption(), u"Clients: -");

  forwarded_.clear();
  Send(WM_STARTUP_END, 0, 0);
  EXPECT_TRUE(forwarded_.isEmpty());
  EXPECT_FALSE(form_->isVisible());
}

}  // namespace
}  // namespace zento
