/*
 * Draws and runs the fixed-size database maintenance window: tabs, file choosers, a settings
 * panel, a log and a progress bar. Choices gather in settings_ and in the controls; at a click
 * Job() copies both into a TDbrevive_Job, and Run_Operation hands that copy to a
 * TDbrevive_Operations on a QThread. The thread answers through TWorker_Output, which queues each
 * call to the window's thread, and Operation_Ended frees the thread and unlocks the controls.
 * Tab_View decides what a tab shows, and Tab1Change and use_gbak_checkChange apply it. Controls
 * are built first, and their stored values are applied at the first show, after which FormShow
 * copies the results into settings_.
 */
#include "tools/dbrevive/form_dbrevive.h"

#include "components/color_logic.h"
#include "components/ipv4_edit.h"
#include "components/lb_speed_button.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_combo_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "core/routines/file_version.h"
#include "database/db_install_settings.h"
#include "tools/dbrevive/form_write_key_msg.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QSemaphore>
#include <QShowEvent>
#include <QStyle>
#include <QThread>

#include <atomic>

namespace zento::tools {

namespace form_dbrevive {

// The layout is in fixed pixels, so the rows depend on one another: a database row at Second_Row
// (86) ends near 120, the options run from 138 down to the log at 212, and the log stops 4 pixels
// above the bar at 404.
constexpr int Client_Width = 619;
constexpr int Client_Height = 447;
constexpr int Hint_Pause_Ms = 60000;
constexpr int Caption_Left = 6;
constexpr int Caption_Width = 94;
constexpr int Edit_Left = 104;
constexpr int Edit_Width = 470;
constexpr int Chooser_Left = 580;
constexpr int Top_Row = 34;
constexpr int Second_Row = 86;
constexpr int Options_Top = 138;
constexpr int Log_Top = 212;
constexpr int Bar_Top = 404;
constexpr int Buttons_Top = 413;
const char* const Ini_Section = "TForm1";

QString Key(const char* name) { return QString::fromLatin1(name); }

TMyLabel* Caption_Label(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->setGeometry(at);
  return label;
}

TMyEdit* Read_Only_Edit(QWidget* parent, const char* name, const QRect& at) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(true);
  edit->setGeometry(at);
  return edit;
}

TLbSpeedButton* Chooser(QWidget* parent, const char* name, const QRect& at) {
  auto* button = new TLbSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(QStringLiteral("..."));
  // Lets the button take the focus by Tab as well as by click, so the choosers can be reached from
  // the keyboard; the event filter lets Tab and Backtab through for the same reason.
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(at);
  return button;
}

TMyCheckBox* Check_Box(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* box = new TMyCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setText(caption);
  box->setGeometry(at);
  return box;
}

TMyRadioButton* Radio(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* radio = new TMyRadioButton(parent);
  radio->setObjectName(QString::fromLatin1(name));
  radio->setText(caption);
  radio->setGeometry(at);
  return radio;
}

QString Bool_Text(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
// Reads what Bool_Text writes, and also "true" in any letter case. Any other text, an empty one
// included, counts as off.
bool Text_Bool(const QString& text) { return text == QLatin1String("1") || text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

}  // namespace form_dbrevive

using namespace form_dbrevive;

// ===== the tab bar

TDbrevive_Tab_Bar::TDbrevive_Tab_Bar(QWidget* parent) : QTabBar(parent) {
  // paintEvent draws the tabs alone, without the style's base line. With expanding off each tab
  // keeps the width from tabSizeHint, so the tabs do not stretch over the whole bar.
  setDrawBase(false);
  setExpanding(false);
}

QSize TDbrevive_Tab_Bar::tabSizeHint(int index) const {
  const QSize hint = QTabBar::tabSizeHint(index);
  // The base hint is measured in the widget's own font while paintEvent draws in bold, so 16
  // pixels are added, with 110 as the least width. A hint of 80 gives 96 and so becomes 110; a
  // hint of 120 gives 136. The height of 26 fits the bar's 28.
  return {std::max(hint.width() + 16, 110), 26};
}

// Replaces the style's painting altogether, so selection and the disabled state are visible only
// through what is drawn here: the fill colour, the lowered top of unselected tabs and the grey
// text.
void TDbrevive_Tab_Bar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  for (int i = 0; i < count(); ++i) {
    const bool selected = i == currentIndex();
    // One pixel is taken off each side, which leaves a gap of two between neighbours. Only the
    // painted area shrinks; the area that reacts to the mouse stays tabRect.
    QRect area = tabRect(i).adjusted(1, 0, -1, 0);
    if (!selected) area.setTop(area.top() + Unselected_Tab_Drop);
    painter.fillRect(area, To_QColor(Tab_Color(selected)));
    // While a restore or restructure runs, Set_Running disables the bar, and the grey text is the
    // sign that the tabs are locked.
    painter.setPen(isEnabled() ? Qt::white : QColor(0xC0, 0xC0, 0xC0));
    painter.drawText(area, Qt::AlignCenter, tabText(i));
  }
}

// ===== what the worker tells the window

// Hands each call of the operation's thread to the window's thread, in order. A message
// box is waited for; once the window is gone nothing more is shown.
class TForm1::TWorker_Output final : public TDbrevive_Output {
 public:
  explicit TWorker_Output(TForm1* form) : form_(form) {}
  // Called on the window's thread while the worker may be reading the flag, which is why gone_ is
  // atomic. It is set once and not cleared; the next operation gets a new output object.
  void Form_Gone() { gone_ = true; }

  void Log_Clear() override {
    Post([](TForm1& form) { form.Log_Box->clear(); });
  }
  void Log_Add(const QString& line) override {
    // The line is captured by value because the call runs later on the window's thread, when the
    // caller's string may no longer exist.
    Post([line](TForm1& form) { form.Log_Add(line); });
  }
  // Blocks the worker until the user has closed the box, so an operation goes on only after its
  // message was read. The box itself is shown by the window's thread.
  void Show_Message(const QString& text, const QString& caption) override {
    if (gone_) return;
    // Shared by the worker and the queued call, so the semaphore lives as long as either needs it.
    // If the worker gives up waiting because the window goes, the call still holds a valid object.
    auto closed = std::make_shared<QSemaphore>();
    Post([text, caption, closed](TForm1&) {
      const bool error_caption = caption == QString::fromUtf8(Msg_Caption_Error);
      Msg_Box(text, caption, error_caption ? Msg_Icon_Info : Msg_Icon_Error);
      closed->release();
    });
    // Waits in slices of 100 ms so that gone_ is looked at about ten times a second. A plain
    // acquire() would hang for good once the window's thread sits in the destructor, where it can
    // no longer show the box.
    while (!closed->tryAcquire(1, 100))
      if (gone_) return;
  }
  void Show_Bar(const TBackup_Bar& bar) override {
    Post([bar](TForm1& form) { form.Show_Bar(bar); });
  }
  void Show_Wait_Box(bool shown) override {
    Post([shown](TForm1& form) {
      if (shown)
        form.Show_Wait_Box();
      else
        form.Free_Wait_Box();
    });
  }

