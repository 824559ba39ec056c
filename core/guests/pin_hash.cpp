/*
 * Turns a secret into a self-describing text form and later checks a secret against it. Making a
 * form draws a random salt, derives the hash and joins method, iterations, salt and hash with '$'.
 * Checking parses the form strictly, derives again with the salt and iterations found in it, and
 * compares the two hashes. A failure at any step ends in an empty form or a false answer.
 */
#include "core/guests/pin_hash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <optional>

namespace zento {

namespace {

const QString Method = QStringLiteral("pbkdf2-sha256");
constexpr int Salt_Size = 16;
constexpr int Hash_Size = 32;
// A stored form asking for more would let a damaged row stall every check.
constexpr int Max_Iterations = 10000000;

struct Parsed {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// Without padding a 16-byte salt takes 22 characters and a 32-byte hash 43. The decoder accepts
// text without the trailing '=', so what is written here reads back.
constexpr auto Base64_Options = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

std::optional<QByteArray> Decode_Base64(const QString& text) {
  // A character outside Latin-1 would become '?', which the decoder refuses.
  const auto result = QByteArray::fromBase64Encoding(
      text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (text.isEmpty() || !result) return std::nullopt;
  return result.decoded;
}

// Base64 has no '$', so a well-formed form splits into exactly four parts. The salt may be any
// length from 8 bytes up, while the hash must be exactly Hash_Size, because the comparison reads
// that many bytes.
std::optional<Parsed> Parse(const QString& stored) {
  const QStringList parts = stored.split(u'$');
  if (parts.size() != 4 || parts[0] != Method) return std::nullopt;
  bool ok = false;
  Parsed p;
  // Digits only: no sign, blank or leading "+" sneaks through toInt.
  for (QChar c : parts[1])
    if (c < u'0' || c > u'9') return std::nullopt;
  // An empty part passes the digit loop, and a number too large for int does too; both are caught
  // by ok.
  p.iterations = parts[1].toInt(&ok);
  if (!ok || p.iterations < 1 || p.iterations > Max_Iterations) return std::nullopt;
  const auto salt = Decode_Base64(parts[2]);
  const auto hash = Decode_Base64(parts[3]);
  if (!salt || !hash || salt->size() < 8 || hash->size() != Hash_Size) return std::nullopt;
  p.salt = *salt;
  p.hash = *hash;
  return p;
}

// The hash of the text, or empty when OpenSSL fails.
QByteArray Derive(const QString& text, const QByteArray& salt, int iterations) {
  QByteArray secret = text.toUtf8();
  QByteArray out(Hash_Size, '\0');
  const int ok = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                                   reinterpret_cast<const unsigned char*>(salt.constData()),
                                   static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                   Hash_Size, reinterpret_cast<unsigned char*>(out.data()));
  // Wipes the UTF-8 copy made here, on success and failure alike; the caller's text is untouched.
  OPENSSL_cleanse(secret.data(), static_cast<size_t>(secret.size()));
  if (ok != 1) return {};
  return out;
}

}  // namespace

QString Make_Secret_Hash(const QString& text) { return Make_Secret_Hash(text, Secret_Hash_Iterations); }

QString Make_Secret_Hash(const QString& text, int iterations) {
  // The same bounds as in Parse, so a form made here is never refused later for its iteration
  // count.
  if (iterations < 1 || iterations > Max_Iterations) return {};
  QByteArray salt(Salt_Size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), Salt_Size) != 1) return {};
  const QByteArray hash = Derive(text, salt, iterations);
  if (hash.isEmpty()) return {};
  return Method + u'$' + QString::number(iterations) + u'$' +
         QString::fromLatin1(salt.toBase64(Base64_Options)) + u'$' +
         QString::fromLatin1(hash.toBase64(Base64_Options));
}

bool Check_Secret_Hash(const QString& text, const QString& stored) {
  const auto p = Parse(stored);
  if (!p) return false;
  const QByteArray hash = Derive(text, p->salt, p->iterations);
  // Derive answers empty on failure; comparing then would read past the end of the array.
  if (hash.size() != Hash_Size) return false;
  return CRYPTO_memcmp(hash.constData(), p->hash.constData(), Hash_Size) == 0;
}

bool Is_Secret_Hash(const QString& stored) { return Parse(stored).has_value(); }

}  // namespace zento
