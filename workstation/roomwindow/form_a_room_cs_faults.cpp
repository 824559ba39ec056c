// The "Maintenance" page of the room window: the room's faults from the shared database,
// their filter, and adding, editing and deleting them through the fault dialog.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

#include <optional>

#include "components/date_edit.h"
#include "components/fr_print_string_grid_logic.h"
#include "components/fr_tblopt_form.h"
#include "components/msg_box.h"
#include "components/my_jv_ht_label.h"
#include "components/table_view_print_source.h"
#include "platform/date_time.h"
#include "roomwindows/room_faults_rules.h"
#include "workstation/roomwindow/form_a_room_cs.h"
#include "workstation/roomwindow/form_a_room_cs_messages_logic.h"
#include "workstation/roomwindow/form_blabi1_cs.h"

namespace zento::ws {

namespace {

// The delete button reads the modifier keys of its click.
class TModifier_Button : public QPushButton {
 public:
  using QPushButton::QPushButton;
  // Holds the keys of the last mouse release. A click made from the keyboard does not set it,
  // which is why the click handler empties it after use.
  Qt::KeyboardModifiers Modifiers;

 protected:
  // The keys are stored before the base class runs, because the base emits clicked from inside
  // this call and the handler reads them there.
  void mouseReleaseEvent(QMouseEvent* event) override {
    Modifiers = event->modifiers();
    QPushButton::mouseReleaseEvent(event);
  }
};

// Day first, with a 24-hour clock: 5 March at seven past two in the afternoon reads "05/03", the
// year, then "14:07".
QString Date_Text(TDateTime when) {
  return To_QDateTime(when).toString(QStringLiteral("dd/MM/yyyy hh:mm"));
}

}  // namespace

// Builds the page and its connections without reading any fault; the grid has no rows until
// Refresh_Faults runs. That method and Show_Fault_Dates use the controls made here, so the page
// must exist before either is called.
QWidget* TForm_a_room_CS::Build_Maintenance_Page() {
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("Maintance_Panel"));
  auto* grid = new QGridLayout(page);
  const int language = link_.Language;
  Faults_From = new TDateEdit(page);
  Faults_From->setObjectName(QStringLiteral("Faults_From"));
  Faults_To = new TDateEdit(page);
  Faults_To->setObjectName(QStringLiteral("Faults_To"));
  Faults_Unfixed = new QCheckBox(Fault_Text(Fault_Text_Unfixed, language), page);
  Faults_Unfixed->setObjectName(QStringLiteral("Faults_Unfixed"));
  auto* refresh = new QPushButton(Fault_Text(Fault_Text_Filter, language), page);
  refresh->setObjectName(QStringLiteral("Faults_Filter_Btn"));
  connect(refresh, &QPushButton::clicked, this, [this] { Refresh_Faults(); });
  // The clicked signal comes from the operator alone, so ticking the box from code does not read
  // the database.
  connect(Faults_Unfixed, &QCheckBox::clicked, this, [this] { Refresh_Faults(); });
  Fault_Add_Btn = new QPushButton(Fault_Text(Fault_Text_Add, language), page);
  Fault_Add_Btn->setObjectName(QStringLiteral("Fault_Add_Btn"));
  Fault_Edit_Btn = new QPushButton(Fault_Text(Fault_Text_Edit, language), page);
  Fault_Edit_Btn->setObjectName(QStringLiteral("Fault_Edit_Btn"));
  auto* del = new TModifier_Button(Fault_Text(Fault_Text_Delete, language), page);
  Fault_Del_Btn = del;
  Fault_Del_Btn->setObjectName(QStringLiteral("Fault_Del_Btn"));
  Fault_Del_Btn->setToolTip(Fault_Text(Fault_Text_Delete_All_Hint, language));
  connect(Fault_Add_Btn, &QPushButton::clicked, this, [this] { Fault_Add(); });
  connect(Fault_Edit_Btn, &QPushButton::clicked, this, [this] { Fault_Edit(); });
  connect(Fault_Del_Btn, &QPushButton::clicked, this, [this, del] {
    // Joins the keys caught at the mouse release with those held now, so a key let go in between
    // still counts and a click from the keyboard is covered too. The stored keys are then emptied,
    // or a later keyboard click would inherit them.
    Fault_Delete(del->Modifiers | QApplication::keyboardModifiers());
    del->Modifiers = {};
  });
  Faults_Grid = new QTableWidget(0, Fault_Columns, page);
  Faults_Grid->setObjectName(QStringLiteral("Faults_Grid"));
  QStringList titles;
  for (int c = 0; c < Fault_Columns; ++c) titles << Fault_Column_Title(c, language);
  Faults_Grid->setHorizontalHeaderLabels(titles);
  Faults_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  Faults_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  Faults_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Faults_Grid->horizontalHeader()->setStretchLastSection(true);
  connect(Faults_Grid, &QTableWidget::cellDoubleClicked, this, [this] { Fault_Edit(); });
  // A click on "from" or "to" empties that date; a date is taken only in order with the
  // other one, and a taken date (or Enter on "to") lists anew.
  const auto caption = [this, page](int text, TDateEdit* edit, const char* name) {
    auto* button = new QPushButton(Fault_Text(text, link_.Language), page);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    connect(button, &QPushButton::clicked, this, [this, edit] {
      // A date that is already empty changes nothing in the filter, so the list is not read again.
      if (!edit->Date().isValid()) return;
      edit->SetDate(QDate());
      Refresh_Faults();
    });
    return button;
  };
  // Turns an empty date into "no date" for the order checks, so an invalid QDate is never
  // converted.
  const auto day = [](const TDateEdit* edit) -> std::optional<TDateTime> {
    const QDate date = edit->Date();
    if (!date.isValid()) return std::nullopt;
    return From_QDate(date);
  };
  // The date is still only a proposal here, and action carries the verdict back to the edit.
  // Refresh_Faults reads the edits themselves, so it is queued to run after this handler has
  // returned instead of being called directly.
  Faults_From->OnAcceptDate = [this, day](QObject*, QDate& date, bool& action) {
    action = Fault_From_Accepted(From_QDate(date), day(Faults_To));
    if (action) QMetaObject::invokeMethod(this, [this] { Refresh_Faults(); }, Qt::QueuedConnection);
  };
  Faults_To->OnAcceptDate = [this, day](QObject*, QDate& date, bool& action) {
    action = Fault_Until_Accepted(From_QDate(date), day(Faults_From));
    if (action) QMetaObject::invokeMethod(this, [this] { Refresh_Faults(); }, Qt::QueuedConnection);
  };
  Faults_To->ByPressedEnterEvent = [this](QObject*) { Refresh_Faults(); };
  grid->addWidget(caption(Fault_Text_From, Faults_From, "Faults_From_Caption"), 0, 0);
  grid->addWidget(Faults_From, 0, 1);
  grid->addWidget(caption(Fault_Text_To, Faults_To, "Faults_To_Caption"), 0, 2);
  grid->addWidget(Faults_To, 0, 3);
  grid->addWidget(Faults_Unfixed, 0, 4);
  grid->addWidget(refresh, 0, 5);
  // The selected fault's dates under the filter.
  Faults_Reported_Label = new TMyJvHTLabel(page);
  Faults_Reported_Label->setObjectName(QStringLiteral("Faults_Reported_Label"));
  Faults_Restitution_Label = new TMyJvHTLabel(page);
  Faults_Restitution_Label->setObjectName(QStringLiteral("Faults_Restitution_Label"));
  grid->addWidget(Faults_Reported_Label, 1, 0, 1, 3);
  grid->addWidget(Faults_Restitution_Label, 1, 3, 1, 3);
  // Following the current cell covers moves by keyboard and by code as well as mouse clicks.
  connect(Faults_Grid, &QTableWidget::currentCellChanged, this, [this] { Show_Fault_Dates(); });
  grid->addWidget(Faults_Grid, 2, 0, 1, 6);
  grid->addWidget(Fault_Add_Btn, 3, 0);
  grid->addWidget(Fault_Edit_Btn, 3, 1);
  grid->addWidget(Fault_Del_Btn, 3, 2);
  Fault_Print_Btn = new QPushButton(Fault_Text(Fault_Text_Print, language), page);
  Fault_Print_Btn->setObjectName(QStringLiteral("Fault_Print_Btn"));
  connect(Fault_Print_Btn, &QPushButton::clicked, this, [this] { Fault_Print(QApplication::keyboardModifiers()); });
  // Window managers take Alt-click: the context menu offers the page options too.
  auto* setup = new QAction(Fault_Print_Setup_Caption(language), Fault_Print_Btn);
  // Passes Alt as a fixed value, so the menu entry opens the page options whatever keys are held.
  connect(setup, &QAction::triggered, this, [this] { Fault_Print(Qt::AltModifier); });
  Fault_Print_Btn->addAction(setup);
  Fault_Print_Btn->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid->addWidget(Fault_Print_Btn, 3, 3);
  // The source wraps the grid, so the grid has to exist first. The print object keeps a plain
  // pointer to the source; the class declares the source before it, so the source is destroyed
  // after it.
  faults_print_source_ = std::make_unique<TTable_View_Print_Source>(Faults_Grid);
  faults_print_ = std::make_unique<TfrPrintStringGrid>();
  faults_print_->SetStrGrid(faults_print_source_.get());
  grid->setRowStretch(2, 1);
  // Gives both labels their captions with empty dates, before any fault has been read.
  Show_Fault_Dates();
  return page;
}

