#pragma once
// A fake installed as the provider of its services for the lifetime of the object.

#include "core/services/service_slot.h"

namespace zento::testkit {

template <class Fake, class... Services>
class ScopedFake {
 public:
  ScopedFake() { (Install<Services>(&fake), ...); }
  ~ScopedFake() { (Remove<Services>(&fake), ...); }
  ScopedFake(const ScopedFake&) = delete;
  ScopedFake& operator=(const ScopedFake&) = delete;

  Fake fake;
};

}  // namespace zento::testkit
