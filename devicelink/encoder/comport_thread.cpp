/*
 * Runs the encoder link as a loop of passes about a millisecond apart. A pass opens the transport
 * if it is closed, polls it so that its data lands in the parser's queue, and then sends or parses
 * as link_state_ and the send queue decide. send_packet only appends to the send queue; the link
 * thread takes the bytes out, and a dropped link empties both queues. Results leave through
 * Deliver, which queues the owner's callbacks.
 */
#include "devicelink/encoder/comport_thread.h"


#include <chrono>

#include "core/frames/wire_frame.h"
#include "devicelink/encoder/d2xx_status.h"
#include "devicelink/encoder/encoder_log_text.h"
#include "devicelink/encoder/usb_device.h"
#include "platform/date_time.h"
#include "platform/thread_handover.h"

namespace zento {

namespace {

// The commands an encoder sends: 'l' card read, 'm' read confirmed, 'n' write echo,
// 'o' write confirmed, 'p' a card presented.
bool isEncoderPacket(uint8_t command) { return command >= 108 && command <= 112; }

}  // namespace

TComPort_thread::TComPort_thread(const QString& serial_text, QObject* parent)
    : QThread(parent),
      serial_text_(serial_text),
      own_transport_(false),
      parser_(Frame_Size, true, Frame_End_Byte, Frame_Start_Byte) {
  parser_.Sum_From_Start = false;
}

TComPort_thread::TComPort_thread(std::unique_ptr<TEncoder_Transport> transport, QObject* parent)
    : QThread(parent),
      own_transport_(true),
      transport_(std::move(transport)),
      parser_(Frame_Size, true, Frame_End_Byte, Frame_Start_Byte) {
  parser_.Sum_From_Start = false;
  // send_packet takes has_device_ as proof that transport_ is not null, so a null transport leaves
  // it false.
  has_device_ = transport_ != nullptr;
}

TComPort_thread::~TComPort_thread() {
  Stop();
  Wait_For_Thread(this);
}

void TComPort_thread::Stop() {
  terminated_ = true;
  {
    // Set under the lock, so that a Stop coming just before the loop begins to wait is still seen
    // by the wait's predicate.
    std::lock_guard lock(wake_lock_);
    woken_ = true;
  }
  wake_.notify_all();
}

bool TComPort_thread::Driver_Loaded() const { return own_transport_ || D2XX_Is_Loaded(); }

// Tests terminated_ when the call is queued and again when it runs, because Stop may come in
// between.
void TComPort_thread::Deliver(std::function<void()> fn) {
  if (terminated_) return;
  Queue_Call(this, [this, fn = std::move(fn)] {
    if (!terminated_) fn();
  });
}

void TComPort_thread::Log(const QString& text) {
  Deliver([this, text] {
    if (OnLog) OnLog(text);
  });
}

void TComPort_thread::run() {
  const Thread_End_Hand_Over hand_over(this);
  try {
    if (!own_transport_ && (!D2XX_Is_Loaded() || !has_device_)) {
      D2XX_Load();
      if (D2XX_Is_Loaded()) {
        if (serial_text_.isEmpty()) {
          transport_ = std::make_unique<TUsbDevice>(0);
        } else {
          transport_ = std::make_unique<TUsbDevice>(serial_text_);
        }
      }
    }
    if (!Driver_Loaded() || transport_ == nullptr) return;
    transport_->On_Error = [this](const QString& operation, int status) {
      UsbErrorEvent(operation, status);
    };
    // Only queues the bytes; frames are cut later in Parse_Frames, so reading goes on during
    // passes that send.
    transport_->On_Data = [this](const QByteArray& chunk) {
      parser_.Queue_Bytes(reinterpret_cast<const uint8_t*>(chunk.constData()),
                          static_cast<std::size_t>(chunk.size()));
    };
    parser_.OnFrame = [this](TReceiverAnalyzer&, const std::vector<uint8_t>& frame) {
      Frame_Found(frame);
    };
    // Set after transport_ is assigned: send_packet on another thread tests has_device_ before it
    // uses the pointer.
    has_device_ = true;

    while (!terminated_) {
      if (!transport_->Is_Open()) My_Open_Usb_Serial(false);
      Read_Waiting();
      const bool to_send = !Send_Queue_Empty();
      // Parsing rests while a packet is partly sent. A 31-byte frame sent bytewise leaves 30 bytes
      // after the first pass (Link_Sending) and reaches Link_Sent after the 31st; the next pass
      // parses again.
      if (link_state_ == Link_Sending) {
        if (to_send) {
          Send_One_Byte();
        } else {
          Set_State(Link_Idle);
        }
      } else {
        if (link_state_ == Link_Sent || !to_send) Parse_Frames();
        if (to_send) Send_One_Byte();
      }
      // Poll(0) does not wait, so this pause is what keeps the loop from spinning.
      std::unique_lock lock(wake_lock_);
      wake_.wait_for(lock, std::chrono::milliseconds(1), [this] { return woken_; });
      woken_ = false;
    }
    if (transport_->Is_Open()) {
      closing_ = true;
      transport_->Close_Link();
    }
    // transport_ is declared before parser_ and so is destroyed after it; a callback left in place
    // could then reach a dead parser.
    transport_->On_Error = nullptr;
    transport_->On_Data = nullptr;
  } catch (...) {
    // Nothing may leave the loop; the link simply ends.
  }
}

// The loop calls this without the log line on each pass that finds the link closed, so an absent
// encoder is retried without filling the log.
void TComPort_thread::My_Open_Usb_Serial(bool with_log) {
  if (transport_ == nullptr || !Driver_Loaded()) {
    if (!Driver_Loaded()) Log(QStringLiteral("My_Open_Usb_Serial: driver not loaded"));
    return;
  }
  if (with_log) Log(QStringLiteral("trying to open port"));
  if (transport_->Is_Open()) return;
  // Covers the closing after a failed open too: UsbErrorEvent stays quiet, or each retry would log
  // its errors.
  opening_ = true;
  const bool ok = transport_->Open_Link();
  // A device that opened but would not take the line settings is closed again, so that
  // the next pass tries afresh instead of keeping an open device that is not connected.
  if (!ok && transport_->Is_Open()) transport_->Close_Link();
  opening_ = false;
  if (ok) Set_Connected(true);
}

void TComPort_thread::Close_Port() {
  if (transport_ != nullptr && transport_->Is_Open()) {
    Log(QStringLiteral("closing port"));
    // An error raised by Close_Link comes back through UsbErrorEvent, which would call Close_Port
    // again without this flag.
    closing_ = true;
    transport_->Close_Link();
    closing_ = false;
  }
  // Needed even when the transport has closed itself: it clears connected_ and drops what both
  // queues hold.
  Set_Connected(false);
}

void TComPort_thread::UsbErrorEvent(const QString& /*operation*/, int status) {
  if (terminated_ || opening_) return;
  Log(QStringLiteral("in UsbErrorEvent"));
  Log(status == FT_INVALID_HANDLE ? QStringLiteral("Connecting...") : D2XX_Status_Text(status));
  if (closing_) return;
  // A transport that lost its device has closed itself already; the link is down either way.
  if (transport_->Is_Open() || connected_) Close_Port();
}

void TComPort_thread::Set_Connected(bool value) {
  // The exchange gives the old value, so OnConnected hears changes only.
  const bool changed = connected_.exchange(value) != value;
  if (changed && !terminated_) {
    Deliver([this, value] {
      if (OnConnected) OnConnected(value);
    });
  }
  // Runs even without a change. Half a frame left in either queue would otherwise be joined to
  // bytes of the next connection.
  if (!value) {
    Set_State(Link_Idle);
    Empty_Send_Queue();
    parser_.Clear_Queue();
  }
}

void TComPort_thread::Set_State(uint8_t state) {
  if (link_state_.exchange(state) == state) return;
  Deliver([this, state] {
    if (OnState) OnState(state);
  });
}

void TComPort_thread::Read_Waiting() {
  if (transport_->Is_Open()) transport_->Poll(0);
}

bool TComPort_thread::Send_Queue_Empty() const {
  std::lock_guard lock(send_lock_);
  return send_queue_.isEmpty();
}

void TComPort_thread::Empty_Send_Queue() {
  std::lock_guard lock(send_lock_);
  send_queue_.clear();
  // The next byte queued starts a frame, so the position goes back to 0 together with the queue.
  send_offset_ = 0;
}

void TComPort_thread::send_packet(const TBase_Packeto& packet) {
  if (!Driver_Loaded()) {
    Log(QStringLiteral("send_packet ERROR: could not load driver"));
    return;
  }
  if (!has_device_) {
    Log(QStringLiteral("send_packet ERROR: Serial_Comp not assigned"));
    return;
  }
  if (!transport_->Is_Open()) {
    Log(QStringLiteral("send_packet ERROR: usb closed"));
    return;
  }
  const QByteArray frame = packet.Frame_Str();
  Log(QStringLiteral("buffering %1 bytes").arg(frame.size()));
  {
    // The whole frame goes in under one lock, so packets from different threads cannot mix. A
    // frame accepted here is still lost, without word to the caller, if the link drops before it
    // is sent.
    std::lock_guard lock(send_lock_);
    send_queue_.append(frame);
  }
  std::lock_guard lock(wake_lock_);
  wake_.notify_all();
}

void TComPort_thread::Send_One_Byte() {
  if (transport_ == nullptr || !Driver_Loaded()) return;
  const bool whole = Whole_Packets;
  Log(whole ? QStringLiteral("Send_One_Byte: all bytes together")
            : QStringLiteral("Send_One_Byte: byte-byte"));
  if (!transport_->Is_Open()) {
    My_Open_Usb_Serial(true);
    if (!transport_->Is_Open()) {
      Empty_Send_Queue();
      return;
    }
  }
  QByteArray bytes;
  int offset = 0;
  {
    // Works on a copy so that send_packet need not wait for the device. Packets added meanwhile go
    // to the end, and only this thread removes bytes, so the front byte stays the one being sent.
    std::lock_guard lock(send_lock_);
    bytes = whole ? send_queue_ : send_queue_.left(1);
    offset = send_offset_;
  }
  bool failed = false;
  qsizetype sent = 0;
  for (; sent < bytes.size(); ++sent) {
    if (!transport_->Send_Bytes(bytes.sliced(sent, 1))) {
      failed = true;
      break;
    }
    std::lock_guard lock(send_lock_);
    send_queue_.remove(0, 1);
    // Wraps at the frame's end: after the byte at position 30, (30 + 1) % 31 gives 0.
    send_offset_ = (send_offset_ + 1) % static_cast<int>(Frame_Size);
  }
  if (failed) {
    // The transport's own error callback may have closed the port already; this second close then
    // finds nothing open.
    Close_Port();
    Empty_Send_Queue();
  }
  if (whole || !failed) {
    const QString text = Encoder_Log_Hex(whole ? bytes : bytes.left(sent), offset);
    Deliver([this, text] {
      if (OnSent) OnSent(text);
    });
  }
  last_send_tick_ = Get_Tick_Count();
  // Asks the queue again instead of relying on the copy, since a packet may have been added during
  // the write.
  Set_State(Send_Queue_Empty() ? Link_Sent : Link_Sending);
}

void TComPort_thread::Parse_Frames() {
  parser_.Drop_To_Start();
  if (parser_.Queued() == 0) {
    Set_State(Link_Idle);
    return;
  }
  parser_.Analyse();
  // A bad frame start costs one byte; what is left before the next start byte goes too.
  parser_.Drop_To_Start();
  // If part of a frame remains, the state is kept and a later pass goes on with it.
  if (parser_.Queued() == 0) Set_State(Link_Idle);
}

void TComPort_thread::Frame_Found(const std::vector<uint8_t>& frame) {
  // Loading a bad frame leaves the packet as it was, so without this the previous frame's command
  // would be read again below.
  received_.Clear();
  received_.loadFrame(frame.data(), frame.size());
  const QString text = Encoder_Log_Hex(
      QByteArrayView(reinterpret_cast<const char*>(frame.data()), static_cast<qsizetype>(frame.size())));
  Deliver([this, text] {
    if (OnReceived) OnReceived(text);
  });
  if (isEncoderPacket(received_.Get_Byte(Pos_X))) {
    // The queued call needs its own copy: received_ may hold a later frame by the time the main
    // thread runs it.
    TPacketo packet;
    packet.Assign(received_);
    Deliver([this, packet] {
      if (OnPacket) OnPacket(packet);
    });
  } else {
    Log(QStringLiteral("Ηρθε μη αναμενόμενο πακέτο από το usb QUARLEN."));
  }
}

}  // namespace zento
