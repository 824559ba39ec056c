// The network key access window and the lodging room window on the database: what they
// offer and check, what "Save" stores (NET_KEYS, the window's end at 23:59:59.999), the
// key moved to a new lodging room, "Clear" then "Close", and their closing by 1638.

#include <gtest/gtest.h>

#include <QListWidgetItem>

#include "components/date_edit.h"
#include "components/my_check_box.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/rx_check_list_box.h"
#include "components/rx_custom_list_box.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"
#include "core/rooms/sort_orders.h"
#include "core/services/data_module.h"
#include "core/services/service_slot.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/staff_members.h"
#include "people/windows/form_select_staff_access.h"
#include "people/windows/form_select_staff_lives.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/sim_hotel_rooms.h"
#include "testkit/template_data_module.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class StaffAccessLivesTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Set_Language(LANG_ENGLISH);
    QString why;
    ASSERT_TRUE(module.start(&why)) << why.toStdString();
    Install<TDataModuleService>(&module.module());
    Allowed_Numbers.fill(true);
    testkit::addSimHotelRooms(4);  // AAs 1..4, numbers 1000..1003
    Settings.R_TIME = Encode_Time(15, 0, 0);
    Settings.L_TIME = Encode_Time(11, 0, 0);
  }
  void TearDown() override {
    Remove<TDataModuleService>(&module.module());
    Reset_Global_Lists();
    Reset_Settings();
  }
  TRoom* add_device(int32_t aa, int16_t kind, int32_t number, const QString& customer = {}) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->XPORT_TYPE = kind;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->CUSTOMER_NAME = customer;
    Rooms_List.Add(room);
    return room;
  }
  QList<int> net_keys(int32_t staff_aa) {
    QList<int> rooms;
    const QVariant rows = module.module().QFind(
        QStringLiteral("select list(ROOM_AA) from (select ROOM_AA from NET_KEYS where STAFF_AA = ? order by ROOM_AA)"),
        {staff_aa});
    for (const QString& aa : rows.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) rooms << aa.toInt();
    return rooms;
  }
  static QStringList texts(const QListWidget* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->item(i)->text();
    return out;
  }

  testkit::TemplateDataModule module;
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(StaffAccessLivesTest, AccessOffersRoomsAndDevicesButEncodersAndSavesTheChecked) {
  add_device(20, 1, 1);          // a card encoder
  add_device(21, -1, 2);         // an unknown device
  add_device(22, 5, 1);          // access point 1 by its kind name
  add_device(23, 9, 1, QStringLiteral("KIOSK"));
  TStaffRec* staff = Add_Staff_Member(7, QStringLiteral("KEYS"), QStringLiteral("ANNA"), 2, 0);
  ASSERT_NE(staff, nullptr);
  staff->KEY1 = 0x4455;
  staff->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{2, 20});
  ASSERT_TRUE(module.module().Save_Staff(staff, true));
  ASSERT_EQ(net_keys(7), (QList<int>{2, 20}));

  TForm_select_staff_access form(nullptr, staff);
  EXPECT_EQ(form.Counter_Label->text(), QStringLiteral("0 / ???"));
  EXPECT_FALSE(form.All_Check->isEnabled());
  form.Fill();
  // Ordered by number key: the devices' numbers 1 before the rooms' 1000..
  EXPECT_EQ(texts(form.Select_Rooms_Box), (QStringList{QStringLiteral("ACCESS11"), QStringLiteral("KIOSK"),
                                                        QStringLiteral("1000"), QStringLiteral("1001"),
                                                        QStringLiteral("1002"), QStringLiteral("1003")}));
  EXPECT_TRUE(form.Select_Rooms_Box->Checked(3));  // room 2
  EXPECT_EQ(form.Counter_Label->text(), QStringLiteral("1 / 6"));
  EXPECT_EQ(form.ApoEdit1->Text(), QStringLiteral("00:00"));
  EXPECT_EQ(form.MexriEdit1->Text(), QStringLiteral("23:59"));

  // "All", a window of 08:30 to 23:59 and a date: saved with the end of the day; the
  // encoder he had is gone.
  form.All_Check->click();
  EXPECT_EQ(form.Counter_Label->text(), QStringLiteral("6 / 6"));
  form.ApoEdit1->SetText(QStringLiteral("08:30"));
  form.DateEdit1->SetDate(QDate(2031, 3, 4));
  EXPECT_FALSE(form.Warning_Label->isVisibleTo(&form));
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(net_keys(7), (QList<int>{1, 2, 3, 4, 22, 23}));
  ASSERT_TRUE(staff->NET_ROOMS);
  EXPECT_EQ(staff->NET_ROOMS->size(), 6);
  EXPECT_NEAR(staff->ACCESS_APO, Encode_Time(8, 30, 0), 1e-9);
  EXPECT_NEAR(staff->ACCESS_MEXRI, Encode_Time(23, 59, 59, 999), 1e-9);
  EXPECT_EQ(staff->ACCESS_VALID_TILL, Encode_Date(2031, 3, 4));
  EXPECT_TRUE(module.module()
                  .QFind(QStringLiteral("select cast(ACCESS_MEXRI as varchar(20)) from STAFF where AA = 7"))
                  .toString()
                  .startsWith(QStringLiteral("23:59:59.999")));

  // Nothing checked, 23:58 and a from time after it: every row goes, the list is dropped,
  // the minute has zero seconds, and the window warned without refusing.
  TForm_select_staff_access again(nullptr, staff);
  again.Fill();
  EXPECT_EQ(again.Counter_Label->text(), QStringLiteral("6 / 6"));
  again.All_Check->click();  // set, then cleared: every item follows the box
  EXPECT_EQ(again.Counter_Label->text(), QStringLiteral("6 / 6"));
  again.All_Check->click();
  EXPECT_EQ(again.Counter_Label->text(), QStringLiteral("0 / 6"));
  again.MexriEdit1->SetText(QStringLiteral("07:58"));
  EXPECT_TRUE(again.Warning_Label->isVisibleTo(&again));
  again.MexriEdit1->SetText(QStringLiteral("23:58"));
  EXPECT_FALSE(again.Warning_Label->isVisibleTo(&again));
  again.SaveBtnClick();
  EXPECT_TRUE(net_keys(7).isEmpty());
  EXPECT_FALSE(staff->NET_ROOMS);
  EXPECT_NEAR(staff->ACCESS_MEXRI, Encode_Time(23, 58, 0), 1e-9);
}

