/*
 * Each drawing function paints into the cell if the canvas has a painter, then describes the same
 * write in a TCellWrite and hands it to Report_Cell_Write. The two halves are independent: without
 * a painter nothing is drawn, but the report still goes out. Font and colours come from the
 * canvas, which the caller must prepare before each call. Each function fills the whole cell
 * before drawing on it, so earlier content does not show through.
 */
#include "components/db_cell_painting_logic.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "components/db_grid_glyphs_logic.h"
#include "components/image_drawing_logic.h"
#include "database/data_set_field.h"

namespace zento {

namespace {

// Not owned: whoever sets an observer must set null again before destroying it, since every later
// cell write calls through this pointer.
TCellWriteObserver* cell_write_observer = nullptr;

}  // namespace

void Set_Cell_Write_Observer(TCellWriteObserver* observer) { cell_write_observer = observer; }

void Report_Cell_Write(const TCellWrite& write) {
  if (cell_write_observer) cell_write_observer->Cell_Written(write);
}

void Fill_Cell(TCellCanvas& canvas, const QRect& rect) {
  if (canvas.painter) canvas.painter->fillRect(rect, To_QColor(canvas.brush));
  TCellWrite write;
  write.kind = TCellWrite::Fill;
  write.rect = rect;
  write.brush = canvas.brush;
  Report_Cell_Write(write);
}

int Cell_Text_Flags(TAlignment alignment, bool right_to_left) {
  // Only left and right trade places when mirrored: a left-justified text is passed on as
  // taRightJustify, a centred one is unchanged.
  if (right_to_left && alignment != taCenter) alignment = alignment == taLeftJustify ? taRightJustify : taLeftJustify;
  int flags = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::AlignVCenter | Horizontal_Alignment(alignment);
  if (right_to_left) flags |= Qt::TextForceRightToLeft;
  return flags;
}

// A cell without width or height is neither painted nor reported. QRect's two-point constructor
// includes both corners, so a cell 100 wide with left 3 gives the text columns 3 to 98, which
// leaves one pixel free at the right edge.
void Write_Cell_Text(TCellCanvas& canvas, const QRect& rect, int left, bool end_ellipsis, bool right_to_left,
                     TAlignment alignment, const QString& text, int top) {
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const int flags = Cell_Text_Flags(alignment, right_to_left);
  // The text's room inside the cell, relative to the cell.
  const QRect room(QPoint(left, top), QPoint(rect.width() - 2, rect.height() - 2));
  QString shown = text;
  // A text that fits is drawn from its laid-out copy; only one that does not is elided.
  const bool cached = canvas.texts && !(flags & Qt::TextForceRightToLeft);
  if (end_ellipsis) {
    // Right-to-left text bypasses the kept layouts here as well as in the drawing below, so a text
    // is measured the same way it is drawn.
    const qreal width = cached ? canvas.texts->Width(canvas.font, text) : QFontMetrics(canvas.font).horizontalAdvance(text);
    // A left offset beyond the right edge makes the room's width negative; the elision then gets
    // 0.
    if (width > room.width()) shown = QFontMetrics(canvas.font).elidedText(text, Qt::ElideRight, std::max(room.width(), 0));
  }
  if (canvas.painter) {
    // Straight onto the cell: the window is painted into a back buffer, so nothing flickers.
    QPainter& painter = *canvas.painter;
    painter.fillRect(rect, To_QColor(canvas.brush));
    // Font and pen stay set on the painter afterwards, as there is no save and restore here;
    // drawing that follows must set its own.
    painter.setFont(canvas.font);
    painter.setPen(To_QColor(canvas.font_color));
    const QRect target = room.translated(rect.topLeft());
    if (cached) canvas.texts->Draw(painter, target, flags, shown);
    else painter.drawText(target, flags, shown);
  }
  TCellWrite write;
  write.kind = TCellWrite::Text;
  write.rect = rect;
  // The report carries the elided text, not the one passed in.
  write.text = shown;
  write.font_color = canvas.font_color;
  write.brush = canvas.brush;
  write.flags = flags;
  write.ellipsis = end_ellipsis;
  Report_Cell_Write(write);
}

void Draw_Null_Cell(TCellCanvas& canvas, const QRect& rect) {
  const QString text = QStringLiteral("null");
  if (canvas.painter) {
    canvas.painter->fillRect(rect, To_QColor(canvas.brush));
    // The save keeps the navy pen and the font from reaching whatever is painted next.
    canvas.painter->save();
    canvas.painter->setFont(canvas.font);
    canvas.painter->setPen(To_QColor(clNavy));
    canvas.painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
    canvas.painter->restore();
  }
  TCellWrite write;
  write.kind = TCellWrite::Null;
  write.rect = rect;
  write.text = text;
  write.font_color = clNavy;
  write.brush = canvas.brush;
  write.flags = Qt::AlignCenter | Qt::TextSingleLine;
  Report_Cell_Write(write);
}

namespace {

// Where a glyph goes in a cell: centred, never left of or above the cell's corner.
QPoint Centred_In(const QRect& rect, QSize glyph) {
  // For a glyph 20 wide in a cell 10 wide at left 50, centring alone would give 45; the maximum
  // keeps 50, so the overhang falls to the right and bottom, where the callers' clip cuts it.
  return {std::max(rect.left(), rect.left() + (rect.width() - glyph.width()) / 2),
          std::max(rect.top(), rect.top() + (rect.height() - glyph.height()) / 2)};
}

}  // namespace

void Draw_Bool_Cell(TCellCanvas& canvas, const QRect& rect, const TField& field, bool framed, bool_check_type rule,
                    bool inset) {
  // The inset moves only the glyph and the frame; the fill and the report use the full cell.
  QRect r = inset ? rect.adjusted(1, 1, -1, -1) : rect;
  const bool value = field.AsBoolean();
  // -1 means the rule shows nothing for this value: a false value under only_true leaves a filled
  // cell without a glyph.
  int glyph = -1;
  if (value && (rule == only_true || rule == true_false)) glyph = 1;
  if (!value && (rule == only_false || rule == true_false)) glyph = 0;
  if (canvas.painter) {
    canvas.painter->fillRect(rect, To_QColor(canvas.brush));
    if (glyph >= 0) {
      const QImage& image = DB_Glyph(glyph == 1 ? TDBGlyph::MY_CHECK : TDBGlyph::MY_NOCHECK);
      canvas.painter->save();
      canvas.painter->setClipRect(r);
      canvas.painter->drawImage(Centred_In(r, image.size()), image);
      canvas.painter->restore();
    }
    // The frame does not depend on the glyph: a value that shows none can still be framed. It is
    // drawn after the glyph's clip is lifted.
    if (framed) {
      const int side = Boolean_Frame_Size();
      // The square is centred on the frame size and widened by 2 on each side. With a side of 13
      // in a cell 40 wide, it starts at (40 - 13) / 2 - 2 = 11 and is 17 wide.
      const QRect frame(r.left() + (r.width() - side) / 2 - 2, r.top() + (r.height() - side) / 2 - 2, side + 4,
                        side + 4);
      for (int edge : {8, Edge_Sunken}) {
        Draw_Edge(*canvas.painter, frame, edge, TEdgeSides::TopLeft);
        Draw_Edge(*canvas.painter, frame, edge, TEdgeSides::BottomRight);
      }
    }
  }
  TCellWrite write;
  write.kind = TCellWrite::Bool;
  write.rect = rect;
  write.brush = canvas.brush;
  write.glyph = glyph;
  write.framed = framed;
  Report_Cell_Write(write);
}

// The index is only reported and does not choose the image; the caller must pass the index that
// belongs to the glyph.
void Draw_Cell_Glyph(TCellCanvas& canvas, const QRect& rect, const QImage& glyph, int index) {
  if (canvas.painter) {
    canvas.painter->fillRect(rect, To_QColor(canvas.brush));
    canvas.painter->save();
    canvas.painter->setClipRect(rect);
    canvas.painter->drawImage(Centred_In(rect, glyph.size()), glyph);
    canvas.painter->restore();
  }
  TCellWrite write;
  write.kind = TCellWrite::Glyph;
  write.rect = rect;
  write.brush = canvas.brush;
  write.glyph = index;
  Report_Cell_Write(write);
}

}  // namespace zento
