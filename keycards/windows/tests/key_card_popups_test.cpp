// The key card popup and the next-key popup on the offscreen platform: what a valid and
// an invalid card show, the digits typed into our own focused field (only with INJECT
// on), the card's outline, its slide of five steps, its 5 s standing and the next-key
// popup right above it.

#include <gtest/gtest.h>

#include <QLineEdit>

#include <memory>

#include "components/desktop_routines.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "core/guests/staff.h"
#include "core/keys/key_template.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "keycards/key_bytes_station.h"
#include "keycards/key_card_fill.h"
#include "keycards/windows/form_key_card.h"
#include "keycards/windows/form_write_key_msg.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento::keycards {
namespace {

TPacketo Card_Of(const KeyContent20& bytes) {
  TPacketo packet;
  Put_Key_Bytes(packet, bytes);
  return packet;
}

class KeyCardPopupTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Card_Inject();
    Set_Key_Card_Fill(&Station_Key_Card_Fill);
    Settings.HOTEL = {0x11, 0x22, 0x33};
    Build_Key_Template20();
    room_ = New_Room_Rec();
    room_->AA = 7;
    room_->ROOM_NAME = 101;
    room_->TITLE = QStringLiteral("101");
    room_->IS_RENTED = true;
    room_->CUSTOMER_NAME = QStringLiteral("Papadopoulos");
    room_->Slot(2).KEY = 5001;
    Rooms_List.Add(room_);
    // Our own window with a focused field: where a card's room number is typed.
    desk_ = std::make_unique<QWidget>();
    field_ = new QLineEdit(desk_.get());
    ASSERT_TRUE(testkit::Show_Active(desk_.get()));
    field_->setFocus();
  }
  void TearDown() override {
    Free_Key_Card();
    Free_Write_Key_Msg();
    desk_.reset();
    Free_Global_Lists();
    Reset_Key_Card_Inject();
    Reset_Settings();
    Build_Key_Template20();
  }
  static TForm_key_card& Card() { return *Key_Card_Form(); }
  static int Work_Bottom() { return Get_Work_Area().y() + Get_Work_Area().height(); }
  static int Work_Right() { return Get_Work_Area().x() + Get_Work_Area().width(); }

  TRoom* room_ = nullptr;
  std::unique_ptr<QWidget> desk_;
  QLineEdit* field_ = nullptr;
  testkit::ScopedFake<testkit::FakeMainWindowFlags, TMainWindowFlagsService> flags_;
};

// Main door, parking and breakfast, the access points of kind 5 and the automation.
constexpr int32_t Card_Access = 1 << 5 | 1 << 1 | 1 << 2 | 1 << 6 | 1 << 11;

