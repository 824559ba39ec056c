// The keys panel of the room window: browsing the slots, erasing a key, the extra rooms
// and the Internet credentials' requests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <array>
#include <vector>

#include "components/markup_logic.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "platform/message_ids.h"
#include "roomwindows/room_window_pictures.h"
#include "platform/messages.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/room_records.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_keys_logic.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/srv_answers.h"
#include "wsserver/wire/srv_rec.h"

using namespace zento;
using namespace zento::ws;

namespace {

// Fixture for the keys panel: the window is opened on a room of a fresh model, its requests are
// collected in sent_, and message boxes are answered by the fake. Tests set up the room, the
// options and the link before Open, then click the buttons and compare the requests.
class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::Test_Application();
    Reset_Server_Options();
    Server_Options.CONTR_YES = true;
    Server_Options.DELKEYENAB = true;
    Server_Options.INTER_TYPE = 2;
    Model_Done(true);
    Model_Init();
    cur_room_data = TCur_Room_Data{};
    // Records the request and reports it as sent; nothing answers it, so a test that needs the
    // station's reply puts the data into the room or into cur_room_data itself.
    link_.Send_Request = [this](const TReq_Bytes& rec) {
      sent_.push_back(rec);
      return true;
    };
  }
  void TearDown() override {
    form_.reset();
    Model_Done(true);
  }
  void Open(TRoom* room) {
    form_ = std::make_unique<TForm_a_room_CS>(link_);
    ASSERT_TRUE(form_->Prepare(room, 0, 0));
    form_->show();
  }
  // Rooms may share a number and differ by letter. A letter of 0 means none, so number 12 with 'B'
  // reads 12B and without it 12.
  static TRoom* Add(int32_t aa, int32_t number, uint8_t letter = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.RLETTER = letter;
    return Apply_Room_Record(image).Room;
  }

  TRoom_CS_Link link_;
  std::vector<TReq_Bytes> sent_;
  std::unique_ptr<TForm_a_room_CS> form_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(KeysTest, TheSlotArrowsStopAtOneAndSevenAndShowTheSlotsKey) {
  TRoom* room = Add(101, 101);
  // The arrays count from 0 and the window counts slots from 1: index 6 is slot 7.
  room->Key_Id[6] = 4711;
  Set_Room_Flag(room->FAC[6], 15, true);  // breakfast
  Open(room);
  EXPECT_EQ(form_->Shown_Slot(), 1);
  EXPECT_FALSE(form_->Key_Prev_Btn->isEnabled());
  // Six clicks lead from slot 1 to slot 7. The other two find the arrow disabled and must not move
  // past the end.
  for (int i = 0; i < 8; ++i) QTest::mouseClick(form_->Key_Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form_->Shown_Slot(), 7);
  EXPECT_FALSE(form_->Key_Next_Btn->isEnabled());
  EXPECT_EQ(form_->Key_Id_Label->text(), QStringLiteral("4711"));
  EXPECT_TRUE(form_->Access[1]->isChecked());
  // The tick shows what the key opens but cannot be changed here.
  EXPECT_FALSE(form_->Access[1]->isEnabled());
  EXPECT_TRUE(form_->Extra_Add_Btn->isEnabled());
}

