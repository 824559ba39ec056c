/*
 * Builds the workstation's main window and joins it to the link, the encoders and the services
 * behind it. The constructor creates the widgets first and then sets the callbacks of link_, its
 * dispatcher, gate_ and requests_, which write straight into those widgets. Start is a separate
 * step that sets the timers, the encoders and the link going. From then on news comes in three
 * ways: through the callbacks, through window messages in handleMessage, and through the timers,
 * which poll. The pages in the centre share one stack, and Show_Only switches between them.
 * Closing stops the timers and the link; the destructor then takes the parts down in the order of
 * their dependence.
 */
#include "workstation/windows/form1.h"

#include "workstation/windows/ws_grids.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkInterface>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "components/msg_box.h"
#include "components/my_jvht_list_box.h"
#include "core/events/language.h"
#include "core/routines/file_version.h"
#include "core/services/service_slot.h"
#include "platform/message_ids.h"
#include "workstation/services/ws_window_openers.h"
#include "workstation/client_settings.h"
#include "workstation/cur_user.h"
#include "workstation/services/ws_key_writer.h"
#include "workstation/windows/main_requests_windows.h"
#include "workstation/windows/osd.h"
#include "workstation/ws_encoders.h"
#include "workstation/windows/ws_key_cards.h"
#include "workstation/ws_language.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"
#include "workstation/windows/form_minima_wnd.h"
#include "workstation/windows/ws_events_panel.h"
#include "workstation/windows/log_panel.h"
#include "workstation/windows/form_key_read.h"
#include "workstation/windows/form_key_write.h"
#include "workstation/windows/ws_key_card.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws {

namespace {

// The pictures of the status bar: a small tile of the image's number, in the colour of
// its kind, until the data module's image lists give the real pictures.
QPixmap Image_Pixmap(int image) {
  QPixmap pixmap(22, 22);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  static const QColor colours[] = {QColor(0x80, 0x80, 0x80), QColor(0x2E, 0x8B, 0x57), QColor(0x1E, 0x90, 0xFF),
                                   QColor(0xDA, 0xA5, 0x20), QColor(0xB2, 0x22, 0x22)};
  // The five colours repeat: image 6 takes the one at index 1, the green. The number must not be
  // negative, as the remainder would then index before the array.
  painter.setBrush(colours[image % 5]);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(1, 1, 20, 20, 4, 4);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(10);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, QString::number(image));
  return pixmap;
}

// The object name is what style sheets and findChild go by, so it has to stay the same when the
// caption is changed or translated.
QPushButton* Tool_Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  return button;
}

// Calls `action` on every double click on the watched widget.
class TDouble_Click_Filter final : public QObject {
 public:
  TDouble_Click_Filter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The action runs first and the event then goes on to the widget, since the base class does
    // not swallow it.
    if (event->type() == QEvent::MouseButtonDblClick) action_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> action_;
};

// The main view of the frame: the display and the message box; the login, rights, grids
// and events list are the main window's other windows.
class TForm1_View final : public TWs_Main_View_Service {
 public:
  // Keeps a reference to the form, so it must be taken out of the service slot before the form
  // goes; the destructor of TForm1 does that.
  explicit TForm1_View(TForm1& form) : form_(form) {}
  void Refresh_Room_Grid() override { form_.Refresh_Grids(false); }
  void Refresh_Special_Grid() override { form_.Refresh_Grids(true); }
  void Add_Event_Line(const TSrv_Event_Line& line, int32_t) override { form_.Events_List().Add_Event_Line(line); }
  void Show_OSD_Text(const QString& text, int ms, TOSD_Colour colour) override { form_.Show_OSD_Text(text, ms, colour); }
  void Show_Message(const QString& text) override { Msg_Box(text, QStringLiteral("ZENTO"), 64); }
  // Whether or not operators are in use now, nobody is logged in until a login.
  void Operators_In_Use(bool) override {
    Reset_Cur_User();
    form_.Update_User_Icon();
  }
  // The namespace is written out because the bare name would mean this method and not the
  // variable.
  int32_t Cur_User_AA() const override { return zento::ws::Cur_User_AA; }
  // The rights are the data module's.
  void Load_Rights(const TSrv_Rec& rec) override { form_.dm1->Load_Rights(rec); }
  bool Is_Action_Allowed(int action_id) const override { return form_.dm1->Is_Action_Allowed(action_id); }
  bool Do_Login() override { return form_.Do_Login(); }
  void Log_Out() override { Reset_Cur_User(); }

 private:
  TForm1& form_;
};

}  // namespace