 private:
  // Queues the call as an event for the form. Events from one thread to one receiver are delivered
  // in the order they were posted, which keeps the log lines in sequence.
  void Post(std::function<void(TForm1&)> call) {
    if (gone_) return;
    // The raw pointer stays valid for the worker because the form's destructor waits for the
    // thread to end. Calls still queued at that point are dropped by Qt together with the
    // receiver.
    TForm1* form = form_;
    QMetaObject::invokeMethod(form, [form, call = std::move(call)] { call(*form); }, Qt::QueuedConnection);
  }

  TForm1* form_;
  std::atomic<bool> gone_{false};
};

// ===== the window

TForm1::TForm1(TDbrevive_Setup setup, QWidget* parent) : TFormBase(parent), setup_(std::move(setup)) {
  // Both pointers must be set before FormCreate, which dereferences Files; later code uses them
  // without a null check. A caller that passes its own objects must keep them alive until a
  // running operation has ended.
  if (!setup_.Files) setup_.Files = &System_Files();
  if (!setup_.Clock) setup_.Clock = &System_Clock();
  const QString program_folder = setup_.Program_Folder;
  // The lambda holds its own copy of the folder because Run_Operation calls it on the worker's
  // thread, where members of the form must not be read.
  Make_Lending = [program_folder] { return std::make_unique<TRadius_Lending>(program_folder); };
  FormCreate();
}

TForm1::~TForm1() {
  // The filter reads CloseBtn, Log_Box and the edits, so it is taken off the application before
  // the form is torn down.
  qApp->removeEventFilter(this);
  if (worker_) {
    // Has to come before wait(): a worker standing in Show_Message waits for a box that this
    // blocked thread cannot show, and only the flag lets it return.
    if (output_) output_->Form_Gone();
    // There is no time limit, so destroying the window during an operation blocks until the
    // operation has run to its end. Deleting a QThread that still runs would abort the program.
    worker_->wait();
    delete worker_;
    worker_ = nullptr;
  }
}

// The order matters: the storage lambdas and the layout calls use controls made by Build_Controls,
// and the gbak path must be read from the ini before the default is put in its place. Positions,
// check boxes and radio buttons are restored later, in FormShow.
void TForm1::FormCreate() {
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(Client_Width, Client_Height);
  setAutoFillBackground(true);
  // The installation's account: the server's password from database.ini (owner only).
  settings_.Password = TDb_Install_Settings::Load(setup_.Program_Folder).Admin_Password;
  Build_Controls();
  Build_Storage();
  Load_Stored_Values();
  // Only an empty stored path is replaced. A stored path that no longer holds a valid gbak is kept
  // and marked through Gbak_Valid.
  if (settings_.Gbak_Path.isEmpty()) settings_.Gbak_Path = Default_Gbak_Path(*setup_.Files);
  settings_.Gbak_Valid = Is_Valid_Gbak(settings_.Gbak_Path, *setup_.Files);
  use_gbak_checkChange();
  for (QWidget* child : findChildren<QWidget*>())
    if (!child->toolTip().isEmpty()) child->setToolTipDuration(Hint_Pause_Ms);
  // Set apart from the loop because the button has no hint yet at this point; Tab1Change gives it
  // one for each tab, and the duration set here stays.
  SaveBtn->setToolTipDuration(Hint_Pause_Ms);
  setWindowTitle(Dbrevive_Caption(Version_Str_Short()));
  // The window sees the keys before its controls (Escape, and the two file edits).
  qApp->installEventFilter(this);
}

void TForm1::Build_Controls() {
  // Tabs are added in the order Restore, Restructure, Backup_Check, Settings. Current_Tab casts
  // the index straight to TDbrevive_Tab, so the values of the enum must follow this order from 0
  // to 3.
  Tab1 = new TDbrevive_Tab_Bar(this);
  Tab1->setObjectName(QStringLiteral("Tab1"));
  for (TDbrevive_Tab tab : {TDbrevive_Tab::Restore, TDbrevive_Tab::Restructure, TDbrevive_Tab::Backup_Check,
                            TDbrevive_Tab::Settings})
    Tab1->addTab(Tab_Caption(tab));
  Tab1->setGeometry(0, 2, Client_Width, 28);
  // Connected after the tabs were added, because the first addTab already makes a tab current and
  // emits the signal; Tab1Change would then run on controls that do not exist yet.
  connect(Tab1, &QTabBar::currentChanged, this, [this] { Tab1Change(); });

  Label2 = Caption_Label(this, "Label2", QStringLiteral("BACKUP FILE:\n(gbk/zip/gz)"),
                         {Caption_Left, Top_Row, Caption_Width, 34});
  GBK_Edit = Read_Only_Edit(this, "GBK_Edit", {Edit_Left, Top_Row + 6, Edit_Width, 22});
  LbSpeedButton2 = Chooser(this, "LbSpeedButton2", {Chooser_Left, Top_Row + 4, 32, 26});
  LbSpeedButton2->OnClick = [this](QObject*) { LbSpeedButton2Click(); };
  Label1 = new TMyJvHTLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Without auto size the label keeps its fixed strip under the file edit whatever markup the
  // chosen backup produces.
  Label1->SetAutoSize(false);
  Label1->setGeometry(Edit_Left, Top_Row + 31, Client_Width - Edit_Left - 8, 18);
  Label1->hide();

  Label3 = Caption_Label(this, "Label3", QStringLiteral("DEST FILE:\n(FDB)"), {Caption_Left, Second_Row, Caption_Width, 34});
  FDB_Edit = Read_Only_Edit(this, "FDB_Edit", {Edit_Left, Second_Row + 6, Edit_Width, 22});
  LbSpeedButton1 = Chooser(this, "LbSpeedButton1", {Chooser_Left, Second_Row + 4, 32, 26});
  LbSpeedButton1->OnClick = [this](QObject*) { LbSpeedButton1Click(); };

  // The backup destination of BACKUP / CHECK, under the database row.
  const int dest_top = Top_Row + 38;
  // The group starts at dest_top = 34 + 38 = 72, and its frame covers 70 to 130. That overlaps the
  // second row at 86, so the tab that shows it must have the database row at the top.
  Bevel2 = new QFrame(this);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setFrameShape(QFrame::Box);
  Bevel2->setFrameShadow(QFrame::Sunken);
  Bevel2->setGeometry(4, dest_top - 2, Client_Width - 8, 60);
  Label4 = Caption_Label(this, "Label4", QStringLiteral("DEST DIR:"), {Caption_Left + 2, dest_top + 4, Caption_Width, 20});
  Radio0 = Radio(this, "Radio0", QString(), {Edit_Left, dest_top + 2, 20, 24});
  def_dest_label = Caption_Label(this, "def_dest_label", QString(), {Edit_Left + 22, dest_top + 2, Edit_Width - 22, 24});
  Radio1 = Radio(this, "Radio1", QString(), {Edit_Left, dest_top + 30, 20, 24});
  MyEdit3 = Read_Only_Edit(this, "MyEdit3", {Edit_Left + 22, dest_top + 31, Edit_Width - 22, 22});
  OpenDir_Btn = Chooser(this, "OpenDir_Btn", {Chooser_Left, dest_top + 29, 32, 26});
  OpenDir_Btn->OnClick = [this](QObject*) { OpenDir_BtnClick(); };
  Radio0->setChecked(true);
  // Enables the default folder's label or the own folder's edit, whichever belongs to the checked
  // radio button. Set_Running applies the same rule when an operation ends.
  auto folder_rules = [this](QObject*) {
    def_dest_label->setEnabled(Radio0->isChecked());
    MyEdit3->setEnabled(Radio1->isChecked());
  };
  Radio0->OnChanged = folder_rules;
  Radio1->OnChanged = folder_rules;
  // Radio0 was checked before the handlers were attached, so the rule is applied once by hand to
  // give the first state.
  folder_rules(nullptr);

  use_gbak_check = Check_Box(this, "use_gbak_check", QString::fromUtf8("Να χρησιμοποιηθεί το gbak"),
                             {Caption_Left + 2, Options_Top, 200, 22});
  gbak_Button = Chooser(this, "gbak_Button", {0, Options_Top - 2, 32, 26});
  gbak_Button->setToolTip(QString::fromUtf8("Επιλογή του gbak (/usr/bin/gbak)"));
  gbak_Button->OnClick = [this](QObject*) { gbak_ButtonClick(); };
  // The zero x positions of gbak_Button and gbak_upgrade_check, and the missing one here, are
  // provisional: Line_Up_Gbak_Controls places the three according to which of them show.
  gbak_novalid_img = new QLabel(this);
  gbak_novalid_img->setObjectName(QStringLiteral("gbak_novalid_img"));
  gbak_novalid_img->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(20, 20));
  gbak_novalid_img->setToolTip(QString::fromUtf8("Δεν έχει επιλεγεί έγκυρο gbak"));
  gbak_novalid_img->resize(22, 22);
  gbak_upgrade_check = Check_Box(this, "gbak_upgrade_check", QString::fromUtf8("αναβάθμιση βάσης;"), {0, Options_Top, 160, 22});
  use_gbak_check->OnChanged = [this](QObject*) { use_gbak_checkChange(); };

