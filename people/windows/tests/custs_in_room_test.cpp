// The "In rooms" window: its row looks over plain values (backgrounds, title colours,
// when the customer's name shows and its red star), a row read from a room with two PMS
// guests, and the window: nobody inside, the link's adds and removes with 1656 changing
// the total at once, devices never listed.

#include <gtest/gtest.h>

#include <QTest>

#include "components/my_draw_grid.h"
#include "components/my_label.h"
#include "core/device_kinds.h"
#include "core/guests/pms_guests.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "devicelink/services/in_rooms_window.h"
#include "people/windows/form_custs_in_room.h"
#include "people/windows/form_custs_in_room_logic.h"
#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

TEST(CustsInRoomLogicTest, RowLooks) {
  struct Case {
    bool rented, staff_slot;
    int kind, guests;
    bool p_show, hover;
    QColor background, title;
    bool name, star;
  };
  const QColor green(0xCC, 0xFF, 0xCC), khaki(0xF0, 0xE6, 0x8C), dark_green(0x00, 0x80, 0x00);
  const Case cases[] = {
      {false, false, 1, 0, true, false, green, dark_green, true, false},   // not let
      {true, true, 2, 0, true, false, khaki, Qt::red, false, false},       // a cleaner: no name
      {true, false, 1, 2, true, false, QColor(), Qt::red, true, true},     // two PMS guests: the star
      {true, false, 1, 2, false, false, QColor(), Qt::red, false, false},  // P_SHOW and hover off
      {true, false, 1, 1, false, true, QColor(), Qt::red, true, false},    // P_M_OVER over the cell
  };
  for (const Case& c : cases) {
    TIn_House_Row row;
    row.Rented = c.rented;
    row.Staff_Owns_Slot = c.staff_slot;
    row.Inside_Kind = c.kind;
    row.Pms_Guests = c.guests;
    const TIn_House_Look look = In_House_Look(row, c.p_show, c.hover, false);
    SCOPED_TRACE(testing::Message() << c.rented << c.staff_slot << c.kind << c.guests << c.p_show << c.hover);
    EXPECT_EQ(look.Room_Background, c.background);
    EXPECT_EQ(look.Title_Colour, c.title);
    EXPECT_EQ(look.Show_Name, c.name);
    EXPECT_EQ(look.Red_Star, c.star);
  }
  TIn_House_Row family;
  family.Family_Room = true;
  EXPECT_EQ(In_House_Look(family, true, false, false).Person_Background, QColor(Qt::yellow));
  EXPECT_FALSE(In_House_Look(family, true, false, true).Person_Background.isValid());
}

class CustsInRoomTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
  }
  void TearDown() override {
    delete Custs_In_Rooms_Form();
    Reset_Global_Lists();
    Reset_Settings();
  }
  TRoom* room(int32_t aa, int number, int16_t kind = XPORT_ROOM) {
    TRoom* r = New_Room_Rec();
    r->AA = aa;
    r->ROOM_NAME = number;
    r->TITLE = QString::number(number);
    r->XPORT_TYPE = kind;
    Rooms_List.Add(r);
    return r;
  }
  static void inside(TRoom* r, uint8_t kind, uint8_t key = No_Key_Slot, int32_t guest = -1) {
    auto live = r->Lock_Live();
    live->INSIDE_KIND = kind;
    live->INSIDE_KEY = key;
    live->INSIDE_GUEST_AA = guest;
  }
};

TEST_F(CustsInRoomTest, AGuestOfTwoPmsGuestsShowsHisPmsNameAndDates) {
  TRoom* r = room(1, 101);
  r->IS_RENTED = true;
  r->CUSTOMER_NAME = QStringLiteral("ROOM NAME");
  r->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
  r->PMS_GUESTS->Guests.push_back(New_PMS_Guest(501, QStringLiteral("SMITH JOHN"), 1, 0, Encode_Date(2026, 3, 9),
                                                Encode_Date(2026, 3, 2)));
  r->PMS_GUESTS->Guests.push_back(New_PMS_Guest(502, QStringLiteral("SMITH ANNA"), 1, 0, Encode_Date(2026, 3, 9),
                                                Encode_Date(2026, 3, 2)));
  inside(r, 1, 0, 502);
  const TIn_House_Row row = In_House_Row_Of(r, false);
  EXPECT_EQ(row.Name, QStringLiteral("SMITH ANNA"));
  EXPECT_EQ(row.Arrived, QStringLiteral("02/03/2026"));
  EXPECT_EQ(row.Leaving, QStringLiteral("09/03/2026"));
  EXPECT_EQ(row.Pms_Guests, 2);
  EXPECT_FALSE(row.No_Pms_Number);
  EXPECT_TRUE(row.Blue_Bar[0]);
  EXPECT_TRUE(In_House_Look(row, true, false, false).Red_Star);
  // A hand-entered guest: the room's name and dates with their time, "  /  /" for none.
  inside(r, 1, 1, -1);
  r->PMS_GUESTS.reset();
  r->HMERA_RENTED = Encode_Date_Time(2026, 3, 2, 14, 5, 0, 0);
  r->HMERA_TO_FREE = 0;
  const TIn_House_Row hand = In_House_Row_Of(r, false);
  EXPECT_EQ(hand.Name, QStringLiteral("ROOM NAME"));
  EXPECT_EQ(hand.Arrived, QStringLiteral("02/03/2026 14:05"));
  EXPECT_EQ(hand.Leaving, QStringLiteral("  /  /"));
  EXPECT_TRUE(hand.No_Pms_Number);
}

