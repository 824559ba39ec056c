/*
 * Shows one operator's command rights as a tree with tick boxes and writes back the ticks that
 * changed. The plain-value tree_ holds the truth and the widget is a picture of it: a click passes
 * through Item_Changed into tree_, where the grant rule decides, and Show_Ticks then repaints the
 * boxes from the result. Fill has to run after construction, since the constructor builds the
 * widgets but reads no rows. The flag filling_ is shared by the painting code and the change
 * handler, so that painting is not mistaken for clicking. A copy from another operator alters
 * ticks in memory and still needs a save.
 */
#include "people/windows/form_user_rights.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "components/form_drop_down.h"
#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_jv_ht_label.h"
#include "components/my_radio_button.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "people/operator_rules/rights_tree_rules.h"

namespace zento {

namespace {

constexpr int Rights_Width = 496;
constexpr int Rights_Height = 526;
constexpr int Index_Role = Qt::UserRole + 1;  // window index, command index (-1 for a window)
constexpr int Command_Role = Qt::UserRole + 2;

// Unchecked leaves the switch by its break and shares the last return, so the function has a
// result on every path.
Qt::CheckState Check_State_Of(TRights_Check check) {
  switch (check) {
    case TRights_Check::Checked: return Qt::Checked;
    case TRights_Check::Partly: return Qt::PartiallyChecked;
    case TRights_Check::Unchecked: break;
  }
  return Qt::Unchecked;
}

// True means the message has already been shown, so callers simply return without a text of their
// own.
bool Connection_Lost() {
  if (DB_INIT.load()) return false;
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  Msg_Box(table[115], table[2], Msg_Icon_Info);
  return true;
}

// Describes the person at the station, not the operator being edited. Without dm1 the set of held
// commands stays empty, so with MULTI_USER on a non-administrator can then change no tick.
TRights_Granter Station_Granter() {
  TRights_Granter granter;
  granter.Multi_User = Settings.MULTI_USER;
  granter.Is_Admin = Logged_User_Admin;
  if (dm1) granter.Held_Commands = dm1->User_Access();
  return granter;
}

}  // namespace

TForm_User_Rights::TForm_User_Rights(QWidget* parent, int32_t user_aa)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), user_aa_(user_aa) {
  setObjectName(QStringLiteral("Form_User_Rights"));
  const TRights_Texts texts = Rights_Texts(Language_Index);
  setWindowTitle(texts.Tree_Title);
  setAutoFillBackground(true);

  vTree = new QTreeWidget(this);
  vTree->setObjectName(QStringLiteral("vTree"));
  vTree->setColumnCount(1);
  vTree->setHeaderLabels({texts.Tree_Title});
  vTree->setSelectionBehavior(QAbstractItemView::SelectRows);
  vTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vTree->setGeometry(8, 8, Rights_Width - 16, 330);
  // itemChanged reports changes of roles, flags, font and colours as well as clicks on a box,
  // which is why Item_Changed has to test filling_ first.
  QObject::connect(vTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { Item_Changed(item); });
  QObject::connect(vTree, &QTreeWidget::currentItemChanged, this,
                   [this](QTreeWidgetItem* item, QTreeWidgetItem*) { Current_Changed(item); });

  Legend_Label = new TMyJvHTLabel(this);
  Legend_Label->setObjectName(QStringLiteral("Legend_Label"));
  Legend_Label->setGeometry(8, 346, Rights_Width - 16, 74);
  Legend_Label->setAutoFillBackground(true);
  Legend_Label->SetCaption(texts.Legend);

  Expand_Radio = new TMyRadioButton(this);
  Expand_Radio->setObjectName(QStringLiteral("TBXRadioButton1"));
  Expand_Radio->setText(texts.Expand_All);
  Expand_Radio->setGeometry(8, 428, 200, 20);
  Expand_Radio->setChecked(true);
  // Connected after setChecked(true), so the initial choice fires nothing here and Fill expands
  // the tree itself. The signal also comes when the button is switched off, hence the test of on.
  QObject::connect(Expand_Radio, &QRadioButton::toggled, this, [this](bool on) {
    if (on) vTree->expandAll();
  });
  Collapse_Radio = new TMyRadioButton(this);
  Collapse_Radio->setObjectName(QStringLiteral("TBXRadioButton2"));
  Collapse_Radio->setText(texts.Collapse_All);
  Collapse_Radio->setGeometry(210, 428, 200, 20);
  QObject::connect(Collapse_Radio, &QRadioButton::toggled, this, [this](bool on) {
    if (on) vTree->collapseAll();
  });

  // Top of the lowest button row: 526 - 8 - 30 = 488. The copy button sits 38 higher, at 450.
  const int y = Rights_Height - 8 - 30;
  CopyBtn = new TRxSpeedButton(this);
  CopyBtn->setObjectName(QStringLiteral("LbSpeedButton1"));
  CopyBtn->SetCaption(texts.Copy);
  CopyBtn->setGeometry(8, y - 38, 220, 30);
  CopyBtn->OnClick = [this](QObject*) { CopyBtnClick(); };
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  // Save starts at 496 - 8 - 280 - 8 = 200 and ends at 340, which leaves a gap of 8 before Close
  // at 348.
  SaveBtn->setGeometry(Rights_Width - 8 - 2 * 140 - 8, y, 140, 30);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(texts.Close);
  CancelBtn->setGeometry(Rights_Width - 8 - 140, y, 140, 30);
  CancelBtn->OnClick = [this](QObject*) { reject(); };
  setFixedSize(Rights_Width, Rights_Height);
  Run_Loaded_Steps(this);
}

