#pragma once
// What the wake-up panel `Panel4` shows, without widgets: its caption, the day label, the
// header of `Wk_Grid1` and its rows (the calls of Wake_Up_List that ring today: the daily
// ones and the one-off calls of today, in list order), and how message 1596 changes them.
// The panel is not refreshed while its hold counter is above 0 (hidden, or rebuilding).
//
// A row keeps its call by pointer; it is read only while the call is still in the list,
// since a posted refresh can arrive after the call was removed and freed.
//
// Main thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/date_time.h"

namespace zento {

struct TWake_Up_Rec;

constexpr int Wake_Up_Columns = 5;
using TWake_Up_Cells = std::array<QString, Wake_Up_Columns>;

// One row of the grid below its header; an empty row has no call.
struct TWake_Up_Row {
  TWake_Up_Rec* Entry = nullptr;
  TWake_Up_Cells Cells;
};

// The texts in the active language.
QString Wake_Up_Caption_Text();
// The long day name and " d/m/yyyy" of the day.
QString Wake_Up_Day_Text(TDateTime today);
TWake_Up_Cells Wake_Up_Header_Texts();
// A call's row: room title, "hh:mm", "Daily" or its date, its message, its time left
// ("+" in front when counted from the call before it).
TWake_Up_Cells Wake_Up_Row_Texts(const TWake_Up_Rec& call, bool chained);

class TWake_Up_Panel_Logic {
 public:
  // The panel hold counter.
  int Hold = 0;
  // The window is being destroyed: no refresh any more.
  bool Destroying = false;

  const QString& Caption() const { return caption_; }
  const QString& Day_Label() const { return day_label_; }
  const TWake_Up_Cells& Header() const { return header_; }
  // Rows 1 .. of the grid (at least one, maybe empty).
  const std::vector<TWake_Up_Row>& Rows() const { return rows_; }
  int Row_Count() const { return static_cast<int>(rows_.size()) + 1; }
  // The grid's current row (1 ..).
  int Current_Row() const { return current_row_; }
  void Set_Current_Row(int row) { current_row_ = row; }
  // The call of a grid row (1 ..) while it is still in the list; null otherwise.
  TWake_Up_Rec* Row_Call(int row) const;

  // Captions and header; with rebuild the rows are filled again.
  void Setup_Wakeup_Panel(bool rebuild, TDateTime today);
  void Fill_Wakeup_Rows(TDateTime today);
  // Message 1596; false when it changed nothing (held, destroying, an unknown kind).
  bool Wakeup_Refresh(uintptr_t kind, TDateTime today);
  // The system clock was set: the day label for the new date.
  void Time_Changed(TDateTime today);

  // BTN_CLOCK: what the click does to the panel, which is shown (true) or hidden.
  struct TClock_Click {
    bool Show = false;
    bool Post_Rebuild = false;  // 1596 with kind 2
  };
  TClock_Click BTN_CLOCKClick(bool visible);

  // The rows, or only the texts, changed: the grid follows.
  std::function<void()> On_Rows_Changed;
  std::function<void()> On_Texts_Changed;

 private:
  // Columns 3 and 4 of row 1 again, when it still shows a call of the list.
  bool Refresh_First_Row();
  void Rows_Changed();
  void Texts_Changed();

  QString caption_;
  QString day_label_;
  TWake_Up_Cells header_;
  std::vector<TWake_Up_Row> rows_{TWake_Up_Row{}};
  int current_row_ = 1;
};

}  // namespace zento
