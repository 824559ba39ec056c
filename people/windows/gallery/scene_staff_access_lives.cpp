// The network key access window over rooms and devices, and the lodging room window of a
// cleaner who lives in a room with other staff.
#include <QDate>

#include "components/gallery/gallery_scenes.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "core/settings.h"
#include "people/windows/form_select_staff_access.h"
#include "people/windows/form_select_staff_lives.h"

namespace zento {
namespace {

// Rooms in the order they were added; AAs start at 1 without gaps, so the room at index i has AA i
// + 1.
QList<TRoom*> staff_gallery_rooms;
TStaffRec* staff_gallery_member = nullptr;

// The rooms and the member leave with the window.
void Free_Staff_Gallery() {
  // Rooms go before the member, because a slot's STAFF_OWNER may still point to him.
  for (TRoom* room : staff_gallery_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  staff_gallery_rooms.clear();
  Free_Staff_Rec(staff_gallery_member);
  // Null makes the next Staff_Gallery_Member call create a new record instead of returning the
  // freed one.
  staff_gallery_member = nullptr;
}

void Staff_Gallery_Rooms() {
  if (!staff_gallery_rooms.isEmpty()) return;
  // Puts the room into both lists and returns it, so that a caller can set further fields on the
  // spot.
  const auto add = [](int32_t aa, int16_t kind, int32_t number, const QString& customer = {}) {
    TRoom* room = New_Room_Rec();
    room->AA = aa;
    room->XPORT_TYPE = kind;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    room->CUSTOMER_NAME = customer;
    Rooms_List.Add(room);
    staff_gallery_rooms << room;
    return room;
  };
  int32_t aa = 1;
  // Four floors of nine rooms take AAs 1 to 36: 101 is AA 1, 109 is AA 9, 201 is AA 10 and 409 is
  // AA 36.
  for (int floor = 1; floor <= 4; ++floor)
    for (int n = 1; n <= 9; ++n) add(aa++, 0, floor * 100 + n);
  add(aa++, 0, 501502)->IS_VIRTUAL = true;
  // The devices all have number 1 and differ by XPORT_TYPE and AA. The virtual room above took AA
  // 37, so these are 38 to 41.
  add(aa++, 2, 1);
  add(aa++, 5, 1);
  add(aa++, 9, 1, QStringLiteral("GIFT SHOP"));
  add(aa++, 1, 1);  // an encoder: not offered
  // Index 4 is AA 5, which is room 105.
  TRoom* let = staff_gallery_rooms[4];
  let->IS_RENTED = true;
  let->CUSTOMER_NAME = QStringLiteral("MUELLER");
}

TStaffRec* Staff_Gallery_Member() {
  if (staff_gallery_member) return staff_gallery_member;
  staff_gallery_member = [] {
    TStaffRec* s = New_Staff_Rec();
    s->AA = 12;
    s->SURNAME = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ");
    s->NAME = QStringLiteral("ΜΑΡΙΑ");
    s->KIND = 1;
    s->KEY1 = 0x123456;
    s->ACCESS_APO = Encode_Time(7, 0, 0);
    s->ACCESS_MEXRI = Encode_Time(15, 30, 0);
    s->ACCESS_VALID_TILL = From_QDate(QDate(2027, 6, 30));
    // Taken as AAs, these are rooms 101, 102, 103, 201 and 202, and the device with XPORT_TYPE 2.
    // Adding rooms earlier in Staff_Gallery_Rooms would shift what the numbers refer to.
    s->NET_ROOMS = std::make_unique<QList<int32_t>>(QList<int32_t>{1, 2, 3, 10, 11, 38});
    return s;
  }();
  return staff_gallery_member;
}

std::unique_ptr<QWidget> Build_Access() {
  Staff_Gallery_Rooms();
  auto form = std::make_unique<TForm_select_staff_access>(nullptr, Staff_Gallery_Member());
  form->Fill();
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Staff_Gallery(); });
  return form;
}

std::unique_ptr<QWidget> Build_Lives() {
  // The rooms must exist before one is picked by index below.
  Staff_Gallery_Rooms();
  TStaffRec* staff = Staff_Gallery_Member();
  TRoom* room = staff_gallery_rooms[2];  // 103: he and a colleague's key
  staff->ROOM_DB_AA = room->AA;
  room->IS_RENTED = true;
  room->CUSTOMER_NAME = QStringLiteral("ΠΑΠΑΔΟΠΟΥΛΟΥ ΜΑΡΙΑ");
  room->Slot(1).KEY = 0x777;
  // The slot holds the member's own KEY1 and names him as owner, while slot 1 gets a key without
  // an owner, which stands for the colleague.
  room->Slot(2).KEY = staff->KEY1;
  room->Slot(2).STAFF_OWNER = staff;
  auto form = std::make_unique<TForm_select_staff_lives>(nullptr, staff, 1);
  form->Fill();
  // The slot and the form both refer to the member, so everything is freed together once the form
  // is gone.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_Staff_Gallery(); });
  return form;
}

const gallery::Scene_Registrar access_scene{"staff_access", "network key access: rooms, devices, times",
                                            Build_Access};
const gallery::Scene_Registrar lives_scene{"staff_lives", "lodging room of a cleaner living in 103", Build_Lives};

}  // namespace
}  // namespace zento