// Starts from an empty tree_, so unsaved ticks are dropped and the window shows no rows when there
// is no database. The boxes are set last, by Show_Ticks, when the items already carry their roles
// and flags.
void TForm_User_Rights::Fill() {
  tree_.clear();
  if (dm1 && DB_INIT.load()) {
    const bool greek = Language_Index == LANG_GREEK;
    QList<TRights_Window_In> windows;
    for (const Tdm1::TRights_Window_Row& row : dm1->Read_Rights_Windows(greek)) windows.append({row.AA, row.Name});
    QList<TRights_Command_In> commands;
    for (const Tdm1::TRights_Command_Row& row : dm1->Read_Rights_Commands(user_aa_, greek))
      commands.append({row.AA, row.WIN_AA, row.Name, row.COMMAND_ID, row.ALLOWED});
    tree_ = Build_Rights_Tree(windows, commands, Station_Granter());
  }
  // Without the flag the first setData below would count as a click: Command_Role is still unset
  // and reads as 0, the box reads as unchecked, and Item_Changed would clear command 0 of the
  // window.
  filling_ = true;
  vTree->clear();
  for (int w = 0; w < tree_.size(); ++w) {
    const TRights_Window_Node& window = tree_[w];
    auto* top = new QTreeWidgetItem(vTree, {window.Name});
    // The roles hold positions in tree_, not database keys, so items and tree_ must be rebuilt
    // together, as they are here.
    top->setData(0, Index_Role, w);
    top->setData(0, Command_Role, -1);
    // Qt's automatic tri-state flag is left out on purpose of the rules: Window_Check computes the
    // window's box, and a click on it must reach the commands through the grant rule instead of
    // being spread by Qt.
    top->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setForeground(0, QColor::fromRgb(Rights_Window_Text_Colour));
    top->setBackground(0, QColor::fromRgb(Rights_Window_Back_Colour));
    for (int c = 0; c < window.Commands.size(); ++c) {
      const TRights_Command_Node& command = window.Commands[c];
      auto* child = new QTreeWidgetItem(top, {command.Name});
      child->setData(0, Index_Role, w);
      child->setData(0, Command_Role, c);
      Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
      // A command without this flag still shows its box, because Show_Ticks gives it a check
      // state, but the user cannot toggle it.
      if (command.Grantable) flags |= Qt::ItemIsUserCheckable;
      child->setFlags(flags);
      if (Right_Is_Deleting(command.Command_Id)) child->setForeground(0, QColor::fromRgb(Rights_Deleting_Text_Colour));
    }
  }
  filling_ = false;
  Show_Ticks();
  vTree->expandAll();
  vTree->setFocus();
}

// Repaints the boxes from tree_, so a refused tick springs back and a window's box follows its
// commands. It leaves filling_ false on exit instead of restoring it, so do not call it in the
// middle of another fill.
void TForm_User_Rights::Show_Ticks() {
  filling_ = true;
  for (int w = 0; w < vTree->topLevelItemCount() && w < tree_.size(); ++w) {
    QTreeWidgetItem* top = vTree->topLevelItem(w);
    top->setCheckState(0, Check_State_Of(Window_Check(tree_[w])));
    for (int c = 0; c < top->childCount() && c < tree_[w].Commands.size(); ++c)
      top->child(c)->setCheckState(0, tree_[w].Commands[c].Ticked ? Qt::Checked : Qt::Unchecked);
  }
  filling_ = false;
}

// Indexes out of range are ignored. For a command that may not be granted the stored tick stays as
// it was, and the repaint brings the box back to it.
void TForm_User_Rights::Tick_Command(int window_index, int command_index, bool ticked) {
  if (window_index < 0 || window_index >= tree_.size()) return;
  auto& commands = tree_[window_index].Commands;
  if (command_index < 0 || command_index >= commands.size()) return;
  Set_Command_Tick(commands[command_index], ticked);
  Show_Ticks();
}

void TForm_User_Rights::Tick_Window(int window_index, bool ticked) {
  if (window_index < 0 || window_index >= tree_.size()) return;
  Set_Window_Ticks(tree_[window_index], ticked);
  Show_Ticks();
}