// link_ is given the member program_folder_ and not the parameter, which has been moved from by
// then. Members are initialised in the order of their declaration, so program_folder_ has to stand
// before link_ in the class.
TForm1::TForm1(QString program_folder, QWidget* parent)
    : TFormBase(parent), MessageReceiver(this), program_folder_(std::move(program_folder)), link_(program_folder_) {
  setObjectName(QStringLiteral("Form1"));
  // FormCreate.
  Window_Handles[WIN_MAIN] = handle();
  setMainWindowHandle(handle());
  Install<TDebugLogService>(this);
  view_ = std::make_unique<TForm1_View>(*this);
  Install<TWs_Main_View_Service>(view_.get());
  // Has to exist before Build, which hands *dm1 to the history panel.
  dm1 = std::make_unique<Tdm1>(program_folder_);  // the data module (event history, rights)
  // The operator the rights check reads: the login's.
  dm1->Cur_User = [] { return TCur_User{Cur_User_AA, Cur_User_Is_Admin}; };
  Build();
  Create_Sounds_And_OSD();
  setWindowTitle(Form1_Caption(QStringLiteral("ZENTO Client"), Version_Str_Short()));
  Reset_Client_Settings(program_folder_);
  Load_Client_Settings();
  // Monitor_IO wins when both settings are on. Accept_Client_Panel_Now derives the mode in the
  // same way, so the two places must be changed together.
  IO_Mode = Monitor_IO ? TIO_Mode::Monitor : Normal_IO ? TIO_Mode::Normal : TIO_Mode::Hidden;
  Set_Grid_Columns();
  Refresh_Grids(false);
  Set_Icon(STATUS_BAR_SPEAKER_Img, Mute ? 4 : 3);
  // The first argument is the program itself, so the switch is looked for only when there is a
  // second one; "-debug" is taken as well.
  if (QCoreApplication::arguments().size() > 1 &&
      QCoreApplication::arguments().at(1).compare(QLatin1String("-DEBUG"), Qt::CaseInsensitive) == 0)
    Show_Debug_Panel(true);
  STATUS_BAR_CHIP_Img->hide();
  // language_ has to be set before Set_Language_Texts, because the counters drawn there take their
  // language from it and not from the parameter.
  language_ = Language_Flag;
  Set_Language(language_);
  Set_Language_Texts(language_);

  link_.Computer_Name = QHostInfo::localHostName();
  // An empty text hides the label, which leaves its room in the layout to the grids.
  link_.Show_State = [this](const QString& text) {
    Connect_Label->setText(text);
    Connect_Label->setVisible(!text.isEmpty());
  };
  link_.Session_Started = [this] { Hint_Panel->setText(QStringLiteral("Monitor")); };
  // Takes back what the options record had shown, so that between two sessions no button acts on
  // the options of the last one. The counters go to 0 for the same reason.
  link_.Session_Closed = [this] {
    BtnContainer->hide();
    Update_User_Icon();
    Show_Alive_Counters(0, 0);
    STATUS_BAR_CHIP_Img->hide();
  };
  // The link gives the path of the saved program here; the toolbar button calls the same method
  // with "RESTART" instead.
  link_.Start_Upgrader = [this](const QString& file) { Start_Upgrader(file); };
  TRecord_Dispatcher& dispatcher = link_.Dispatcher();
  dispatcher.Send_Request = [this](const TReq_Bytes& request) { return link_.Send_Request_Rec(request); };
  dispatcher.Show_State = [this](const QString& text) {
    Connect_Label->setText(text);
    Connect_Label->setVisible(!text.isEmpty());
    // Record 3 arrived: the buttons and the operators follow its options.
    BtnContainer->show();
    Users_TBXItem->setVisible(Server_Options.MULTI_USER);
    // The picture shows when CONTR_YES is off. In that state the handlers of BTN_KEY_WRITE and
    // Groups_Btn do nothing, though the buttons themselves stay visible.
    STATUS_BAR_CHIP_Img->setVisible(!Server_Options.CONTR_YES);
    // Build_Client_Panel leaves this box disabled, so it can be ticked only after a station has
    // allowed it.
    Show_Minima_Check->setEnabled(Server_Options.MINIMA_SHO);
    Update_User_Icon();
  };
  dispatcher.Show_Upgrade_Item = [this] { Upgrade_Item->show(); };
  dispatcher.Show_Notice = Show_Notice_For_Room_AA;
  dispatcher.Alive_Counters = [this](int32_t connected, int32_t rooms) { Show_Alive_Counters(connected, rooms); };
  // Asked at each check and not copied, so the gate follows the dispatcher's present state after a
  // reconnect too.
  gate_.Rights_Arrived = [this] { return link_.Dispatcher().Rights_Arrived; };
  gate_.Show_Denied = [](const QString& text, const QString& caption) { Msg_Box(text, caption, 64); };

  // The main window's requests.
  requests_.Send_Request = [this](const TReq_Bytes& request) { return link_.Send_Request_Rec(request); };
  // A plain pointer to a member of this window: gate_ is not owned by requests_ and must not go
  // while requests are still being handled.
  requests_.Gate = &gate_;
  requests_.Log_Debug = [this](const QString& line) { Log_Debug(line); };
  requests_.Debug_Panel_Visible = [this] { return Memo_panel->isVisible(); };
  requests_.Take_Focus = [this] { activateWindow(); };
  Connect_Main_Requests_Windows(requests_, this);
  Connect_Grids();

  // The timers are only prepared here; Start sets them going.
  timer2_.setInterval(200);
  connect(&timer2_, &QTimer::timeout, this, [this] { Timer2_Tick(); });
  sec_timer_.setInterval(1000);
  // The tick is told whether the grids are the page on view, as the events panel stays beside the
  // other pages as well.
  connect(&sec_timer_, &QTimer::timeout, this, [this] { events_.Sec_Timer_Tick(Grids_Panel->isVisible()); });
}

// The order follows who uses whom. key_cards_ was built on *encoders_ and link_, so it goes before
// both; the services are removed while view_ and this window are still whole.
TForm1::~TForm1() {
  Window_Handles[WIN_MAIN] = No_Window;
  key_cards_.reset();
  delete History_Panel;  // its rows use the data module's connection: before the module goes
  History_Panel = nullptr;
  // The same widget as History_Panel, deleted just above, so it is only cleared and not deleted
  // again.
  Log_Panel = nullptr;
  encoders_.reset();  // the USB thread is waited for
  // A callback that the stop leads to can still reach the toolbar and the status bar, because Qt
  // deletes the child widgets only after this body, in the base class.
  link_.Stop();
  Free_Notice_Window();
  Disconnect_Grids();
  Free_Key_Write_Form();  // the key wizards and the key card popup
  Free_Key_Read_Form();
  Free_Key_Card_CS();
  Remove<TWs_Main_View_Service>(view_.get());
  Remove<TDebugLogService>(this);
  releaseHandle();
}

