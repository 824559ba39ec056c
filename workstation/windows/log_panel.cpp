/*
 * Shows the event history: a filter column on the left, the rows in a grid and the current row's
 * text above it. logic_ holds the filter and takes the decisions; the panel copies the controls
 * into it before a search, and logic_ calls back through the functions set in Wire_Logic to query,
 * delete, print or ask. Open_Q1 creates the data set and its transaction, and source_ passes its
 * rows to the grid and to Row_Changed. filling_ is set while the code itself refills controls, so
 * that those changes are not taken for the operator's.
 */
#include "workstation/windows/log_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QAbstractItemView>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "components/date_edit.h"
#include "components/lb_speed_button.h"
#include "components/msg_box.h"
#include "components/rx_check_list_box.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "components/rx_db_grid.h"
#include "core/services/debug_log.h"
#include "database/data_set_field.h"
#include "mainwindow/views/grid_images.h"
#include "platform/date_time.h"
#include "workstation/client_settings.h"
#include "workstation/dm1.h"
#include "workstation/services/ws_staff_picker.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

QLabel* Named_Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

TLbSpeedButton* Named_Button(QWidget* parent, const char* name) {
  auto* button = new TLbSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setMinimumHeight(28);
  return button;
}

}  // namespace

// The order matters: Build ticks the categories from logic_.Checks, Wire_Logic needs the controls,
// and Set_Language needs both, since it fills the captions and the staff box and then informs
// logic_.
TLog_Panel::TLog_Panel(Tdm1& dm, QString program_folder, QWidget* parent)
    : QFrame(parent), dm_(dm), program_folder_(std::move(program_folder)) {
  setObjectName(QStringLiteral("Log_Panel"));
  logic_.Program_Folder = program_folder_;
  logic_.Checks = static_cast<uint32_t>(Log_Checks);
  Build();
  Wire_Logic();
  Set_Language(Language_Flag);
}

TLog_Panel::~TLog_Panel() {
  // The grid is detached before its data set is freed, and the data set goes before the
  // transaction it reads in.
  source_.SetDataSet(nullptr);
  q1_.reset();
  q1_transaction_.reset();
}