TEST_F(KeyCardPopupTest, ValidAndInvalidCards) {
  const TPacketo valid = Card_Of(Compose_Key_Bytes({1, 5001, 0, 3, Card_Access}));
  TPacketo foreign = valid;
  foreign.Set_Byte(Pos_D1 + 1, 0x99);
  struct Case {
    const char* name;
    TPacketo card;
    bool inject;
    const char* room;
    const char* bottom;
    const char* typed;
    bool facilities;
  };
  const Case cases[] = {
      {"a key of slot 2", valid, true, "101", "Customers of room: 3", "101", true},
      {"the same key with INJECT off", valid, false, "101", "Customers of room: 3", "", true},
      {"a card of another hotel", foreign, true, "???", "*** INVALID KEY ***", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    field_->clear();
    Key_Card_Inject = c.inject;
    Show_Key_Card(c.card, 0, 0);
    TForm_key_card& card = Card();
    EXPECT_EQ(card.Room_Label->Caption(), QString::fromLatin1(c.room));
    EXPECT_EQ(card.Label1->Caption(), QString::fromLatin1(c.bottom));
    EXPECT_TRUE(card.Label1->isVisibleTo(&card));
    EXPECT_EQ(field_->text(), QString::fromLatin1(c.typed));
    EXPECT_TRUE(field_->hasFocus()) << "the popup never takes the focus";
    EXPECT_EQ(card.Paroxes_Img->isVisibleTo(&card), c.facilities);
    EXPECT_EQ(card.Prosbasi_Label->isVisibleTo(&card), c.facilities);
    // The slot holding the key id is named on a foreign card too.
    EXPECT_EQ(card.key_label->Caption(), u"KEY 2");
    if (!c.facilities) continue;
    EXPECT_EQ(card.Surname_Label->Caption(), u"Papadopoulos");
    // Three icons 26 pixels apart, below the bottom lines, the names right of them.
    EXPECT_EQ(card.Paroxes_Img->geometry(), QRect(16, 160, 3 * 26, 25));
    EXPECT_EQ(card.Prosbasi_Label->Caption(), u"ACCESS1, automation access");
    EXPECT_EQ(card.Prosbasi_Label->x(), card.Paroxes_Img->geometry().right() + 2);
    EXPECT_EQ(card.Prosbasi_Label->geometry().right() + 1, card.width() - 10);
  }
}

TEST_F(KeyCardPopupTest, StaffCardOfAnotherHotelAndTheKeyIdOnlyWithTheDebugPanel) {
  auto* staff = new TStaffRec;
  staff->AA = 57;
  staff->SURNAME = QStringLiteral("Ioannou");
  staff->KIND = 1;
  Staff_List.Add(staff);
  TPacketo maid = Card_Of(Compose_Key_Bytes({3, 0, 57, 0, 0}));
  maid.Set_Byte(Pos_D1 + 1, 0x99);
  Show_Key_Card(maid, 0, 0);
  EXPECT_EQ(Card().Room_Label->Caption(), u"ID ???");
  EXPECT_EQ(Card().Label1->Caption(), u"*** INVALID KEY ***");
  EXPECT_TRUE(field_->text().isEmpty());
  EXPECT_FALSE(Card().Label2->isVisibleTo(&Card()));
  flags_.fake.debug_panel = true;
  Show_Key_Card(Card_Of(Compose_Key_Bytes({1, 5001, 0, 3, 0})), 0, 0);
  EXPECT_TRUE(Card().Label2->isVisibleTo(&Card()));
  EXPECT_EQ(Card().Label2->Caption(), u"5001");
}

TEST_F(KeyCardPopupTest, SlidesUpStandsFiveSecondsAndShowsTheNextKeyAboveIt) {
  Show_Key_Card(Card_Of(Compose_Key_Bytes({1, 5001, 0, 3, 0})), 2, 3);
  TForm_key_card& card = Card();
  ASSERT_TRUE(card.isVisible());
  EXPECT_TRUE(card.Shape_Made());
  EXPECT_FALSE(card.mask().contains(QPoint(0, 0))) << "the card's corner is cut off";
  EXPECT_TRUE(card.mask().contains(QPoint(160, 100)));
  EXPECT_TRUE(card.Timer1->isActive());
  EXPECT_EQ(card.Timer1->interval(), 50);
  EXPECT_EQ(card.pos(), QPoint(Work_Right() - 320, Work_Bottom()));
  for (int step = 1; step <= 5; ++step) {
    card.Timer1Timer();
    EXPECT_EQ(card.y(), Work_Bottom() - 40 * step);
  }
  EXPECT_EQ(Write_Key_Msg_Form(), nullptr) << "not before the card stands";
  card.Timer1Timer();
  EXPECT_EQ(card.y(), Work_Bottom() - 200);
  ASSERT_NE(Write_Key_Msg_Form(), nullptr);
  TForm_Write_Key_Msg& next = *Write_Key_Msg_Form();
  EXPECT_TRUE(next.isVisible());
  EXPECT_EQ(next.msg_Label->Caption(), u"Prepare the next key\n2 / 3");
  EXPECT_EQ(next.geometry(), QRect(Work_Right() - 320, Work_Bottom() - 200 - 81, 320, 81));
  // 5 s standing, then hidden; the key numbers go with it.
  for (int tick = 1; tick < 100; ++tick) card.Timer1Timer();
  EXPECT_TRUE(card.isVisible());
  card.Timer1Timer();
  EXPECT_FALSE(card.isVisible());
  EXPECT_FALSE(card.Timer1->isActive());
  EXPECT_EQ(card.Key_Number(), 0);
  // The writer hides the next-key popup.
  Hide_Write_Key_Msg();
  EXPECT_FALSE(next.isVisible());

  // A single card shows no next-key popup; a new card during the slide starts it over.
  Show_Key_Card(Card_Of(Compose_Key_Bytes({1, 5001, 0, 3, 0})), 0, 0);
  card.Timer1Timer();
  card.Timer1Timer();
  room_->Slot(1).KEY = 5002;
  Show_Key_Card(Card_Of(Compose_Key_Bytes({2, 5002, 0, 1, 0})), 0, 0);
  EXPECT_EQ(card.y(), Work_Bottom());
  EXPECT_EQ(card.key_label->Caption(), u"KEY 1");
  for (int tick = 0; tick < 6; ++tick) card.Timer1Timer();
  EXPECT_EQ(card.y(), Work_Bottom() - 200);
  EXPECT_FALSE(next.isVisible());
  Free_Key_Card();
  EXPECT_EQ(Key_Card_Form(), nullptr);
}

}  // namespace
}  // namespace zento::keycards
