#pragma once
// The room windows' own pictures, built in as Qt resources (pictures/, drawn by
// make_pictures.py): the two faces of an output switch (the program's "ON" and "OFF"
// bitmaps), the strip of button glyphs, the strip of the room data tab's pictures and the
// staff members' persons, in the order the windows take them. Main thread.

#include <QPixmap>

#include "components/image_list_logic.h"

namespace zento {

enum TRoom_Glyph : int {
  Glyph_Save = 0,
  Glyph_Close = 1,
  Glyph_Invert = 2,
  Glyph_Add = 3,
  Glyph_Delete = 4,
  Glyph_Delete_All = 5,
  Glyph_Internet_Delete = 6,
  Glyph_Print = 7,
  Glyph_Edit = 8,
};

// The room data tab's pictures beside the facility checks and the capacity radios.
enum TRoom_Facility_Picture : int {
  Picture_Double_Bed = 0,
  Picture_Two_Beds = 1,
  Picture_Extra_Bed = 2,
  Picture_Wheelchair = 3,
  Picture_Suite = 4,
  Picture_TV = 5,
  Picture_Mini_Bar = 6,
  Picture_Air_Condition = 7,
  Picture_Kitchen = 8,
  Picture_Guests_1 = 9,  // .. Picture_Guests_1 + 3: four guests
};

// The button glyphs (16 x 16), loaded on first use.
const TPngImageList& Room_Window_Glyphs();
// The room data tab's pictures (16 x 16), loaded on first use.
const TPngImageList& Room_Facility_Pictures();
// The person beside a staff room's member, by the member's kind 1..3 (index kind - 1;
// 16 x 16), loaded on first use.
const TPngImageList& Room_Staff_Pictures();
// An output switch's face: on or off.
QPixmap Output_Switch_Face(bool on);

}  // namespace zento