// Makes the controls without texts; Set_Language gives them their captions. The filter column
// keeps its 236 pixels and the grid takes the rest of the width.
void TLog_Panel::Build() {
  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(4, 4, 4, 4);
  auto* filter = new QFrame(this);
  filter->setObjectName(QStringLiteral("Filter_Panel"));
  filter->setFixedWidth(236);
  root->addWidget(filter);
  auto* side = new QVBoxLayout(filter);
  side->setContentsMargins(0, 0, 0, 0);
  side->setSpacing(3);

  auto* dates = new QGridLayout;
  Label1 = Named_Label(filter, "Label1", QString());
  ApoEdit = new TDateEdit(filter);
  ApoEdit->setObjectName(QStringLiteral("ApoEdit"));
  Label2 = Named_Label(filter, "Label2", QString());
  MexriEdit = new TDateEdit(filter);
  MexriEdit->setObjectName(QStringLiteral("MexriEdit"));
  dates->addWidget(Label1, 0, 0);
  dates->addWidget(ApoEdit, 0, 1);
  dates->addWidget(Label2, 1, 0);
  dates->addWidget(MexriEdit, 1, 1);
  Label4 = Named_Label(filter, "Label4", QString());
  SelectBox = new QComboBox(filter);
  SelectBox->setObjectName(QStringLiteral("SelectBox"));
  SelectBox->setEditable(true);
  // Text typed here is only a filter. Adding it to the list on Enter would give the box items that
  // logic_.Rooms does not have.
  SelectBox->setInsertPolicy(QComboBox::NoInsert);
  dates->addWidget(Label4, 2, 0);
  dates->addWidget(SelectBox, 2, 1);
  side->addLayout(dates);

  auto* room_buttons = new QHBoxLayout;
  Clear_Room_Btn = new QPushButton(filter);
  Clear_Room_Btn->setObjectName(QStringLiteral("Clear_Room_Btn"));
  Refresh_Rooms_Btn = new QPushButton(filter);
  Refresh_Rooms_Btn->setObjectName(QStringLiteral("Refresh_Rooms_Btn"));
  room_buttons->addWidget(Clear_Room_Btn);
  room_buttons->addWidget(Refresh_Rooms_Btn);
  side->addLayout(room_buttons);

  auto* staff = new QHBoxLayout;
  Empl_Combo = new QComboBox(filter);
  Empl_Combo->setObjectName(QStringLiteral("Empl_Combo"));
  Empl_Label = Named_Label(filter, "Empl_Label", QString());
  Empl_Label->setCursor(Qt::PointingHandCursor);
  // A QLabel has no click signal, so clicks on the labels are caught in eventFilter.
  Empl_Label->installEventFilter(this);
  staff->addWidget(Empl_Combo);
  staff->addWidget(Empl_Label, 1);
  side->addLayout(staff);

  Types_List = new TRxCheckListBox(filter);
  Types_List->setObjectName(QStringLiteral("Types_List"));
  side->addWidget(Types_List, 1);
  CheckBox1 = new QCheckBox(filter);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox1->installEventFilter(this);
  side->addWidget(CheckBox1);

  LbSpeedButton2 = Named_Button(filter, "LbSpeedButton2");
  LbSpeedButton1 = Named_Button(filter, "LbSpeedButton1");
  EraseBtn = Named_Button(filter, "EraseBtn");
  LOG_Close_Btn = new QPushButton(filter);
  LOG_Close_Btn->setObjectName(QStringLiteral("LOG_Close_Btn"));
  for (QWidget* w : {static_cast<QWidget*>(LbSpeedButton2), static_cast<QWidget*>(LbSpeedButton1),
                     static_cast<QWidget*>(EraseBtn), static_cast<QWidget*>(LOG_Close_Btn)})
    side->addWidget(w);

  auto* rows = new QVBoxLayout;
  Label3 = Named_Label(this, "Label3", QString());
  Label3->setWordWrap(true);
  Label3->setMinimumHeight(34);
  Label3->setFrameShape(QFrame::StyledPanel);
  R_Grid1 = new TRxDBGrid(this);
  R_Grid1->setObjectName(QStringLiteral("R_Grid1"));
  R_Grid1->SetReadOnly(true);
  R_Grid1->SetDataSource(&source_);
  R_Grid1->Finish_Loading();
  rows->addWidget(Label3);
  rows->addWidget(R_Grid1, 1);
  root->addLayout(rows, 1);

  for (QLabel* label : {Label1, Label2, Label4}) {
    label->setCursor(Qt::PointingHandCursor);
    label->installEventFilter(this);
  }
  ApoEdit->installEventFilter(this);
  MexriEdit->installEventFilter(this);
  SelectBox->installEventFilter(this);
  Fill_Types();
}

