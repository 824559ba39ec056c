#pragma once
// How well a text colour reads on its background: the contrast ratio of the two colours'
// relative luminances (1 for equal colours, 21 for black on white). Text that people
// must read wants 4.5 or more.

#include <QColor>

#include <algorithm>
#include <cmath>

namespace zento::testkit {

inline double Relative_Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double Contrast_Ratio(const QColor& text, const QColor& background) {
  const double a = Relative_Luminance(text), b = Relative_Luminance(background);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace zento::testkit