// Lays the window out from top to bottom: toolbar, button row, the pages with the events list
// beside them, debug list, status bar. Texts that depend on the language are left empty or
// provisional here, and Set_Language_Texts fills them in later.
void TForm1::Build() {
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  // The toolbar.
  auto* toolbar = new QFrame(this);
  toolbar->setObjectName(QStringLiteral("TBXToolbar1"));
  toolbar->setFrameShape(QFrame::StyledPanel);
  auto* tools = new QHBoxLayout(toolbar);
  tools->setContentsMargins(4, 2, 4, 2);
  Settings_Item = new QToolButton(toolbar);
  Settings_Item->setObjectName(QStringLiteral("Settings_Item"));
  Settings_Item->setPopupMode(QToolButton::InstantPopup);
  Settings_Menu = new QMenu(Settings_Item);
  // Set_Language_Texts finds these two entries by position, server at 0 and client at 1, so a new
  // entry belongs after them.
  QAction* server_item = Settings_Menu->addAction(QString());
  server_item->setObjectName(QStringLiteral("SERVER_Item"));
  QAction* client_item = Settings_Menu->addAction(QString());
  client_item->setObjectName(QStringLiteral("CLIENT_Item"));
  Settings_Item->setMenu(Settings_Menu);
  connect(server_item, &QAction::triggered, this, [this] { Show_Server_Panel(); });
  connect(client_item, &QAction::triggered, this, [this] { Show_Client_Panel(); });
  Staff_List_Item = new QToolButton(toolbar);
  Staff_List_Item->setObjectName(QStringLiteral("Staff_List_Item"));
  Staff_List_Item->setText(QStringLiteral("Υπάλληλοι"));
  connect(Staff_List_Item, &QToolButton::clicked, this, [this] {
    // The opening is handed to the gate as a callback and not placed after the call, so it is the
    // gate that decides whether and when it runs.
    gate_.Check_Rights({18}, [this] {
      // geometry() counts from the toolbar's corner, and mapTo adds where that corner lies in this
      // window. The opener thus gets a rectangle in the coordinates of the window passed with it.
      const QRect under = Staff_List_Item->geometry().translated(Staff_List_Item->parentWidget()->mapTo(this, QPoint()));
      Ws_Window_Openers().Show_Staff_List(this, under);
    });
  });
  Users_TBXItem = new QToolButton(toolbar);
  Users_TBXItem->setObjectName(QStringLiteral("Users_TBXItem"));
  Users_TBXItem->setText(QStringLiteral("Χειριστές"));
  Users_TBXItem->hide();
  connect(Users_TBXItem, &QToolButton::clicked, this,
          [this] { gate_.Check_Rights({29}, [this] { Ws_Users_Opener().Show_Users(this); }); });
  MoveToRoom_Item = new QToolButton(toolbar);
  MoveToRoom_Item->setObjectName(QStringLiteral("MoveToRoom_Item"));
  MoveToRoom_Item->setText(QStringLiteral("Move to other room"));
  Upgrade_Item = new QToolButton(toolbar);
  Upgrade_Item->setObjectName(QStringLiteral("Upgrade_Item"));
  Upgrade_Item->setText(QStringLiteral("Υπάρχει νέα έκδοση - πατήστε για αναβάθμιση"));
  // Stays hidden until the dispatcher calls Show_Upgrade_Item.
  Upgrade_Item->hide();
  // The text "RESTART" takes the argument in which a download passes the path of the new program.
  connect(Upgrade_Item, &QToolButton::clicked, this, [this] { Start_Upgrader(QStringLiteral("RESTART")); });
  tools->addWidget(Settings_Item);
  tools->addWidget(Staff_List_Item);
  tools->addWidget(Users_TBXItem);
  tools->addWidget(MoveToRoom_Item);
  tools->addWidget(Upgrade_Item);
  tools->addStretch();
  root->addWidget(toolbar);

  // The button row, shown once the station's options arrive.
  BtnContainer = new QFrame(this);
  BtnContainer->setObjectName(QStringLiteral("BtnContainer"));
  auto* buttons = new QHBoxLayout(BtnContainer);
  buttons->setContentsMargins(4, 2, 4, 2);
  BOOK_BTN = Tool_Button(BtnContainer, "BOOK_BTN", QStringLiteral("Ημερολόγιο"), QStringLiteral("Ημερολόγιο συμβάντων"));
  BTN_KEY_WRITE = Tool_Button(BtnContainer, "BTN_KEY_WRITE", QStringLiteral("Κλειδιά"), QStringLiteral("Προγραμματισμός κλειδιών"));
  BTN_KEY_READ = Tool_Button(BtnContainer, "BTN_KEY_READ", QStringLiteral("Ανάγνωση"), QStringLiteral("Ανάγνωση κλειδιού από QUARLEN"));
  Print_Btn = Tool_Button(BtnContainer, "Print_Btn", QStringLiteral("Εκτυπώσεις"), QStringLiteral("Εκτυπώσεις"));
  Groups_Btn = Tool_Button(BtnContainer, "Groups_Btn", QStringLiteral("Groups"), QStringLiteral("Groups"));
  SPECIAL_BTN = Tool_Button(BtnContainer, "SPECIAL_BTN", QStringLiteral("Συσκευές"), QStringLiteral("Λίστα ειδικών συσκευών π.χ. QUARLEN"));
  Sound_Btn = Tool_Button(BtnContainer, "Sound_Btn", QStringLiteral("Ηχος"), QStringLiteral("Ηχος"));
  Sound_Btn->hide();
  // Both key buttons stay off until Set_Encoder_State reports an encoder.
  BTN_KEY_WRITE->setEnabled(false);
  BTN_KEY_READ->setEnabled(false);
  connect(BOOK_BTN, &QPushButton::clicked, this, [this] {
    gate_.Check_Rights({16}, [this] {
      // The history reads the shared database: without it, the server panel.
      if (History_Panel->Open_History())
        Show_Only(Log_Panel);
      else
        Show_Server_Panel();
    });
  });
  connect(BTN_KEY_WRITE, &QPushButton::clicked, this, [this] {
    if (Server_Options.CONTR_YES)
      gate_.Check_Rights({23, 24, 25, 36}, [this] { Show_Key_Write_Wizard_CS(program_folder_ + QStringLiteral("Layouts.ini")); });
  });
  // The read-key wizard.
  connect(BTN_KEY_READ, &QPushButton::clicked, this,
          [this] { Show_Key_Read_Wizard_CS(program_folder_ + QStringLiteral("Layouts.ini")); });
  connect(Groups_Btn, &QPushButton::clicked, this, [this] {
    // Next to Grid1's cell (2, 1).
    if (Server_Options.CONTR_YES)
      gate_.Check_Rights({10}, [this] { Ws_Groups_Window().Open_Groups_Window(this, Grid_Cell_Rect({GRID_ROOMS, 2, 1})); });
  });
  // The printouts read the shared database: only while it is connected.
  connect(Print_Btn, &QPushButton::clicked, this, [this] {
    // Moves the button's place from the row to the window: a button at (200, 2) in a row that
    // begins at (0, 30) gives (200, 32).
    if (DB_Connected) Ws_Printouts_Opener().Show_Printouts(this, Print_Btn->geometry().translated(BtnContainer->mapTo(this, QPoint())));
  });
  // The order of this list is the order on screen, from left to right.
  for (QPushButton* b : {BOOK_BTN, BTN_KEY_WRITE, BTN_KEY_READ, Print_Btn, Groups_Btn, SPECIAL_BTN, Sound_Btn})
    buttons->addWidget(b);
  buttons->addStretch();
  BtnContainer->hide();
  root->addWidget(BtnContainer);

  // The panels: only one shows at a time.
  auto* centre = new QWidget(this);
  auto* stack = new QStackedLayout(centre);
  Grids_Panel = new QFrame(centre);
  Grids_Panel->setObjectName(QStringLiteral("Grids_Panel"));
  Grids_Panel->setStyleSheet(QStringLiteral("#Grids_Panel { background: #f4f4f4; }"));
  Connect_Label = new QLabel(QStringLiteral("Waiting for connection"), Grids_Panel);
  Connect_Label->setObjectName(QStringLiteral("Connect_Label"));
  Connect_Label->setAlignment(Qt::AlignCenter);
  QFont big = Connect_Label->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  Connect_Label->setFont(big);
  auto* grids = new QVBoxLayout(Grids_Panel);
  grids->addWidget(Connect_Label, 0, Qt::AlignCenter);
  // The stretch of 1 gives the grids all the height the label above does not need.
  Grids = new TWs_Grids(Grids_Panel);
  grids->addWidget(Grids, 1);
  DBServer_Panel = Build_Server_Panel();
  ClientData_Panel = Build_Client_Panel();
  // --- the event history
  History_Panel = new TLog_Panel(*dm1, program_folder_, centre);
  // The history cannot switch pages itself, so closing it comes back here to show the grids.
  History_Panel->On_Closed = [this] { Show_Only(Grids_Panel); };
  Log_Panel = History_Panel;
  // ---
  for (QWidget* w : {Grids_Panel, DBServer_Panel, ClientData_Panel, Log_Panel}) stack->addWidget(w);
  // The events list at the right of every panel.
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(centre, 1);
  // Works on the same events_ that the one-second timer ticks.
  Panel1 = new TWs_Events_Panel(events_, this);
  middle->addWidget(Panel1);
  root->addLayout(middle, 1);

  // The debug list.
  Memo_panel = new QFrame(this);
  Memo_panel->setObjectName(QStringLiteral("Memo_panel"));
  auto* memo_layout = new QVBoxLayout(Memo_panel);
  memo_layout->setContentsMargins(2, 2, 2, 2);
  // The station's log list: it draws the lines' markup (the log colour names among it).
  Memo1 = new TMyJvhtListBox(Memo_panel);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setMinimumHeight(140);
  memo_layout->addWidget(Memo1);
  // A double click anywhere in the debug list clears it.
  Memo1->viewport()->installEventFilter(new TDouble_Click_Filter(Memo1, [this] {
    // Both copies are emptied together, because Add_Debug_Line expects the list to show what
    // debug_ holds.
    debug_.Clear();
    Memo1->Clear();
  }));
  Memo_panel->hide();
  root->addWidget(Memo_panel);

  root->addWidget(Build_Status_Bar());
  resize(1024, 700);
}

