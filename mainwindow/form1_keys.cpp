// The main window's keys: whatever control has the focus, the window sees a key first
// (its filter on the application, form1.cpp) and decides it with form1_keys_logic.h.
#include <QSplitter>

#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/form1_keys_logic.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/room_grids.h"

namespace zento {

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  TWindow_Key_Facts facts = room_grids_ ? room_grids_->Balloon_Facts() : TWindow_Key_Facts{};
  facts.Debug_Panel_Open = Panel2 && Panel2->Is_Open();
  const TWindow_Key decided = Form_Window_Key(key, modifiers, facts, debug_keys_);
  switch (decided.Action) {
    case TWindow_Key_Action::Open_Debug_Panel: Open_Debug_Panel(); break;
    case TWindow_Key_Action::Close_Debug_Panel: Close_Debug_Panel(); break;
    case TWindow_Key_Action::Show_Paranoia_Box: Panel2->Show_Paranoia_Box(); break;
    default: break;
  }
  // The grid runs its own actions and closes its balloons.
  if (room_grids_) room_grids_->Run_Window_Key(decided);
  return decided.Consumed;
}

void TForm1::Close_Debug_Panel() {
  if (Panel2 && Panel2->Is_Open()) Panel2->Close_Panel();
}

void TForm1::Debug_Panel_Open_Changed(bool open) {
  if (open) {
    // The panel takes the bottom of the work area; the special devices make room for it.
    RxSplitter1->setSizes({std::max(RxSplitter1->height() - 260, 100), 260});
    if (room_grids_ && room_grids_->Special_Panel->isVisible()) room_grids_->Toggle_Special_Panel();
  }
  if (room_grids_) room_grids_->Grid1->viewport()->update();
}

}  // namespace zento
