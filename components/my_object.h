#pragma once
// MyObject: a cell format of the string grid (its font size, style and colour, background
// colour, text flags, title rules and a picture, for a cell or, in row 0 or column 0, a
// whole column or row), or a cell's data holder carrying a value of the caller's.

#include <QFont>
#include <QImage>
#include <QPointer>

#include "components/color_logic.h"
#include "components/font_style_logic.h"
#include "components/my_string_grid_logic.h"

namespace zento {

class TMyStringGrid;

// Picture placement: horizontal centre 1, right 2 (else left); vertical centre 4, bottom 8
// (else top).
enum TPicturePlace : int { ppCenter = 1, ppRight = 2, ppVCenter = 4, ppBottom = 8 };

class MyObject : public TGridObject {
 public:
  static MyObject* CreateFormat(TMyStringGrid* grid, int font_size, TFontStyles font_style, TColor font_color,
                                bool color_when_text, TColor back_color, int text_flags, bool title_wrap,
                                bool title_font_color);
  // A data holder: the grid's font, no flags, no background; data stays the caller's.
  static MyObject* CreateWithData(TMyStringGrid* grid, void* data);
  // Destroys an object taken out of a cell.
  static void FreeObj(TGridObject* object) { delete object; }

  int FontSize() const { return font_size_; }
  void SetFontSize(int size);
  TFontStyles FontStyle() const { return font_style_; }
  void SetFontStyle(TFontStyles style);
  TColor FontColor() const { return font_color_; }
  void SetFontColor(TColor color);
  TColor BackColor() const { return back_color_; }
  bool ColorWhenText() const { return color_when_text_; }
  int TextFlags() const { return text_flags_; }
  void SetTextFlags(int flags);

  // The base font in this object's size and style (kept while the base font stays).
  const QFont& Font_For(const QFont& base) const;

  void SetBitmap(const QImage& picture, int placement, bool transparent);
  void ClearBitmap();
  const QImage& Picture() const { return picture_; }
  bool Transparent() const { return transparent_; }
  int Placement() const { return placement_; }

  bool TitleWrap = false;
  bool TitleFontColor = false;
  bool IsFormat = false;
  bool WholeLine = false;
  void* data = nullptr;

 private:
  explicit MyObject(TMyStringGrid* grid);
  void Changed();

  QPointer<TMyStringGrid> grid_;
  int font_size_ = 8;
  TFontStyles font_style_ = 0;
  int text_flags_ = 0;
  TColor font_color_ = clBlack;
  bool color_when_text_ = false;
  TColor back_color_ = clWhite;
  QImage picture_;
  bool transparent_ = false;
  int placement_ = ppCenter | ppVCenter;
  mutable QFont font_base_;
  mutable QFont font_;
  mutable bool font_valid_ = false;
};

}  // namespace zento