TEST_F(KeysTest, AStaffRoomShowsTheMemberOfTheShownSlotAndHasNoEraseButton) {
  TRoom* room = Add(101, 101);
  room->Decoded[DS_STAFF_OWNER] = 1;
  TSrv_Slot_Owners owners;
  // Index 1 is slot 2 and index 2 is slot 3. Slots 1 and 4 stay without a member, so the test sees
  // the picture appear and go away again.
  owners.Owned[1] = true;
  owners.Name[1] = QStringLiteral("Maria Pappa");
  owners.KIND[1] = 1;
  owners.Owned[2] = true;
  owners.Name[2] = QStringLiteral("Nikos Pappas");
  owners.KIND[2] = 3;
  const TSrv_Rec rec = Encode_Srv_Slot_Owners(owners);
  // Skips the byte in front of the block, as the details do. It has to happen before Open, which
  // shows slot 1 straight away.
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Slot_Block.size(), cur_room_data.Slot_Block.begin());
  Open(room);
  EXPECT_FALSE(form_->Customer_Edit->isEnabled());
  EXPECT_TRUE(form_->Customer_Edit->text().isEmpty());
  EXPECT_TRUE(form_->Person_Img->isHidden());  // slot 1: no member
  // Both sides are brought to the same pixel format, since images in different formats could
  // compare as unequal although they look the same.
  const auto shown_person = [this] { return form_->Person_Img->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); };
  const auto person_of = [](int kind) {
    // Kinds start at 1 and the pictures at 0, so kind 3 is picture 2.
    return Room_Staff_Pictures().Image(kind - 1).convertToFormat(QImage::Format_ARGB32);
  };
  // If the two pictures were equal, the comparisons below could not tell one member from the
  // other.
  ASSERT_NE(person_of(1), person_of(3));
  QTest::mouseClick(form_->Key_Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form_->Customer_Edit->text(), QStringLiteral("Maria Pappa"));
  EXPECT_FALSE(form_->Person_Img->isHidden());
  EXPECT_EQ(shown_person(), person_of(1));
  EXPECT_TRUE(form_->Erase_Key_Btn->isHidden());
  EXPECT_FALSE(form_->Erasing_Keys_Label->isHidden());
  QTest::mouseClick(form_->Key_Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form_->Customer_Edit->text(), QStringLiteral("Nikos Pappas"));
  EXPECT_EQ(shown_person(), person_of(3));
  QTest::mouseClick(form_->Key_Next_Btn, Qt::LeftButton);  // slot 4: empty again
  EXPECT_TRUE(form_->Customer_Edit->text().isEmpty());
  EXPECT_TRUE(form_->Person_Img->isHidden());
}

TEST_F(KeysTest, AGuestRoomShowsNoPerson) {
  TRoom* room = Add(101, 101);
  TSrv_Slot_Owners owners;
  // Slot 1, the one shown on opening, has an owner in the data. The person still stays hidden,
  // because the room is not marked as a staff room.
  owners.Owned[0] = true;
  owners.KIND[0] = 2;
  const TSrv_Rec rec = Encode_Srv_Slot_Owners(owners);
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Slot_Block.size(), cur_room_data.Slot_Block.begin());
  Open(room);
  EXPECT_TRUE(form_->Person_Img->isHidden());
}

TEST_F(KeysTest, EraseKeyAsksAndSendsTheSlotAlone) {
  TRoom* room = Add(101, 101);
  Open(room);
  form_->Show_Key_Slot(3);
  dialogs_.fake.answer(7);  // No
  QTest::mouseClick(form_->Erase_Key_Btn, Qt::LeftButton);
  EXPECT_TRUE(sent_.empty());
  dialogs_.fake.answer(6);  // Yes
  QTest::mouseClick(form_->Erase_Key_Btn, Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1u);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("Erase room key 3 ?")));
  // The whole record is compared, so bytes not set here must be zero. The room's AA starts at byte
  // 2 and 101 fits into that one byte; byte 6 is the slot, counted from 1.
  TReq_Bytes expected{};
  expected[0] = REQ_ROOM_UPLOAD;
  expected[1] = ROOM_ERASE_SLOT;
  expected[2] = 101;
  expected[6] = 3;
  EXPECT_EQ(sent_[0], expected);
}

TEST_F(KeysTest, WithOperatorsRightThreeWithoutFortyOneLeavesTheButtonButAClickSendsNothing) {
  TRoom* room = Add(101, 101);
  // With several operators the rights decide. Right 3 alone keeps the button enabled, but the
  // click ends before the question: no message is counted, although a Yes was ready.
  Server_Options.MULTI_USER = true;
  link_.Is_Action_Allowed = [](int right) { return right == 3; };
  Open(room);
  EXPECT_TRUE(form_->Erase_Key_Btn->isEnabled());
  dialogs_.fake.answer(6);
  QTest::mouseClick(form_->Erase_Key_Btn, Qt::LeftButton);
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 0);
}

