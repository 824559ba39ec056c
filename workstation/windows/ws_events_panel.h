#pragma once
// TWs_Events_Panel: the right-hand panel `Panel1` of the workstation's main window with
// its caption ("Συμβάντα") and the events list `GS_Grid` (the shared grid of
// mainwindow/views/events_grid.h) over the window's TWs_Events_List.

#include <QFrame>

class QLabel;

namespace zento {
class TEvents_Grid;
}

namespace zento::ws {

class TWs_Events_List;

class TWs_Events_Panel : public QFrame {
 public:
  static constexpr int Panel_Width = 190;

  explicit TWs_Events_Panel(TWs_Events_List& list, QWidget* parent = nullptr);

  // The caption and the popup item in the active language.
  void Apply_Language_Texts();

  QLabel* Caption = nullptr;
  TEvents_Grid* GS_Grid = nullptr;
};

}  // namespace zento::ws