TEST_F(StaffAccessLivesTest, BothWindowsCloseUnsavedOnANoticeOfTheirMember) {
  TStaffRec* staff = Add_Staff_Member(8, QStringLiteral("SYNC"), QString(), 1, 0);
  ASSERT_NE(staff, nullptr);
  staff->KEY1 = 0x99;
  EXPECT_FALSE(Show_Staff_Access_Form(nullptr, {}, nullptr));
  EXPECT_FALSE(Show_Staff_Lives_Form(nullptr, {}, nullptr, 1));
  TForm_select_staff_access access(nullptr, staff);
  access.Fill();
  access.show();
  EXPECT_EQ(Staff_Access_Handle(), access.handle());
  SendMessage(access.handle(), WM_STAFF_SYNC, 9, 0);
  EXPECT_TRUE(access.isVisible());
  SendMessage(access.handle(), WM_STAFF_SYNC, 8, 0);
  EXPECT_FALSE(access.isVisible());
  EXPECT_EQ(access.result(), QDialog::Rejected);
  EXPECT_EQ(Staff_Access_Handle(), No_Window);

  TForm_select_staff_lives lives(nullptr, staff, 2);
  lives.Fill();
  lives.show();
  EXPECT_EQ(Staff_Lives_Handle(), lives.handle());
  SendMessage(lives.handle(), WM_STAFF_SYNC, 8, 0);
  EXPECT_FALSE(lives.isVisible());
  EXPECT_EQ(lives.result(), QDialog::Rejected);
}

