#pragma once
// Secrets at rest (terminal PINs, operator passwords): kept only as a salted slow hash,
// checked in constant time. The stored form names its method and cost, so that a
// stronger setting later still checks the forms stored before:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
// PBKDF2-HMAC-SHA256 over the UTF-8 text, a 16-byte random salt, a 32-byte hash.

#include <QString>

namespace zento {

constexpr int Secret_Hash_Iterations = 210000;

// The stored form of the text with a new random salt (so the same text twice gives two
// different forms); empty when no random salt or hash could be made.
QString Make_Secret_Hash(const QString& text);
QString Make_Secret_Hash(const QString& text, int iterations);

// True when the text hashes to the stored form. False for a stored form that is empty,
// malformed or of another method.
bool Check_Secret_Hash(const QString& text, const QString& stored);

// True when the text is a well-formed stored form (and not, say, a secret in clear).
bool Is_Secret_Hash(const QString& stored);

}  // namespace zento
