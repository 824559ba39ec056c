// zento_gallery: shows one scene of the system's own controls, for screenshots.
//
//   zento_gallery               lists the scenes
//   zento_gallery SCENE         shows it and prints READY once it is on the screen
//   zento_gallery --check-all   builds and shows every scene in turn, then ends (a test)
//
// scripts/screenshot OUT.png build/bin/zento_gallery SCENE captures one.

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>

#include <cstdio>

#include "components/gallery/gallery_scenes.h"

namespace {

using zento::gallery::Gallery_Scene;

void List_Scenes(std::FILE* to) {
  for (const Gallery_Scene& scene : zento::gallery::Gallery_Scenes()) {
    std::fprintf(to, "  %-24s %s\n", qPrintable(scene.Name), qPrintable(scene.Description));
  }
}

// Processes events until the window is exposed (at most two seconds), and a little more
// so that its first paint is done.
void Settle(QWidget& window) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 2000 &&
         !(window.windowHandle() && window.windowHandle()->isExposed())) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::unique_ptr<QWidget> Show_Scene(const Gallery_Scene& scene) {
  std::unique_ptr<QWidget> window = scene.Build();
  if (!window) return nullptr;
  if (window->windowTitle().isEmpty()) window->setWindowTitle(scene.Name);
  // No window manager places it under Xvfb: keep its frame clear of the screen's corner.
  window->move(20, 20);
  window->show();
  // Active, as a desktop makes a new window, so that its focus marks show (no window
  // manager does it under Xvfb).
  window->activateWindow();
  Settle(*window);
  if (scene.Shown) {
    scene.Shown(*window);
    Settle(*window);
  }
  return window;
}

}  // namespace

int main(int argc, char* argv[]) {
  // The list needs no display.
  if (argc < 2) {
    std::printf("zento_gallery SCENE, one of:\n");
    List_Scenes(stdout);
    return 0;
  }
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments().mid(1);
  if (args.front() == QLatin1String("--check-all")) {
    for (const Gallery_Scene& scene : zento::gallery::Gallery_Scenes()) {
      if (!Show_Scene(scene)) {
        std::fprintf(stderr, "zento_gallery: scene %s built no window\n", qPrintable(scene.Name));
        return 1;
      }
    }
    return 0;
  }
  const Gallery_Scene* scene = zento::gallery::Find_Scene(args.front());
  if (!scene) {
    std::fprintf(stderr, "zento_gallery: no scene %s; the scenes are:\n", qPrintable(args.front()));
    List_Scenes(stderr);
    return 2;
  }
  std::unique_ptr<QWidget> window = Show_Scene(*scene);
  if (!window) {
    std::fprintf(stderr, "zento_gallery: scene %s built no window\n", qPrintable(scene->Name));
    return 1;
  }
  std::printf("READY\n");
  std::fflush(stdout);
  return app.exec();
}
