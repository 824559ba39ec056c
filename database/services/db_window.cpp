#include "database/services/db_window.h"

#include <atomic>

namespace zento {

namespace {
// Read by worker threads (debug lines), set by the main thread.
std::atomic<TDbWindowService*> installed_db_window{nullptr};
}  // namespace

TDbWindowService* Db_Window() { return installed_db_window.load(std::memory_order_acquire); }

void Set_Db_Window(TDbWindowService* service) {
  installed_db_window.store(service, std::memory_order_release);
}

int Db_Show_Message(const QString& text, const QString& caption, int flags) {
  TDbWindowService* window = Db_Window();
  return window ? window->Show_Message(text, caption, flags) : 0;
}

void Db_Debug_Line(const QString& text, int room_aa, int category) {
  if (TDbWindowService* window = Db_Window()) window->Add_Debug_Line(text, room_aa, category);
}

}  // namespace zento
