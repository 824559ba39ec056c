// The room window's faults list on the "Maintenance" tab: the room's faults filtered by
// date and by whether they are fixed, added and edited in the fault dialog, deleted one
// by one or all at once (Alt-click, or the button's context menu, since window managers
// take Alt-click).
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

#include <cmath>
#include <optional>

#include "components/date_edit.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "platform/format_settings.h"
#include "roomwindows/alt_click_menu.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_faults_logic.h"
#include "roomwindows/form_blabi1.h"
#include "roomwindows/models/repairs_model.h"
#include "roomwindows/room_faults_rules.h"

namespace zento {

namespace {

// The deletes compare the answer with this value and return on any other result.
constexpr int Fault_Yes = 6;
constexpr int Fault_Question_Flags = 36 | 256;  // Yes / No, question icon, No the default

// An empty or invalid date field gives nullopt, which leaves that end of the date range open.
std::optional<TDateTime> Fault_Date_Of(const TDateEdit* edit) {
  const QDate date = edit->Date();
  if (!date.isValid()) return std::nullopt;
  return From_QDate(date);
}

// The parent owns the control through Qt, so nothing here deletes it. Positions are in the
// parent's own pixels.
template <typename T>
T* Fault_Control(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* made = new T(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setGeometry(x, y, width, height);
  return made;
}

}  // namespace

// Creates the controls, the model and their handlers. It has to run before Set_Fault_Captions,
// Apply_Fault_Filter and Show_Fault_Row, which use these pointers without testing them.
void TForm_a_room::Build_Faults_Panel() {
  QWidget* p = Maintance_Panel;
  Filtro_Label = Fault_Control<TMyLabel>(p, "Filtro_Label", 8, 8, 60, 20);
  Apo_Label = Fault_Control<TMyLabel>(p, "Apo_Label", 70, 8, 40, 20);
  Apo_Label->OnClick = [this](QObject*) {
    // With no date set there is nothing to clear, so the list is not loaded again.
    if (!Filter_Apo->Date().isValid()) return;
    Filter_Apo->SetDate(QDate());
    Apply_Fault_Filter();
  };
  Filter_Apo = Fault_Control<TDateEdit>(p, "Filter_Apo", 112, 6, 120, 24);
  // Filter_Mexri is created further down. The handler reads the member when a date is accepted,
  // not while the panel is being built.
  Filter_Apo->OnAcceptDate = [this](QObject*, QDate& date, bool& action) {
    action = Fault_From_Accepted(From_QDate(date), Fault_Date_Of(Filter_Mexri));
  };
  Mexri_Label = Fault_Control<TMyLabel>(p, "Mexri_Label", 240, 8, 50, 20);
  Mexri_Label->OnClick = [this](QObject*) {
    if (!Filter_Mexri->Date().isValid()) return;
    Filter_Mexri->SetDate(QDate());
    Apply_Fault_Filter();
  };
  Filter_Mexri = Fault_Control<TDateEdit>(p, "Filter_Mexri", 292, 6, 120, 24);
  // The same check from the other end: the new date is held against the one in Filter_Apo.
  Filter_Mexri->OnAcceptDate = [this](QObject*, QDate& date, bool& action) {
    action = Fault_Until_Accepted(From_QDate(date), Fault_Date_Of(Filter_Apo));
  };
  // Accepting a date only vets it; Enter in this field is what loads the list with the dates.
  QObject::connect(Filter_Mexri, &QLineEdit::returnPressed, this, [this] { Apply_Fault_Filter(); });
  Filter_Check = Fault_Control<QCheckBox>(p, "Filter_Check", 424, 7, 260, 22);
  QObject::connect(Filter_Check, &QCheckBox::toggled, this, [this] { Apply_Fault_Filter(); });

  faults_ = new TRepairs_Model(this);
  DBGrid1 = Fault_Control<QTableView>(p, "DBGrid1", 8, 36, 560, 250);
  DBGrid1->setModel(faults_);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid1->verticalHeader()->hide();
  DBGrid1->horizontalHeader()->setStretchLastSection(false);
  DBGrid1->setColumnWidth(0, 120);
  DBGrid1->setColumnWidth(1, 120);
  DBGrid1->setColumnWidth(2, 240);
  DBGrid1->setColumnWidth(3, 60);
  QObject::connect(DBGrid1, &QTableView::doubleClicked, this, [this] { Edit_BtnClick(); });
  // Connected after setModel, because setModel gives the view a new selection model and a
  // connection to the earlier one would miss the row changes.
  QObject::connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Show_Fault_Row(); });

