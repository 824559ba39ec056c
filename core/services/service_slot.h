#pragma once
// The one installed provider of each service class S of the services/ folders. A higher
// folder (the program entry, a window's adapter, a test's fake) installs its provider at
// start and removes it at the end; the folders below ask Installed<S>(), from any thread.
//
// A service whose absence has an answer of its own ("the window is not open", "no key
// writer is busy") names it once, in a class that answers so, and its callers ask
// Installed_Or<S, Neutral>() instead: they never see a null provider.

#include <atomic>

namespace zento {

namespace service_slot_detail {
template <class S>
inline constinit std::atomic<S*> installed{nullptr};
}  // namespace service_slot_detail

// The installed provider of S, or null.
template <class S>
S* Installed() {
  return service_slot_detail::installed<S>.load(std::memory_order_acquire);
}

// Makes `service` the provider of S (null: none).
template <class S>
void Install(S* service) {
  service_slot_detail::installed<S>.store(service, std::memory_order_release);
}

// Takes `service` out unless another provider was installed since.
template <class S>
void Remove(S* service) {
  service_slot_detail::installed<S>.compare_exchange_strong(service, nullptr, std::memory_order_acq_rel);
}

// The installed provider of S, or the one object of Neutral (an S that answers as the
// system must while no provider is there).
template <class S, class Neutral>
S& Installed_Or() {
  static Neutral neutral;
  S* service = Installed<S>();
  return service ? *service : neutral;
}

// Installs a provider for the lifetime of this object.
template <class S>
class TService_Install {
 public:
  explicit TService_Install(S& service) : service_(service) { Install<S>(&service_); }
  ~TService_Install() { Remove<S>(&service_); }
  TService_Install(const TService_Install&) = delete;
  TService_Install& operator=(const TService_Install&) = delete;

 private:
  S& service_;
};

}  // namespace zento
