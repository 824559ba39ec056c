#pragma once
// Single-line cell texts drawn from laid-out copies kept between paints, so that a grid
// repainting the same texts (the events list, the room grid) lays each out once. Texts that
// wrap are drawn as the platform lays them out each time.

#include <QFont>
#include <QHash>
#include <QStaticText>

#include <utility>
#include <vector>

class QPainter;

namespace zento {

class TCellTextCache {
 public:
  // Draws text in rect with Qt's alignment and wrap flags, in the painter's font and pen.
  void Draw(QPainter& painter, const QRect& rect, int qt_flags, const QString& text);
  // The width of a single-line text in a font, from the same laid-out copies.
  qreal Width(const QFont& font, const QString& text);

 private:
  // The laid-out copy of a text in a font, made on first use.
  const QStaticText& Laid_Out(const QFont& font, const QString& text);

  QHash<QString, QStaticText> texts_;
  std::vector<std::pair<QFont, QString>> font_keys_;
};

}  // namespace zento
