/*
 * Shows the arrival groups with their customers as a two-level tree and runs the work on them:
 * editing, deleting, printing, guest keys and moves into rooms. Load_Tree turns the database rows
 * into records and hands them to the model. Later changes reach the tree through Apply_Message,
 * Remove or a change to a record in place, whether they start here or arrive in handleMessage. The
 * add, edit and delete actions change the database first, then tell the workstations, then the
 * tree. v_mc_treeFocusChanged sets which tools are enabled and has to follow whatever changes the
 * current row.
 */
#include "people/windows/form_groups.h"

#include <QAction>
#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "components/cool_hint.h"
#include "components/msg_box.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "components/services/dialogs.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/guests/staff_keys.h"
#include "core/services/main_window_flags.h"
#include "core/settings.h"
#include "core/edits/group_edits.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "people/arrival_list.h"
#include "people/arrival_moves.h"
#include "people/arrival_notices.h"
#include "people/group_list_print.h"
#include "people/group_rules.h"
#include "people/services/arrival_key_wizard.h"
#include "people/services/arrival_peers.h"
#include "core/keys/key_slots.h"
#include "people/windows/form_group.h"
#include "people/windows/form_pelatis.h"
#include "people/windows/groups_cell_painter.h"
#include "people/windows/models/groups_tree_model.h"
#include "platform/message_ids.h"
#include "core/routines/program_folders.h"
#include "wsserver/people_windows.h"

