#pragma once
// One status object of the client for one call (or a short series of calls), checked by
// hand: the layer never lets the client's exceptions reach its callers.

#include "database/fb/fb_error.h"

#include <firebird/Interface.h>

namespace zento {

class FbStatus {
 public:
  FbStatus();
  ~FbStatus();
  FbStatus(const FbStatus&) = delete;
  FbStatus& operator=(const FbStatus&) = delete;

  Firebird::CheckStatusWrapper* get() { return &wrapper_; }
  bool failed() const { return (wrapper_.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
  FbError error() const;
  void clear() { wrapper_.init(); }

 private:
  Firebird::IStatus* status_;
  Firebird::CheckStatusWrapper wrapper_;
};

}  // namespace zento
