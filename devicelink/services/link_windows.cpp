/*
 * Holds the pointer to the installed window service and answers common questions through it. Each
 * helper falls back to false or No_Window while none is installed, so callers need no null check
 * of their own.
 */
#include "devicelink/services/link_windows.h"

#include <atomic>

namespace zento {

namespace {
// Read by connection threads, set by the main window at start and end.
std::atomic<TLinkWindowsService*> installed_link_windows{nullptr};
}  // namespace

TLinkWindowsService* Link_Windows() { return installed_link_windows.load(); }

// Stores the bare pointer without taking ownership; the service has to outlive calls already
// running on other threads.
void Set_Link_Windows(TLinkWindowsService* service) { installed_link_windows.store(service); }

namespace link_windows {

bool Program_Closing() {
  // Loaded once into a local, so a concurrent Set_Link_Windows(nullptr) cannot come between the
  // check and the call.
  const TLinkWindowsService* windows = Link_Windows();
  return windows && windows->Program_Closing();
}
bool Debug_Shown() {
  const TLinkWindowsService* windows = Link_Windows();
  return windows && windows->Debug_Panel_Shown();
}
bool Network_Setup_Phase() {
  const TLinkWindowsService* windows = Link_Windows();
  return windows && windows->Network_Setup_Phase();
}
WindowHandle Settings_Window() {
  const TLinkWindowsService* windows = Link_Windows();
  return windows ? windows->Settings_Window() : No_Window;
}
WindowHandle Device_Editor_Window() {
  const TLinkWindowsService* windows = Link_Windows();
  return windows ? windows->Device_Editor_Window() : No_Window;
}
bool Debug_Window_Shows(int32_t aa) {
  const TLinkWindowsService* windows = Link_Windows();
  return windows && windows->Packet_Debug_Window() != No_Window && windows->Packet_Debug_Room_AA() == aa;
}

}  // namespace link_windows

}  // namespace zento
