#pragma once
// What the tests of the connection thread share: default settings and a test clock, the
// windows above the link as a fake with receivers in place of the main window, the
// settings window and a key writer, a room, and a connection thread that is driven by
// hand (Data_Arrived, Loop_Pass) with a recorder of the bytes it sends.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "core/events/event_codes.h"
#include "core/rooms/global_lists.h"
#include "core/events/gs_object.h"
#include "core/events/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "devicelink/connection/client_thread.h"
#include "platform/date_time.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "devicelink/tests/link_fakes.h"
#include "testkit/fakes/message_recorder.h"

namespace zento::thread_test {

// A frame of the controller: command, parameter, D1..D20 and the rest as given.
inline QByteArray Frame(uint8_t x, uint8_t y, const QByteArray& d = {}, uint8_t t1 = 0, uint8_t t2 = 0) {
  TPacketo packet;
  packet.Set_Byte(Pos_X, x);
  packet.Set_Byte(Pos_Y, y);
  for (int i = 0; i < 20 && i < d.size(); ++i) packet.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(d[i]));
  packet.Set_Byte(Pos_T1, t1);
  packet.Set_Byte(Pos_T2, t2);
  return packet.Frame_Str();
}

// 20 key bytes with the key id spread over D6 and D10..D12.
inline QByteArray Key_Content(uint32_t key_id) {
  QByteArray d(20, '\0');
  d[0] = static_cast<char>(0xB1);
  d[5] = static_cast<char>(key_id >> 24);
  d[9] = static_cast<char>(key_id >> 16);
  d[10] = static_cast<char>(key_id >> 8);
  d[11] = static_cast<char>(key_id);
  d[19] = 0x21;
  return d;
}

inline TPacketo Key_Packet(uint32_t key_id) {
  TPacketo packet;
  const QByteArray d = Key_Content(key_id);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(d[i]));
  return packet;
}

class ThreadTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Set_Language(LANG_ENGLISH);
    Set_Log_Data_Languages(LANG_ENGLISH, LANG_GREEK);
    Set_Test_Tick_Count(now_);
    ASSERT_TRUE(folder_.isValid());
    saved_folder_ = Program_Folder;
    Program_Folder = folder_.path() + QLatin1Char('/');
    main_window_ = std::make_unique<testkit::MessageRecorder>();
    settings_window_ = std::make_unique<testkit::MessageRecorder>();
    key_writer_ = std::make_unique<testkit::MessageRecorder>();
    debug_window_ = std::make_unique<testkit::MessageRecorder>();
    setMainWindowHandle(main_window_->handle());
    windows_.flags.debug_panel = true;
    windows_.handles.settings_window = settings_window_->handle();
    windows_.writers.writers_by_number << qMakePair(1, key_writer_->handle());
    room_.reset(New_Room_Rec());
    room_->AA = 7;
    room_->ROOM_NAME = 107;
    room_->TITLE = QStringLiteral("107");
    room_->SAVED_ID = true;
    thread_ = Make_Thread(room_.get());
  }

  void TearDown() override {
    thread_.reset();
    room_.reset();
    setMainWindowHandle(No_Window);
    main_window_.reset();
    settings_window_.reset();
    key_writer_.reset();
    debug_window_.reset();
    Program_Folder = saved_folder_;
    Reset_Test_Clock();
    Reset_Settings();
  }

  // A thread whose bytes go to sent_, on no socket unless one is given (the caller's to
  // close: an unstarted thread does not).
  std::unique_ptr<TClientThread> Make_Thread(TRoom* room, int socket = -1) {
    auto thread = std::make_unique<TClientThread>(socket);
    thread->Set_Room(room);
    thread->FOn_Log = [this](const QString& text, int32_t, int) { logs_ << text; };
    thread->FOn_Event = [this](const TGS_Object& line) { events_ << line.CODE; };
    thread->Set_Byte_Writer([this](const QByteArray& bytes) { sent_ << bytes; });
    return thread;
  }

  void Advance(uint32_t ms) {
    now_ += ms;
    Set_Test_Tick_Count(now_);
  }
  // n passes of the loop; false when one of them ended it.
  bool Passes(int n) { return Passes(thread_.get(), n); }
  static bool Passes(TClientThread* thread, int n) {
    for (int i = 0; i < n; ++i)
      if (!thread->Loop_Pass()) return false;
    return true;
  }
  // The commands sent so far (frames only), in order.
  QList<int> Sent_Commands() const {
    QList<int> out;
    for (const QByteArray& bytes : sent_)
      if (bytes.size() == 31) out << static_cast<uint8_t>(bytes[1]);
    return out;
  }
  int Logs_With(const QString& text) const {
    int n = 0;
    for (const QString& line : logs_)
      if (line.contains(text)) ++n;
    return n;
  }
  int Events_Of(int code) const { return static_cast<int>(events_.count(code)); }
  // Main-window messages of that number for the room (wParam the room record).
  QList<intptr_t> Room_Messages(unsigned msg) {
    QList<intptr_t> out;
    for (const testkit::ReceivedMessage& m : main_window_->of(msg))
      if (m.wParam == Room_Message_Param(room_.get())) out << m.lParam;
    return out;
  }

  uint32_t now_ = 100000;
  QTemporaryDir folder_;
  QString saved_folder_;
  testkit::LinkFakes windows_;
  std::unique_ptr<testkit::MessageRecorder> main_window_;
  std::unique_ptr<testkit::MessageRecorder> settings_window_;
  std::unique_ptr<testkit::MessageRecorder> key_writer_;
  std::unique_ptr<testkit::MessageRecorder> debug_window_;
  std::unique_ptr<TRoom> room_;
  std::unique_ptr<TClientThread> thread_;
  QList<QByteArray> sent_;
  QStringList logs_;
  QList<int> events_;
};

}  // namespace zento::thread_test