// Qt has already changed the box when this runs, so the new state is treated as a request that
// tree_ may refuse.
void TForm_User_Rights::Item_Changed(QTreeWidgetItem* item) {
  if (filling_ || !item) return;
  const int w = item->data(0, Index_Role).toInt();
  const int c = item->data(0, Command_Role).toInt();
  const bool ticked = item->checkState(0) != Qt::Unchecked;
  if (c < 0) {
    // A click on a partly ticked window ticks all of its commands.
    Tick_Window(w, ticked);
  } else {
    Tick_Command(w, c, ticked);
  }
}

// Qt passes null when no item is current; the legend then keeps its last text.
void TForm_User_Rights::Current_Changed(QTreeWidgetItem* item) {
  if (!item) return;
  const int w = item->data(0, Index_Role).toInt();
  const int c = item->data(0, Command_Role).toInt();
  if (w < 0 || w >= tree_.size()) return;
  const TRights_Window_Node& window = tree_[w];
  // A window row carries -1 as its command index and so ends here with the window's legend.
  if (c < 0 || c >= window.Commands.size()) {
    Legend_Label->SetCaption(Rights_Window_Legend(window.Name));
    return;
  }
  const TRights_Command_Node& command = window.Commands[c];
  Legend_Label->SetCaption(Rights_Command_Legend(window.Name, command.Name, command.Command_Id, Language_Index));
}

// Sends just the differing ticks. With nothing changed the call still goes out with an empty list,
// and closing depends on its answer.
void TForm_User_Rights::SaveBtnClick() {
  if (Connection_Lost()) return;
  QList<TRights_Change> changes = Rights_Changes(tree_);
  std::vector<Tdm1::TUser_Allow_Change> rows;
  for (const TRights_Change& change : changes) rows.push_back({change.Energeia_AA, change.Allowed});
  // A failed statement has shown its error; the window stays open with its ticks.
  if (!dm1->Save_User_Rights(user_aa_, rows)) return;
  // This result is what makes Show_User_Rights_Form return true.
  accept();
}

// Leaving the pick list without a choice keeps the present ticks. A choice changes tree_ alone,
// and nothing is written before SaveBtnClick.
void TForm_User_Rights::CopyBtnClick() {
  if (tree_.isEmpty()) return;
  if (Connection_Lost()) return;
  const TRights_Texts texts = Rights_Texts(Language_Index);
  TDrop_Down_Options options;
  options.Parent = this;
  options.Anchor = CopyBtn->geometry();
  options.Database = &dm1->Database1();
  options.Select_SQL = Tdm1::Rights_Copy_List_Select(user_aa_);
  options.Table_Name = QStringLiteral("USERS");
  options.Key_Field = QStringLiteral("AA");
  options.First_Order = QStringLiteral("USERNAME");
  options.Display_Widths = QList<int>{3, 35, 6};
  options.Display_Labels = QStringList{texts.Copy_Code, texts.Copy_Name, texts.Copy_Erased};
  if (!Show_Drop_Down(options)) return;
  Copy_From(options.Key_Value.toInt());
}

// Merges the other operator's rows into the ticks. The loaded values stay untouched, so
// Rights_Changes later reports what the copy altered. Should a command occur twice in the rows,
// the later one wins, as QMap::insert replaces.
void TForm_User_Rights::Copy_From(int32_t other_aa) {
  if (!dm1) return;
  QMap<int32_t, bool> rows;
  for (const Tdm1::TUser_Allow_Change& row : dm1->Read_User_Allow(other_aa)) rows.insert(row.ENERGEIA_AA, row.ALLOWED);
  Apply_Rights_Copy(tree_, rows);
  Show_Ticks();
}

// The shortcuts need a press without modifiers; Shift+F9, for example, goes on to the base class.
void TForm_User_Rights::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier) {
    switch (event->key()) {
      case Qt::Key_Escape: reject(); return;
      case Qt::Key_F9: SaveBtnClick(); return;
      case Qt::Key_F6: CopyBtnClick(); return;
      default: break;
    }
  }
  TDialogBase::keyPressEvent(event);
}

bool Show_User_Rights_Form(QWidget* owner, const QRect& rect, int32_t user_aa) {
  // Refused before the form exists, so nothing is read for one's own rights.
  if (Rights_Of_Self_Refused(Settings.MULTI_USER, Logged_User_AA, user_aa)) {
    Msg_Box(Rights_Texts(Language_Index).Own_Rights_Refused, QString(), Msg_Icon_Info);
    return false;
  }
  TForm_User_Rights form(owner, user_aa);
  // Filled before exec, so the modal loop starts with the tree in place. The form lives on the
  // stack and is gone when the function returns.
  form.Fill();
  Place_Form_At_Rect(owner, rect, &form, 2, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
