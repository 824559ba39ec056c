#pragma once
// The room windows' own pictures, built in as Qt resources (pictures/, drawn by
// make_pictures.py): the two faces of an output switch (the program's "ON" and "OFF"
// bitmaps) and the strip of button glyphs, in the order the windows take them. Main
// thread.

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

// The button glyphs (16 x 16), loaded on first use.
const TPngImageList& Room_Window_Glyphs();
// An output switch's face: on or off.
QPixmap Output_Switch_Face(bool on);

}  // namespace zento