namespace zento {

namespace {

// The rights of the window's operations.
enum : int { Right_Edit = 12, Right_New = 13, Right_Delete = 14, Right_Move = 15, Right_Guest_Keys = 23, Right_All_Keys = 25, Right_Erase_Key = 41 };
constexpr int Question_Flags = 292;  // Yes/No, question icon, No the default

// Given to the tree model as its way to look up rooms. For an unknown room it returns false and
// leaves both outputs untouched.
bool Room_Info(int32_t room_aa, QString& text, bool& rented) {
  const TRoom* room = Get_Room_By_AA(room_aa);
  if (!room) return false;
  text = Get_Room_Number_Str(room);
  rented = room->IS_RENTED;
  return true;
}

// Builds the record form of a stored group, used for the first load as well as for the notices
// after an edit. The name is cut to 35 characters, the same length the group editor accepts.
TArrival_Rec_Ptr Group_Record(const TArrival_Group_Row& row) {
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = row.AA;
  record->Kind = ARRIVAL_KIND_GROUP;
  record->HMERA_IN = row.HMERA_IN;
  record->HMERA_OUT = row.HMERA_OUT;
  record->Group.ONOMA = row.ONOMA.left(35);
  record->Group.ORA_IN = row.ORA_IN;
  record->Group.ORA_OUT = row.ORA_OUT;
  record->Group.IS_AUTO_PMS = row.IS_AUTO_PMS ? 1 : 0;
  return record;
}

TArrival_Rec_Ptr Cust_Record(const Tdm1::TArrival_Tree_Cust& cust) {
  const TArrival_Cust_Row& row = cust.Row;
  auto record = std::make_unique<TArrival_Rec>();
  record->AA = row.AA;
  record->GROUP_AA = row.GROUP_AA;
  record->Kind = ARRIVAL_KIND_CUSTOMER;
  record->HMERA_IN = row.HMERA_IN;
  record->HMERA_OUT = row.HMERA_OUT;
  record->Cust.ONOMA = row.ONOMA.left(30);
  record->Cust.ATOMA = row.ATOMA;
  record->Cust.ROOM_AA = row.ROOM_AA;
  record->Cust.PMS_AA = row.PMS_AA;
  record->Cust.KEYS = row.KEYS;
  // Keeps the low 12 bits of the stored word, so 0x1ABC becomes 0x0ABC. WriteKeyClick applies the
  // same mask, which keeps loaded and freshly written key words comparable.
  for (size_t n = 0; n < 7; ++n) record->Cust.Key_Words[n] = static_cast<uint16_t>(row.BYTES_KEY_D17D20[n] & 0x0FFF);
  record->Cust.IS_SHARE = row.IS_SHARE ? 1 : 0;
  record->Cust.ON_HOLD = row.ON_HOLD ? 1 : 0;
  // The text comes from the room name and letter read with the customer, not from the room list,
  // so it is there even when the room id is not found. A customer with neither gets a single blank
  // instead of an empty text.
  const QString text = cust.ROOM_NAME != 0 || !cust.RLETTER.isEmpty()
                           ? Room_Number_Str(cust.ROOM_NAME, Room_Letter_Of_Str(cust.RLETTER)).left(9)
                           : QString();
  record->Cust.Room_Text = text.isEmpty() ? QStringLiteral(" ") : text;
  // Room id 0 means no room. That and an unknown room both count as not rented, which also keeps
  // the occupant balloon from showing.
  const TRoom* room = row.ROOM_AA != 0 ? Get_Room_By_AA(row.ROOM_AA) : nullptr;
  record->Cust.Room_Rented = room && room->IS_RENTED ? 1 : 0;
  return record;
}

QAction* Tool_Item(QToolBar* bar, const char* name, const QString& text) {
  QAction* action = bar->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

TForm_Groups::TForm_Groups(QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), texts_(Groups_Texts(Active_Language())), language_(Active_Language()) {
  setObjectName(QStringLiteral("Form_Groups"));
  setWindowTitle(texts_.Caption);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  Groups_Bar = new QToolBar(this);
  Groups_Bar->setObjectName(QStringLiteral("Groups_Bar"));
  Groups_Bar->addWidget(new QLabel(texts_.Groups_Label, Groups_Bar));
  Print_Item = Tool_Item(Groups_Bar, "Print_Item", texts_.Print);
  auto* save_menu = new QMenu(this);
  csv_item = save_menu->addAction(texts_.Save_Csv);
  csv_item->setObjectName(QStringLiteral("csv_item"));
  txt_item = save_menu->addAction(texts_.Save_Txt);
  txt_item->setObjectName(QStringLiteral("txt_item"));
  Save_Item = Tool_Item(Groups_Bar, "Save_Item", QStringLiteral("..."));
  Save_Item->setMenu(save_menu);
  connect(Print_Item, &QAction::triggered, this, [this] { PrintGroup_ItemClick(TGroup_List_Action::Print); });
  connect(csv_item, &QAction::triggered, this, [this] { PrintGroup_ItemClick(TGroup_List_Action::Csv); });
  connect(txt_item, &QAction::triggered, this, [this] { PrintGroup_ItemClick(TGroup_List_Action::Txt); });
  Groups_Bar->addSeparator();
  New_Grp_Item = Tool_Item(Groups_Bar, "New_Grp_Item", texts_.Group_New);
  Edit_Grp_Item = Tool_Item(Groups_Bar, "Edit_Grp_Item", texts_.Edit);
  Del_Grp_Item = Tool_Item(Groups_Bar, "Del_Grp_Item", texts_.Delete);
  Groups_Bar->addSeparator();
  Move_Grp_Item = Tool_Item(Groups_Bar, "Move_Grp_Item", texts_.Move_To_Rooms);
  auto* move_menu = new QMenu(this);
  QAction* move_title = move_menu->addSection(QStringLiteral("Move all Checked customers"));
  QFont bold = move_title->font();
  bold.setBold(true);
  move_title->setFont(bold);
  Move_Ignore_Item = move_menu->addAction(QStringLiteral("Ignore dirty/clean room status"));
  Move_Ignore_Item->setObjectName(QStringLiteral("Move_Ignore_Item"));
  Move_Clean_Item = move_menu->addAction(QStringLiteral("if room is clean"));
  Move_Clean_Item->setObjectName(QStringLiteral("Move_Clean_Item"));
  Move_Grp_Item->setMenu(move_menu);
  connect(Move_Ignore_Item, &QAction::triggered, this, [this] { Move_Grp_ItemClick(true); });
  connect(Move_Clean_Item, &QAction::triggered, this, [this] { Move_Grp_ItemClick(false); });
  // Both move commands go through this one callable. The day comes from the customer and the time
  // from the group: dates are whole days with the time as a fraction, so floor(45000.25) + 0.5
  // gives 45000.5, noon of that day.
  Move_Customer = [](TRoom* room, const TArrival_Rec& customer, const TArrival_Rec& group, bool ignore_clean) {
    return Move_Arrival_Cust_To_Room(room, customer.AA, group.AA, customer.Cust.PMS_AA, customer.Cust.ONOMA,
                                     std::floor(customer.HMERA_IN) + group.Group.ORA_IN,
                                     std::floor(customer.HMERA_OUT) + group.Group.ORA_OUT, customer.Cust.IS_SHARE != 0,
                                     ignore_clean);
  };
  Customers_Bar = new QToolBar(this);
  Customers_Bar->setObjectName(QStringLiteral("Customers_Bar"));
  Customers_Bar->addWidget(new QLabel(texts_.Customers_Label, Customers_Bar));
  New_Cust_Item = Tool_Item(Customers_Bar, "New_Cust_Item", texts_.Cust_New);
  Edit_Cust_Item = Tool_Item(Customers_Bar, "Edit_Cust_Item", texts_.Edit);
  Del_Cust_Item = Tool_Item(Customers_Bar, "Del_Cust_Item", texts_.Delete);
  Info_Item = Tool_Item(Customers_Bar, "Info_Item", texts_.Info);
  for (int slot = 1; slot <= 7; ++slot) {
    // Slots are numbered 1 to 7 for the user and the handlers, while the arrays run from 0 to 6.
    const auto at = static_cast<size_t>(slot - 1);
    // The temporary byte array lives until the end of the whole statement, long enough for
    // Tool_Item to copy the name into a QString.
    Write_Key_Items[at] = Tool_Item(Customers_Bar, QStringLiteral("TBXItem%1").arg(slot).toLatin1().constData(),
                                    QString::number(slot));
    Write_Key_Items[at]->setToolTip(QStringLiteral(" write key%1").arg(slot));
    // Adding the slot to Key_0 gives the digit key, so slot 3 is written with Alt+3.
    Write_Key_Items[at]->setShortcut(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_0 + slot)));
    Clone_Key_Items[at] = Tool_Item(Customers_Bar,
                                    QStringLiteral("wr_clone%1_item").arg(slot).toLatin1().constData(), QStringLiteral("c"));
    Clone_Key_Items[at]->setToolTip(QStringLiteral(" create clone key%1").arg(slot));
    Erase_Key_Items[at] = Tool_Item(Customers_Bar, QStringLiteral("Del_Key%1_Item").arg(slot).toLatin1().constData(),
                                    QStringLiteral("x"));
    Erase_Key_Items[at]->setToolTip(QStringLiteral(" erase key%1").arg(slot));
    // The slot is captured by value; a reference to the loop variable would be dangling by the
    // time the button is pressed.
    connect(Write_Key_Items[at], &QAction::triggered, this, [this, slot] { WriteKeyClick(slot); });
    connect(Clone_Key_Items[at], &QAction::triggered, this, [this, slot] { wr_clone_itemClick(slot); });
    connect(Erase_Key_Items[at], &QAction::triggered, this, [this, slot] { Del_Key_ItemClick(slot); });
    // Copies need the right to every key.
    Clone_Key_Items[at]->setVisible(dm1 && dm1->Is_Allowed(Right_All_Keys));
  }
  connect(New_Grp_Item, &QAction::triggered, this, [this] { New_Grp_ItemClick(); });
  connect(Edit_Grp_Item, &QAction::triggered, this, [this] { Edit_Grp_ItemClick(); });
  connect(Del_Grp_Item, &QAction::triggered, this, [this] { Del_Grp_ItemClick(); });
  connect(New_Cust_Item, &QAction::triggered, this, [this] { New_Cust_ItemClick(); });
  connect(Edit_Cust_Item, &QAction::triggered, this, [this] { Edit_Cust_ItemClick(); });
  connect(Del_Cust_Item, &QAction::triggered, this, [this] { Del_Cust_ItemClick(); });
  connect(Info_Item, &QAction::triggered, this, [this] { Info_ItemClick(); });