// Only creates the fields; Show_Server_Panel fills them each time the page opens. They start
// disabled, UnLock opens them and a successful save closes them again.
QWidget* TForm1::Build_Server_Panel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("DBServer_Panel"));
  auto* form = new QVBoxLayout(panel);
  auto row = [&](QLabel* caption, QWidget* field) {
    auto* line = new QHBoxLayout;
    caption->setMinimumWidth(120);
    line->addWidget(caption);
    line->addWidget(field, 1);
    form->addLayout(line);
  };
  Label10 = new QLabel(QStringLiteral("Server IP:"), panel);
  Label10->setObjectName(QStringLiteral("Label10"));
  Label10->setToolTip(QStringLiteral("Click to fill the 3 first boxes"));
  S1_Str = new QLineEdit(panel);
  S1_Str->setObjectName(QStringLiteral("S1_Str"));
  row(Label10, S1_Str);
  Dns_Check = new QCheckBox(QStringLiteral("Dns resolve"), panel);
  Dns_Check->setObjectName(QStringLiteral("Dns_Check"));
  Dns_Check->setToolTip(QStringLiteral("Χρειάζεται όταν δίνεται συμβολικό όνομα"));
  form->addWidget(Dns_Check);
  ServerPort_Edit = new QSpinBox(panel);
  ServerPort_Edit->setObjectName(QStringLiteral("ServerPort_Edit"));
  ServerPort_Edit->setRange(1, 65535);
  row(new QLabel(QStringLiteral("Port:"), panel), ServerPort_Edit);
  SERVER_Path_Edit = new QLineEdit(panel);
  SERVER_Path_Edit->setObjectName(QStringLiteral("SERVER_Path_Edit"));
  // For information only: Save_Server_Panel does not read this field back.
  SERVER_Path_Edit->setReadOnly(true);
  row(new QLabel(QStringLiteral("Database:"), panel), SERVER_Path_Edit);
  // The link key: typed once, never shown again.
  LinkKey_Edit = new QLineEdit(panel);
  LinkKey_Edit->setObjectName(QStringLiteral("LinkKey_Edit"));
  LinkKey_Edit->setEchoMode(QLineEdit::Password);
  // The limit is above the 64 characters of a key, so an entry that is somewhat too long reaches
  // Parse_Link_Key_Text whole and is not silently cut to a length that looks right.
  LinkKey_Edit->setMaxLength(80);
  LinkKey_Edit->setPlaceholderText(QStringLiteral("64 hexadecimal characters from the station's ws_link.key"));
  row(new QLabel(QStringLiteral("Link key:"), panel), LinkKey_Edit);
  LinkKey_State = new QLabel(panel);
  LinkKey_State->setObjectName(QStringLiteral("LinkKey_State"));
  form->addWidget(LinkKey_State);
  auto* actions = new QHBoxLayout;
  UnlockBtn = new QPushButton(QStringLiteral("UnLock"), panel);
  UnlockBtn->setObjectName(QStringLiteral("UnlockBtn"));
  SaveBtn = new QPushButton(QStringLiteral("Save"), panel);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SERVER_Close_Btn = new QPushButton(QStringLiteral("Close"), panel);
  SERVER_Close_Btn->setObjectName(QStringLiteral("SERVER_Close_Btn"));
  actions->addWidget(UnlockBtn);
  actions->addWidget(SaveBtn);
  actions->addStretch();
  actions->addWidget(SERVER_Close_Btn);
  form->addLayout(actions);
  form->addStretch();
  // The same five widgets are listed in the UnLock handler and in Save_Server_Panel; a field added
  // to one list has to be added to all three.
  for (QWidget* w : std::initializer_list<QWidget*>{S1_Str, ServerPort_Edit, Dns_Check, LinkKey_Edit, SaveBtn})
    w->setEnabled(false);
  connect(UnlockBtn, &QPushButton::clicked, this, [this] {
    for (QWidget* w : std::initializer_list<QWidget*>{S1_Str, ServerPort_Edit, Dns_Check, LinkKey_Edit, SaveBtn})
      w->setEnabled(true);
    UnlockBtn->setEnabled(false);
    S1_Str->setFocus();
  });
  connect(SaveBtn, &QPushButton::clicked, this, [this] { Save_Server_Panel(); });
  // Leaves without storing anything; unsaved entries are overwritten when the page is next opened.
  connect(SERVER_Close_Btn, &QPushButton::clicked, this, [this] { Show_Only(Grids_Panel); });
  return panel;
}