// Gives logic_ its way to the database, the dialogs and the grid, and ties the controls' events to
// it. The callbacks hold this, which is sound because logic_ and the controls live no longer than
// the panel. Those about Q1 also answer when none is open: not active, empty, and 0 as first AA.
void TLog_Panel::Wire_Logic() {
  logic_.Msg_Box = [](const QString& text, const QString& caption, int flags) {
    return Msg_Box_Result(text, flags, caption);
  };
  logic_.Open_Q1 = [this](const TLog_Filter& filter, int data_column) { return Open_Q1(filter, data_column); };
  logic_.Close_Q1 = [this] { Close_Q1(); };
  logic_.Q1_Active = [this] { return q1_ && q1_->Active(); };
  logic_.Q1_Empty = [this] { return !q1_ || q1_->IsEmpty(); };
  logic_.Q1_First_AA = [this] { return q1_ ? q1_->First_AA() : 0; };
  logic_.Delete_Events = [this](const TLog_Filter& filter, int32_t max_aa) {
    return dm_.Delete_Log_History(filter, max_aa);
  };
  logic_.Is_Action_Allowed = [this](int id) { return dm_.Is_Action_Allowed(id); };
  logic_.Focus_From = [this] { ApoEdit->setFocus(); };
  logic_.Print_Report = [this](const QString& file) { return Print_History_Report(file); };
  logic_.Print_Grid = [this] { R_Grid1->PrintGrid(true, false, nullptr, nullptr); };
  // Opens the picker just below the staff box. An id of 0 or less means that nobody was chosen and
  // gives no pick. A member who is not found in the list still gives a pick, with the id but
  // without names.
  logic_.Pick_Staff = [this](int staff_kind) -> std::optional<TLog_Staff_Pick> {
    const QRect under(Empl_Combo->mapToGlobal(QPoint(0, Empl_Combo->height())), Empl_Combo->size());
    const int32_t id = Ws_Staff_Picker().Pick_Staff(under, staff_kind);
    if (id <= 0) return std::nullopt;
    TLog_Staff_Pick pick;
    pick.Id = id;
    // Locked only after the picker has returned, so the staff list is not held while the operator
    // chooses; the names are copied under the lock.
    const std::lock_guard lock(Staff_List.Lock);
    if (const TStaff_Rec* member = Get_Staff_By_AA(id)) {
      pick.Surname = member->SURNAME;
      pick.Name = member->NAME;
    }
    return pick;
  };
  logic_.Grid_Visible = [this] { return isVisible() && R_Grid1->isVisible(); };

  ApoEdit->OnAcceptDate = [this](QObject*, QDate&, bool&) { MexriEdit->setFocus(); };
  MexriEdit->OnAcceptDate = [this](QObject*, QDate&, bool&) {
    Take_Dates();
    logic_.Show();
  };
  // logic_ does not read the controls itself, so dates and room text are copied into it before
  // Show.
  LbSpeedButton2->OnClick = [this](QObject*) {
    Take_Dates();
    logic_.Room_Text = SelectBox->currentText();
    logic_.Show();
  };
  LbSpeedButton1->OnClick = [this](QObject*) { logic_.Print_Click(); };
  EraseBtn->OnClick = [this](QObject*) { logic_.Delete_Click(); };
  connect(LOG_Close_Btn, &QPushButton::clicked, this, [this] { Close_History(); });
  connect(Clear_Room_Btn, &QPushButton::clicked, this, [this] {
    SelectBox->setCurrentIndex(-1);
    SelectBox->setEditText(QString());
  });
  connect(Refresh_Rooms_Btn, &QPushButton::clicked, this, [this] { Fill_Rooms(); });
  // clicked comes only from the operator, not from setChecked. The new state goes to logic_ first,
  // then to the list, and is read back from there to be saved.
  connect(CheckBox1, &QCheckBox::clicked, this, [this](bool checked) {
    logic_.Check_All(checked);
    Show_Checks();
    Take_Checks();
  });
  Types_List->OnClickCheck = [this](QObject*) { Take_Checks(); };
  // Show_Staff runs afterwards because logic_ may settle on another item than the one clicked, and
  // the box has to follow it.
  connect(Empl_Combo, &QComboBox::activated, this, [this](int item) {
    if (filling_) return;
    Take_Dates();
    logic_.Room_Text = SelectBox->currentText();
    logic_.Staff_Item_Chosen(item);
    Show_Staff();
  });
  // Both events lead to Row_Changed, so the text above the grid follows a move to another row as
  // well as opening and closing.
  source_.OnDataChange = [this](TDataSource&, TField*) { Row_Changed(); };
  source_.OnStateChange = [this](TDataSource&) { Row_Changed(); };
  // Colours a row by its GEGONOS code. Highlighted cells are left alone so that the selection
  // stays visible, and codes without a colour keep the grid's own.
  R_Grid1->OnGetCellParams = [](QObject*, TField* field, QFont&, TColor& font_colour, TColor& background, bool highlight,
                                bool) {
    if (!field || highlight) return;
    const TField* code = field->DataSet().FindField(QStringLiteral("GEGONOS"));
    if (!code) return;
    const TLog_Row_Look look = Log_Row_Look(code->AsInteger());
    if (!look.Coloured) return;
    background = look.Background;
    font_colour = look.Text;
  };
}

// filling_ keeps Take_Checks from reading and saving a half-filled list as the operator's choice.
void TLog_Panel::Fill_Types() {
  filling_ = true;
  Types_List->clear();
  for (int item = 0; item < Log_Category_Count; ++item)
    Types_List->addItem(Log_Panel_Category_Caption(item, logic_.Language));
  Show_Checks();
  filling_ = false;
}

void TLog_Panel::Show_Checks() {
  for (int item = 0; item < Log_Category_Count; ++item)
    Types_List->SetChecked(item, Log_Category_Checked(logic_.Checks, item));
}

// Packs the ticks into one number, bit n for item n: items 0 and 2 ticked give 1 + 4 = 5. This is
// the inverse of what Show_Checks displays.
void TLog_Panel::Take_Checks() {
  if (filling_) return;
  uint32_t checks = 0;
  for (int item = 0; item < Log_Category_Count; ++item)
    if (Types_List->Checked(item)) checks |= 1u << item;
  logic_.Checks = checks;
  // The settings are written only when the mask has changed.
  if (Log_Checks != static_cast<int32_t>(checks)) {
    Log_Checks = static_cast<int32_t>(checks);
    Save_Form_Settings();
  }
}

