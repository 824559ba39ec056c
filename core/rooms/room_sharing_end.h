#pragma once
// The end of the room list: before the records are freed, what they share is undone.

#include <QList>

namespace zento {

struct TRoom;

// Over every record: the borrowed key shares are forgotten, then the owned share lists
// freed; then the families undone (a family room dissolves, a member leaves); then each
// record's PMS guests are freed with their list.
void Undo_Room_Sharing(const QList<TRoom*>& rooms);

}  // namespace zento
