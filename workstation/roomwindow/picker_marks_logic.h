#pragma once
// How the workstation's two room pickers draw a listed room's marks: the marks of the
// shared item look (PMS control, staff key or rented, suite twin) as pictures of the
// workstation's 16-pixel image list, side by side at the pickers' steps, drawn as the
// item's icon.

#include <QImage>

#include "roomwindows/room_pickers_rules.h"

namespace zento {
class TImageList;
}

namespace zento::ws {

// The picture of a mark in the 16-pixel list; -1 for none.
int Picker_Mark_Image(TPicker_Mark mark);

// The x of each column: the PMS column takes 9 pixels (kept with PROT_SYNC even when
// empty), the key and twin columns 17 each.
constexpr int Picker_Pms_Step = 9;
constexpr int Picker_Mark_Step = 17;

// The marks of `look` drawn from `images` (the twin column only for the copy-to picker).
QImage Picker_Marks_Image(const TPicker_Item_Look& look, bool copy_to, const TImageList& images);

}  // namespace zento::ws
