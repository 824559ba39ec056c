#include "database/fb/fb_message.h"

#include "database/fb/fb_client.h"
#include "database/fb/fb_status.h"
#include "platform/cp1253.h"

#include <algorithm>
#include <cstring>

namespace zento {

namespace {

// The longest text a VARCHAR parameter carries; longer text goes as blob text.
constexpr int Max_Varchar_Bytes = 32765;
constexpr unsigned Blob_Segment = 32768;
constexpr unsigned Blob_Type_Binary = 0;
constexpr unsigned Blob_Type_Text = 1;

template <typename T>
void put(unsigned char* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

template <typename T>
T get(const unsigned char* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

QString textOf(const char* bytes, qsizetype length, unsigned charSet) {
  if (charSet == Fb_Charset_Utf8 || charSet == Fb_Charset_Unicode_Fss)
    return QString::fromUtf8(bytes, length);
  return Cp1253_Decode(QByteArrayView(bytes, length));
}

// What an encoded parameter needs beyond its metadata.
struct Encoded {
  QByteArray bytes;  // text or blob content
  bool asBlob = false;
};

bool writeBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
               const QByteArray& content, ISC_QUAD& id, FbError& error) {
  FbStatus status;
  Firebird::IBlob* blob = attachment->createBlob(status.get(), transaction, &id, 0, nullptr);
  if (status.failed()) {
    error = status.error();
    return false;
  }
  for (qsizetype done = 0; done < content.size();) {
    const unsigned length = static_cast<unsigned>(std::min<qsizetype>(Blob_Segment, content.size() - done));
    blob->putSegment(status.get(), length, content.constData() + done);
    if (status.failed()) {
      error = status.error();
      FbStatus cancelStatus;
      blob->cancel(cancelStatus.get());
      if (cancelStatus.failed()) blob->release();
      return false;
    }
    done += length;
  }
  blob->close(status.get());  // releases the blob on success
  if (status.failed()) {
    error = status.error();
    blob->release();
    return false;
  }
  return true;
}

bool readBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id,
              QByteArray& content, FbError& error) {
  FbStatus status;
  Firebird::IBlob* blob = attachment->openBlob(status.get(), transaction, &id, 0, nullptr);
  if (status.failed()) {
    error = status.error();
    return false;
  }
  content.clear();
  std::vector<char> segment(Blob_Segment);
  for (;;) {
    unsigned length = 0;
    const int result = blob->getSegment(status.get(), Blob_Segment, segment.data(), &length);
    if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT) {
      content.append(segment.data(), length);
      continue;
    }
    if (result == Firebird::IStatus::RESULT_NO_DATA) break;
    error = status.error();
    blob->release();
    return false;
  }
  blob->close(status.get());
  if (status.failed()) blob->release();
  return true;
}

}  // namespace

FbMessage::~FbMessage() {
  if (metadata_) metadata_->release();
}

FbMessage::FbMessage(FbMessage&& other) noexcept
    : metadata_(other.metadata_), buffer_(std::move(other.buffer_)), fields_(std::move(other.fields_)) {
  other.metadata_ = nullptr;
}

FbMessage& FbMessage::operator=(FbMessage&& other) noexcept {
  if (this != &other) {
    if (metadata_) metadata_->release();
    metadata_ = other.metadata_;
    buffer_ = std::move(other.buffer_);
    fields_ = std::move(other.fields_);
    other.metadata_ = nullptr;
  }
  return *this;
}

bool FbMessage::reset(Firebird::IMessageMetadata* metadata, FbError& error) {
  if (metadata_) metadata_->release();
  metadata_ = nullptr;
  buffer_.clear();
  fields_.clear();
  if (!metadata) return true;
  FbStatus status;
  const unsigned length = metadata->getMessageLength(status.get());
  const unsigned count = metadata->getCount(status.get());
  for (unsigned i = 0; i < count && !status.failed(); ++i) {
    Field_Layout field;
    field.type = metadata->getType(status.get(), i) & ~1u;
    field.offset = metadata->getOffset(status.get(), i);
    field.nullOffset = metadata->getNullOffset(status.get(), i);
    field.scale = metadata->getScale(status.get(), i);
    field.charSet = metadata->getCharSet(status.get(), i);
    field.subType = metadata->getSubType(status.get(), i);
    field.length = metadata->getLength(status.get(), i);
    fields_.push_back(field);
  }
  if (status.failed()) {
    fields_.clear();
    error = status.error();
    return false;
  }
  metadata->addRef();
  metadata_ = metadata;
  buffer_.assign((length + 7) / 8, 0);
  return true;
}

