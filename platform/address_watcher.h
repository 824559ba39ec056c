#pragma once
// Waits for changes of the computer's IPv4 address table, over a netlink route socket
// subscribed to the IPv4 address group. One thread waits; any thread may cancel.

#include <QString>

namespace zento {

class AddressWatcher {
 public:
  // Opens the netlink socket and the wake-up descriptor; isOpen() tells whether it worked.
  AddressWatcher();
  ~AddressWatcher();
  AddressWatcher(const AddressWatcher&) = delete;
  AddressWatcher& operator=(const AddressWatcher&) = delete;

  bool isOpen() const { return netlink_fd_ >= 0 && wake_fd_ >= 0; }
  // Why opening failed; empty when open.
  const QString& errorText() const { return error_text_; }

  // Blocks until an IPv4 address is added or removed (true), or until cancel() was called
  // or the socket failed (false). Changes that arrive together are reported once.
  bool waitForChange();

  // Wakes the waiting thread for good: waitForChange answers false from now on.
  // Safe from any thread; answers false only when the wake-up could not be signalled.
  bool cancel();

 private:
  // Reads every pending message without blocking; true when one was an address change
  // (or the kernel dropped messages, so a change may have been lost).
  bool drainMessages();

  int netlink_fd_ = -1;
  int wake_fd_ = -1;
  QString error_text_;
};

}  // namespace zento
