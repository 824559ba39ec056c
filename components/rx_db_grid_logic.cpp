/*
 * Works out colours, texts, places and column order from plain values and keeps no state between
 * calls, so they may come in any order. Active_Row_Colors builds on the small colour helpers above
 * it, and Title_Text_Place on font metrics and the line breaker. For a stored layout,
 * Read_Ini_Layout_Value yields a wanted index and width, and Ini_Layout_Moves turns a list of
 * wanted indexes into moves that have to be applied in turn.
 */
#include "components/rx_db_grid_logic.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "database/data_set_field.h"

namespace zento {

TColor Brightened_Fixed_Color(TColor fixed) { return Lighten_Color(fixed, 10); }

// The colour is resolved to RGB first because the xor works on real channel bits: 0x102030 becomes
// 0xEFDFCF.
TColor Inverse_Color(TColor color) { return Color_To_Rgb(color) ^ 0xFFFFFF; }

TColor State_Fixed_Color(TColor fixed) {
  const TColor rgb = Color_To_Rgb(fixed);
  // Or-ing can raise a channel but not lower it: 0xC0 becomes 0xE8, while 0xFF stays.
  return Rgb_Color(Red_Of(rgb) | 0x28, Green_Of(rgb) | 0x28, Blue_Of(rgb));
}

TRowColors Active_Row_Colors(const TRowColorInput& in, TColor background, TColor font_color) {
  TRowColors out{background, font_color, false};
  if (!in.enabled) return out;
  // Outside the current row a fixed cell takes the fixed colour, and the font colour stays as
  // prepared.
  if (!in.current_row) {
    if (in.fixed) out.background = in.fixed_color;
    return out;
  }
  if (in.fixed) {
    // The fixed cell's own choice comes before the state colours and returns at once; only
    // afrClr_state_color goes on to the rules below.
    switch (in.fixed_row_color) {
      case afrClr_fixed:
        out.background = in.fixed_color;
        out.font_color = in.title_font_color;
        return out;
      case afrClr_selected:
        out.background = in.selected_color;
        out.font_color = in.selected_font_color;
        return out;
      case afrClr_brighter:
      case afrClr_darker:  // both brighten
        out.background = Brightened_Fixed_Color(in.fixed_color);
        out.font_color = Inverse_Color(out.background);
        return out;
      case afrClr_state_color:
        break;
    }
  }
  // With state colours off, data cells keep the prepared colours, and a fixed cell that asked for
  // the state colour is brightened instead.
  if (!in.use_state_colors) {
    if (in.fixed) {
      out.background = Brightened_Fixed_Color(in.fixed_color);
      out.font_color = Inverse_Color(out.background);
    }
    return out;
  }
  if (!in.open) return out;
  // An inserted record stands out even when it is the only one, so more_than_one is not asked.
  // Marked cells keep their colours, and state_row stays false on this path.
  if (in.state == TDataSetState::dsInsert) {
    if (!in.marked) {
      out.background = clBlue;
      out.font_color = clYellow;
    }
    return out;
  }
  if (in.more_than_one && !in.marked) {
    if (in.fixed) {
      out.background = State_Fixed_Color(in.fixed_color);
      out.font_color = Inverse_Color(out.background);
    } else {
      out.font_color = clBlack;
      out.background = in.state == TDataSetState::dsEdit ? clAqua : Rgb_Color(183, 255, 183);
    }
  }
  // Set for marked cells too, although their colours were left alone: it describes the row, not
  // the cell.
  out.state_row = in.more_than_one;
  return out;
}

TStatePanelText State_Panel_Text(bool open, TDataSetState state, bool can_modify) {
  if (!open) return {QStringLiteral("Κλειστό"), clGreen};
  // Open states other than edit and insert share the last line, where can_modify picks the text.
  if (state == TDataSetState::dsEdit) return {QStringLiteral("Διόρθωση"), clBlue};
  if (state == TDataSetState::dsInsert) return {QStringLiteral("Εισαγωγή"), clRed};
  return {can_modify ? QStringLiteral("Προβολή") : QStringLiteral("Κλειδωμένο"), clBlack};
}

QRect State_Panel_Rect(QSize client, QSize text, bool current_is_last_row, const QRect& current_cell,
                       int current_row_height) {
  // QRect's corner points are inclusive, hence the - 1. A 200 x 100 client with a 50 x 14 text
  // gives (150, 86) to (199, 99), and the answer starts at (149, 85) and measures 52 x 14.
  QRect place(QPoint(client.width() - text.width(), client.height() - text.height()),
              QPoint(client.width() - 1, client.height() - 1));
  if (current_is_last_row && place.intersects(current_cell)) place.translate(0, -current_row_height);
  return QRect(place.left() - 1, place.top() - 1, text.width() + 2, text.height());
}

int Field_Glyph_Index(const TField* field, bool show_glyphs, bool grid_read_only) {
  if (!show_glyphs || !field) return -1;
  if (!grid_read_only && field->CanModify() && field->OnGetText && field->OnSetText) return -1;
  return field->DataType() == TFieldType::ftBlob ? 0 : -1;
}

namespace {

// The caption broken into lines at its blanks to fit a width; a word wider than the
// width ends in an ellipsis.
QString Wrap_With_Ellipsis(const QString& caption, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& paragraph : caption.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // An empty line takes its first word even if that is too wide, so no blank line is put
      // before it; the pass at the end shortens such a word.
      if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
        line = longer;
      } else {
        lines << line;
        line = word;
      }
    }
    // Added for an empty paragraph as well, which keeps blank lines of the caption.
    lines << line;
  }
  for (QString& line : lines)
    if (metrics.horizontalAdvance(line) > width) line = metrics.elidedText(line, Qt::ElideRight, std::max(width, 0));
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TTitleTextPlace Title_Text_Place(const QRect& area, TAlignment alignment, TTextLayout layout, int margin_lr,
                                 const QString& caption, const QFont& font) {
  TTitleTextPlace place;
  place.rect = area;
  place.text = caption;
  int flags = Qt::TextWordWrap | Qt::TextExpandTabs;
  switch (alignment) {
    case taLeftJustify:
    case taRightJustify:
      flags |= alignment == taLeftJustify ? Qt::AlignLeft : Qt::AlignRight;
      // The margin moves only the left edge, for right-justified captions too.
      if (margin_lr != 0 && !caption.isEmpty()) place.rect.setLeft(place.rect.left() + margin_lr);
      break;
    case taCenter:
      flags |= Qt::AlignHCenter;
      break;
  }
  place.rect.setLeft(place.rect.left() + 1);
  const QFontMetrics metrics(font);
  // Measured in a very tall area so that the height cannot limit the wrapping; the width is kept
  // at 1 or more for very narrow columns.
  const QRect measured =
      metrics.boundingRect(QRect(0, 0, std::max(place.rect.width(), 1), 100000), flags | Qt::AlignTop, caption);
  // Spare height moves the top edge down: a 16-pixel text in 40 pixels starts 12 lower when
  // centred. bottom() is the last pixel inside the rectangle, hence the + 1 for the bottom layout.
  if (measured.height() < place.rect.height()) {
    if (layout == tlCenter) place.rect.setTop(place.rect.top() + (place.rect.height() - measured.height()) / 2);
    else if (layout == tlBottom) place.rect.setTop(place.rect.bottom() + 1 - measured.height());
  }
  if (measured.width() > place.rect.width()) {
    // A word too wide for the cell: the lines keep to the left, the word ends in "...".
    place.text = Wrap_With_Ellipsis(caption, metrics, place.rect.width());
    // Word wrap is left out because the lines are already broken, and the vertical place now comes
    // from the alignment flag within the rectangle.
    flags = Qt::TextExpandTabs | Qt::AlignLeft;
    flags |= layout == tlBottom ? Qt::AlignBottom : layout == tlCenter ? Qt::AlignVCenter : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
  }
  place.flags = flags;
  return place;
}

