#pragma once
// A desk card encoder in memory, in place of the USB or HID device: the test feeds the
// chunks the encoder sends, reads back the frames written to it, and plugs and unplugs it.
// While unplugged it cannot be opened; unplugged while open, the next poll fails
// (status 4, as a pulled-out USB chip answers) and closes the link, and writes fail.
//
// Threads: the test drives it from its own thread while the owner polls and writes from
// others; everything is under one lock and the callbacks run outside it. The lock is the
// standard one: a QWaitCondition lets go of a QMutex inside Qt, where the thread sanitizer
// cannot follow it.

#include <QByteArray>
#include <QList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "core/frames/wire_frame.h"
#include "devicelink/encoder/d2xx_status.h"
#include "devicelink/encoder/encoder_transport.h"

namespace zento::testkit {

class FakeEncoderTransport : public TEncoder_Transport {
 public:
  explicit FakeEncoderTransport(uint16_t vendor_id = 0x03EB, uint16_t product_id = 0x2402,
                                bool plugged = true)
      : plugged_(plugged) {
    info_.path = "fake-encoder-0";
    info_.vendor_id = vendor_id;
    info_.product_id = product_id;
    info_.serial_number = QStringLiteral("FAKE0001");
    info_.product_name = QStringLiteral("Card encoder");
    info_.vendor_name = QStringLiteral("Test");
    info_.version = 0x0102;
  }

  // --- the test's side
  // The encoder sends a chunk; it arrives in one piece at the next poll.
  void Feed(const QByteArray& chunk) {
    std::unique_lock lock(mutex_);
    incoming_.push_back(chunk);
    changed_.notify_all();
  }
  // Pulls the encoder out: the link goes at the next poll, writes fail, opens fail.
  void Unplug() {
    std::unique_lock lock(mutex_);
    plugged_ = false;
    incoming_.clear();
    changed_.notify_all();
  }
  // Plugs it in again under a new path (a replugged device gets a new node).
  void Plug() {
    std::unique_lock lock(mutex_);
    plugged_ = true;
    info_.path = "fake-encoder-" + QByteArray::number(++plug_count_);
    changed_.notify_all();
  }
  // Every byte written so far, and the same cut into 31-byte frames.
  QByteArray Written() const {
    std::unique_lock lock(mutex_);
    return written_;
  }
  QList<QByteArray> Written_Frames() const {
    const QByteArray all = Written();
    QList<QByteArray> frames;
    for (qsizetype i = 0; i + qsizetype(Frame_Size) <= all.size(); i += Frame_Size)
      frames << all.mid(i, Frame_Size);
    return frames;
  }
  int Open_Count() const { return open_count_; }
  // Chunks fed that no poll has taken yet.
  int Pending_Input() const {
    std::unique_lock lock(mutex_);
    return static_cast<int>(incoming_.size());
  }
  QByteArray Path() const {
    std::unique_lock lock(mutex_);
    return info_.path;
  }

  // --- the transport
  QList<TEncoder_Device_Info> Enumerate() override {
    std::unique_lock lock(mutex_);
    return plugged_ ? QList<TEncoder_Device_Info>{info_} : QList<TEncoder_Device_Info>{};
  }
  bool Open_Link(const QByteArray& path = {}) override {
    {
      std::unique_lock lock(mutex_);
      if (plugged_ && (path.isEmpty() || path == info_.path)) {
        open_ = true;
        ++open_count_;
        last_status_ = FT_OK;
      } else {
        last_status_ = FT_DEVICE_NOT_FOUND;
      }
    }
    if (!open_) {
      if (On_Error) On_Error(QStringLiteral("FT_Open"), FT_DEVICE_NOT_FOUND);
      return false;
    }
    if (On_Connection) On_Connection(true);
    return true;
  }
  void Close_Link() override {
    bool was_open = false;
    {
      std::unique_lock lock(mutex_);
      was_open = open_.exchange(false);
      incoming_.clear();
    }
    if (was_open && On_Connection) On_Connection(false);
  }
  bool Is_Open() const override { return open_; }
  bool Send_Bytes(const QByteArray& bytes) override {
    int status = FT_OK;
    {
      std::unique_lock lock(mutex_);
      if (!open_) {
        status = FT_INVALID_HANDLE;
      } else if (!plugged_) {
        status = FT_IO_ERROR;
      } else {
        written_ += bytes;
      }
      last_status_ = status;
    }
    if (status != FT_OK && On_Error) On_Error(QStringLiteral("FT_Write"), status);
    return status == FT_OK;
  }
  void Poll(int wait_ms) override {
    std::deque<QByteArray> chunks;
    bool lost = false;
    {
      std::unique_lock lock(mutex_);
      if (open_ && plugged_ && incoming_.empty() && wait_ms > 0)
        changed_.wait_for(lock, std::chrono::milliseconds(wait_ms));
      if (!open_) {
        if (wait_ms > 0) changed_.wait_for(lock, std::chrono::milliseconds(wait_ms));
        return;
      }
      if (!plugged_) {
        open_ = false;
        last_status_ = FT_IO_ERROR;
        lost = true;
      } else {
        chunks.swap(incoming_);
      }
    }
    if (lost) {
      if (On_Error) On_Error(QStringLiteral("FT_GetQueueStatus"), FT_IO_ERROR);
      if (On_Connection) On_Connection(false);
      return;
    }
    for (const QByteArray& chunk : chunks)
      if (On_Data) On_Data(chunk);
  }
  int Last_Status() const override { return last_status_; }
  QString Last_Error_Text() const override { return QStringLiteral("Input/output error"); }
  int Last_Error_Code() const override { return 5; }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool plugged_;
  int plug_count_ = 0;
  TEncoder_Device_Info info_;
  std::deque<QByteArray> incoming_;
  QByteArray written_;
  std::atomic<bool> open_{false};
  std::atomic<int> open_count_{0};
  std::atomic<int> last_status_{0};
};

}  // namespace zento::testkit
