#pragma once
// How the data grids write into a cell: one line of text, vertically centred, optionally
// ending in an ellipsis, drawn from laid-out copies the grid keeps; "null" for a null
// value; the check glyphs of a boolean value with their optional frame; a centred glyph.
// The canvas carries the font, text colour and brush the grid prepared for the cell.
//
// Every write is also told to an observer when one is set, so that tests read what a
// grid painted (texts, colours, glyphs) without reading pixels.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include "components/alignment.h"
#include "components/color_logic.h"
#include "components/my_db_grid_logic.h"

class QPainter;

namespace zento {

class TField;

// Where a grid keeps its laid-out single-line texts between paints.
class TCellTexts {
 public:
  virtual ~TCellTexts() = default;
  // Draws a single-line text in the painter's font and pen, clipped to rect.
  virtual void Draw(QPainter& painter, const QRect& rect, int qt_flags, const QString& text) = 0;
  virtual qreal Width(const QFont& font, const QString& text) = 0;
};

// The painter of a cell with the state the grid prepared for it.
struct TCellCanvas {
  QPainter* painter = nullptr;
  QFont font;
  TColor font_color = clWindowText;
  TColor brush = clWindow;
  // The grid's laid-out texts (none: each text is laid out as it is drawn).
  TCellTexts* texts = nullptr;
};

// One thing written into a cell.
struct TCellWrite {
  // Title: a form grid's title cell (text as drawn, glyph its sort marker or -1, framed
  // while its button is down); Mark: a selected record's mark in the indicator column.
  enum TKind { Fill, Text, Null, Bool, Glyph, Indicator, Title, Mark };
  TKind kind = Fill;
  QRect rect;          // the cell
  QString text;        // Text, Null: the text as written (elided when it did not fit)
  TColor font_color = clWindowText;
  TColor brush = clWindow;
  int flags = 0;       // Text: Qt's alignment and text flags
  bool ellipsis = false;
  int glyph = -1;      // Bool: 1 check, 0 no-check, -1 none; Glyph, Indicator: its index
  bool framed = false;  // Bool: the sunken frame round the glyph
};

class TCellWriteObserver {
 public:
  virtual ~TCellWriteObserver() = default;
  virtual void Cell_Written(const TCellWrite& write) = 0;
};
// The observer of every grid of the program (none: nobody listens).
void Set_Cell_Write_Observer(TCellWriteObserver* observer);
void Report_Cell_Write(const TCellWrite& write);

// Fills the cell with the canvas's brush.
void Fill_Cell(TCellCanvas& canvas, const QRect& rect);
// The text on one line in the cell from (left, top) to one pixel inside its right and
// bottom edges, vertically centred, aligned, with an end ellipsis when asked, on the
// canvas's brush in its font and colour. right_to_left mirrors the alignment and reads
// right to left.
void Write_Cell_Text(TCellCanvas& canvas, const QRect& rect, int left, bool end_ellipsis, bool right_to_left,
                     TAlignment alignment, const QString& text, int top);
// "null" in navy, centred both ways, on the filled cell.
void Draw_Null_Cell(TCellCanvas& canvas, const QRect& rect);
// The check glyph of a true value (only_true, true_false) or the no-check glyph of a
// false one (only_false, true_false), centred and clipped to the cell (inset by a pixel
// when asked); framed: a sunken square of the boolean frame size round it.
void Draw_Bool_Cell(TCellCanvas& canvas, const QRect& rect, const TField& field, bool framed, bool_check_type rule,
                    bool inset);
// A glyph centred in the filled cell (never left of or above its corner), clipped to it.
void Draw_Cell_Glyph(TCellCanvas& canvas, const QRect& rect, const QImage& glyph, int index);

// The text flags Write_Cell_Text draws with.
int Cell_Text_Flags(TAlignment alignment, bool right_to_left);

}  // namespace zento
