#pragma once
// The installation's link key: the pre-shared key that authenticates a workstation on
// the workstation port. It lives in the program folder as "ws_link.key", readable by the
// station's user only, holding the 32 key bytes as 64 hexadecimal characters and a line
// end, the form an administrator types into a workstation's settings. The key is never
// logged.

#include <QByteArray>
#include <QString>

namespace zento {

constexpr int Link_Key_Size = 32;

QString Link_Key_Path(const QString& folder);
// The key of the file in folder; made (random) when the file is missing. Empty when the
// file is unreadable or damaged, or cannot be made: the caller refuses every workstation.
QByteArray Load_Or_Create_Link_Key(const QString& folder, QString* error = nullptr);
// A new random key replaces the file's (old workstations are refused until given it);
// empty on a failure, which leaves the old file as it was.
QByteArray Renew_Link_Key(const QString& folder, QString* error = nullptr);
// The key as the file and a workstation's settings hold it: 64 hexadecimal characters.
QByteArray Link_Key_Text(const QByteArray& key);

}  // namespace zento
