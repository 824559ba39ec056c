/*
 * Holds the rows behind the events grid, works out how a line looks and decides when the selection
 * goes back to the top. A new line passes through trimming, insertion and On_Rows_Changed, and
 * only then is the selection settled. rows_ keeps at least one entry between calls, a null one
 * standing for the empty list. The callbacks run after the method's own hold on list_lock_ has
 * ended.
 */
#include "mainwindow/views/events_list_logic.h"

#include <algorithm>
#include <utility>

#include "core/device_kinds.h"
#include "core/language.h"
#include "components/msg_box_logic.h"

namespace zento {

namespace {

const TLang_Triple Clear_Question = {"Clear Events list? (not from disk)",
                                     "Θα διαγραφεί η λίστα συμβάντων\r(μόνο από την οθόνη).\rΝα συνεχίσω;",
                                     "Ereignisliste wird geloescht\r(Nur vom Display)!\rWeiter?"};
const TLang_Triple Clear_Caption = {"DELETE EVENTS", "ΔΙΑΓΡΑΦΗ ΣΥΜΒΑΝΤΩΝ", "EREIGNISSE LOESCHEN"};

}  // namespace

TEvent_Line_Look Event_Line_Look(const TGS_Object& line) {
  constexpr uint32_t Silver = 0xC0C0C0;
  constexpr uint32_t Yellow = 0x00FFFF;
  constexpr uint32_t Room_Band = 0xF7F0F7;  // 16249079, a light lilac
  constexpr int Extra_Shown = 12;
  TEvent_Line_Look look;
  look.Title_Color = line.DEVICE_KIND == -1 ? Silver : line.DEVICE_KIND == XPORT_ROOM ? Room_Band : Yellow;
  look.Title = line.ROOM_LABEL;
  look.Date = line.DATE_STR;
  look.Time = line.TIME_STR;
  look.Word_Wrap = line.EXTRA_TEXT.isEmpty();
  // An extra text "ABCDEFGHIJKLMNOP" gives the name, a line break and "ABCDEFGHIJKL".
  look.Event_Text = look.Word_Wrap ? line.EVENT_NAME : line.EVENT_NAME + QLatin1Char('\n') + line.EXTRA_TEXT.left(Extra_Shown);
  return look;
}

TEvents_List::TEvents_List(std::function<int()> max_lines, int return_ticks)
    : max_lines_(std::move(max_lines)), return_ticks_(return_ticks) {
  rows_.emplace_back();
}

TEvents_List::~TEvents_List() = default;

const TGS_Object* TEvents_List::Line(int row) const {
  return row >= 0 && row < Row_Count() ? rows_[static_cast<size_t>(row)].get() : nullptr;
}

void TEvents_List::Select(int row) {
  if (row_ == row) return;
  row_ = row;
  if (On_Row_Changed) On_Row_Changed();
}

void TEvents_List::Add_Line(std::unique_ptr<TGS_Object> line) {
  if (!line || destroying_) return;
  // Read before On_Rows_Changed, whose listener may move row_ through Set_Row.
  const int selected = row_;
  {
    std::lock_guard lock(list_lock_);
    // A list of fewer than one line cannot take the new one: at least one is kept.
    const int most = std::max(1, max_lines_ ? max_lines_() : 1);
    while (Row_Count() >= most) rows_.pop_back();
    // The lone null row is replaced, not pushed down, or it would stay as a blank line under the
    // first event.
    if (Row_Count() == 1 && !rows_.front())
      rows_.front() = std::move(line);
    else
      rows_.insert(rows_.begin(), std::move(line));
  }
  if (On_Rows_Changed) On_Rows_Changed();

  if (selected <= 0 || selected >= Row_Count()) {
    return_counter_ = 0;
    // Select(0) returns early when row 0 is already selected, so the callback is called directly:
    // the row number is the same but its line is new.
    if (selected == 0) {
      // The new line is the selected one.
      if (On_Row_Changed) On_Row_Changed();
    } else {
      Select(0);
    }
  }
}

void TEvents_List::Clear() {
  {
    std::lock_guard lock(list_lock_);
    rows_.clear();
    rows_.emplace_back();
  }
  if (On_Rows_Changed) On_Rows_Changed();
}

void TEvents_List::GS_Clear_ItemClick() {
  if (destroying_) return;
  if (Message_Box().Show_Message(Active_Text(Clear_Question), Active_Text(Clear_Caption),
                                 Msg_Set_Yes_No + Msg_Default_Button2 + Msg_Icon_Question) == mrYes)
    Clear();
}

void TEvents_List::GS_GridColRowClick(int col, int row, bool left_button) {
  return_counter_ = 0;
  if (!left_button || col != 0) return;
  const TGS_Object* line = Line(row);
  if (line && On_Show_Room) On_Show_Room(line->ROOM_AA);
}

void TEvents_List::Events_Back_To_Top() {
  if (row_ <= 0) return;
  // The count is raised before the test: with return_ticks_ 30 the thirtieth tick moves the
  // selection.
  if (++return_counter_ >= return_ticks_) {
    return_counter_ = 0;
    Select(0);
  }
}

}  // namespace zento
