#pragma once
// The installation's link key: the pre-shared key that authenticates a workstation on
// the workstation port. The station keeps it in its program folder as "ws_link.key", a
// workstation beside its own program under the same name, both readable by their user
// only, holding the 32 key bytes as 64 hexadecimal characters and a line end: the form an
// administrator reads at the station and types into a workstation's settings. The key is
// never logged.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zento {

constexpr int Link_Key_Size = 32;

QString Link_Key_Path(const QString& folder);
// The key of the file in folder; made (random) when the file is missing. Empty when the
// file is unreadable or damaged, or cannot be made: the caller refuses every workstation.
QByteArray Load_Or_Create_Link_Key(const QString& folder, QString* error = nullptr);
// The key of the file in folder, never made; empty when the file is missing, unreadable
// or damaged (the error says which, and stays empty for a missing file).
QByteArray Load_Link_Key(const QString& folder, QString* error = nullptr);
// A new random key replaces the file's (old workstations are refused until given it);
// empty on a failure, which leaves the old file as it was.
QByteArray Renew_Link_Key(const QString& folder, QString* error = nullptr);
// Writes the key as the file of folder, whole or not at all, readable by its owner only.
bool Save_Link_Key(const QString& folder, const QByteArray& key, QString* error = nullptr);
// The key as the file and a workstation's settings hold it: 64 hexadecimal characters.
QByteArray Link_Key_Text(const QByteArray& key);
// The key of such a text (blanks and the line end around it are no part of it, either
// case of the letters); empty for anything else.
QByteArray Parse_Link_Key_Text(QByteArrayView text);

}  // namespace zento
