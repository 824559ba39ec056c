/*
 * Builds and runs the modal backup window, leaving the work itself to a TForm_Backup_Logic. The
 * constructor creates the logic and the controls, the first show fills them with the stored
 * choice, and the start button passes the current choice on to the logic. The logic answers
 * through the TBackup_View methods, which write the log, the bar and the error boxes and switch
 * controls on and off. Closing runs through done(), which hands the choice back to be saved.
 * Show_Backup_Form wraps this in one call and pauses the caller's connection around it.
 */
#include "components/form_backup.h"

#include "components/desktop_routines.h"
#include "components/loading_state.h"
#include "components/mei_blotter.h"
#include "components/my_check_box.h"
#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "core/routines/program_folders.h"
#include "database/fb/fb_attachment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>

namespace zento {

namespace form_backup {

constexpr int Form_Width = 560;
constexpr int Form_Height = 480;
constexpr int Margin = 12;
constexpr int Caption_Width = 90;
constexpr int Row_Height = 22;

// The parent deletes the label, so the pointers kept in the form are not deleted by hand.
TMyLabel* Label(QWidget* parent, const char* name, const QString& caption, const QRect& at) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->setGeometry(at);
  return label;
}

TRxSpeedButton* Button(QWidget* parent, const char* name, const QRect& at) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setFocusPolicy(Qt::StrongFocus);
  button->setGeometry(at);
  return button;
}

}  // namespace form_backup

TForm_Backup::TForm_Backup(TBackup_Setup setup, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  // The cast is made here because TBackup_View is a private base: inside make_unique the
  // conversion would not be allowed.
  logic_ = std::make_unique<TForm_Backup_Logic>(std::move(setup), static_cast<TBackup_View&>(*this));
  FormCreate();
}

TForm_Backup::~TForm_Backup() = default;

void TForm_Backup::FormCreate() {
  setObjectName(QStringLiteral("Form_Backup"));
  setWindowTitle(QStringLiteral("Backup"));
  // The size comes before the controls, which are laid out from width() and height(); the texts
  // come after them because they are written through the control pointers.
  setFixedSize(form_backup::Form_Width, form_backup::Form_Height);
  Build_Controls();
  Set_Language_Texts();
  Run_Loaded_Steps(this);
}

