#include "database/setting_protection.h"

#include <QFile>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <mutex>
#include <optional>

namespace zento {

namespace {

constexpr char Marker = '~';
constexpr int Nonce_Size = 8;
constexpr int Check_Size = 6;
constexpr auto Base64_Options = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

std::mutex Machine_Id_Lock;
QByteArray Test_Machine_Id;

QByteArray Machine_Id() {
  {
    std::lock_guard guard(Machine_Id_Lock);
    if (!Test_Machine_Id.isEmpty()) return Test_Machine_Id;
  }
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    QFile file(QString::fromLatin1(path));
    if (file.open(QIODevice::ReadOnly)) {
      const QByteArray id = file.readAll().trimmed();
      if (!id.isEmpty()) return id;
    }
  }
  // No machine id: the form still keeps the secret out of plain sight.
  return QByteArrayLiteral("no machine id");
}

QByteArray Hmac(const QByteArray& key, const QByteArray& data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  if (!HMAC(EVP_sha256(), key.constData(), static_cast<int>(key.size()),
            reinterpret_cast<const unsigned char*>(data.constData()), static_cast<size_t>(data.size()), out,
            &length))
    return QByteArray();
  return QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(length));
}

struct Keys {
  QByteArray cipher;
  QByteArray check;
};

Keys Derive_Keys() {
  const QByteArray root = Hmac(QByteArrayLiteral("zento setting protection"), Machine_Id());
  return {Hmac(root, QByteArrayLiteral("cipher")), Hmac(root, QByteArrayLiteral("check"))};
}

// AES-256-CTR is its own inverse; the counter block is the nonce followed by zeros.
std::optional<QByteArray> Ctr(const QByteArray& key, const QByteArray& nonce, const QByteArray& input) {
  if (key.size() != 32) return std::nullopt;
  unsigned char iv[16] = {};
  std::copy(nonce.begin(), nonce.end(), iv);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return std::nullopt;
  QByteArray output(input.size() + 16, '\0');
  int written = 0;
  int final_written = 0;
  const bool ok =
      EVP_EncryptInit_ex(ctx, EVP_aes_256_ctr(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                         iv) == 1 &&
      EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(output.data()), &written,
                        reinterpret_cast<const unsigned char*>(input.constData()), static_cast<int>(input.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(output.data()) + written, &final_written) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) return std::nullopt;
  output.resize(written + final_written);
  return output;
}

}  // namespace

void Set_Setting_Protection_Machine_Id(const QByteArray& machine_id) {
  std::lock_guard guard(Machine_Id_Lock);
  Test_Machine_Id = machine_id;
}

QString Protect_Setting_Secret(const QString& secret) {
  if (secret.isEmpty()) return QString();
  QByteArray nonce(Nonce_Size, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), Nonce_Size) != 1) return QString();
  const Keys keys = Derive_Keys();
  QByteArray plain = secret.toUtf8();
  const auto sealed = Ctr(keys.cipher, nonce, plain);
  OPENSSL_cleanse(plain.data(), static_cast<size_t>(plain.size()));
  if (!sealed) return QString();
  const QByteArray body = nonce + *sealed;
  const QByteArray check = Hmac(keys.check, body).left(Check_Size);
  if (check.size() != Check_Size) return QString();
  return QChar::fromLatin1(Marker) + QString::fromLatin1((body + check).toBase64(Base64_Options));
}

QString Unprotect_Setting_Secret(const QString& stored) {
  if (!stored.startsWith(QChar::fromLatin1(Marker))) return stored;
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(1).toLatin1(),
                                                      QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.size() < Nonce_Size + Check_Size + 1) return stored;
  const QByteArray& bytes = decoded.decoded;
  const QByteArray body = bytes.left(bytes.size() - Check_Size);
  const QByteArray check = bytes.right(Check_Size);
  const Keys keys = Derive_Keys();
  const QByteArray expected = Hmac(keys.check, body).left(Check_Size);
  if (expected.size() != Check_Size ||
      CRYPTO_memcmp(expected.constData(), check.constData(), static_cast<size_t>(Check_Size)) != 0)
    return stored;
  const auto plain = Ctr(keys.cipher, body.left(Nonce_Size), body.mid(Nonce_Size));
  if (!plain) return stored;
  return QString::fromUtf8(*plain);
}

}  // namespace zento