  Validity_Check = Check_Box(this, "Validity_Check", QString::fromUtf8("Ελεγχος εγκυρότητας δεδομένων;"),
                             {Caption_Left + 2, Options_Top + 24, 300, 22});
  // Checked at each start: this box is not among the values Build_Storage saves, and neither are
  // the two FSS boxes nor gbak_upgrade_check.
  Validity_Check->setChecked(true);
  Validity_Check->setToolTip(QString::fromUtf8(
      "Αν κατά την ανάκτηση των δεδομένων\nπαρουσιαστεί πρόβλημα, δοκιμάστε\nχωρίς τον έλεγχο εγκυρότητας"));
  Fix_FSS_Metadata_Check = Check_Box(this, "Fix_FSS_Metadata_Check", QStringLiteral("Fix FSS Metadata"),
                                     {330, Options_Top + 24, 140, 22});
  Fix_FSS_Data_Check = Check_Box(this, "Fix_FSS_Data_Check", QStringLiteral("Fix FSS Data"), {474, Options_Top + 24, 140, 22});
  TBXCheckBox1 = Check_Box(this, "TBXCheckBox1",
                           QString::fromUtf8("Στο τέλος διαγραφή του αρχείου \"restructure_backup???.gbk\""),
                           {Caption_Left + 2, Options_Top + 48, 500, 22});
  TBXCheckBox1->setToolTip(QString::fromUtf8(
      "Το RESTRUCTURE γράφει πρώτα ένα αντίγραφο ασφαλείας της βάσης στο αρχείο\n"
      "\"restructure_backup_Day_εεεε_μμ_ηη_Time_ωω_λλ_δδ.gbk\" στον κατάλογο της βάσης\n"
      "και μετά ανακτά τη βάση από αυτό. Με την επιλογή αυτή το αρχείο διαγράφεται\n"
      "όταν η διαδικασία ολοκληρωθεί με επιτυχία· αλλιώς μένει ως αντίγραφο ασφαλείας."));
  // Stands on the same spot as Validity_Check, so a tab's view must show at most one of the two.
  ZipAfter_Check = Check_Box(this, "ZipAfter_Check", QString::fromUtf8("Μετά το backup, συμπίεση σε zip αρχείο"),
                             {Caption_Left + 2, Options_Top + 24, 400, 22});

  Log_Box = new QListWidget(this);
  Log_Box->setObjectName(QStringLiteral("Log_Box"));
  Log_Box->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Log_Box->setGeometry(4, Log_Top, Client_Width - 8, Bar_Top - Log_Top - 4);
  connect(Log_Box, &QListWidget::itemDoubleClicked, Log_Box, &QListWidget::clear);
  // itemDoubleClicked comes only from a double click on a line. The filter on the viewport also
  // catches one on the blank part of the log.
  Log_Box->viewport()->installEventFilter(this);

  One_Bar = new QProgressBar(this);
  One_Bar->setObjectName(QStringLiteral("One_Bar"));
  One_Bar->setTextVisible(false);
  One_Bar->setGeometry(4, Bar_Top, Client_Width - 8, 8);
  One_Bar->setRange(1, 10);
  One_Bar->hide();

  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(QStringLiteral("[Esc] Close"));
  CloseBtn->setFocusPolicy(Qt::StrongFocus);
  CloseBtn->setGeometry(4, Buttons_Top, 130, 30);
  // Goes through closeEvent like the window's own close button, so the check for a running
  // operation and the saving of settings apply here as well.
  CloseBtn->OnClick = [this](QObject*) { close(); };
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->setFocusPolicy(Qt::StrongFocus);
  SaveBtn->setGeometry(Client_Width - 4 - 170, Buttons_Top, 170, 30);
  QFont bold = SaveBtn->font();
  bold.setBold(true);
  SaveBtn->setFont(bold);

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  BACKUP1 = PopupMenu1->addAction(QString::fromLatin1(Backup_Menu_Caption));
  BACKUP1->setObjectName(QStringLiteral("BACKUP1"));
  connect(BACKUP1, &QAction::triggered, this, [this] { BACKUP1Click(); });
  PopupMenu1->addSeparator();
  // The items come from a table, and each action keeps its own copy of its entry. The object name
  // is the caption without spaces plus "1", so a caption "A B" would give "AB1".
  for (const TValidation_Item& item : Validation_Items()) {
    QAction* action = PopupMenu1->addAction(QString::fromLatin1(item.Caption));
    action->setObjectName(QString::fromLatin1(item.Caption).remove(QLatin1Char(' ')) + QStringLiteral("1"));
    connect(action, &QAction::triggered, this, [this, item] { Limbo1Click(item); });
  }
  PopupMenu1->addSeparator();
  Statistics1 = PopupMenu1->addAction(QString::fromLatin1(Server_Properties_Caption));
  Statistics1->setObjectName(QStringLiteral("Statistics1"));
  connect(Statistics1, &QAction::triggered, this, [this] { Statistics1Click(); });

