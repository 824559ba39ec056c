/*
 * Decides from room data what a balloon shows, where it goes and whether it may stay, without
 * touching a widget. Reader balloons start from Balloon_Reader, which reduces the internal or
 * external live fields to one form; an empty optional means that there is nothing to show. The
 * facilities balloon reads the key slots of the room instead and always has a result. After a room
 * change the two Stands functions compare the reader again with the number a shown balloon was
 * made for.
 */
#include "mainwindow/grid_balloons_logic.h"

#include "core/guests/pms_guests.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/fac_flags.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

constexpr int Internal_Reader_Col = 3;

// The reader's state, stored member and guest, and key slot index (0..6).
struct TReader {
  uint8_t Kind;
  int32_t Staff_AA;
  int32_t Guest_AA;
  uint8_t Key;
};

TReader Balloon_Reader(const TRoomLive& live, int reader_col) {
  // Only column 3 selects the internal reader; any other column number is answered with the
  // external one.
  if (reader_col == Internal_Reader_Col) return {live.INSIDE_KIND, live.INSIDE_STAFF_AA, live.INSIDE_GUEST_AA, live.INSIDE_KEY};
  return {live.OUTSIDE_KIND, live.OUTSIDE_STAFF_AA, live.OUTSIDE_GUEST_AA, live.OUTSIDE_KEY};
}

// The IMG_7x12 picture of a slot by whether it holds a key and is local: 2, 3, 0, 2 for
// an ordinary slot (no key and not local, no key and local, key, key and local), 2, 4, 1,
// 2 for the reserved key slot.
int Balloon_Slot_Picture(int slot, bool has_key, bool local) {
  const bool reserved = slot == Reserved_Key_Slot;
  if (!has_key) return local ? (reserved ? 4 : 3) : 2;
  return local ? 2 : (reserved ? 1 : 0);
}

// Key flag → facility, in the balloon's order.
struct TFacility_Flag {
  int flag;
  int facility;
};
// The order of the entries is the order in the list, independent of the flag numbers: a word with
// flags 13 and 20 gives facilities 0, 7.
constexpr TFacility_Flag Balloon_Facility_Flags[] = {{25, 9}, {20, 0}, {17, 4}, {24, 8}, {15, 5}, {14, 6}, {13, 7}};

}  // namespace

std::optional<TStaff_Balloon> Staff_Balloon_Of(const TRoomLive& live, int reader_col) {
  const TReader reader = Balloon_Reader(live, reader_col);
  // The kind alone is not enough: -1 means no stored member, and a number that the staff list does
  // not know ends without a balloon as well.
  if ((reader.Kind != 2 && reader.Kind != 3 && reader.Kind != 5) || reader.Staff_AA == -1) return std::nullopt;
  int index = -1;
  const TStaffRec* staff = Find_Staff_Idx(reader.Staff_AA, index);
  if (!staff) return std::nullopt;
  TStaff_Balloon balloon;
  balloon.Staff_AA = reader.Staff_AA;
  balloon.Surname = staff->SURNAME;
  balloon.Name = staff->NAME;
  balloon.Created = Format_Date_Time(QStringLiteral("dd/mm/yyyy"), staff->HMERA_CREATED);
  return balloon;
}

