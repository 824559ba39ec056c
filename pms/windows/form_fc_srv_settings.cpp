/*
 * Shows the live interface links in a grid and lets the user add, edit and delete them. MEM_IFCs
 * is a display copy filled from FC_Clients(); DataSource1 connects it to the grid, and its current
 * row decides which interface a button acts on. A change goes through the logic functions to the
 * database and the live link first, and the table follows only when they succeed, so a refused
 * change leaves the grid as it was. Keys pass through Form_Key, which also switches the global
 * debug flag whose level box sits in the button bar.
 */
#include "pms/windows/form_fc_srv_settings.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

#include "components/color_logic.h"
#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/rooms/rooms_txt.h"
#include "database/services/message_box.h"
#include "pms/fc_list_handler.h"
#include "pms/fc_srv_client_obj.h"
#include "pms/windows/form_fc_client1.h"
#include "pms/windows/form_ri_report.h"
#include "pms/windows/pms_button_pictures.h"

namespace zento {
namespace {

// Question, Yes and No, No preselected.
constexpr int Delete_IFC_Question_Flags = 292;

TRxSpeedButton* Fc_Srv_Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setMinimumSize(90, 28);
  return button;
}

}  // namespace

TForm_FC_SRV_Settings::TForm_FC_SRV_Settings(QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_FC_SRV_Settings"));
  setWindowTitle(QStringLiteral("Other FIAS Interfaces (technician only)"));
  resize(720, 320);
  // The fields have to be added before the two captions are set, because FieldByName finds them by
  // name.
  FC_Add_Mem_Fields(MEM_IFCs);
  MEM_IFCs.FieldByName(QStringLiteral("DR_RecPerSec"))->DisplayLabel = QStringLiteral("DR rec/sec");
  MEM_IFCs.FieldByName(QStringLiteral("DONT_ReDO_if_Card_Present"))->DisplayLabel = QStringLiteral("RE|DO if no card");
  MEM_IFCs.Open();
  DataSource1.SetDataSet(&MEM_IFCs);

  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  Add_IFC_Btn = Fc_Srv_Button(this, "Add_IFC_Btn", QStringLiteral("Add IFC"));
  Edit_IFC_Btn = Fc_Srv_Button(this, "Edit_IFC_Btn", QStringLiteral("Edit IFC"));
  Delete_IFC_Btn = Fc_Srv_Button(this, "Delete_IFC_Btn", QStringLiteral("Delete IFC"));
  Add_IFC_Btn->SetGlyph(Pms_Button_Picture(TPms_Button_Picture::Add));
  Edit_IFC_Btn->SetGlyph(Pms_Button_Picture(TPms_Button_Picture::Edit));
  Delete_IFC_Btn->SetGlyph(Pms_Button_Picture(TPms_Button_Picture::Delete));
  // The pictures beside their captions: the bar stays one button high.
  for (TRxSpeedButton* button : {Add_IFC_Btn, Edit_IFC_Btn, Delete_IFC_Btn}) button->SetLayout(blGlyphLeft);
  RI_Report_Btn = Fc_Srv_Button(this, "RI_Report_Btn", QStringLiteral("RI report"));
  RT_Btn = Fc_Srv_Button(this, "RT_Btn", QStringLiteral("RT"));
  RT_Btn->setMinimumWidth(40);
  RT_Btn->setToolTip(QStringLiteral("create rooms.txt file (need for MQTT)"));
  Close_Btn = Fc_Srv_Button(this, "Close_Btn", QStringLiteral("[Esc] Close"));
  Debug_Level_Label = new TMyLabel(this);
  Debug_Level_Label->setObjectName(QStringLiteral("Debug_Level_Label"));
  Debug_Level_Label->SetCaption(QStringLiteral("D"));
  Debug_Level_Edit = new TMyRxSpinEdit(this);
  Debug_Level_Edit->setObjectName(QStringLiteral("Debug_Level_Edit"));
  Debug_Level_Edit->SetMinValue(1);
  Debug_Level_Edit->SetMaxValue(3);
  Debug_Level_Edit->SetEditorEnabled(false);
  Debug_Level_Edit->setFixedWidth(50);
  for (QWidget* w : std::initializer_list<QWidget*>{Add_IFC_Btn, Edit_IFC_Btn, Delete_IFC_Btn, RI_Report_Btn, RT_Btn})
    bar->addWidget(w);
  bar->addStretch(1);
  bar->addWidget(Debug_Level_Label);
  bar->addWidget(Debug_Level_Edit);
  bar->addSpacing(10);
  bar->addWidget(Close_Btn);
  layout->addLayout(bar);

  RxDBGrid1 = new TRxDBGrid(this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->SetDataSource(&DataSource1);
  RxDBGrid1->SetReadOnly(true);
  // The window gives its grid no colours of its own: titles in the window text colour,
  // readable on the grid's grey title row.
  RxDBGrid1->SetTitleFontColor(clWindowText);
  layout->addWidget(RxDBGrid1, 1);

  Add_IFC_Btn->OnClick = [this](QObject*) { Add_IFC_BtnClick(); };
  Edit_IFC_Btn->OnClick = [this](QObject*) { Edit_IFC_BtnClick(); };
  Delete_IFC_Btn->OnClick = [this](QObject*) { Delete_IFC_BtnClick(); };
  RI_Report_Btn->OnClick = [this](QObject*) { RI_Report_BtnClick(); };
  RT_Btn->OnClick = [this](QObject*) { RT_BtnClick(); };
  Close_Btn->OnClick = [this](QObject*) { Close_BtnClick(); };
  // Rows below Title_Offset are title rows, so a double click on a column title opens nothing.
  RxDBGrid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int row) {
    if (row >= RxDBGrid1->Title_Offset() && !MEM_IFCs.IsEmpty()) Edit_IFC_BtnClick();
  };
  // The level is taken over only while FC_Debug is on; setting the box with the flag off leaves
  // FC_Debug_Level as it is.
  Debug_Level_Edit->OnChange = [this](QObject*) {
    if (FC_Debug) FC_Debug_Level = Debug_Level_Edit->AsInteger();
  };
  Run_Loaded_Steps(this);
  // The rows and the debug box are set up before the width is fitted, so the fitting works on the
  // filled grid and the final button bar.
  Fill_MEM_IFCs();
  Show_Debug_Box();
  Fit_Width_To_Columns();
}

