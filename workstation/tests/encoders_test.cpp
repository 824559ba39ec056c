// The workstation's own encoders over encoders in memory, under the real USB thread and
// HID receiver: their state for the window, the router of their packets while the link
// is up, and the word to the busy writer and the read wizard of a change while it is down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>

#include <vector>

#include "core/frames/packeto.h"
#include "core/frames/wire_frame.h"
#include "platform/message_ids.h"
#include "platform/messages.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_encoder_transport.h"
#include "testkit/fakes/fake_ws_key_writer.h"
#include "workstation/ws_encoders.h"
#include "workstation/ws_windows.h"

namespace zento::ws::test {
namespace {

using testkit::FakeEncoderTransport;

// A window that records the messages it gets (and the command byte of a packet).
class Window : public QObject, public MessageReceiver {
 public:
  Window() : MessageReceiver(this) {}
  intptr_t handleMessage(unsigned msg, uintptr_t w, intptr_t) override {
    if (msg == WM_QUARLEN_ANSWER || msg == WM_QUARLEN_OK)
      got.push_back({msg, reinterpret_cast<const TPacketo*>(w)->Get_Byte(Pos_X)});
    else
      got.push_back({msg, w});
    return 0;
  }
  std::vector<std::pair<unsigned, uintptr_t>> got;
};

QByteArray Frame(uint8_t command) {
  TPacketo packet;
  packet.Set_Byte(Pos_X, command);
  packet.Set_Byte(Pos_Y, 2);
  for (int i = 0; i < 20; ++i) packet.Set_Byte(Pos_D1 + i, static_cast<uint8_t>(0xB1 + i));
  return packet.Frame_Str();
}

class WsEncoders : public CoreAppTest {
 protected:
  void SetUp() override {
    Window_Handles = {};
    auto usb = std::make_unique<FakeEncoderTransport>(0x0403, 0x6001);
    usb_ = usb.get();
    auto hid = std::make_unique<FakeEncoderTransport>();
    hid_ = hid.get();
    encoders_ = std::make_unique<TWs_Encoders>(std::move(usb), std::move(hid));
    encoders_->Link_Connected = [this] { return link_up_; };
    encoders_->Show_State = [this](bool usb_open, bool hid_present) { states_.push_back({usb_open, hid_present}); };
    encoders_->Show_Key_Card = [this](const TPacketo& card) { cards_.push_back(card.Get_Byte(Pos_X)); };
    writer_.fake.window = writer_window_.handle();
    encoders_->Start();
    ASSERT_TRUE(processUntil([this] { return encoders_->Usb_Open() && encoders_->Hid_Present(); }));
  }
  void TearDown() override {
    encoders_.reset();
    Window_Handles = {};
  }

  FakeEncoderTransport* usb_ = nullptr;
  FakeEncoderTransport* hid_ = nullptr;
  std::unique_ptr<TWs_Encoders> encoders_;
  bool link_up_ = true;
  std::vector<std::pair<bool, bool>> states_;
  std::vector<uint8_t> cards_;
  Window writer_window_;
  Window read_wizard_;
  testkit::ScopedFakeWsKeyWriter writer_;
};

TEST_F(WsEncoders, BothEncodersShowTheirStateAndAnUnplugWhileTheLinkIsDownTellsTheWriterAndTheWizard) {
  EXPECT_EQ(states_.back(), (std::pair<bool, bool>{true, true}));
  EXPECT_TRUE(writer_window_.got.empty()) << "the link was up";

  link_up_ = false;
  writer_.fake.busy = true;
  Window_Handles[WIN_KEY_READ] = read_wizard_.handle();
  usb_->Unplug();
  ASSERT_TRUE(processUntil([this] { return !encoders_->Usb_Open(); }));
  processUntil([this] { return !writer_window_.got.empty() && !read_wizard_.got.empty(); }, 2000);
  EXPECT_EQ(states_.back(), (std::pair<bool, bool>{false, true}));
  EXPECT_EQ(writer_window_.got, (std::vector<std::pair<unsigned, uintptr_t>>{{WM_XPORT_ANSWER, 3}}));
  EXPECT_EQ(read_wizard_.got, (std::vector<std::pair<unsigned, uintptr_t>>{{WM_XPORT_ANSWER, 3}}));

  hid_->Unplug();
  ASSERT_TRUE(processUntil([this] { return !encoders_->Hid_Present(); }, 5000));
  EXPECT_EQ(states_.back(), (std::pair<bool, bool>{false, false}));
}

TEST_F(WsEncoders, PacketsOfEitherEncoderAreRoutedByTheirCommandOnlyWhileTheLinkIsUp) {
  writer_.fake.busy = true;
  usb_->Feed(Frame('n') + Frame('o') + Frame('p'));
  ASSERT_TRUE(processUntil([this] { return writer_window_.got.size() == 2 && cards_.size() == 1; }))
      << writer_window_.got.size() << " " << cards_.size();
  EXPECT_EQ(writer_window_.got,
            (std::vector<std::pair<unsigned, uintptr_t>>{{WM_QUARLEN_ANSWER, 'n'}, {WM_QUARLEN_OK, 'o'}}));
  EXPECT_EQ(cards_, std::vector<uint8_t>{'p'});

  // 'r' (from the HID encoder: the USB thread passes on 108..112 only) goes to the read
  // wizard when it started the job.
  Window_Handles[WIN_KEY_READ] = read_wizard_.handle();
  writer_.fake.caller_is_read_wizard = true;
  hid_->Feed(Frame('r'));
  ASSERT_TRUE(processUntil([this] { return read_wizard_.got.size() == 1; }));
  EXPECT_EQ(read_wizard_.got.front(), (std::pair<unsigned, uintptr_t>{WM_QUARLEN_OK, 'r'}));

  // The link down: nothing is routed.
  link_up_ = false;
  usb_->Feed(Frame('n') + Frame('p'));
  processUntil([] { return false; }, 500);
  EXPECT_EQ(writer_window_.got.size(), 2u);
  EXPECT_EQ(cards_.size(), 1u);
}

}  // namespace
}  // namespace zento::ws::test