// There is no save button here: Enter is caught in keyPressEvent, which calls
// Accept_Client_Panel_Now.
QWidget* TForm1::Build_Client_Panel() {
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("ClientData_Panel"));
  auto* form = new QVBoxLayout(panel);
  Label8 = new QLabel(panel);
  Label8->setObjectName(QStringLiteral("Label8"));
  Label9 = new QLabel(panel);
  Label9->setObjectName(QStringLiteral("Label9"));
  form->addWidget(Label8);
  form->addWidget(Label9);
  Desc_Edit = new QLineEdit(panel);
  Desc_Edit->setObjectName(QStringLiteral("Desc_Edit"));
  Desc_Edit->setMaxLength(Client_Desc_Width + 10);
  form->addWidget(Desc_Edit);
  Inject_Check = new QCheckBox(QStringLiteral("Reading key/card will show room number on active Window?"), panel);
  Inject_Check->setObjectName(QStringLiteral("Inject_Check"));
  Show_Minima_Check = new QCheckBox(QStringLiteral("Show msg when customer is onHold? (if allowed by server)"), panel);
  Show_Minima_Check->setObjectName(QStringLiteral("Show_Minima_Check"));
  Show_Minima_Check->setEnabled(false);
  Show_IO_Cols_Box = new QCheckBox(QStringLiteral("Show IO Columns instead of alarms and others"), panel);
  Show_IO_Cols_Box->setObjectName(QStringLiteral("Show_IO_Cols_Box"));
  Show_IO_Cols_Check = new QCheckBox(QStringLiteral("Show IO cols on the right of main screen"), panel);
  Show_IO_Cols_Check->setObjectName(QStringLiteral("Show_IO_Cols_Check"));
  for (QWidget* w : std::initializer_list<QWidget*>{Inject_Check, Show_Minima_Check, Show_IO_Cols_Box, Show_IO_Cols_Check})
    form->addWidget(w);
  // Keeps the two column choices from being on together. Ticking this box clears and locks the
  // other; clearing it unlocks the other but does not bring its tick back.
  connect(Show_IO_Cols_Box, &QCheckBox::toggled, this, [this](bool on) {
    if (on) Show_IO_Cols_Check->setChecked(false);
    Show_IO_Cols_Check->setEnabled(!on);
  });
  Label13 = new QLabel(QStringLiteral("ENTER - Save"), panel);
  Label13->setObjectName(QStringLiteral("Label13"));
  form->addWidget(Label13);
  auto* actions = new QHBoxLayout;
  CLIENT_Refresh_Btn = new QPushButton(QStringLiteral("Refresh"), panel);
  CLIENT_Refresh_Btn->setObjectName(QStringLiteral("CLIENT_Refresh_Btn"));
  CLIENT_Close_Btn = new QPushButton(QStringLiteral("Close"), panel);
  CLIENT_Close_Btn->setObjectName(QStringLiteral("CLIENT_Close_Btn"));
  actions->addWidget(CLIENT_Refresh_Btn);
  actions->addStretch();
  actions->addWidget(CLIENT_Close_Btn);
  form->addLayout(actions);
  form->addStretch();
  connect(CLIENT_Close_Btn, &QPushButton::clicked, this, [this] { Show_Only(Grids_Panel); });
  // Runs the whole start again, the search for the local address included. The encoders are not
  // created a second time, since Start_Encoders returns when they exist.
  connect(CLIENT_Refresh_Btn, &QPushButton::clicked, this, [this] { Start(); });
  return panel;
}