// Finds the selected fault by using the grid's row number as an index into Fault_Rows, so the two
// must keep the same order. With no row selected, or a date not set, the caption stays and the
// date is blank.
void TForm_a_room_CS::Show_Fault_Dates() {
  const int language = link_.Language;
  const int r = Faults_Grid->currentRow();
  // Refresh_Faults replaces Fault_Rows before it resizes the grid, so the two can differ for a
  // moment. Going from five faults to two with row 4 current, the index lies outside the new list
  // and gives no fault rather than a read past its end.
  const TRepair_Row* row = r >= 0 && r < static_cast<int>(Fault_Rows.size()) ? &Fault_Rows[static_cast<std::size_t>(r)] : nullptr;
  const auto caption = [](const QString& label, const QString& date) {
    return label + QStringLiteral(": <b>") + date.toHtmlEscaped() + QStringLiteral("</b>");
  };
  Faults_Reported_Label->SetCaption(
      caption(Fault_Text(Fault_Text_Reported, language), row != nullptr && row->DATE_CREATED ? Date_Text(*row->DATE_CREATED) : QString()));
  Faults_Restitution_Label->SetCaption(caption(Fault_Text(Fault_Text_Restitution, language),
                                               row != nullptr && row->DATE_FIXED ? Date_Text(*row->DATE_FIXED) : QString()));
}

