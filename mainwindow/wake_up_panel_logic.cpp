/*
 * Keeps the panel's texts and today's calls as ready-made rows, and reports changes through two
 * callbacks. Wakeup_Refresh takes the posted refreshes and drops them while Hold is above 0 or the
 * window is being destroyed; Setup_Wakeup_Panel and Fill_Wakeup_Rows do not ask. Each method
 * leaves at least one row in rows_, which lets front() be used without a check. Stored call
 * pointers are looked up in Wake_Up_List before they are followed.
 */
#include "mainwindow/wake_up_panel_logic.h"

#include <algorithm>

#include "core/language.h"
#include "core/notices/wake_up.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "mainwindow/wake_up_step_logic.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

const TLang_Triple Wake_Up_Caption = {"Wake up", "Αφυπνίσεις", "Weckrufe"};
const TLang_Triple Wake_Up_Daily = {"Daily", "Καθημερινά", "Taeglich"};
const std::array<TLang_Triple, Wake_Up_Columns> Wake_Up_Headers = {{
    {" ", " ", " "},
    {"Time", "Ωρα", "Uhr"},
    {"STATUS", "ΚΑΤΑΣΤΑΣΗ", "STATUS"},
    {"Comments", "Παρατηρήσεις", "Kommentare"},
    {"Time left", "Σε πόση ώρα", "Restzeit"},
}};

QString Wake_Up_Time_Left(const TWake_Up_Rec& call, bool chained) {
  const QString left = Seconds_To_HMS_Str(call.HOURS_LEFT * 3600 + call.SECS_LEFT);
  return chained ? QStringLiteral("+") + left : left;
}

bool Wake_Up_Rings_Today(const TWake_Up_Rec& call, TDateTime today) {
  return call.DAILY || Date_Of(call.HMERA_ORA) == Date_Of(today);
}

}  // namespace

QString Wake_Up_Caption_Text() { return Active_Text(Wake_Up_Caption); }

QString Wake_Up_Day_Text(TDateTime today) {
  return Format_Date_Time(QStringLiteral("dddd"), today) + Format_Date_Time(QStringLiteral(" d/m/yyyy"), today);
}

TWake_Up_Cells Wake_Up_Header_Texts() {
  TWake_Up_Cells texts;
  for (int col = 0; col < Wake_Up_Columns; ++col) texts[col] = Active_Text(Wake_Up_Headers[col]);
  return texts;
}

TWake_Up_Cells Wake_Up_Row_Texts(const TWake_Up_Rec& call, bool chained) {
  TWake_Up_Cells cells;
  cells[0] = call.ROOM ? call.ROOM->TITLE : QStringLiteral(" ");
  // Here m is the month, as in the date formats, so the minutes are nn.
  cells[1] = Format_Date_Time(QStringLiteral("hh:nn"), call.HMERA_ORA);
  cells[2] = call.DAILY ? Active_Text(Wake_Up_Daily) : Format_Date_Time(QStringLiteral("dddd d/m/yyyy"), call.HMERA_ORA);
  cells[3] = call.MSG;
  cells[4] = Wake_Up_Time_Left(call, chained);
  return cells;
}

void TWake_Up_Panel_Logic::Setup_Wakeup_Panel(bool rebuild, TDateTime today) {
  ++Hold;
  caption_ = Wake_Up_Caption_Text();
  day_label_ = Wake_Up_Day_Text(today);
  header_ = Wake_Up_Header_Texts();
  if (rebuild) rows_.assign(1, TWake_Up_Row{});
  // Lowered before the callbacks run, so a refresh they cause is not dropped.
  --Hold;
  Texts_Changed();
  if (rebuild) Fill_Wakeup_Rows(today);
}

