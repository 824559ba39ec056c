// The workstation's arrival group and customer editors: what Save sends (request 26 and
// 27), the checks, the rooms a customer may be planned in, and the station's answers.
#include <gtest/gtest.h>

#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "components/date_edit.h"
#include "components/my_edit.h"
#include "components/time_edit.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/people/form_group_cs.h"
#include "workstation/people/form_pelatis_cs.h"
#include "workstation/room_records.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {
namespace {

// Runs the editors on a real model with replaced links: requests are collected in sent, message
// texts in boxes, and no station is needed. Each test starts from an empty model, reset options
// and English texts.
class ArrivalEditorsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    Reset_Server_Options();
    Language_Flag = 0;
    // Clears what an earlier test may have left in the global model before it is set up again.
    Model_Done(true);
    Model_Init();
    // The request is recorded before the link's state is returned, so sent also holds what was
    // tried while link_up is false.
    links.Send_Request = [this](const TReq_Bytes& r) {
      sent.push_back(r);
      return link_up;
    };
    links.Show_Message = [this](const QString& text, const QString&, int) { boxes << text; };
  }
  void TearDown() override { Model_Done(true); }

  // Feeds a room through Apply_Room_Record, as a record of the station would. For a twin this sets
  // only the flag and the partner's AA; the caller joins the two rooms with Link_Twin once both
  // exist.
  static TRoom* Add(int32_t aa, int32_t number, int32_t twin_aa = 0) {
    TSrv_Room image;
    image.AA = aa;
    image.ROOM_NAME = number;
    image.IO_Image_Mask = 0;
    if (twin_aa) {
      Set_Room_Flag(image.FAC[0], Twin_Flag, true);
      image.TWIN_AA = twin_aa;
    }
    return Apply_Room_Record(image).Room;
  }
  // Adds a group with customers given as pairs of customer AA and planned room AA. Groups_List
  // owns the record, so the returned pointer lasts only as long as its entry there.
  static TGroup_Rec* Group(int32_t aa, std::vector<std::pair<int32_t, int32_t>> customers) {
    auto group = New_Group_Rec();
    group->AA = aa;
    for (const auto& [cust_aa, room_aa] : customers) {
      auto cust = New_Arrival_Cust_Rec();
      cust->AA = cust_aa;
      cust->GROUP_AA = aa;
      cust->ROOM_AA = room_aa;
      group->Customers.push_back(std::move(cust));
    }
    Groups_List.Items.push_back(std::move(group));
    return Groups_List.Items.back().get();
  }
  static QStringList Rooms(const TForm_Pelatis_CS& form) {
    QStringList texts;
    for (int i = 0; i < form.RoomsCombo->count(); ++i) texts << form.RoomsCombo->itemText(i);
    return texts;
  }

  TArrival_Editor_Links links;
  std::vector<TReq_Bytes> sent;
  QStringList boxes;
  bool link_up = true;
};

