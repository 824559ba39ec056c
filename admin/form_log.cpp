/*
 * Drives the modal event log window: its controls become a filter, the worker reads the rows and
 * the grid shows them. Read_State copies the controls into logic_, which acts through the hooks
 * set in the constructor, such as Start_Query. Results come back later on the form's thread; busy_
 * blocks input and closing during queries, deletes and exports, while paging_ only blocks a second
 * page read. rows_ mirrors the grid, rows_[i] being grid row i + 1. One form is kept and reused,
 * so Prepare must run before each exec.
 */
#include "admin/form_log.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QTime>

#include <algorithm>

#include "admin/event_log_rows.h"
#include "admin/form_export.h"
#include "components/date_edit.h"
#include "components/form_storage_logic.h"
#include "components/msg_box.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "components/my_check_box.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_check_list_box.h"
#include "components/rx_speed_button.h"
#include "components/services/dialogs.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/routines/program_folders.h"
#include "core/routines/text_routines.h"
#include "core/services/debug_log.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/event_export.h"
#include "database/event_log_pages.h"
#include "database/services/message_box.h"
#include "mainwindow/views/grid_images.h"
#include "people/windows/form_all_staff.h"

namespace zento {

// Bit i stands for category i. Prepare puts it into the list, done() takes it back, and the ini
// file carries it from one run to the next.
uint32_t Log_Checks_Mask = 0;

namespace {

constexpr int Log_Width = 800;
constexpr int Log_Panel_Height = 240;
constexpr int Log_Grid_Height = 380;
constexpr char Log_Checks_Section[] = "LOG_CHECKS";
constexpr char Log_Checks_Key[] = "GEGONOTA_CHECK";
constexpr char Log_Placement_Section[] = "TForm_Log";

TMyLabel* Log_Label(QWidget* parent, const char* name) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

TRxSpeedButton* Log_Button(QWidget* parent, const char* name) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// The room text of a row: empty for no room or one that is gone.
QString Row_Room_Text(int32_t room_aa) {
  if (room_aa <= 0) return {};
  const TRoom* room = Get_Room_By_AA(room_aa);
  if (!room) return {};
  // Cut to 15 characters for the grid only; the room box and the export use the whole name.
  return Log_Room_Display_Name(room->XPORT_TYPE, room->TITLE, room->CUSTOMER_NAME, Settings.Device_Kind_Names).left(15);
}

// The pictures of "Master", "Cleaners" and "Engineers": a key, the grid's cleaner and
// maintainer.
QIcon Employee_Icon(int item) {
  const TGrid_Images& images = Grid_Images();
  switch (item) {
    case Log_Employee_Master: {
      // A new QImage has undefined pixels, so it is made transparent before the ring, shaft and
      // tooth of the key are drawn.
      QImage image(16, 16, QImage::Format_ARGB32);
      image.fill(Qt::transparent);
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      painter.setPen(QPen(QColor(0xC0, 0x90, 0x00), 2));
      painter.drawEllipse(QRect(1, 4, 7, 7));
      painter.drawLine(8, 8, 15, 8);
      painter.drawLine(13, 8, 13, 12);
      return QIcon(QPixmap::fromImage(image));
    }
    case Log_Employee_Cleaners: return QIcon(QPixmap::fromImage(images.IMG_24.Image(0).scaled(16, 16)));
    case Log_Employee_Engineers: return QIcon(QPixmap::fromImage(images.IMG_16.Image(8)));
    default: return {};
  }
}

}  // namespace

// Builds the controls at fixed positions and connects logic_ to them. Captions, rooms and checks
// are left to Prepare, since they can differ at each showing. The worker and its thread are made
// by the first query, archive or export, so opening the window alone starts no connection of its
// own.
TForm_Log::TForm_Log(QWidget* parent, const FbConnectParams& params, const QString& ini_file)
    : TDialogBase(parent), params_(params), storage_(std::make_unique<TFormStorage>()) {
  setObjectName(QStringLiteral("Form_Log"));
  setModal(true);
  storage_->SetIniFileName(ini_file);
  resize(Log_Width, Log_Panel_Height + Log_Grid_Height + 30);

  Top_Panel = new QWidget(this);
  Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
  Top_Panel->setAutoFillBackground(true);
  Top_Panel->setGeometry(0, 0, Log_Width, Log_Panel_Height);

  Types_List = new TRxCheckListBox(Top_Panel);
  Types_List->setObjectName(QStringLiteral("Types_List"));
  Types_List->setFlow(QListView::TopToBottom);
  Types_List->setWrapping(true);  // two columns
  Types_List->setResizeMode(QListView::Adjust);
  Types_List->setGridSize(QSize(196, 16));
  Types_List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Room for 14 items of 16 pixels in a column (14 * 16 + 6 = 230); further items wrap into the
  // next column.
  Types_List->setGeometry(8, 8, 400, 14 * 16 + 6);
  for (int item = 0; item < Log_Category_Count; ++item) Types_List->addItem(QString());

  CheckBox1 = new TMyCheckBox(Top_Panel);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->setGeometry(420, 142, 200, 20);
  // clicked comes from the operator only, not from a change made in code, so setting the box from
  // the program does not rewrite the categories.
  QObject::connect(CheckBox1, &QAbstractButton::clicked, this, [this] { CheckBox1Click(); });

  Room_Label = Log_Label(Top_Panel, "Room_Label");
  Room_Label->setGeometry(420, 10, 80, 20);
  Room_Label->OnClick = [this](QObject*) { SelectBox->setCurrentIndex(-1); };
  SelectBox = new QComboBox(Top_Panel);
  SelectBox->setObjectName(QStringLiteral("SelectBox"));
  SelectBox->setMaxVisibleItems(20);
  SelectBox->setGeometry(500, 8, 150, 22);
  Clear_Room_Btn = Log_Button(Top_Panel, "Clear_Room_Btn");
  Clear_Room_Btn->SetCaption(QStringLiteral("X"));
  Clear_Room_Btn->setGeometry(654, 8, 22, 22);
  Clear_Room_Btn->OnClick = [this](QObject*) { SelectBox->setCurrentIndex(-1); };

  Empl_Caption = Log_Label(Top_Panel, "Empl_Caption");
  Empl_Caption->setGeometry(420, 38, 80, 20);
  Empl_Caption->OnClick = [this](QObject*) { Empl_Label_Click(); };
  Empl_Combo = new QComboBox(Top_Panel);
  Empl_Combo->setObjectName(QStringLiteral("Empl_Combo"));
  Empl_Combo->setMaxVisibleItems(4);
  for (int item = 0; item < 4; ++item) Empl_Combo->addItem(Employee_Icon(item), Log_Employee_Item(item));
  Empl_Combo->setGeometry(500, 36, 150, 22);
  // activated is sent for the operator's choice only. Show_Employee_State sets the index itself,
  // and with currentIndexChanged that would call back into Empl_Combo_Closed.
  QObject::connect(Empl_Combo, qOverload<int>(&QComboBox::activated), this, [this](int item) { Empl_Combo_Closed(item); });
  Empl_Label = Log_Label(Top_Panel, "Empl_Label");
  Empl_Label->setGeometry(500, 60, 290, 18);
  Empl_Label->OnClick = [this](QObject*) { Empl_Label_Click(); };

  Apo_Label = Log_Label(Top_Panel, "Apo_Label");
  Apo_Label->setGeometry(420, 86, 80, 20);
  Apo_Label->OnClick = [this](QObject*) { ApoEdit->SetDate(QDate()); };
  ApoEdit = new TDateEdit(Top_Panel);
  ApoEdit->setObjectName(QStringLiteral("ApoEdit"));
  ApoEdit->setGeometry(500, 84, 120, 22);
  ApoEdit->OnAcceptDate = [this](QObject*, QDate&, bool&) { MexriEdit->setFocus(); };
  Mexri_Label = Log_Label(Top_Panel, "Mexri_Label");
  Mexri_Label->setGeometry(420, 112, 80, 20);
  Mexri_Label->OnClick = [this](QObject*) { MexriEdit->SetDate(QDate()); };
  MexriEdit = new TDateEdit(Top_Panel);
  MexriEdit->setObjectName(QStringLiteral("MexriEdit"));
  MexriEdit->setGeometry(500, 110, 120, 22);
  // The accepted date is put into the edit before the query starts, because Read_State takes the
  // date from the edit and would otherwise filter by the old one.
  MexriEdit->OnAcceptDate = [this](QObject*, QDate& date, bool& action) {
    if (!action) return;
    MexriEdit->SetDate(date);
    action = false;
    ProboliBtnClick();
  };
  QObject::connect(MexriEdit, &QLineEdit::returnPressed, this, [this] { ProboliBtnClick(); });

  ProboliBtn = Log_Button(Top_Panel, "ProboliBtn");
  ProboliBtn->OnClick = [this](QObject*) { ProboliBtnClick(); };
  EraseBtn = Log_Button(Top_Panel, "EraseBtn");
  EraseBtn->OnClick = [this](QObject*) { EraseBtnClick(); };
  LbSpeedButton1 = Log_Button(Top_Panel, "LbSpeedButton1");
  LbSpeedButton1->OnClick = [this](QObject*) { PrintBtnClick(); };
  LogExport_Btn = Log_Button(Top_Panel, "LogExport_Btn");
  LogExport_Btn->OnClick = [this](QObject*) { LogExport_BtnClick(); };
  OldLogBtn = Log_Button(Top_Panel, "OldLogBtn");
  OldLogBtn->OnClick = [this](QObject*) { OldLogBtnClick(); };
  Counter_Label = Log_Label(Top_Panel, "Counter_Label");
  Counter_Label->setGeometry(640, 130, 150, 18);
  Counter_Label->hide();
  Wait_Label = Log_Label(Top_Panel, "Wait_Label");
  Wait_Label->setGeometry(640, 150, 150, 18);
  Wait_Label->hide();
  TRxSpeedButton* buttons[] = {ProboliBtn, EraseBtn, LbSpeedButton1, LogExport_Btn, OldLogBtn};
  // Steps of 74 pixels put the five buttons at 420, 494, 568, 642 and 716; the last one ends at
  // 786, inside the panel's 800.
  for (int i = 0; i < 5; ++i) buttons[i]->setGeometry(420 + i * 74, 200, 70, 30);

  Start_Label = Log_Label(Top_Panel, "Start_Label");
  Start_Label->setGeometry(640, 86, 150, 18);
  Current_Label = Log_Label(Top_Panel, "Current_Label");
  Current_Label->setGeometry(640, 108, 150, 18);
  Thread_Mark = Log_Label(Top_Panel, "Thread_Mark");
  Thread_Mark->SetCaption(QStringLiteral("T"));
  Thread_Mark->setGeometry(780, 8, 14, 18);

  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(Log_Col_Count);
  // The heading and one row: Fill_Grid never goes below two rows either, so an empty log shows one
  // blank line under the fixed heading.
  Grid1->SetRowCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetFixedCols(0);
  Grid1->SetOptions(Grid1->Options() | goRowSelect);
  const int widths[Log_Col_Count] = {108, 80, 69, 278, 187};
  for (int col = 0; col < Log_Col_Count; ++col) Grid1->SetColWidths(col, widths[col]);
  Grid1->setGeometry(0, Log_Panel_Height, Log_Width, Log_Grid_Height);
  Grid1->AfterDrawCellEvent = [this](QObject*, int col, int row, QPainter* painter, QRect rect) {
    // Leaves out the heading, the blank line of an empty log and the selected row, which keeps the
    // grid's own selection colours.
    if (row < 1 || row > rows_.size() || row == Grid1->Row()) return;
    const std::optional<TLog_Row_Colours> colours = Log_Row_Colours(rows_[row - 1].GEGONOS);
    if (!colours) return;
    painter->fillRect(rect, colours->Background);
    painter->setPen(colours->Font);
    // The fill has covered the whole cell, so its text has to be drawn again on top.
    Grid1->Draw_Cell_Text(*painter, rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          Grid1->Cells(col, row));
  };
  // Row 1 exists even without data, so the row is checked against rows_ before its DATA is shown.
  Grid1->OnRowChange = [this](QObject*, int, int row) {
    Data_Label->SetCaption(query_open_ && row >= 1 && row <= rows_.size() ? rows_[row - 1].DATA : QString());
  };
  Grid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers modifiers) { Grid_Key(key, modifiers); };
  Grid1->OnTopLeftChanged = [this](QObject*) {
    // The scroll bar at the end of what is held reads the next page.
    if (!paging_ && query_open_ && !at_oldest_ && Grid1->TopRow() + Grid1->VisibleRowCount() >= Grid1->RowCount())
      Page(-1, 0);
  };

