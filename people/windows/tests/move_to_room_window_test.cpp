// The move-to-room window over the live rooms: what it offers a PMS guest and a rental,
// the family room that stands in for its member, the guest's keys underlined, and what
// "Save" checks, asks and moves; the workstations hear of a guest move only when it was
// made.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <functional>
#include <memory>

#include "components/msg_box_logic.h"
#include "components/my_custom_list_box.h"
#include "components/my_image.h"
#include "components/my_jv_ht_label.h"
#include "core/events/language.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/windows/form_select_to_move_form.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_main_window_flags.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Rooms live in global lists, so SetUp and TearDown both clear them and no test sees the rooms of
// another. The fakes are members: they are in place before SetUp runs and go only after TearDown.
// The window is driven directly through its public methods, and results are read from the fakes'
// recorded calls and messages.
class MoveToRoomWindowTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    // Messages and captions are compared as English text, so the language has to be set before a
    // window is built.
    Set_Language(LANG_ENGLISH);
    DB_INIT = true;
  }
  void TearDown() override {
    Free_Global_Lists();
    Reset_Settings();
    DB_INIT = false;
  }
  // The room goes to the end of Rooms_List. The tests work with the returned pointer and do not
  // delete the room; the lists are cleared by Reset_Global_Lists or Free_Global_Lists.
  static TRoom* Add_Room(int32_t aa, int32_t number) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    return room;
  }
  // Hands back the same room so that it can wrap Add_Room in one expression.
  static TRoom* Let(TRoom* room, const QString& name) {
    room->IS_RENTED = true;
    room->CUSTOMER_NAME = name;
    return room;
  }
  // The guest pms_aa of the let room, holding the keys.
  static void Add_Guest(TRoom* room, int32_t pms_aa, const QString& name, const QList<int32_t>& keys) {
    // The guest list is made with the first guest only, so a let room without PMS guests keeps a
    // null PMS_GUESTS. In the same way a guest without keys keeps a null KEYS, not an empty list.
    if (!room->PMS_GUESTS) room->PMS_GUESTS = std::make_shared<TPMS_Guest_List>();
    auto guest = New_PMS_Guest(pms_aa, name, room->AA, 0, 0, 0);
    if (!keys.isEmpty()) guest->KEYS = std::make_unique<QList<int32_t>>(keys);
    room->PMS_GUESTS->Guests.push_back(std::move(guest));
  }
  // A pair needs all three marks on both sides: the bit in FAC1, the partner's AA and the
  // partner's pointer. Setting one side only would leave the rooms disagreeing about being twins.
  static void Make_Twins(TRoom* a, TRoom* b) {
    a->FAC1() |= 0x10;
    b->FAC1() |= 0x10;
    a->TWIN_AA = b->AA;
    b->TWIN_AA = a->AA;
    a->TWIN = b;
    b->TWIN = a;
  }
  // The texts keep the order of the window's items, so comparing the lists checks the order as
  // well as the choice of rooms.
  static QStringList Texts(const TForm_select_to_move_form& form) {
    QStringList texts;
    for (const TMove_Target& item : form.Items()) texts << item.Text;
    return texts;
  }

  // Only its address is used: a slot whose STAFF_OWNER points here counts as held by staff.
  TStaffRec staff_member;
  testkit::ScopedFakeDataModule dm;
  testkit::ScopedFakeWorkstationPush push;
  testkit::ScopedFakeDialogs dialogs;
  testkit::ScopedFakeDebugLog log;
  testkit::ScopedFakeMainWindow window;
  testkit::ScopedFakeMainWindowFlags flags;
  testkit::ScopedFakePmsInterfaces pms;
  testkit::ScopedFakeArrivalList arrivals;
};