// Returns false without touching the list when there is no room or the dates contradict. A failed
// read is not reported that way: the list is emptied and the result is true.
bool TForm_a_room_CS::Refresh_Faults() {
  if (room_ == nullptr) return false;
  TRepairs_Filter filter;
  filter.Room_AA = room_->AA;
  const QDate from = Faults_From->Date(), to = Faults_To->Date();
  // An empty date leaves its end of the filter unset.
  if (from.isValid()) filter.From = From_QDate(from);
  if (to.isValid()) filter.Until = From_QDate(to);
  if (Fault_Dates_Contradict(filter.From, filter.Until)) {
    Msg_Box(Room_CS_Msg(Msg_Fault_Dates, link_.Language), QStringLiteral("ERROR"), 16);
    return false;
  }
  // Without the tick, fixed and unfixed faults are both listed.
  filter.Fixed = Faults_Unfixed->isChecked() ? TRepairs_Fixed::No : TRepairs_Fixed::Either;
  std::vector<TRepair_Row> rows;
  // Rows left behind by a failed read are dropped, so a half-read list is not shown. A store
  // without a Read function gives an empty list in the same way.
  if (!link_.Faults.Read || !link_.Faults.Read(filter, rows)) rows.clear();
  // Set before the grid changes, because resizing and selecting can raise the current-cell signal,
  // and Show_Fault_Dates then looks in Fault_Rows.
  Fault_Rows = rows;
  Faults_Grid->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const TRepair_Row& row = rows[static_cast<std::size_t>(r)];
    const QStringList cells{row.DATE_CREATED ? Date_Text(*row.DATE_CREATED) : QString(),
                            row.DATE_FIXED ? Date_Text(*row.DATE_FIXED) : QString(), row.PERIGRAFI,
                            row.IS_FIXED ? QStringLiteral("X") : QString()};
    // The grid takes ownership of each new item and deletes the one it replaces. The row supplies
    // four texts, so Fault_Columns must not exceed four without another text being added.
    for (int c = 0; c < Fault_Columns; ++c) Faults_Grid->setItem(r, c, new QTableWidgetItem(cells[c]));
  }
  // Each refresh puts the selection back on the first fault; the row selected before is not kept.
  if (!rows.empty()) Faults_Grid->selectRow(0);
  // Called directly as well, since row 0 may have been current already. No signal comes then,
  // although another fault may now stand in that row.
  Show_Fault_Dates();
  return true;
}