bool FbMessage::encode(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                       Firebird::IMessageMetadata* described, const FbParams& values,
                       FbMessage& out, FbError& error) {
  FbStatus status;
  const unsigned count = described ? described->getCount(status.get()) : 0;
  if (status.failed()) {
    error = status.error();
    return false;
  }
  if (values.size() != count) {
    error = FbError::local(QStringLiteral("The statement takes %1 parameters; %2 were given.")
                               .arg(count)
                               .arg(values.size()));
    return false;
  }
  if (count == 0) return out.reset(nullptr, error);

  Firebird::IMetadataBuilder* builder = described->getBuilder(status.get());
  if (status.failed()) {
    error = status.error();
    return false;
  }
  std::vector<Encoded> encoded(count);
  auto setField = [&](unsigned index, unsigned type, unsigned length, int scale = 0,
                      unsigned charSet = 0, int subType = 0) {
    builder->setType(status.get(), index, type);
    builder->setLength(status.get(), index, length);
    builder->setScale(status.get(), index, scale);
    builder->setCharSet(status.get(), index, charSet);
    builder->setSubType(status.get(), index, subType);
  };
  for (unsigned i = 0; i < count && !status.failed(); ++i) {
    const FbValue& value = values[i];
    switch (value.kind()) {
      case FbValue::Kind::Null:
        break;  // keeps the described type; only the null flag is set
      case FbValue::Kind::Int16:
        setField(i, SQL_SHORT, sizeof(int16_t));
        break;
      case FbValue::Kind::Int32:
        setField(i, SQL_LONG, sizeof(int32_t));
        break;
      case FbValue::Kind::Int64:
        setField(i, SQL_INT64, sizeof(int64_t));
        break;
      case FbValue::Kind::Numeric:
        setField(i, SQL_INT64, sizeof(int64_t), value.scale());
        break;
      case FbValue::Kind::Double:
        setField(i, SQL_DOUBLE, sizeof(double));
        break;
      case FbValue::Kind::Boolean:
        setField(i, SQL_BOOLEAN, sizeof(FB_BOOLEAN));
        break;
      case FbValue::Kind::Date:
        setField(i, SQL_TYPE_DATE, sizeof(ISC_DATE));
        break;
      case FbValue::Kind::Time:
        setField(i, SQL_TYPE_TIME, sizeof(ISC_TIME));
        break;
      case FbValue::Kind::Timestamp:
        setField(i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
        break;
      case FbValue::Kind::Text:
      case FbValue::Kind::BlobText: {
        bool fits = true;
        encoded[i].bytes = Cp1253_Encode(value.toString(), &fits);
        if (!fits) {
          builder->release();
          error = FbError::local(
              QStringLiteral("Parameter %1 holds characters that the Windows-1253 character set "
                             "cannot store.")
                  .arg(i + 1));
          return false;
        }
        encoded[i].asBlob = value.kind() == FbValue::Kind::BlobText;
        if (!encoded[i].asBlob && encoded[i].bytes.size() > Max_Varchar_Bytes) {
          builder->release();
          error = FbError::local(QStringLiteral("Parameter %1 is longer than %2 bytes.")
                                     .arg(i + 1)
                                     .arg(Max_Varchar_Bytes));
          return false;
        }
        if (encoded[i].asBlob)
          setField(i, SQL_BLOB, sizeof(ISC_QUAD), 0, Fb_Charset_Win1253, Blob_Type_Text);
        else
          setField(i, SQL_VARYING, std::max<unsigned>(1, encoded[i].bytes.size()), 0,
                   Fb_Charset_Win1253);
        break;
      }
      case FbValue::Kind::Bytes: {
        encoded[i].bytes = value.toBytes();
        const unsigned describedType = described->getType(status.get(), i) & ~1u;
        encoded[i].asBlob = describedType == SQL_BLOB || encoded[i].bytes.size() > Max_Varchar_Bytes;
        if (encoded[i].asBlob)
          setField(i, SQL_BLOB, sizeof(ISC_QUAD), 0, 0, Blob_Type_Binary);
        else
          setField(i, SQL_VARYING, std::max<unsigned>(1, encoded[i].bytes.size()), 0,
                   Fb_Charset_Octets);
        break;
      }
    }
  }
  Firebird::IMessageMetadata* metadata = status.failed() ? nullptr : builder->getMetadata(status.get());
  builder->release();
  if (status.failed()) {
    error = status.error();
    if (metadata) metadata->release();
    return false;
  }
  const bool made = out.reset(metadata, error);
  metadata->release();
  if (!made) return false;

  Firebird::IUtil* util = FbClient::util();
  unsigned char* buffer = out.buffer();
  for (unsigned i = 0; i < count; ++i) {
    const FbValue& value = values[i];
    const unsigned offset = metadata->getOffset(status.get(), i);
    const unsigned nullOffset = metadata->getNullOffset(status.get(), i);
    if (status.failed()) {
      error = status.error();
      return false;
    }
    put<int16_t>(buffer + nullOffset, value.isNull() ? -1 : 0);
    unsigned char* at = buffer + offset;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    const auto badDate = [&] {
      error = FbError::local(QStringLiteral("Parameter %1 is no valid date or time.").arg(i + 1));
      return false;
    };
    switch (value.kind()) {
      case FbValue::Kind::Null:
        break;
      case FbValue::Kind::Int16:
        put<int16_t>(at, static_cast<int16_t>(value.toInt64()));
        break;
      case FbValue::Kind::Int32:
        put<int32_t>(at, static_cast<int32_t>(value.toInt64()));
        break;
      case FbValue::Kind::Int64:
        put<int64_t>(at, value.toInt64());
        break;
      case FbValue::Kind::Numeric:
        put<int64_t>(at, value.scaledInteger());
        break;
      case FbValue::Kind::Double:
        put<double>(at, value.toDouble());
        break;
      case FbValue::Kind::Boolean:
        put<FB_BOOLEAN>(at, value.toBool() ? FB_TRUE : FB_FALSE);
        break;
      case FbValue::Kind::Date:
        if (!Decode_Date(value.toDateTime(), year, month, day)) return badDate();
        put<ISC_DATE>(at, util->encodeDate(year, month, day));
        break;
      case FbValue::Kind::Time:
        if (!Decode_Time(value.toDateTime(), hour, minute, second, msec)) return badDate();
        // A time that rounds up to the next midnight is the last moment of the day.
        if (hour >= 24) hour = 23, minute = 59, second = 59, msec = 999;
        put<ISC_TIME>(at, util->encodeTime(hour, minute, second, msec * 10));
        break;
      case FbValue::Kind::Timestamp:
        if (!Decode_Date_Time(value.toDateTime(), year, month, day, hour, minute, second, msec))
          return badDate();
        put<ISC_DATE>(at, util->encodeDate(year, month, day));
        put<ISC_TIME>(at + sizeof(ISC_DATE), util->encodeTime(hour, minute, second, msec * 10));
        break;
      case FbValue::Kind::Text:
      case FbValue::Kind::BlobText:
      case FbValue::Kind::Bytes:
        if (encoded[i].asBlob) {
          ISC_QUAD id{};
          if (!writeBlob(attachment, transaction, encoded[i].bytes, id, error)) return false;
          put<ISC_QUAD>(at, id);
        } else {
          put<uint16_t>(at, static_cast<uint16_t>(encoded[i].bytes.size()));
          std::memcpy(at + sizeof(uint16_t), encoded[i].bytes.constData(), encoded[i].bytes.size());
        }
        break;
    }
  }
  return true;
}

bool FbMessage::decode(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction,
                       std::vector<FbValue>& values, FbError& error) const {
  values.clear();
  if (!metadata_) return true;
  FbStatus status;
  const unsigned count = static_cast<unsigned>(fields_.size());
  Firebird::IUtil* util = FbClient::util();
  const unsigned char* buffer = this->buffer();
  values.reserve(count);
  for (unsigned i = 0; i < count && !status.failed(); ++i) {
    const Field_Layout& field = fields_[i];
    const unsigned type = field.type;
    const unsigned offset = field.offset;
    const unsigned nullOffset = field.nullOffset;
    const int scale = field.scale;
    const unsigned charSet = field.charSet;
    const int subType = field.subType;
    const unsigned length = field.length;
    if (get<int16_t>(buffer + nullOffset) != 0) {
      values.push_back(FbValue::null());
      continue;
    }
    const unsigned char* at = buffer + offset;
    const char* chars = reinterpret_cast<const char*>(at);
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    switch (type) {
      case SQL_TEXT:
        values.push_back(charSet == Fb_Charset_Octets
                             ? FbValue::bytes(QByteArray(chars, length))
                             : FbValue::text(textOf(chars, length, charSet)));
        break;
      case SQL_VARYING: {
        const uint16_t size = get<uint16_t>(at);
        const char* text = chars + sizeof(uint16_t);
        values.push_back(charSet == Fb_Charset_Octets ? FbValue::bytes(QByteArray(text, size))
                                                      : FbValue::text(textOf(text, size, charSet)));
        break;
      }
      case SQL_SHORT:
        values.push_back(scale ? FbValue::numeric(get<int16_t>(at), scale) : FbValue::int16(get<int16_t>(at)));
        break;
      case SQL_LONG:
        values.push_back(scale ? FbValue::numeric(get<int32_t>(at), scale) : FbValue::int32(get<int32_t>(at)));
        break;
      case SQL_INT64:
        values.push_back(FbValue::numeric(get<int64_t>(at), scale));
        break;
      case SQL_FLOAT:
        values.push_back(FbValue::real(get<float>(at)));
        break;
      case SQL_DOUBLE:
      case SQL_D_FLOAT:
        values.push_back(FbValue::real(get<double>(at)));
        break;
      case SQL_BOOLEAN:
        values.push_back(FbValue::boolean(get<FB_BOOLEAN>(at) != FB_FALSE));
        break;
      case SQL_TYPE_DATE:
        util->decodeDate(get<ISC_DATE>(at), &year, &month, &day);
        values.push_back(FbValue::date(Encode_Date(year, month, day)));
        break;
      case SQL_TYPE_TIME:
        util->decodeTime(get<ISC_TIME>(at), &hour, &minute, &second, &fraction);
        values.push_back(FbValue::time(Encode_Time(hour, minute, second, fraction / 10)));
        break;
      case SQL_TIMESTAMP:
        util->decodeDate(get<ISC_DATE>(at), &year, &month, &day);
        util->decodeTime(get<ISC_TIME>(at + sizeof(ISC_DATE)), &hour, &minute, &second, &fraction);
        values.push_back(FbValue::timestamp(
            Encode_Date_Time(year, month, day, hour, minute, second, fraction / 10)));
        break;
      case SQL_BLOB: {
        QByteArray content;
        if (!readBlob(attachment, transaction, get<ISC_QUAD>(at), content, error)) return false;
        if (subType == static_cast<int>(Blob_Type_Text))
          values.push_back(FbValue::blobText(textOf(content.constData(), content.size(), charSet)));
        else
          values.push_back(FbValue::bytes(content));
        break;
      }
      case SQL_NULL:
        values.push_back(FbValue::null());
        break;
      default:
        error = FbError::local(QStringLiteral("Column %1 has a type (%2) that is not supported.")
                                   .arg(i + 1)
                                   .arg(type));
        return false;
    }
  }
  if (status.failed()) {
    error = status.error();
    return false;
  }
  return true;
}

QStringList FbMessage::fieldNames() const {
  QStringList names;
  if (!metadata_) return names;
  FbStatus status;
  const unsigned count = metadata_->getCount(status.get());
  for (unsigned i = 0; i < count && !status.failed(); ++i) {
    const char* alias = metadata_->getAlias(status.get(), i);
    names << Cp1253_Decode(QByteArrayView(alias ? alias : ""));
  }
  return names;
}

std::vector<FbFieldType> FbMessage::fieldTypes() const {
  std::vector<FbFieldType> types;
  if (!metadata_) return types;
  FbStatus status;
  auto text = [](const char* name) { return Cp1253_Decode(QByteArrayView(name ? name : "")); };
  for (unsigned i = 0; i < fields_.size(); ++i) {
    const Field_Layout& layout = fields_[i];
    FbFieldType type;
    type.sqlType = layout.type;
    type.subType = layout.subType;
    type.scale = layout.scale;
    type.length = layout.length;
    type.charSet = layout.charSet;
    type.relation = text(metadata_->getRelation(status.get(), i));
    type.column = text(metadata_->getField(status.get(), i));
    if (status.failed()) break;
    types.push_back(type);
  }
  return types;
}

}  // namespace zento