  GBK_Edit->installEventFilter(this);
  FDB_Edit->installEventFilter(this);
  Build_Settings_Panel();
}

void TForm1::Build_Settings_Panel() {
  SettingsPanel = new QWidget(this);
  SettingsPanel->setObjectName(QStringLiteral("SettingsPanel"));
  SettingsPanel->setAutoFillBackground(true);
  // The panel lies exactly over the log, 611 by 188 pixels, and hides it while the settings tab is
  // current. Log lines are still added underneath.
  SettingsPanel->setGeometry(Log_Box->geometry());
  // For a panel 611 wide, half is (611 - 12) / 2 = 299. The left groups span 4 to 303 and the
  // right one starts at 307, which leaves 4 pixels between them.
  const int half = (SettingsPanel->width() - 12) / 2;

  FBClient_Group = new QGroupBox(QStringLiteral(" FBClient.DLL "), SettingsPanel);
  FBClient_Group->setObjectName(QStringLiteral("FBClient_Group"));
  FBClient_Group->setGeometry(4, 2, half, 92);
  FBClient_System_Radio = Radio(FBClient_Group, "FBClient_System_Radio", QStringLiteral("Let the system find it (default)"),
                                {10, 20, half - 20, 22});
  FBClient_Specific_Radio = Radio(FBClient_Group, "FBClient_Specific_Radio", QStringLiteral("Browse"), {10, 44, 80, 22});
  FBClient_Filename_Edit = Read_Only_Edit(FBClient_Group, "FBClient_Filename_Edit", {90, 44, half - 100, 22});
  FBClient_System_Radio->setChecked(true);
  // This program is built with the system's Firebird client library; the choice stays
  // stored for the installation, but no other library can be loaded.
  const QString fixed_library = QStringLiteral(
      "This program uses the system's Firebird client library (libfbclient);\n"
      "another client library cannot be chosen here.");
  for (QWidget* control : {static_cast<QWidget*>(FBClient_Specific_Radio), static_cast<QWidget*>(FBClient_Filename_Edit)}) {
    control->setEnabled(false);
    control->setToolTip(fixed_library);
  }
  FBClient_System_Radio->setToolTip(fixed_library);

  Protocol_Group = new QGroupBox(QStringLiteral(" Protocol "), SettingsPanel);
  Protocol_Group->setObjectName(QStringLiteral("Protocol_Group"));
  Protocol_Group->setGeometry(8 + half, 2, half, 120);
  Protocol_Local_Radio = Radio(Protocol_Group, "Protocol_Local_Radio", QStringLiteral("Local"), {10, 20, 200, 22});
  Protocol_TCP_localhost_Radio =
      Radio(Protocol_Group, "Protocol_TCP_localhost_Radio", QStringLiteral("TCP - localhost"), {10, 44, 200, 22});
  Protocol_TCP_addr_Radio = Radio(Protocol_Group, "Protocol_TCP_addr_Radio", QStringLiteral("TCP - address"), {10, 68, 130, 22});
  tcp_addr_Edit = new TIPv4_Edit(Protocol_Group);
  tcp_addr_Edit->setObjectName(QStringLiteral("tcp_addr_Edit"));
  tcp_addr_Edit->setGeometry(140, 68, half - 150, 22);
  // The default is checked before any click handler exists, so settings_ learns of it only when
  // FormShow applies the protocol choice.
  Protocol_TCP_localhost_Radio->setChecked(true);
  tcp_addr_Edit->setEnabled(false);
  const std::pair<TMyRadioButton*, TProtocol_Choice> protocol_radios[] = {
      {Protocol_Local_Radio, TProtocol_Choice::Local},
      {Protocol_TCP_localhost_Radio, TProtocol_Choice::Tcp_Localhost},
      {Protocol_TCP_addr_Radio, TProtocol_Choice::Tcp_Address}};
  // Each action is kept in radio_clicks_ as well as connected, because setChecked() does not emit
  // clicked(); the load in Build_Storage looks the action up there to act as a click would.
  for (const auto& [radio, choice] : protocol_radios) {
    radio_clicks_[radio] = [this, choice = choice] { Protocol_Click(choice); };
    connect(radio, &QAbstractButton::clicked, this, [this, radio = radio] { radio_clicks_[radio](); });
  }
  // The choice is passed along with the text because an address can change while another protocol
  // is selected, for instance when the stored one is loaded before the radio buttons.
  tcp_addr_Edit->OnChange = [this](QObject*) { Address_Changed(settings_, Protocol_Choice(), tcp_addr_Edit->Text()); };

  GroupBox1 = new QGroupBox(QStringLiteral(" DB mem params "), SettingsPanel);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(4, 98, half, 86);
  auto* size_label = new QLabel(QStringLiteral("Page size"), GroupBox1);
  size_label->setGeometry(10, 22, 100, 22);
  PageSize_Combo = new TMyComboBox(GroupBox1);
  PageSize_Combo->setObjectName(QStringLiteral("PageSize_Combo"));
  PageSize_Combo->addItems({QStringLiteral("4096"), QStringLiteral("8192"), QStringLiteral("16384")});
  // Index 2 is 16384, the default named in the hint. It is set before the signal is connected, so
  // FormShow has to copy it into settings_.
  PageSize_Combo->setCurrentIndex(2);
  PageSize_Combo->setToolTip(QStringLiteral("default = 16384"));
  PageSize_Combo->setGeometry(120, 22, 110, 24);
  connect(PageSize_Combo, &QComboBox::currentIndexChanged, this,
          [this](int index) { settings_.Page_Size = Page_Size_Of_Index(index); });
  auto* buffers_label = new QLabel(QStringLiteral("Page buffers"), GroupBox1);
  buffers_label->setGeometry(10, 52, 100, 22);
  PageBuffers_Edit = new TMyRxSpinEdit(GroupBox1);
  PageBuffers_Edit->setObjectName(QStringLiteral("PageBuffers_Edit"));
  PageBuffers_Edit->SetMinValue(Min_Page_Buffers);
  PageBuffers_Edit->SetMaxValue(Max_Page_Buffers);
  PageBuffers_Edit->SetAsInteger(Default_Page_Buffers);
  PageBuffers_Edit->setToolTip(QStringLiteral("default = 2048"));
  PageBuffers_Edit->setGeometry(120, 52, 110, 24);
  // Fires on each edit of the text, so a half-typed number passes through here too;
  // Page_Buffers_In_Range stands between it and settings_.
  connect(PageBuffers_Edit, &QLineEdit::textChanged, this,
          [this] { settings_.Page_Buffers = Page_Buffers_In_Range(PageBuffers_Edit->AsInteger()); });
  SettingsPanel->hide();
}

// ----- dbrevive.ini

