// The notice to the open room window: the room it shows, or that room's twin, changed.

#include "core/rooms/room_window_ref.h"

#include "core/rooms/room_records.h"
#include "core/tests/key_fixture.h"
#include "platform/message_ids.h"
#include "testkit/fakes/message_recorder.h"

#include <vector>

namespace zento {
namespace {

class RoomWindowRefTest : public CoreAppTest {
 protected:
  void TearDown() override { Set_Room_Window_Ref(No_Window, 0); }
  // The AAs the window was told of, once the posted messages have arrived.
  QList<uintptr_t> notices(testkit::MessageRecorder& window) {
    QCoreApplication::processEvents();
    QList<uintptr_t> aas;
    for (const testkit::ReceivedMessage& m : window.take()) {
      EXPECT_EQ(m.msg, WM_NET_SYNC);
      EXPECT_EQ(m.lParam, 0);
      aas << m.wParam;
    }
    return aas;
  }
};

TEST_F(RoomWindowRefTest, TheWindowHearsOfItsRoomOrItsTwinOnly) {
  std::unique_ptr<TRoom> room(New_Room_Rec()), twin(New_Room_Rec()), other(New_Room_Rec());
  room->AA = 11;
  twin->AA = 12;
  other->AA = 13;
  room->TWIN = twin.get();
  twin->TWIN = room.get();
  testkit::MessageRecorder window;

  struct Case {
    int32_t shown;
    TRoom* changed;
    QList<uintptr_t> expected;
  };
  const std::vector<Case> cases{
      {11, room.get(), {11}},   // its own room
      {12, room.get(), {12}},   // the twin of the changed room: the window's own AA
      {11, twin.get(), {11}},
      {11, other.get(), {}},    // another room
      {13, room.get(), {}},
      {11, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Set_Room_Window_Ref(window.handle(), c.shown);
    Notify_Room_Window_Of(c.changed);
    EXPECT_EQ(notices(window), c.expected);
  }

  // Closed, or opened on a record not stored yet: nobody is told.
  Set_Room_Window_Ref(No_Window, 11);
  EXPECT_EQ(Room_Window_Ref().ROOM_AA, 0);
  Notify_Room_Window_Of(room.get());
  std::unique_ptr<TRoom> unsaved(New_Room_Rec());
  unsaved->AA = -1;
  Set_Room_Window_Ref(window.handle(), -1);
  Notify_Room_Window_Of(unsaved.get());
  EXPECT_TRUE(notices(window).isEmpty());
}

}  // namespace
}  // namespace zento
