#pragma once
// TWake_Up_Panel: the wake-up panel `Panel4` at the bottom of the main window's work area:
// the caption `Wk_Caption_Label`, the analog clock `AMClock1` and the day label
// `Wk_Day_Day_Label` at its left, and the calls of the day in `Wk_Grid1` (room, time,
// daily or date, message, time left). What it shows is TWake_Up_Panel_Logic's
// (wake_up_panel_logic.h); the panel follows its changes.

#include <QFrame>

#include <functional>

namespace zento {

class TAMClock;
class TMyLabel;
class TMyStringGrid;
class TWake_Up_Panel_Logic;
struct TWake_Up_Rec;

class TWake_Up_Panel : public QFrame {
 public:
  TWake_Up_Panel(TWake_Up_Panel_Logic& logic, QWidget* parent = nullptr);

  TMyLabel* Wk_Caption_Label = nullptr;
  TMyLabel* Wk_Day_Day_Label = nullptr;
  TAMClock* AMClock1 = nullptr;
  TMyStringGrid* Wk_Grid1 = nullptr;

  // A click on a row of Wk_Grid1 (after the row became the current one): the call the
  // row shows (null for the header or an empty row) and the mouse button.
  std::function<void(const TWake_Up_Rec* call, Qt::MouseButton button)> On_Row_Click;

  static constexpr int Panel_Height = 132;

 private:
  void Texts_Changed();
  void Rows_Changed();
  void Wk_Grid1ColRowClick(int col, int row, Qt::MouseButton button);

  TWake_Up_Panel_Logic& logic_;
};

}  // namespace zento