std::optional<TGuest_Balloon> Guest_Balloon_Of(const TRoom& room, const TRoomLive& live, int reader_col) {
  const TReader reader = Balloon_Reader(live, reader_col);
  if (reader.Kind != 1 || reader.Guest_AA <= 0) return std::nullopt;
  const TPMS_Guest* guest = Find_Room_PMS_Guest(reader.Guest_AA, &room);
  if (!guest) return std::nullopt;
  TGuest_Balloon balloon;
  balloon.Pms_AA = guest->PMS_AA;
  balloon.Name = guest->NAME;
  balloon.Arrived = Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn"), guest->HMERA_RENTED);
  balloon.Leaving = Format_Date_Time(QStringLiteral("dd/mm/yyyy hh:nn"), guest->HMERA_TO_FREE);
  balloon.Pms_Number = Format_Float(QStringLiteral("#,##0;;0"), guest->PMS_AA);
  // Each slot starts with picture 2, that of an empty slot, and only keys held by this guest
  // replace it. A key of somebody else in the room therefore looks like an empty slot.
  balloon.Key_Pictures.fill(2);
  for (int slot = 1; slot <= Key_Slot_Count; ++slot) {
    const TKeySlot& key_slot = room.Slot(slot);
    if (key_slot.KEY != 0 && guest->KEYS && guest->KEYS->contains(key_slot.KEY))
      balloon.Key_Pictures[static_cast<size_t>(slot - 1)] = Balloon_Slot_Picture(slot, true, key_slot.LOCAL);
  }
  // The reader counts its slots from 0 and the balloon from 1: key 2 frames slot 3. Values of 7
  // and above leave 0, no frame.
  if (reader.Key < Key_Slot_Count) balloon.Framed_Slot = reader.Key + 1;
  return balloon;
}

TFacilities_Balloon Facilities_Balloon_Of(const TRoom& room, int slot) {
  TFacilities_Balloon balloon;
  balloon.Slot = Valid_Slot(slot) ? slot : 1;
  const TKeySlot& key_slot = room.Slot(balloon.Slot);
  for (const TFacility_Flag& entry : Balloon_Facility_Flags)
    if (Test_FAC_Flag(key_slot.FAC, entry.flag)) balloon.Facilities.push_back(entry.facility);
  balloon.Key_Picture = Balloon_Slot_Picture(balloon.Slot, key_slot.KEY != 0, key_slot.LOCAL);
  balloon.Slot_Digit = balloon.Slot - 1;
  const int items = static_cast<int>(balloon.Facilities.size());
  // 92 is the height of three rows (3 * 30 + 2) and also the minimum; four items give 122.
  balloon.List_Height = items > 2 ? items * 30 + 2 : 92;
  return balloon;
}

int Facilities_Slot_Step(int slot, int step) {
  const int next = slot + step;
  // Overshooting goes to the opposite end, not on by the remainder: 7 + 1 gives 1, and 1 - 1 gives
  // 7.
  if (next < 1) return Key_Slot_Count;
  if (next > Key_Slot_Count) return 1;
  return next;
}

TBalloon_Place Balloon_Place(const QRect& cell_in_grid, QPoint grid_top_left, int grid_height, QSize balloon) {
  TBalloon_Place place;
  const int left = grid_top_left.x() + cell_in_grid.left();
  int top = grid_top_left.y() + cell_in_grid.top() - cell_in_grid.height() / 4;
  // Grid at y 40 and 300 high, balloon 100, cell 20 high: a cell top of 100 gives 135, and 235 is
  // within 340. A cell top of 250 gives 285, whose end at 385 is too low, so the balloon moves to
  // 195 and its beak ends at 295, a quarter into the cell.
  if (top + balloon.height() > grid_top_left.y() + grid_height) {
    place.Beak_Bottom = true;
    top = grid_top_left.y() + cell_in_grid.top() - balloon.height() + cell_in_grid.height() / 4;
  }
  place.Rect = QRect(QPoint(left, top), balloon);
  return place;
}

bool Guest_Balloon_Stands(const TRoom& room, const TRoomLive& live, int reader_col, int32_t pms_aa) {
  const TReader reader = Balloon_Reader(live, reader_col);
  if (reader.Kind != 1 || reader.Guest_AA != pms_aa) return false;
  // The guest is looked up again, so the balloon also falls when the reader is unchanged but the
  // guest no longer belongs to the room.
  return Find_Room_PMS_Guest(pms_aa, &room) != nullptr;
}

bool Staff_Balloon_Stands(const TRoomLive& live, int reader_col, int32_t staff_aa) {
  const TReader reader = Balloon_Reader(live, reader_col);
  // Any kind from 2 up counts here, and the member is not looked up again.
  return reader.Kind >= 2 && reader.Staff_AA == staff_aa;
}

}  // namespace zento