  Anaferthike_Label = Fault_Control<TMyLabel>(p, "Anaferthike_Label", 8, 292, 100, 20);
  DBText1 = Fault_Control<TMyLabel>(p, "DBText1", 110, 292, 150, 20);
  Apokatasta_Label = Fault_Control<TMyLabel>(p, "Apokatasta_Label", 280, 292, 110, 20);
  DBText3 = Fault_Control<TMyLabel>(p, "DBText3", 392, 292, 150, 20);

  Add_Btn = Fault_Control<TRxSpeedButton>(p, "Add_Btn", 580, 36, 110, 28);
  Add_Btn->OnClick = [this](QObject*) { Add_BtnClick(); };
  Edit_Btn = Fault_Control<TRxSpeedButton>(p, "Edit_Btn", 580, 70, 110, 28);
  Edit_Btn->OnClick = [this](QObject*) { Edit_BtnClick(); };
  Del_Btn = Fault_Control<TRxSpeedButton>(p, "Del_Btn", 580, 104, 110, 28);
  Del_Btn->OnClick = [this](QObject*) { Del_BtnClick(QApplication::keyboardModifiers()); };
  // The menu hands over AltModifier itself, so both ways run the same branch and ask the same
  // question in Del_BtnClick.
  new TAlt_Click_Menu(
      Del_Btn, [] { return Fault_Text(Fault_Text_Delete_All, Active_Language()); },
      [this] { Del_BtnClick(Qt::AltModifier); });
  Prn_Btn = Fault_Control<TRxSpeedButton>(p, "Prn_Btn", 580, 138, 110, 28);
  Prn_Btn->setProperty("lockable", QStringLiteral("no"));
  // Comes last because it builds the print source on DBGrid1 and sets the click of Prn_Btn, so
  // both must exist.
  Build_Faults_Print();
}

void TForm_a_room::Set_Fault_Captions(int language) {
  const auto text = [language](int which) { return Fault_Text(which, language); };
  Filtro_Label->SetCaption(text(Fault_Text_Filter));
  Apo_Label->SetCaption(text(Fault_Text_From));
  Mexri_Label->SetCaption(text(Fault_Text_To));
  Filter_Check->setText(text(Fault_Text_Unfixed));
  Anaferthike_Label->SetCaption(text(Fault_Text_Reported));
  Apokatasta_Label->SetCaption(text(Fault_Text_Restitution));
  Add_Btn->SetCaption(text(Fault_Text_Add));
  Edit_Btn->SetCaption(text(Fault_Text_Edit));
  Del_Btn->SetCaption(text(Fault_Text_Delete));
  Del_Btn->setToolTip(text(Fault_Text_Delete_All_Hint));
  Prn_Btn->SetCaption(text(Fault_Text_Print));
  // The model gets the language too, since it holds texts of its own beside the panel's captions.
  faults_->Set_Language(language);
}

// Loads the list from the two dates and the check box, then puts the selection back on the fault
// that was current. The fault is found again by its AA, because its row number can change with the
// filter.
void TForm_a_room::Apply_Fault_Filter() {
  if (!edited_) return;
  const std::optional<TDateTime> from = Fault_Date_Of(Filter_Apo);
  const std::optional<TDateTime> until = Fault_Date_Of(Filter_Mexri);
  const int language = Active_Language();
  // Contradicting dates leave the list as it was loaded before; the user is told and sent back to
  // the first date.
  if (Fault_Dates_Contradict(from, until)) {
    Msg_Box(Fault_Dates_Error_Text(language), Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, language), 16);
    // The focus is moved only in a visible window, as the filter can also be applied while the
    // window is hidden.
    if (isVisible()) Filter_Apo->setFocus();
    return;
  }
  TRepairs_Filter filter;
  filter.Room_AA = edited_->AA;
  filter.From = from;
  filter.Until = until;
  // Ticked shows the unfixed faults; unticked shows fixed and unfixed together.
  filter.Fixed = Filter_Check->isChecked() ? TRepairs_Fixed::No : TRepairs_Fixed::Either;
  const TRepair_Row* current = faults_->Row(DBGrid1->currentIndex().row());
  // The number is copied before Load replaces the rows. Zero stands for no current fault.
  const int32_t keep = current ? current->AA : 0;
  if (faults_->Load(filter)) {
    // A fault that the new filter leaves out gives a negative row, and then nothing is selected
    // here.
    const int row = keep ? faults_->Row_Of(keep) : -1;
    if (row >= 0) DBGrid1->selectRow(row);
  }
  // Called directly, since the two dates must also be refreshed when no row change is signalled.
  Show_Fault_Row();
}

