// A family room's clean state follows its members: announced on a change, sent to a
// ready PMS link when clean states go there, and a family that became clean takes in its
// on-hold arrivals.
#include <gtest/gtest.h>

#include "core/rooms/room.h"
#include "core/rooms/room_change_mask.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "mainwindow/family_clean_state.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_arrival_list.h"
#include "testkit/fakes/fake_pms_interfaces.h"
#include "testkit/fakes/message_recorder.h"

namespace zento {
namespace {

class FamilyCleanStateTest : public CoreAppTest {
 protected:
  void SetUp() override {
    Reset_Settings();
    setMainWindowHandle(main_window_.handle());
    parent_ = New_Room_Rec();
    parent_->AA = 10;
    parent_->ROOM_NAME = 300;
    parent_->TITLE = QStringLiteral("300");
    parent_->IS_VIRTUAL = true;
    parent_->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>();
    for (int i = 0; i < 2; ++i) {
      TRoom* member = New_Room_Rec();
      member->AA = 11 + i;
      member->FAMILY_PARENT = parent_;
      parent_->FAMILY_MEMBERS->append(member);
    }
  }
  void TearDown() override {
    for (TRoom* member : *parent_->FAMILY_MEMBERS) delete member;
    delete parent_;
    setMainWindowHandle(No_Window);
    Reset_Settings();
  }
  TRoom* Member(int i) const { return parent_->FAMILY_MEMBERS->at(i); }
  int Parent_Changes() {
    QCoreApplication::processEvents();
    int n = 0;
    for (const testkit::ReceivedMessage& m : main_window_.of(WM_ROOM_CHANGED))
      if (m.wParam == Room_Message_Param(parent_) && m.lParam == CHANGED_DIRTY) ++n;
    main_window_.clear();
    return n;
  }

  testkit::MessageRecorder main_window_;
  testkit::ScopedFakePmsInterfaces pms_;
  testkit::ScopedFakeArrivalList arrivals_;
  TRoom* parent_ = nullptr;
};

TEST_F(FamilyCleanStateTest, TheFamilyIsDirtyWhileAnyMemberIsAndTakesTheStateOfTheMembersWhenClean) {
  Member(1)->NEED_CLEAN = true;
  Member(1)->CLEAN_ROOM_STATUS = 1;
  Check_Family_Clean_State(Member(1));
  EXPECT_TRUE(parent_->NEED_CLEAN);
  EXPECT_EQ(parent_->CLEAN_ROOM_STATUS, 1);
  EXPECT_EQ(Parent_Changes(), 1);

  // Still dirty, nothing changed: no announcement.
  Check_Family_Clean_State(Member(0));
  EXPECT_EQ(Parent_Changes(), 0);

  // The last dirty member is cleaned but not yet checked (state 3): the family takes it.
  Member(1)->NEED_CLEAN = false;
  Member(1)->CLEAN_ROOM_STATUS = 3;
  Check_Family_Clean_State(Member(1));
  EXPECT_FALSE(parent_->NEED_CLEAN);
  EXPECT_EQ(parent_->CLEAN_ROOM_STATUS, 3);
  EXPECT_EQ(Parent_Changes(), 1);

  // A room of no family changes nothing.
  TRoom single;
  Check_Family_Clean_State(&single);
  Check_Family_Clean_State(nullptr);
  EXPECT_EQ(Parent_Changes(), 0);
}

TEST_F(FamilyCleanStateTest, AChangeGoesToAReadyPmsAndACleanFamilyTakesItsOnHoldArrivals) {
  Settings.PROT_SYNC = true;
  Settings.FIAS_DIRTY = true;
  Member(0)->NEED_CLEAN = true;
  Check_Family_Clean_State(Member(0));
  EXPECT_TRUE(pms_.fake.calls(QStringLiteral("Send_RE_RS")).isEmpty()) << "the link is not ready";

  pms_.fake.ready = true;
  Member(0)->NEED_CLEAN = false;
  Check_Family_Clean_State(Member(0));
  EXPECT_EQ(parent_->CLEAN_ROOM_STATUS, 6);
  EXPECT_EQ(pms_.fake.calls(QStringLiteral("Send_RE_RS")).size(), 1);
  EXPECT_EQ(arrivals_.fake.calls(QStringLiteral("Move_OnHold_Customers")),
            QStringList{QStringLiteral("Move_OnHold_Customers(10, 2)")});

  // Out of order: nothing to the PMS.
  parent_->Lock_Live()->OUT_OF_ORDER = true;
  Member(0)->NEED_CLEAN = true;
  Check_Family_Clean_State(Member(0));
  EXPECT_EQ(pms_.fake.calls(QStringLiteral("Send_RE_RS")).size(), 1);
}

}  // namespace
}  // namespace zento
