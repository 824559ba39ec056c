/*
 * Turns the state of a cell into colours, rectangles and drawing steps added to a TCell_Look. The
 * functions keep no state of their own: phase, selection, size and mouse position come in as
 * arguments, so the same input gives the same look.
 */
#include "mainwindow/views/shared_cells_logic.h"

namespace zento {

TColor Alarm_Blink_Colour(int phase, bool fire) {
  // The != works as an exclusive or: in phase 0 a fire alarm is yellow while the others are black,
  // and in phase 1 they swap.
  const bool first = (phase == 0) != fire;
  return first ? clBlack : clYellow;
}

TColor Row_Cell_Background(int col, const TCell_Context& context) {
  return context.Selected && col > 0 ? context.Selected_Colour : context.Grid_Colour;
}

QRect Button_Rect(const QSize& size) { return QRect(6, 2, size.width() - 12, size.height() - 4); }

void Add_Blink_Fill(TCell_Look& look, const TCell_Context& context) {
  const QRect cell(QPoint(0, 0), context.Size);
  if (context.Blink_Phase == 1) {
    look.Fill(context.Selected ? cell : cell.adjusted(2, 3, -2, -3), clYellow);
  } else if (context.Selected) {
    look.Fill(cell, clRed);
  } else {
    look.Frame(cell.adjusted(0, 0, -1, -1), clBlack);
    look.Fill(cell.adjusted(3, 3, -3, -3), clRed);
  }
}

void Add_Alarm(TCell_Look& look, int index, bool acknowledged, bool fire, int action, const TCell_Context& context) {
  // Only the unacknowledged branch passes action on, so an acknowledged alarm is a plain picture.
  if (acknowledged) {
    look.Image(TGrid_Image_List::IMG_24, index, QRect(QPoint(0, 0), context.Size));
    return;
  }
  look.Button_Face(Button_Rect(context.Size), TGrid_Image_List::IMG_24, index, action,
                   Alarm_Blink_Colour(context.Blink_Phase, fire), context.Press_Here, context.Mouse);
}

void Add_Reader_Key(TCell_Look& look, int state, int slot, const TCell_Context& context, int digit_dx) {
  using TList = TGrid_Image_List;
  const QRect cell(QPoint(0, 0), context.Size);
  switch (state) {
    case 1:
      look.Image(TList::IMG_24, 1, cell);
      // Slots outside 0 to 6 show the key without a digit.
      if (slot >= 0 && slot <= 6)
        look.Image(TList::IMG_3x5, slot, cell, TImage_Place::Bottom_Center_Offset, digit_dx, -1);
      break;
    case 2: look.Image(TList::IMG_24, slot == 7 ? 32 : 2, cell); break;
    case 3: look.Image(TList::IMG_24, 3, cell); break;
    case 4: look.Image(TList::IMG_24, 4, cell); break;
    case 5: look.Image(TList::IMG_24, 28, cell); break;
    default: break;
  }
}

}  // namespace zento
