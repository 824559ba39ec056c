/*
 * Works out where the two popups stand, runs the key card's slide and picks the digits to type.
 * Start sets the positions that Tick then changes, with tag telling rising from standing.
 */
#include "keycards/key_card_logic.h"

#include "core/language.h"

namespace zento::keycards {

namespace {

const TLang_Triple Next_Key_Texts{"Prepare the next key", "Ετοιμάστε το επόμενο κλειδί", "Naechste Schluesselkarte"};

}  // namespace

QString Next_Key_Text(int language, int i, int n) {
  return Text_Of_Language(Next_Key_Texts, language) + QStringLiteral("\r%1 / %2").arg(i).arg(n);
}

QPoint Next_Key_Place(const QRect& work_area, bool key_card_exists) {
  // y + height is used because QRect::bottom() is one pixel less.
  const int bottom = work_area.y() + work_area.height();
  const int right = work_area.x() + work_area.width();
  return {right - Next_Key_Width, key_card_exists ? bottom - Key_Card_Height - Next_Key_Height : bottom};
}

void TKey_Card_Slide::Start(const QRect& work_area, int card_width) {
  const int bottom = work_area.y() + work_area.height();
  left = work_area.x() + work_area.width() - card_width;
  target_top = bottom - Key_Card_Height;
  top = bottom;
  tag = 0;
  running = true;
}

// The card starts 200 pixels too low, so five ticks raise it, the sixth returns true and sets tag
// to 100, and the hundredth after that ends the slide.
bool TKey_Card_Slide::Tick() {
  if (!running) return false;
  if (tag == 0) {
    if (target_top < top - 1) {
      top -= 40;
      return false;
    }
    tag = 100;
    return true;
  }
  if (--tag == 0) running = false;
  return false;
}

bool Key_Card_Inject = true;

void Reset_Key_Card_Inject() { Key_Card_Inject = true; }

QString Injected_Digits(const QString& text) {
  QString digits;
  for (QChar c : text)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits += c;
  return digits;
}

}  // namespace zento::keycards