TEST_F(ArrivalEditorsTest, ANewGroupGoesAsRequest26AndOnlyItsOwnAnswerClosesIt) {
  // Times are fractions of a day, so the preset arrival below reads 12:00.
  Server_Options.R_TIME = 0.5;   // 12:00
  Server_Options.L_TIME = 0.75;  // 18:00
  TForm_Group form(links);
  form.Preset_New();
  EXPECT_EQ(form.TimeEdit1->text(), QStringLiteral("12:00"));
  form.MyDBEdit1->setText(QStringLiteral("TOUR"));
  form.DBDateEdit1->SetDate(QDate(2026, 5, 10));
  form.SaveBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  const TArrival_Group_Req request = Decode_Arrival_Group(sent[0]);
  EXPECT_EQ(sent[0][1], 1);
  EXPECT_EQ(request.ONOMA, "TOUR");
  EXPECT_EQ(sent[0][22], 4);  // the name's length byte at [22]
  EXPECT_DOUBLE_EQ(request.ORA_IN, 0.5);
  EXPECT_EQ(request.HMERA_OUT, request.HMERA_IN) << "an empty departure goes as the arrival";
  EXPECT_EQ(sent[0][74], 0);
  // Save stays disabled until an answer or the timeout, so one click cannot send the group twice.
  EXPECT_FALSE(form.SaveBtn->isEnabled());
  EXPECT_EQ(form.Wait_Label->text(), QStringLiteral("PLease wait ..."));
  // The window must be shown first, or the later check that it has closed would hold without any
  // answer.
  form.show();
  // 12 is not this editor's closing answer; the 11 sent further down is.
  form.handleMessage(WM_EDITOR_ANSWER, 0, 12);
  EXPECT_TRUE(form.isVisible());
  // No answer in time: Save again, and a late answer still closes.
  form.Timeout1Timer();
  EXPECT_EQ(form.Wait_Label->text(), QStringLiteral("Timeout ..."));
  EXPECT_TRUE(form.SaveBtn->isEnabled());
  form.handleMessage(WM_EDITOR_ANSWER, 0, 11);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The fields are the desk's own: the name turns upper case and refuses ' [ ] %, "T" in a
// date edit gives today and the keypad plus the next day, plus steps the time's part at the caret, and
// Enter in the departure time saves.
TEST_F(ArrivalEditorsTest, TypedInputFollowsTheDesksFieldRules) {
  TForm_Group form(links);
  form.show();
  form.Preset_New();
  form.MyDBEdit1->setFocus();
  // The quote, the bracket and the percent sign are dropped and the other four letters turn upper
  // case, which leaves TOUR.
  QTest::keyClicks(form.MyDBEdit1, QStringLiteral("to'u[r%"));
  EXPECT_EQ(form.MyDBEdit1->text(), QStringLiteral("TOUR"));
  form.DBDateEdit1->setFocus();
  QTest::keyClick(form.DBDateEdit1, 'T');
  EXPECT_EQ(form.DBDateEdit1->Date(), QDate::currentDate());
  form.DBDateEdit2->setFocus();
  QTest::keyClick(form.DBDateEdit2, 'T');
  QTest::keyClick(form.DBDateEdit2, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(form.DBDateEdit2->Date(), QDate::currentDate().addDays(1));
  form.TimeEdit2->setFocus();
  form.TimeEdit2->SetTextNoEvent(QStringLiteral("12:00"));
  // With the caret in the hours part, plus adds an hour and 12:00 becomes 13:00.
  form.TimeEdit2->setCursorPosition(0);
  QTest::keyClick(form.TimeEdit2, '+');
  EXPECT_EQ(form.TimeEdit2->text(), QStringLiteral("13:00"));
  QTest::keyClick(form.TimeEdit2, Qt::Key_Return);
  ASSERT_EQ(sent.size(), 1u) << "Enter in the departure time saves";
  const TArrival_Group_Req request = Decode_Arrival_Group(sent[0]);
  EXPECT_EQ(request.ONOMA, "TOUR");
  // The date travels as a whole number of days, without a time part.
  EXPECT_DOUBLE_EQ(request.HMERA_IN, std::floor(From_QDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)))));
  EXPECT_DOUBLE_EQ(request.HMERA_OUT, request.HMERA_IN + 1);
  // 13:00 is 13 of 24 hours, about 0.5417 of a day.
  EXPECT_DOUBLE_EQ(request.ORA_OUT, 13.0 / 24);
}

// The stored group arrives at 14:00 and leaves at 12:00 on the same day. Unchanged it is accepted
// without a request, but once the name differs the time check applies and stops Save.
TEST_F(ArrivalEditorsTest, GroupChecksAndAnUnchangedEdit) {
  TArrival_Group_Req group;
  group.AA = 7;
  group.ONOMA = "TOUR";
  group.HMERA_IN = 46152;
  group.HMERA_OUT = 46152;
  group.ORA_IN = 14.0 / 24;
  group.ORA_OUT = 12.0 / 24;
  {
    TForm_Group form(links);
    form.Edit(group);
    form.SaveBtnClick();
    EXPECT_TRUE(sent.empty()) << "unchanged";
    EXPECT_EQ(form.result(), QDialog::Accepted);
  }
  {
    TForm_Group form(links);
    form.Edit(group);
    form.MyDBEdit1->setText(QStringLiteral("TOUR 2"));
    form.SaveBtnClick();
    EXPECT_TRUE(sent.empty()) << "14:00 before 12:00 on one day";
    // This check stops Save without a message, unlike the three checks of the empty form below.
    EXPECT_TRUE(boxes.isEmpty());
    // 11:00 lies before the departure at 12:00, so the same window can now save.
    form.TimeEdit1->setText(QStringLiteral("11:00"));
    form.SaveBtnClick();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Decode_Arrival_Group(sent[0]).Action, 2);
    EXPECT_EQ(Decode_Arrival_Group(sent[0]).AA, 7);
  }
  {
    // The checks run in a fixed order: name, arrival, then the order of the dates. Each step fills
    // in what the last message asked for and so reaches the next check.
    TForm_Group form(links);
    form.SaveBtnClick();
    EXPECT_EQ(boxes.last(), QStringLiteral("You have to give a GroupName"));
    form.MyDBEdit1->setText(QStringLiteral("X"));
    form.SaveBtnClick();
    EXPECT_EQ(boxes.last(), QStringLiteral("You have to fill the \"Arrival\" field"));
    form.DBDateEdit1->SetDate(QDate(2026, 5, 11));
    form.DBDateEdit2->SetDate(QDate(2026, 5, 10));
    form.SaveBtnClick();
    EXPECT_EQ(boxes.last(), QStringLiteral("\"Arrival\" should be earlier than \"Departure\""));
    // The one request is still that of the block before, as sent is shared by the whole test; none
    // of the refused saves added another.
    EXPECT_EQ(sent.size(), 1u);
  }
  link_up = false;
  TForm_Group form(links);
  form.show();
  form.MyDBEdit1->setText(QStringLiteral("X"));
  form.DBDateEdit1->SetDate(QDate(2026, 5, 11));
  form.SaveBtnClick();
  EXPECT_FALSE(form.isVisible()) << "no link: the window closes";
}

