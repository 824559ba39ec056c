#pragma once
// Tells systemd how the service is doing (sd_notify protocol): one datagram of
// "KEY=value" lines to the socket systemd names in NOTIFY_SOCKET. Without that variable
// (not started by systemd) nothing is sent.

#include <QByteArray>

namespace zento::radius {

// "READY=1", "STATUS=...", "STOPPING=1". False when there is no socket or sending failed.
bool Systemd_Notify(const QByteArray& state);

}  // namespace zento::radius