void TForm_FC_SRV_Settings::Fit_Width_To_Columns() {
  // Besides its columns: the window's margins, the grid's frame and its vertical bar.
  const QMargins margins = layout()->contentsMargins();
  const int chrome = margins.left() + margins.right() + 2 * RxDBGrid1->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, RxDBGrid1);
  const QScreen* shown_on = screen();
  // The width left for columns on the current screen; with no screen known, the window's present
  // width takes its place.
  const int room = (shown_on ? shown_on->availableGeometry().width() : width()) - chrome;
  int columns = 0;
  for (int col = 0; col < RxDBGrid1->ColCount(); ++col) {
    const int next = columns + RxDBGrid1->ColWidths(col) + RxDBGrid1->GridLineWidth();
    // The indicator columns and the first data column are counted even when they are too wide, so
    // the grid is left with something to show. With room 600, line width 1 and widths 12, 200, 300
    // and 250, the sum grows 13, 214, 515; the last column would make it 766, so it stops at 515.
    if (col > RxDBGrid1->Indicator_Offset() && next > room) break;
    columns = next;
  }
  // The minimum size hint is the lower limit, so that few or narrow columns do not squeeze the
  // button bar. The height is kept.
  resize(std::max(chrome + columns, minimumSizeHint().width()), height());
}

// Members are destroyed before the QWidget base deletes its children, so without this delete the
// grid would for a moment outlive DataSource1 and MEM_IFCs. Deleting a child also takes it off its
// parent's list, so it is not deleted twice.
TForm_FC_SRV_Settings::~TForm_FC_SRV_Settings() {
  // The grid goes before the table it shows.
  delete RxDBGrid1;
}

// Rebuilds the table from the live links, not from the database, and leaves it empty when there is
// no link list.
void TForm_FC_SRV_Settings::Fill_MEM_IFCs() {
  MEM_IFCs.EmptyTable();
  if (FC_Clients())
    for (const std::unique_ptr<Tfc_srv_Client_obj>& link : *FC_Clients()) MEM_IFCs.AppendRecord(FC_Mem_Row(*link));
  MEM_IFCs.First();
}

// A level outside 1..3 is shown as 1, for example 0 or 7. Called whenever FC_Debug changes, so
// that label and box follow the flag.
void TForm_FC_SRV_Settings::Show_Debug_Box() {
  Debug_Level_Edit->SetAsInteger(FC_Debug_Level >= 1 && FC_Debug_Level <= 3 ? FC_Debug_Level : 1);
  Debug_Level_Label->setVisible(FC_Debug);
  Debug_Level_Edit->setVisible(FC_Debug);
}

// When the selected row is a title row, the first data row is used instead. CellRect answers in
// grid coordinates, hence the mapping: the editor is placed relative to this window.
QRect TForm_FC_SRV_Settings::Current_Row_Rect() const {
  const int row = RxDBGrid1->Selected_Row() >= RxDBGrid1->Title_Offset() ? RxDBGrid1->Selected_Row()
                                                                         : RxDBGrid1->Title_Offset();
  const QRect cell = RxDBGrid1->CellRect(RxDBGrid1->Indicator_Offset(), row);
  return QRect(RxDBGrid1->mapTo(this, cell.topLeft()), cell.size());
}

