#pragma once
// Deleting a room or a special device from the main window: the edit layer's deletion
// (core/edits/room_orders.h) with the main window's wait box "Deleting", its error
// messages in the operator's language and the grid's sort and rows.
//
// Main thread.

#include <functional>

namespace zento {

struct TRoom;

// Deletes the room (with its wait window "Deleting"): 0 deleted; non-zero when the
// database is not ready or a statement failed (the room is back in the lists, and for a
// failure "ERROR on room delete" shows). refresh_rows runs in every outcome.
int Delete_Room(TRoom* room, int language, const std::function<void()>& refresh_rows);

// Deletes the special device: true when it was taken out of the lists (with the
// database ready, its rows deleted; without, no database change). A device not in the
// main list, or a failed statement, leaves everything as it was (with its message).
// refresh_rows runs after a deletion.
bool Delete_Special_Device(TRoom* device, int language, const std::function<void()>& refresh_rows);

}  // namespace zento