void TForm1::Build_Storage() {
  // The name is appended without a separator, so Program_Folder must end in one: "/opt/tool/"
  // gives "/opt/tool/dbrevive.ini".
  storage_.SetIniFileName(setup_.Program_Folder + QStringLiteral("dbrevive.ini"));
  storage_.IniSection = QString::fromLatin1(Ini_Section);
  const QString section = storage_.IniSection;
  // The save and the load both walk this one list, so a box added here is stored and restored
  // without further change. The keys are the names in the ini file; renaming one loses the stored
  // value.
  auto check_boxes = [this] {
    return std::vector<std::pair<const char*, TMyCheckBox*>>{
        {"TBXCheckBox1.Checked", TBXCheckBox1}, {"ZipAfter_Check.Checked", ZipAfter_Check},
        {"use_gbak_check.Checked", use_gbak_check}};
  };
  auto radios = [this] {
    // The order they are applied in on a restore: each as if it had been clicked.
    return std::vector<std::pair<const char*, TMyRadioButton*>>{
        {"Radio0.Checked", Radio0},
        {"Radio1.Checked", Radio1},
        {"FBClient_System_Radio.Checked", FBClient_System_Radio},
        {"FBClient_Specific_Radio.Checked", FBClient_Specific_Radio},
        {"Protocol_Local_Radio.Checked", Protocol_Local_Radio},
        {"Protocol_TCP_localhost_Radio.Checked", Protocol_TCP_localhost_Radio},
        {"Protocol_TCP_addr_Radio.Checked", Protocol_TCP_addr_Radio}};
  };
  // Captures copies of the section and of the two list lambdas, as it outlives this function
  // inside storage_link_. The controls are read when it runs, not now.
  auto save = [this, section, check_boxes, radios] {
    storage_.WriteString(section, Key("Left"), QString::number(pos().x()));
    storage_.WriteString(section, Key("Top"), QString::number(pos().y()));
    for (const auto& [key, box] : check_boxes()) storage_.WriteString(section, Key(key), Bool_Text(box->isChecked()));
    for (const auto& [key, radio] : radios()) storage_.WriteString(section, Key(key), Bool_Text(radio->isChecked()));
    storage_.WriteString(section, Key("MyEdit3.Text"), MyEdit3->Text());
    storage_.WriteString(section, Key("FBClient_Filename_Edit.FileName"), FBClient_Filename_Edit->Text());
    storage_.WriteString(section, Key("tcp_addr_Edit.Text"), tcp_addr_Edit->Text());
    storage_.WriteString(section, Key("PageBuffers_Edit.Value"), QString::number(PageBuffers_Edit->AsInteger()));
    storage_.WriteString(section, Key("PageSize_Combo.ItemIndex"), QString::number(PageSize_Combo->currentIndex()));
  };
  // A key that is absent leaves its control at the default from Build_Controls, so a first start
  // or an ini file with fewer keys still gives a complete window.
  auto load = [this, section, check_boxes, radios] {
    bool has_x = false;
    bool has_y = false;
    const int x = storage_.ReadString(section, Key("Left")).toInt(&has_x);
    const int y = storage_.ReadString(section, Key("Top")).toInt(&has_y);
    // Moves only when both coordinates are numbers; one without the other is ignored.
    if (has_x && has_y) move(x, y);
    for (const auto& [key, box] : check_boxes())
      if (storage_.ValueExists(section, Key(key))) box->setChecked(Text_Bool(storage_.ReadString(section, Key(key))));
    if (storage_.ValueExists(section, Key("MyEdit3.Text")))
      MyEdit3->SetTextNoEvent(storage_.ReadString(section, Key("MyEdit3.Text")));
    if (storage_.ValueExists(section, Key("FBClient_Filename_Edit.FileName")))
      FBClient_Filename_Edit->SetTextNoEvent(storage_.ReadString(section, Key("FBClient_Filename_Edit.FileName")));
    if (storage_.ValueExists(section, Key("tcp_addr_Edit.Text")))
      tcp_addr_Edit->SetText(storage_.ReadString(section, Key("tcp_addr_Edit.Text")));
    bool number = false;
    const int buffers = storage_.ReadString(section, Key("PageBuffers_Edit.Value")).toInt(&number);
    // The stored number is brought into range before the edit gets it, since the ini file can be
    // changed by hand.
    if (number) PageBuffers_Edit->SetAsInteger(Page_Buffers_In_Range(buffers));
    const int index = storage_.ReadString(section, Key("PageSize_Combo.ItemIndex")).toInt(&number);
    // With three entries only 0 to 2 are taken; a stored 5 or a text leaves the combo box at its
    // default.
    if (number && index >= 0 && index < PageSize_Combo->count()) PageSize_Combo->setCurrentIndex(index);
    // Comes after the address was loaded, because the click action of a protocol button reads
    // tcp_addr_Edit. Buttons stored as off are skipped: checking the other one of a group is what
    // turns them off.
    for (const auto& [key, radio] : radios()) {
      if (!storage_.ValueExists(section, Key(key)) || !Text_Bool(storage_.ReadString(section, Key(key)))) continue;
      radio->setChecked(true);
      // As if clicked.
      if (const auto click = radio_clicks_.find(radio); click != radio_clicks_.end()) click->second();
    }
    // The library radio buttons have no entry in radio_clicks_, so their state and file name are
    // copied into settings_ here.
    settings_.Client_Specific = FBClient_Specific_Radio->isChecked();
    settings_.Client_File = FBClient_Filename_Edit->Text();
  };
  // Hands both lambdas to the link and ties it to storage_, on which FormShow later asks for the
  // restore and FormClose for the save.
  storage_link_ = std::make_unique<TFormStorageLink>(save, load);
  storage_link_->SetStorage(&storage_);
}

// These values have no control that would hold them, so they are read directly instead of through
// the link; FormCreate needs the gbak path before the window shows.
void TForm1::Load_Stored_Values() {
  const QString section = storage_.IniSection;
  settings_.Dir1 = storage_.ReadString(section, Key("Dir1"));
  settings_.Dir2 = storage_.ReadString(section, Key("Dir2"));
  settings_.Dir3 = storage_.ReadString(section, Key("Dir3"));
  settings_.Gbak_Path = storage_.ReadString(section, Key("gbak_exe"));
}