  model_ = new TGroups_Tree_Model(Room_Info, this);
  v_mc_tree = new QTreeView(this);
  v_mc_tree->setObjectName(QStringLiteral("v_mc_tree"));
  v_mc_tree->setModel(model_);
  v_mc_tree->setItemDelegate(new TGroups_Cell_Painter(model_, v_mc_tree));
  // Mouse and wheel events of a scrolling view arrive at its viewport, so a filter on the tree
  // itself would miss them.
  v_mc_tree->viewport()->installEventFilter(this);
  v_mc_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  v_mc_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The view's own sorting stays off because the header click below sorts through the model's
  // Sort_By.
  v_mc_tree->setSortingEnabled(false);
  v_mc_tree->header()->setSectionsClickable(true);
  v_mc_tree->header()->setCursor(Qt::PointingHandCursor);
  const QStringList titles{texts_.Col_Name, texts_.Col_Dates, texts_.Col_Persons, texts_.Col_Room,
                           texts_.Col_Share, texts_.Col_Hold,  texts_.Col_Keys};
  model_->Set_Titles(titles);
  const int widths[] = {230, 270, 60, 70, 24, 40, 80};
  for (int c = 0; c < Groups_Col_Count; ++c) v_mc_tree->setColumnWidth(c, widths[c]);
  connect(v_mc_tree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Columns after the room column do not sort, so a click on them changes nothing.
    if (column > Groups_Col_Room) return;
    // A second click on the column already sorted ascending turns it to descending; any other
    // click starts with ascending.
    const Qt::SortOrder order = model_->Sort_Column() == column && model_->Sort_Order() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    model_->Sort_By(column, order);
  });
  // The selection model belongs to the model set on the view, so this connection has to come after
  // setModel.
  connect(v_mc_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex&, const QModelIndex&) { v_mc_treeFocusChanged(); });
  v_mc_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(v_mc_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { v_mc_treeGetPopupMenu(at); });
  Move_To_Room_Popupmenu = new QMenu(this);
  Move_To_Room_Popupmenu->setObjectName(QStringLiteral("Move_To_Room_Popupmenu"));
  connect(v_mc_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { Double_Clicked(index); });
  Help_Label = new QLabel(this);
  Help_Label->setObjectName(QStringLiteral("Help_Label"));
  // The text marks its line breaks with \r, which a rich text label would not show as breaks.
  Help_Label->setText(QString(texts_.Help).replace(QLatin1Char('\r'), QLatin1String("<br>")));
  layout->addWidget(Groups_Bar);
  layout->addWidget(Customers_Bar);
  layout->addWidget(v_mc_tree, 1);
  layout->addWidget(Help_Label);
  resize(820, 520);
  // Nothing is selected yet; this puts the buttons into their state for an empty focus before the
  // window appears.
  v_mc_treeFocusChanged();
}

TForm_Groups::~TForm_Groups() {
  // Cleared only if it is still this window's handle, so that another window's entry is not wiped
  // out. hideEvent does the same for a window that is hidden but not destroyed.
  if (Groups_Window_Handle.load() == handle()) Groups_Window_Handle = No_Window;
}

void TForm_Groups::Load_Tree() {
  // Without a database nothing is read and the tree stays as it is.
  if (!dm1 || !DB_INIT.load()) return;
  std::vector<TArrival_Rec_Ptr> groups, customers;
  for (const TArrival_Group_Row& row : dm1->Read_Arrival_Tree_Groups()) groups.push_back(Group_Record(row));
  for (const Tdm1::TArrival_Tree_Cust& cust : dm1->Read_Arrival_Tree_Custs()) customers.push_back(Cust_Record(cust));
  // The records move into the model, and both vectors are spent after this call.
  model_->Load(std::move(groups), std::move(customers));
  v_mc_tree->expandAll();
  // Starts on the first group. For a tree without groups the index is invalid, and Select returns
  // without doing anything.
  Select(model_->index(0, 0));
}

// Gives the row to work on, as its index in column 0, so callers can compare, ask for the parent
// or remove without regard to the cell clicked. If there is no current index, a single selected
// row takes its place; with none or several the result is invalid.
QModelIndex TForm_Groups::Current() const {
  const QModelIndex current = v_mc_tree->currentIndex();
  if (current.isValid()) return current.siblingAtColumn(0);
  const QModelIndexList rows = v_mc_tree->selectionModel()->selectedRows();
  return rows.size() == 1 ? rows.front() : QModelIndex();
}

void TForm_Groups::Select(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (index.parent().isValid()) v_mc_tree->expand(index.parent());
  v_mc_tree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // Called directly because Qt reports a current change only when the index differs; selecting the
  // same row again must still refresh the tools, as its data may have changed.
  v_mc_treeFocusChanged();
}

// Shows the refusal itself, so callers simply return on false. Without a database no right is
// granted.
bool TForm_Groups::Allowed(int right) const {
  if (dm1 && dm1->Is_Allowed(right)) return true;
  Refuse(texts_.Access_Denied);
  return false;
}

void TForm_Groups::Refuse(const QString& text) const { Msg_Box(text, texts_.Error_Caption, Msg_Icon_Error); }

QRect TForm_Groups::Row_Rect(const QModelIndex& index) const {
  const QRect cell = v_mc_tree->visualRect(index);
  // The cell is in viewport coordinates and the editors are placed relative to this window, so the
  // corner is mapped over while the size stays as it is.
  return QRect(v_mc_tree->viewport()->mapTo(const_cast<TForm_Groups*>(this), cell.topLeft()), cell.size());
}

