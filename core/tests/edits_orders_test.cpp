// The operator's orders to a room: a workstation's room command under its rights, the
// wheelchair call acknowledged, out of order, the service request ended, the note
// cleared, and the deletion of a room or a special device with its outcomes.

#include <gtest/gtest.h>

#include <QSet>

#include <memory>

#include "core/edits/room_orders.h"
#include "core/events/event_codes.h"
#include "core/keys/fac_flags.h"
#include "core/rooms/client_notice.h"
#include "core/rooms/room_change_mask.h"
#include "core/tests/edits_fixture.h"
#include "platform/message_ids.h"

namespace zento {
namespace {

// Runs the single orders given to a room, from a workstation's command to the deletion of the
// whole record, and checks both the room and everyone who must hear of it. Window, link, PMS and
// data module are fakes that note their calls, while pushes to the workstations are read from the
// messages of the main window. The deletion reports its progress through callbacks, which here
// write into steps_, so the order of its stages can be compared. Tests with a table of cases empty
// the lists, calls and messages where earlier ones would blur the result.
class RoomOrdersTest : public EditsFixture {
 protected:
  void SetUp() override {
    EditsFixture::SetUp();
    // A room push shows as its sub-code (wParam) and its room (lParam: AA or record).
    Main_Window_Receiver().copyWParam(WM_ROOM_TO_CLIENTS, [](uintptr_t notice) {
      // The message's wParam is a pointer to the notice. It is replaced by the sub-code, so the
      // tests compare a plain number with ROOM_PUSH_CHANGED or ROOM_PUSH_DELETED.
      return static_cast<uintptr_t>(reinterpret_cast<const TClient_Notice*>(notice)->Sub_Code);
    });
  }

  // The deletion's calls, writing what the deletion did into steps_.
  TRoom_Delete_Calls Recording_Calls() {
    TRoom_Delete_Calls calls;
    // The title is noted as well, which shows that the record can still be read just before its
    // rows go.
    calls.Before_Rows = [this](const TRoom& room) { steps_ << QStringLiteral("wait ") + room.TITLE; };
    calls.After_Rows = [this] { steps_ << QStringLiteral("close"); };
    // Two failures are told apart, a record not in the list and rows that could not be deleted;
    // whatever is not the first is noted as the second.
    calls.Failed = [this](TRoom_Delete_Calls::TFailure failure) {
      steps_ << (failure == TRoom_Delete_Calls::TFailure::Not_Listed ? QStringLiteral("not listed")
                                                                    : QStringLiteral("rows failed"));
    };
    calls.Sort_Shown = [this] { steps_ << QStringLiteral("sort"); };
    calls.Refresh_Rows = [this] { steps_ << QStringLiteral("refresh"); };
    return calls;
  }

  // The room pushes to the workstations so far: "sub-code:AA" of a deletion, "sub-code:room"
  // (the record's AA) of a change.
  QStringList Room_Pushes() {
    // The sub-code must be looked at first, because it decides what lParam is: a plain number for
    // a deletion, a pointer to the record for a change. Following the number as a pointer would
    // crash. A changed room must also still exist when this is called.
    QStringList out;
    for (const testkit::ReceivedMessage& m : Main_Messages(WM_ROOM_TO_CLIENTS)) {
      const int32_t aa = m.wParam == ROOM_PUSH_DELETED ? static_cast<int32_t>(m.lParam)
                                                      : reinterpret_cast<const TRoom*>(m.lParam)->AA;
      out << QStringLiteral("%1:%2").arg(m.wParam).arg(aa);
    }
    return out;
  }

