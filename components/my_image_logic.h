#pragma once
// Where the image control draws its picture: the proportional scalings and the
// rectangle the picture is drawn into.

#include <QRect>
#include <QSize>

namespace zento {

// A picture larger than the control in at least one dimension, shrunk keeping its
// proportions until it fits (never enlarged).
QSize ShrinkToFit(const QSize& picture, const QSize& control);

// The picture scaled up or down keeping its proportions to the largest size that fits.
QSize ScaleToFit(const QSize& picture, const QSize& control);

struct TImageLayout {
  bool stretch = false;
  bool stretch_only_when_bigger = true;
  bool center = false;
};

// The rectangle the picture is drawn into, in the control's coordinates.
QRect PictureRect(const QSize& picture, const QSize& control, const TImageLayout& layout);

}  // namespace zento