// An empty or invalid field gives no date at all instead of some default day. The values are whole
// days, without a time of day.
void TLog_Panel::Take_Dates() {
  const auto day = [](const TDateEdit* edit) -> std::optional<TDateTime> {
    const QDate date = edit->Date();
    if (!date.isValid()) return std::nullopt;
    return Encode_Date(date.year(), date.month(), date.day());
  };
  logic_.From = day(ApoEdit);
  logic_.Until = day(MexriEdit);
}

// Reads the rooms again without losing what the operator typed: clear() and the index -1 both
// empty the edit line, so the text is put back last. The box and logic_.Rooms are filled from the
// same list and keep the same order.
void TLog_Panel::Fill_Rooms() {
  const QString typed = SelectBox->currentText();
  logic_.Rooms = Log_Room_Items();
  filling_ = true;
  SelectBox->clear();
  for (const TLog_Room_Item& item : logic_.Rooms) SelectBox->addItem(item.Text, item.AA);
  SelectBox->setCurrentIndex(-1);
  SelectBox->setEditText(typed);
  filling_ = false;
}

// Brings the staff controls in line with logic_, which also decides whether the categories apply
// to the present choice; if not, the list and its check box are hidden.
void TLog_Panel::Show_Staff() {
  filling_ = true;
  Empl_Combo->setCurrentIndex(logic_.Staff_Item);
  filling_ = false;
  Empl_Label->setText(logic_.Staff_Label);
  Types_List->setVisible(logic_.Categories_Shown());
  CheckBox1->setVisible(logic_.Categories_Shown());
}

// Connects first and returns false with the panel unchanged if that fails. The options and the
// saved ticks are read at each opening, as they may have changed since the last one.
bool TLog_Panel::Open_History() {
  if (!dm_.Connect_Database()) return false;
  logic_.Data0_Lang = Server_Options.DATA0_LANG;
  logic_.Data1_Lang = Server_Options.DATA1_LANG;
  logic_.Checks = static_cast<uint32_t>(Log_Checks);
  Show_Checks();
  logic_.Open_History(Log_Room_Items());
  Fill_Rooms();
  // Fill_Rooms keeps the typed text, so the room of the last visit has to be cleared after it.
  SelectBox->setEditText(QString());
  Show_Staff();
  return true;
}

// The query and its transaction end before the connection they use is dropped; On_Closed is told
// last and may be unset.
void TLog_Panel::Close_History() {
  Close_Q1();
  dm_.Disconnect();
  if (On_Closed) On_Closed();
}

// Replaces the open result with a new one. A failure on the way can leave q1_ made but not open,
// which is why the other methods test Active() and not only the pointer.
bool TLog_Panel::Open_Q1(const TLog_Filter& filter, int data_column) {
  Close_Q1();
  if (!dm_.Make_DataSet(q1_, q1_transaction_)) return false;
  q1_->Count = [this](const TLog_Filter& shown) { return dm_.Log_History_Count(shown); };
  q1_->Set_Titles(logic_.Language);
  if (!q1_->Set_Filter(filter, data_column)) return false;
  // Attached only once the filter is accepted, and before opening, so that the grid and
  // Row_Changed learn of the opening through source_.
  source_.SetDataSet(q1_.get());
  return dm_.Open_DataSet(*q1_);
}

// Detaches the grid first so that it does not draw from a set being closed, then commits if the
// transaction is still active, and frees the set before the transaction. With nothing open it
// merely clears the text.
void TLog_Panel::Close_Q1() {
  source_.SetDataSet(nullptr);
  if (q1_) q1_->Close();
  if (q1_transaction_ && q1_transaction_->isActive()) q1_transaction_->commit();
  q1_.reset();
  q1_transaction_.reset();
  Label3->clear();
}

// Can be called while no set is open or the result is empty; the old row's text must not stay
// then.
void TLog_Panel::Row_Changed() {
  if (!q1_ || !q1_->Active() || q1_->IsEmpty()) {
    Label3->clear();
    return;
  }
  Label3->setText(q1_->FieldValue(QStringLiteral("DATA")).toString());
}