TEST_F(StaffAccessLivesTest, LodgingOffersFreeAndStaffRoomsAndMovesTheKey) {
  // The rooms stored, as a check-in saves them: they take the table's numbers.
  QList<TRoom*> rooms = Rooms_List.RawList();
  for (TRoom* room : rooms) {
    room->AA = -1;
    ASSERT_GT(module.module().Save_Room(room), 0);
  }
  Rooms_List.sort(Compare_Rooms_By_AA);
  TRoom* customer_room = rooms[0];
  TRoom* staff_room = rooms[1];
  TRoom* his_room = rooms[2];
  TRoom* full = rooms[3];
  TStaffRec* other = Add_Staff_Member(5, QStringLiteral("OTHER"), QString(), 1, 0);
  TStaffRec* staff = Add_Staff_Member(6, QStringLiteral("LODGER"), QStringLiteral("ANNA"), 1, 0);
  ASSERT_TRUE(other && staff);
  other->KEY1 = 0x501;
  staff->KEY1 = 0x601;
  customer_room->IS_RENTED = true;  // let to a customer: never offered
  customer_room->CUSTOMER_NAME = QStringLiteral("GUEST");
  ASSERT_TRUE(Set_Staff_Lives_In_Room(other, 0, staff_room->AA, 1));  // let to staff, slots free
  ASSERT_TRUE(Set_Staff_Lives_In_Room(staff, 0, his_room->AA, 1));
  for (int n = 1; n <= Key_Slot_Count; ++n) full->Slot(n).KEY = 700 + n;

  TForm_select_staff_lives form(nullptr, staff, 1);
  form.Fill();
  EXPECT_EQ(texts(form.Select_Rooms_Box), (QStringList{QStringLiteral("1001"), QStringLiteral("1003")}));
  EXPECT_EQ(form.NowIn_Label->Caption(), QStringLiteral("Lives In: <b>1002</b>"));
  EXPECT_TRUE(form.Owner_Mark->isVisibleTo(&form));
  EXPECT_TRUE(form.ClearBtn->isVisibleTo(&form));
  // A full room: its message, nothing moves.
  form.Select_Rooms_Box->setCurrentRow(1);
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), 0);
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs.fake.messages()[0].startsWith(QStringLiteral("ERROR|There is no space in room 1003")))
      << dialogs.fake.messages()[0].toStdString();
  EXPECT_EQ(staff->ROOM_DB_AA, his_room->AA);
  // The staff room: the key moves there from his room, which nobody stays in any more.
  form.Select_Rooms_Box->setCurrentRow(0);
  form.SaveBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(staff->ROOM_DB_AA, staff_room->AA);
  EXPECT_TRUE(Is_Room_Staff_Owner(staff, staff_room));
  EXPECT_FALSE(Is_Room_Staff_Owner(staff, his_room));
  EXPECT_FALSE(his_room->IS_RENTED);

  // The second lodging room: his first one is not offered; Clear, then Close, answers OK.
  ASSERT_TRUE(Set_Staff_Lives_In_Room(staff, 0, his_room->AA, 2));
  TForm_select_staff_lives second(nullptr, staff, 2);
  second.Fill();
  EXPECT_FALSE(texts(second.Select_Rooms_Box).contains(QStringLiteral("1001")));
  EXPECT_EQ(second.NowIn_Label->Caption(), QStringLiteral("Opens also: <b>1002</b>"));
  second.ClearBtnClick();
  EXPECT_TRUE(second.Cleared());
  EXPECT_EQ(staff->ROOM_DB_AA2, 0);
  EXPECT_FALSE(second.ClearBtn->isVisibleTo(&second));
  EXPECT_EQ(second.NowIn_Label->Caption(), QStringLiteral("Opens also: <b>-</b>"));
  second.CloseBtnClick();
  EXPECT_EQ(second.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace zento