void TForm_Backup::Build_Controls() {
  using namespace form_backup;
  blotter_ = new TmeiBlotter(this);
  blotter_->setObjectName(QStringLiteral("meiBlotter1"));
  blotter_->setGeometry(0, 0, width(), height());

  RxLabel1 = new TRxLabel(blotter_);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->setGeometry(Margin, 10, width() - 2 * Margin, 30);
  RxLabel1->SetAutoSize(false);
  RxLabel1->SetAlignment(Qt::AlignCenter);
  QFont title_font = RxLabel1->font();
  title_font.setBold(true);
  title_font.setPointSize(title_font.pointSize() + 5);
  RxLabel1->setFont(title_font);

  info_panel_ = new QWidget(blotter_);
  info_panel_->setObjectName(QStringLiteral("Panel1"));
  info_panel_->setGeometry(Margin, 46, width() - 2 * Margin, 2 * Row_Height + 6);
  const int value_left = Caption_Width + 6;
  const int value_width = info_panel_->width() - value_left;
  Server_Caption = Label(info_panel_, "Label1", QStringLiteral("Server:"), {0, 0, Caption_Width, Row_Height});
  Server_Label = Label(info_panel_, "Server_Label", QString(), {value_left, 0, value_width, Row_Height});
  DBFile_Caption = Label(info_panel_, "Label2", QStringLiteral("DBASE FILE:"), {0, Row_Height + 4, Caption_Width, Row_Height});
  DBFile_Label = Label(info_panel_, "DBFile_Label", QString(), {value_left, Row_Height + 4, value_width, Row_Height});

  // QRect::bottom() is the last row inside the rectangle: the panel starts at 46 and is 50 high,
  // so bottom is 95 and this row starts at 103.
  const int dest_top = info_panel_->geometry().bottom() + 8;
  DestDir_Caption = Label(blotter_, "Label3", QStringLiteral("DEST DIR:"), {Margin, dest_top, Caption_Width, Row_Height});
  const int radio_left = Margin + value_left;
  // The 60 pixels hold the 24 before the edit, the gap and the folder button: 560 - 108 - 12 - 60
  // = 380, and the button then ends just inside the right margin.
  const int edit_width = width() - radio_left - Margin - 60;
  Radio0 = new TMyRadioButton(blotter_);
  Radio0->setObjectName(QStringLiteral("Radio0"));
  Radio0->setGeometry(radio_left, dest_top, 20, Row_Height);
  Radio0->setChecked(true);
  Default_Dir_Label = Label(blotter_, "Default_Dir_Label", QString(), {radio_left + 24, dest_top, edit_width, Row_Height});
  Radio1 = new TMyRadioButton(blotter_);
  Radio1->setObjectName(QStringLiteral("Radio1"));
  Radio1->setGeometry(radio_left, dest_top + Row_Height + 6, 20, Row_Height);
  Dir_Edit = new TMyEdit(blotter_);
  Dir_Edit->setObjectName(QStringLiteral("Dir_Edit"));
  // Typing is off; a folder gets in through the folder button or the stored choice.
  Dir_Edit->setReadOnly(true);
  Dir_Edit->setGeometry(radio_left + 24, dest_top + Row_Height + 6, edit_width, Row_Height);
  OpenDir_Btn = Button(blotter_, "OpenDir_Btn", {Dir_Edit->geometry().right() + 6, Dir_Edit->y(), 30, Row_Height});
  OpenDir_Btn->SetCaption(QStringLiteral("..."));

  Options_Panel = new QWidget(blotter_);
  Options_Panel->setObjectName(QStringLiteral("Options_Panel"));
  Options_Panel->setGeometry(Margin, Dir_Edit->geometry().bottom() + 10, width() - 2 * Margin, 2 * Row_Height + 4);
  Zip_Check = new TMyCheckBox(Options_Panel);
  Zip_Check->setObjectName(QStringLiteral("CheckBox1"));
  // The panel itself starts at Margin, so taking that off lines the boxes up with the radio
  // buttons.
  Zip_Check->setGeometry(radio_left - Margin, 0, Options_Panel->width() - radio_left, Row_Height);
  Erase_Check = new TMyCheckBox(Options_Panel);
  Erase_Check->setObjectName(QStringLiteral("CheckBox2"));
  Erase_Check->setGeometry(radio_left - Margin, Row_Height + 2, Options_Panel->width() - radio_left, Row_Height);

  const int buttons_top = height() - Margin - 30;
  ProgressBar1 = new QProgressBar(blotter_);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(Margin, buttons_top - 22, width() - 2 * Margin, 14);
  ProgressBar1->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: yellow; }"));
  ProgressBar1->setRange(1, 10);
  ProgressBar1->hide();

  ListBox1 = new QListWidget(blotter_);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  const int list_top = Options_Panel->geometry().bottom() + 8;
  // The list takes what is left between the options and the bar: 416 - 6 - 217 = 193 pixels, so
  // taller rows above shrink it.
  ListBox1->setGeometry(Margin, list_top, width() - 2 * Margin, ProgressBar1->y() - 6 - list_top);

  CloseBtn = Button(blotter_, "CloseBtn", {Margin, buttons_top, 130, 30});
  Tools_Btn = Button(blotter_, "Tools_Btn", {width() - Margin - 2 * 130 - 10, buttons_top, 130, 30});
  SaveBtn = Button(blotter_, "SaveBtn", {width() - Margin - 130, buttons_top, 130, 30});
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Limbo1 = PopupMenu1->addAction(QString::fromUtf8(Sweep_Menu_Caption));
  Limbo1->setObjectName(QStringLiteral("Limbo1"));
  PopupMenu1->addSeparator();
  Statistics1 = PopupMenu1->addAction(QString::fromUtf8(Server_Properties_Menu_Caption));
  Statistics1->setObjectName(QStringLiteral("Statistics1"));
  Tools_Btn->SetDropDownMenu(PopupMenu1);
  Tools_Btn->SetMarkDropDown(true);
  Tools_Btn->setToolTip(QString::fromUtf8(Backup_Tools_Hint));

  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  OpenDir_Btn->OnClick = [this](QObject*) { OpenDir_BtnClick(); };
  connect(Limbo1, &QAction::triggered, this, [this] { Limbo1Click(); });
  connect(Statistics1, &QAction::triggered, this, [this] { Statistics1Click(); });
}

