#pragma once
// The image sources that cells and buttons draw from: an image list (images of one size,
// drawn by index with an enabled or a disabled look; index -1 is no image), the PNG image
// list (the same, for pictures with an alpha channel) and the PNG image collection (items
// of their own sizes). An index outside 0 .. count - 1 draws nothing.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>

class QPainter;

namespace zento {

// The disabled look of a picture: grey (the same weights as every other grey of the
// controls) and half transparent (alpha scaled by 128 / 255).
QImage Disabled_Look(const QImage& image);

class TImageList {
 public:
  TImageList(int width = 16, int height = 16);
  virtual ~TImageList() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  QSize Size() const { return {width_, height_}; }
  // Changing the size empties the list, as the images no longer fit.
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }

  // Adds an image, scaled to the list's size when it has another; answers its index.
  int Add(const QImage& image);
  // Cuts a strip into images of the list's width (from the left) and adds each.
  void Add_Strip(const QImage& strip);
  void Clear() { images_.clear(); }
  bool Has_Index(int index) const { return index >= 0 && index < Count(); }
  // The image at index; a null image for an index outside the list.
  QImage Image(int index) const;

  // Draws image index with its top-left corner at (x, y); nothing for an index outside
  // the list.
  void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

 private:
  int width_;
  int height_;
  QList<QImage> images_;
};

// Images of one size with an alpha channel.
class TPngImageList : public TImageList {
 public:
  using TImageList::TImageList;
};

// Pictures of their own sizes.
class TPngImageCollection {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  int Add(const QImage& image);
  void Clear() { items_.clear(); }
  bool Has_Index(int index) const { return index >= 0 && index < Count(); }
  QImage Item(int index) const;
  QSize Item_Size(int index) const;
  void Draw(QPainter& painter, QPoint at, int index, bool enabled = true) const;

 private:
  QList<QImage> items_;
};

}  // namespace zento
