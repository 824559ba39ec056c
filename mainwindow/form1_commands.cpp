// TForm1: the commands of the room grids' bar (new devices, event log, network setup,
// printouts), of the bar's menu (staff list, operators, About) and of the status bar
// (the terminal list), the debug panel's state labels and the hint panel.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include "components/control_hint.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "components/rx_speed_button.h"
#include "database/services/message_box.h"
#include "devicelink/network/station_sockets.h"
#include "mainwindow/station_flags.h"
#include "mainwindow/debug_panel.h"
#include "mainwindow/form1.h"
#include "mainwindow/views/live_grid.h"
#include "mainwindow/main_commands_logic.h"
#include "mainwindow/modal_window_scope.h"
#include "mainwindow/room_commands_logic.h"
#include "mainwindow/room_grids.h"
#include "mainwindow/room_rows_logic.h"
#include "mainwindow/services/admin_windows.h"
#include "mainwindow/services/device_windows.h"
#include "mainwindow/services/operator_rights.h"
#include "mainwindow/services/people_windows.h"
#include "mainwindow/services/room_windows.h"
#include "mainwindow/station_link.h"
#include "mainwindow/station_link_window.h"
#include "platform/message_ids.h"

namespace zento {

namespace form1_commands {

// The menu's font; its Greek texts are Unicode, so the font's family is all that is set.
const char* const Menu_Font_Family = "Verdana";

bool Command_Allowed(TMain_Command command) {
  const std::optional<int> right = Main_Command_Right(command);
  return !right || CheckRights({*right});
}

// The network setup phase for as long as the setup window is open, also when it throws:
// left on, discovery would never reopen.
class TNetwork_Setup_Scope {
 public:
  TNetwork_Setup_Scope() { Station_Flags().Set_Network_Setup_Phase(true); }
  ~TNetwork_Setup_Scope() { Station_Flags().Set_Network_Setup_Phase(false); }
  TNetwork_Setup_Scope(const TNetwork_Setup_Scope&) = delete;
  TNetwork_Setup_Scope& operator=(const TNetwork_Setup_Scope&) = delete;
};

// What the window hears from the whole application for its commands: the hints, going
// to Hint_Panel in place of the status bar's own message, and Terminals_Img's click.
class TCommand_Events : public QObject {
 public:
  TCommand_Events(TForm1& form, QObject* parent = nullptr) : QObject(parent), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::StatusTip) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == &form_) {
        form_.Hint_Panel->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
      }
    }
    // A control whose hint has no long part of its own: the hint is its own long part.
    // (One with a long part hears it as its status tip above.)
    if (event->type() == QEvent::Enter) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == &form_ && widget->statusTip().isEmpty() && !widget->toolTip().isEmpty())
        form_.Hint_Panel->setText(widget->toolTip());
    }
    if (watched == form_.Terminals_Img && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      form_.Terminals_ImgClick();
      return true;
    }
    return false;
  }

 private:
  TForm1& form_;
};

}  // namespace form1_commands

void TForm1::Install_Commands() {
  TRoom_Grids& grids = *room_grids_;
  // Each button joins the bar right of the last, with the short part of its hint beside it.
  const auto add_button = [&grids](const char* name, int glyph, const QString& hint) {
    TRxSpeedButton* button = TRoom_Grids::New_Bar_Button(grids.BtnContainer, name, glyph, QString());
    Set_Control_Hint(button, hint);
    grids.Add_Bar_Button(button);
    return button;
  };
  BTN_NEW_ROOMS = add_button("BTN_NEW_ROOMS", Glyph_New_Devices, QString());
  connect(BTN_NEW_ROOMS, &QAbstractButton::clicked, this, [this] { BTN_NEW_ROOMSClick(); });
  BOOK_BTN = add_button("BOOK_BTN", Glyph_Event_Log, QString());
  connect(BOOK_BTN, &QAbstractButton::clicked, this, [this] { BOOK_BTNClick(); });
  XSET_Btn = add_button("XSET_Btn", Glyph_Network_Setup, QString());
  connect(XSET_Btn, &QAbstractButton::clicked, this, [this] { XSET_BtnClick(); });
  Print_Btn = add_button("Print_Btn", Glyph_Printouts, QString());
  // On the mouse's release, as the printouts open from a press that lets go anywhere.
  connect(Print_Btn, &QAbstractButton::released, this, [this] { Print_BtnMouseUp(); });

  QMenu* menu = grids.TBXPopupMenu1;
  Staff_List_Item = menu->addAction(QString());
  Staff_List_Item->setObjectName(QStringLiteral("Staff_List_Item"));
  connect(Staff_List_Item, &QAction::triggered, this, [this] { Staff_List_ItemClick(); });
  Users_TBXItem = menu->addAction(QString());
  Users_TBXItem->setObjectName(QStringLiteral("Users_TBXItem"));
  connect(Users_TBXItem, &QAction::triggered, this, [this] { Users_TBXItemClick(); });
  AboutItem = menu->addAction(QString());
  AboutItem->setObjectName(QStringLiteral("AboutItem"));
  connect(AboutItem, &QAction::triggered, this, [this] { AboutItemClick(); });
  QFont menu_font = menu->font();
  menu_font.setFamily(QString::fromLatin1(form1_commands::Menu_Font_Family));
  menu->setFont(menu_font);
  Update_Users_Item();
  Apply_Command_Texts();

  link_window_->On_Update_New_Devices_Button = [this] { Update_New_Devices_Button(); };
  Panel2->OnStateLabelDblClick = [this] { tcp_DM_State_LabelDblClick(); };
  commands_events_ = std::make_unique<form1_commands::TCommand_Events>(*this);
  qApp->installEventFilter(commands_events_.get());
}