QWidget* TForm1::Build_Status_Bar() {
  auto* bar = new QFrame(this);
  bar->setObjectName(QStringLiteral("Status_Panel"));
  bar->setFrameShape(QFrame::StyledPanel);
  auto* line = new QHBoxLayout(bar);
  line->setContentsMargins(4, 1, 4, 1);
  // Both helpers also append to the layout, so the order of the calls below is the order on
  // screen. Each also names the widget, as Tool_Button does for the button row.
  auto label = [&](const char* name) {
    auto* l = new QLabel(bar);
    l->setObjectName(QLatin1String(name));
    line->addWidget(l);
    return l;
  };
  auto button = [&](const char* name) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(22, 22));
    line->addWidget(b);
    return b;
  };
  STATUS_BAR_PCS_Img = label("STATUS_BAR_PCS_Img");
  STATUS_BAR_USB_QUARLEN_Img = label("STATUS_BAR_USB_QUARLEN_Img");
  HID_Img = label("HID_Img");
  STATUS_BAR_CHIP_Img = label("STATUS_BAR_CHIP_Img");
  STATUS_BAR_SPEAKER_Img = button("STATUS_BAR_SPEAKER_Img");
  STATUS_BAR_FLAG_Img = button("STATUS_BAR_FLAG_Img");
  STATUS_BAR_USER_Img = button("STATUS_BAR_USER_Img");
  Hint_Panel = label("Hint_Panel");
  Hint_Panel->setMinimumWidth(160);
  line->addStretch();
  Rooms_Num_Panel = label("Rooms_Num_Panel");
  Bar1 = new QProgressBar(bar);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setMaximumWidth(160);
  Bar1->hide();
  line->addWidget(Bar1);
  Set_Icon(STATUS_BAR_PCS_Img, 0);
  Set_Icon(STATUS_BAR_USB_QUARLEN_Img, USB_Icon_Closed);
  Set_Icon(HID_Img, HID_Icon_Absent);
  Set_Icon(STATUS_BAR_CHIP_Img, 2);
  Set_Icon(STATUS_BAR_USER_Img, 6);
  connect(STATUS_BAR_SPEAKER_Img, &QToolButton::clicked, this, [this] { Speaker_Click(); });
  Lang_popmenu = new QMenu(this);
  Lang_popmenu->setObjectName(QStringLiteral("Lang_popmenu"));
  const char* names[] = {"English", "Greek", "Deutsch"};
  // The index serves as the language number: it is stored with the entry, and Set_Language_Texts
  // compares it with the effective language to set the tick.
  for (int tag = 0; tag < 3; ++tag) {
    QAction* item = Lang_popmenu->addAction(QLatin1String(names[tag]));
    item->setCheckable(true);
    item->setData(tag);
    connect(item, &QAction::triggered, this, [this, tag] {
      if (tag == language_) return;
      language_ = tag;
      // The constructor takes its starting language from Language_Flag, so the shared value has to
      // follow language_.
      Language_Flag = tag;
      Set_Language(tag);
      Set_Language_Texts(tag);
      Save_Form_Settings();
    });
  }
  connect(STATUS_BAR_FLAG_Img, &QToolButton::clicked, this, [this] {
    // Opens 72 pixels above the button, because the status bar lies at the bottom edge and there
    // is no room below it.
    Lang_popmenu->popup(STATUS_BAR_FLAG_Img->mapToGlobal(QPoint(0, -72)));
  });
  Show_Alive_Counters(0, 0);
  return bar;
}

// Started detached, so that the upgrader outlives this program. True means only that the process
// was started. This window stays open until WM_CLOSE_NOW arrives in handleMessage.
bool TForm1::Start_Upgrader(const QString& new_program) {
  const QString upgrader = QDir(program_folder_).filePath(QStringLiteral("zento_upgrader"));
  const bool started = QProcess::startDetached(
      upgrader, {Upgrader_Contact, QCoreApplication::applicationFilePath(), new_program}, program_folder_);
  Log_Debug(started ? QStringLiteral("Upgrader started for ") + new_program
                    : QStringLiteral("<font color=\"clRed\">The upgrader could not be started: ") + upgrader);
  return started;
}

void TForm1::Set_Icon(QWidget* icon, int image, const QString& hint) {
  // Remembers the number with the widget, since it cannot be read back from the picture;
  // Timer2_Tick compares against it.
  icon->setProperty("image", image);
  icon->setToolTip(hint);
  // Labels and tool buttons take a picture in different ways. The cast yields null for the other
  // kind, so just the fitting branch acts.
  if (auto* label = qobject_cast<QLabel*>(icon)) label->setPixmap(Image_Pixmap(image));
  if (auto* button = qobject_cast<QToolButton*>(icon)) button->setIcon(QIcon(Image_Pixmap(image)));
}

// May run more than once, as the Refresh button calls it too. The link is started last, when the
// icons are reset and the timers already run.
void TForm1::Start() {
  // The local address (IPv4, not loopback) and the computer name.
  QString address = QStringLiteral("0.0.0.0");
  for (const QHostAddress& a : QNetworkInterface::allAddresses())
    if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) {
      address = a.toString();
      break;
    }
  Set_Local_Address(address, QHostInfo::localHostName());
  // Needs local_address_, which the call above has just set. A server address that has already
  // been entered is left as it is.
  if (Server_Addr == QLatin1String(Unset_Server_Addr)) Server_Addr = Local_Address_Prefix(local_address_);
  Set_Icon(STATUS_BAR_USB_QUARLEN_Img, USB_Icon_Closed);
  Set_Icon(STATUS_BAR_USER_Img, 6);
  Set_Icon(STATUS_BAR_PCS_Img, 0);
  Start_Encoders();
  sec_timer_.start();
  timer2_.start();
  link_.Start();
}

void TForm1::Set_Local_Address(const QString& address, const QString& name) {
  local_address_ = address;
  Label8->setText(address);
  Label9->setText(name);
}

void TForm1::Add_Debug_Line(const QString& text, int, int) {
  // isVisible() is also false while the main window itself is not shown yet. With "-DEBUG" the
  // constructor has already set debug_.Visible, so lines that come before the window appears are
  // kept.
  if (!Memo_panel->isVisible() && !debug_.Visible) return;
  const qsizetype before = debug_.Lines().size();
  debug_.Add(text);
  // Going from 500 to 501 lines means that the new one was simply appended, and the list gets just
  // that one. If the count did not grow, the list is filled again from debug_.
  if (debug_.Lines().size() > before) {
    Memo1->Add(text);
  } else {  // the oldest lines went: the list shows what is kept
    // Without this the list could repaint for every line that is put back.
    Memo1->setUpdatesEnabled(false);
    Memo1->Clear();
    for (const QString& line : debug_.Lines()) Memo1->Add(line);
    Memo1->setUpdatesEnabled(true);
  }
  // Selects the last line, the newest one.
  Memo1->SetItemIndex(Memo1->Count() - 1);
}

