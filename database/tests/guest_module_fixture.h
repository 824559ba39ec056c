#pragma once
// What the tests of guests on the program's own schema share: default settings, the
// recording fakes the guest routines call, rooms with their ROOMS rows, twins, check-ins,
// a guest's keys, and stored rows as text.

#include "database/tests/template_module_fixture.h"

#include "core/guests/pms_guests.h"
#include "core/settings.h"
#include "platform/date_time.h"
#include "testkit/fakes/fake_device_link.h"
#include "testkit/fakes/fake_main_window.h"
#include "testkit/fakes/fake_workstation_push.h"

#include <memory>
#include <utility>

namespace zento::test {

class GuestModuleTest : public TemplateModuleTest {
 protected:
  void SetUp() override {
    TemplateModuleTest::SetUp();
    Reset_Settings();
  }
  void TearDown() override {
    TemplateModuleTest::TearDown();
    Reset_Settings();
  }

  // A room of Rooms_List with its ROOMS row.
  TRoom* addRoom(int32_t number) {
    TRoom* room = New_Room_Rec();
    room->ROOM_NAME = number;
    EXPECT_GT(module->Save_Room(room), 0);
    Rooms_List.Add(room);
    return room;
  }
  // The two rooms are twins, as the loader links them.
  static void makeTwins(TRoom* a, TRoom* b) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
      x->FAC1() |= 0x10;  // facility flag 5: a twin room
      x->TWIN_AA = y->AA;
      x->TWIN = y;
    }
  }
  // The guest checks in from 5 to 8 March 2027 at the settings' times of day.
  void checkIn(TRoom* room, int32_t pms_aa, const char* name, bool sharing = false) {
    module->Room_Check_In(room, pms_aa, QString::fromUtf8(name), Encode_Date(2027, 3, 5),
                          Encode_Date(2027, 3, 8), false, sharing, 0);
  }
  // The guest holds key in the room's slot, as the key writer leaves it in memory.
  void addGuestKey(TRoom* room, int32_t pms_aa, int slot, int32_t key) {
    room->Slot(slot).KEY = key;
    TPMS_Guest* guest = Find_Room_PMS_Guest(pms_aa, room);
    ASSERT_TRUE(guest);
    if (!guest->KEYS) guest->KEYS = std::make_unique<QList<int32_t>>();
    guest->KEYS->append(key);
  }
  // Column E of every row the select gives, in its order.
  QStringList rows(const QString& select) {
    return module->QFind(QStringLiteral("select list(E, ';') from (") + select + QStringLiteral(")"))
        .toString()
        .split(u';', Qt::SkipEmptyParts);
  }
  // "room|code|DATA0" of every event, oldest first.
  QStringList events() {
    return rows(QStringLiteral("select ROOM_AA || '|' || GEGONOS || '|' || coalesce(DATA0, '') as E "
                               "from NEW_LOG order by AA"));
  }

  testkit::ScopedFakeWorkstationPush push;
  testkit::ScopedFakeMainWindow main_window;
  testkit::ScopedFakeDeviceLink link;
};

}  // namespace zento::test