TEST_F(KeysTest, AnExtraRoomIsRemovedByItsRowsNumberAndLetter) {
  TRoom* owner = Add(101, 101);
  owner->Key_Id[1] = 555;
  Add(120, 12, 'B');
  Add(121, 12);
  // The shares of slot 2 hold the owner 101 and the two extra rooms. The list shows all three and
  // marks the owner with a star.
  owner->Slot_Shares[1] = std::make_shared<TShare_List>(TShare_List{101, 120, 121});
  Open(owner);
  form_->Show_Key_Slot(2);
  ASSERT_EQ(form_->Extra_Rooms_Grid->count(), 3);
  EXPECT_EQ(form_->Extra_Rooms_Grid->item(0)->text(), QStringLiteral("*101"));
  // The rooms 12B and 12 differ by the letter alone. A letter in front of the number is a mistake
  // in the name, and 77 is well formed but no such room exists; both are refused without a
  // request.
  struct Case {
    QString row;
    int32_t removed;  // 0: refused
    QString message;
  } const cases[] = {
      {QStringLiteral("12B"), 120, QStringLiteral("Delete the selected key of the room 12B")},
      {QStringLiteral("12"), 121, QStringLiteral("Delete the selected key of the room 12")},
      {QStringLiteral("B12"), 0, QStringLiteral("There is a mistake in the name of the room B12")},
      {QStringLiteral("77"), 0, QStringLiteral("Could not find the room 77")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row.toStdString());
    sent_.clear();
    // The text of the same row is rewritten for each case, so the room to remove must come from
    // what the row says and not from its position in the list.
    form_->Extra_Rooms_Grid->item(1)->setText(c.row);
    form_->Extra_Rooms_Grid->setCurrentRow(1);
    dialogs_.fake.answer(6);
    QTest::mouseClick(form_->Extra_Del_Btn, Qt::LeftButton);
    EXPECT_TRUE(dialogs_.fake.calls().last().contains(c.message)) << dialogs_.fake.calls().last().toStdString();
    if (c.removed == 0) {
      EXPECT_TRUE(sent_.empty());
      continue;
    }
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0][1], ERASE_ONE_EXTRA_KEY);
    // In this record the owner's AA starts at byte 3, the slot is byte 7 and the room to remove
    // starts at byte 8, unlike the erase of a slot, where the room starts at byte 2.
    EXPECT_EQ(Req_Int32(sent_[0], 3), 101);
    EXPECT_EQ(sent_[0][7], 2);
    EXPECT_EQ(Req_Int32(sent_[0], 8), c.removed);
  }
  sent_.clear();
  dialogs_.fake.answer(6);
  QTest::mouseClick(form_->Extra_Del_All_Btn, Qt::LeftButton);
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("This will remove")));
  ASSERT_EQ(sent_.size(), 1u);
  // Removing all of them names no single room, so the last field is 0.
  EXPECT_EQ(Decode_Erase_Extra_Keys(sent_[0]), (TErase_Extra_Keys_Req{ERASE_ALL_EXTRA_KEYS, 101, 2, 0}));
}

TEST_F(KeysTest, AddingExtraRoomsToAFreeRoomNeedsTheKeysOwner) {
  TRoom* room = Add(101, 101);
  // The slot has a key but the room has no guest, so there is no one the extra rooms could be
  // added for. The same text is expected from the dialog and from the function that decides it.
  room->Key_Id[0] = 9;
  Open(room);
  QTest::mouseClick(form_->Extra_Add_Btn, Qt::LeftButton);
  ASSERT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  EXPECT_TRUE(dialogs_.fake.calls().first().contains(QStringLiteral("The key does not belong to anyone")));
  EXPECT_TRUE(sent_.empty());
  EXPECT_EQ(Key_Owner_For_Add(*room, 2, 0).Error, QStringLiteral("The key does not belong to anyone"));
}

TEST_F(KeysTest, TheSlotIsRedrawnForItsOwnRoomsKeyMessagesOnly) {
  TRoom* room = Add(101, 101);
  Open(room);
  // Changes the model without telling the window, so the label keeps showing 0 until a message
  // arrives that carries this room's AA. The message for 102 must leave it alone.
  room->Key_Id[0] = 31;
  SendMessage(form_->handle(), WM_ROOM_KEYS_CHANGED, 102, 0);
  EXPECT_EQ(form_->Key_Id_Label->text(), QStringLiteral("0"));
  SendMessage(form_->handle(), WM_ROOM_KEYS_CHANGED, 101, 0);
  EXPECT_EQ(form_->Key_Id_Label->text(), QStringLiteral("31"));
  // Slot 1 shares a key with room 500. A change there concerns it even though the slot number, 4,
  // is another one; for the room itself just slot 1 does, not slot 2. Room 600 is not in the list.
  room->Slot_Shares[0] = std::make_shared<TShare_List>(TShare_List{500, 101});
  EXPECT_TRUE(Key_Shares_Concern(*room, 1, 500, 4));
  EXPECT_TRUE(Key_Shares_Concern(*room, 1, 101, 1));
  EXPECT_FALSE(Key_Shares_Concern(*room, 1, 101, 2));
  EXPECT_FALSE(Key_Shares_Concern(*room, 1, 600, 1));
}

