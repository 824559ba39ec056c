// The wait window with its progress bar part way and its Cancel button.
#include <QProgressBar>

#include "components/wait_window.h"

#include "components/gallery/gallery_scenes.h"

namespace zento {
namespace {

std::unique_ptr<QWidget> Build() {
  TWait_Options options;
  options.text = QStringLiteral("Διαγραφή δωματίων 41 έως 80...");
  options.caption = QStringLiteral("Περιμένετε...");
  options.with_bar = true;
  options.with_cancel = true;
  options.minimum = 0;
  options.maximum = 40;
  auto window = std::make_unique<TWait_Window>(options);
  window->Bar()->setValue(15);
  return window;
}

const gallery::Scene_Registrar registrar{"wait_window", "the wait window with its bar and Cancel", Build};

}  // namespace
}  // namespace zento
