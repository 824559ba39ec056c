/*
 * Computes where a picture lands inside a control, using integer arithmetic only. PictureRect
 * picks a scaling from the layout flags, then positions the result; both scalings fix one side to
 * the control and derive the other through Scale_Round_Even.
 */
#include "components/my_image_logic.h"

namespace zento {

namespace {

// round(a / b x c), halves to even, exactly: a x c / b.
int Scale_Round_Even(int a, int b, int c) {
  if (b <= 0) return 0;
  const long long num = static_cast<long long>(a) * c;
  long long q = num / b;
  const long long r = num % b;
  if (2 * r > b || (2 * r == b && q % 2 != 0)) ++q;
  return static_cast<int>(q);
}

}  // namespace

QSize ShrinkToFit(const QSize& picture, const QSize& control) {
  const int pw = picture.width(), ph = picture.height(), W = control.width(), H = control.height();
  int w = pw, h = ph;
  if (ph > pw) {
    if (H < ph) {
      h = H;
      w = Scale_Round_Even(H, ph, pw);
    }
    if (w > W) {
      w = W;
      h = Scale_Round_Even(W, pw, ph);
    }
  } else {
    if (W < pw) {
      w = W;
      h = Scale_Round_Even(W, pw, ph);
    }
    // Fitting the width may still leave the height too large: 200 x 180 in 100 x 60 first becomes
    // 100 x 90, then 67 x 60.
    if (h > H) {
      h = H;
      w = Scale_Round_Even(H, ph, pw);
    }
  }
  return {w, h};
}

QSize ScaleToFit(const QSize& picture, const QSize& control) {
  const int pw = picture.width(), ph = picture.height(), W = control.width(), H = control.height();
  int w, h;
  if (ph > pw) {
    h = H;
    w = Scale_Round_Even(H, ph, pw);
    if (w > W) {
      w = W;
      h = Scale_Round_Even(W, pw, ph);
    }
  } else {
    w = W;
    h = Scale_Round_Even(W, pw, ph);
    if (h > H) {
      h = H;
      w = Scale_Round_Even(H, ph, pw);
    }
  }
  return {w, h};
}

QRect PictureRect(const QSize& picture, const QSize& control, const TImageLayout& layout) {
  const bool bigger = picture.width() > control.width() || picture.height() > control.height();
  QSize size;
  if (layout.stretch && !layout.stretch_only_when_bigger)
    size = ScaleToFit(picture, control);
  else if (layout.stretch && bigger)
    size = ShrinkToFit(picture, control);
  // A default QSize is invalid, which here means that no scaling was chosen.
  if (size.isValid()) {
    int x = 0, y = 0;
    if (layout.center) {
      if (size.width() < control.width()) x = (control.width() - size.width()) / 2;
      if (size.height() < control.height()) y = (control.height() - size.height()) / 2;
    }
    return {x, y, size.width(), size.height()};
  }
  // At natural size the offsets may be negative: a picture 200 wide in a control 100 wide starts
  // at -50, cropping both sides equally.
  if (layout.center)
    return {(control.width() - picture.width()) / 2, (control.height() - picture.height()) / 2, picture.width(),
            picture.height()};
  return {0, 0, picture.width(), picture.height()};
}

}  // namespace zento
