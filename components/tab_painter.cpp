/*
 * Replaces the style's drawing of a tab bar by intercepting the bar's paint events. Paint asks
 * Tab_Look_Of for each visible tab's look and draws box, outline and caption from it. The bar is
 * the painter's parent, so it owns and deletes it.
 */
#include "components/tab_painter.h"

#include <QEvent>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>

#include "components/tab_painter_logic.h"

namespace zento {

TTab_Painter::TTab_Painter(QTabBar* bar, QColor fill) : QObject(bar), bar_(bar), fill_(fill) {
  bar->installEventFilter(this);
  bar->update();
}

// pages_ is set after the delegated constructor has run; that one only schedules a repaint, so it
// is in place before Paint needs it.
TTab_Painter::TTab_Painter(QTabWidget* pages, QColor fill) : TTab_Painter(pages->tabBar(), fill) { pages_ = pages; }

bool TTab_Painter::Tab_Enabled(int tab) const {
  if (!bar_->isTabEnabled(tab)) return false;
  const QWidget* page = pages_ ? pages_->widget(tab) : nullptr;
  // Without a page the bar's own flag decides alone.
  return page == nullptr || page->isEnabled();
}

bool TTab_Painter::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_ || event->type() != QEvent::Paint) return false;
  Paint();
  // True stops the event here, so the style does not paint over the result.
  return true;
}

void TTab_Painter::Paint() {
  QPainter painter(bar_);
  const QPalette& palette = bar_->palette();
  const QColor fill = fill_.isValid() ? fill_ : palette.color(QPalette::Window);
  for (int tab = 0; tab < bar_->count(); ++tab) {
    if (!bar_->isTabVisible(tab)) continue;
    const TTab_Look look = Tab_Look_Of(tab == bar_->currentIndex(), Tab_Enabled(tab));
    // A one-pixel outline reaches one pixel beyond its rectangle's width and height, so an 80 by
    // 24 tab is outlined as 79 by 23.
    const QRect rect = bar_->tabRect(tab).adjusted(0, 0, -1, -1);
    painter.fillRect(rect, look.Selected_Fill ? To_QColor(Tab_Selected_Colour) : fill);
    painter.setPen(Qt::gray);
    painter.drawRect(rect);
    const QString caption = bar_->tabText(tab);
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (look.Embossed) {
      // The light copy goes first, one pixel down and right, so the darker caption on top looks
      // engraved.
      painter.setPen(palette.color(QPalette::Light));
      painter.drawText(rect.translated(1, 1), flags, caption);
      painter.setPen(palette.color(QPalette::Disabled, QPalette::WindowText));
      painter.drawText(rect, flags, caption);
      continue;
    }
    painter.setPen(look.Light_Text ? QColor(Qt::white) : palette.color(QPalette::WindowText));
    painter.drawText(rect, flags, caption);
  }
}

}  // namespace zento