// Collects the kind of the current row and the settings into facts, lets Groups_Tool_Items decide,
// and copies the answer to the buttons. Many handlers test the enabled state set here, so
// out-of-date states would let through or block the wrong operations.
void TForm_Groups::v_mc_treeFocusChanged() {
  const QModelIndex current = Current();
  TGroups_Tool_Facts facts;
  facts.Focus = !current.isValid() ? TGroups_Focus::None
                : model_->Is_Customer(current) ? TGroups_Focus::Customer
                                               : TGroups_Focus::Group;
  facts.Prot_Sync = Settings.PROT_SYNC;
  facts.Prot_Lock = Settings.PROT_LOCK;
  facts.Fias_Ckeys = Settings.FIAS_CKEYS;
  facts.Clone_Enab = Settings.CLONE_ENAB;
  facts.Debug_Panel = Main_Window_Flags().Debug_Panel_Shown();
  const TGroups_Tool_Items items = Groups_Tool_Items(facts);
  Save_Item->setEnabled(items.Save);
  Print_Item->setEnabled(items.Print);
  New_Grp_Item->setEnabled(items.Group_New);
  Edit_Grp_Item->setEnabled(items.Group_Edit);
  Del_Grp_Item->setEnabled(items.Group_Delete);
  Move_Grp_Item->setEnabled(items.Move_To_Rooms);
  New_Cust_Item->setEnabled(items.Cust_New);
  Edit_Cust_Item->setEnabled(items.Cust_Edit);
  Del_Cust_Item->setEnabled(items.Cust_Delete);
  Info_Item->setEnabled(items.Info);
  // The seven slots share one state per kind of button. Whether the customer has a key in a slot
  // is not considered here; the clone and erase handlers check that themselves.
  for (size_t at = 0; at < 7; ++at) {
    Write_Key_Items[at]->setEnabled(items.Write_Key);
    Clone_Key_Items[at]->setEnabled(items.Clone_Key);
    Erase_Key_Items[at]->setEnabled(items.Erase_Key);
  }
}

QModelIndex TForm_Groups::Key_Customer() const {
  const QModelIndexList rows = v_mc_tree->selectionModel()->selectedRows();
  // Stricter than Current: key work needs exactly one selected row, and that row must be a
  // customer. In every other case the index is invalid and the handlers stop on the null record.
  if (rows.size() != 1 || !model_->Is_Customer(rows.front())) return {};
  return rows.front();
}

void TForm_Groups::WriteKeyClick(int slot) {
  const QModelIndex at = Key_Customer();
  TArrival_Rec* customer = model_->Record(at);
  // The enabled state is tested again, so a call that does not come from the button obeys the same
  // rule. The slot range is checked before the arrays are indexed.
  if (!customer || slot < 1 || slot > 7 || !Write_Key_Items[static_cast<size_t>(slot - 1)]->isEnabled()) return;
  // Guest keys; the wizard checks the rights of the other kinds it offers.
  if (!Allowed(Right_Guest_Keys)) return;
  // Of the PMS sharers of a room only the one with the lowest PMS id gets keys written.
  if (customer->Cust.PMS_AA != 0 && dm1 &&
      dm1->Find_Lower_PMS_Sharer(customer->GROUP_AA, customer->AA, customer->Cust.ROOM_AA, customer->Cust.PMS_AA) > 0)
    return Refuse(Groups_Sharing_Leader_Text(language_));
  uint32_t key_id = 0;
  int32_t key_word = 0;
  // Counts as written only when the wizard reports success and also gives a key id other than 0,
  // because 0 stands for an empty slot in KEYS.
  if (!Arrival_Key_Wizard().Show_Key_Write_Wizard_For_Customer(customer->Cust.ROOM_AA, customer->Cust.ATOMA, slot,
                                                               customer->AA, key_id, key_word) ||
      key_id == 0)
    return;
  // This window does not store the key itself: it changes the record in place, has the whole row
  // redrawn, then tells the workstations. The id and the word of a slot must be set together,
  // since cloning reads both.
  customer->Cust.KEYS[static_cast<size_t>(slot - 1)] = static_cast<int32_t>(key_id);
  customer->Cust.Key_Words[static_cast<size_t>(slot - 1)] = static_cast<uint16_t>(key_word & 0x0FFF);
  model_->dataChanged(at, at.siblingAtColumn(Groups_Col_Count - 1));
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *customer, false);
}

void TForm_Groups::wr_clone_itemClick(int slot) {
  const TArrival_Rec* customer = model_->Record(Key_Customer());
  if (!customer || slot < 1 || slot > 7 || !Clone_Key_Items[static_cast<size_t>(slot - 1)]->isEnabled()) return;
  if (!Allowed(Right_All_Keys)) return;
  const auto at = static_cast<size_t>(slot - 1);
  // An empty slot has no id or word to copy. Here the user is told, whereas erasing an empty slot
  // passes silently.
  if (customer->Cust.KEYS[at] == 0) return Refuse(Groups_Nothing_To_Clone_Text(language_));
  Arrival_Key_Wizard().Show_Clone_Key_Wizard(customer->Cust.ATOMA, slot, static_cast<uint32_t>(customer->Cust.KEYS[at]),
                                             customer->Cust.Key_Words[at]);
}

void TForm_Groups::Del_Key_ItemClick(int slot) {
  const QModelIndex index = Key_Customer();
  TArrival_Rec* customer = model_->Record(index);
  if (!customer || slot < 1 || slot > 7 || !Erase_Key_Items[static_cast<size_t>(slot - 1)]->isEnabled()) return;
  const auto at = static_cast<size_t>(slot - 1);
  // Comes before the check of the right, so a click on an empty slot brings up neither a refusal
  // nor a question.
  if (customer->Cust.KEYS[at] == 0) return;
  if (!Allowed(Right_Erase_Key)) return;
  if (Msg_Box_Result(Groups_Erase_Key_Question(slot, customer->Cust.ONOMA, language_), Question_Flags,
                     texts_.Error_Caption) != mrYes)
    return;
  // The key id goes along with the slot, so the database is told which key is meant and not just
  // its place. The record is cleared only after success; on failure the tree goes on showing the
  // key.
  if (!dm1 || !dm1->Erase_Arrival_Cust_Key(customer->AA, slot, customer->Cust.KEYS[at])) return;
  customer->Cust.KEYS[at] = 0;
  customer->Cust.Key_Words[at] = 0;
  model_->dataChanged(index, index.siblingAtColumn(Groups_Col_Count - 1));
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *customer, false);
}