// Chooses between options, preview and nothing. Only Shift, Ctrl and Alt are looked at, so a
// keypad flag, for example, does not block the print.
void TForm_a_room_CS::Fault_Print(Qt::KeyboardModifiers modifiers) {
  if (room_ == nullptr || !faults_print_) return;
  const Qt::KeyboardModifiers keys = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Alt must be the only one of the three: Ctrl+Alt fails here and then does nothing at the next
  // test. The options open even when the list is empty.
  if (keys == Qt::AltModifier) {
    ShowPageOptions(*faults_print_, true, true, true, true, true, true, true);
    return;
  }
  if (keys != Qt::NoModifier || Faults_Grid->rowCount() == 0) return;
  // Set at every print, so the title follows the room now in the window.
  faults_print_->Title.Text = Fault_Room_Title(Room_Number_Text(room_), link_.Language);
  faults_print_->PreviewOrPrepare(true, true, 0);
}

void TForm_a_room_CS::Fault_Add() {
  if (room_ == nullptr) return;
  // The dialog reports through this whether the fault was saved as fixed, and the service request
  // below depends on it. A cancelled dialog returns false, which skips both the request and the
  // refresh.
  bool fixed = false;
  int32_t aa = 0;
  if (!New_Fault(this, Fault_Add_Btn->geometry(), link_.Faults, room_->AA,
                 Fault_Room_Title(Room_Number_Text(room_), link_.Language), link_.Language, fixed, aa))
    return;
  // An unfixed fault asks the station to mark the room as needing service.
  if (const std::optional<TReq_Bytes> request = Fault_Service_Request(room_->AA, fixed, room_->State(DS_NEED_SERVICE)))
    if (link_.Send_Request) link_.Send_Request(*request);
  // The list comes from the database and not from the station, so it does not wait for an answer
  // to the request.
  Refresh_Faults();
}

// Opened by the button and by a double click on the grid. The selected row gives the fault's key
// through Fault_Rows, and the current column tells the dialog which field was meant.
void TForm_a_room_CS::Fault_Edit() {
  if (room_ == nullptr) return;
  const int row = Faults_Grid->currentRow();
  // The button can be pressed with nothing selected, where the current row is -1.
  if (row < 0 || row >= static_cast<int>(Fault_Rows.size())) return;
  bool fixed = false;
  if (!Edit_Fault(this, Fault_Edit_Btn->geometry(), link_.Faults, room_->AA, Fault_Rows[static_cast<std::size_t>(row)].AA,
                  Fault_Room_Title(Room_Number_Text(room_), link_.Language), link_.Language, fixed,
                  Fault_Column_Field(Faults_Grid->currentColumn())))
    return;
  // A fault saved unfixed, as when added, asks for service.
  if (const std::optional<TReq_Bytes> request = Fault_Service_Request(room_->AA, fixed, room_->State(DS_NEED_SERVICE)))
    if (link_.Send_Request) link_.Send_Request(*request);
  Refresh_Faults();
}

// Fault_Delete_Of decides from the keys and from whether the list is empty; this method then asks,
// deletes and lists anew. With no room, or an answer other than 6, nothing is deleted.
void TForm_a_room_CS::Fault_Delete(Qt::KeyboardModifiers modifiers) {
  if (room_ == nullptr) return;
  const TFault_Delete what = Fault_Delete_Of(modifiers & Qt::AltModifier,
                                             modifiers & (Qt::ShiftModifier | Qt::ControlModifier), Fault_Rows.empty());
  const int language = link_.Language;
  if (what == TFault_Delete::All) {
    if (Msg_Box_Result(Room_CS_Msg(Msg_Fault_Delete_All, language), 4 | 32, QStringLiteral("ATTENTION")) != 6) return;
    // Only the room's key is passed, not the dates or the unfixed tick, so the deletion is not
    // limited to the faults on show.
    if (link_.Faults.Delete_Room) link_.Faults.Delete_Room(room_->AA);
  } else if (what == TFault_Delete::One) {
    const int row = Faults_Grid->currentRow();
    if (row < 0 || row >= static_cast<int>(Fault_Rows.size())) return;
    if (Msg_Box_Result(Room_CS_Msg(Msg_Fault_Delete_One, language), 4 | 32, QStringLiteral("ATTENTION")) != 6) return;
    // The grid row is only a position; the key the store needs is taken from the matching entry of
    // Fault_Rows.
    if (link_.Faults.Delete) link_.Faults.Delete(Fault_Rows[static_cast<std::size_t>(row)].AA);
  } else {
    // Neither kind of deletion was chosen, so the list is left without a new read.
    return;
  }
  // Reads the database again instead of removing rows by hand, so the list shows what is really
  // left there.
  Refresh_Faults();
}

}  // namespace zento::ws