void TForm1::Show_Debug_Panel(bool show) {
  debug_.Visible = show;
  Memo_panel->setVisible(show);
}

void TForm1::Set_Language_Texts(int language) {
  History_Panel->Set_Language(language);
  Settings_Item->setText(Form1_Text("Settings_Item", language));
  Settings_Menu->actions().at(0)->setText(Form1_Text("SERVER_Item", language));
  Settings_Menu->actions().at(1)->setText(Form1_Text("CLIENT_Item", language));
  // Goes by the effective language, as the flag text below does, so tick and flag agree for a
  // number that has no language of its own.
  for (QAction* item : Lang_popmenu->actions()) item->setChecked(item->data().toInt() == Effective_Language(language));
  static const char* const flags[] = {"EN", "GR", "DE"};
  // The effective language must lie between 0 and 2, as it indexes the three texts directly.
  STATUS_BAR_FLAG_Img->setText(QLatin1String(flags[Effective_Language(language)]));
  STATUS_BAR_FLAG_Img->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Draws the last known counts again, since their text depends on the language too.
  Show_Alive_Counters(link_.Dispatcher().Alive_Connected, link_.Dispatcher().Alive_Rooms);
  Panel1->Apply_Language_Texts();
  Grids->Set_Language(language);
}

void TForm1::Show_Only(QWidget* panel) {
  auto* stack = qobject_cast<QStackedLayout*>(Grids_Panel->parentWidget()->layout());
  if (stack) stack->setCurrentWidget(panel);
}

// Fills the fields from the settings at each opening, so what was typed earlier and not saved does
// not show up again.
void TForm1::Show_Server_Panel() {
  S1_Str->setText(Server_Addr);
  Dns_Check->setChecked(Resolve_DNS);
  ServerPort_Edit->setValue(Server_Port);
  SERVER_Path_Edit->setText(DB_Path);
  LinkKey_Edit->clear();
  Show_Link_Key_State();
  Show_Only(DBServer_Panel);
}

void TForm1::Show_Link_Key_State() {
  // Read from the store each time and only tested for being empty; the window keeps no copy of the
  // key.
  const bool set = !Load_Link_Key(program_folder_).isEmpty();
  LinkKey_State->setText(set ? QStringLiteral("key set") : QStringLiteral("no key"));
}

// The link key comes first, because it is the one entry that can be refused. Both early returns
// lie before the first change to the settings, so a bad key leaves address, port and DNS choice as
// they were.
void TForm1::Save_Server_Panel() {
  const QString typed = LinkKey_Edit->text();
  // An empty or blank field keeps the stored key, so the other values can be changed without
  // typing it again.
  if (!typed.trimmed().isEmpty()) {
    const QByteArray key = Parse_Link_Key_Text(typed.toLatin1());
    if (key.isEmpty()) {
      Msg_Box(QStringLiteral("The link key is 64 hexadecimal characters, as the station's ws_link.key holds them."),
              Form1_Text("Error", language_), 64);
      return;  // nothing is stored; the fields stay open
    }
    QString error;
    if (!Save_Link_Key(program_folder_, key, &error)) {
      Msg_Box(error, Form1_Text("Error", language_), 64);
      return;
    }
  }
  LinkKey_Edit->clear();
  Server_Addr = S1_Str->text().trimmed();
  // The spin box is limited to 1 to 65535, so the cast to 16 bits loses nothing.
  Server_Port = static_cast<uint16_t>(ServerPort_Edit->value());
  Resolve_DNS = Dns_Check->isChecked();
  Save_Client_Settings();
  for (QWidget* w : std::initializer_list<QWidget*>{S1_Str, ServerPort_Edit, Dns_Check, LinkKey_Edit, SaveBtn})
    w->setEnabled(false);
  UnlockBtn->setEnabled(true);
  Show_Link_Key_State();
  // The reconnect takes the new values.
  link_.Stop();
  link_.Start();
}

void TForm1::Show_Client_Panel() {
  const TClient_Panel panel = Client_Panel_From_Settings();
  Desc_Edit->setText(panel.Desc);
  Inject_Check->setChecked(panel.Inject);
  Show_Minima_Check->setChecked(panel.Minima_Show);
  // Set before Show_IO_Cols_Check, because its toggled handler may clear that box; in the other
  // order the setting would be lost.
  Show_IO_Cols_Box->setChecked(panel.Monitor_IO);
  Show_IO_Cols_Check->setChecked(panel.Normal_IO);
  // Needed besides the handler: toggled is not sent when the tick does not change, and the other
  // box would then keep its old state.
  Show_IO_Cols_Check->setEnabled(panel.Normal_IO_Enabled());
  Show_Only(ClientData_Panel);
  Desc_Edit->setFocus();
}

void TForm1::Accept_Client_Panel_Now() {
  TClient_Panel panel;
  panel.Desc = Desc_Edit->text();
  panel.Inject = Inject_Check->isChecked();
  panel.Minima_Show = Show_Minima_Check->isChecked();
  panel.Monitor_IO = Show_IO_Cols_Box->isChecked();
  panel.Normal_IO = Show_IO_Cols_Check->isChecked();
  // The columns are rebuilt only when Accept_Client_Panel returns true. The return to the grids
  // and the hello below follow in either case.
  if (Accept_Client_Panel(panel)) {
    IO_Mode = Monitor_IO ? TIO_Mode::Monitor : Normal_IO ? TIO_Mode::Normal : TIO_Mode::Hidden;
    Set_Grid_Columns();
    Refresh_Grids(false);
  }
  Show_Only(Grids_Panel);
  link_.Send_Hello(true);
}

// One encoder of either kind is enough to enable the key buttons. A busy writer changes the
// pictures but not the buttons.
void TForm1::Set_Encoder_State(bool usb_open, bool hid_present, bool writer_busy) {
  Set_Icon(STATUS_BAR_USB_QUARLEN_Img, Usb_Icon(usb_open, writer_busy));
  Set_Icon(HID_Img, Hid_Icon(hid_present, writer_busy));
  BTN_KEY_WRITE->setEnabled(usb_open || hid_present);
  BTN_KEY_READ->setEnabled(usb_open || hid_present);
}

