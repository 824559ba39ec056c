// The staff list with cleaners, maintainers and other staff, keys, a past valid date and
// lodging rooms; and the same window as the cleaners' picker.
#include <QDate>

#include "components/gallery/gallery_scenes.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_records.h"
#include "people/windows/form_all_staff.h"

namespace zento {
namespace {

// Records that All_Staff_Scene put into Staff_List, kept so that exactly these can be taken out
// again.
QList<TStaffRec*> all_staff_members;
QList<TRoom*> all_staff_rooms;

// Each record leaves its global list before it is freed, so Staff_List and Rooms_List are not left
// holding a dangling pointer. Emptying the two local lists at the end lets All_Staff_Scene build
// its records afresh.
void Free_All_Staff_Scene() {
  for (TStaffRec* staff : all_staff_members) {
    Staff_List.Remove(staff);
    Free_Staff_Rec(staff);
  }
  all_staff_members.clear();
  for (TRoom* room : all_staff_rooms) {
    Rooms_List.Remove(room);
    delete room;
  }
  all_staff_rooms.clear();
}

void All_Staff_Scene() {
  // Records already in place are kept, so a repeated call does not add the same AAs twice.
  if (!all_staff_members.isEmpty()) return;
  // The number serves as both AA and ROOM_NAME, which is why the member table can refer to a room
  // simply as 104 or 207.
  for (int32_t number : {104, 207}) {
    TRoom* room = New_Room_Rec();
    room->AA = number;
    room->ROOM_NAME = number;
    room->TITLE = QString::number(number);
    Rooms_List.Add(room);
    all_staff_rooms << room;
  }
  // One row per staff member; valid_days counts from 1 December 2026 and may be negative, and 0 in
  // lives or door means no room.
  struct Member {
    int32_t aa;
    const char* surname;
    const char* name;
    uint8_t kind;
    uint8_t supervisor;
    int32_t key;
    int valid_days;
    int32_t lives, door;
  };
  const Member members[] = {
      {1, "ΠΑΠΑΔΟΠΟΥΛΟΥ", "ΜΑΡΙΑ", 1, 1, 0x1001, 200, 104, 0},
      {2, "GEORGIOU", "ELENI", 1, 0, 0x1002, -5, 0, 0},
      {3, "NIKOLAOU", "KOSTAS", 2, 0, 0x1003, 90, 207, 104},
      {4, "MUELLER", "ANNA", 3, 0, 0, 0, 0, 0},
      {12, "ΔΗΜΗΤΡΙΟΥ", "ΓΙΩΡΓΟΣ", 2, 0, 0, 0, 0, 0},
      {15, "SMITH", "JOHN", 1, 0, 0x1015, 30, 0, 0},
  };
  for (const Member& m : members) {
    TStaffRec* staff = New_Staff_Rec();
    staff->AA = m.aa;
    staff->SURNAME = QString::fromUtf8(m.surname);
    staff->NAME = QString::fromUtf8(m.name);
    staff->KIND = m.kind;
    staff->IS_SUPERVISOR = m.supervisor;
    staff->KEY1 = m.key;
    staff->ACCESS_APO = Encode_Time(7, 0, 0);
    staff->ACCESS_MEXRI = m.aa == 3 ? Encode_Time(23, 59, 59, 999) : Encode_Time(15, 30, 0);
    // For example, 200 days give 19 June 2027 and -5 give 26 November 2026. The base date is
    // fixed, so the stored dates do not move with the day the gallery runs.
    staff->ACCESS_VALID_TILL = From_QDate(QDate(2026, 12, 1).addDays(m.valid_days));
    staff->ROOM_DB_AA = m.lives;
    staff->ROOM_DB_AA2 = m.door;
    Staff_List.Add(staff);
    all_staff_members << staff;
  }
}

std::unique_ptr<QWidget> Build_All_Staff(bool picker) {
  All_Staff_Scene();
  auto form = std::make_unique<TForm_all_staff>(nullptr, picker, picker ? 1 : 0, 3);
  form->Fill();
  // QObject emits destroyed from its own destructor, after the form's destructor has run, so the
  // records outlive the form's use of them.
  QObject::connect(form.get(), &QObject::destroyed, [] { Free_All_Staff_Scene(); });
  return form;
}

const gallery::Scene_Registrar list_scene{"all_staff", "staff list: kinds, keys, a past date, lodging rooms",
                                          [] { return Build_All_Staff(false); }};
const gallery::Scene_Registrar picker_scene{"all_staff_picker", "staff list as the cleaners' picker",
                                            [] { return Build_All_Staff(true); }};

}  // namespace
}  // namespace zento
