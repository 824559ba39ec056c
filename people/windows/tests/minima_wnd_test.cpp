// The room notice popup: its texts by the table's rules, the room text of twins and family
// groups, the clean-state pictures, the slide as a function of the work area, and the
// popup itself refilled and slid in again by a second notice.

#include <gtest/gtest.h>

#include <QApplication>

#include "components/my_image.h"
#include "components/rx_label.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "people/windows/form_minima_wnd.h"
#include "people/windows/form_minima_wnd_logic.h"
#include "platform/date_time.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

const QString Clean_Inspected = QStringLiteral("***\rRoom should be Clean and Inspected\r***");
const QString Manually = QStringLiteral("***\rPlease Move customer manually\r***");
const QString Not_Arrived = QStringLiteral("***\rCustomer not arrived yet\r***");
const QString Checked_Out = QStringLiteral("***\rCustomer Checked Out?\r***");

TEST(MinimaWndLogicTest, TheFirstRuleThatAppliesGivesTheText) {
  const TDateTime fias = Encode_Date(2025, 5, 10);
  struct Case {
    int on_hold;
    int status;
    bool prot_sync;
    TDateTime arrival;
    QString text;
  };
  const Case cases[] = {
      {1, 1, true, fias, Clean_Inspected},
      {1, 0, false, fias + 1, Clean_Inspected},
      {1, 6, true, fias + 1, Manually},       // on hold in a clean and inspected room
      {0, 1, false, fias + 1, Manually},      // the PMS link off: everyone by hand
      {0, 6, true, fias + 1, Not_Arrived},    // arrival after the PMS date
      {0, 6, true, fias + 0.5, Not_Arrived},  // later on that day is after it too
      {0, 6, true, fias, Checked_Out},
      {0, 2, true, fias - 3, Checked_Out},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.on_hold << " " << c.status << " " << c.prot_sync);
    EXPECT_EQ(Minima_Msg_Text(c.on_hold, c.status, c.prot_sync, c.arrival, fias), c.text);
  }
}

TEST(MinimaWndLogicTest, RoomTextsAndCleanPictures) {
  TMinima_Room_Facts single;
  single.Number = QStringLiteral("101");
  EXPECT_EQ(Minima_Room_Text(single), QStringLiteral("101"));
  TMinima_Room_Facts twin = single;
  twin.Twin_Number = QStringLiteral("102");
  EXPECT_EQ(Minima_Room_Text(twin), QStringLiteral("101 + 102"));
  TMinima_Room_Facts parent = single;
  parent.Family_Parent = true, parent.Members = QStringLiteral("102, 103");
  EXPECT_EQ(Minima_Room_Text(parent), QStringLiteral("101"));  // not rented: no members
  parent.Rented = true;
  EXPECT_EQ(Minima_Room_Text(parent), QStringLiteral("101 (102, 103)"));
  TMinima_Room_Facts member;
  member.Number = QStringLiteral("102");
  member.Parent_Number = QStringLiteral("101"), member.Parent_Members = QStringLiteral("102, 103");
  EXPECT_EQ(Minima_Room_Text(member), QStringLiteral("102"));
  member.Parent_Rented = true;
  EXPECT_EQ(Minima_Room_Text(member), QStringLiteral("102101 (102, 103)"));

  // The facts of linked rooms.
  TRoom room, other, third;
  room.ROOM_NAME = 101, other.ROOM_NAME = 102, third.ROOM_NAME = 103;
  room.TWIN = &other;
  EXPECT_EQ(Minima_Room_Text(Minima_Room_Facts(room)), QStringLiteral("101 + 102"));

  const int expected[] = {0, 1, -1, -1, 2, 3, 4, -1};
  for (int status = 0; status < 8; ++status) EXPECT_EQ(Minima_Clean_Status_Image(status), expected[status]) << status;
}