void TForm_Groups::New_Grp_ItemClick() {
  if (!Allowed(Right_New)) return;
  int32_t aa = 0;
  if (!Show_New_Group_Editor(this, v_mc_tree->geometry(), QString(), QString(), aa)) return;
  // The group as stored, the one the workstations hear of.
  for (const TArrival_Group_Row& row : dm1->Read_Arrival_Tree_Groups()) {
    // The editor returns just the id, so the groups are read again and the new one is picked out.
    // If it is no longer there, neither the workstations nor the tree hear of it.
    if (row.AA != aa) continue;
    TArrival_Rec_Ptr record = Group_Record(row);
    // Must come before release() below: after that the unique_ptr is null and there is no record
    // left to send. The pointer then travels to the model as the message's lParam, in the same
    // form handleMessage receives it.
    Send_Group_Rec_To_Clients(ARRIVAL_REC_ADDED, *record);
    Select(model_->Apply_Message(WM_ARRIVAL_GROUP_CHANGED, ARRIVAL_GROUP_ADDED,
                                 reinterpret_cast<intptr_t>(record.release())));
    return;
  }
}

void TForm_Groups::Edit_Grp_ItemClick() {
  if (!Edit_Grp_Item->isEnabled() || !Allowed(Right_Edit)) return;
  const QModelIndex current = Current();
  // Enter and double click can lead here as well, so the kind of row is checked even though the
  // button is enabled.
  if (!current.isValid() || model_->Is_Customer(current)) return;
  const QString refusal = Groups_Group_Refusal(model_->Record(current), language_);
  if (!refusal.isEmpty()) return Refuse(refusal);
  // Copied before the editor opens. Its modal loop still lets notices in, and one of them may
  // replace or remove the record behind the pointer.
  const int32_t aa = model_->Record(current)->AA;
  // 1 means saved. For 2 the editor has already told the user that the group was not found, and 0
  // is a close without saving, so neither needs anything more here.
  if (Show_Group_Editor(this, Row_Rect(current), aa, QString()) != 1) return;
  for (const TArrival_Group_Row& row : dm1->Read_Arrival_Tree_Groups()) {
    if (row.AA != aa) continue;
    TArrival_Rec_Ptr record = Group_Record(row);
    Send_Group_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record);
    model_->Apply_Message(WM_ARRIVAL_GROUP_CHANGED, ARRIVAL_GROUP_UPDATED, reinterpret_cast<intptr_t>(record.release()));
    return;
  }
}

void TForm_Groups::Del_Grp_ItemClick() {
  if (!Allowed(Right_Delete) || model_->rowCount() == 0) return;
  QModelIndex current = Current();
  if (!current.isValid()) return Refuse(texts_.No_Group_To_Delete);
  // With a customer selected, the command applies to the whole group the customer belongs to, not
  // to the customer alone.
  if (model_->Is_Customer(current)) current = current.parent();
  // A copy, so the question and the edit work with one fixed set of values instead of a pointer
  // into the model.
  const TArrival_Rec group = *model_->Record(current);
  const QString refusal = Groups_Group_Delete_Refusal(group, Settings.PROT_SYNC, Settings.PROT_LOCK, language_);
  if (!refusal.isEmpty()) return Refuse(refusal);
  if (Msg_Box_Result(texts_.Delete_Group, Question_Flags, texts_.Error_Caption) != mrYes) return;
  TArrival_Group_Edit edit;
  edit.Action = TArrival_Action::Delete;
  edit.AA = group.AA;
  edit.HMERA_IN = group.HMERA_IN;
  edit.IS_AUTO_PMS = group.Group.IS_AUTO_PMS != 0;
  // One transaction: a failed step leaves the rows and the node.
  if (Apply_Group_Edit(edit, TEdit_Caller{}).Status != TArrival_Status::Deleted) return;
  Send_Group_Delete_To_Clients(group.AA);
  const int row = current.row();
  model_->Remove(current);
  // Selects the group that moved up into the gap, or the previous one after the last. Of three
  // groups, deleting row 1 leaves two and selects row 1; deleting row 2 selects row 1 as well.
  // After the sole group the row is -1 and Select ignores it.
  Select(model_->index(row < model_->rowCount() ? row : row - 1, 0));
}

void TForm_Groups::New_Cust_ItemClick() {
  if (!Allowed(Right_New)) return;
  if (model_->rowCount() == 0) return Refuse(texts_.Empty_Tree);
  QModelIndex current = Current();
  if (!current.isValid()) return Refuse(texts_.No_Target_Group);
  // With a customer selected, the new one joins the same group.
  if (model_->Is_Customer(current)) current = current.parent();
  const TArrival_Rec* group = model_->Record(current);
  const QString refusal = Groups_Group_Refusal(group, language_);
  if (!refusal.isEmpty()) return Refuse(refusal);
  int32_t aa = 0;
  // The new customer starts with the group's id and with its dates cut to whole days.
  if (!Show_New_Customer_Editor(this, v_mc_tree->geometry(), QStringLiteral("GROUP_AA"), QString::number(group->AA),
                                std::floor(group->HMERA_IN), std::floor(group->HMERA_OUT), aa))
    return;
  TArrival_Rec_Ptr record;
  // The stored row is loaded afresh, so workstations and tree get what the database holds and not
  // what was typed. If it cannot be loaded, the save stands but the tree is not changed here.
  if (!Load_Arrival_Cust_Rec(aa, record, true) || !record) return;
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_ADDED, *record, false);
  Select(model_->Apply_Message(WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_ADDED, reinterpret_cast<intptr_t>(record.release())));
}

void TForm_Groups::Info_ItemClick() {
  const QModelIndex current = Current();
  const TArrival_Rec* customer = model_->Is_Customer(current) ? model_->Record(current) : nullptr;
  // Also reached from the edit gesture when editing is disabled, so a group row or switched-off
  // notices end it quietly, without a message.
  if (!customer || !Settings.MINIMA_SHO || !Arrival_Peers().Room_Notices_On()) return;
  Arrival_Peers().Show_Room_Notice_By_AA(customer->Cust.ROOM_AA, customer->Cust.ONOMA, customer->Cust.ON_HOLD,
                                         std::floor(customer->HMERA_IN));
}

