// The faults list's print: the list as it is shown (its columns at their widths, the
// column titles, each row), titled "Room: <number>", in the print preview; Alt-click (or
// the button's context menu) opens the page options instead.

#include <QApplication>

#include "components/fr_print_string_grid_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/rx_speed_button.h"
#include "components/table_view_print_source.h"
#include "core/language.h"
#include "core/rooms/room_texts.h"
#include "roomwindows/alt_click_menu.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/models/repairs_model.h"
#include "roomwindows/room_faults_rules.h"

namespace zento {

void TForm_a_room::Build_Faults_Print() {
  faults_print_source_ = std::make_unique<TTable_View_Print_Source>(DBGrid1);
  faults_print_ = std::make_unique<TfrPrintStringGrid>();
  faults_print_->SetStrGrid(faults_print_source_.get());
  Prn_Btn->OnClick = [this](QObject*) { Prn_BtnClick(QApplication::keyboardModifiers()); };
  new TAlt_Click_Menu(Prn_Btn, [] { return Fault_Print_Setup_Caption(Active_Language()); }, [this] { Prn_BtnClick(Qt::AltModifier); });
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