void TForm_Backup::Set_Language_Texts() {
  const TBackup_Window_Texts& texts = Backup_Window_Texts();
  RxLabel1->SetCaption(QString::fromUtf8(texts.Title));
  Zip_Check->setText(QString::fromUtf8(texts.Zip_Box));
  Erase_Check->setText(QString::fromUtf8(texts.Erase_Box));
  CloseBtn->SetCaption(QString::fromUtf8(texts.Close_Button));
  SaveBtn->SetCaption(QString::fromUtf8(texts.Start_Button));
  Tools_Btn->SetCaption(QString::fromUtf8(texts.Tools_Button));
}

void TForm_Backup::Set_Folder_Button_Visible(bool visible) { OpenDir_Btn->setVisible(visible); }

void TForm_Backup::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Only the first show loads the choice; a later one would overwrite what the operator has set
  // since.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void TForm_Backup::FormShow() {
  logic_->Make_Default_Folder();
  const TBackup_Choice choice = logic_->Load_Choice();
  Dir_Edit->SetTextNoEvent(choice.Own_Dir);
  Zip_Check->setChecked(choice.Zip);
  Erase_Check->setChecked(choice.Erase_Gbk);
  (choice.Own_Folder ? Radio1 : Radio0)->setChecked(true);
  Server_Label->SetCaption(logic_->Server_Text());
  Shorten_Labels();
  Center_On_Parent();
  SaveBtn->setFocus();
}

void TForm_Backup::Shorten_Labels() {
  // The database file fits the panel: its width less the label's left and 15 pixels.
  const int file_width = info_panel_->width() - DBFile_Label->x() - 15;
  // Elided from the full path each time, not from the label, so repeated calls lose nothing; the
  // width here is 536 - 96 - 15 = 425. The tooltip keeps the whole path.
  DBFile_Label->SetCaption(DBFile_Label->fontMetrics().elidedText(logic_->Database_File(), Qt::ElideMiddle, file_width));
  DBFile_Label->setToolTip(logic_->Database_File());
  Default_Dir_Label->SetCaption(
      Default_Dir_Label->fontMetrics().elidedText(logic_->Default_Folder(), Qt::ElideMiddle, Dir_Edit->width()));
}