void TForm1::showEvent(QShowEvent* event) {
  TFormBase::showEvent(event);
  // Qt sends a show event each time the window appears again, for instance after it was hidden.
  // The stored values must be applied once only, or they would overwrite what the user has set
  // since.
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TForm1::FormShow() {
  One_Bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: yellow; }"));
  // Tells a first start from a later one: with no "Left" in the ini file the window is centred on
  // its screen, otherwise the restored position stands.
  const bool stored_place = storage_.ValueExists(storage_.IniSection, Key("Left"));
  storage_.RestoreFormPlacement();
  if (!stored_place) {
    const QScreen* screen = this->screen();
    if (screen) move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  // The restore changes settings_ only where a control's value really changed or a radio button
  // was stored as on. On a first start neither happens, so protocol, page size and page buffers
  // are copied from the controls here.
  Apply_Protocol_Choice(settings_, Protocol_Choice(), tcp_addr_Edit->Text());
  settings_.Page_Size = Page_Size_Of_Index(PageSize_Combo->currentIndex());
  settings_.Page_Buffers = Page_Buffers_In_Range(PageBuffers_Edit->AsInteger());
  // Checked again because the file may have been moved or replaced since the window was created.
  settings_.Gbak_Valid = Is_Valid_Gbak(settings_.Gbak_Path, *setup_.Files);
  use_gbak_checkChange();
  Tab1Change();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // While an operation runs the close request is dropped and nothing is saved, so the user cannot
  // reach the destructor's blocking wait by closing the window.
  if (Running()) {
    event->ignore();
    return;
  }
  FormClose();
  TFormBase::closeEvent(event);
}

void TForm1::FormClose() {
  const QString section = storage_.IniSection;
  storage_.WriteString(section, Key("Dir1"), settings_.Dir1);
  storage_.WriteString(section, Key("Dir2"), settings_.Dir2);
  storage_.WriteString(section, Key("Dir3"), settings_.Dir3);
  // A path that is not valid at closing is not written, so the ini file keeps the one stored
  // before.
  if (settings_.Gbak_Valid) storage_.WriteString(section, Key("gbak_exe"), settings_.Gbak_Path);
  storage_.SaveFormPlacement();
}

// Installed on the application, so it sees events of other windows too. Returning true swallows an
// event before its receiver gets it; the rest goes on to the base class.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Leaves message boxes, file dialogs and the drop-down menu alone. Each of them is a window of
    // its own, so Escape there closes them and not this form.
    if (widget && widget->window() == this) {
      if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        // Escape is swallowed even when the button is disabled, so during an operation it does
        // nothing.
        if (CloseBtn->isEnabled()) close();
        return true;
      }
      // The two file edits change only through their choosers.
      if ((watched == GBK_Edit || watched == FDB_Edit) && key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return true;
    }
  }
  // Clears the log for a click on a line and on the blank part alike, and keeps the event from the
  // list.
  if (event->type() == QEvent::MouseButtonDblClick && watched == Log_Box->viewport()) {
    Log_Box->clear();
    return true;
  }
  return TFormBase::eventFilter(watched, event);
}

// ----- the tabs

TDbrevive_Tab TForm1::Current_Tab() const { return static_cast<TDbrevive_Tab>(std::clamp(Tab1->currentIndex(), 0, 3)); }

// Uses the offsets of Build_Controls, +6 for the edit and +4 for the button. At the top the label
// is at 34, the edit at 40 and the button at 38; a changed offset must be changed in both places.
void TForm1::Place_Database_Row(bool top) {
  const int row = top ? Top_Row : Second_Row;
  Label3->move(Caption_Left, row);
  FDB_Edit->move(Edit_Left, row + 6);
  LbSpeedButton1->move(Chooser_Left, row + 4);
}

void TForm1::Apply_Window_Color(TColor color) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, To_QColor(color));
  setPalette(palette);
}

// Brings the window in line with the current tab. It also runs from FormShow, because a tab that
// was current from the start sends no change signal.
void TForm1::Tab1Change() {
  const TDbrevive_Tab tab = Current_Tab();
  const TDbrevive_Tab_View view = Tab_View(tab, use_gbak_check->isChecked(), settings_.Gbak_Valid, settings_.Label_Visible);
  SaveBtn->SetCaption(view.Save_Caption);
  SaveBtn->SetDropDownMenu(view.Save_Action == TSave_Action::Menu ? PopupMenu1 : nullptr);
  SaveBtn->SetMarkDropDown(view.Save_Action == TSave_Action::Menu);
  // With the menu attached the click handler is emptied, so a press opens the menu without
  // starting an operation as well.
  SaveBtn->OnClick = view.Save_Action == TSave_Action::Menu ? TNotifyEvent() : TNotifyEvent([this](QObject*) {
    SaveBtnClick();
  });
  SaveBtn->setToolTip(view.Save_Hint);
  SettingsPanel->setVisible(view.Settings_Panel);
  if (view.Settings_Panel) SettingsPanel->raise();
  gbak_Button->setVisible(view.Gbak_Button);
  gbak_novalid_img->setVisible(view.Gbak_Not_Valid);
  Fix_FSS_Metadata_Check->setVisible(view.Fix_Fss);
  Fix_FSS_Data_Check->setVisible(view.Fix_Fss);
  // Follows the visibility changes of the gbak controls, since the row closes up over hidden ones.
  // gbak_upgrade_check is still to be set below, but it is last in the row, so nothing stands to
  // its right.
  Line_Up_Gbak_Controls();
  if (tab == TDbrevive_Tab::Settings) return;  // the rest keeps its state under the panel

  Apply_Window_Color(view.Window_Color);
  for (QWidget* control : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(GBK_Edit),
                           static_cast<QWidget*>(LbSpeedButton2)})
    control->setVisible(view.Backup_Row);
  Label1->setVisible(view.Label1);
  Place_Database_Row(view.Database_Row_Top);
  Label3->SetCaption(view.Database_Caption);
  for (QWidget* control : {static_cast<QWidget*>(Bevel2), static_cast<QWidget*>(Label4), static_cast<QWidget*>(Radio0),
                           static_cast<QWidget*>(def_dest_label), static_cast<QWidget*>(Radio1),
                           static_cast<QWidget*>(MyEdit3), static_cast<QWidget*>(OpenDir_Btn)})
    control->setVisible(view.Dest_Group);
  ZipAfter_Check->setVisible(view.Zip_After);
  TBXCheckBox1->setVisible(view.Delete_Restructure_Backup);
  Validity_Check->setVisible(view.Validity);
  gbak_upgrade_check->setVisible(view.Upgrade);
}

void TForm1::Line_Up_Gbak_Controls() {
  // Right of the check box, in a row; the check box in line with Validity_Check.
  use_gbak_check->move(Validity_Check->x(), Options_Top);
  // With the check box at 8 and 200 wide, right() is 207 and the button goes to 213. The button is
  // 32 wide, so the image follows at 250 and the upgrade box at 277, or at 250 when the image is
  // hidden.
  int x = use_gbak_check->geometry().right() + 6;
  for (QWidget* control : {static_cast<QWidget*>(gbak_Button), static_cast<QWidget*>(gbak_novalid_img),
                           static_cast<QWidget*>(gbak_upgrade_check)}) {
    // isHidden() tells whether the control itself was hidden. isVisible() would be false for the
    // whole row while the window is not shown yet, as when FormCreate calls this.
    if (control->isHidden()) continue;
    control->move(x, Options_Top + (control == gbak_Button ? -2 : 0));
    x = control->geometry().right() + 6;
  }
}