TEST_F(KeysTest, TheInternetButtonsAskTheStationAndANameOfPunctuationIsRefused) {
  TRoom* room = Add(101, 101);
  Open(room);
  ASSERT_TRUE(form_->Internet_Panel->isVisibleTo(form_.get()));
  // There is text, but not a single letter or digit, so it does not count as a name. The Greek
  // name below does.
  form_->Customer_Edit->setText(QStringLiteral("-- . --"));
  QTest::mouseClick(form_->Net_New_Btn, Qt::LeftButton);
  EXPECT_TRUE(sent_.empty());
  EXPECT_TRUE(dialogs_.fake.calls().last().contains(QStringLiteral("There should be a customer name")));
  form_->Customer_Edit->setText(QStringLiteral("ΠΑΠΑΣ"));
  QTest::mouseClick(form_->Net_New_Btn, Qt::LeftButton);
  QTest::mouseClick(form_->Net_Del_Btn, Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 2u);
  EXPECT_EQ(Decode_Net_Credentials(sent_[0]).Action, NET_CREDENTIALS_NEW);
  EXPECT_EQ(Decode_Net_Credentials(sent_[0]).Room_AA, 101);
  EXPECT_EQ(Decode_Net_Credentials(sent_[1]).Action, NET_CREDENTIALS_DELETE);
}

TEST_F(KeysTest, TheAccountShowsRedWithoutOneAndBlueWithOne) {
  TRoom* room = Add(101, 101);
  Open(room);
  // Reads the first line of the caption as pieces of text with their style, so the tests compare
  // words and colours and not the markup itself.
  const auto runs = [](const TMyJvHTLabel* label) { return Parse_Markup(label->Caption()).front(); };
  ASSERT_EQ(runs(form_->Net_User_Label).size(), 1u);
  EXPECT_EQ(runs(form_->Net_User_Label)[0].text, QStringLiteral("* no Internet *"));
  EXPECT_EQ(runs(form_->Net_User_Label)[0].style.colour, QColor(Qt::red));
  EXPECT_EQ(runs(form_->Net_Pass_Label)[0].text, QStringLiteral("********"));
  EXPECT_EQ(runs(form_->Net_Pass_Label)[0].style.colour, QColor(Qt::red));
  TRoom_Details details;
  details.NET_USERNAME = QStringLiteral("PAPAS101");
  details.NET_PASSWORD = QStringLiteral("k3m9x2p7ab");
  const TSrv_Rec rec = Encode_Srv_Room_Details(details);
  std::copy_n(rec.Bytes().begin() + 1, cur_room_data.Details.size(), cur_room_data.Details.begin());
  cur_room_data.Has_Data = true;
  // The window does not watch cur_room_data; the labels change when this is called after the new
  // details are in place.
  form_->Show_Net_Credentials();
  ASSERT_EQ(runs(form_->Net_User_Label).size(), 1u);
  EXPECT_EQ(runs(form_->Net_User_Label)[0].text, QStringLiteral("PAPAS101"));
  EXPECT_EQ(runs(form_->Net_User_Label)[0].style.colour, QColor(Qt::blue));
  EXPECT_EQ(runs(form_->Net_Pass_Label)[0].text, QStringLiteral("k3m9x2p7ab"));
}

