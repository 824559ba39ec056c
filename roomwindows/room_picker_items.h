#pragma once
// How both room pickers draw a listed room: the marks of room_pickers_rules.h's item look
// (PMS control, staff key or rented, suite twin) side by side as the item's icon, and a
// family room's yellow ground.

#include "roomwindows/room_pickers_rules.h"

class QListWidgetItem;

namespace zento {

void Dress_Picker_Item(QListWidgetItem& item, const TPicker_Room& room, bool prot_sync, bool copy_to);

}  // namespace zento
