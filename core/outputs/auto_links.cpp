/*
 * Keeps the links between rooms and controller outputs in step, as plain pointers held on both
 * records. A routine starts from one record and finds the other side by walking the known records,
 * together with those the record itself names. Adding a link and freeing a record's links update
 * both sides, while the Replace and Delete routines each change one side only. Memory is changed
 * under the outputs lock, and database rows are deleted after it is released.
 */
#include "core/outputs/auto_links.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <tuple>

#include "core/rooms/global_lists.h"
#include "core/outputs/io_channel.h"
#include "core/rooms/room.h"
#include "core/services/data_module.h"

namespace zento {

namespace {

using OutputsGuard = std::lock_guard<std::recursive_mutex>;

// The records of Rooms_List and Devices_List, then the extra ones given, each once.
QList<TRoom*> Known_Records(const QList<TRoom*>& extra = {}) {
  // The result is a separate list, so callers may change links while they walk it. A record that
  // is only in New_Devices_List is reached just when it is passed as an extra one.
  QList<TRoom*> records;
  QSet<TRoom*> seen;
  auto add = [&](TRoom* room) {
    if (room && !seen.contains(room)) {
      seen.insert(room);
      records.append(room);
    }
  };
  for (TRoom* room : Rooms_List.RawList()) add(room);
  for (TRoom* room : Devices_List.RawList()) add(room);
  for (TRoom* room : extra) add(room);
  return records;
}

// The rooms in the controller's output lists.
QList<TRoom*> Linked_Rooms_Of(const TRoom* controller) {
  // A room linked to outputs 2 and 5 appears twice here; Known_Records drops the repeat.
  QList<TRoom*> rooms;
  if (controller->IO_LINKS)
    for (const QList<TRoom*>& list : *controller->IO_LINKS) rooms += list;
  return rooms;
}

// The controllers named in the room's relations.
QList<TRoom*> Related_Controllers_Of(const TRoom* room) {
  QList<TRoom*> controllers;
  if (room->AUTO_REL)
    for (const TAuto_Rel_Rec& rel : *room->AUTO_REL) controllers.append(rel.DEVICE);
  return controllers;
}

void Remove_Relations_To(TRoom* room, const TRoom* controller) {
  if (!room->AUTO_REL) return;
  // Relations to every output of the controller go at once. The list itself stays, even when it
  // ends up empty.
  room->AUTO_REL->removeIf([&](const TAuto_Rel_Rec& rel) { return rel.DEVICE == controller; });
}

}  // namespace

void New_IO_Links(TRoom* controller) {
  if (!controller) return;
  OutputsGuard guard(Outputs_Lock());
  if (!controller->IO_LINKS) controller->IO_LINKS = std::make_unique<TIO_Links>();
}

void Free_IO_Links(TRoom* controller) {
  if (!controller) return;
  OutputsGuard guard(Outputs_Lock());
  // The linked rooms are read from IO_LINKS, so this must come before the reset. They are passed
  // along so that rooms outside the global lists lose their relation too.
  for (TRoom* room : Known_Records(Linked_Rooms_Of(controller))) Remove_Relations_To(room, controller);
  controller->IO_LINKS.reset();
}

void Free_Room_Relations(TRoom* room) {
  if (!room) return;
  OutputsGuard guard(Outputs_Lock());
  // The mirror of Free_IO_Links: AUTO_REL names the controllers to visit, so it is freed last.
  for (TRoom* controller : Known_Records(Related_Controllers_Of(room)))
    if (controller->IO_LINKS)
      for (QList<TRoom*>& list : *controller->IO_LINKS) list.removeAll(room);
  room->AUTO_REL.reset();
}

bool Add_IO_Link(TRoom* controller, int n, TRoom* room) {
  // Outputs count from 1 and the lists from 0, so output 9 is list 8. Bad arguments are refused
  // before either side gets a new, empty list.
  if (!controller || !room || n < 1 || n > IO_Count) return false;
  OutputsGuard guard(Outputs_Lock());
  if (!controller->IO_LINKS) controller->IO_LINKS = std::make_unique<TIO_Links>();
  if (!room->AUTO_REL) room->AUTO_REL = std::make_unique<QList<TAuto_Rel_Rec>>();
  // A link counts once: a room linked twice would be counted twice by the rules.
  QList<TRoom*>& list = (*controller->IO_LINKS)[n - 1];
  if (!list.contains(room)) list.append(room);
  // Each side is checked on its own, so a link present on one side only is completed. The output
  // is part of the match: a room on outputs 2 and 5 of one controller has two relations.
  const bool related = std::any_of(room->AUTO_REL->begin(), room->AUTO_REL->end(),
                                   [&](const TAuto_Rel_Rec& rel) {
                                     return rel.DEVICE == controller && rel.WHICH_IO == n;
                                   });
  if (!related) room->AUTO_REL->append(TAuto_Rel_Rec{controller, n});
  return true;
}

void Replace_Relation_Room(TRoom* old_controller, TRoom* new_controller) {
  if (!old_controller || !new_controller) return;
  OutputsGuard guard(Outputs_Lock());
  // The old controller must still have its output lists here, or rooms outside the global lists
  // would be missed. Only the pointer changes; the output number stays.
  for (TRoom* room : Known_Records(Linked_Rooms_Of(old_controller))) {
    if (!room->AUTO_REL) continue;
    for (TAuto_Rel_Rec& rel : *room->AUTO_REL)
      if (rel.DEVICE == old_controller) rel.DEVICE = new_controller;
  }
}

void Replace_Linked_Room(TRoom* old_room, TRoom* new_room) {
  if (!old_room || !new_room) return;
  OutputsGuard guard(Outputs_Lock());
  for (TRoom* controller : Known_Records(Related_Controllers_Of(old_room))) {
    if (!controller->IO_LINKS) continue;
    // Replacing in place keeps the room's position in each list.
    for (QList<TRoom*>& list : *controller->IO_LINKS) std::replace(list.begin(), list.end(), old_room, new_room);
  }
}

void Delete_Device_Links_To_Room(int32_t room_aa, bool save) {
  // Numbers are kept instead of pointers, so the rows can be deleted without touching the records
  // after the lock is released. A room taken off outputs 2 and 5 of controller 40 gives (40, 2)
  // and (40, 5), hence two deletions.
  QList<std::tuple<int32_t, int>> removed;  // (controller AA, output)
  {
    OutputsGuard guard(Outputs_Lock());
    for (TRoom* controller : Known_Records()) {
      if (!controller->IO_LINKS) continue;
      for (int n = 1; n <= IO_Count; ++n) {
        QList<TRoom*>& list = (*controller->IO_LINKS)[n - 1];
        if (list.removeIf([&](const TRoom* room) { return room && room->AA == room_aa; }) > 0)
          removed.append({controller->AA, n});
      }
    }
  }
  // The rows go after the lock is given back: the rules need not wait for the database.
  TDataModuleService* db = Data_Module();
  // Without a database the links in memory are gone all the same and the rows stay.
  if (!save || !db) return;
  for (const auto& [controller_aa, n] : removed) db->Delete_Auto_Rel_Row(controller_aa, room_aa, n);
}

void Delete_Room_Relations_To_Device(int32_t controller_aa, bool save) {
  {
    OutputsGuard guard(Outputs_Lock());
    for (TRoom* room : Known_Records()) {
      if (!room->AUTO_REL) continue;
      // A relation with no controller is kept, since it has no AA to compare.
      room->AUTO_REL->removeIf(
          [&](const TAuto_Rel_Rec& rel) { return rel.DEVICE && rel.DEVICE->AA == controller_aa; });
    }
  }
  TDataModuleService* db = Data_Module();
  // One call covers all the controller's rows, so nothing is collected above, and it is made even
  // when no room had a relation.
  if (save && db) db->Delete_Auto_Rel_Rows(controller_aa);
}

void Free_All_IO_Relations() {
  OutputsGuard guard(Outputs_Lock());
  // Every record goes, so both sides of each link are simply dropped.
  for (const TRoomList* list : {&Rooms_List, &New_Devices_List, &Devices_List})
    for (TRoom* room : list->RawList()) {
      // A record met in a second list is harmless, as resetting an empty pointer does nothing.
      if (!room) continue;
      room->AUTO_REL.reset();
      room->IO_LINKS.reset();
    }
}

}  // namespace zento
