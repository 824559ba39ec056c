/*
 * Answers from the DB_INIT flag whether the database is connected, and looks up the box's text and
 * caption in Lang_Table at each call.
 */
#include "roomwindows/room_dialog_logic.h"

#include "core/events/language.h"
#include "database/data_module.h"

namespace zento {
namespace {

constexpr int Room_Database_Error_Entry = 2;
constexpr int Room_Database_Lost_Entry = 115;

}  // namespace

bool Room_Database_Connected() { return DB_INIT.load(); }

QString Room_Database_Lost_Text() { return Lang_Table[Room_Database_Lost_Entry]; }

QString Room_Database_Lost_Caption() { return Lang_Table[Room_Database_Error_Entry]; }

}  // namespace zento