// Rooms 4 and 5 are twins and appear as the single entry 201+202. Group 10 has planned rooms 1 and
// 2, so a new customer of that group is offered only 103 and the twin pair.
TEST_F(ArrivalEditorsTest, TheRoomListLeavesOutTheGroupsRoomsAndListsATwinOnce) {
  Add(1, 101);
  Add(2, 102);
  Add(3, 103);
  TRoom* a = Add(4, 201, 5);
  Link_Twin(*a, *Add(5, 202, 4));
  Group(10, {{100, 1}, {101, 2}});
  {
    TForm_Pelatis_CS form(links);
    ASSERT_TRUE(form.Prepare_New(10, 0, 0, QStringLiteral("TOUR")));
    EXPECT_EQ(Rooms(form), (QStringList{"103", "201+202"}));
  }
  TArrival_Cust_Req cust;
  cust.AA = 100;
  cust.GROUP_AA = 10;
  cust.ROOM_AA = 1;
  cust.ONOMA = "SMITH";
  cust.ATOMA = 2;
  cust.HMERA_IN = 46152;
  cust.HMERA_OUT = 46153;
  {
    TForm_Pelatis_CS form(links);
    ASSERT_TRUE(form.Prepare_Edit(cust, QStringLiteral("TOUR")));
    // The customer's own room 101 comes back into the list while editing; 102 stays out because
    // customer 101 of the same group has it.
    EXPECT_EQ(Rooms(form), (QStringList{"101", "103", "201+202"}));
    EXPECT_EQ(form.Selected_Room_AA(), 1);
    form.SaveBtnClick();
    EXPECT_TRUE(sent.empty()) << "unchanged";
  }
  // Group 11 plans only room 5, which also removes its twin, room 4. Rooms 101 and 102 are offered
  // again, since only the plans of the customer's own group count.
  Group(11, {{200, 5}});
  TForm_Pelatis_CS form(links);
  ASSERT_TRUE(form.Prepare_New(11, 0, 0, QStringLiteral("B")));
  EXPECT_EQ(Rooms(form), (QStringList{"101", "102", "103"})) << "the twin of a planned room is not offered";
}

TEST_F(ArrivalEditorsTest, ANewCustomerGoesAsRequest27AndTheStationsRefusalShows) {
  Add(1, 101);
  Group(10, {});
  TForm_Pelatis_CS form(links);
  ASSERT_TRUE(form.Prepare_New(10, 46153, 46152, QStringLiteral("TOUR")));
  form.MyDBEdit1->setText(QStringLiteral("SMITH"));
  // An empty number of persons goes out as 1, and Save writes that 1 back into the field.
  form.MyDBEdit4->clear();
  form.RoomsCombo->setCurrentIndex(0);
  form.SaveBtnClick();
  ASSERT_EQ(sent.size(), 1u);
  const TArrival_Cust_Req request = Decode_Arrival_Cust(sent[0]);
  EXPECT_EQ(request.Action, 1);
  EXPECT_EQ(request.GROUP_AA, 10);
  EXPECT_EQ(request.ATOMA, 1);
  EXPECT_EQ(Req_Int32(sent[0], 57), 1);
  EXPECT_EQ(Req_Int32(sent[0], 100), 0);
  EXPECT_EQ(request.ROOM_AA, 1);
  EXPECT_EQ(form.MyDBEdit4->text(), QStringLiteral("1"));
  EXPECT_EQ(form.Wait_Label->text(), QStringLiteral("Please wait ..."));
  // Answer 32 shows the refusal and enables Save again, so the user can correct the entry and
  // retry.
  form.handleMessage(WM_EDITOR_ANSWER, 0, 32);
  EXPECT_EQ(form.Wait_Label->text(), QStringLiteral("Validation Error"));
  EXPECT_TRUE(form.SaveBtn->isEnabled());
  // A click on the room's label clears the choice.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  // The event is delivered straight to the label, so the window need not be shown for this.
  QApplication::sendEvent(form.Label8, &release);
  EXPECT_EQ(form.Selected_Room_AA(), 0);

  TForm_Pelatis_CS none(links);
  // No group has AA 0 in this model, so the editor refuses to prepare and reports it.
  EXPECT_FALSE(none.Prepare_New(0, 0, 0, QString()));
  EXPECT_EQ(boxes.last(), QStringLiteral("Group not found"));
}

}  // namespace
}  // namespace zento::ws
