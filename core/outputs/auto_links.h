#pragma once
// The links between rooms and the outputs of automation controllers, kept on both
// sides: a room's AUTO_REL lists the (controller, output) pairs it is linked to, and a
// controller's IO_LINKS lists, for each output, the rooms linked to it (table AUTO_REL:
// A_AA the controller, ROOM_DB_AA the room, WHICH_IO the output).
//
// Main thread. Each routine holds Outputs_Lock() (core/outputs/io_channel.h) while it changes
// the links, since the output rules read them from the connection threads. The walks
// cover Rooms_List and Devices_List. No record does nothing.

#include <cstdint>

namespace zento {

struct TRoom;

// Makes the controller's nine output lists, all empty (an existing set is kept).
void New_IO_Links(TRoom* controller);
// Takes every relation to the controller out of the rooms' AUTO_REL, then frees the
// controller's output lists.
void Free_IO_Links(TRoom* controller);
// Takes the room out of every controller's output lists and frees its AUTO_REL.
void Free_Room_Relations(TRoom* room);

// Links the room to output n (1..9) of the controller on both sides: the room is
// appended to the output's list and the relation to the room's AUTO_REL (each made when
// missing). False, and nothing changes, for no record or an output outside 1..9.
bool Add_IO_Link(TRoom* controller, int n, TRoom* room);

// Every room relation that points at the old controller points at the new one.
void Replace_Relation_Room(TRoom* old_controller, TRoom* new_controller);
// Every controller's output lists hold the new room in place of the old.
void Replace_Linked_Room(TRoom* old_room, TRoom* new_room);

// Takes the room with that AA out of every controller's output lists (its own AUTO_REL
// is left to Free_Room_Relations); with save, the AUTO_REL row of each output it left
// is deleted.
void Delete_Device_Links_To_Room(int32_t room_aa, bool save);
// Takes the relations to the controller with that AA out of every room's AUTO_REL; with
// save, the controller's AUTO_REL rows are deleted.
void Delete_Room_Relations_To_Device(int32_t controller_aa, bool save);

// End of the room list: the relations and output lists of every record of Rooms_List
// and New_Devices_List are freed, so that no record keeps a link to a freed one.
void Free_All_IO_Relations();

}  // namespace zento
