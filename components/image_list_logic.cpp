/*
 * Stores pictures and draws them by index, with a grey, half-transparent look for disabled ones.
 * The list fits each picture to its one size on adding, while the collection leaves sizes alone.
 * Both keep premultiplied pixels, the format QPainter blends fastest, and compute the disabled
 * look anew at each disabled draw.
 */
#include "components/image_list_logic.h"

#include <QPainter>

#include "components/rx_speed_button_logic.h"

namespace zento {

// Works on a converted copy, so the source stays as it is. Format_ARGB32 is not premultiplied, so
// colour and alpha can change separately: alpha 255 becomes 128, and alpha 100 becomes 50.
QImage Disabled_Look(const QImage& image) {
  QImage look = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < look.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(look.scanLine(y));
    for (int x = 0; x < look.width(); ++x) {
      const QRgb grey = Grey_Of_Colour(line[x]);
      line[x] = qRgba(qRed(grey), qGreen(grey), qBlue(grey), qAlpha(line[x]) * 128 / 255);
    }
  }
  return look;
}

namespace {

void Draw_Image(QPainter& painter, QPoint at, const QImage& image, bool enabled) {
  painter.drawImage(at, enabled ? image : Disabled_Look(image));
}

}  // namespace

TImageList::TImageList(int width, int height) : width_(width), height_(height) {}

// Indexes handed out earlier stop being valid after a real change; setting the same size keeps the
// images.
void TImageList::SetSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
}

int TImageList::Add(const QImage& image) {
  QImage fitted = image.size() == Size() ? image
                                         : image.scaled(Size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  images_.append(fitted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return Count() - 1;
}

void TImageList::Add_Strip(const QImage& strip) {
  // With a width of zero the loop below would never advance.
  if (width_ <= 0) return;
  // An incomplete piece at the right end is dropped: width 16 and a strip of 40 give images at 0
  // and 16, and the last 8 columns are left out.
  for (int x = 0; x + width_ <= strip.width(); x += width_) Add(strip.copy(x, 0, width_, height_));
}

QImage TImageList::Image(int index) const { return Has_Index(index) ? images_[index] : QImage(); }

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const {
  if (!Has_Index(index)) return;
  Draw_Image(painter, {x, y}, images_[index], enabled);
}

int TPngImageCollection::Add(const QImage& image) {
  items_.append(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
  return Count() - 1;
}

QImage TPngImageCollection::Item(int index) const { return Has_Index(index) ? items_[index] : QImage(); }

QSize TPngImageCollection::Item_Size(int index) const { return Has_Index(index) ? items_[index].size() : QSize(); }

void TPngImageCollection::Draw(QPainter& painter, QPoint at, int index, bool enabled) const {
  if (!Has_Index(index)) return;
  Draw_Image(painter, at, items_[index], enabled);
}

}  // namespace zento