// Applies only the part of the tab's view that depends on gbak, so toggling the box leaves the
// other controls as they are. It must agree with what Tab1Change does with the same flags.
void TForm1::use_gbak_checkChange() {
  const TDbrevive_Tab_View view =
      Tab_View(Current_Tab(), use_gbak_check->isChecked(), settings_.Gbak_Valid, settings_.Label_Visible);
  gbak_Button->setVisible(view.Gbak_Button);
  gbak_novalid_img->setVisible(view.Gbak_Not_Valid);
  // Left alone on the settings tab, as Tab1Change does, so the box keeps the state of the tab
  // visited before.
  if (Current_Tab() != TDbrevive_Tab::Settings) gbak_upgrade_check->setVisible(view.Upgrade);
  Line_Up_Gbak_Controls();
}

// ----- the choosers

namespace {

TFile_Request File_Request_Of(const TDbrevive_File_Dialog& dialog) {
  TFile_Request request;
  request.caption = dialog.Caption;
  request.folder = dialog.Folder;
  request.filter = dialog.Filter;
  request.selected_filter = dialog.Selected_Filter;
  // No question about overwriting is asked, also not for a name chosen through the save dialog;
  // choosing a file here writes nothing yet.
  request.confirm_overwrite = false;
  return request;
}

// The callers take an empty result as a cancelled dialog, so With_Default_Suffix has to hand an
// empty name back empty. A file that must exist is asked for with the open dialog, a new or
// existing one with the save dialog.
QString Ask_File(const TDbrevive_File_Dialog& dialog) {
  const TFile_Request request = File_Request_Of(dialog);
  const QString chosen = dialog.Must_Exist ? Dialogs().Open_File_Name(request) : Dialogs().Save_File_Name(request);
  return With_Default_Suffix(chosen, dialog.Default_Suffix);
}

void Refuse(const QString& message) { Msg_Box(message, QString::fromUtf8(Msg_Caption_Error), Msg_Icon_Info); }

}  // namespace

void TForm1::LbSpeedButton2Click() {
  const TArchive_Readers readers = System_Archive_Readers();
  // Asks again after each refused file, until one is accepted or the dialog is cancelled.
  // Cancelling leaves the edit and the label as they were.
  for (;;) {
    const QString file = Ask_File(Backup_File_Dialog(settings_));
    if (file.isEmpty()) return;
    // Noted before the file is judged, so even a refused file leaves its folder in settings_ for
    // the next round and for the ini file.
    settings_.Dir2 = Folder_Of(file);
    const TBackup_File_Decision decision = Decide_Backup_File(file, readers);
    if (!decision.Accepted) {
      Refuse(decision.Message);
      continue;
    }
    Label1->SetCaption(decision.Label_Markup);
    Label1->setToolTip(decision.Label_Hint);
    Label1->setVisible(decision.Label_Visible);
    GBK_Edit->SetTextNoEvent(file);
    // Remembered because Tab_View gets it as an argument: on a return to this tab Tab1Change can
    // show or hide Label1 without reading the backup again.
    settings_.Label_Visible = decision.Label_Visible;
    return;
  }
}

void TForm1::Show_Default_Folder() {
  const QFontMetrics metrics = def_dest_label->fontMetrics();
  // MyEdit3 is as wide as the label (470 - 22 = 448), so its width is the room to fit. The path is
  // measured in the label's own font, and the hint carries it in full.
  def_dest_label->SetCaption(Shortened_Folder(settings_.Default_Backup_Folder, MyEdit3->width(),
                                              [&](const QString& text) { return metrics.horizontalAdvance(text); }));
  def_dest_label->setToolTip(settings_.Default_Backup_Folder);
}

void TForm1::LbSpeedButton1Click() {
  for (;;) {
    const QString file = Ask_File(Database_File_Dialog(settings_));
    if (file.isEmpty()) return;
    settings_.Dir1 = Folder_Of(file);
    const TDatabase_File_Decision decision = Decide_Database_File(file);
    if (!decision.Accepted) {
      Refuse(decision.Message);
      continue;
    }
    // Shows the name that came out of the decision, not the one typed in the dialog, as the two
    // may differ.
    FDB_Edit->SetTextNoEvent(decision.Database);
    settings_.Default_Backup_Folder = decision.Default_Backup_Folder;
    Show_Default_Folder();
    // Fills the own folder only when it is empty, so one that was chosen or restored from the ini
    // file is not replaced by a new database's default.
    if (MyEdit3->Text().isEmpty()) MyEdit3->SetTextNoEvent(decision.Default_Backup_Folder);
    return;
  }
}

void TForm1::OpenDir_BtnClick() {
  // The own folder becomes the selected destination even when the dialog is then cancelled; only
  // the folder's text stays as it was.
  Radio1->setChecked(true);
  const QString folder = Dialogs().Folder_Name(QString::fromUtf8(Backup_Folder_Dialog_Title), MyEdit3->Text());
  if (!folder.isEmpty()) MyEdit3->SetTextNoEvent(folder);
}

void TForm1::gbak_ButtonClick() {
  for (;;) {
    const QString file = Ask_File(Gbak_File_Dialog(settings_));
    if (file.isEmpty()) return;
    settings_.Dir3 = Folder_Of(file);
    const TGbak_File_Decision decision = Decide_Gbak_File(file, *setup_.Files);
    if (!decision.Valid) {
      settings_.Gbak_Valid = false;
      // Runs before the message is shown, so the controls already reflect the refusal while the
      // box is open.
      use_gbak_checkChange();
      Refuse(decision.Message);
      continue;
    }
    settings_.Gbak_Path = file;
    settings_.Gbak_Valid = true;
    // Each newly accepted gbak starts without the upgrade option, so a tick made for another one
    // does not carry over.
    gbak_upgrade_check->setChecked(false);
    use_gbak_checkChange();
    return;
  }
}

// ----- the settings tab

TProtocol_Choice TForm1::Protocol_Choice() const {
  if (Protocol_Local_Radio->isChecked()) return TProtocol_Choice::Local;
  if (Protocol_TCP_addr_Radio->isChecked()) return TProtocol_Choice::Tcp_Address;
  // Also the answer when no button is checked, so the result is always one of the three choices.
  return TProtocol_Choice::Tcp_Localhost;
}

void TForm1::Protocol_Click(TProtocol_Choice choice) {
  Apply_Protocol_Choice(settings_, choice, tcp_addr_Edit->Text());
  // The address can be edited only while it is in use; the text stays in the disabled edit and is
  // used again on the next choice of TCP by address.
  tcp_addr_Edit->setEnabled(choice == TProtocol_Choice::Tcp_Address);
}

// ----- the operations

TDbrevive_Job TForm1::Job() const {
  // Copies the state at the click, so later changes in the window do not reach an operation that
  // already runs. It reads controls and must run on the window's thread.
  TDbrevive_Job job;
  job.Settings = settings_;
  job.Use_Gbak = use_gbak_check->isChecked() && settings_.Gbak_Valid;
  job.Backup_File = GBK_Edit->Text();
  job.Database = FDB_Edit->Text();
  job.Restore.Validity = Validity_Check->isChecked();
  job.Restore.Fix_Metadata = Fix_FSS_Metadata_Check->isChecked();
  job.Restore.Fix_Data = Fix_FSS_Data_Check->isChecked();
  // A hidden box counts as off even when ticked, because the user cannot see it on the current
  // tab. The same holds for the zip option below.
  job.Restore.Upgrade = !gbak_upgrade_check->isHidden() && gbak_upgrade_check->isChecked();
  job.Delete_Restructure_Backup = TBXCheckBox1->isChecked();
  job.Own_Folder = Radio1->isChecked();
  job.Own_Dir = MyEdit3->Text();
  job.Zip = !ZipAfter_Check->isHidden() && ZipAfter_Check->isChecked();
  return job;
}

