#include "database/fb/fb_status.h"

#include "database/fb/fb_client.h"

namespace zento {

FbStatus::FbStatus() : status_(FbClient::master()->getStatus()), wrapper_(status_) {}

FbStatus::~FbStatus() { status_->dispose(); }

FbError FbStatus::error() const {
  if (!failed()) return FbError();
  return FbError::fromStatusVector(wrapper_.getErrors());
}

}  // namespace zento
