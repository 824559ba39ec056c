#pragma once
// What the captioned popup panel decides without widgets: the answer of a press at a
// point (its edges resize it, its title bar moves it) and where its title bar and close
// button sit for each title position.

#include "components/hit_test_logic.h"

#include <QRect>

namespace zento {

enum TTitlePosition { tpTop, tpLeft, tpRight, tpBottom };

struct TOutlookPanelHitFlags {
  bool aCanResize = true;
  bool AsCaption = true;
  bool PTransparent = false;
};

// The hit code at a client point: an edge code 10..17 within the resize band, the caption
// code on the title bar, transparent (-1) instead of either with PTransparent, else client.
int Outlook_Panel_Hit(const TOutlookPanelHitFlags& flags, const QSize& client, const QRect& title_bar,
                      const QPoint& p);

enum class TDockSide { Top, Left, Right, Bottom };

struct TOutlookTitleLayout {
  TDockSide bar;
  TDockSide button;  // on the bar
  bool shows_caption;
  bool operator==(const TOutlookTitleLayout&) const = default;
};

TOutlookTitleLayout Outlook_Title_Layout(TTitlePosition position);

}  // namespace zento