int Title_Text_Height(const std::vector<std::pair<QString, QFont>>& captions, const std::vector<int>& widths) {
  int tallest = 0;
  // Stops at the shorter list, so a caption without a width is not measured; with no captions the
  // answer is 14 + 3 = 17.
  for (size_t i = 0; i < captions.size() && i < widths.size(); ++i) {
    const QFontMetrics metrics(captions[i].second);
    const int width = std::max(widths[i] - 3, 1);  // from x = 1 to the width - 2
    const QRect measured = metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap | Qt::AlignTop,
                                                captions[i].first);
    tallest = std::max(tallest, measured.height());
  }
  return std::max(tallest, 14) + 3;
}

QString Scroll_Hint_Text(int rec_no, int record_count) {
  return QStringLiteral(" %1 / %2 ").arg(rec_no).arg(record_count);
}

int Fixed_Grid_Cols(int n, int indicator_offset, int grid_cols, bool link_active, bool loading) {
  const int count = std::max(n, 0) + indicator_offset;
  if (!link_active || loading || grid_cols - indicator_offset <= 1) return -1;
  // One column stays free to scroll: n = 2 with an indicator of 1 and 3 grid columns wants 3 but
  // gets 2.
  return std::min(count, grid_cols - 1);
}

QString Ini_Layout_Value(int index, int width) { return QStringLiteral("%1,%2").arg(index).arg(width); }

void Read_Ini_Layout_Value(const QString& value, int& index, int& width) {
  static const QRegularExpression separators(QStringLiteral("[ ,]+"));
  const QStringList words = value.split(separators, Qt::SkipEmptyParts);
  bool ok = false;
  // "3,120" gives index 3 and width 120; "x,80" keeps the index and sets the width to 80. Words
  // after the second are ignored.
  if (words.size() > 0) {
    const int wanted = words[0].toInt(&ok);
    if (ok) index = wanted;
  }
  if (words.size() > 1) {
    const int wanted = words[1].toInt(&ok);
    if (ok) width = wanted;
  }
}

// Works on its own copy, replaying each move so that later positions are right. {2,0,1} gives
// (1,0), making {0,2,1}, then (2,1), making {0,1,2}; the second move holds only after the first.
std::vector<std::pair<int, int>> Ini_Layout_Moves(std::vector<int> wanted) {
  std::vector<std::pair<int, int>> moves;
  const int count = static_cast<int>(wanted.size());
  for (int index = 0; index < count; ++index) {
    const auto found = std::find(wanted.begin(), wanted.end(), index);
    // An index that no column wants is skipped. Of two columns wanting the same one, only the
    // first found is moved for it.
    if (found == wanted.end()) continue;
    const int from = static_cast<int>(found - wanted.begin());
    if (from == index) continue;
    // Read before the erase, which invalidates the iterator.
    const int moved = *found;
    wanted.erase(found);
    wanted.insert(wanted.begin() + index, moved);
    moves.emplace_back(from, index);
  }
  return moves;
}

QString Ini_Layout_Key(const QString& grid_name, const QString& field_name) {
  return grid_name + QLatin1Char('.') + field_name;
}

}  // namespace zento