// Reloads under the present filter, then moves the selection to keep_aa if that fault is listed.
// With 0 the selection stays as Apply_Fault_Filter left it.
void TForm_a_room::Refresh_Faults(int32_t keep_aa) {
  Apply_Fault_Filter();
  const int row = keep_aa ? faults_->Row_Of(keep_aa) : -1;
  if (row >= 0) DBGrid1->selectRow(row);
  Show_Fault_Row();
}

void TForm_a_room::Show_Fault_Row() {
  const TRepair_Row* row = faults_->Row(DBGrid1->currentIndex().row());
  // In this pattern mm is the month and nn the minutes.
  const QString pattern = QStringLiteral("dd/mm/yyyy hh:nn");
  // With no current row, or a row without this date, the label is emptied so that the previous
  // fault's date does not stay behind.
  DBText1->SetCaption(row && row->DATE_CREATED ? Format_Date_Time(pattern, *row->DATE_CREATED) : QString());
  DBText3->SetCaption(row && row->DATE_FIXED ? Format_Date_Time(pattern, *row->DATE_FIXED) : QString());
}

void TForm_a_room::Add_BtnClick() {
  if (!edited_) return;
  const QString title = Fault_Room_Title(Get_Room_Number_Str(edited_), Active_Language());
  bool fixed = false;
  int32_t new_aa = 0;
  // A false result ends the click with no refresh. Otherwise the dialog has filled in fixed and
  // new_aa, which the next two steps use.
  if (!New_Repair(Maintance_Panel, Maintance_Panel->rect(), QStringLiteral("ROOM_DB_AA"), fixed, new_aa, &title,
                  edited_->AA))
    return;
  Mark_Room_Needs_Service(*edited_, fixed);
  Refresh_Faults(new_aa);
}

void TForm_a_room::Edit_BtnClick() {
  if (!edited_ || !faults_->Is_Open()) return;
  const int row_index = DBGrid1->currentIndex().row();
  const TRepair_Row* row = faults_->Row(row_index);
  // A row with AA 0 has no stored fault to edit.
  if (!row || row->AA == 0) return;
  // Copied because Refresh_Faults reloads the model, after which the row pointer must not be used.
  const int32_t aa = row->AA;
  const QString title = Fault_Room_Title(Get_Room_Number_Str(edited_), Active_Language());
  // visualRect answers in viewport coordinates, which is why the viewport is passed as the parent
  // below.
  const QRect cell = DBGrid1->visualRect(faults_->index(row_index, 0));
  static const char* const fields[Fault_Columns] = {"DATE_CREATED", "DATE_FIXED", "PERIGRAFI", "IS_FIXED"};
  // The dialog is told which field was picked: column 2 gives PERIGRAFI. The clamp turns the -1 of
  // a missing current column into 0. The names must stay in the order of the grid's columns.
  const int column = std::clamp(DBGrid1->currentIndex().column(), 0, Fault_Columns - 1);
  bool fixed = false;
  if (!Edit_Repair(DBGrid1->viewport(), cell, aa, fixed, &title, QString::fromLatin1(fields[column]))) return;
  Mark_Room_Needs_Service(*edited_, fixed);
  Refresh_Faults(aa);
}

void TForm_a_room::Del_BtnClick(Qt::KeyboardModifiers modifiers) {
  if (!edited_ || !faults_->Is_Open()) return;
  // Alt, then Shift or Ctrl, then whether the list is empty decide between all, one and nothing;
  // for nothing neither branch below runs.
  const TFault_Delete action = Fault_Delete_Of(modifiers & Qt::AltModifier,
                                               modifiers & (Qt::ShiftModifier | Qt::ControlModifier),
                                               faults_->rowCount() == 0);
  const int language = Active_Language();
  if (action == TFault_Delete::All) {
    if (Msg_Box_Result(Fault_Delete_All_Question(language), Fault_Question_Flags, windowTitle()) != Fault_Yes) return;
    // The delete goes by the room's number, not by the listed rows, so faults hidden by the filter
    // are deleted as well.
    Delete_All_Room_Faults(edited_->AA);
    Refresh_Faults(0);
  } else if (action == TFault_Delete::One) {
    const TRepair_Row* row = faults_->Row(DBGrid1->currentIndex().row());
    if (!row) return;
    // The number is taken before the question, so the fault deleted is the one that was current
    // when the button was clicked, even if the list is reloaded while the box is open.
    const int32_t aa = row->AA;
    if (Msg_Box_Result(Fault_Delete_One_Question(language), Fault_Question_Flags, windowTitle()) != Fault_Yes) return;
    Delete_Room_Fault(aa);
    // Zero, because the deleted fault can no longer be selected.
    Refresh_Faults(0);
  }
}

}  // namespace zento
