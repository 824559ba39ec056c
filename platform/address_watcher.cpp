#include "platform/address_watcher.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zento {

AddressWatcher::AddressWatcher() {
  netlink_fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
  if (netlink_fd_ < 0) {
    error_text_ = QStringLiteral("netlink socket: ") + qt_error_string(errno);
    return;
  }
  sockaddr_nl local{};
  local.nl_family = AF_NETLINK;
  local.nl_groups = RTMGRP_IPV4_IFADDR;
  if (::bind(netlink_fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
    error_text_ = QStringLiteral("netlink bind: ") + qt_error_string(errno);
    ::close(netlink_fd_);
    netlink_fd_ = -1;
    return;
  }
  wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake_fd_ < 0) {
    error_text_ = QStringLiteral("eventfd: ") + qt_error_string(errno);
    ::close(netlink_fd_);
    netlink_fd_ = -1;
  }
}

AddressWatcher::~AddressWatcher() {
  if (netlink_fd_ >= 0) ::close(netlink_fd_);
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

bool AddressWatcher::waitForChange() {
  if (!isOpen()) return false;
  for (;;) {
    pollfd fds[2] = {{wake_fd_, POLLIN, 0}, {netlink_fd_, POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The wake-up counter is never read back, so a cancel stays seen by every later wait.
    if (fds[0].revents != 0) return false;
    if (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL)) return false;
    if ((fds[1].revents & POLLIN) && drainMessages()) return true;
  }
}

bool AddressWatcher::drainMessages() {
  bool changed = false;
  alignas(nlmsghdr) char buffer[8192];
  for (;;) {
    sockaddr_nl sender{};
    iovec io{buffer, sizeof buffer};
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    const ssize_t length = ::recvmsg(netlink_fd_, &message, 0);
    if (length < 0) {
      if (errno == EINTR) continue;
      // Overrun: the kernel dropped notices, so something changed unseen.
      if (errno == ENOBUFS) changed = true;
      return changed;
    }
    if (length == 0) return changed;
    // Only the kernel speaks for the address table.
    if (sender.nl_pid != 0) continue;
    int remaining = static_cast<int>(length);
    for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, remaining);
         header = NLMSG_NEXT(header, remaining)) {
      if (header->nlmsg_type == RTM_NEWADDR || header->nlmsg_type == RTM_DELADDR) changed = true;
    }
  }
}

bool AddressWatcher::cancel() {
  if (wake_fd_ < 0) return true;
  const uint64_t one = 1;
  for (;;) {
    if (::write(wake_fd_, &one, sizeof one) == static_cast<ssize_t>(sizeof one)) return true;
    if (errno == EINTR) continue;
    // A full counter still wakes the waiter.
    return errno == EAGAIN;
  }
}

}  // namespace zento
