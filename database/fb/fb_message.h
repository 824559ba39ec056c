#pragma once
// A message of the client's interface: the metadata that describes its fields and the
// buffer that holds them. Parameters are encoded into one and rows decoded out of one
// field by field (no struct is ever laid over the buffer).

#include "database/fb/fb_error.h"
#include "database/fb/fb_value.h"

#include <firebird/Interface.h>

#include <QStringList>

#include <vector>

namespace zento {

// What the metadata says of one field: its SQL type (without the null flag), sub-type,
// scale, length in bytes, character set and, for a column of a table, its table and
// column name.
struct FbFieldType {
  unsigned sqlType = 0;
  int subType = 0;
  int scale = 0;
  unsigned length = 0;
  unsigned charSet = 0;
  QString relation;
  QString column;
};

class FbMessage {
 public:
  FbMessage() = default;
  ~FbMessage();
  FbMessage(const FbMessage&) = delete;
  FbMessage& operator=(const FbMessage&) = delete;
  FbMessage(FbMessage&& other) noexcept;
  FbMessage& operator=(FbMessage&& other) noexcept;

  // Takes a reference of `metadata` and makes a zeroed buffer of its length.
  bool reset(Firebird::IMessageMetadata* metadata, FbError& error);

  Firebird::IMessageMetadata* metadata() const { return metadata_; }
  unsigned char* buffer() { return buffer_.empty() ? nullptr : reinterpret_cast<unsigned char*>(buffer_.data()); }
  const unsigned char* buffer() const {
    return buffer_.empty() ? nullptr : reinterpret_cast<const unsigned char*>(buffer_.data());
  }
  bool empty() const { return metadata_ == nullptr; }

  // The input message of a statement whose parameters `described` describes, holding
  // `values` (blob values are written as blobs in `transaction`).
  static bool encode(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                     Firebird::IMessageMetadata* described, const FbParams& values,
                     FbMessage& out, FbError& error);

  // The values of the fields of this message (blobs are read in `transaction`).
  bool decode(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
              std::vector<FbValue>& values, FbError& error) const;

  // The names of the fields: their aliases, as the select list names them.
  QStringList fieldNames() const;
  // The types of the fields, in order.
  std::vector<FbFieldType> fieldTypes() const;

 private:
  // What decode needs of each field, read from the metadata once: a row of a wide select
  // would otherwise ask the client library seven times a column.
  struct Field_Layout {
    unsigned type = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    int scale = 0;
    unsigned charSet = 0;
    int subType = 0;
    unsigned length = 0;
  };

  Firebird::IMessageMetadata* metadata_ = nullptr;
  std::vector<int64_t> buffer_;  // 8-byte aligned, as the fields need
  std::vector<Field_Layout> fields_;
};

}  // namespace zento
