/*
 * Runs a window that shows one ready-made list at a time and prints it. A list radio that goes on
 * leads through Dirty_RadioChange to Build_List, which fills Grid1 from the station's current
 * rows; for the repairs it goes on to Query_Repairs, which reads through the hooks and fills
 * DBGrid1 instead. The filter and sort controls run the same builders again, after checking which
 * list radio is on. The constructor sets its defaults without building a list, and the first show
 * checks a radio to start the chain.
 */
#include "admin/windows/form_printout.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "admin/printout_rules/printout_lists_rules.h"
#include "admin/windows/printout_rows.h"
#include "components/date_edit.h"
#include "components/lb_speed_button.h"
#include "components/msg_box.h"
#include "components/my_custom_grid.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/my_string_grid.h"
#include "core/device_kinds.h"
#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/services/main_window.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/fb/fb_transaction.h"

namespace zento {

namespace {

// The page texts the operator may set in a printout's print settings; the title and the
// right footer (the date of printing) are always the window's own.
constexpr int Printout_Print_Memos = TMyCustomGrid::User_L_Header | TMyCustomGrid::User_C_Header |
                                     TMyCustomGrid::User_R_Header | TMyCustomGrid::User_C_Footer;

// The order of the radios from top to bottom in the window, and the order in which Checked_Tag
// looks through them. A tag left out here gets no radio, and its place in List_Radios stays null.
constexpr int Tags_In_Order[] = {Printout_Dirty,       Printout_Clean,  Printout_Rented, Printout_Free,
                                 Printout_Free_Clean,  Printout_Out_Of_Order, Printout_Service, Printout_Staff,
                                 Printout_Wakeup,      Printout_Devices};

// An empty or invalid date field gives no value, so the repairs filter gets no bound on that side.
std::optional<TDateTime> Day_Of(const TDateEdit* edit) {
  const QDate date = edit->Date();
  if (!date.isValid()) return std::nullopt;
  return From_QDate(date);
}

}  // namespace

// The language, floor filter and link flag are read once, when the hooks are made, so an open
// window keeps them even if the settings change. Read_Repairs runs anew for each query.
TPrintout_Hooks Station_Printout_Hooks() {
  TPrintout_Hooks hooks;
  hooks.Language = Language_Index;
  hooks.Floor_Filter = Main_Window().Floor_Filter();
  hooks.Pms_Link = Settings.PROT_SYNC;
  hooks.Read_Repairs = [](const TRepairs_Filter& filter, std::vector<TRepair_Row>& rows) {
    if (!dm1 || !DB_INIT) return false;
    FbTransaction transaction(dm1->Database1(), FbTransactionOptions::readOnlyCommitted());
    QString why;
    // The && stops at a transaction that did not start, so the records are read only inside a
    // running one. The reason text stays here; the caller learns just true or false.
    const bool read = transaction.start() && Read_Repairs(dm1->Database1(), transaction, filter, rows, why);
    transaction.commit();
    return read;
  };
  return hooks;
}

// The window lives on this stack frame, and exec blocks until it is closed.
void Show_Printouts_Form(const TPrintout_Hooks& hooks) {
  TForm_printout form(hooks);
  form.exec();
}

// The hooks are moved into hooks_, so the body must read hooks_ and not the emptied parameter. The
// widgets get the window or one of its boxes as parent, and Qt deletes them with it.
TForm_printout::TForm_printout(TPrintout_Hooks hooks, QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("Form_printout"));
  const int language = hooks_.Language;
  setWindowTitle(Printout_Caption(language));
  resize(820, 560);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  layout->addLayout(left);
  // The list radios share the window as parent, which makes Qt treat them as one exclusive group.
  // The filter, sort, staff and repaired radios sit in boxes or panels of their own, so checking
  // one of those does not uncheck the list.
  for (int tag : Tags_In_Order) {
    auto* radio = new TMyRadioButton(Printout_Radio_Caption(tag, language), this);
    radio->setProperty("Tag", tag);
    List_Radios[static_cast<size_t>(tag)] = radio;
    left->addWidget(radio);
    // Toggled also fires for the radio that goes off and for a setChecked from code, which is how
    // showEvent gets its first list built.
    connect(radio, &QRadioButton::toggled, this, [this, tag](bool) { Dirty_RadioChange(tag); });
  }
  // Indexed by tag. Places 0 and 4 are null because no radio has those tags, and the loop below
  // skips a tag without a radio.
  const char* const names[] = {nullptr, "Dirty_Radio", "Service_Radio", "Cleaner_Radio", nullptr, "Rented_Radio",
                               "Free_Radio", "Wakeup_Radio", "Xport_radio", "OutofOrder_Radio", "Clean_Radio",
                               "Free_Clean_Radio"};
  for (int tag = 1; tag <= 11; ++tag)
    if (List_Radios[static_cast<size_t>(tag)]) List_Radios[static_cast<size_t>(tag)]->setObjectName(QString::fromLatin1(names[tag]));
  List_Radios[Printout_Devices]->setToolTip(language == 0 || language == 2 ? QStringLiteral("for rooms only")
                                                                            : QStringLiteral("μόνο για δωμάτια"));