void TForm_FC_SRV_Settings::Add_IFC_BtnClick() {
  Tifc_dm1* db = Ifc_Dm1();
  if (!db || !db->Connected()) return;
  if (!Database_Ready()) return;
  std::vector<fc_cl_data_rec> rows;
  // The number comes from the rows stored in the database, not from the grid. A failed load and a
  // full number range both give 0 and so the same message, before the editor is opened.
  const int32_t aa = db->Load_FC_Clients(rows) ? FC_New_Interface_Number(rows) : 0;
  if (aa == 0) {
    Msg_Box(No_New_IFC_Text, QStringLiteral("ERROR"), Msg_Icon_Info);
    return;
  }
  fc_cl_data_rec rec;
  if (!New_FC_Client(this, RxDBGrid1->geometry(), rec)) return;
  if (!FC_Add_Interface(*db, rec, aa)) return;
  // The row is built from the live link that FC_Add_Interface has just made, so the grid shows the
  // link's state; without such a link no row is added.
  if (Tfc_srv_Client_obj* link = FC_Find_Client(aa)) MEM_IFCs.AppendRecord(FC_Mem_Row(*link));
  MEM_IFCs.Locate(QStringLiteral("AA"), aa);
}

// The editor starts from the table row, and the row is rewritten only after the database took the
// change. Cancel, or OK without a change, ends before the database is touched.
void TForm_FC_SRV_Settings::Edit_IFC_BtnClick() {
  if (MEM_IFCs.IsEmpty()) return;
  Tifc_dm1* db = Ifc_Dm1();
  if (!Database_Ready() || !db) return;
  fc_cl_data_rec rec = FC_Record_Of_Mem(MEM_IFCs);
  if (!Edit_FC_Client(this, Current_Row_Rect(), rec)) return;
  if (!FC_Update_Interface(*db, rec)) return;
  FC_Write_Mem(MEM_IFCs, rec);
}

void TForm_FC_SRV_Settings::Delete_IFC_BtnClick() {
  if (MEM_IFCs.IsEmpty()) return;
  Tifc_dm1* db = Ifc_Dm1();
  if (!Database_Ready() || !db) return;
  if (Msg_Box_Result(FC_Delete_Question(), Delete_IFC_Question_Flags, windowTitle()) != mrYes) return;
  const int32_t aa = MEM_IFCs.FieldByName(QStringLiteral("AA"))->AsInteger();
  if (!FC_Delete_Interface(*db, aa)) return;
  // The row is looked up again by its number, so the row removed is the one whose interface was
  // deleted, wherever the cursor stands.
  if (MEM_IFCs.Locate(QStringLiteral("AA"), aa)) MEM_IFCs.Delete();
}

// The table holds only settings, so the report's data is fetched from the live link by number; if
// that link does not exist, nothing opens.
void TForm_FC_SRV_Settings::RI_Report_BtnClick() {
  if (MEM_IFCs.IsEmpty()) return;
  if (Tfc_srv_Client_obj* link = FC_Find_Client(MEM_IFCs.FieldByName(QStringLiteral("AA"))->AsInteger()))
    Show_RI_Report(this, RI_Report_Btn->geometry(), link->RI());
}

void TForm_FC_SRV_Settings::RT_BtnClick() {
  if (Write_Rooms_Txt()) Msg_Box(Rooms_Txt_Created, QString(), Msg_Icon_Info);
}

// Escape is tested first, then the debug keys, then Enter; true means the key is used up. Keys in
// the middle of the debug sequence are used up too, so they do nothing else in the window.
bool TForm_FC_SRV_Settings::Form_Key(QKeyEvent* key) {
  if (key->key() == Qt::Key_Escape && !key->modifiers().testFlag(Qt::ShiftModifier)) {
    reject();
    return true;
  }
  switch (debug_keys_.Key(key->key(), key->modifiers(), FC_Debug)) {
    case TFC_Debug_Keys::TResult::Debug_On:
      FC_Debug = true;
      Show_Debug_Box();
      return true;
    case TFC_Debug_Keys::TResult::Debug_Off:
      FC_Debug = false;
      Show_Debug_Box();
      return true;
    case TFC_Debug_Keys::TResult::Consumed: return true;
    case TFC_Debug_Keys::TResult::Ignored: break;
  }
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  // Enter edits only while the grid itself has the focus; elsewhere it is reported as unused.
  if (enter && QApplication::focusWidget() == RxDBGrid1 && !MEM_IFCs.IsEmpty()) {
    Edit_IFC_BtnClick();
    return true;
  }
  return false;
}

void Show_FC_Srv_Settings(QWidget* owner, const QRect& rect) {
  TForm_FC_SRV_Settings form(owner);
  form.Place_At(owner, rect, 0, pmDropDown);
  form.exec();
}

}  // namespace zento
