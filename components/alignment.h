#pragma once
// Horizontal text alignment of the own controls (edits, labels, panels).

#include <Qt>

#include <cstdint>

namespace zento {

enum TAlignment : uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// The Qt flag of an alignment (horizontal only).
constexpr Qt::Alignment Horizontal_Alignment(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return Qt::AlignRight;
    case taCenter: return Qt::AlignHCenter;
    case taLeftJustify: break;
  }
  return Qt::AlignLeft;
}

}  // namespace zento