  Filter_Box1 = new QGroupBox(Printout_Text(language, "Floor Filter", "Φίλτρο ορόφου", "Floor Filter"), this);
  Filter_Box1->setObjectName(QStringLiteral("Filter_Box1"));
  auto* filter_layout = new QVBoxLayout(Filter_Box1);
  Ignore_Filter_Radio = new TMyRadioButton(Printout_Text(language, "Ignore filter", "Αγνόησε το φίλτρο", "Ignorieren Filter"), Filter_Box1);
  Respect_Filter_Radio = new TMyRadioButton(
      Printout_Text(language, "With respect to Filter", "Λαμβάνοντας υπόψη το φίλτρο", "In Bezug auf Filter"), Filter_Box1);
  filter_layout->addWidget(Ignore_Filter_Radio);
  filter_layout->addWidget(Respect_Filter_Radio);
  left->addWidget(Filter_Box1);
  // A floor filter of -1 means none is set. The choice is then hidden, but Ignore must still be
  // checked because Build_List reads the radios whether they are visible or not. Both defaults are
  // set before the connect below, so they start no build.
  if (hooks_.Floor_Filter == -1) {
    Filter_Box1->hide();
    Ignore_Filter_Radio->setChecked(true);
  } else {
    Respect_Filter_Radio->setChecked(true);
  }
  // One connection is enough for the pair: the two radios exclude each other, so choosing either
  // one toggles Ignore.
  connect(Ignore_Filter_Radio, &QRadioButton::toggled, this, [this](bool) { Ignore_Filter_RadioClick(); });

