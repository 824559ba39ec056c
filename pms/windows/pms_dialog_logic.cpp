/*
 * Answers from the flag DB_INIT and looks the two message texts up in Lang_Table at each call, by
 * fixed entry numbers.
 */
#include "pms/windows/pms_dialog_logic.h"

#include "core/events/language.h"
#include "database/data_module.h"

namespace zento {
namespace {

constexpr int Database_Error_Entry = 2;
constexpr int Database_Lost_Entry = 115;

}  // namespace

bool Pms_Database_Connected() { return DB_INIT.load(); }

QString Database_Lost_Text() { return Lang_Table[Database_Lost_Entry]; }

QString Database_Lost_Caption() { return Lang_Table[Database_Error_Entry]; }

}  // namespace zento