// Centres over the parent's top-level window, or the work area without a parent. For a 1000 x 800
// window at the origin the centre is (499, 399) and the form goes to (219, 159).
void TForm_Backup::Center_On_Parent() {
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QRect area = owner ? owner->frameGeometry() : Get_Work_Area();
  if (area.isEmpty()) return;
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void TForm_Backup::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Esc is consumed even while CloseBtn is disabled; passed on, it would reach QDialog's own
    // handling and close the window while the controls are locked. With a modifier key it goes to
    // the base.
    event->accept();
    if (CloseBtn->isEnabled()) CloseBtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// accept() and reject() both end here, so the choice is saved whatever the result, and before the
// base hides the form.
void TForm_Backup::done(int result) {
  FormClose();
  TDialogBase::done(result);
}

void TForm_Backup::FormClose() { logic_->Save_Choice(Choice()); }

TBackup_Choice TForm_Backup::Choice() const {
  TBackup_Choice choice;
  choice.Own_Folder = Radio1->isChecked();
  // Kept even when the default folder is chosen, so a stored folder is not lost.
  choice.Own_Dir = Dir_Edit->Text();
  // isHidden() tells of the box's own state. isVisible() would also be false while the form is not
  // on screen and would clear both options; a box hidden on purpose counts as unchecked.
  choice.Zip = !Zip_Check->isHidden() && Zip_Check->isChecked();
  choice.Erase_Gbk = !Erase_Check->isHidden() && Erase_Check->isChecked();
  return choice;
}

void TForm_Backup::SaveBtnClick() {
  // The handler is public and can be called directly, so a disabled button has to stop it here.
  if (!SaveBtn->isEnabled()) return;
  logic_->SaveBtnClick(Choice());
}

void TForm_Backup::Limbo1Click() { logic_->Limbo1Click(Limbo1->text()); }

void TForm_Backup::Statistics1Click() { logic_->Statistics1Click(); }

void TForm_Backup::OpenDir_BtnClick() {
  const QString folder = Dialogs().Folder_Name(QString::fromUtf8(Backup_Folder_Dialog_Title), Dir_Edit->Text());
  if (folder.isEmpty()) return;
  Dir_Edit->SetTextNoEvent(QDir::toNativeSeparators(folder));
  Radio1->setChecked(true);
}

void TForm_Backup::CloseBtnClick() { reject(); }

void TForm_Backup::Log_Clear() { ListBox1->clear(); }

void TForm_Backup::Log_Add(const QString& line) {
  ListBox1->addItem(line);
  ListBox1->setCurrentRow(ListBox1->count() - 1);
}

// Options_Panel takes both check boxes with it, since a disabled parent disables its children.
void TForm_Backup::Set_Controls_Enabled(bool enabled) {
  for (QWidget* control : {static_cast<QWidget*>(CloseBtn), static_cast<QWidget*>(SaveBtn),
                           static_cast<QWidget*>(Tools_Btn), Options_Panel})
    control->setEnabled(enabled);
}

void TForm_Backup::Show_Bar(const TBackup_Bar& bar) {
  // Range first: QProgressBar ignores a value outside its range, so a position of 50 would be lost
  // while the range is still 1 to 10.
  ProgressBar1->setRange(bar.Min, bar.Max);
  ProgressBar1->setValue(bar.Position);
  ProgressBar1->setVisible(bar.Visible);
}

void TForm_Backup::Show_Error(const QString& text, const QString& caption) {
  Msg_Box_Flags(text, caption, Msg_Icon_Error);
}

// Lets the window repaint during long work. Clicks and keys are held back, not lost, and come
// through when events are next processed without this flag, so no click starts a second handler
// inside the running one.
void TForm_Backup::Process_Messages() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

bool Show_Backup_Form(const QString& ini_file, FbAttachment& connection, bool show_folder_button,
                      const QString& password, const QString& user_name, const QString& zip_comment,
                      bool local_mode, QWidget* parent) {
  TBackup_Setup setup;
  setup.Ini_File = ini_file;
  setup.Database_Name = connection.databaseName();
  setup.User_Name = user_name;
  setup.Password = password;
  setup.Zip_Comment = zip_comment;
  setup.Local_Mode = local_mode;
  setup.Program_Folder = Program_Folder;
  TForm_Backup form(std::move(setup), parent);
  Wine_Fix_Form(&form);
  form.Set_Folder_Button_Visible(show_folder_button);
  // Declared after the form, so it is destroyed before it; and named, because a temporary would
  // end before exec() starts.
  const TBackup_Connection_Pause pause(&connection, local_mode, user_name, password);
  form.exec();
  return form.Logic().Backup_Made();
}

}  // namespace zento
