#pragma once
// Calls to the client that the attachment and the service manager make alike.

#include "database/fb/fb_client.h"
#include "database/fb/fb_error.h"
#include "database/fb/fb_status.h"

#include <QByteArray>

namespace zento {

// A parameter block of that kind made with the client's builder: fill(builder, status)
// adds the items. Empty on an error (in `error`).
template <typename Fill>
QByteArray fbParameterBlock(unsigned kind, Fill fill, FbError& error) {
  FbStatus status;
  Firebird::IXpbBuilder* builder = FbClient::util()->getXpbBuilder(status.get(), kind, nullptr, 0);
  if (status.failed()) {
    error = status.error();
    return QByteArray();
  }
  fill(builder, status);
  QByteArray block;
  if (!status.failed()) {
    const unsigned length = builder->getBufferLength(status.get());
    const unsigned char* buffer = builder->getBuffer(status.get());
    if (!status.failed()) block = QByteArray(reinterpret_cast<const char*>(buffer), length);
  }
  if (status.failed()) error = status.error();
  builder->dispose();
  return block;
}

// Detaches an attachment or a service manager; the handle is null afterwards either way.
// False with `error` when the detach failed: gone already (lost connection) or still in
// use, our side of it is dropped all the same.
template <typename Handle>
bool fbDetach(Handle*& handle, FbError& error) {
  FbStatus status;
  handle->detach(status.get());  // releases the handle on success
  if (status.failed()) {
    error = status.error();
    handle->release();
  }
  handle = nullptr;
  return !status.failed();
}

}  // namespace zento