void TForm_Groups::Edit_Cust_ItemClick() {
  // While the PMS keeps its customers the gesture shows the customer's notice instead.
  if (!Edit_Cust_Item->isEnabled()) return Info_ItemClick();
  if (!Allowed(Right_Edit)) return;
  const QModelIndex current = Current();
  if (!current.isValid() || !model_->Is_Customer(current)) return;
  const TArrival_Rec* customer = model_->Record(current);
  if (!customer) return Refuse(texts_.No_Data);
  // Whether the customer may be edited is decided by the group it belongs to, with the same test
  // as for editing the group.
  const QString refusal = Groups_Group_Refusal(model_->Record(current.parent()), language_);
  if (!refusal.isEmpty()) return Refuse(refusal);
  // Taken before the editor opens, for the same reason as in Edit_Grp_ItemClick: the record may be
  // gone when the editor returns.
  const int32_t aa = customer->AA;
  if (Show_Customer_Editor(this, Row_Rect(current), aa, QString(), customer->GROUP_AA) != 1) return;
  TArrival_Rec_Ptr record;
  if (!Load_Arrival_Cust_Rec(aa, record, true) || !record) return;
  Send_Cust_Rec_To_Clients(ARRIVAL_REC_UPDATED, *record, false);
  model_->Apply_Message(WM_ARRIVAL_CUST_CHANGED, ARRIVAL_CUST_UPDATED_KEYS, reinterpret_cast<intptr_t>(record.release()));
}

void TForm_Groups::Del_Cust_ItemClick() {
  if (!Allowed(Right_Delete) || model_->rowCount() == 0) return;
  const QModelIndex current = Current();
  if (!current.isValid()) return Refuse(texts_.No_Customer);
  // Unlike the delete command for groups, this one does not move to a related row: a selected
  // group is refused, so that no customer is guessed.
  if (!model_->Is_Customer(current)) return Refuse(texts_.No_Customer + QLatin1Char(' ') + texts_.Group_Selected);
  // A copy, because the ids are still needed for the notice after the question and the database
  // call.
  const TArrival_Rec customer = *model_->Record(current);
  if (Msg_Box_Result(Groups_Delete_Customer_Question(customer.Cust.ONOMA, language_), Question_Flags,
                     texts_.Error_Caption) != mrYes)
    return;
  // The rows go first; the workstations and the tree hear of it only when they went.
  if (!dm1 || !dm1->Delete_Window_Arrival_Cust(customer.AA, customer.Cust.PMS_AA)) return;
  Send_Cust_Delete_To_Clients(customer.GROUP_AA, customer.AA);
  const QModelIndex group = current.parent();
  const int row = current.row();
  model_->Remove(current);
  // The previous customer, else the next, else the group; the group stays even when empty.
  const int count = model_->rowCount(group);
  Select(count == 0 ? group : model_->index(row > 0 ? row - 1 : 0, 0, group));
}

void TForm_Groups::PrintGroup_ItemClick(TGroup_List_Action action) {
  QModelIndex group = Current();
  if (!group.isValid()) return Refuse(Groups_No_Group_Text(language_));
  // The list is that of the whole group, whichever of its customers is selected.
  if (model_->Is_Customer(group)) group = group.parent();
  const TArrival_Rec* record = model_->Record(group);
  std::vector<TGroup_List_Row> rows;
  for (const TArrival_Rec* customer : model_->Customers_Of(group))
    rows.push_back(Group_List_Row(customer->Cust.ONOMA, customer->Cust.Room_Text, customer->Cust.IS_SHARE));
  const TGroup_List_Use use = action == TGroup_List_Action::Print ? TGroup_List_Use::Print : TGroup_List_Use::Save;
  // Decided before a dialog or report opens, from the number of rows and from whether the list is
  // printed or saved.
  const QString refusal = Groups_List_Refusal_Text(rows.size(), use, language_);
  if (!refusal.isEmpty()) return Refuse(refusal);
  if (action == TGroup_List_Action::Print) {
    TTemplate_Report report;
    if (Prepare_Group_List(report, Program_Folder, record->Group.ONOMA, rows)) Preview_Report(report.Prepared());
    return;
  }
  const bool csv = action == TGroup_List_Action::Csv;
  TFile_Request request;
  request.folder = Program_Folder;
  request.file_name = Group_List_File_Base(record->HMERA_IN) + (csv ? QStringLiteral(".csv") : QStringLiteral(".txt"));
  request.filter = csv ? QStringLiteral("csv files (*.csv)") : QStringLiteral("txt files (*.txt)");
  const QString path = Dialogs().Save_File_Name(request);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // A file that cannot be written is left as it was, without a word.
  Save_Group_List_File(path, csv ? TGroup_List_Format::Csv : TGroup_List_Format::Txt, record->Group.ONOMA, rows);
}

void TForm_Groups::Move_Grp_ItemClick(bool ignore_clean) {
  if (!Allowed(Right_Move)) return;
  QModelIndex group = Current();
  if (!group.isValid()) return Refuse(Groups_No_Group_To_Move_Text(language_));
  if (model_->Is_Customer(group)) group = group.parent();
  // A copy, since the sort and the removals below rearrange the model while the group's values are
  // still needed.
  const TArrival_Rec group_record = *model_->Record(group);
  if (group_record.AA == 0) return Refuse(Groups_Move_Not_Allowed_Text(language_));
  if (Msg_Box_Result(Groups_Move_Group_Question(group_record.Group.ONOMA, language_), Question_Flags,
                     texts_.Error_Caption) != mrYes)
    return;
  // In room order, as the customers are listed by room.
  model_->Sort_By(Groups_Col_Room, Qt::AscendingOrder);
  // Sorting can move the group, so the old index is dropped and the group is looked up again by
  // its id.
  group = model_->Find_Group(group_record.AA);
  std::vector<int32_t> moved;
  for (int row = 0; row < model_->rowCount(group); ++row) {
    const QModelIndex at = model_->index(row, 0, group);
    const TArrival_Rec* customer = model_->Record(at);
    // Unchecked customers and those without a room stay where they are. A customer whose move
    // fails is likewise left in the tree, without a message.
    if (model_->Check_State(at) != Qt::Checked || customer->Cust.ROOM_AA == 0) continue;
    TRoom* room = Get_Room_By_AA(customer->Cust.ROOM_AA);
    if (!room) continue;
    if (Move_Customer(room, *customer, group_record, ignore_clean) == ARRIVAL_MOVED) moved.push_back(customer->AA);
  }
  // Removed only after the loop. Taking out row 1 while counting would bring the old row 2 into
  // its place, and the loop would then step past it to row 2.
  for (int32_t aa : moved) model_->Remove(model_->Find_Customer(aa));
  group = model_->Find_Group(group_record.AA);
  // A group left without customers disappears from the tree, while deleting the last customer by
  // hand keeps it.
  if (group.isValid() && model_->rowCount(group) == 0) model_->Remove(group);
  v_mc_treeFocusChanged();
}