void TForm1::SaveBtnClick() {
  if (!SaveBtn->isEnabled() || Running()) return;
  switch (Current_Tab()) {
    case TDbrevive_Tab::Restore:
      // The last argument locks the tab bar for the whole run. The operations behind the menu pass
      // false and leave the tabs usable.
      Run_Operation([](TDbrevive_Operations& operations) { operations.Restore_Click(); }, true);
      break;
    case TDbrevive_Tab::Restructure:
      Run_Operation([](TDbrevive_Operations& operations) { operations.Restructure_Click(); }, true);
      break;
    case TDbrevive_Tab::Settings:
      Statistics1Click();
      break;
    case TDbrevive_Tab::Backup_Check:
      break;  // the button opens the menu
  }
}

void TForm1::BACKUP1Click() {
  if (Running() || Current_Tab() != TDbrevive_Tab::Backup_Check) return;
  Run_Operation([](TDbrevive_Operations& operations) { operations.Backup_Click(); }, false);
}

void TForm1::Limbo1Click(const TValidation_Item& item) {
  if (Running()) return;
  Run_Operation([item](TDbrevive_Operations& operations) { operations.Validation_Click(item); }, false);
}

void TForm1::Statistics1Click() {
  // The switch runs Tab1Change at once, which uncovers the log before the first line arrives. It
  // also comes before Job() reads which option boxes are hidden, so the job belongs to the new
  // tab.
  if (Running()) return;
  // The log shows on BACKUP / CHECK.
  Tab1->setCurrentIndex(static_cast<int>(TDbrevive_Tab::Backup_Check));
  Run_Operation([](TDbrevive_Operations& operations) { operations.Statistics_Click(); }, false);
}

// Starts the one operation that may run at a time; a call during another is ignored. The controls
// are locked first, and Operation_Ended is the place that unlocks them.
void TForm1::Run_Operation(std::function<void(TDbrevive_Operations&)> work, bool lock_tabs) {
  if (Running()) return;
  Set_Running(true, lock_tabs);
  output_ = std::make_shared<TWorker_Output>(this);
  std::shared_ptr<TWorker_Output> output = output_;
  // All that the thread needs is put in local variables first, so the lambda captures copies and
  // not the form. Files and clock are copied as pointers and are shared with the window.
  auto make_lending = Make_Lending;
  auto drive_kind = Drive_Kind;
  TDbrevive_Files* files = setup_.Files;
  TDbrevive_Clock* clock = setup_.Clock;
  TDbrevive_Job job = Job();
  worker_ = QThread::create([=, work = std::move(work)] {
    try {
      // Made on this thread because the lending's socket belongs to the thread that sends. It is
      // declared before the operations object, which refers to it, and is therefore destroyed
      // after it.
      std::unique_ptr<TAuthgate_Lending> lending = make_lending();
      TDbrevive_Operations operations(job, *output, *lending, *files, *clock);
      if (drive_kind) operations.Drive_Kind = drive_kind;
      work(operations);
    } catch (const std::exception& error) {
      output->Log_Add(QStringLiteral("ERROR: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
      output->Log_Add(QStringLiteral("ERROR: the operation stopped"));
    }
  });
  worker_->setObjectName(QStringLiteral("dbrevive operation"));
  // Queued, so the handler runs on the window's thread and after the calls the worker posted
  // before it ended; the last log lines are shown before the operation counts as ended.
  connect(worker_, &QThread::finished, this, [this] { Operation_Ended(); }, Qt::QueuedConnection);
  worker_->start();
}

// Locks either the tab bar or the file and folder controls, and in both cases the two buttons.
// With lock_tabs set, only the tabs and the buttons are disabled.
void TForm1::Set_Running(bool running, bool lock_tabs) {
  SaveBtn->setEnabled(!running);
  CloseBtn->setEnabled(!running);
  // Stored only at the start, so the end releases the same controls that were locked, whatever is
  // passed then.
  if (running) lock_tabs_ = lock_tabs;
  if (lock_tabs_) {
    Tab1->setEnabled(!running);
    Tab1->update();
  } else {
    for (QWidget* control : {static_cast<QWidget*>(GBK_Edit), static_cast<QWidget*>(LbSpeedButton2),
                             static_cast<QWidget*>(FDB_Edit), static_cast<QWidget*>(LbSpeedButton1),
                             static_cast<QWidget*>(Radio0), static_cast<QWidget*>(Radio1),
                             static_cast<QWidget*>(OpenDir_Btn)})
      control->setEnabled(!running);
    if (!running) {
      // These two are not simply enabled again: only the one that belongs to the checked radio
      // button may be, as in folder_rules.
      def_dest_label->setEnabled(Radio0->isChecked());
      MyEdit3->setEnabled(Radio1->isChecked());
    } else {
      def_dest_label->setEnabled(false);
      MyEdit3->setEnabled(false);
    }
  }
}

void TForm1::Operation_Ended() {
  // Without a worker there is nothing to end, so a further call does no harm to the state of the
  // controls.
  if (!worker_) return;
  // finished() is emitted shortly before the thread has really stopped, and a QThread must not be
  // deleted until it has.
  worker_->wait();
  delete worker_;
  worker_ = nullptr;
  output_.reset();
  // Closes the box and resets the bar even when the operation broke off with an exception and did
  // not do so itself.
  Free_Wait_Box();
  Show_Bar(TBackup_Bar());
  Set_Running(false, lock_tabs_);
  // Called last, when the worker is gone and the controls are free again, so the callback finds
  // the window idle.
  if (On_Operation_Ended) On_Operation_Ended();
}

void TForm1::Log_Add(const QString& line) {
  Log_Box->addItem(line);
  // Making the new line current selects it and scrolls the list to it, so the log follows the
  // operation.
  Log_Box->setCurrentRow(Log_Box->count() - 1);
}

void TForm1::Show_Bar(const TBackup_Bar& bar) {
  // The range goes first because QProgressBar ignores a value outside its present range: with 1 to
  // 10 still set, a position of 50 would be lost.
  One_Bar->setRange(bar.Min, bar.Max);
  One_Bar->setValue(bar.Position);
  One_Bar->setVisible(bar.Visible);
}

void TForm1::Show_Wait_Box() {
  // Made at the first request and used again if another comes before Free_Wait_Box, so no second
  // box can appear.
  if (!wait_box_) wait_box_ = std::make_unique<TForm_Write_Key_Msg>();
  wait_box_->Show_Near_Main(this);
}

void TForm1::Free_Wait_Box() { wait_box_.reset(); }

}  // namespace zento::tools
