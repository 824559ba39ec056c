/*
 * Decides how the groups window behaves from plain values passed in, with no state kept between
 * calls. The tree asks for the order of two lines and a name's colour, the toolbar for its enabled
 * items, and the editors for an input check and the list of rooms to offer. The input checks also
 * write to their argument: an empty departure is filled in, so the caller should store the checked
 * input.
 */
#include "people/group_rules.h"

#include <algorithm>
#include <cmath>

#include "people/staff_list_rules.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

int Sign(double value) { return value < 0 ? -1 : value > 0 ? 1 : 0; }

char16_t Fold_Ascii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The whole part of a TDateTime is the day and the fraction the time: 45000.75, six in the
// evening, gives 45000.
TDateTime Date_Part(TDateTime at) { return std::floor(at); }

}  // namespace

QString Group_Sort_Name(const TGroup_Tree_Line& group) {
  if (!group.Is_Auto_PMS) return group.Name;
  return QStringLiteral("PMS ") + Format_Date_Time(QStringLiteral("yyyymmdd"), group.Arrival);
}

int Compare_Ascii_No_Case(const QString& a, const QString& b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = Fold_Ascii(a[i].unicode());
    const char16_t y = Fold_Ascii(b[i].unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  // When one text begins with the other, the shorter comes first: "Ann" against "Anna" gives -1.
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

int Compare_Tree_Lines(int column, const TGroup_Tree_Line& a, const TGroup_Tree_Line& b) {
  const bool customers = a.Is_Customer && b.Is_Customer;
  switch (column) {
    case 0: {
      if (!customers) return Compare_Ascii_No_Case(Group_Sort_Name(a), Group_Sort_Name(b));
      const int by_name = Compare_Ascii_No_Case(a.Name, b.Name);
      // The subtraction is done in double because two int32 values far apart would overflow:
      // 2000000000 less -2000000000 is 4000000000.
      return by_name != 0 ? by_name : Sign(static_cast<double>(a.PMS_AA) - b.PMS_AA);
    }
    case 1:
      if (customers) return 0;
      return b.Arrival + b.Arrival_Time > a.Arrival + a.Arrival_Time ? -1 : 1;
    case 2:
      return customers ? Sign(static_cast<double>(a.Persons) - b.Persons) : 0;
    case 3:
      return customers ? Compare_Room_Order(a.Room_Text, b.Room_Text) : 0;
    default:
      return 0;
  }
}

TGroup_Name_Colour Group_Name_Colour(int32_t group_aa, TDateTime arrival, TDateTime business_date) {
  if (group_aa == 0) return TGroup_Name_Colour::Red;
  return Date_Part(arrival) == Date_Part(business_date) ? TGroup_Name_Colour::Green : TGroup_Name_Colour::Blue;
}

TGroups_Tool_Items Groups_Tool_Items(const TGroups_Tool_Facts& facts) {
  // Items start disabled, and the branches below switch on what the focused line allows.
  TGroups_Tool_Items items;
  const bool focused = facts.Focus != TGroups_Focus::None;
  // The lock counts only while the PMS link is on; Prot_Lock alone blocks nothing.
  const bool pms_locked = facts.Prot_Sync && facts.Prot_Lock;
  items.Move_To_Rooms = focused && !pms_locked;
  items.Save = focused;
  items.Cust_New = items.Move_To_Rooms;
  if (facts.Focus == TGroups_Focus::Group) {
    items.Group_New = items.Group_Edit = items.Group_Delete = !facts.Prot_Sync;
    items.Print = true;
  } else if (facts.Focus == TGroups_Focus::Customer) {
    items.Cust_Edit = !pms_locked;
    items.Info = true;
    // Under the lock the debug panel reopens deletion, but not editing or adding.
    items.Cust_Delete = !(pms_locked && !facts.Debug_Panel);
    // Key writing follows Fias_Ckeys and not the lock. Clone and erase are derived from it, so it
    // must be set first.
    items.Write_Key = !(facts.Prot_Sync && facts.Fias_Ckeys);
    items.Clone_Key = facts.Clone_Enab && items.Write_Key;
    items.Erase_Key = items.Write_Key;
    items.Group_New = !facts.Prot_Sync;
  }
  return items;
}

namespace {

// What both editors check of the dates: an empty departure becomes the arrival.
TGroup_Input_Fault Check_Dates(TGroup_Input& input) {
  if (!input.Has_Arrival) return TGroup_Input_Fault::No_Arrival;
  if (!input.Has_Departure) {
    // The departure is filled in before the order test, which it then passes, being equal to the
    // arrival.
    input.Departure = input.Arrival;
    input.Has_Departure = true;
  }
  if (Date_Part(input.Arrival) > Date_Part(input.Departure)) return TGroup_Input_Fault::Arrival_Later;
  return TGroup_Input_Fault::None;
}

}  // namespace

TGroup_Input_Fault Check_Group_Input(TGroup_Input& input) {
  if (input.Name.trimmed().isEmpty()) return TGroup_Input_Fault::No_Name;
  const TGroup_Input_Fault dates = Check_Dates(input);
  if (dates != TGroup_Input_Fault::None) return dates;
  // Times compared to the minute, as the time edits show them.
  const auto minutes = [](TDateTime time) { return std::lround((time - std::floor(time)) * 24 * 60); };
  // Times matter only within one day: in at 14:00 and out at 10:00 fails on the same day and
  // passes with a departure the day after. Equal times pass.
  if (Date_Part(input.Arrival) == Date_Part(input.Departure) && minutes(input.Time_In) > minutes(input.Time_Out))
    return TGroup_Input_Fault::Time_Order;
  return TGroup_Input_Fault::None;
}

TGroup_Input_Fault Check_Cust_Input(TGroup_Input& input) {
  if (input.Name.trimmed().isEmpty()) return TGroup_Input_Fault::No_Name;
  if (!input.Has_Persons) return TGroup_Input_Fault::No_Persons;
  return Check_Dates(input);
}

std::vector<TGroup_Room_Item> Group_Room_Items(const std::vector<TGroup_Room_Facts>& rooms,
                                               const std::vector<TGroup_Room_Taken>& taken, int32_t edited_cust_aa) {
  // The first customer of the group who has the room, 0 for none.
  const auto holder_of = [&](int32_t room_aa) -> int32_t {
    for (const TGroup_Room_Taken& row : taken)
      if (row.Room_AA == room_aa) return row.Cust_AA;
    return 0;
  };
  std::vector<TGroup_Room_Item> items;
  const auto listed = [&](int32_t room_aa) {
    return std::any_of(items.begin(), items.end(), [&](const TGroup_Room_Item& item) { return item.Room_AA == room_aa; });
  };
  for (const TGroup_Room_Facts& room : rooms) {
    if (room.Xport_Type != 0 || room.AA == 0) continue;
    const int32_t holder = holder_of(room.AA);
    // A room held by another customer is dropped; the edited customer's own room stays in the
    // list.
    if (holder != 0 && !(edited_cust_aa != 0 && holder == edited_cust_aa)) continue;
    if (!room.Has_Twin) {
      items.push_back({room.Text, room.AA, room.Number});
      continue;
    }
    // Of the pair 101 and 102, 101 is met first and listed as "101+102"; 102 then finds its twin
    // listed and is skipped. If the edited customer has 102, 101 is skipped because its twin is
    // taken, and the pair appears as "102+101", under the room he holds.
    if (holder_of(room.Twin_AA) != 0 || listed(room.Twin_AA)) continue;
    items.push_back({room.Text + QLatin1Char('+') + room.Twin_Text, room.AA, room.Number});
  }
  // Sorting is by number, not by the shown text, and rooms that compare equal keep the order in
  // which they were given.
  std::stable_sort(items.begin(), items.end(), [](const TGroup_Room_Item& a, const TGroup_Room_Item& b) {
    return Compare_Room_Order(QString::number(a.Number), QString::number(b.Number)) < 0;
  });
  return items;
}

}  // namespace zento