void TForm_Groups::v_mc_treeGetPopupMenu(const QPoint& at) {
  const QModelIndex index = v_mc_tree->indexAt(at);
  // In the room column the right click shows who occupies the room; in the other columns it offers
  // the move menu.
  if (index.isValid() && index.column() == Groups_Col_Room) {
    Show_Occupant_Balloon(index);
    return;
  }
  Hide_Balloon();
  if (!index.isValid()) return;
  const QModelIndex row = index.siblingAtColumn(0);
  Select(row);
  const TArrival_Rec* customer = model_->Is_Customer(row) ? model_->Record(row) : nullptr;
  // Ends without a word when there is nothing to offer: not a customer, no room, no database or no
  // right. The right is asked of dm1 directly, because Allowed would show a refusal for a mere
  // right click.
  if (!customer || customer->Cust.ROOM_AA == 0 || !dm1 || !dm1->Is_Allowed(Right_Move)) return;
  if (customer->GROUP_AA == 0) return Refuse(Groups_Move_Not_Allowed_Text(language_));
  // The menu is reused. Clearing it deletes the actions it owns together with their connections,
  // so an earlier customer's handlers cannot run.
  Move_To_Room_Popupmenu->clear();
  Move_To_Room_Popupmenu->addSection(Move_Popup_Title(customer->Cust.Room_Text, language_));
  // popup() returns at once and the choice comes later, so the handlers keep the id and not a
  // pointer that may no longer be valid.
  const int32_t aa = customer->AA;
  connect(Move_To_Room_Popupmenu->addAction(Move_Popup_Ignore_Text(language_)), &QAction::triggered, this,
          [this, aa] { Move_Customer_To_Room_Click(aa, true); });
  connect(Move_To_Room_Popupmenu->addAction(Move_Popup_Clean_Text(language_)), &QAction::triggered, this,
          [this, aa] { Move_Customer_To_Room_Click(aa, false); });
  Move_To_Room_Popupmenu->popup(v_mc_tree->viewport()->mapToGlobal(at));
}

void TForm_Groups::Move_Customer_To_Room_Click(int32_t popup_cust_aa, bool ignore_clean) {
  // Asked again although the menu was shown only with the right, and this time a refusal is shown.
  if (!Allowed(Right_Move)) return;
  const QModelIndexList rows = v_mc_tree->selectionModel()->selectedRows();
  if (rows.isEmpty() || !model_->Is_Customer(rows.front())) return;
  const QModelIndex at = rows.front();
  const TArrival_Rec customer = *model_->Record(at);
  // The selection may have changed while the menu was open; if the selected customer is not the
  // one the menu was made for, nothing is moved.
  if (customer.Cust.ROOM_AA == 0 || customer.AA != popup_cust_aa) return;
  if (customer.GROUP_AA == 0) return Refuse(Groups_Move_Not_Allowed_Text(language_));
  TRoom* room = Get_Room_By_AA(customer.Cust.ROOM_AA);
  if (!room) return;
  TSingle_Move_Facts facts;
  facts.Prot_Sync = Settings.PROT_SYNC;
  facts.Room_Pms_Enabled = room->PMS_ENABLED;
  facts.Pms_AA = customer.Cust.PMS_AA;
  facts.Ignore_Clean = ignore_clean;
  facts.Need_Clean = room->NEED_CLEAN;
  facts.Clean_Status = room->CLEAN_ROOM_STATUS;
  // Counts the slots that hold a key: KEYS of 5, 0, 9 and four more zeros give 2. Together with
  // the room's free slots this lets the refusal rule weigh the prepared keys against the room left
  // for them.
  facts.Prepared_Keys = static_cast<int>(
      std::count_if(customer.Cust.KEYS.begin(), customer.Cust.KEYS.end(), [](int32_t key) { return key != 0; }));
  facts.Free_Slots = Count_Free_Key_Slots(room);
  const QString refusal = Single_Move_Refusal(facts, language_);
  if (!refusal.isEmpty()) return Refuse(Without_Markup(refusal));
  const QModelIndex group_index = at.parent();
  // Copied before the move, because the group's id is needed again after the customer has left the
  // tree.
  const TArrival_Rec group = *model_->Record(group_index);
  const int result = Move_Customer(room, customer, group, ignore_clean);
  if (result != ARRIVAL_MOVED) {
    // Some results may have no text; the move is then given up silently and the customer stays in
    // the tree.
    const QString text = Move_Result_Text(result, language_);
    if (!text.isEmpty()) Refuse(Without_Markup(text));
    return;
  }
  // Looked up by id instead of reusing the index from before the move, which might no longer point
  // at this customer.
  model_->Remove(model_->Find_Customer(customer.AA));
  const QModelIndex emptied = model_->Find_Group(group.AA);
  if (emptied.isValid() && model_->rowCount(emptied) == 0) model_->Remove(emptied);
  v_mc_treeFocusChanged();
}

void TForm_Groups::Double_Clicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  if (model_->Is_Customer(index)) Edit_Cust_ItemClick();
  else Edit_Grp_ItemClick();
}

