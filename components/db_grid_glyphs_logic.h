#pragma once
// The pictures of the data grids, drawn here at their sizes on a transparent ground: the
// five indicator glyphs (6 x 11), the check and no-check glyphs of boolean cells, and the
// form grid's table of type glyphs and sort markers. Each is made at its first use and
// kept until Free_Grid_Glyphs.

#include <QImage>

namespace zento {

enum class TDBGlyph {
  MY_DBGARROW,      // the active record
  MY_DBEDIT,        // the active record while the dataset edits
  MY_DBINSERT,      // the active record while the dataset inserts
  MY_DBMULTIDOT,    // a selected record
  MY_DBMULTIARROW,  // the active record when it is selected
  MY_CHECK,         // a true boolean value, 14 x 9
  MY_NOCHECK,       // a false boolean value, 10 x 10
};
const QImage& DB_Glyph(TDBGlyph glyph);

// The side of the square framed round a boolean glyph: the larger side of the check and
// no-check glyphs (20 should they have no size).
int Boolean_Frame_Size();

// The form grid's glyph table: 0 "DBG_BLOB", 1 "DBG_MEMO", 2 "DBG_PICT", 3 "DBG_OLE",
// 4 "DBG_OBJECT", 5 "DBG_DATA", 6 "DBG_NOTEMPTY", 7 "DBG_SMDOWN", 8 "DBG_SMUP",
// 9..12 "DBG_SMDOWN1".."DBG_SMDOWN4", 13..16 "DBG_SMUP1".."DBG_SMUP4". A sort marker m
// (1..10) is glyph m + 6. An index outside the table gives an empty image.
constexpr int Grid_Glyph_Count = 17;
const QImage& Grid_Glyph(int index);
// Frees every glyph made so far (the end of the program, and tests).
void Free_Grid_Glyphs();

}  // namespace zento
