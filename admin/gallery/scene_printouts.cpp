// The printouts window over a sample hotel: twelve rooms of which seven are not clean,
// one virtual room, a negative floor, an encoder and a thermostat; three scenes: the
// not-clean rooms, the technical data and the staff.
#include <memory>

#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/windows/form_printout.h"
#include "components/gallery/gallery_scenes.h"
#include "components/my_radio_button.h"
#include "core/guests/staff.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_records.h"

namespace {

using namespace zento;

// The sample records go with the gallery program.
struct TSample_Hotel_Owner {
  // Runs at program exit, and only when Sample_Hotel was called, because the one owner is a static
  // local there.
  ~TSample_Hotel_Owner() { Free_Global_Lists(); }
};

// Fills the global lists once per process. The three scenes share the records, and the flag keeps
// a second scene from adding every AA again.
void Sample_Hotel() {
  static bool made = false;
  if (made) return;
  made = true;
  static TSample_Hotel_Owner owner;
  for (int i = 0; i < 12; ++i) {
    TRoom* room = New_Room_Rec();
    room->AA = i + 1;
    room->ROOM_NAME = 101 + i;
    room->TITLE = QString::number(101 + i);
    // The even values of i give six rooms (101, 103 and so on to 111) and i == 11 adds 112, which
    // makes seven. The virtual room, i == 5, is not among them.
    room->NEED_CLEAN = i % 2 == 0 || i == 11;
    // True for 101, 104, 107 and 110, so 101 and 107 are both rented and not clean while 104 and
    // 110 are rented only.
    room->IS_RENTED = i % 3 == 0;
    room->OROFOS = i == 0 ? -1 : 1;
    room->IS_VIRTUAL = i == 5;
    // The low byte runs from 20 to 31 here and is 0x60 or 0x61 (96 or 97) for the two devices
    // below, so no two records share an IP.
    room->Set_IP(0x0A000000u | static_cast<uint32_t>(20 + i));
    room->Set_MAC(0x4A000000u | static_cast<uint32_t>(i), 0x0020);
    room->TEMP_OFS = i == 3 ? -1.5 : 0.5;
    Rooms_List.Add(room);
  }
  for (int k = 0; k < 2; ++k) {
    TRoom* device = New_Room_Rec();
    // 50 and 51 stay clear of the rooms' AA values 1 to 12.
    device->AA = 50 + k;
    device->ROOM_NAME = 1 + k;
    device->TITLE = k == 0 ? QStringLiteral("ENC") : QStringLiteral("THERM");
    device->XPORT_TYPE = static_cast<int16_t>(k == 0 ? 1 : 4);
    device->Set_IP(0x0A000060u + static_cast<uint32_t>(k));
    Rooms_List.Add(device);
    // The same record stands in both lists, so a change made through one is seen through the
    // other.
    Devices_List.Add(device);
  }
  const struct {
    int aa, kind;
    const char* surname;
    const char* name;
    bool key;
  } staff[] = {{3, 1, "Papadopoulou", "Maria", true}, {7, 2, "Georgiou", "Nikos", false}, {12, 3, "Ioannou", "Eleni", true}};
  for (const auto& s : staff) {
    auto* member = new TStaffRec;
    member->AA = s.aa;
    member->KIND = static_cast<uint8_t>(s.kind);
    member->SURNAME = QString::fromLatin1(s.surname);
    member->NAME = QString::fromLatin1(s.name);
    // Two members get a key and one gets 0, so the staff list shows both cases.
    member->KEY1 = s.key ? 1234 : 0;
    member->ACCESS_APO = 0.25;
    member->ACCESS_MEXRI = 0.75;
    member->ACCESS_VALID_TILL = Encode_Date(2027, 1, 31);
    member->ROOM_DB_AA = s.aa == 3 ? 2 : 0;
    Staff_List.Add_New(member);
  }
}

// The tag is used twice: as the index into List_Radios, where it must be in range, and as the list
// to build.
std::unique_ptr<QWidget> Build_With(int tag) {
  Sample_Hotel();
  TPrintout_Hooks hooks;
  hooks.Language = 0;
  auto form = std::make_unique<TForm_printout>(hooks);
  form->List_Radios[static_cast<size_t>(tag)]->setChecked(true);
  // Called directly so that the list is built even when the radio was already checked and
  // setChecked changed nothing.
  form->Dirty_RadioChange(tag);
  return form;
}

const zento::gallery::Scene_Registrar dirty{"printouts_dirty", "the not-clean rooms in columns",
                                            [] { return Build_With(Printout_Dirty); }};
const zento::gallery::Scene_Registrar devices{"printouts_devices", "the technical data of rooms and devices",
                                              [] { return Build_With(Printout_Devices); }};
const zento::gallery::Scene_Registrar staff{"printouts_staff", "the staff with their network keys",
                                            [] { return Build_With(Printout_Staff); }};

}  // namespace
