#pragma once
// The gallery's scenes: one named window per control family, for screenshots.
//
// Each scene is one file scene_<name>.cpp that registers itself with a static
// Scene_Registrar, so that adding a scene never edits a shared list:
//
//   namespace {
//   std::unique_ptr<QWidget> Build() { ... the window, its children named ... }
//   const zento::gallery::Scene_Registrar registrar{"edits", "focused, left, disabled", Build};
//   }
//
// The gallery shows the window the builder returns, then runs the scene's `Shown` step
// (focus a field, open a popup) and prints READY.

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace zento::gallery {

struct Gallery_Scene {
  QString Name;
  QString Description;
  std::function<std::unique_ptr<QWidget>()> Build;
  // Runs once the window is on the screen; empty = nothing.
  std::function<void(QWidget& window)> Shown;
};

class Scene_Registrar {
 public:
  Scene_Registrar(const char* name, const char* description,
                  std::function<std::unique_ptr<QWidget>()> build,
                  std::function<void(QWidget&)> shown = {});
};

// Every registered scene, sorted by name.
std::vector<Gallery_Scene> Gallery_Scenes();
// The scene of that name, or nullptr.
const Gallery_Scene* Find_Scene(const QString& name);

// A row of a scene's form: a caption at the left and the field beside it, both 24 high.
void Place_Row(QWidget* form, int y, const QString& caption, QWidget* field, int caption_width,
               int field_width);

// A 16 x 16 bell on a transparent ground, the picture of a cell with an alarm.
QImage Bell_Picture(const QColor& colour);

}  // namespace zento::gallery
