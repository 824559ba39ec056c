#include "devicelink/services/link_windows.h"

#include <atomic>

namespace zento {

namespace {
// Read by connection threads, set by the main window at start and end.
std::atomic<TLinkWindowsService*> installed_link_windows{nullptr};
}  // namespace

TLinkWindowsService* Link_Windows() { return installed_link_windows.load(); }

void Set_Link_Windows(TLinkWindowsService* service) { installed_link_windows.store(service); }

}  // namespace zento
