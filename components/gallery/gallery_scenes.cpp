/*
 * Keeps the list of gallery scenes and offers two drawing helpers to them. Static registrars fill
 * the list before main runs; afterwards it is read either as a sorted copy or by looking up one
 * name. The helpers place a captioned field on a form and paint a small bell.
 */
#include "components/gallery/gallery_scenes.h"

#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace zento::gallery {
namespace {

// A function-local list: registrars in other files run during static initialisation, in
// an order nobody controls, and each must find the list already made.
std::vector<Gallery_Scene>& Registered() {
  static std::vector<Gallery_Scene> scenes;
  return scenes;
}

}  // namespace

Scene_Registrar::Scene_Registrar(const char* name, const char* description,
                                 std::function<std::unique_ptr<QWidget>()> build,
                                 std::function<void(QWidget&)> shown) {
  Registered().push_back(Gallery_Scene{QString::fromUtf8(name), QString::fromUtf8(description),
                                       std::move(build), std::move(shown)});
}

std::vector<Gallery_Scene> Gallery_Scenes() {
  // Sorts a copy, so the shared list keeps its order and pointers given out by Find_Scene still
  // point at the same scene.
  std::vector<Gallery_Scene> scenes = Registered();
  std::sort(scenes.begin(), scenes.end(),
            [](const Gallery_Scene& a, const Gallery_Scene& b) { return a.Name < b.Name; });
  return scenes;
}

// The pointer leads into the shared vector, so registering another scene later could leave it
// dangling. Names must match exactly, case included; of two equal names the one registered first
// is found.
const Gallery_Scene* Find_Scene(const QString& name) {
  const auto& scenes = Registered();
  const auto it = std::find_if(scenes.begin(), scenes.end(),
                               [&](const Gallery_Scene& s) { return s.Name == name; });
  return it == scenes.end() ? nullptr : &*it;
}

void Place_Row(QWidget* form, int y, const QString& caption, QWidget* field, int caption_width,
               int field_width) {
  auto* label = new QLabel(caption, form);
  // The caption sits 3 lower than the field to line up with its text. With a caption width of 160
  // the field starts at 12 + 160 + 3 = 175.
  label->setGeometry(12, y + 3, caption_width, 20);
  field->setGeometry(12 + caption_width + 3, y, field_width, 24);
}

QImage Bell_Picture(const QColor& colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it must be cleared before the shapes are painted over
  // it.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawRoundedRect(QRectF(3, 2, 10, 10), 4, 4);
  painter.drawRect(QRectF(2, 10, 12, 2));
  painter.drawEllipse(QRectF(6.5, 12, 3, 3));
  return image;
}

}  // namespace zento::gallery
