/*
 * Creates and updates the objects that a string grid's cells point to: formats, and holders of a
 * caller's value. Both factories fill the fields directly, while later changes go through setters
 * that end in Changed, which drops the cached font and repaints the grid. The grid asks Font_For
 * for the font while it paints and measures.
 */
#include "components/my_object.h"

#include "components/my_string_grid.h"

namespace zento {

MyObject::MyObject(TMyStringGrid* grid) : grid_(grid) {}

MyObject* MyObject::CreateFormat(TMyStringGrid* grid, int font_size, TFontStyles font_style, TColor font_color,
                                 bool color_when_text, TColor back_color, int text_flags, bool title_wrap,
                                 bool title_font_color) {
  auto* object = new MyObject(grid);
  object->font_size_ = font_size;
  object->font_style_ = font_style;
  object->font_color_ = font_color;
  object->color_when_text_ = color_when_text;
  object->back_color_ = back_color;
  object->text_flags_ = Normalize_Text_Flags(text_flags);
  object->TitleWrap = title_wrap;
  object->TitleFontColor = title_font_color;
  // The grid applies an object as a format just when IsFormat is set; WholeLine lets it serve its
  // whole column from row 0 or its whole row from column 0.
  object->IsFormat = true;
  object->WholeLine = true;
  return object;
}

MyObject* MyObject::CreateWithData(TMyStringGrid* grid, void* data) {
  auto* object = new MyObject(grid);
  if (grid != nullptr) {
    const QFont font = grid->font();
    // A font sized in pixels reports -1 here, which Font_For takes as "keep the base size".
    object->font_size_ = font.pointSize();
    object->font_style_ = Font_Styles_Of(font);
    object->font_color_ = From_QColor(grid->palette().color(QPalette::Text));
  }
  object->color_when_text_ = false;
  object->data = data;
  return object;
}

void MyObject::Changed() {
  font_valid_ = false;
  // The object does not know which cells hold it, so the whole viewport is repainted. The pointer
  // turns null once the grid is gone.
  if (grid_) grid_->viewport()->update();
}

// Returns a reference to the cached font; a call with another base, or the first call after
// Changed, rewrites it in place.
const QFont& MyObject::Font_For(const QFont& base) const {
  if (!font_valid_ || !(base == font_base_)) {
    font_base_ = base;
    font_ = base;
    if (font_size_ > 0) font_.setPointSize(font_size_);
    Apply_Font_Styles(font_, font_style_);
    font_valid_ = true;
  }
  return font_;
}

void MyObject::SetFontSize(int size) {
  if (size == font_size_) return;
  font_size_ = size;
  Changed();
}

void MyObject::SetFontStyle(TFontStyles style) {
  if (style == font_style_) return;
  font_style_ = style;
  Changed();
}

void MyObject::SetFontColor(TColor color) {
  if (color == font_color_) return;
  font_color_ = color;
  Changed();
}

void MyObject::SetTextFlags(int flags) {
  if (flags == text_flags_) return;
  text_flags_ = Normalize_Text_Flags(flags);
  Changed();
}

void MyObject::SetBitmap(const QImage& picture, int placement, bool transparent) {
  // A 24-bit copy; a transparent picture leaves out the colour of its bottom-left pixel.
  picture_ = picture.convertToFormat(QImage::Format_RGB888);
  if (transparent && !picture_.isNull()) {
    // Taken before the conversion to ARGB32; both formats report opaque pixels here, so the
    // comparison below matches exactly. For a picture 16 pixels high the key is the pixel at (0,
    // 15). A null picture has no such pixel and is skipped.
    const QRgb key = picture_.pixel(0, picture_.height() - 1);
    picture_ = picture_.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture_.height(); ++y)
      for (int x = 0; x < picture_.width(); ++x)
        if (picture_.pixel(x, y) == key) picture_.setPixel(x, y, 0);
  }
  transparent_ = transparent;
  placement_ = placement;
  Changed();
}

void MyObject::ClearBitmap() {
  picture_ = QImage();
  Changed();
}

}  // namespace zento