QRect TForm1::Room_Grid_Header_Rect(QWidget*& owner) const {
  TLive_Grid* grid = room_grids_->Grid1;
  if (grid->isVisible() && Grid_Rooms_List.Count() > 0) {
    owner = grid;
    return grid->Cell_Rect_In_Widget(1, 0);
  }
  owner = grid->parentWidget();
  return grid->geometry();
}

void TForm1::Apply_Command_Texts() {
  if (!BOOK_BTN) return;  // before the commands are installed
  const auto text = [](TCommand_Text which) { return Command_Text(which, Language_Index); };
  Set_Control_Hint(BOOK_BTN, text(TCommand_Text::Book_Hint));
  Set_Control_Hint(XSET_Btn, text(TCommand_Text::Network_Setup_Hint));
  Set_Control_Hint(Print_Btn, text(TCommand_Text::Printouts_Hint));
  if (CONFIGURE_BTN) Set_Control_Hint(CONFIGURE_BTN, Configure_Button_Hint(Language_Index));
  Staff_List_Item->setText(text(TCommand_Text::Staff_List));
  Users_TBXItem->setText(text(TCommand_Text::Users));
  AboutItem->setText(text(TCommand_Text::About));
  Update_New_Devices_Button();
}

void TForm1::Update_New_Devices_Button() {
  const int count = static_cast<int>(New_Devices_List.Count());
  BTN_NEW_ROOMS->setEnabled(count > 0);
  Set_Control_Hint(BTN_NEW_ROOMS, New_Devices_Hint(count, Language_Index));
}

void TForm1::Update_Users_Item() { Users_TBXItem->setVisible(Settings.MULTI_USER); }

void TForm1::BTN_NEW_ROOMSClick() {
  if (!form1_commands::Command_Allowed(TMain_Command::New_Rooms)) return;
  TModal_Window_Scope modal;
  QWidget* bar = room_grids_->BtnContainer;
  const TNew_Devices_Result_Steps steps = New_Devices_Result_Steps(Room_Windows().Show_New_Rooms(bar, bar->rect()));
  if (steps.resort_and_rebuild_rows) {
    Sort_Grid_Rooms(TRoom_Sort::Rooms_Asc);  // by title, whatever the grid's own order
    room_grids_->Update_Room_Grid_Rows(true, true);
  }
  if (steps.room_count_labels) room_grids_->Update_Filter_Label();
  Update_New_Devices_Button();
  if (steps.special_rows_and_key_buttons) {
    room_grids_->Update_Special_Grid_Rows();
    if (Station.Update_Key_Buttons) Station.Update_Key_Buttons();
  }
}

void TForm1::BOOK_BTNClick() {
  if (!form1_commands::Command_Allowed(TMain_Command::Book)) return;
  if (!DB_INIT) {
    Message_Box().Show_Message(Database_Lost_Text(Language_Index), Database_Error_Caption(Language_Index),
                               Msg_Icon_Error);
    return;
  }
  TModal_Window_Scope modal;
  Admin_Windows().Show_Log_Form();
}

void TForm1::XSET_BtnClick() {
  if (!form1_commands::Command_Allowed(TMain_Command::Network_Setup)) return;
  TModal_Window_Scope modal;
  // The setup window speaks to the modules on their setup port; discovery waits meanwhile
  // and the connection threads skip their no-data check.
  {
    form1_commands::TNetwork_Setup_Scope setup_phase;
    if (station_link_ && station_link_->Sockets()) station_link_->Sockets()->Modules().Close_UDP();
    QWidget* owner = nullptr;
    const QRect rect = Room_Grid_Header_Rect(owner);
    Device_Windows().Show_Xport_Data(owner, rect);
  }
  PostMessage(mainWindowHandle(), WM_OPEN_UDP_DISCOVERY, 0, 0);
}

void TForm1::Print_BtnMouseUp() { Admin_Windows().Show_Printouts_Form(); }

void TForm1::Staff_List_ItemClick() {
  if (!form1_commands::Command_Allowed(TMain_Command::Staff_List)) return;
  TModal_Window_Scope modal;
  TLive_Grid* grid = room_grids_->Grid1;
  People_Windows().Show_All_Staff(grid, grid->Cell_Rect_In_Widget(1, 0));
}

void TForm1::Users_TBXItemClick() {
  if (!form1_commands::Command_Allowed(TMain_Command::Users)) return;
  TModal_Window_Scope modal;
  People_Windows().Show_Users_Form();
}

void TForm1::AboutItemClick() { Admin_Windows().Show_About_Box(); }

void TForm1::Terminals_ImgClick() {
  Device_Windows().Select_Terminal(this, QRect(Terminals_Img->mapTo(this, QPoint(0, 0)), Terminals_Img->size()),
                                   true, Settings.PC_IP, false);
}

void TForm1::tcp_DM_State_LabelDblClick() {
  if (Station.Log_Workstations) Station.Log_Workstations();
}

}  // namespace zento