  Data_Label = Log_Label(this, "Data_Label");
  Data_Label->setGeometry(4, Log_Panel_Height + Log_Grid_Height + 4, Log_Width - 8, 22);

  // logic_ reaches message boxes, the worker and the grid through these hooks, so its decisions
  // need no widgets. Those that capture this use the form's current state at each call.
  logic_.Msg_Box = [](const QString& text, const QString& caption, int flags) {
    return Msg_Box_Result(text, flags, caption);
  };
  logic_.Room_Exists = [](int32_t aa) { return Get_Room_By_AA(aa) != nullptr; };
  logic_.Start_Query = [this](const TLog_Filter& filter, int column) { Start_Query(filter, column); };
  logic_.Start_Delete = [this](const TLog_Filter& filter, int32_t max_aa) { Start_Delete(filter, max_aa); };
  logic_.Close_Query = [this] { Close_Query(); };
  logic_.Query_Open = [this] { return query_open_; };
  logic_.Query_Empty = [this] { return rows_.isEmpty(); };
  logic_.Max_AA_Seen = [this] { return max_aa_seen_; };
  // Without a data module every command is allowed.
  logic_.Is_Allowed = [](int command) { return !dm1 || dm1->Is_Allowed(command); };
  logic_.Focus_From = [this] { ApoEdit->setFocus(); };
  logic_.Print_Grid = [this] { Grid1->PrintGrid(false, false, nullptr, nullptr); };
  logic_.Print_Report = [this](const QString& file) { return Print_Report(file); };
  logic_.Pick_Staff = [this](int kind, int32_t current) -> std::optional<TLog_Staff_Pick> {
    // Zero or a negative value means that no single person is chosen, so the staff window starts
    // without one.
    int32_t staff_aa = current > 0 ? current : 0;
    const QRect area(Empl_Combo->mapTo(this, QPoint(0, 0)), Empl_Combo->size());
    if (!Show_All_Staff_Form(this, area, staff_aa, kind, true)) return std::nullopt;
    const TStaffRec* staff = Find_Staff(staff_aa);
    // A chosen person who cannot be found in the staff list counts as no choice.
    if (!staff) return std::nullopt;
    return TLog_Staff_Pick{staff->AA, staff->SURNAME, staff->NAME};
  };
  logic_.Program_Folder = Program_Folder;
  // The hook has the name of the free function and hides it inside the class, so the call needs
  // the zento:: prefix to reach the function.
  Ask_Export_File = [this](QString& file, QString& description) { return zento::Ask_Export_File(this, file, description); };

