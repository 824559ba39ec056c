/*
 * Decodes the flag word of a message and computes the layout of the message dialog and the wait
 * window, without touching a widget. The word is first split into its parts, the button set then
 * becomes a string of letters, and each letter leads through one table to a modal result and a
 * caption. The layout functions take sizes and return positions relative to the area they lay out.
 * The only shared state is Message_Button_Captions, which is read for captions and filled where
 * empty.
 */
#include "components/msg_box_logic.h"

#include <algorithm>
#include <array>

#include "core/events/language.h"

namespace zento {

namespace {

struct TLetter {
  char16_t letter;
  int result;
  TMsg_Button caption;
  const char16_t* greek;
};

constexpr std::array<TLetter, 7> Letters{{
    {u'y', mrYes, MSG_YES, u"Ναι"},
    {u'n', mrNo, MSG_NO, u"Οχι"},
    {u'c', mrCancel, MSG_CANCEL, u"Ακυρο"},
    {u'o', mrOk, MSG_OK, u"Εντάξει"},
    {u'r', mrRetry, MSG_RETRY, u"Επανάληψη"},
    {u'a', mrAbort, MSG_ABORT, u"Διακοπή"},
    {u'i', mrIgnore, MSG_IGNORE, u"Αγνόησε"},
}};

const TLetter* Find_Letter(QChar letter) {
  const auto found = std::find_if(Letters.begin(), Letters.end(),
                                  [letter](const TLetter& l) { return letter == QChar(l.letter); });
  return found == Letters.end() ? nullptr : &*found;
}

}  // namespace

// Subtracts the largest part that fits at each stage, so the parts must be tried in descending
// order. For 292 (256 + 32 + 4), 256 gives default button 1, 32 gives the question icon and 4 is
// left as the Yes/No set. Whatever remains becomes the button set, so a negative word or surplus
// bits end as an unknown set.
TMsg_Flags Read_Msg_Flags(int flags) {
  TMsg_Flags read;
  if (flags >= Msg_Bring_To_Front) {
    flags -= Msg_Bring_To_Front;
    read.bring_to_front = true;
  }
  for (const int part : {Msg_Default_Button4, Msg_Default_Button3, Msg_Default_Button2}) {
    if (flags >= part) {
      // The parts are multiples of 256, so 768 / 256 gives 3, the zero-based index of the fourth
      // button.
      read.default_button = part / Msg_Default_Button2;
      flags -= part;
      break;
    }
  }
  for (const int icon : {64, 48, 32, 16}) {
    if (flags >= icon) {
      read.icon = icon;
      flags -= icon;
      break;
    }
  }
  read.button_set = flags;
  return read;
}

QString Msg_Button_Letters(int button_set) {
  static const std::array<QString, 6> sets{QStringLiteral("o"),   QStringLiteral("oc"), QStringLiteral("ari"),
                                           QStringLiteral("ync"), QStringLiteral("yn"), QStringLiteral("rc")};
  if (button_set < 0 || button_set >= static_cast<int>(sets.size())) return {};
  return sets[static_cast<size_t>(button_set)];
}

int Msg_Letter_Result(QChar letter) {
  const TLetter* found = Find_Letter(letter);
  return found ? found->result : mrNone;
}

QString Msg_Letter_Caption(QChar letter) {
  const TLetter* found = Find_Letter(letter);
  if (!found) return {};
  const QString& caption = Message_Button_Captions[found->caption];
  return caption.isEmpty() ? QString::fromUtf16(found->greek) : caption;
}

void Fill_Msg_Button_Captions() {
  for (const TLetter& letter : Letters) {
    QString& caption = Message_Button_Captions[letter.caption];
    if (caption.isEmpty()) caption = QString::fromUtf16(letter.greek);
  }
}

int Msg_Default_Result(int flags) {
  const TMsg_Flags read = Read_Msg_Flags(flags);
  const QString letters = Msg_Button_Letters(read.button_set);
  if (letters.isEmpty()) return mrNone;
  // Word 512 asks for the third button; with "yn" index 2 is out of range, so the result is that
  // of Yes.
  const int index = read.default_button < letters.size() ? read.default_button : 0;
  return Msg_Letter_Result(letters[index]);
}

// Centres the button rows between text_start and text_right, with gaps of half a button height;
// rows too wide for the text start at text_start. One 75 x 25 button under a text from 66 to 366
// starts at (66 + 366 - 75) / 2 = 178.
TMsg_Button_Place Place_Msg_Buttons(int count, QSize button, int text_start, int text_right, int y,
                                    bool title_strip) {
  TMsg_Button_Place place;
  const int w = button.width();
  const int h = button.height();
  const int g = h / 2;
  y += g;
  int start = text_start;
  if (count == 1) {
    if (w < text_right) start = (text_start + text_right - w) / 2;
  } else if (count == 2 || count == 4) {
    if (2 * (w + g) < text_right) start = (text_start + text_right - 2 * w - g) / 2;
  } else if (count < 10) {
    if (3 * (w + g) <= text_right) start = (text_start + text_right - 3 * w - 3 * g) / 2;
  } else if (4 * (w + g) <= text_right) {
    start = (text_start + text_right - 4 * w - 4 * g) / 2;
  }
  // Four buttons form two rows of two, ten or more go four to a row, and other counts go three to
  // a row.
  const int per_row = count > 9 ? 4 : (count == 4 ? 2 : 3);
  int x = start;
  int widest = 0;
  for (int i = 0; i < count; ++i) {
    place.buttons.emplace_back(x, y);
    x += w + g;
    widest = std::max(widest, x);
    if ((i + 1) % per_row == 0) {
      y += h + g;
      x = start;
    }
  }
  // A full last row has already moved y down inside the loop; only a partly filled one still needs
  // it.
  if (count % per_row != 0) y += h + g;
  if (count > 2 && count != 4) widest += w + 2 * g;
  place.client = QSize(std::max(widest, text_right + 2 * g), y + (title_strip ? 20 : 0));
  return place;
}

// Stacks picture, text, bar and button downwards with 20 pixel margins, and the widest of them
// sets the width. A 200 x 16 text with a bar and a 75 x 25 button puts the bar at y 56 and the
// button at (83, 96), in a client of 240 x 141.
TWait_Place Place_Wait_Window(QSize picture, QSize text, bool with_bar, QSize button, QSize client) {
  TWait_Place place;
  int top = 20;
  int width = 20;
  if (!picture.isEmpty()) {
    place.picture = QRect(QPoint(20, 20), picture);
    top = picture.height() + 40;
    width = picture.width();
  }
  place.text = QRect(QPoint(20, top), text);
  width = std::max(width, text.width());
  int y = top + text.height() + 20;
  int bar_top = -1;
  if (with_bar) {
    bar_top = y;
    y += 20 + 20;
  }
  if (!button.isEmpty()) {
    int left = 20;
    if (button.width() < width)
      left = (width + 40) / 2 - button.width() / 2;
    else
      width = button.width();
    place.button = QRect(QPoint(left, y), button);
    y += button.height() + 20;
  }
  place.client = QSize(client.width() > 0 ? client.width() : width + 40, client.height() > 0 ? client.height() : y);
  // The bar is anchored left and right: it spans the client width but its margins.
  if (bar_top >= 0) place.bar = QRect(20, bar_top, place.client.width() - 40, 20);
  return place;
}

TColor Wait_Bar_Colour(TColor window_colour) {
  return Color_To_Rgb(window_colour) == clSilver ? clGreen : clSilver;
}

}  // namespace zento
