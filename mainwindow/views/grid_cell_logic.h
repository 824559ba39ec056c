#pragma once
// What one cell of the live grids shows, as a list of drawing steps in the cell's own
// coordinates (0, 0 is its top-left corner): fills, frames, pictures of the grid image
// lists at named places, button faces, texts and the dotted line of the room cell. The
// cell rules (room_cells_logic.h, special_cells_logic.h) make it; the grid widgets
// paint it (grid_cell_painter.h) and tests read it. A button cell also says which action
// its button starts and whether it is drawn pressed.

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

#include "components/color_logic.h"
#include "mainwindow/views/grid_images.h"

namespace zento {

// Where a picture goes in its rectangle (the routines of components/image_drawing_logic.h).
enum class TImage_Place : uint8_t {
  Center,
  Top_Center,
  Top_Left,
  Top_Right,
  Right_Center,
  Left_Center,   // dx: from the left edge
  Bottom_Left,
  Bottom_Right,
  Bottom_Left_Offset,    // dx right, dy down
  Bottom_Right_Offset,   // dx right, dy down
  Bottom_Center_Offset,  // dx 0 centred; > 0 left edge dx right of the centre; < 0 right edge -dx left of it
  XY,                    // top-left at the rectangle's top-left
};

struct TCell_Item {
  enum class TKind : uint8_t { Fill, Frame, Image, Button, Text, Dotted_Line };
  TKind Kind = TKind::Fill;
  QRect Rect;
  // Fill, frame and text colour; a button's face fill.
  TColor Colour = clNone;
  // Image and button: the picture (index -1: a button without one).
  TGrid_Image_List List = TGrid_Image_List::IMG_24;
  int Index = -1;
  TImage_Place Place = TImage_Place::Center;
  int Dx = 0;
  int Dy = 0;
  bool Pressed = false;  // button: drawn sunken
  int Pen_Width = 1;     // frame
  // Text: Qt alignment and wrap flags, bold, point size; cut with an ellipsis on one line.
  QString Text;
  int Flags = 0;
  bool Bold = false;
  int Point_Size = 8;
  bool Elide = false;

  bool operator==(const TCell_Item&) const = default;
};

// The pen of every button's edge ($D2D2D2).
constexpr TColor Button_Pen_Colour = 0xD2D2D2;

struct TCell_Look {
  std::vector<TCell_Item> Items;
  // The button of the cell: its action code (0: none) and rectangle.
  int Action = 0;
  QRect Button;
  // The button is drawn pressed: its press started on this cell and the mouse is inside.
  bool Pressed = false;

  void Fill(const QRect& rect, TColor colour);
  void Frame(const QRect& rect, TColor colour, int pen_width = 1);
  void Image(TGrid_Image_List list, int index, const QRect& rect, TImage_Place place = TImage_Place::Center,
             int dx = 0, int dy = 0);
  void Text(const QRect& rect, const QString& text, TColor colour, int flags, bool bold, int point_size,
            bool elide = false);
  void Dotted_Line(int y, int x1, int x2, TColor colour);
  // A button face over rect with the picture centred; pressed when its press is on this
  // cell and the mouse is inside it. face: the fill (the blink colour of an alarm).
  void Button_Face(const QRect& rect, TGrid_Image_List list, int index, int action, TColor face,
                   bool press_here, const std::optional<QPoint>& mouse);

  // The items of a kind; whether a picture or button shows that image.
  std::vector<TCell_Item> Of(TCell_Item::TKind kind) const;
  bool Shows(TGrid_Image_List list, int index) const;
};

// Name of a list ("IMG_24").
QString Grid_Image_List_Name(TGrid_Image_List list);

}  // namespace zento