intptr_t TForm_Groups::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg != WM_ARRIVAL_CUST_CHANGED && msg != WM_ARRIVAL_GROUP_CHANGED) return 0;
  // wParam says what happened and lParam carries the record or id, so a zero in either is left
  // unhandled and answered with 0.
  if (wParam == 0 || lParam == 0) return 0;
  // An open editor closes unsaved before its row changes under it.
  if (const WindowHandle editor = Cust_Editor_Handle.load(); editor != No_Window) SendMessage(editor, WM_NET_SYNC, 0, 0);
  if (const WindowHandle editor = Group_Editor_Handle.load(); editor != No_Window)
    SendMessage(editor, WM_NET_SYNC, 0, 0);
  const QModelIndex selected = model_->Apply_Message(msg, wParam, lParam);
  // An invalid index means there is no row to select, yet the change may have affected the current
  // row, so the tools are refreshed either way.
  if (selected.isValid()) Select(selected);
  else v_mc_treeFocusChanged();
  return 1;
}

void TForm_Groups::Show_Occupant_Balloon(const QModelIndex& cell) {
  Hide_Balloon();
  const QModelIndex row = cell.siblingAtColumn(0);
  // The row is selected first, so the balloon belongs to the highlighted customer even when no
  // balloon follows.
  Select(row);
  const TArrival_Rec* customer = model_->Is_Customer(row) ? model_->Record(row) : nullptr;
  if (!customer || customer->Cust.ROOM_AA == 0 || !customer->Cust.Room_Rented) return;
  const TRoom* room = Get_Room_By_AA(customer->Cust.ROOM_AA);
  if (!room) return;
  const QString text = Groups_Occupant_Balloon(language_, customer->Cust.Room_Text, Room_Has_Staff_Key(room),
                                               room->CUSTOMER_NAME, room->HMERA_RENTED, room->HMERA_TO_FREE);
  // To the left of the cell.
  const QRect r = v_mc_tree->visualRect(cell);
  // The point lies 220 left of the cell and about one cell height above it: with top 100 and
  // bottom 119 it is 200 - 119 = 81.
  CoolHint1->ShowHint(text, QPoint(r.left() - 220, 2 * r.top() - r.bottom()), v_mc_tree->viewport());
  // Also serves as the sign that a balloon is open, read by Hide_Balloon and keyPressEvent, so it
  // is set only once the hint has been shown.
  balloon_text_ = text;
}

void TForm_Groups::Hide_Balloon() {
  // The hint is closed only if this window opened it; an empty text means there is nothing to
  // hide, which makes repeated calls harmless.
  if (!balloon_text_.isEmpty()) CoolHint1->HideHint();
  balloon_text_.clear();
}

bool TForm_Groups::eventFilter(QObject* watched, QEvent* event) {
  if (watched == v_mc_tree->viewport()) {
    // The right button is left out because its click goes on to the context menu handler, which
    // hides or replaces the balloon itself.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
      Hide_Balloon();
    if (event->type() == QEvent::Wheel) {
      // The wheel moves the selection, not the view.
      Hide_Balloon();
      const QModelIndex current = Current();
      const QWheelEvent* wheel = static_cast<QWheelEvent*>(event);
      if (current.isValid() && wheel->angleDelta().y() != 0) {
        std::vector<int> counts;
        for (int g = 0; g < model_->rowCount(); ++g) counts.push_back(model_->rowCount(model_->index(g, 0)));
        // A position is the group's row and the customer's row within it, with -1 for the group
        // itself: the second customer of the first group is 0, 1, and the first group is 0, -1.
        const TGroups_Tree_Pos from = current.parent().isValid() ? TGroups_Tree_Pos{current.parent().row(), current.row()}
                                                                 : TGroups_Tree_Pos{current.row(), -1};
        // The flag is true when the wheel turns towards the user, for which Qt reports a negative
        // delta. The counts give the number of customers per group, so the step can cross from one
        // group to the next.
        const TGroups_Tree_Pos to = Groups_Wheel_Step(from, wheel->angleDelta().y() < 0, counts);
        // The same position back means there was no step to take, so neither the selection nor the
        // view is touched.
        if (!(to == from)) {
          const QModelIndex group = model_->index(to.Group, 0);
          Select(to.Child < 0 ? group : model_->index(to.Child, 0, group));
          v_mc_tree->scrollTo(Current());
        }
      }
      // Reported as handled even without a current row, so the tree does not scroll by itself.
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

void TForm_Groups::keyPressEvent(QKeyEvent* event) {
  // A key without a modifier or with Alt hides the balloon; Shift or Ctrl alone leave it.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // Read before the balloon is hidden, as hiding clears the text. The first Escape thus closes
  // only the balloon, and the next one goes on to the dialog.
  const bool had_balloon = !balloon_text_.isEmpty();
  if (mods == Qt::NoModifier || mods == Qt::AltModifier) Hide_Balloon();
  if (mods == Qt::NoModifier && event->key() == Qt::Key_Escape && had_balloon) return;
  if (event->modifiers() == Qt::AltModifier && event->key() == Qt::Key_F11) {
    PrintGroup_ItemClick(TGroup_List_Action::Print);
    return;
  }
  if (event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    // Enter does the same as a double click on the current row: it edits the customer or the
    // group. With no current row it is swallowed here and does not reach the dialog.
    Double_Clicked(Current());
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_Groups::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // Read again at each showing, so changes made while the window was hidden are picked up. The
  // handle is published after the load, so whoever finds it meets a window whose load has already
  // run.
  Load_Tree();
  Groups_Window_Handle = handle();
}

void TForm_Groups::hideEvent(QHideEvent* event) {
  // Withdrawn before the base class hides the window, and only if it is still this window's entry.
  if (Groups_Window_Handle.load() == handle()) Groups_Window_Handle = No_Window;
  TDialogBase::hideEvent(event);
}

void Show_Groups_Form(QWidget* owner, const QRect& rect) {
  TForm_Groups form(owner);
  Place_Form_At_Rect(owner, rect, &form, 0, 0);
  // Runs modally, so the form on the stack lives until the user closes it and is destroyed on
  // return.
  form.exec();
}

}  // namespace zento
