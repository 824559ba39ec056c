/*
 * Answers the staff windows' questions from plain values: which rows a list shows, what typing
 * finds, how room lists sort and which rooms can be offered. The functions keep no state and can
 * be called in any order; only Compare_Room_Order builds on another one here.
 */
#include "people/staff_list_rules.h"

#include "core/routines/greek_keyboard.h"

namespace zento {

bool Staff_Row_Shown(uint8_t kind, bool picker, int filter) {
  if (kind == 0) return false;
  // Outside a picker the filter is ignored, and filter 3 shows every listed kind, not kind 3
  // alone: kind 1 passes under 3 but not under 2.
  if (!picker || filter == Staff_Filter_All || filter == Staff_Filter_Staff) return true;
  return kind == filter;
}

QString Staff_List_Heading(int filter, bool picker, int language) {
  // The headings have one form in every language.
  (void)language;
  if (picker && filter == Staff_Filter_Cleaners) return QStringLiteral("Cleaners");
  if (picker && filter == Staff_Filter_Maintainers) return QStringLiteral("Maintainers");
  if (picker && filter == Staff_Filter_Staff) return QStringLiteral("Staff");
  return QStringLiteral("ALL PERSONNEL");
}

bool Staff_Search_Matches(const QString& surname_name, const QString& typed) {
  if (typed.isEmpty()) return false;
  const QString name = surname_name.toUpper();
  const QString text = typed.toUpper();
  return name.startsWith(text) || name.startsWith(Latin_To_Greek_Str(text, true)) ||
         name.startsWith(Greek_To_Latin_Str(text, true));
}

TDateTime Staff_Access_Until(int hour, int minute) {
  if (hour == 23 && minute == 59) return Encode_Time(23, 59, 59, 999);
  TDateTime out = 0;
  return Try_Encode_Time(hour, minute, 0, 0, out) ? out : 0;
}

QString Room_Order_Key(const QString& number_text) {
  // "101102" is cut to "101" and padded to "0101", the same key that "101" gets, so the two sort
  // together.
  QString key = number_text.size() > 4 ? number_text.left(number_text.size() / 2) : number_text;
  return key.rightJustified(4, QLatin1Char('0')).toUpper();
}

int Compare_Room_Order(const QString& a, const QString& b) {
  const int by_key = QString::compare(Room_Order_Key(a), Room_Order_Key(b), Qt::CaseInsensitive);
  if (by_key != 0) return by_key;
  // Negative puts a first: "101102" against "101" gives 3 - 6 = -3.
  return static_cast<int>(b.size() - a.size());
}

QString Room_Device_Item_Text(int16_t xport_type, const QString& title, const QString& customer_name,
                              const QString& kind_name) {
  if (xport_type <= 0) return title;
  return customer_name.isEmpty() ? kind_name + title : customer_name;
}

bool Lodging_Room_Offered(const TLodging_Room_Facts& room) {
  if (room.Is_Members_Lodging || room.Xport_Type != 0 || room.Has_Twin || room.Is_Virtual || room.Pms_Controlled)
    return false;
  if (!room.Is_Rented) return true;
  return room.Has_Staff_Key && room.Has_Free_Owner_Slot;
}

}  // namespace zento