TEST_F(KeysTest, EachInternetButtonShowsItsBalloonWhileTheMouseIsOverIt) {
  TRoom* room = Add(101, 101);
  Open(room);
  struct Case {
    QPushButton* button;
    const char* balloon;
  } const cases[] = {
      {form_->Net_New_Btn, "<b>Creates</b> internet<br><u>username</u>-<u>password</u><br>for current customer"},
      {form_->Net_Del_Btn, "<b>Deletes</b> internet<br>data for current<br>customer"},
      {form_->Net_Print_Btn, "<b>Prints</b><br>customer data"},
      {form_->Net_Print2_Btn, "<b>Prints</b><br>username, password"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balloon);
    const QPointF inside(2, 2);
    // The enter event is sent straight to the button, so the balloon does not depend on where the
    // real pointer is.
    QEnterEvent enter(inside, inside, c.button->mapToGlobal(inside));
    QApplication::sendEvent(c.button, &enter);
    EXPECT_TRUE(form_->CoolHint1.Visible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("<qt>") + QString::fromUtf8(c.balloon) + QStringLiteral("</qt>"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(c.button, &leave);
    // Qt hides a tooltip after a short delay, so the test waits up to three seconds before it goes
    // on to the next button.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
  }
  EXPECT_FALSE(form_->CoolHint1.Visible());
}

}  // namespace

namespace {

TEST_F(KeysTest, ThePmsCustomersBoxPagesThroughTheSharersAndMarksTheirSlots) {
  TRoom* room = Add(101, 101);
  // Key 77 sits in slot 3 and belongs to Anna, key 78 in slot 6 belongs to Bert. The marks follow
  // the sharer shown: index 2 for Anna, index 5 for Bert.
  room->Key_Id[2] = 77;
  room->Key_Id[5] = 78;
  room->pSharing = std::make_shared<TSharers>();
  for (const char* name : {"Anna", "Bert"}) {
    auto sharer = std::make_unique<TSharer>();
    sharer->NAME = QString::fromLatin1(name);
    sharer->PMS_AA = 1234;
    sharer->Keys = {name[0] == 'A' ? 77 : 78};
    room->pSharing->push_back(std::move(sharer));
  }
  Open(room);
  ASSERT_FALSE(form_->PMS_Image->isHidden());
  QTest::mouseClick(form_->PMS_Image, Qt::LeftButton);
  EXPECT_TRUE(form_->PMS_Cust_Panel->isVisible());
  EXPECT_EQ(form_->PMS_Cust_Name->text(), QStringLiteral("Anna"));
  EXPECT_EQ(form_->PMS_Cust_Counter->text(), QStringLiteral("1 / 2"));
  // At the first sharer there is nothing to go back to, and at the last nothing to go on to, so
  // the arrow in question is hidden.
  EXPECT_TRUE(form_->PMS_Prev_Btn->isHidden());
  EXPECT_FALSE(form_->Slot_Marks[2]->isHidden());
  EXPECT_TRUE(form_->Slot_Marks[5]->isHidden());
  QTest::mouseClick(form_->PMS_Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form_->PMS_Cust_Name->text(), QStringLiteral("Bert"));
  EXPECT_TRUE(form_->PMS_Next_Btn->isHidden());
  EXPECT_FALSE(form_->Slot_Marks[5]->isHidden());
  EXPECT_TRUE(form_->Slot_Marks[2]->isHidden());
}

TEST_F(KeysTest, TheFourAccessPicturesAreGreyWhileTheirFlagIsOff) {
  TRoom* room = Add(101, 101);
  // The two slots have opposite flags, so each of the four pictures must change when the slot
  // does. Flag 25 has no picture and must not light one.
  Set_Room_Flag(room->FAC[0], 24, true);  // air condition
  Set_Room_Flag(room->FAC[0], 14, true);  // lunch
  Set_Room_Flag(room->FAC[1], 15, true);  // breakfast
  Set_Room_Flag(room->FAC[1], 13, true);  // dinner
  Set_Room_Flag(room->FAC[1], 25, true);  // main door: a tick without a picture
  Open(room);
  // Pictures of air condition, breakfast, lunch and dinner, in that order.
  const std::array<bool, 4> slot1{true, false, true, false}, slot2{false, true, false, true};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form_->Access_Images[i]->isEnabled(), slot1[i]) << i;
  // S1..S5 take the names of the access kinds 5..9.
  for (std::size_t s = 0; s < 5; ++s) EXPECT_EQ(form_->Access[6 + s]->text(), Kind_Names[5 + s]) << s;
  // Taken while the picture is lit, to compare with the same picture after slot 2 has turned it
  // off.
  const QImage lit = form_->Access_Images[0]->grab().toImage();
  QTest::mouseClick(form_->Key_Next_Btn, Qt::LeftButton);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form_->Access_Images[i]->isEnabled(), slot2[i]) << i;
  // The same picture drawn grey.
  EXPECT_NE(form_->Access_Images[0]->grab().toImage(), lit);
  // The control wait that greys every control leaves the pictures to their flags.
  form_->Enable_Room_Controls(false);
  form_->Enable_Room_Controls(true);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(form_->Access_Images[i]->isEnabled(), slot2[i]) << i;
}

}  // namespace