  // The stages of the deletion in the order they were reported; a loop over cases clears them
  // itself.
  QStringList steps_;
};

TEST_F(RoomOrdersTest, AWorkstationsRoomCommandNeedsItsRightAndARefusedOneDoesNothing) {
  TRoom* room = Add_Room(1);
  // The room is connected so that a command handed on to its module, such as 50, has a link to go
  // out on.
  Connect(room);
  // Command 90 acknowledges a fire alarm, so there has to be one.
  room->Lock_Live()->FIRE_ALARM = true;
  // Room 0 stands for a command to several rooms. 107 needs the cleaning right, 104 the out of
  // order right, and 50 and 90 the edit right. Each refused case offers other rights or none, so
  // holding some right is not enough.
  struct Case {
    int32_t aa;
    uint8_t command;
    uint8_t parameter;
    QSet<int> rights;
    bool refused;
    QStringList window_calls;
    QStringList link_calls;
  } const cases[] = {
      {0, 107, 3, {RIGHT_EDIT_ROOM, RIGHT_OUT_OF_ORDER}, true, {}, {}},
      {0, 107, 3, {RIGHT_CLEAN_COMMAND}, false, {"Send_Dirty_To_Rooms(129, 3)"}, {}},
      {1, 107, 1, {RIGHT_CLEAN_COMMAND}, false, {"Handle_Clean_With_OnHold(1, 1)"}, {}},
      {1, 104, 0, {RIGHT_EDIT_ROOM, RIGHT_CLEAN_COMMAND}, true, {}, {}},
      {1, 104, 0, {RIGHT_OUT_OF_ORDER}, false, {"Handle_Out_Of_Order(1)"}, {}},
      {1, 50, 7, {RIGHT_CLEAN_COMMAND, RIGHT_OUT_OF_ORDER}, true, {}, {}},
      {1, 50, 7, {RIGHT_EDIT_ROOM}, false, {}, {"Send_Command(1, 50, 7)"}},
      {1, 105, 0, {RIGHT_CLEAN_COMMAND}, true, {}, {}},
      {1, 90, 4, {RIGHT_EDIT_ROOM}, false, {"Ack_Fire_Alarm(1)"}, {}},
      {1, 114, 0, {}, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "room " << c.aa << " command " << int(c.command));
    Clear_Calls();
    // With room 0 the second parameter travels too and arrives first: parameter 3 and second
    // parameter 129 become Send_Dirty_To_Rooms(129, 3).
    const uint8_t parameter2 = c.aa == 0 ? 129 : 0;
    const TEdit_Result result =
        Apply_Room_Command(TRoom_Command{c.aa, c.command, c.parameter, parameter2}, Workstation(c.rights));
    EXPECT_EQ(result.Outcome == TEdit_Outcome::Refused, c.refused);
    if (c.refused) {
      // The refusal names the command, so the operator can tell which one was turned down.
      EXPECT_TRUE(result.Why.contains(QString::number(c.command)));
    }
    // Both lists are empty in the refused cases, so a refusal reaches neither the window nor the
    // link.
    EXPECT_EQ(window_.fake.calls(), c.window_calls);
    EXPECT_EQ(link_.fake.calls(), c.link_calls);
  }
}

TEST_F(RoomOrdersTest, TheWheelchairCallIsAcknowledgedOnceInARoomWithWheelchairAccess) {
  // Access, a running alarm and no earlier acknowledgement are all needed. After the case that has
  // them, each of the others breaks exactly one condition.
  struct Case {
    bool access;
    bool alarm;
    bool acknowledged_before;
    bool acknowledged;
  } const cases[] = {
      {true, true, false, true}, {false, true, false, false}, {true, false, false, false}, {true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "access " << c.access << " alarm " << c.alarm << " before "
                                    << c.acknowledged_before);
    Reset_Global_Lists();
    TRoom* room = Add_Room(1);
    Set_FAC_Flag(room->FAC1(), Wheelchair_Flag, c.access);
    {
      // The block gives the live lock back before the acknowledgement, which writes the same
      // fields.
      auto live = room->Lock_Live();
      live->AMEA_ALARM = c.alarm;
      live->AMEA_ALARM_CANCELLED = c.acknowledged_before;
    }
    Clear_Calls();
    EXPECT_EQ(Acknowledge_Wheelchair_Alarm(room), c.acknowledged);
    // A call acknowledged earlier stays so, although the function then answers false; the answer
    // means that this very call did it.
    EXPECT_EQ(room->Live_Snapshot().AMEA_ALARM_CANCELLED, c.acknowledged || c.acknowledged_before);
    // The event is saved with the acknowledgement and not a second time, so the log has one end
    // for each alarm.
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Save_Gegonos")),
              c.acknowledged ? QStringList{QStringLiteral("Save_Gegonos(1, %1, , , 0)").arg(EV_WHEELCHAIR_ALARM_ENDED)}
                             : QStringList{});
  }
  EXPECT_FALSE(Acknowledge_Wheelchair_Alarm(nullptr));
}

TEST_F(RoomOrdersTest, OutOfOrderFlipsAndThePmsHearsTheRoomsStatusWhenItsLinkAsksForIt) {
  // The PMS is told when sync, the status option and a ready link come together; three cases
  // switch off one of them each. The flip itself and the change mask do not depend on the PMS.
  struct Case {
    const char* name;
    bool sync;
    bool pms_dirty;  // FIAS_DIRTY
    bool link_ready;
    bool was_out_of_order;
    int16_t kind;
    QStringList pms_calls;
    bool announced;
  } const cases[] = {
      {"out of order, told", true, true, true, false, XPORT_ROOM, {"Send_RE_RS(101, 2)"}, true},
      {"in order again, told its clean state", true, true, true, true, XPORT_ROOM, {"Send_RE_RS(101, 5)"}, true},
      {"no status sync", true, false, true, false, XPORT_ROOM, {}, true},
      {"no PMS sync", false, true, true, false, XPORT_ROOM, {}, true},
      {"link down", true, true, false, false, XPORT_ROOM, {}, true},
      {"a special device is not repainted", false, false, false, false, XPORT_ACCESS1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    Settings.PROT_SYNC = c.sync;
    Settings.FIAS_DIRTY = c.pms_dirty;
    pms_.fake.ready = c.link_ready;
    // The room gets number 101 besides its record number 1, and Send_RE_RS(101, 2) shows that the
    // PMS is told the number.
    TRoom* room = Add_Room(1, 101, c.kind);
    // Out of order is reported as 2. Back in order, the PMS gets the room's own clean state, here
    // 5, so that the 2 does not stay there.
    room->CLEAN_ROOM_STATUS = 5;
    room->Lock_Live()->OUT_OF_ORDER = c.was_out_of_order;
    Clear_Calls();
    Forget_Messages();
    const TRoom_Order_Result result = Handle_Out_Of_Order(room);
    EXPECT_TRUE(result.Done);
    // The order has no direction: it turns the state round, so giving it twice restores the room.
    EXPECT_EQ(room->Live_Snapshot().OUT_OF_ORDER, !c.was_out_of_order);
    EXPECT_EQ(pms_.fake.calls(QStringLiteral("Send_RE_RS")), c.pms_calls);
    // A special device flips like a room but causes no change message.
    EXPECT_EQ(Take_Room_Changes(),
              c.announced ? QStringList{QStringLiteral("1:%1").arg(CHANGED_OUT_OF_ORDER, 0, 16)} : QStringList{});
  }
  EXPECT_FALSE(Handle_Out_Of_Order(nullptr).Done);
}

TEST_F(RoomOrdersTest, TheServiceRequestEndsAtTheControllerAndAMaintenanceRequestIsRepaintedAtOnce) {
  // Request 0 means nothing is pending, so nothing is done. Request 1 is announced with or without
  // a connection, while 2 is ended and saved without an announcement.
  struct Case {
    uint8_t request;
    bool connected;
    bool done;
    QStringList link_calls;
    bool announced;
  } const cases[] = {
      {0, true, false, {}, false},
      {1, true, true, {"Send_Stop_Need_Service(1)"}, true},
      {2, true, true, {"Send_Stop_Need_Service(1)"}, false},
      {1, false, true, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "request " << int(c.request) << " connected " << c.connected);
    Reset_Global_Lists();
    TRoom* room = Add_Room(1);
    room->Lock_Live()->NEED_SERVICE = c.request;
    if (c.connected) Connect(room);
    Clear_Calls();
    Forget_Messages();
    EXPECT_EQ(Stop_Need_Service(room).Done, c.done);
    EXPECT_EQ(link_.fake.calls(), c.link_calls);
    // The stored request is ended even when the room is not connected, so a lost link does not
    // keep it open.
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Stop_Need_Service")),
              c.done ? QStringList{"Stop_Need_Service(1)"} : QStringList{});
    EXPECT_EQ(Take_Room_Changes(),
              c.announced ? QStringList{QStringLiteral("1:%1").arg(CHANGED_SERVICE, 0, 16)} : QStringList{});
    // The connection is taken off the room before the next case empties the lists.
    room->THREAD = nullptr;
  }
}

TEST_F(RoomOrdersTest, TheClearedNoteIsSaved) {
  TRoom* room = Add_Room(1);
  room->IN_MSG = QStringLiteral("Call the desk");
  Clear_Room_Note(room);
  EXPECT_TRUE(room->IN_MSG.isEmpty());
  EXPECT_EQ(data_.fake.calls(), QStringList{"Save_Room_In_Msg(1)"});
  // No room is accepted and simply does nothing.
  Clear_Room_Note(nullptr);
}

TEST_F(RoomOrdersTest, ARoomWhoseRowsStayGoesBackWhereItWasAndOneWhoseRowsWentIsLoggedToldAndFreed) {
  // Without the database the row stage is skipped altogether, so neither wait nor close is noted,
  // but the result is still 1. In both failing cases the shown list is sorted again, because the
  // room returns to it.
  struct Case {
    const char* name;
    bool ready;
    bool rows_deleted;
    int result;
    QStringList steps;
  } const cases[] = {
      {"deleted", true, true, 0, {"wait 102", "close", "refresh"}},
      {"rows refused", true, false, 1, {"wait 102", "close", "rows failed", "sort", "refresh"}},
      {"database not ready", false, true, 1, {"sort", "refresh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    // The rooms stand in the global list and in the list shown in the grid, and the deletion has
    // to deal with both.
    for (int32_t aa : {1, 2, 3}) Grid_Rooms_List.Add(Add_Room(aa));
    TRoom* room = Get_Room_By_AA(2);
    data_.fake.ready = c.ready;
    data_.fake.delete_rows_result = c.rows_deleted;
    Clear_Calls();
    Forget_Messages();
    steps_.clear();

    EXPECT_EQ(Delete_Room(room, Recording_Calls()), c.result);
    EXPECT_EQ(steps_, c.steps);
    // The wake-up is removed in all three cases, so a room that stays after a failure has lost it
    // too.
    EXPECT_EQ(window_.fake.calls(QStringLiteral("Remove_Wakeup")), QStringList{"Remove_Wakeup(2)"});
    const QStringList events = data_.fake.calls(QStringLiteral("Save_Gegonos"));
    if (c.result == 0) {
      EXPECT_EQ(Get_Room_By_AA(2), nullptr);
      EXPECT_EQ(Grid_Rooms_List.Count(), 2);
      // A missing event has to stop the test here, since its text is read next.
      ASSERT_EQ(events.size(), 1);
      // The event is saved under room 0 because the room no longer exists; its number 102 stands
      // in the text instead. Only the beginning is compared.
      EXPECT_TRUE(events[0].startsWith(QStringLiteral("Save_Gegonos(0, %1, room num: 102 MAC: ").arg(EV_ROOM_DELETED)))
          << events[0].toStdString();
      // The connection is told to end while it may still use the record, so the record is not
      // freed by the deletion itself.
      EXPECT_EQ(link_.fake.calls(QStringLiteral("End_Room_Connection")), QStringList{"End_Room_Connection(2)"});
      EXPECT_EQ(Room_Pushes(), QStringList{QStringLiteral("%1:2").arg(ROOM_PUSH_DELETED)});
      // The record goes once its connection let go of it.
      EXPECT_EQ(link_.fake.Release_Rooms(), 1);
    } else {
      // Index 1 is the old place between rooms 1 and 3; being back at the end of the list would
      // not do.
      EXPECT_EQ(Rooms_List.RawList().indexOf(room), 1);
      // In the grid list only the presence is checked, since its order is the business of
      // Sort_Shown, which merely notes a step here.
      EXPECT_TRUE(Grid_Rooms_List.RawList().contains(room));
      EXPECT_TRUE(events.isEmpty());
      EXPECT_EQ(Room_Pushes(), QStringList{});
    }
  }
}

TEST_F(RoomOrdersTest, ALetFamilyRoomsDeletionLeavesItsLetMembersVacantAndSaved) {
  TRoom* let_member = Add_Room(1);
  TRoom* vacant_member = Add_Room(2);
  TRoom* family = Add_Room(10);
  family->IS_VIRTUAL = true;
  family->IS_RENTED = true;
  // One member is let and one vacant, so the test can tell members that are cleared and saved from
  // those merely detached.
  family->FAMILY_MEMBERS = std::make_unique<QList<TRoom*>>(QList<TRoom*>{let_member, vacant_member});
  let_member->FAMILY_PARENT = family;
  vacant_member->FAMILY_PARENT = family;
  let_member->IS_RENTED = true;
  let_member->CUSTOMER_NAME = QStringLiteral("Smith");
  Clear_Calls();

  // The checks below make sense only after a successful deletion, so a failure ends the test.
  ASSERT_EQ(Delete_Room(family, Recording_Calls()), 0);
  EXPECT_FALSE(let_member->IS_RENTED);
  EXPECT_TRUE(let_member->CUSTOMER_NAME.isEmpty());
  // Both members must lose the pointer to the family, since its record is going away.
  EXPECT_EQ(let_member->FAMILY_PARENT, nullptr);
  EXPECT_EQ(vacant_member->FAMILY_PARENT, nullptr);
  const QStringList saved = data_.fake.calls(QStringLiteral("Save_Room"));
  EXPECT_TRUE(saved.contains(QStringLiteral("Save_Room(1)")));
  // The vacant member had no guest to remove, so its row is not written.
  EXPECT_FALSE(saved.contains(QStringLiteral("Save_Room(2)")));
  // The let member's change is pushed before the family's deletion. The vacant member causes no
  // push.
  EXPECT_EQ(Room_Pushes(),
            (QStringList{QStringLiteral("%1:1").arg(ROOM_PUSH_CHANGED), QStringLiteral("%1:10").arg(ROOM_PUSH_DELETED)}));
}

TEST_F(RoomOrdersTest, ASpecialDeviceLeavesBothListsOrStaysWhereItWas) {
  // Unlike a room, a device is deleted even when the database is not ready, and then no rows are
  // asked for. The stages wait and close do not occur for devices.
  struct Case {
    const char* name;
    bool listed;
    bool ready;
    bool rows_deleted;
    bool deleted;
    QStringList steps;
    QStringList row_calls;
  } const cases[] = {
      {"deleted", true, true, true, true, {"refresh"}, {"Delete_Device_Rows(6)"}},
      {"rows refused", true, true, false, false, {"rows failed"}, {"Delete_Device_Rows(6)"}},
      {"without the database", true, false, true, true, {"refresh"}, {}},
      {"not in the list", false, true, true, false, {"not listed"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset_Global_Lists();
    // Devices stand in the list of all rooms and in the device list, so each failure has to leave
    // both complete.
    for (int32_t aa : {5, 6, 7}) Add_Room(aa, 0, XPORT_ACCESS1);
    std::unique_ptr<TRoom> unlisted;
    TRoom* device = Get_Room_By_AA(6);
    if (!c.listed) {
      // This record has the same number 6 as a listed device but is another one, so the deletion
      // must look for the record and not for the number. The test owns it, as no list does.
      unlisted.reset(New_Room_Rec());
      unlisted->AA = 6;
      unlisted->XPORT_TYPE = XPORT_ACCESS1;
      device = unlisted.get();
    }
    data_.fake.ready = c.ready;
    data_.fake.delete_rows_result = c.rows_deleted;
    Clear_Calls();
    Forget_Messages();
    steps_.clear();

    EXPECT_EQ(Delete_Special_Device(device, Recording_Calls()), c.deleted);
    EXPECT_EQ(steps_, c.steps);
    EXPECT_EQ(data_.fake.calls(QStringLiteral("Delete_Device_Rows")), c.row_calls);
    if (c.deleted) {
      EXPECT_EQ(Get_Room_By_AA(6), nullptr);
      EXPECT_EQ(Devices_List.Count(), 2);
      EXPECT_EQ(Room_Pushes(), QStringList{QStringLiteral("%1:6").arg(ROOM_PUSH_DELETED)});
      // The freed record is counted when the link lets go of it, one for the one deleted device.
      EXPECT_EQ(link_.fake.Release_Rooms(), 1);
    } else {
      EXPECT_EQ(Rooms_List.Count(), 3);
      EXPECT_EQ(Devices_List.Count(), 3);
      // The unlisted record has no place to return to; for it the counts of 3 show that the listed
      // device 6 was not taken in its stead.
      if (c.listed) {
        EXPECT_EQ(Rooms_List.RawList().indexOf(device), 1);
        EXPECT_EQ(Devices_List.RawList().indexOf(device), 1);
      }
      EXPECT_EQ(Room_Pushes(), QStringList{});
    }
  }
}

}  // namespace
}  // namespace zento