TEST(MinimaWndLogicTest, SlidesInFromTheRightEdgeInStepsThenStaysAHundredTicks) {
  const struct {
    QRect work_area;
    int width;
  } cases[] = {{QRect(0, 0, 1920, 1080), 320}, {QRect(100, 0, 1000, 700), 300}};
  for (const auto& c : cases) {
    TMinima_Slide slide;
    const QPoint start = slide.Start(c.work_area, c.width, 200);
    EXPECT_EQ(start.x(), c.work_area.left() + c.work_area.width());
    EXPECT_EQ(start.y(), c.work_area.height() / 2 - 100);
    EXPECT_EQ(slide.Target_Left(), c.work_area.left() + c.work_area.width() - c.width);
    int left = start.x();
    QList<int> lefts;
    TMinima_Slide::TTick tick;
    while ((tick = slide.Tick(left)) == TMinima_Slide::TTick::Moved) lefts << left;
    ASSERT_EQ(tick, TMinima_Slide::TTick::Arrived);
    ASSERT_FALSE(lefts.isEmpty());
    EXPECT_EQ(lefts.first(), start.x() - 64);
    EXPECT_LE(left, slide.Target_Left() + 1);
    EXPECT_GT(left, slide.Target_Left() - 64);
    int shown = 0;
    while ((tick = slide.Tick(left)) == TMinima_Slide::TTick::Counted) ++shown;
    EXPECT_EQ(tick, TMinima_Slide::TTick::Hide);
    EXPECT_EQ(shown, 99);  // the hundredth tick hides it
  }
}

class MinimaWndTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    room.AA = 1, room.ROOM_NAME = 101;
    twin.AA = 2, twin.ROOM_NAME = 102;
  }
  void TearDown() override {
    Free_Minima_Wnd();
    Reset_Settings();
  }
  TRoom room, twin;
};

TEST_F(MinimaWndTest, OnePopupRefilledAndSlidAgainForEachNotice) {
  EXPECT_EQ(Minima_Wnd(), nullptr);
  Show_Room_Notice(nullptr, QStringLiteral("NOBODY"), 0, 0);
  EXPECT_EQ(Minima_Wnd(), nullptr);

  room.TWIN = &twin;
  room.NEED_CLEAN = true;
  room.CLEAN_ROOM_STATUS = 2;
  Show_Room_Notice(&room, QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"), 1, Encode_Date(2025, 5, 10));
  TForm_minima_wnd* popup = Minima_Wnd();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_TRUE(popup->Timer1->isActive());
  EXPECT_EQ(popup->size(), QSize(320, 200));
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(popup->Shape_Set());
  EXPECT_FALSE(popup->mask().contains(QPoint(0, 0)));  // a corner of the outside colour
  EXPECT_TRUE(popup->mask().contains(QPoint(160, 100)));
  EXPECT_EQ(popup->Room_Label->Caption(), QStringLiteral("101 + 102"));
  EXPECT_EQ(popup->Customer_Label->Caption(), QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
  EXPECT_TRUE(popup->onHold_Img->isVisibleTo(popup));
  EXPECT_EQ(popup->Msg_Label->Caption(), QString(Clean_Inspected).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  EXPECT_FALSE(popup->Dirty_State_Img->Picture().isNull());

  // Shown (the platform may keep the window inside the screen, so the slide's own state
  // tells), a second notice refills the same popup and slides it in again.
  for (int i = 0; i < 40 && popup->Slide().Counter() == 0; ++i) popup->Timer1Timer();
  ASSERT_EQ(popup->Slide().Counter(), 100);
  popup->Timer1Timer();
  EXPECT_EQ(popup->Slide().Counter(), 99);
  room.TWIN = nullptr;
  room.CLEAN_ROOM_STATUS = 6;
  Show_Room_Notice(&room, QStringLiteral("SMITH"), 0, Encode_Date(2025, 5, 10));
  EXPECT_EQ(Minima_Wnd(), popup);
  EXPECT_EQ(popup->Slide().Counter(), 0);
  EXPECT_TRUE(popup->Timer1->isActive());
  EXPECT_EQ(popup->Room_Label->Caption(), QStringLiteral("101"));
  EXPECT_FALSE(popup->onHold_Img->isVisibleTo(popup));
  EXPECT_EQ(popup->Msg_Label->Caption(), QString(Manually).replace(QLatin1Char('\r'), QLatin1Char('\n')));

  // In, shown a hundred ticks, then hidden; the popup stays for the next notice.
  for (int i = 0; i < 200 && popup->isVisible(); ++i) popup->Timer1Timer();
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FALSE(popup->Timer1->isActive());
  EXPECT_EQ(Minima_Wnd(), popup);
  Free_Minima_Wnd();
  EXPECT_EQ(Minima_Wnd(), nullptr);
}

}  // namespace
}  // namespace zento