TEST_F(CustsInRoomTest, TheWindowFollowsTheLinksAddsAndRemoves) {
  TRoom* r101 = room(1, 101);
  TRoom* r102 = room(2, 102);
  TRoom* gate = room(3, 1, 4);  // an entrance device with a key inside: never listed
  inside(gate, 2, 0);
  Show_Custs_In_Rooms(nullptr);
  TForm_custs_in_room* form = Custs_In_Rooms_Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Total(), 0);
  EXPECT_TRUE(form->Grid1->isHidden());
  EXPECT_EQ(form->Empty_Label->Caption(), QStringLiteral("No one\nin House !!"));
  EXPECT_TRUE(form->Total_Label->text().contains(QStringLiteral(">0<")));
  EXPECT_EQ(In_Rooms_Wnd_Handle.load(), form->handle());
  EXPECT_EQ(Installed<TInRoomsWindowService>(), form);

  // The link: a cleaner into 102, a guest into 101, the device's report.
  inside(r102, 2, 7);
  EXPECT_EQ(In_Rooms_Form().In_Rooms_Add(r102), 1);
  SendMessage(form->handle(), WM_IN_ROOMS_CHANGED, 1, reinterpret_cast<intptr_t>(r102));
  EXPECT_EQ(form->Total(), 1);
  EXPECT_FALSE(form->Grid1->isHidden());
  inside(r101, 1, 0);
  EXPECT_EQ(In_Rooms_Form().In_Rooms_Add(r101), 1);
  EXPECT_EQ(In_Rooms_Form().In_Rooms_Add(r101), 2);  // listed already
  EXPECT_EQ(In_Rooms_Form().In_Rooms_Add(gate), 0);
  SendMessage(form->handle(), WM_IN_ROOMS_CHANGED, 1, reinterpret_cast<intptr_t>(r101));
  EXPECT_EQ(form->Total(), 2);
  ASSERT_EQ(In_House_List.size(), 2);
  EXPECT_EQ(In_House_List[0], r101);  // in the room grid's order
  EXPECT_TRUE(form->Total_Label->text().contains(QStringLiteral(">2<")));
  EXPECT_EQ(form->Grid1->RowCount(), 3);
  form->Grid1->grab();  // the cells draw
  // A click on a room: its row in the main window's grid.
  QList<TRoom*> selected;
  form->Select_Room_Row = [&selected](TRoom* room) { selected << room; };
  form->show();
  QTest::mouseClick(form->Grid1->viewport(), Qt::LeftButton, {}, QPoint(50, 24 + 45 + 20));  // row 2: 102
  EXPECT_EQ(selected, QList<TRoom*>({r102}));

  EXPECT_TRUE(In_Rooms_Form().In_Rooms_Remove(r102));
  SendMessage(form->handle(), WM_IN_ROOMS_CHANGED, 4, 0);
  EXPECT_EQ(form->Total(), 1);
  EXPECT_FALSE(In_Rooms_Form().In_Rooms_Remove(r102));

  // A second call raises the same window; closing frees it and the handle.
  Show_Custs_In_Rooms(nullptr);
  EXPECT_EQ(Custs_In_Rooms_Form(), form);
  form->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Custs_In_Rooms_Form(), nullptr);
  EXPECT_EQ(In_Rooms_Wnd_Handle.load(), No_Window);
  EXPECT_EQ(Installed<TInRoomsWindowService>(), nullptr);
  EXPECT_TRUE(In_House_List.isEmpty());
}

}  // namespace
}  // namespace zento
