/*
 * Both functions are pure lookups: the hit code is the first match among resize edges, title bar
 * and client area, and the layout comes from a fixed table.
 */
#include "components/jv_outlook_panel_logic.h"

namespace zento {

int Outlook_Panel_Hit(const TOutlookPanelHitFlags& flags, const QSize& client, const QRect& title_bar,
                      const QPoint& p) {
  const int W = client.width(), H = client.height();
  // Bottom and top are tested before the sides, so a corner gives a corner code. For W = 100 the
  // bottom splits into x up to 4 left, 5 to 96 middle, 97 and up right.
  if (flags.aCanResize) {
    int code = HTNOWHERE;
    if (p.y() > H - 3)
      code = p.x() > W - 4 ? HTBOTTOMRIGHT : p.x() > 4 ? HTBOTTOM : HTBOTTOMLEFT;
    else if (p.y() <= 3)
      code = p.x() > W - 4 ? HTTOPRIGHT : p.x() > 4 ? HTTOP : HTTOPLEFT;
    else if (p.x() <= 3)
      code = HTLEFT;
    else if (p.x() > W - 3)
      code = HTRIGHT;
    if (code != HTNOWHERE) return flags.PTransparent ? HTTRANSPARENT : code;
  }
  if ((flags.AsCaption || flags.PTransparent) && title_bar.contains(p))
    return flags.PTransparent ? HTTRANSPARENT : HTCAPTION;
  return HTCLIENT;
}

TOutlookTitleLayout Outlook_Title_Layout(TTitlePosition position) {
  switch (position) {
    case tpLeft: return {TDockSide::Left, TDockSide::Top, false};
    case tpRight: return {TDockSide::Right, TDockSide::Bottom, false};
    case tpBottom: return {TDockSide::Bottom, TDockSide::Right, true};
    case tpTop:
    default: return {TDockSide::Top, TDockSide::Right, true};
  }
}

}  // namespace zento