  GroupBox1 = new QGroupBox(Printout_Text(language, " Sort ", " Ταξινόμηση ", " Sortieren "), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* sort_layout = new QVBoxLayout(GroupBox1);
  Sort_IP_Radio = new TMyRadioButton(Printout_Text(language, "by IP", "Ως προς το IP", "nach IP"), GroupBox1);
  Sort_Name_Radio = new TMyRadioButton(Printout_Text(language, "by Name", "Ως προς το όνομα", "nach Name"), GroupBox1);
  Sort_IP_Radio->setChecked(true);
  sort_layout->addWidget(Sort_IP_Radio);
  sort_layout->addWidget(Sort_Name_Radio);
  left->addWidget(GroupBox1);
  GroupBox1->hide();
  // As with the floor filter, a change to either sort radio toggles this one. The order matters to
  // the technical data alone, so the handler does nothing while another list is checked.
  connect(Sort_IP_Radio, &QRadioButton::toggled, this, [this](bool) {
    if (List_Radios[Printout_Devices]->isChecked()) Build_List(Printout_Devices);
  });
  left->addStretch(1);
  LbSpeedButton1 = new TLbSpeedButton(this);
  LbSpeedButton1->setObjectName(QStringLiteral("LbSpeedButton1"));
  LbSpeedButton1->SetCaption(Printout_Print_Caption(language));
  Close_Btn = new TLbSpeedButton(this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->SetCaption(Lang_Table_Of(language)[108]);
  left->addWidget(LbSpeedButton1);
  left->addWidget(Close_Btn);
  connect(LbSpeedButton1, &QAbstractButton::clicked, this, [this] { LbSpeedButton1Click(); });
  connect(Close_Btn, &QAbstractButton::clicked, this, &QDialog::reject);

  auto* right = new QVBoxLayout;
  layout->addLayout(right, 1);
  Staff_Radio_Panel = new QWidget(this);
  Staff_Radio_Panel->setObjectName(QStringLiteral("Staff_Radio_Panel"));
  auto* staff_layout = new QHBoxLayout(Staff_Radio_Panel);
  const QString staff_captions[] = {QStringLiteral("All"), Lang_Table_Of(language)[17], Lang_Table_Of(language)[18],
                                    QStringLiteral("other staff")};
  const char* const staff_names[] = {"All_Staff_Radio", "Cleaner_Staff_Radio", "Worker_Staff_Radio", "Other_Staff_Radio"};
  for (int k = 0; k < 4; ++k) {
    Staff_Radios[static_cast<size_t>(k)] = new TMyRadioButton(staff_captions[k], Staff_Radio_Panel);
    Staff_Radios[static_cast<size_t>(k)]->setObjectName(QString::fromLatin1(staff_names[k]));
    staff_layout->addWidget(Staff_Radios[static_cast<size_t>(k)]);
    // A switch toggles two radios, and the test of on lets just the newly checked one build, so
    // the staff list is built once.
    connect(Staff_Radios[static_cast<size_t>(k)], &QRadioButton::toggled, this, [this](bool on) {
      if (on && List_Radios[Printout_Staff]->isChecked()) Build_List(Printout_Staff);
    });
  }
  // This fires the handler connected above, while Grid1 does not exist yet. Nothing is built
  // because the staff list radio is still unchecked; checking that radio earlier in the
  // constructor would break this.
  Staff_Radios[0]->setChecked(true);
  staff_layout->addStretch(1);
  right->addWidget(Staff_Radio_Panel);

  Service_Filter_Panel = new QWidget(this);
  Service_Filter_Panel->setObjectName(QStringLiteral("Service_Filter_Panel"));
  auto* service_layout = new QHBoxLayout(Service_Filter_Panel);
  // The room and date labels empty their field when clicked.
  const QString clear_hint = QStringLiteral("Κάντε κλικ για καθαρισμό πεδίου");
  auto* room_label = new TMyLabel(Service_Filter_Panel);
  room_label->setObjectName(QStringLiteral("Room_Label"));
  room_label->setText(Lang_Table_Of(language)[LANG_ROOM_WORD] + QLatin1Char(':'));
  room_label->setToolTip(clear_hint);
  // The explicit query is needed when no room was chosen: the index is then -1 already, and the
  // box sends no change signal.
  room_label->OnClick = [this](QObject*) {
    SelectBox->setCurrentIndex(-1);
    Query_Repairs();
  };
  service_layout->addWidget(room_label);
  SelectBox = new QComboBox(Service_Filter_Panel);
  SelectBox->setObjectName(QStringLiteral("SelectBox"));
  SelectBox->setMaxVisibleItems(20);
  service_layout->addWidget(SelectBox);
  service_layout->addWidget(new QLabel(Printout_Text(language, "Repaired", "Διορθώθηκε", "repariert"), Service_Filter_Panel));
  Fixed_Yes_Radio = new TMyRadioButton(Printout_Text(language, "YES", "NAI", "JA"), Service_Filter_Panel);
  Fixed_No_Radio = new TMyRadioButton(Printout_Text(language, "NO", "OXI", "NEIN"), Service_Filter_Panel);
  Fixed_All_Radio = new TMyRadioButton(Printout_Text(language, "does not matter", "Αδιάφορο", "does not matter"), Service_Filter_Panel);
  // Starts with the repairs that are still open. It is set before the connections below, so it
  // starts no query.
  Fixed_No_Radio->setChecked(true);
  for (TMyRadioButton* r : {Fixed_Yes_Radio, Fixed_No_Radio, Fixed_All_Radio}) {
    service_layout->addWidget(r);
    connect(r, &QRadioButton::toggled, this, [this](bool on) {
      if (on) Query_Repairs();
    });
  }
  auto* from_label = new TMyLabel(Service_Filter_Panel);
  from_label->setObjectName(QStringLiteral("Apo_Label"));
  from_label->setText(Printout_Text(language, "from", "από", "von") + QLatin1Char(':'));
  from_label->setToolTip(clear_hint);
  from_label->OnClick = [this](QObject*) { ApoEdit->SetDate(QDate()); };
  service_layout->addWidget(from_label);
  ApoEdit = new TDateEdit(Service_Filter_Panel);
  ApoEdit->setObjectName(QStringLiteral("ApoEdit"));
  service_layout->addWidget(ApoEdit);
  auto* to_label = new TMyLabel(Service_Filter_Panel);
  to_label->setObjectName(QStringLiteral("Mexri_Label"));
  to_label->setText(Printout_Text(language, "to", "μέχρι", "bis") + QLatin1Char(':'));
  to_label->setToolTip(clear_hint);
  to_label->OnClick = [this](QObject*) { MexriEdit->SetDate(QDate()); };
  service_layout->addWidget(to_label);
  MexriEdit = new TDateEdit(Service_Filter_Panel);
  MexriEdit->setObjectName(QStringLiteral("MexriEdit"));
  service_layout->addWidget(MexriEdit);
  ApoEdit->OnChange = [this](QObject*) { Query_Repairs(); };
  MexriEdit->OnChange = [this](QObject*) { Query_Repairs(); };
  connect(SelectBox, &QComboBox::currentIndexChanged, this, [this](int) { Query_Repairs(); });
  right->addWidget(Service_Filter_Panel);
  Service_Filter_Panel->hide();
  Staff_Radio_Panel->hide();

  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetBrowse(true);
  Grid1->Allow_Print_Memos = Printout_Print_Memos;
  right->addWidget(Grid1, 1);
  DBGrid1 = new TMyStringGrid(this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->SetBrowse(true);
  DBGrid1->Allow_Print_Memos = Printout_Print_Memos;
  // Row 0 is the fixed heading row; clicks on the records below it are ignored.
  DBGrid1->OnColRowClick = [this](QObject*, int col, int row, Qt::MouseButton, Qt::KeyboardModifiers) {
    if (row == 0) Repairs_Title_Click(col);
  };
  right->addWidget(DBGrid1, 1);
  DBGrid1->hide();
}

void TForm_printout::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // A window can be shown more than once, for example after being hidden. Only the first show may
  // pick a list, and it leaves alone a radio that was checked before the window appeared.
  if (shown_) return;
  shown_ = true;
  if (Checked_Tag() == 0) List_Radios[Printout_Dirty]->setChecked(true);  // builds the not-clean list
}

// Gives 0 while no list radio is checked, as is the case between the constructor and the first
// show.
int TForm_printout::Checked_Tag() const {
  for (int tag : Tags_In_Order)
    if (List_Radios[static_cast<size_t>(tag)]->isChecked()) return tag;
  return 0;
}

int TForm_printout::Staff_Filter() const {
  for (int k = 0; k < 4; ++k)
    if (Staff_Radios[static_cast<size_t>(k)]->isChecked()) return k;
  return 0;
}

// A switch of lists calls this twice, for the radio that goes off and for the one that goes on.
// The visibility is worked out from the radios' present state, so both calls may set it, while the
// last line builds only for a checked tag and so runs once per switch. The staff panel is not
// handled here but in Build_List.
void TForm_printout::Dirty_RadioChange(int tag) {
  GroupBox1->setVisible(List_Radios[Printout_Devices]->isChecked());
  const bool service = List_Radios[Printout_Service]->isChecked();
  Service_Filter_Panel->setVisible(service);
  DBGrid1->setVisible(service);
  Grid1->setVisible(!service);
  if (List_Radios[static_cast<size_t>(tag)]->isChecked()) Build_List(tag);
}

void TForm_printout::Ignore_Filter_RadioClick() {
  const int tag = Checked_Tag();
  // Just the room lists and the technical data take the floor filter; the staff, wake-up and
  // repairs lists would come out the same, so they are not built again.
  if (Is_Room_List_Tag(tag) || tag == Printout_Devices) Build_List(tag);
}

void TForm_printout::Build_List(int tag) {
  const int language = hooks_.Language;
  const bool respect = Respect_Filter_Radio->isChecked();
  // Set on each build, so moving from the staff list to another list hides the panel again.
  Staff_Radio_Panel->setVisible(tag == Printout_Staff);
  if (Is_Room_List_Tag(tag)) {
    Fill_Printout_Grid(*Grid1, Build_Room_List(tag, Station_Room_Rows(Station_Printout_Source(respect)), language,
                                               TPrintout_Program::Station));
  } else if (tag == Printout_Devices) {
    const bool by_ip = Sort_IP_Radio->isChecked();
    // Two sets of device rows go in. The floor filter choice reaches the first through its source,
    // while the second is read without it; both follow the same sort choice.
    Fill_Printout_Grid(*Grid1, Build_Station_Technical_Data(Station_Device_Rows(Station_Printout_Source(respect), by_ip),
                                                            Station_Device_Rows(Station_Device_Records(), by_ip),
                                                            hooks_.Pms_Link, language));
  } else if (tag == Printout_Staff) {
    Fill_Printout_Grid(*Grid1, Build_Staff_List(Station_Staff_Rows(), Staff_Filter(), language, TPrintout_Program::Station));
  } else if (tag == Printout_Wakeup) {
    Fill_Printout_Grid(*Grid1, Build_Wake_Up_List(Station_Wake_Up_Rows(), language, TPrintout_Program::Station));
  } else if (tag == Printout_Service) {
    // Grid1 is hidden while the repairs show, so the list it held before is dropped.
    Grid1->ClearGrid();
    // The rooms are loaded the first time the repairs are chosen and then kept until the window
    // closes. Loading them again would also lose the operator's choice of room.
    if (!room_box_filled_) Fill_Room_Box();
    DBGrid1->User_T_Str = Printout_Maintenances_Title(language);
    Query_Repairs();
  }
}

void TForm_printout::Fill_Room_Box() {
  room_box_filled_ = true;
  std::vector<const TRoom*> rooms;
  {
    const auto list = Rooms_List.readLocked();
    // Leaves out empty places, entries of another type than room and virtual rooms.
    for (const TRoom* room : list.list())
      if (room && room->XPORT_TYPE == XPORT_ROOM && !room->IS_VIRTUAL) rooms.push_back(room);
  }
  // The sort is stable, so rooms whose names compare equal keep their order from the room list.
  std::stable_sort(rooms.begin(), rooms.end(),
                   [](const TRoom* a, const TRoom* b) { return Room_Order_Less(a->ROOM_NAME, b->ROOM_NAME); });
  // Clearing, filling and setting the index would each be able to send currentIndexChanged and
  // start a query. Qt also selects the first item added to an empty box, so without the blocker
  // the repairs of one room would be read first. It holds until the method ends.
  const QSignalBlocker quiet(SelectBox);
  SelectBox->clear();
  // The text is what the operator sees; the AA kept as item data is what Query_Repairs filters by.
  for (const TRoom* room : rooms) SelectBox->addItem(Get_Room_Number_Str3(room), room->AA);
  SelectBox->setCurrentIndex(-1);
}

void TForm_printout::Query_Repairs() {
  // The filter controls call this from their own handlers, so it checks that the repairs are the
  // list in view before it touches the database.
  if (!List_Radios[Printout_Service]->isChecked()) return;
  TRepairs_Filter filter;
  // Index -1 means no room is chosen, and Room_AA then keeps the filter's default.
  if (SelectBox->currentIndex() >= 0) {
    const int32_t aa = SelectBox->currentData().toInt();
    int index = -1;
    // The box was filled once, so a chosen room may have left the room list since. The operator is
    // told, and the grid keeps the records it had.
    if (!Find_Room_By_AA_Idx(aa, index)) {
      Msg_Box(Printout_Room_Missing(hooks_.Language, SelectBox->currentText()), Lang_Table_Of(hooks_.Language)[89], 48);
      return;
    }
    filter.Room_AA = aa;
  }
  filter.Fixed = Fixed_Yes_Radio->isChecked()  ? TRepairs_Fixed::Yes
                 : Fixed_No_Radio->isChecked() ? TRepairs_Fixed::No
                                               : TRepairs_Fixed::Either;
  filter.From = Day_Of(ApoEdit);
  filter.Until = Day_Of(MexriEdit);
  filter.Order = TRepairs_Order::Print_By_Room;
  std::vector<TRepair_Row> rows;
  // A failed read leaves the grid as it was. With no hook set, the call is skipped and the grid is
  // rebuilt from zero records.
  if (hooks_.Read_Repairs && !hooks_.Read_Repairs(filter, rows)) return;
  last_filter_ = filter;
  std::vector<TPrintout_Repair> shown;
  for (const TRepair_Row& row : rows) {
    TPrintout_Repair r;
    r.Room_AA = row.ROOM_DB_AA;
    // A record whose room is not found is still listed, with its room name and letter left empty.
    if (const TRoom* room = Get_Room_By_AA(row.ROOM_DB_AA)) {
      r.Room_Name = room->ROOM_NAME;
      // A zero RLETTER means no letter; adding it would put a null character in the text.
      if (room->RLETTER) r.Rletter = QString(QLatin1Char(room->RLETTER));
    }
    r.Date_Created = row.DATE_CREATED;
    r.Date_Fixed = row.DATE_FIXED;
    r.Perigrafi = row.PERIGRAFI;
    shown.push_back(r);
  }
  // Puts the records in the order of the last heading clicked, whatever order the read returned.
  Sort_Printout_Repairs(shown, order_);
  const auto cells = Printout_Repairs_Cells(shown);
  DBGrid1->ClearGrid();
  DBGrid1->SetColCount(6);
  // The grid takes its row count from the cells, whose first row becomes the fixed heading row.
  DBGrid1->SetRowCount(static_cast<int>(cells.size()));
  DBGrid1->SetFixedRows(1);
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) DBGrid1->SetCells(static_cast<int>(c), static_cast<int>(r), cells[r][c]);
  DBGrid1->AutoSizeColumns();
}

// A column without an order of its own does nothing, and neither does the column already in use,
// so a second click does not reverse the list. Any other column stores its order first, because
// Query_Repairs sorts by order_ after reading the records again. The order then stays for later
// queries in this window.
void TForm_printout::Repairs_Title_Click(int col) {
  const auto order = Repairs_Order_Of_Column(col);
  if (!order || *order == order_) return;
  order_ = *order;
  Query_Repairs();
}

void TForm_printout::LbSpeedButton1Click() {
  // Picks the grid by the same test that Dirty_RadioChange uses to show it, so the list in view is
  // the one printed.
  TMyStringGrid* grid = List_Radios[Printout_Service]->isChecked() ? DBGrid1 : Grid1;
  // Set just before each print, so the footer carries the time of printing and not the time the
  // list was built.
  grid->User_RF_Str = Printout_Footer(Now());
  grid->PrintGrid(false, false, nullptr, nullptr);
}

void TForm_printout::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window only without Shift, Ctrl or Alt; with one of them it goes on to the
  // base class like any other key.
  if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

}  // namespace zento
