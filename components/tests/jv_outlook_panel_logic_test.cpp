/*
 * Checks two functions behind the panel with plain values and no panel created: one turns a point
 * into a hit code, the other turns a title position into a layout. The hit tests share one client
 * area of 275 by 200 with a 20 pixel title along its top, and vary the three flags and the point.
 */
#include "components/jv_outlook_panel_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

const QSize Client(275, 200);
const QRect Title(0, 0, 275, 20);

TEST(OutlookPanelHit, EdgeCodesAndTitleBar) {
  // The bands differ by side: x 3 is still the left edge and 4 is not, while the right edge starts
  // at 273 and the bottom at 198. Corners reach further in, so x 4 and x 272 at y 2 still give
  // corner codes.
  struct Row {
    QPoint p;
    int code;
  } rows[] = {
      {{0, 100}, HTLEFT},        {{3, 100}, HTLEFT},       {{4, 100}, HTCLIENT},
      {{273, 100}, HTRIGHT},     {{272, 100}, HTCLIENT},   {{100, 0}, HTTOP},
      {{100, 3}, HTTOP},         {{0, 0}, HTTOPLEFT},      {{4, 2}, HTTOPLEFT},
      {{272, 2}, HTTOPRIGHT},    {{100, 198}, HTBOTTOM},   {{100, 197}, HTCLIENT},
      {{2, 199}, HTBOTTOMLEFT},  {{272, 199}, HTBOTTOMRIGHT}, {{100, 10}, HTCAPTION},
  };
  for (const Row& r : rows) EXPECT_EQ(Outlook_Panel_Hit({}, Client, Title, r.p), r.code) << r.p.x() << "," << r.p.y();
}

TEST(OutlookPanelHit, TransparentEdgesAndTitleNoResizeNoCaption) {
  EXPECT_EQ(Outlook_Panel_Hit({true, true, true}, Client, Title, {0, 100}), HTTRANSPARENT);
  // The first flag wins over the title even with the second one off.
  EXPECT_EQ(Outlook_Panel_Hit({true, false, true}, Client, Title, {100, 10}), HTTRANSPARENT);
  EXPECT_EQ(Outlook_Panel_Hit({true, true, true}, Client, Title, {100, 100}), HTCLIENT);
  // Without resizing the edges are inside; the top edge lies on the title bar.
  EXPECT_EQ(Outlook_Panel_Hit({false, true, false}, Client, Title, {0, 100}), HTCLIENT);
  EXPECT_EQ(Outlook_Panel_Hit({false, true, false}, Client, Title, {0, 2}), HTCAPTION);
  EXPECT_EQ(Outlook_Panel_Hit({false, false, false}, Client, Title, {100, 10}), HTCLIENT);
}

TEST(OutlookTitleLayout, BarButtonAndCaptionByPosition) {
  EXPECT_EQ(Outlook_Title_Layout(tpTop), (TOutlookTitleLayout{TDockSide::Top, TDockSide::Right, true}));
  EXPECT_EQ(Outlook_Title_Layout(tpLeft), (TOutlookTitleLayout{TDockSide::Left, TDockSide::Top, false}));
  EXPECT_EQ(Outlook_Title_Layout(tpRight), (TOutlookTitleLayout{TDockSide::Right, TDockSide::Bottom, false}));
  EXPECT_EQ(Outlook_Title_Layout(tpBottom), (TOutlookTitleLayout{TDockSide::Bottom, TDockSide::Right, true}));
}

}  // namespace
}  // namespace zento
