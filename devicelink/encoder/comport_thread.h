#pragma once
// TComPort_thread: the link to the desk card encoder on USB (the FTDI chip, TUsbDevice).
// It keeps the device open, reopening it on its own after an error or an unplugging,
// sends the packets the key writer queues, and cuts what the encoder sends into 31-byte
// frames; the encoder's packets (commands 108..112) go to OnPacket.
//
// Link state: 0 idle, 1 sending (bytes remain), 2 sent (the last byte went out), back to
// 0 once the parser has emptied the receive queue or the link drops. A packet queued
// while the state is 2 goes out in the next pass even when the receive queue still holds
// the start of a frame, so that a cut-off answer cannot hold up every later packet.
//
// Threads: made, started, stopped and destroyed on the main thread; send_packet from any
// thread; the device, the receive queue and the parser belong to the link thread. The six
// callbacks run on the main thread (queued, never waited for, so the main thread may wait
// for this thread without a deadlock) and only while the thread is not stopping. The
// send queue has its own lock.

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "core/frames/packeto.h"
#include "devicelink/encoder/encoder_transport.h"
#include "devicelink/encoder/receiver_analyzer.h"

namespace zento {

class TComPort_thread : public QThread {
  Q_OBJECT

 public:
  static constexpr uint8_t Link_Idle = 0;
  static constexpr uint8_t Link_Sending = 1;
  static constexpr uint8_t Link_Sent = 2;

  // The encoder with that serial number; an empty text takes the first FTDI chip (index
  // 0). The thread makes its TUsbDevice itself when it starts.
  explicit TComPort_thread(const QString& serial_text, QObject* parent = nullptr);
  // The link over a transport of the caller's (an encoder in memory, for tests), which
  // the thread owns from now on; its driver counts as loaded.
  explicit TComPort_thread(std::unique_ptr<TEncoder_Transport> transport,
                           QObject* parent = nullptr);
  // Stops the thread and waits for it.
  ~TComPort_thread() override;

  // Queues the packet's 31-byte frame; refused (and logged) while there is no driver, no
  // device or the device is closed. Any thread.
  void send_packet(const TBase_Packeto& packet);
  // Asks the loop to end; it ends within one pass.
  void Stop();

  // The link is open and set up (any thread).
  bool Connected() const { return connected_; }
  uint8_t Link_State() const { return link_state_; }
  // false (the default): one byte per pass; true: the whole queue at once. Set it before
  // start().
  std::atomic<bool> Whole_Packets{false};

  std::function<void(const QString& text)> OnLog;
  std::function<void(const QString& hex_text)> OnSent;
  std::function<void(const QString& hex_text)> OnReceived;
  std::function<void(bool connected)> OnConnected;
  std::function<void(const TPacketo& packet)> OnPacket;
  std::function<void(uint8_t link_state)> OnState;

 protected:
  void run() override;

 private:
  void My_Open_Usb_Serial(bool with_log);
  void Close_Port();
  void UsbErrorEvent(const QString& operation, int status);
  void Read_Waiting();
  void Send_One_Byte();
  void Parse_Frames();
  void Frame_Found(const std::vector<uint8_t>& frame);
  void Set_Connected(bool value);
  void Set_State(uint8_t state);
  void Log(const QString& text);
  bool Driver_Loaded() const;
  bool Send_Queue_Empty() const;
  void Empty_Send_Queue();
  // Runs fn on the main thread later, unless the thread is stopping by then.
  void Deliver(std::function<void()> fn);

  const QString serial_text_;
  const bool own_transport_;  // made by the caller: no driver to load
  std::unique_ptr<TEncoder_Transport> transport_;
  std::atomic<bool> has_device_{false};
  std::atomic<bool> terminated_{false};
  std::atomic<bool> connected_{false};
  std::atomic<uint8_t> link_state_{Link_Idle};

  std::mutex wake_lock_;
  std::condition_variable wake_;
  bool woken_ = false;

  // The send queue holds whole frames; send_offset_ is the frame position of its first
  // byte (for the masked log text of a frame sent a byte at a time).
  mutable std::mutex send_lock_;
  QByteArray send_queue_;
  int send_offset_ = 0;

  TFramedReceiverAnalyzer parser_;
  TPacketo received_;
  uint32_t last_send_tick_ = 0;
  bool opening_ = false;  // driver errors are not reported while the link opens
  bool closing_ = false;  // nor do they start another close while it closes
};

}  // namespace zento
