#pragma once
// The group list printout of the groups windows, on the station and on a workstation: the
// template "gr_print.frf" of the program folder prints one record a customer in the tree's
// order with the fields NAME, RoomName and IS_SHARE, and the group's name as GROUP_NAME.
// Only the values live here; each window lays them out with its report layer.

#include <QString>

#include <vector>

#include "people/group_list_files.h"

namespace zento {

inline constexpr char Group_List_Template[] = "gr_print.frf";

// One customer's row: IS_SHARE is "*" for a sharer, " " otherwise.
TGroup_List_Row Group_List_Row(const QString& name, const QString& room_text, bool is_share);

// The value of a "[NAME]" field of the printout at record `row` (from 0): true with the
// value for GROUP_NAME (any row) and for a row's NAME, RoomName and IS_SHARE; false for
// any other name or a row outside the list.
bool Group_List_Value(const QString& field, int row, const QString& group_name,
                      const std::vector<TGroup_List_Row>& rows, QString& value);

}  // namespace zento