void TWake_Up_Panel_Logic::Fill_Wakeup_Rows(TDateTime today) {
  ++Hold;
  const int remembered = current_row_;
  rows_.clear();
  for (TWake_Up_Rec* call : Wake_Up_List) {
    if (!call || !Wake_Up_Rings_Today(*call, today)) continue;
    // rows_ is still empty for the first call taken, so only the later ones get the "+".
    rows_.push_back({call, Wake_Up_Row_Texts(*call, !rows_.empty())});
  }
  if (rows_.empty()) rows_.push_back({});
  // With three rows a remembered 5 becomes min(3, 5) = 3; a remembered row still in range stays.
  current_row_ = std::max(1, std::min(Row_Count() - 1, remembered));
  --Hold;
  Rows_Changed();
}

TWake_Up_Rec* TWake_Up_Panel_Logic::Row_Call(int row) const {
  if (row < 1 || row > static_cast<int>(rows_.size())) return nullptr;
  TWake_Up_Rec* call = rows_[row - 1].Entry;
  // The lookup compares addresses only, so a freed call is not read.
  return call && Wake_Up_List.contains(call) ? call : nullptr;
}

bool TWake_Up_Panel_Logic::Refresh_First_Row() {
  TWake_Up_Row& first = rows_.front();
  if (!first.Entry || !Wake_Up_List.contains(first.Entry)) return false;
  first.Cells[3] = first.Entry->MSG;
  first.Cells[4] = Wake_Up_Time_Left(*first.Entry, false);
  return true;
}

bool TWake_Up_Panel_Logic::Wakeup_Refresh(uintptr_t kind, TDateTime today) {
  if (Destroying || Hold > 0) return false;
  switch (kind) {
    case Wakeup_Refresh_Tick:
      // A tick counts as handled even when row 1 had no call to update.
      if (Refresh_First_Row()) Rows_Changed();
      return true;
    case Wakeup_Refresh_Rebuild:
      Fill_Wakeup_Rows(today);
      return true;
    case Wakeup_Refresh_Rang: {
      TWake_Up_Row& first = rows_.front();
      // Row 1 goes only when it shows the call that left the list; a row of a call that
      // is still there (the rows were built again meanwhile) stays.
      if (first.Entry && Wake_Up_List.contains(first.Entry)) {
        Fill_Wakeup_Rows(today);
        return true;
      }
      // A sole row is emptied instead of erased, which keeps rows_ from becoming empty.
      if (rows_.size() < 2)
        first = TWake_Up_Row{};
      else
        rows_.erase(rows_.begin());
      // The current row keeps its number, not its call: of three rows, 3 becomes 2, while 2 stays
      // 2 and now shows the next call.
      current_row_ = std::max(1, std::min(Row_Count() - 1, current_row_));
      // The new first row was built as a chained one; this takes its "+" away and reads the
      // present time left.
      Refresh_First_Row();
      Rows_Changed();
      return true;
    }
    case Wakeup_Refresh_New_Day:
      caption_ = Wake_Up_Caption_Text();
      day_label_ = Wake_Up_Day_Text(today);
      Texts_Changed();
      Fill_Wakeup_Rows(today);
      return true;
    default:
      return false;
  }
}

void TWake_Up_Panel_Logic::Time_Changed(TDateTime today) {
  day_label_ = Wake_Up_Day_Text(today);
  Texts_Changed();
}

TWake_Up_Panel_Logic::TClock_Click TWake_Up_Panel_Logic::BTN_CLOCKClick(bool visible) {
  if (visible) {
    ++Hold;
    return {false, false};
  }
  // Hiding added one hold and showing takes one back. From 2 it drops to 1: the panel is shown,
  // but without a rebuild, since refreshes are still held.
  Hold = std::max(0, Hold - 1);
  return {true, Hold == 0};
}

void TWake_Up_Panel_Logic::Rows_Changed() {
  if (On_Rows_Changed) On_Rows_Changed();
}

void TWake_Up_Panel_Logic::Texts_Changed() {
  if (On_Texts_Changed) On_Texts_Changed();
}

}  // namespace zento
