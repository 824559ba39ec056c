// The faults list's print: the list as it is shown (its columns at their widths, the
// column titles, each row), titled "Room: <number>", in the print preview; Alt-click (or
// the button's context menu) opens the page options instead.

#include <QApplication>
#include <QTableView>

#include "components/fr_print_string_grid_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room_texts.h"
#include "roomwindows/alt_click_menu.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/models/repairs_model.h"
#include "roomwindows/room_faults_rules.h"

namespace zento {

namespace {

// What the printout reads of the faults list: the header as its fixed row.
class TFaults_Print_Source final : public TStringGridPrintSource {
 public:
  TFaults_Print_Source(const QTableView* view, const TRepairs_Model* model) : view_(view), model_(model) {}
  int Print_Col_Count() const override { return model_->columnCount(); }
  int Print_Row_Count() const override { return model_->rowCount() + 1; }
  int Print_Fixed_Rows() const override { return 1; }
  int Print_Col_Width(int col) const override { return view_->columnWidth(col); }
  int Print_Default_Row_Height() const override { return 20; }
  QString Print_Cell(int col, int row) const override {
    if (row == 0) return model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
    const QModelIndex index = model_->index(row - 1, col);
    if (index.data(Qt::CheckStateRole).isValid())
      return index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("X") : QString();
    return index.data(Qt::DisplayRole).toString();
  }
  std::optional<TStringGridCellObject> Print_Cell_Object(int, int) const override { return std::nullopt; }
  QFont Print_Font() const override { return view_->font(); }
  TColor Print_Font_Color() const override { return clBlack; }
  TColor Print_Color() const override { return clWhite; }
  TColor Print_Fixed_Color() const override { return clSilver; }

 private:
  const QTableView* view_;
  const TRepairs_Model* model_;
};

QString Print_Setup_Caption() {
  return Text_Of_Language({"Print setup", "Ρυθμίσεις εκτύπωσης", "Druckeinstellungen"}, Active_Language());
}

}  // namespace

void TForm_a_room::Build_Faults_Print() {
  faults_print_source_ = std::make_unique<TFaults_Print_Source>(DBGrid1, faults_);
  faults_print_ = std::make_unique<TfrPrintStringGrid>();
  faults_print_->SetStrGrid(faults_print_source_.get());
  Prn_Btn->OnClick = [this](QObject*) { Prn_BtnClick(QApplication::keyboardModifiers()); };
  new TAlt_Click_Menu(Prn_Btn, Print_Setup_Caption, [this] { Prn_BtnClick(Qt::AltModifier); });
}

void TForm_a_room::Prn_BtnClick(Qt::KeyboardModifiers modifiers) {
  if (!edited_ || !faults_print_) return;
  const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (keys == Qt::AltModifier) {
    ShowPageOptions(*faults_print_, true, true, true, true, true, true, true);
    return;
  }
  if (keys != Qt::NoModifier || !faults_->Is_Open() || faults_->rowCount() == 0) return;
  faults_print_->Title.Text = Fault_Room_Title(Get_Room_Number_Str(edited_), Active_Language());
  faults_print_->PreviewOrPrepare(true, true, 0);
}

}  // namespace zento
