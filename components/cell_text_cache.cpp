#include "components/cell_text_cache.h"

#include <QPainter>

namespace zento {

namespace {
// Beyond this many texts the cache starts again (a grid shows far fewer at once).
constexpr int Cache_Limit = 8192;
}  // namespace

void TCellTextCache::Draw(QPainter& painter, const QRect& rect, int qt_flags, const QString& text) {
  // Laid-out copies draw underline and strike-out wider than the text: those go the
  // platform's way too.
  const QFont& font = painter.font();
  if ((qt_flags & Qt::TextWordWrap) || font.underline() || font.strikeOut() || text.contains(QLatin1Char('\n')) ||
      text.contains(QLatin1Char('\t'))) {
    painter.drawText(rect, qt_flags, text);
    return;
  }
  const QStaticText& laid_out = Laid_Out(font, text);
  const QSizeF size = laid_out.size();
  qreal x = rect.left();
  if (qt_flags & Qt::AlignRight)
    x = rect.left() + rect.width() - size.width();
  else if (qt_flags & Qt::AlignHCenter)
    x = rect.left() + (rect.width() - size.width()) / 2;
  qreal y = rect.top();
  if (qt_flags & Qt::AlignBottom)
    y = rect.top() + rect.height() - size.height();
  else if (qt_flags & Qt::AlignVCenter)
    y = rect.top() + (rect.height() - size.height()) / 2;
  if (size.width() <= rect.width() && size.height() <= rect.height()) {
    painter.drawStaticText(QPointF(x, y), laid_out);
    return;
  }
  painter.save();
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.drawStaticText(QPointF(x, y), laid_out);
  painter.restore();
}

qreal TCellTextCache::Width(const QFont& font, const QString& text) { return Laid_Out(font, text).size().width(); }

const QStaticText& TCellTextCache::Laid_Out(const QFont& font, const QString& text) {
  // A font's key is costly to make: the keys of the last few fonts are kept.
  const QString* font_key = nullptr;
  for (const auto& [known, known_key] : font_keys_)
    if (known == font) {
      font_key = &known_key;
      break;
    }
  if (font_key == nullptr) {
    if (font_keys_.size() >= 16) font_keys_.clear();
    font_keys_.emplace_back(font, font.key() + QChar(0x1F));
    font_key = &font_keys_.back().second;
  }
  const QString key = *font_key + text;
  auto it = texts_.find(key);
  if (it == texts_.end()) {
    if (texts_.size() >= Cache_Limit) texts_.clear();
    QStaticText laid_out(text);
    laid_out.setTextFormat(Qt::PlainText);
    laid_out.setPerformanceHint(QStaticText::AggressiveCaching);
    laid_out.prepare(QTransform(), font);
    it = texts_.insert(key, laid_out);
  }
  return *it;
}

}  // namespace zento
