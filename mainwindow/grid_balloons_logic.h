#pragma once
// What the room grid's three balloons show and where they go, without widgets: the staff
// balloon (Staff_Hint) and the guest balloon (SharersHint) of a reader cell, the
// facilities balloon (Cool_Facs) of a room cell, and whether a room change leaves a shown
// reader balloon standing.
//
// Main thread: the room's main-thread fields are read directly, its live fields from the
// snapshot given.

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/rooms/room.h"

namespace zento {

// The staff balloon of a reader (column 3 internal, 4 external): for a cleaner,
// maintainer or staff member key with a known member.
struct TStaff_Balloon {
  int32_t Staff_AA = -1;  // the balloon's tag
  QString Surname;
  QString Name;
  QString Created;        // registration date "dd/mm/yyyy"
};
std::optional<TStaff_Balloon> Staff_Balloon_Of(const TRoomLive& live, int reader_col);

// The guest balloon of a reader: for a guest key of a known PMS guest of the room.
struct TGuest_Balloon {
  int32_t Pms_AA = 0;     // the balloon's tag
  QString Name;
  QString Arrived;        // "dd/mm/yyyy hh:nn"
  QString Leaving;
  QString Pms_Number;     // "#,##0;;0"
  // The seven key pictures (IMG_7x12) and which slot's frame shows (the reader's key).
  std::array<int, Key_Slot_Count> Key_Pictures{};
  int Framed_Slot = 0;    // 1..7, 0 none
};
std::optional<TGuest_Balloon> Guest_Balloon_Of(const TRoom& room, const TRoomLive& live, int reader_col);

// The facilities balloon of key slot 1..7: the facilities of the slot's flag word (in the
// balloon's order), the slot's key picture (IMG_7x12) and digit (IMG_3x5).
struct TFacilities_Balloon {
  int Slot = 1;
  std::vector<int> Facilities;  // facility indexes 0..9
  int Key_Picture = 2;
  int Slot_Digit = 0;
  int List_Height = 92;
};
TFacilities_Balloon Facilities_Balloon_Of(const TRoom& room, int slot);
// The next (step 1) or previous (-1) slot 1..7, wrapping round.
int Facilities_Slot_Step(int slot, int step);

// Where a balloon of the given size goes beside a cell (in the coordinates of the grid's
// panel, whose grid starts at grid_top_left): beak at the top left, the top a quarter of
// the cell's height above the cell; above the cell, beak at the bottom left, when it
// would reach below the grid.
struct TBalloon_Place {
  QRect Rect;
  bool Beak_Bottom = false;
  bool operator==(const TBalloon_Place&) const = default;
};
TBalloon_Place Balloon_Place(const QRect& cell_in_grid, QPoint grid_top_left, int grid_height, QSize balloon);

// After a room change of the reader (mask bit IN for column 3, OUT for 4): whether a
// shown guest balloon (for PMS guest pms_aa) or staff balloon (for member staff_aa) of
// that reader still stands.
bool Guest_Balloon_Stands(const TRoom& room, const TRoomLive& live, int reader_col, int32_t pms_aa);
bool Staff_Balloon_Stands(const TRoomLive& live, int reader_col, int32_t staff_aa);

}  // namespace zento
