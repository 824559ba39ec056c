#pragma once
// A desk card encoder on USB HID made by the kernel's uhid (vendor 0x03EB, product
// 0x2402, 64-byte input and output reports without report ids), so that the real hidapi
// path of a test or of a running program finds it. It answers as SimEncoder does (it is
// one inside): each output report the host writes goes to the simulated encoder, whose
// answers go back as input reports, padded to 64 bytes. Needs /dev/uhid and the right to
// open it (root).
//
// Threads: made and destroyed on one thread; a thread of its own reads the host's reports
// and sends the answers; Sim() may be driven from any thread (SimEncoder is locked).

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <cstdint>
#include <thread>

#include "testkit/sim_encoder.h"

namespace zento::testkit {

class VirtualHidEncoder {
 public:
  static constexpr uint16_t Vendor = 0x03EB;
  static constexpr uint16_t Product = 0x2402;
  static constexpr int Report_Size = 64;

  VirtualHidEncoder();
  ~VirtualHidEncoder();
  VirtualHidEncoder(const VirtualHidEncoder&) = delete;
  VirtualHidEncoder& operator=(const VirtualHidEncoder&) = delete;

  // Whether this kernel offers /dev/uhid at all.
  static bool Available();
  // Plugs the device in; false, with the reason, when /dev/uhid is missing or cannot be
  // opened or refuses the device.
  bool Create(QString* why = nullptr);
  // Pulls it out (the host sees it go); Create is not called again.
  void Destroy();
  bool Created() const { return fd_ >= 0 && !destroyed_; }

  // The simulated encoder behind the device: its card, failures, silent and slow modes.
  SimEncoder& Sim() { return sim_; }
  // Every output report's bytes the host wrote, in order (padding included).
  QByteArray Output() const;

 private:
  void Pump();
  void Input(const QByteArray& chunk);
  bool Send_Event(const void* event, std::size_t size);

  SimEncoder sim_;
  int fd_ = -1;
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> stop_{false};
  std::thread pump_;
  QMutex write_lock_;  // one event at a time on the device
  mutable QMutex output_lock_;
  QByteArray output_;
};

}  // namespace zento::testkit