// Serves both the first captions and a later change of language, so it must keep the operator's
// state: the staff box is rebuilt and its item chosen again from logic_, under filling_.
void TLog_Panel::Set_Language(int language) {
  logic_.Language = language;
  const auto text = [language](const char* name) { return Log_Panel_Text(name, language); };
  Label1->setText(text("From"));
  Label2->setText(text("Until"));
  Label4->setText(text("Room"));
  for (QLabel* label : {Label1, Label2, Label4}) label->setToolTip(text("Clear_Hint"));
  Clear_Room_Btn->setText(text("Clear_Room"));
  Refresh_Rooms_Btn->setText(text("Refresh_Rooms"));
  CheckBox1->setText(text("All_Events"));
  LbSpeedButton2->SetCaption(text("Show"));
  LbSpeedButton1->SetCaption(text("Print"));
  EraseBtn->SetCaption(text("Delete"));
  LOG_Close_Btn->setText(text("Close"));
  filling_ = true;
  Empl_Combo->clear();
  const TGrid_Images& images = Grid_Images();
  for (int item = 0; item < 4; ++item) {
    // A negative image number stands for an item without an icon.
    const int image = Log_Staff_Item_Images[static_cast<size_t>(item)];
    const QIcon icon = image < 0 ? QIcon() : QIcon(QPixmap::fromImage(images.IMG_16.Image(image)));
    Empl_Combo->addItem(icon, Log_Staff_Item_Text(item, language));
  }
  Empl_Combo->setCurrentIndex(logic_.Staff_Item);
  filling_ = false;
  // The texts are changed in place; clearing the list would lose the ticks.
  for (int item = 0; item < Log_Category_Count && item < Types_List->count(); ++item)
    Types_List->item(item)->setText(Log_Panel_Category_Caption(item, language));
  if (q1_) q1_->Set_Titles(language);
  logic_.Language_Changed(language);
}

// Clicks on the captions empty the field beside them and still go on to the label. The keys
// handled here return true, so the control itself does not act on them as well.
bool TLog_Panel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == Label1) ApoEdit->SetDate(QDate());
    if (watched == Label2) MexriEdit->SetDate(QDate());
    if (watched == Label4) {
      SelectBox->setCurrentIndex(-1);
      SelectBox->setEditText(QString());
    }
    if (watched == Empl_Label) {
      logic_.Staff_Label_Click();
      Show_Staff();
    }
  } else if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // While the list is dropped down, Enter is left to it for choosing an item.
    if (watched == SelectBox && enter && !SelectBox->view()->isVisible()) {
      focusNextChild();
      return true;
    }
    if (watched == CheckBox1 && key->key() == Qt::Key_Up) {
      focusPreviousChild();
      return true;
    }
    // Enter in the last date starts the search, as the show button does, with the room text taken
    // along.
    if (watched == MexriEdit && enter) {
      Take_Dates();
      logic_.Room_Text = SelectBox->currentText();
      logic_.Show();
      return true;
    }
    if (watched == ApoEdit && enter) {
      MexriEdit->setFocus();
      return true;
    }
  }
  return QFrame::eventFilter(watched, event);
}

// Needs an open Q1. Returns false when the template cannot be loaded or the report cannot be
// prepared, and shows no preview then.
bool TLog_Panel::Print_History_Report(const QString& file) {
  TTemplate_Report report;
  QString why;
  if (!report.Load(file, &why)) {
    Debug_Line(QStringLiteral("<b>") + file.toHtmlEscaped() + QStringLiteral("</b>: ") + why.toHtmlEscaped());
    return false;
  }
  // The grid is detached while the report walks Q1, and finds its row again after.
  TLog_History_Set& rows = *q1_;
  const int shown_row = rows.RecNo();
  // Must be paired with EnableControls below; there is no return between the two, even when
  // preparing fails.
  rows.DisableControls();
  report.Set_Row_Count(rows.RecordCount());
  report.OnGetValue = [&rows](const QString& name, int row, QString& value) {
    // The report counts rows from 0 and RecNo from 1, so report row 0 is record 1. The first test
    // saves a move when the next field of the same row is asked for.
    if (rows.RecNo() != row + 1 && !rows.SetRecNo(row + 1)) return false;
    const TField* field = rows.FieldByName(name);
    if (!field) return false;
    value = field->AsString();
    return true;
  };
  const bool prepared = report.Prepare();
  // The row is restored before the controls are enabled, so the grid comes back where the operator
  // left it and does not show the report's last row.
  rows.SetRecNo(shown_row);
  rows.EnableControls();
  // Shown after the grid is working again, so the preview does not hold it detached.
  if (prepared) Preview_Report(report.Prepared());
  return prepared;
}

}  // namespace zento::ws
