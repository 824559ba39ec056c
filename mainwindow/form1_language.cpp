// The main window's language menu and the texts it puts on the window.
#include "mainwindow/form1.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include "components/language_change.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/views/events_grid.h"
#include "mainwindow/main_commands_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/station_start_logic.h"
#include "mainwindow/station_wake_ups.h"
#include "mainwindow/wake_up_panel_logic.h"
#include "mainwindow/wake_up_step_logic.h"
#include "platform/message_ids.h"
#include "platform/messages.h"

namespace zento {

void TForm1::Build_Language_Menu() {
  Lang_popmenu = new QMenu(this);
  Lang_popmenu->setObjectName(QStringLiteral("Lang_popmenu"));
  // One item is ticked: the active language's.
  auto* group = new QActionGroup(Lang_popmenu);
  group->setExclusive(true);
  const auto item = [this, group](const char* name, const QString& caption, int tag) {
    QAction* action = Lang_popmenu->addAction(caption);
    group->addAction(action);
    action->setObjectName(QString::fromLatin1(name));
    action->setCheckable(true);
    action->setData(tag);
    connect(action, &QAction::triggered, this, [this, tag] { Language_Item_Click(tag); });
    return action;
  };
  Lang_English_Item = item("Lang_English_Item", QStringLiteral("English"), 0);
  Lang_Greek_Item = item("Lang_Greek_Item", QStringLiteral("Ελληνικά"), 1);
  Lang_Deutsch_Item = item("Lang_Deutsch_Item", QStringLiteral("Deutsch"), 2);
  Lang_Image->installEventFilter(this);
}

void TForm1::Language_Item_Click(int tag) {
  const std::optional<int> language = Language_Item_Change(tag, Language_Index);
  if (!language) return;
  // Every window of the program hears the change; the main window's own texts follow.
  Switch_Language(*language);
  layouts_.Language = *language;
  Apply_Language_Texts();
  if (room_grids_) room_grids_->Update_Room_Counters();
  Write_Layouts_Language(Program_Folder + QStringLiteral("Layouts.ini"), *language);
}

void TForm1::Apply_Language_Texts() {
  const int language = Language_Index <= 2 ? Language_Index : 0;
  Show_Bitmap(Lang_Image, Language_Flag_Name(language));
  for (QAction* action : {Lang_English_Item, Lang_Greek_Item, Lang_Deutsch_Item})
    action->setChecked(action->data().toInt() == language);
  if (Panel2) Panel2->Apply_Language(language);
  Apply_Command_Texts();
  // Each part of the window re-sets its own texts.
  if (room_grids_) room_grids_->Apply_Language_Texts();
  if (GS_Grid) {
    GS_Grid->Apply_Language_Texts();
    if (QWidget* events_panel = GS_Grid->parentWidget()) events_panel->setWindowTitle(TEvents_Grid::Title_Text());
  }
  if (wake_ups_) {
    wake_ups_->Setup_Wakeup_Panel(false);
    // The calls' rows (their day words) follow at once, not only at the next refresh.
    wake_ups_->Handle_Message(WM_WAKEUP_REFRESH, Wakeup_Refresh_Rebuild, 0);
    if (BTN_CLOCK) BTN_CLOCK->setToolTip(Wake_Up_Caption_Text());
  }
}

}  // namespace zento
