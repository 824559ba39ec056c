#pragma once
// Secrets kept in a settings row (the SMTP password) are stored in a protected form bound
// to this computer, so that a copy of the database or of its backups does not give them
// away: AES-256-CTR under a key derived from the computer's machine id, with a short
// HMAC-SHA-256 check, written as "~" and base64. The form is compact because the text
// settings hold 100 characters: secrets of up to 60 bytes (UTF-8) fit.
//
// A row written before (the secret in clear) is still accepted when read.

#include <QByteArray>
#include <QString>

namespace zento {

// The protected form of the secret; empty for an empty secret, and empty when no random
// nonce could be made.
QString Protect_Setting_Secret(const QString& secret);
// The secret of a stored value: a protected form of this computer gives the secret back;
// anything else (a value in clear, a form from another computer) is taken as it stands.
QString Unprotect_Setting_Secret(const QString& stored);

// Tests: the machine id the key is derived from (empty: the computer's own again).
void Set_Setting_Protection_Machine_Id(const QByteArray& machine_id);

}  // namespace zento