// Each room differs from an acceptable one in one respect, so an unexpected text in the list
// points to the rule that failed. The same source is then opened as a rental, where the choice
// turns round: 103 is offered and the PMS rooms are not.
TEST_F(MoveToRoomWindowTest, APmsGuestIsOfferedPmsRoomsAndSeesHisKeysUnderlined) {
  Settings.PROT_SYNC = true;
  TRoom* source = Let(Add_Room(1, 101), QStringLiteral("TENANT"));
  source->PMS_ENABLED = true;
  Add_Guest(source, 501, QStringLiteral("MOVER"), {11, 33});
  Add_Guest(source, 502, QStringLiteral("STAYS"), {22});
  source->Slot(1).KEY = 11;
  source->Slot(2).KEY = 22;
  source->Slot(3).KEY = 33;
  // A room already let is still offered to a PMS guest, who can share it.
  TRoom* shared = Let(Add_Room(2, 102), QStringLiteral("OTHER"));
  shared->PMS_ENABLED = true;
  Add_Room(3, 103);  // outside the PMS
  TRoom* staff_room = Add_Room(4, 104);
  staff_room->PMS_ENABLED = true;
  staff_room->Slot(5).STAFF_OWNER = &staff_member;
  // Empty and enabled for the PMS like the offered ones, so its XPORT_TYPE of 3 is all that keeps
  // it off the list.
  TRoom* device = Add_Room(5, 105);
  device->PMS_ENABLED = true;
  device->XPORT_TYPE = 3;
  // 107 is put in the list ahead of 106, and the pair is expected as a single entry, "107 + 106",
  // not once for each twin.
  TRoom* twin_b = Add_Room(7, 107);
  TRoom* twin_a = Add_Room(6, 106);
  twin_a->PMS_ENABLED = twin_b->PMS_ENABLED = true;
  Make_Twins(twin_a, twin_b);
  // Empty and enabled for the PMS, but the twin of the source: a guest cannot move into the room
  // he is already in.
  TRoom* source_twin = Add_Room(8, 108);
  source_twin->PMS_ENABLED = true;
  Make_Twins(source, source_twin);

  TForm_select_to_move_form form(nullptr, source, 501);
  form.show();
  EXPECT_EQ(Texts(form), (QStringList{"102", "107 + 106"}));
  EXPECT_EQ(form.Select_Rooms_Box->ItemIndex(), 0);
  EXPECT_TRUE(form.Select_Rooms_Box->isVisible());
  // Mark i stands for slot i + 1. Guest 501 holds keys 11 and 33, found in slots 1 and 3, so marks
  // 0 and 2 are set; key 22 in slot 2 belongs to guest 502. A marked key has the taller picture,
  // 15 against 12.
  EXPECT_EQ(form.Key_Marks(), (std::array<bool, 7>{true, false, true, false, false, false, false}));
  EXPECT_EQ(form.Image_Key[0]->Picture().height(), 15);
  EXPECT_EQ(form.Image_Key[1]->Picture().height(), 12);
  EXPECT_EQ(form.Image_Key[1]->x(), form.Image_Key[0]->x() + 8);
  EXPECT_TRUE(form.Label1->Caption().contains(QLatin1String("MOVER")));
  EXPECT_EQ(Move_Room_Wnd_Handle.load(), form.handle());

  // The same window for the rental offers only a free room outside the PMS.
  TForm_select_to_move_form rental(nullptr, source, 0);
  // This window is not shown, so the test fills its list itself.
  rental.Fill_Rooms();
  EXPECT_EQ(Texts(rental), QStringList{"103"});
  // Guest number 0 means the rental: no key is underlined, although slots 1 to 3 of the room are
  // filled.
  EXPECT_EQ(rental.Key_Marks(), (std::array<bool, 7>{}));
  EXPECT_TRUE(rental.Label1->Caption().contains(QLatin1String("TENANT")));
  // Closing the shown window resets the global handle, even though the second form object still
  // exists.
  form.CloseBtnClick();
  EXPECT_EQ(Move_Room_Wnd_Handle.load(), No_Window);
}

// The member itself is not let; its family room is. The window is given the member and has to work
// on the parent instead, in its caption as well as in Source().
TEST_F(MoveToRoomWindowTest, AMemberOfALetFamilyMovesAsItsFamilyRoom) {
  TRoom* family = Let(Add_Room(9, 900), QStringLiteral("FAMILY"));
  family->IS_VIRTUAL = true;
  TRoom* member = Add_Room(1, 101);
  member->FAMILY_PARENT = family;
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{member});
  Add_Room(2, 102);

  TForm_select_to_move_form form(nullptr, member, 0);
  EXPECT_EQ(form.Source(), family);
  EXPECT_TRUE(form.Label1->Caption().contains(QLatin1String("FAMILY")));
  EXPECT_TRUE(form.Label1->Caption().contains(QLatin1String("900")));
  form.Fill_Rooms();
  EXPECT_EQ(Texts(form), QStringList{"102"}) << "neither the family room nor its member";
  // Parent and member refer to each other by plain pointers, so both links are cut before TearDown
  // clears the lists.
  family->FAMILY_MEMBERS.reset();
  member->FAMILY_PARENT = nullptr;
}