void TForm1::Start_Encoders(std::unique_ptr<TEncoder_Transport> usb, std::unique_ptr<TEncoder_Transport> hid) {
  // A later call keeps the present encoders; the transports passed with it are not used.
  if (encoders_) return;
  encoders_ = std::make_unique<TWs_Encoders>(std::move(usb), std::move(hid));
  encoders_->Link_Connected = [this] { return link_.Connected(); };
  encoders_->Show_State = [this](bool usb_open, bool hid_present) {
    // This callback brings no busy state, so the writer is asked. It goes through the service and
    // not through key_cards_, which is created only after the encoders have been started.
    Set_Encoder_State(usb_open, hid_present, Ws_Key_Writer().Is_Busy());
  };
  encoders_->Debug_Usb = [] { return Debug_Show2; };
  // A card presented outside a job slides up in the key card popup.
  encoders_->Show_Key_Card = [](const TPacketo& card) { Show_Key_Card_CS(card); };
  encoders_->Start();
  // The key writer (workstation/windows/ws_key_cards.h).
  key_cards_ = std::make_unique<TWs_Key_Cards>(*encoders_, link_);
  key_cards_->Writer().Busy_Changed = [this](bool busy) {
    // The counterpart of Show_State above: here the busy state is given and the two device states
    // are asked for, so all three reach the icons together.
    Set_Encoder_State(encoders_->Usb_Open(), encoders_->Hid_Present(), busy);
  };
  key_cards_->Writer().Debug_On_Fn = [] { return Debug_Show2; };
  key_cards_->Writer().Debug_Fn = [this](const QString& line) { Log_Debug(line); };
}

void TForm1::Show_Alive_Counters(int32_t connected, int32_t rooms) {
  Rooms_Num_Panel->setText(Alive_Counters_Text(language_, connected, rooms));
}

void TForm1::Timer2_Tick() {
  // The record phase counts before a bare connection: 2 in the record phase, 1 when only
  // connected, 0 without a link.
  const int state = link_.In_Record_Phase() ? 2 : link_.Connected() ? 1 : 0;
  // The tick comes five times a second, so the picture is drawn again only when the state has
  // changed.
  if (STATUS_BAR_PCS_Img->property("image").toInt() != state) Set_Icon(STATUS_BAR_PCS_Img, state);
  if (link_.In_Record_Phase()) Bar1->hide();
}

// Sound messages are tried first and go no further when handled. The sound module may not exist,
// so the pointer is tested before it is used.
intptr_t TForm1::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (sound_dm1_ && Sound_Message(*sound_dm1_, msg, wParam, lParam)) return 0;  // 1635, 1636
  switch (msg) {
    case WM_CLOSE_NOW:  // the upgrader takes over
      Close_For_Upgrade();
      return 0;
    case WM_SERVER_ANSWER:  // the room asked about is complete
      requests_.On_Room_Answer();
      return 0;
    case WM_OPEN_DEVICE_WINDOW:
      requests_.On_Device_Answer(lParam);
      return 0;
    case WM_EVENT_DB_LOST:  // the database went: the history closes
      History_Panel->Close_History();
      return 0;
    case WM_ROOM_PRESENCY:
      // wParam carries the room and lParam its bits; the log line below writes them in base 2, so
      // 5 appears as 101.
      Grids->Room_Presency(static_cast<int32_t>(wParam), static_cast<uint32_t>(lParam));
      if (Debug_Show1) {
        const TRoom* room = Get_Room_By_AA(static_cast<int32_t>(wParam));
        Log_Debug(QStringLiteral("WM_ROOM_PRESENCY for room: ") + Room_Number_Text(room) + QStringLiteral(" colBits: ") +
                  QString::number(static_cast<qulonglong>(lParam), 2));
      }
      return 0;
    default:
      return 0;
  }
}

void TForm1::Close_For_Upgrade() {
  // A modal box's own loop would keep the program running after the main window closed.
  QApplication::closeAllWindows();
  close();
}

// Handles the Alt keys first, then Enter and Escape for the open page, and leaves the rest to the
// base class. debug_keys_ is 1 between the two steps of the opening sequence.
void TForm1::keyPressEvent(QKeyEvent* event) {
  // Alt+F12 hides the debug list; Alt+7 then Alt+3 shows it.
  if (event->modifiers() & Qt::AltModifier) {
    if (event->key() == Qt::Key_F12) {
      Show_Debug_Panel(false);
      debug_keys_ = 0;
      return;
    }
    if (event->key() == Qt::Key_7) {
      debug_keys_ = 1;
      return;
    }
    if (event->key() == Qt::Key_3 && debug_keys_ == 1) {
      debug_keys_ = 0;
      Show_Debug_Panel(true);
      return;
    }
    // Another Alt combination breaks the sequence: Alt+7, Alt+5, Alt+3 shows nothing. The key
    // itself still goes on to the checks below.
    debug_keys_ = 0;
  }
  // Key_Enter is the one on the number pad; both save, but only while the client page is on view.
  if (ClientData_Panel->isVisible() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    Accept_Client_Panel_Now();
    return;
  }
  // Leaves either settings page without storing its fields.
  if (event->key() == Qt::Key_Escape && (ClientData_Panel->isVisible() || DBServer_Panel->isVisible())) {
    Show_Only(Grids_Panel);
    return;
  }
  TFormBase::keyPressEvent(event);
}

// The timers stop before the link, so no tick asks a link that is being closed. The destructor
// calls link_.Stop and Free_Notice_Window once more, so both have to bear a second call.
void TForm1::closeEvent(QCloseEvent* event) {
  Window_Handles[WIN_MAIN] = No_Window;
  Connect_Label->setText(QStringLiteral("Please close program"));
  sec_timer_.stop();
  timer2_.stop();
  link_.Stop();
  Save_Form_Settings();
  Free_Notice_Window();
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) { TFormBase::resizeEvent(event); }

}  // namespace zento::ws
