/*
 * Builds a cell's look by appending drawing steps to Items, and answers questions about the
 * finished list. The order of the calls is the order of painting, so a background has to be added
 * before what lies on it. Button_Face also records the cell's action, rectangle and pressed state
 * beside its item, for code that handles the mouse.
 */
#include "mainwindow/views/grid_cell_logic.h"

namespace zento {

void TCell_Look::Fill(const QRect& rect, TColor colour) {
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Fill;
  item.Rect = rect;
  item.Colour = colour;
  Items.push_back(item);
}

void TCell_Look::Frame(const QRect& rect, TColor colour, int pen_width) {
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Frame;
  item.Rect = rect;
  item.Colour = colour;
  item.Pen_Width = pen_width;
  Items.push_back(item);
}

void TCell_Look::Image(TGrid_Image_List list, int index, const QRect& rect, TImage_Place place, int dx, int dy) {
  // A negative index adds no step, so callers can pass "no picture" without a test. Button_Face
  // differs: it keeps index -1 as a button without a picture.
  if (index < 0) return;
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Image;
  item.Rect = rect;
  item.List = list;
  item.Index = index;
  item.Place = place;
  item.Dx = dx;
  item.Dy = dy;
  Items.push_back(item);
}

void TCell_Look::Text(const QRect& rect, const QString& text, TColor colour, int flags, bool bold, int point_size,
                      bool elide) {
  if (text.isEmpty()) return;
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Text;
  item.Rect = rect;
  item.Text = text;
  item.Colour = colour;
  item.Flags = flags;
  item.Bold = bold;
  item.Point_Size = point_size;
  item.Elide = elide;
  Items.push_back(item);
}

void TCell_Look::Dotted_Line(int y, int x1, int x2, TColor colour) {
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Dotted_Line;
  // Made from two corner points, so left() and right() give back exactly x1 and x2; a width would
  // be one more than their difference.
  item.Rect = QRect(QPoint(x1, y), QPoint(x2, y));
  item.Colour = colour;
  Items.push_back(item);
}

void TCell_Look::Button_Face(const QRect& rect, TGrid_Image_List list, int index, int action, TColor face,
                             bool press_here, const std::optional<QPoint>& mouse) {
  TCell_Item item;
  item.Kind = TCell_Item::TKind::Button;
  item.Rect = rect;
  item.List = list;
  item.Index = index;
  item.Colour = face;
  // All three must hold: the press began on this cell, the mouse position is known, and it lies
  // inside the button. Dragging out therefore raises the button again.
  item.Pressed = press_here && mouse && rect.contains(*mouse);
  Items.push_back(item);
  // A look has room for one button: a second call adds another item but overwrites these three
  // fields.
  Action = action;
  Button = rect;
  Pressed = item.Pressed;
}

std::vector<TCell_Item> TCell_Look::Of(TCell_Item::TKind kind) const {
  std::vector<TCell_Item> out;
  for (const TCell_Item& item : Items)
    if (item.Kind == kind) out.push_back(item);
  return out;
}

bool TCell_Look::Shows(TGrid_Image_List list, int index) const {
  for (const TCell_Item& item : Items) {
    // Button items carry a picture too, so both kinds are searched.
    const bool picture = item.Kind == TCell_Item::TKind::Image || item.Kind == TCell_Item::TKind::Button;
    if (picture && item.List == list && item.Index == index) return true;
  }
  return false;
}

QString Grid_Image_List_Name(TGrid_Image_List list) {
  switch (list) {
    case TGrid_Image_List::IMG_24: return QStringLiteral("IMG_24");
    case TGrid_Image_List::IMG_16: return QStringLiteral("IMG_16");
    case TGrid_Image_List::IMG_10: return QStringLiteral("IMG_10");
    case TGrid_Image_List::IMG_LED_16: return QStringLiteral("IMG_LED_16");
    case TGrid_Image_List::Png_Col: return QStringLiteral("Png_Col");
    case TGrid_Image_List::IMG_26x15: return QStringLiteral("IMG_26x15");
    case TGrid_Image_List::IMG_6x6: return QStringLiteral("IMG_6x6");
    case TGrid_Image_List::IMG_3x5: return QStringLiteral("IMG_3x5");
    case TGrid_Image_List::IMG_7x12: return QStringLiteral("IMG_7x12");
    case TGrid_Image_List::IMG_14x2: return QStringLiteral("IMG_14x2");
    case TGrid_Image_List::IMG_20x5: return QStringLiteral("IMG_20x5");
    case TGrid_Image_List::IMG_25: return QStringLiteral("IMG_25");
    case TGrid_Image_List::BAR_16: return QStringLiteral("BAR_16");
    case TGrid_Image_List::IMG_23x15: return QStringLiteral("IMG_23x15");
  }
  // Reached only for a value outside the enumerators.
  return QString();
}

}  // namespace zento
