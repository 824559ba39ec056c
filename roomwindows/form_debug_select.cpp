/*
 * Runs a modal picker over an in-memory table of devices. The constructor fills the table once
 * from Debug_Device_Rows, so a device added while the dialog is open does not appear in it. The
 * grid shows the table through source_, and the table's current record is the selection: the
 * constructor sets the starting one and Chosen reads it back. Select_Debug_Device runs the whole
 * sequence of building, placing, showing and reading.
 */
#include "roomwindows/form_debug_select.h"

#include <QKeyEvent>

#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "components/loading_state.h"
#include "database/mem_data_set.h"
#include "roomwindows/form_debug_select_logic.h"

namespace zento {

TForm_debug_select::TForm_debug_select(int kind, int32_t aa, QWidget* parent)
    : TRoom_Dialog(parent), rows_(std::make_unique<TMemDataSet>()) {
  setObjectName(QStringLiteral("Form_debug_select"));
  setWindowTitle(QStringLiteral("Επιλέξτε συσκευή"));
  setFixedSize(260, 360);

  MEM_DEBUG_ROOMS = rows_.get();
  MEM_DEBUG_ROOMS->setObjectName(QStringLiteral("MEM_DEBUG_ROOMS"));
  auto& name_field = MEM_DEBUG_ROOMS->AddField(QStringLiteral("Name"), TFieldType::ftString, 20);
  name_field.DisplayLabel = QStringLiteral("Ονομασία");
  name_field.SetDisplayWidth(14);
  MEM_DEBUG_ROOMS->AddField(QStringLiteral("DB_AA"), TFieldType::ftInteger).SetDisplayWidth(7);
  MEM_DEBUG_ROOMS->Open();
  const QList<TDebug_Device_Row> rows = Debug_Device_Rows(kind);
  for (const TDebug_Device_Row& row : rows) MEM_DEBUG_ROOMS->AppendRecord({FbValue(row.Name), FbValue(row.DB_AA)});
  const int start = Debug_Device_Start_Row(rows, aa);
  // Record numbers count from 1 and start counts from 0, so start 0 becomes record 1. An empty
  // table gives -1 and is not positioned.
  if (start >= 0) MEM_DEBUG_ROOMS->SetRecNo(start + 1);
  source_.SetDataSet(MEM_DEBUG_ROOMS);

  RxDBGrid1 = new TRxDBGrid(this);
  RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
  RxDBGrid1->setGeometry(6, 6, 248, 308);
  RxDBGrid1->SetDataSource(&source_);
  RxDBGrid1->SetReadOnly(true);
  // A double click on the title row has a row below FixedRows() and chooses nothing.
  RxDBGrid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int row) {
    if (row >= RxDBGrid1->FixedRows()) OkBtnClick();
  };

  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->SetCaption(QStringLiteral("Εντάξει"));
  OkBtn->setGeometry(6, 322, 120, 30);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(QStringLiteral("Ακυρο"));
  CancelBtn->setGeometry(134, 322, 120, 30);
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  Run_Loaded_Steps(this);
}

TForm_debug_select::~TForm_debug_select() {
  // The grid is a child widget, deleted by the base class after source_ and rows_ are gone, so the
  // table is detached while all of them still exist.
  source_.SetDataSet(nullptr);
}

bool TForm_debug_select::Chosen(int32_t& aa, QString& name) const {
  if (MEM_DEBUG_ROOMS->IsEmpty()) return false;
  aa = static_cast<int32_t>(MEM_DEBUG_ROOMS->FieldByName(QStringLiteral("DB_AA"))->AsInteger());
  name = MEM_DEBUG_ROOMS->FieldByName(QStringLiteral("Name"))->AsString();
  return true;
}

void TForm_debug_select::OkBtnClick() {
  if (MEM_DEBUG_ROOMS->IsEmpty()) return;
  accept();
}

bool TForm_debug_select::Form_Key(QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    OkBtnClick();
    return true;
  }
  return false;
}

// aa is read as the starting record and written as the result; on cancel, or with an empty table,
// aa and name keep the caller's values.
bool Select_Debug_Device(QWidget* owner, const QRect& rect, int kind, QString& name, int32_t& aa) {
  TForm_debug_select form(kind, aa, owner);
  form.Place_At(owner, rect, 0, 0);
  if (form.exec() != QDialog::Accepted) return false;
  return form.Chosen(aa, name);
}

}  // namespace zento
