#include "core/link_settings.h"

#include <mutex>
#include <thread>

namespace zento {

namespace {

// The program's first thread, where the settings are written: the static objects of the
// program are made there.
const std::thread::id Settings_Thread = std::this_thread::get_id();

std::mutex& Published_Lock() {
  static std::mutex lock;
  return lock;
}

// Guarded by Published_Lock(); the built-in settings until the first publication.
std::shared_ptr<const TLink_Settings>& Published() {
  static std::shared_ptr<const TLink_Settings> published =
      std::make_shared<const TLink_Settings>(TLink_Settings::Of(TSettings{}));
  return published;
}

}  // namespace

TLink_Settings TLink_Settings::Of(const TSettings& settings) {
  TLink_Settings out;
#define ZENTO_LINK_SETTINGS_COPY(name) out.name = settings.name;
  ZENTO_LINK_SETTINGS_FIELDS(ZENTO_LINK_SETTINGS_COPY)
#undef ZENTO_LINK_SETTINGS_COPY
  return out;
}

std::shared_ptr<const TLink_Settings> Link_Settings() {
  if (std::this_thread::get_id() == Settings_Thread)
    return std::make_shared<const TLink_Settings>(TLink_Settings::Of(Settings));
  std::lock_guard lock(Published_Lock());
  return Published();
}

void Publish_Link_Settings() {
  auto next = std::make_shared<const TLink_Settings>(TLink_Settings::Of(Settings));
  std::lock_guard lock(Published_Lock());
  if (*Published() == *next) return;
  Published() = std::move(next);
}

}  // namespace zento