  // Comes last so that a saved size and place replace the defaults set above.
  Restore_Placement();
}

// Ends the thread while the other members still exist; the worker's destructor waits for a running
// job.
TForm_Log::~TForm_Log() { worker_.reset(); }

void TForm_Log::Apply_Texts() {
  const int language = logic_.Language;
  setWindowTitle(Log_Form_Text("Caption", language));
  for (int item = 0; item < Log_Category_Count; ++item)
    Types_List->item(item)->setText(Log_Form_Category(item, language, Settings.IO_Kind_Names));
  CheckBox1->setText(Log_Form_Text("All_Events", language));
  Room_Label->SetCaption(Log_Form_Text("Room", language));
  Apo_Label->SetCaption(Log_Form_Text("From", language));
  Mexri_Label->SetCaption(Log_Form_Text("Until", language));
  for (TMyLabel* label : {Room_Label, Apo_Label, Mexri_Label}) label->setToolTip(Log_Form_Text("Clear_Hint", language));
  Empl_Caption->SetCaption(Log_Form_Text("Employee", language));
  ProboliBtn->SetCaption(Log_Form_Text("Show", language));
  EraseBtn->SetCaption(Log_Form_Text("Delete", language));
  LbSpeedButton1->SetCaption(Log_Form_Text("Print", language));
  LogExport_Btn->SetCaption(Log_Form_Text("Export", language));
  // The hint's text breaks its lines with carriage returns, while the tool tip needs line feeds.
  LogExport_Btn->setToolTip(Log_Form_Text("Export_Hint", language).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  OldLogBtn->SetCaption(Log_Form_Text("Open_File", language));
  OldLogBtn->setToolTip(Log_Form_Text("Open_File_Hint", language));
  const char* titles[Log_Col_Count] = {"Title_Room", "Title_Date", "Title_Time", "Title_Event", "Title_Remarks"};
  for (int col = 0; col < Log_Col_Count; ++col) Grid1->SetCells(col, 0, Log_Form_Text(titles[col], language));
}

void TForm_Log::Fill_Rooms() {
  std::vector<TLog_Room_Entry> entries;
  {
    // The list is held only while its rooms are copied into entries; sorting and filling the box
    // happen after it is released.
    TRoomList::ListGuard guard(Rooms_List);
    for (const TRoom* room : guard.list()) {
      if (!room) continue;
      TLog_Room_Entry entry;
      entry.AA = room->AA;
      entry.Text = Log_Room_Display_Name(room->XPORT_TYPE, room->TITLE, room->CUSTOMER_NAME, Settings.Device_Kind_Names);
      if (room->XPORT_TYPE <= 0) entry.Number_Text = Get_Room_Number_Str(room);
      entries.push_back(entry);
    }
  }
  Sort_Log_Room_Entries(entries);
  SelectBox->clear();
  for (const TLog_Room_Entry& entry : entries) SelectBox->addItem(entry.Text, entry.AA);
  // Qt selects the first item added to an empty box, so the index is set back to -1, which
  // Read_State takes as no room.
  SelectBox->setCurrentIndex(-1);
}

// Resets a kept form for its next showing. The language must be set first, because Apply_Texts
// reads it from logic_, and logic_.Prepare must come before Show_Employee_State, which copies its
// results to the controls. Dates are not touched here.
void TForm_Log::Prepare() {
  logic_.Language = Language_Index;
  logic_.Prepare(Settings.DATA0_LANG, Settings.DATA1_LANG);
  Empl_Combo->setCurrentIndex(Log_Employee_None);
  Show_Employee_State();
  Lock(false);
  Thread_Mark->hide();
  Apply_Texts();
  Set_Checks(Log_Checks_Mask);
  Fill_Rooms();
  Top_Panel->setPalette(QPalette(QColor(QRgb(Log_Live_Panel_Rgb))));
}

// Items 0 and 3 checked give 1 + 8 = 9. The mask has 32 bits, so there can be no more than 32
// categories.
uint32_t TForm_Log::Checks_Mask() const {
  uint32_t mask = 0;
  for (int item = 0; item < Log_Category_Count; ++item)
    if (Types_List->Checked(item)) mask |= 1u << item;
  return mask;
}

void TForm_Log::Set_Checks(uint32_t mask) {
  for (int item = 0; item < Log_Category_Count; ++item) Types_List->SetChecked(item, Log_Category_Checked(mask, item));
}

// logic_ does not see the controls itself: whatever is to use the dates, room or categories as
// they stand now must call this first.
void TForm_Log::Read_State() {
  logic_.Mask = Checks_Mask();
  const QDate from = ApoEdit->Date();
  const QDate until = MexriEdit->Date();
  // An empty or invalid date leaves that end of the period open.
  logic_.From = from.isValid() ? std::optional<TDateTime>(From_QDate(from)) : std::nullopt;
  logic_.Until = until.isValid() ? std::optional<TDateTime>(From_QDate(until)) : std::nullopt;
  // 0 stands for no room, and Show_Employee_State relies on that value.
  logic_.Room_AA = SelectBox->currentIndex() >= 0 ? SelectBox->currentData().toInt() : 0;
  logic_.Room_Text = SelectBox->currentText();
}

void TForm_Log::Show_Employee_State() {
  const bool categories = logic_.Categories_Shown();
  Types_List->setVisible(categories);
  CheckBox1->setVisible(categories);
  const bool employee = logic_.Employee_Shown();
  Empl_Caption->setVisible(employee);
  Empl_Combo->setVisible(employee);
  Empl_Label->setVisible(employee);
  Empl_Label->SetCaption(logic_.Employee_Label);
  Empl_Combo->setCurrentIndex(logic_.Employee_Item);
  // Clears the box when logic_ holds no room. Callers that may follow a change in the box
  // therefore run Read_State first, or a room just picked would be lost.
  if (logic_.Room_AA == 0) SelectBox->setCurrentIndex(-1);
}

// Sets busy_ together with the controls, as keys and the window's close button are stopped by
// busy_ and not by disabled controls. Call it again after logic_.Archive changes, since two
// buttons depend on that.
void TForm_Log::Lock(bool locked) {
  busy_ = locked;
  for (QWidget* control : std::initializer_list<QWidget*>{Grid1, Types_List, SelectBox, Clear_Room_Btn, Room_Label,
                                                          ApoEdit, MexriEdit, Apo_Label, Mexri_Label, Empl_Caption,
                                                          Empl_Combo, Empl_Label, CheckBox1, ProboliBtn, LbSpeedButton1,
                                                          OldLogBtn})
    control->setEnabled(!locked);
  // Deleting and exporting work on the main database, so both stay off while an archive is shown.
  EraseBtn->setEnabled(!locked && !logic_.Archive);
  LogExport_Btn->setEnabled(!locked && !logic_.Archive);
  if (locked)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

void TForm_Log::Show_Time(TMyLabel* label, const char* text) {
  label->SetCaption(Log_Form_Text(text, logic_.Language) + QLatin1Char(' ') +
                    QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  label->show();
}

void TForm_Log::Debug_Line(const QString& color, const QString& sql, const FbParams& params) {
  // The method hides the free function of the same name; without zento:: the call would look for
  // it in the class and not compile.
  zento::Debug_Line(QStringLiteral("LogSQL: ") + Font_Color_Tag(color) + Log_Filter_Debug_Text(sql, params));
}

// Returns as soon as the job is queued. The form stays locked until Query_Ended runs, so the rows
// of the earlier query remain in the grid meanwhile.
void TForm_Log::Start_Query(const TLog_Filter& filter, int data_column) {
  if (!worker_) worker_ = std::make_unique<TEvent_Log_Worker>(params_, this);
  Thread_Mark->hide();
  Lock(true);
  Show_Time(Start_Label, "Start");
  Debug_Line(QStringLiteral("clBlue"), Log_Page_Sql(data_column, Log_Page_Max, filter.Where, true), filter.Params);
  worker_->Open_Query(filter, data_column, [this](const TLog_Job_Result& result) { Query_Ended(result); });
}

void TForm_Log::Query_Ended(const TLog_Job_Result& result) {
  Lock(false);
  Show_Time(Current_Label, "Current");
  Thread_Mark->show();
  if (!result.Ok) {
    // Cleared before Fill_Grid, which then also starts max_aa_seen_ again from 0.
    query_open_ = false;
    Fill_Grid(TLog_Job_Result{}, 0, 0);
    Msg_Box_Result(result.Error, Msg_Icon_Error, Lang_Table_Of(logic_.Language)[LANG_ERROR]);
    return;
  }
  // Set before Fill_Grid, because the DATA line below the grid is filled only for an open query.
  query_open_ = true;
  Fill_Grid(result, 0, 0);
  Grid1->setFocus();
}

void TForm_Log::Start_Delete(const TLog_Filter& filter, int32_t max_aa) {
  // No worker means that no query has run yet, so there are no seen rows to delete.
  if (!worker_) return;
  Lock(true);
  Debug_Line(QStringLiteral("clRed"), Log_Delete_Sql(filter), Log_Delete_Params(filter, max_aa));
  worker_->Delete(filter, max_aa, [this](const TLog_Job_Result& result) {
    Lock(false);
    // The worker has dropped its rows in the delete job, whether it succeeded or not, so the grid
    // is emptied in both cases.
    Close_Query();
    Show_Time(Current_Label, "Current");
    Thread_Mark->show();
    if (!result.Ok) Msg_Box_Result(result.Error, Msg_Icon_Error, Lang_Table_Of(logic_.Language)[LANG_ERROR]);
  });
}

// The grid is cleared at once, while the worker drops its window when its turn comes. Without an
// open query it only clears the grid, so it can be called at any time.
void TForm_Log::Close_Query() {
  if (worker_ && query_open_) worker_->Close_Query();
  // Must come before Fill_Grid, so that the highest AA seen falls back to 0 with the rows.
  query_open_ = false;
  Fill_Grid(TLog_Job_Result{}, 0, 0);
}

// Shows the whole window of rows anew and puts the selection back on the row with keep_aa, moved
// by step. rows_ and the two end flags are replaced first, as the grid's handlers read them.
void TForm_Log::Fill_Grid(const TLog_Job_Result& result, int32_t keep_aa, int step) {
  rows_ = result.Rows;
  at_newest_ = result.At_Newest;
  at_oldest_ = result.At_Oldest;
  // While a query is open the highest AA only grows: after 500, a page whose highest is 480 leaves
  // 500. With no query open it starts from the result alone.
  max_aa_seen_ = std::max(max_aa_seen_ * (query_open_ ? 1 : 0), result.Max_AA_Seen);
  const int count = static_cast<int>(rows_.size());
  Grid1->SetRowCount(std::max(2, count + 1));
  // Blanks the one line that remains when there are no rows; otherwise the loop below fills it.
  for (int col = 0; col < Log_Col_Count; ++col) Grid1->SetCells(col, 1, QString());
  int keep_row = 1;
  for (int i = 0; i < count; ++i) {
    const TLog_Row& row = rows_[i];
    const int grid_row = i + 1;
    // Archive rows bring their own room and event texts. Live rows get theirs from the current
    // rooms and settings, so a renamed room shows its new name on old events.
    Grid1->SetCells(Log_Col_Room, grid_row, logic_.Archive ? row.ROOM_NAME : Row_Room_Text(row.ROOM_AA));
    Grid1->SetCells(Log_Col_Date, grid_row, To_QDateTime(row.HMERA_ORA).toString(QStringLiteral("dd/MM/yyyy")));
    Grid1->SetCells(Log_Col_Time, grid_row, To_QDateTime(row.HMERA_ORA).toString(QStringLiteral("HH:mm:ss")));
    Grid1->SetCells(Log_Col_Event, grid_row,
                    logic_.Archive ? row.GEG_STR : Log_Event_Text(row.GEGONOS, Settings.IO_Kind_Names));
    Grid1->SetCells(Log_Col_Data, grid_row, row.DATA);
    if (row.AA == keep_aa) keep_row = grid_row;
  }
  // With the kept row at grid row 200, step 1 and 400 rows, the selection goes to 201. A keep_aa
  // that is no longer held counts from row 1, and the result stays within the rows, or on row 1
  // when there are none.
  const int target = std::clamp(keep_row + step, 1, std::max(1, count));
  Grid1->SetRow(target);
  Data_Label->SetCaption(query_open_ && count > 0 ? rows_[target - 1].DATA : QString());
  Grid1->update();
}

// Direction -1 reads older rows, 1 newer ones, -2 jumps to the oldest and 2 to the newest. The
// step is how far the selection moves from its present row once the page is there. The controls
// stay enabled meanwhile, unlike during a query.
void TForm_Log::Page(int direction, int step) {
  if (!worker_ || paging_ || !query_open_) return;
  const int row = Grid1->Row();
  // The row is remembered by its AA and not by its number, which shifts when newer rows are put in
  // above it.
  const int32_t keep_aa = row >= 1 && row <= rows_.size() ? rows_[row - 1].AA : 0;
  paging_ = true;
  auto done = [this, keep_aa, step](const TLog_Job_Result& result) {
    paging_ = false;
    // The query may have been closed while the page was read; its rows must not come back into an
    // emptied grid.
    if (!query_open_) return;
    if (!result.Ok) {
      Msg_Box_Result(result.Error, Msg_Icon_Error, Lang_Table_Of(logic_.Language)[LANG_ERROR]);
      return;
    }
    Fill_Grid(result, keep_aa, step);
  };
  switch (direction) {
    case -1: worker_->Page_Older(done); break;
    case 1: worker_->Page_Newer(done); break;
    case -2: worker_->Jump_Oldest([this, done](const TLog_Job_Result& result) {
               done(result);
               // Fill_Grid has put the selection on the kept row or on row 1, so the jump to the
               // last row has to follow it.
               Grid1->SetRow(std::max(1, static_cast<int>(rows_.size())));
             });
             break;
    default: worker_->Jump_Newest([this, done](const TLog_Job_Result& result) {
               done(result);
               Grid1->SetRow(1);
             });
             break;
  }
}

// Reads a page only when a key would leave the rows held in memory; all other moves are left to
// the grid. At the true end of the log the flags make every branch fail, and the grid handles the
// key as usual.
void TForm_Log::Grid_Key(int& key, Qt::KeyboardModifiers modifiers) {
  if (!query_open_) return;
  const int row = Grid1->Row();
  const int last = static_cast<int>(rows_.size());
  const int page = std::max(1, Grid1->VisibleRowCount());
  const bool ctrl = modifiers & Qt::ControlModifier;
  if (ctrl && key == Qt::Key_End && !at_oldest_) {
    key = 0;
    Page(-2, 0);
  } else if (ctrl && key == Qt::Key_Home && !at_newest_) {
    key = 0;
    Page(2, 0);
  } else if ((key == Qt::Key_Down || key == Qt::Key_PageDown) && !at_oldest_) {
    const int step = key == Qt::Key_Down ? 1 : page;
    // With 200 rows held and a page of 20, Page Down on row 170 stays inside. On row 190 it would
    // reach 210, so older rows are read and the selection then moves on by 20.
    if (row + step <= last) return;
    key = 0;
    Page(-1, step);
  } else if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && !at_newest_) {
    const int step = key == Qt::Key_Up ? 1 : page;
    // Upwards the same: row 5 less a page of 20 lies above row 1, so newer rows are read and the
    // step is -20 from the row's new place.
    if (row - step >= 1) return;
    key = 0;
    Page(1, -step);
  }
}

void TForm_Log::ProboliBtnClick() {
  if (busy_) return;
  Start_Label->hide();
  Current_Label->hide();
  // Must precede Show, which builds its filter from what logic_ holds.
  Read_State();
  logic_.Show();
}

void TForm_Log::EraseBtnClick() {
  if (busy_) return;
  Start_Label->hide();
  Current_Label->hide();
  // Read_State is left out on purpose of this path: logic_ works with what it last took over, so
  // dates or rooms changed since then do not reach the delete from here.
  logic_.Delete_Click();
}

void TForm_Log::PrintBtnClick() {
  if (busy_) return;
  logic_.Print_Click();
}

// False means that the template could not be loaded, with the reason in the debug log. Once it is
// loaded the result is true, even if Prepare fails and no preview appears.
bool TForm_Log::Print_Report(const QString& file) {
  TTemplate_Report sheet;
  QString why;
  if (!sheet.Load(file, &why)) {
    zento::Debug_Line(QStringLiteral("%1: %2").arg(file, why));
    return false;
  }
  // The rows the grid holds, with their calculated columns as the grid shows them.
  QList<TLog_Report_Row> report_rows;
  for (int i = 0; i < rows_.size(); ++i) {
    const int row = i + 1;
    // The texts come from the grid's cells, so the report prints live room names cut as they are
    // on screen. The order of the values must match the fields of TLog_Report_Row.
    report_rows << TLog_Report_Row{Grid1->Cells(Log_Col_Room, row), Grid1->Cells(Log_Col_Date, row),
                                   Grid1->Cells(Log_Col_Time, row), Grid1->Cells(Log_Col_Event, row),
                                   Grid1->Cells(Log_Col_Data, row), rows_[i].GEGONOS, rows_[i].AA};
  }
  sheet.Set_Row_Count(static_cast<int>(report_rows.size()));
  const int language = logic_.Language;
  sheet.OnGetValue = [&report_rows, language](const QString& name, int row, QString& value) {
    const TLog_Report_Row empty;
    const std::optional<QString> known =
        Log_Report_Value(name, row >= 0 && row < report_rows.size() ? report_rows[row] : empty, language);
    if (known) value = *known;
    return known.has_value();
  };
  if (sheet.Prepare()) Preview_Report(sheet.Prepared());
  return true;
}

void TForm_Log::Restore_Live_View() {
  // logic_.Archive is asked before Live_Restored, while it still tells whether the worker reads an
  // archive. The Lock(false) at the end then sets the delete and export buttons by the new state.
  if (worker_ && logic_.Archive) worker_->Close_Archive();
  logic_.Live_Restored();
  Top_Panel->setPalette(QPalette(QColor(QRgb(Log_Live_Panel_Rgb))));
  Show_Employee_State();
  Lock(false);
}

void TForm_Log::OldLogBtnClick() {
  if (busy_) return;
  Start_Label->hide();
  Current_Label->hide();
  TFile_Request request;
  request.filter = QStringLiteral("*.fdb");
  const QString file = Dialogs().Open_File_Name(request);
  if (file.isEmpty()) return;
  // The rows of the present query belong to the database that is being left, so they go before the
  // switch.
  Close_Query();
  if (!worker_) worker_ = std::make_unique<TEvent_Log_Worker>(params_, this);
  Lock(true);
  worker_->Open_Archive(Event_Archive_Params(params_, file), [this](const TLog_Job_Result& result) {
    busy_ = false;
    if (!result.Ok) {
      // Unlocked before the message, so the wait cursor is gone while the operator reads it.
      // Restore_Live_View then brings the panel back, also when another archive was shown before.
      Lock(false);
      Msg_Box_Result(result.Error, Msg_Icon_Info, QString());
      Restore_Live_View();
      return;
    }
    // Has to come before Lock(false), which looks at logic_.Archive to keep deleting and exporting
    // disabled.
    logic_.Archive_Opened(result.Has_Staff_Id);
    Top_Panel->setPalette(QPalette(QColor(QRgb(Log_Archive_Panel_Rgb))));
    Show_Employee_State();
    Lock(false);
    Read_State();
    // Without a category the archive stays empty until Show.
    const TLog_Filter filter = logic_.Build_Filter(true);
    if (filter.Ok) Start_Query(filter, logic_.Data_Column);
  });
}

void TForm_Log::LogExport_BtnClick() {
  if (busy_ || logic_.Archive) return;
  Start_Label->hide();
  Current_Label->hide();
  const int language = logic_.Language;
  // Exporting also removes the period from the main database, so it needs the right to delete.
  if (dm1 && !dm1->Is_Allowed(Right_Log_Delete)) {
    Msg_Box_Result(Lang_Table_Of(language)[116], Msg_Icon_Info, Lang_Table_Of(language)[LANG_ERROR]);
    return;
  }
  QString file;
  QString description;
  // Checked again after the dialog, because Ask_Export_File is a replaceable hook and the file
  // must be new whatever it returned.
  if (!Ask_Export_File || !Ask_Export_File(file, description) || file.isEmpty() || QFileInfo::exists(file)) return;
  constexpr int Yes_No_Question_No_Default = 4 | Msg_Icon_Question | 256;
  // Asked with No as the default answer, because going on deletes the exported rows from the main
  // database.
  if (Msg_Box_Result(Log_Form_Text("Export_Question", language), Yes_No_Question_No_Default, QString()) != 6) return;
  Read_State();
  // Only the two dates limit the export; the chosen room, employee and categories play no part.
  const TLog_Filter period = Build_Log_Period(logic_.From, logic_.Until);
  if (!period.Ok) {
    logic_.Build_Filter(true);  // its message and focus
    return;
  }
  // The texts as they read now, for the worker: event texts by code, room texts by AA.
  QList<QString> event_texts;
  // One text for each folded code, so the worker's lookup by code modulo 128 finds an entry every
  // time. The copies are made here to keep the worker away from Settings and the room list.
  for (int code = 0; code < 128; ++code) event_texts << Log_Event_Text(code, Settings.IO_Kind_Names);
  QHash<int32_t, QString> room_texts;
  {
    TRoomList::ListGuard guard(Rooms_List);
    for (const TRoom* room : guard.list())
      if (room)
        room_texts.insert(room->AA, Log_Room_Display_Name(room->XPORT_TYPE, room->TITLE, room->CUSTOMER_NAME,
                                                          Settings.Device_Kind_Names));
  }
  // The export job drops the worker's window, so the form gives up its rows as well and the grid
  // does not show events that may be gone.
  Close_Query();
  if (!worker_) worker_ = std::make_unique<TEvent_Log_Worker>(params_, this);
  Lock(true);
  Show_Time(Start_Label, "Start");
  Counter_Label->SetCaption(QStringLiteral("0"));
  Counter_Label->show();
  Wait_Label->SetCaption(Log_Form_Text("Please_Wait", language));
  Wait_Label->show();
  worker_->Export(
      Event_Archive_Params(params_, file), period, std::move(event_texts), std::move(room_texts),
      [this](const TLog_Export_Progress& step) { Export_Progress(step); },
      [this](const TLog_Job_Result& result) {
        last_export_ = result.Export;
        // Unlocked before the error box below, so that the wait cursor does not stay over the
        // message.
        Lock(false);
        Counter_Label->hide();
        Wait_Label->hide();
        Show_Time(Current_Label, "Current");
        const TEvent_Export_Result& done = result.Export;
        zento::Debug_Line(QStringLiteral("Export: %1 copied, %2 deleted; copy %3 ms, indexes %4 ms, delete %5 ms, "
                                         "clean-up %6 ms")
                              .arg(done.Copied)
                              .arg(done.Deleted)
                              .arg(done.Copy_Ms)
                              .arg(done.Index_Ms)
                              .arg(done.Delete_Ms)
                              .arg(done.Clean_Ms));
        if (!result.Ok) Msg_Box_Result(result.Error, Msg_Icon_Error, Lang_Table_Of(logic_.Language)[LANG_ERROR]);
      });
}

// The worker sends these steps through Post_Back, so they run on the form's thread and may set the
// labels directly.
void TForm_Log::Export_Progress(const TLog_Export_Progress& step) {
  switch (step.Kind) {
    case TLog_Export_Progress::TKind::Debug: zento::Debug_Line(step.Line); break;
    case TLog_Export_Progress::TKind::Rows:
      Counter_Label->SetCaption(QString::number(step.Rows));
      Show_Time(Current_Label, "Current");
      break;
    case TLog_Export_Progress::TKind::Indexing:
      Wait_Label->SetCaption(QStringLiteral("indexing %1/5").arg(step.Step));
      Show_Time(Current_Label, "Current");
      break;
    case TLog_Export_Progress::TKind::Erasing: Wait_Label->SetCaption(Log_Form_Text("Erasing", logic_.Language)); break;
  }
}

void TForm_Log::CheckBox1Click() {
  // The present checks go in first, so All_Events starts from what the operator sees; its new mask
  // then goes back to the list.
  logic_.Mask = Checks_Mask();
  logic_.All_Events(CheckBox1->Checked());
  Set_Checks(logic_.Mask);
}

void TForm_Log::Empl_Combo_Closed(int item) {
  if (busy_) return;
  // Needed before Show_Employee_State, which clears the room box when logic_ holds no room: a room
  // picked a moment ago would disappear.
  Read_State();
  logic_.Employee_Chosen(item);
  Show_Employee_State();
}

void TForm_Log::Empl_Label_Click() {
  if (busy_) return;
  Read_State();
  logic_.Employee_Label_Click();
  Show_Employee_State();
}

void TForm_Log::resizeEvent(QResizeEvent* event) {
  TDialogBase::resizeEvent(event);
  // The grid takes the room below the panel; its DATA column grows with the window.
  Top_Panel->setGeometry(0, 0, width(), Log_Panel_Height);
  Grid1->setGeometry(0, Log_Panel_Height, width(), std::max(60, height() - Log_Panel_Height - 30));
  Data_Label->setGeometry(4, Grid1->geometry().bottom() + 4, width() - 8, 22);
  int fixed = 0;
  for (int col = 0; col < Log_Col_Data; ++col) fixed += Grid1->ColWidths(col) + 1;
  // DATA gets what the other columns leave, less 24 pixels. With the starting widths these take
  // 108 + 80 + 69 + 278 plus 4 for lines, 539 in all, so an 800 wide grid gives 237. It never
  // falls below 187.
  Grid1->SetColWidths(Log_Col_Data, std::max(187, Grid1->width() - fixed - 24));
}

void TForm_Log::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // While a job runs Escape is swallowed; otherwise it closes through done(), as QDialog's
    // reject does.
    if (!busy_) reject();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectBox->hasFocus()) {
    // Enter in the room box moves on to the next control and does not reach the dialog's own
    // handling of Enter.
    focusNextChild();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_Log::closeEvent(QCloseEvent* event) {
  if (busy_) {
    event->ignore();
    return;
  }
  TDialogBase::closeEvent(event);
}

// Accept, reject and the close button all end here, so this is where the window is put back to the
// live log. Query and archive are closed first; the worker itself stays for the next showing.
void TForm_Log::done(int result) {
  if (busy_) return;  // a job runs: the window cannot close
  Close_Query();
  Restore_Live_View();
  Log_Checks_Mask = Checks_Mask();
  Save_Placement();
  TDialogBase::done(result);
}

void TForm_Log::Save_Placement() {
  if (!storage_->Active()) return;
  // Written as a signed number, so a mask with bit 31 set is stored as a negative text;
  // Restore_Placement casts it back to the same bits.
  storage_->WriteString(QString::fromLatin1(Log_Checks_Section), QString::fromLatin1(Log_Checks_Key),
                        QString::number(static_cast<int32_t>(Log_Checks_Mask)));
  const QString section = QString::fromLatin1(Log_Placement_Section);
  const QRect place = geometry();
  storage_->WriteString(section, QStringLiteral("Left"), QString::number(place.left()));
  storage_->WriteString(section, QStringLiteral("Top"), QString::number(place.top()));
  storage_->WriteString(section, QStringLiteral("Width"), QString::number(place.width()));
  storage_->WriteString(section, QStringLiteral("Height"), QString::number(place.height()));
  storage_->Flush();
}

void TForm_Log::Restore_Placement() {
  if (!storage_->Active()) return;
  bool ok = false;
  const int32_t mask =
      storage_->ReadString(QString::fromLatin1(Log_Checks_Section), QString::fromLatin1(Log_Checks_Key)).toInt(&ok);
  // A missing or unreadable entry leaves the mask as it is.
  if (ok) Log_Checks_Mask = static_cast<uint32_t>(mask);
  const QString section = QString::fromLatin1(Log_Placement_Section);
  const int width = storage_->ReadString(section, QStringLiteral("Width")).toInt();
  const int height = storage_->ReadString(section, QStringLiteral("Height")).toInt();
  // Missing entries read as 0, so without a saved size of at least 200 by 200 both the default
  // size and the default place remain.
  if (width >= 200 && height >= 200) {
    move(storage_->ReadString(section, QStringLiteral("Left")).toInt(),
         storage_->ReadString(section, QStringLiteral("Top")).toInt());
    resize(width, height);
  }
}

namespace {
TForm_Log* Kept_Log_Form = nullptr;
}

TForm_Log* Log_Form() { return Kept_Log_Form; }

void Free_Log_Form() {
  delete Kept_Log_Form;
  // Cleared so that the next Show_Log_Form makes a new form.
  Kept_Log_Form = nullptr;
}

void Show_Log_Form(QWidget* owner) {
  if (!Kept_Log_Form) {
    // Read only when the form is made: a kept form goes on with these parameters until
    // Free_Log_Form.
    const FbConnectParams params = dm1 ? dm1->Connect_Params() : FbConnectParams{};
    Kept_Log_Form = new TForm_Log(owner, params, Program_Folder + QStringLiteral("Layouts.ini"));
  }
  // Runs at each showing, since the form still holds the state of the last one; exec then blocks
  // until done() lets it close.
  Kept_Log_Form->Prepare();
  Kept_Log_Form->SelectBox->setFocus();
  Kept_Log_Form->exec();
}

}  // namespace zento
