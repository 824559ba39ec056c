#pragma once
// TTab_Painter: draws a tab bar's tabs itself in place of the style (the room windows'
// page tabs, the automation pages' tabs): each tab a framed box with its caption centred on
// one line, the look tab_painter_logic.h gives. It lives as long as the bar.

#include <QColor>
#include <QObject>

class QTabBar;
class QTabWidget;

namespace zento {

class TTab_Painter : public QObject {
 public:
  // The unselected tabs take fill, or the bar's window colour when fill is invalid.
  explicit TTab_Painter(QTabBar* bar, QColor fill = QColor());
  // A page control's tabs: a tab is disabled when it or its page is.
  explicit TTab_Painter(QTabWidget* pages, QColor fill = QColor());

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  bool Tab_Enabled(int tab) const;

  QTabBar* bar_;
  QTabWidget* pages_ = nullptr;
  QColor fill_;
};

}  // namespace zento
