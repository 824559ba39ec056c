#pragma once
// What the new-devices window does to the records of New_Devices_List: the texts of its
// rows and captions, the check of a number given to an entry, and the saving of an entry
// as a room or a special device, or in place of a saved record whose module or card was
// exchanged. Every save is logged, pushed to the workstations and leaves the new-device
// list only once ROOMS took the record. Main thread.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zento {

struct TRoom;

// The window's result: the code it reached last (0 nothing, 1 a room saved or replaced,
// 2 the last entry deleted, 3 a special device saved or replaced) and, beside it, whether
// it saved rooms and devices at all, which a final 2 hides.
struct TNew_Rooms_Outcome {
  int Code = 0;
  bool Rooms_Saved = false;
  bool Devices_Saved = false;

  void Room_Saved();
  void Device_Saved();
  void List_Emptied();
};

struct TNew_Rooms_Captions {
  QString Title, Name, Refresh, Delete, Rooms, Save, Save_All, Replace, Special, Save_Special, Close;
  QString Found;                            // before the count
  QStringList Header;                       // the grid's three column titles
};
TNew_Rooms_Captions New_Rooms_Captions(int language);
QString New_Rooms_Found_Text(int count, int language);

// The grid row of an entry: "XX-XX-XX-XX-XX-XX", the dotted address, the title once named.
QStringList New_Device_Row(const TRoom& entry);

// The entry is still in New_Devices_List.
bool New_Device_Listed(const TRoom* entry);

// A number and letter given to an entry: free, taken by a saved room or device (of any
// kind), or by another entry of the new-device list.
enum class TNew_Number_Check { Free, Saved_Record, New_Device };
TNew_Number_Check Check_New_Device_Number(const TRoom* entry, int32_t number, char letter);
// The message of a refused number.
QString New_Number_Clash_Text(TNew_Number_Check check, int language);
// The entry takes the number and letter ('A'..'F', else none) and its title from them.
void Name_New_Device(TRoom* entry, int32_t number, char letter);

enum class TNew_Device_Save {
  Saved,
  Not_Listed,   // the entry left the list meanwhile: nothing done
  Unnamed,      // no number given yet: nothing done
  Not_Stored,   // ROOMS did not take it: it stays in the list, nothing logged or pushed
};
// The texts of the refusals: the room and the device without a number, and the failed
// insert (the database message).
QString New_Device_Unnamed_Text(bool device, int language);
QString New_Rooms_None_Named_Text(int language);

// An entry saved as a guest room: its key slots emptied, inserted into ROOMS and the list
// of all rooms and devices, event 16 "MAC: ...", shown on the grid when it passes the floor
// filter, out of the new-device list, and pushed to every workstation as a new room.
TNew_Device_Save Save_New_Room(TRoom* entry);
// An entry saved as a special device of kind 1..9: its keys cleared, SAVED_ID 1 for kind
// 1; inserted as above, event 42 "MAC: ... <kind title>", into the special-devices list and
// pushed as a new record too, so that the workstations need not reconnect to see it.
TNew_Device_Save Save_New_Special(TRoom* entry, int kind);

// The question asked before an entry takes the place of a saved record, and its caption.
QString Replace_Question_Text(const TRoom& old_record, const TRoom& entry, int language);
QString Replace_Caption(int language);
// The entry replaces the saved record (core/rooms/room_replacement.h): its number unless it
// was named, the old one's AA, configuration, keys and links; the old connection ends and
// the old record goes. A device then keeps no keys. The new record is pushed to every
// workstation with every change bit. False when nothing was done (the entry left the list,
// or the old record is no longer listed).
bool Replace_Saved_Record(TRoom* old_record, TRoom* entry);

// Removes the entry from New_Devices_List under its lock and frees it; false when it was
// not listed.
bool Delete_New_Device(TRoom* entry);

// Any record of the list of all rooms and devices is a guest room (rooms) or a special
// device (!rooms).
bool Any_Saved_Record(bool rooms);

}  // namespace zento