// Every row starts from the same valid move, 101 to 102, and spoils it at one of two moments:
// between filling the list and "Save", or while the question is on screen. A row with asked false
// expects the refusal to come before any question.
TEST_F(MoveToRoomWindowTest, SaveChecksAgainAsksAndMoves) {
  const QString not_empty = QStringLiteral("ERROR|The selected room is not empty.\rPlease select another one.|64");
  struct Case {
    const char* what;
    std::function<void(TRoom* source, TRoom* target)> after_fill;
    int answer;                                           // to the question
    std::function<void(TRoom* target)> while_question;  // none: nothing happens meanwhile
    QStringList messages;                                 // besides the question
    bool asked;
    bool moved;
  };
  const QString staff = QStringLiteral("ERROR|room occupied by staff member|16");
  // In "let during the question" the answer is yes and the move is still refused, which shows that
  // the target is checked again after the answer. With a single check before the question the
  // tenant would be moved into a room let in the meantime.
  const std::vector<Case> cases = {
      {"yes moves", {}, mrYes, {}, {}, true, true},
      {"no stays", {}, mrNo, {}, {}, true, false},
      {"let after the fill", [](TRoom*, TRoom* t) { t->IS_RENTED = true; }, mrYes, {}, {not_empty}, false, false},
      {"let during the question", {}, mrYes, [](TRoom* t) { t->IS_RENTED = true; }, {not_empty}, true, false},
      {"a staff member in the target", [this](TRoom*, TRoom* t) { t->Slot(2).STAFF_OWNER = &staff_member; }, mrYes,
       {}, {staff}, false, false},
      {"a staff member in the source", [this](TRoom* s, TRoom*) { s->Slot(7).STAFF_OWNER = &staff_member; }, mrYes,
       {}, {staff}, false, false},
      {"a PMS guest in the source", [](TRoom* s, TRoom*) { Add_Guest(s, 700, QStringLiteral("G"), {}); }, mrYes, {},
       {QStringLiteral("ERROR|PMS customer found in room.|16")}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_Global_Lists();
    dm.fake.clear();
    dialogs.fake.clear();
    TRoom* source = Let(Add_Room(1, 101), QStringLiteral("TENANT"));
    TRoom* target = Add_Room(2, 102);
    TForm_select_to_move_form form(nullptr, source, 0);
    form.show();
    // The list must have offered 102 before the row changes anything; the window then holds a
    // choice that may no longer be valid.
    ASSERT_EQ(Texts(form), QStringList{"102"});
    if (c.after_fill) c.after_fill(source, target);
    dialogs.fake.answer(c.answer);
    // The hook runs at the first message and then removes itself, so an error shown after the
    // question does not change the room a second time.
    dialogs.fake.while_message = [&] {
      if (c.while_question) c.while_question(target);
      dialogs.fake.while_message = nullptr;
    };
    form.SaveBtnClick();
    dialogs.fake.while_message = nullptr;
    QStringList shown = dialogs.fake.messages();
    const QString question = QStringLiteral("|Move customer and keys from room: 101 to Room: 102 ?|292");
    // Only the first message may be the question. It is removed when expected, and one that turns
    // up anywhere else stays in the list and fails the next comparison.
    EXPECT_EQ(!shown.isEmpty() && shown.first().endsWith(question), c.asked) << shown.join(u'\n').toStdString();
    if (c.asked) shown.removeFirst();
    EXPECT_EQ(shown, c.messages);
    // The move shows as a check-in recorded for AA 2, the target. Only AAs 1 and 2 exist here, so
    // the open-ended "(2" cannot match another room.
    EXPECT_EQ(dm.fake.calls().join(u';').contains(QLatin1String("Room_Check_In(2")), c.moved);
    EXPECT_EQ(form.result() == QDialog::Accepted, c.moved);
    // A refused or declined save leaves the window open for another choice.
    EXPECT_EQ(form.isVisible(), !c.moved);
  }
}

TEST_F(MoveToRoomWindowTest, AGuestMoveTellsTheWorkstationsOnlyWhenHeMoved) {
  Settings.PROT_SYNC = true;
  for (const bool gone : {false, true}) {
    SCOPED_TRACE(gone ? "the guest left meanwhile" : "the guest moves");
    Reset_Global_Lists();
    push.fake.clear();
    dialogs.fake.clear();
    TRoom* source = Let(Add_Room(1, 101), QStringLiteral("TENANT"));
    source->PMS_ENABLED = true;
    Add_Guest(source, 501, QStringLiteral("MOVER"), {});
    Add_Guest(source, 502, QStringLiteral("STAYS"), {});
    Add_Room(2, 102)->PMS_ENABLED = true;
    TForm_select_to_move_form form(nullptr, source, 501);
    form.show();
    ASSERT_EQ(Texts(form), QStringList{"102"});
    // Guest 501 was added first, so this removes him after the window was opened for him. Guest
    // 502 remains: the room still has guests, just not the one to be moved.
    if (gone) source->PMS_GUESTS->Guests.erase(source->PMS_GUESTS->Guests.begin());
    form.SaveBtnClick();
    EXPECT_TRUE(dialogs.fake.messages().isEmpty()) << "no question for a guest";
    // The push carries the guest, the source's AA and the target's AA. If it were sent without a
    // move, the workstations would show guest 501 in a room he never entered.
    EXPECT_EQ(push.fake.calls().filter(QStringLiteral("Send_PMS_Guest_Moved")),
              gone ? QStringList() : QStringList{"Send_PMS_Guest_Moved(501, 1, 2)"});
    EXPECT_EQ(form.result() == QDialog::Accepted, !gone);
  }

  // A guest into a room the PMS does not control is refused.
  Reset_Global_Lists();
  TRoom* source = Let(Add_Room(1, 101), QString());
  Add_Guest(source, 501, QStringLiteral("MOVER"), {});
  Add_Room(2, 102)->PMS_ENABLED = true;
  TForm_select_to_move_form form(nullptr, source, 501);
  form.show();
  // The target had to be enabled while the list was filled, or it would not have been offered.
  // Switching it off afterwards reaches the check that "Save" makes.
  Get_Room_By_AA(2)->PMS_ENABLED = false;
  dialogs.fake.clear();
  form.SaveBtnClick();
  EXPECT_EQ(dialogs.fake.messages(), QStringList{"ERROR|Room is not controlled by PMS-System|16"});
  EXPECT_TRUE(form.isVisible());
}

TEST_F(MoveToRoomWindowTest, EnterOnAnEmptyListIsOkAndAPostedCloseIsNot) {
  TRoom* source = Let(Add_Room(1, 101), QStringLiteral("TENANT"));
  Let(Add_Room(2, 102), QStringLiteral("OTHER"));
  // Show_Move_To_Room_Form does not return until its window closes, so the key press is queued
  // first and is delivered by the window's own event loop.
  QTimer::singleShot(0, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) QTest::keyClick(modal, Qt::Key_Return);
  });
  EXPECT_TRUE(Show_Move_To_Room_Form(nullptr, QRect(0, 0, 10, 10), source, 0));
  // The result is true although nothing was moved: room 102 is let, so the list was empty. A true
  // result therefore does not prove that a move was made.
  EXPECT_TRUE(dm.fake.calls().isEmpty());

  Add_Room(3, 103);
  // The handle is read when the timer fires, because the window does not exist yet when the timer
  // is set.
  QTimer::singleShot(0, [] { PostMessage(Move_Room_Wnd_Handle.load(), WM_CLOSE, 0, 0); });
  EXPECT_FALSE(Show_Move_To_Room_Form(nullptr, QRect(0, 0, 10, 10), source, 0));
  EXPECT_EQ(Move_Room_Wnd_Handle.load(), No_Window);
  // Without a source the call has to return at once. No timer is queued here, so a window that
  // opened would wait for ever.
  EXPECT_FALSE(Show_Move_To_Room_Form(nullptr, QRect(), nullptr, 0));
}

}  // namespace
}  // namespace zento
