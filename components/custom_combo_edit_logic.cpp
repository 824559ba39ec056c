/*
 * Works out, from plain numbers, where a combo edit's popup opens and where its own painted text
 * begins; nothing is kept between calls.
 */
#include "components/custom_combo_edit_logic.h"

namespace zento {

QPoint Popup_Position(QPoint edit_top_left, QSize edit, QSize popup, const QRect& screen,
                      TPopupAlign align) {
  // The edges are left plus width and top plus height because QRect::right() and bottom() lie one
  // pixel short of them.
  const int screen_left = screen.left();
  const int screen_right = screen.left() + screen.width();
  const int screen_bottom = screen.top() + screen.height();
  const QPoint p = edit_top_left;

  int y = p.y() + edit.height();
  if (y + popup.height() > screen_bottom) y = p.y() - popup.height();

  int x = 0;
  if (align == epaRight) {
    x = p.x() + edit.width() - popup.width();
    if (x < screen_left) x = p.x();
  } else {
    x = p.x();
    if (x + popup.width() > screen_right) x = p.x() + edit.width() - popup.width();
  }
  if (x < screen_left) x = screen_left;
  if (x + popup.width() > screen_right) x = screen_right - popup.width();
  return {x, y};
}

}  // namespace zento

namespace zento {

int Combo_Text_Left(Qt::Alignment alignment, int client_width, int button_width,
                    int text_width, int left_margin, bool popup_open) {
  if (button_width > 0) ++text_width;
  if (popup_open || (alignment & Qt::AlignLeft)) return left_margin;
  // With a client width of 100, a button of 20, a text of 30 and a margin of 2, the text counts as
  // 31 and starts at 45.
  if (alignment & Qt::AlignRight)
    return client_width - button_width - text_width - left_margin - 2;
  return (client_width - button_width - text_width) / 2;
}

}  // namespace zento
