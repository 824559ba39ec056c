/*
 * Shows the arrival groups and their customers as a tree and turns the operator's clicks into
 * requests to the station. The actions read the focused or selected line from the model, check the
 * operator's rights where one is needed, then open an editor or pass encoded bytes to a callback
 * in links_. Sending does not alter the tree: added, changed and deleted lines come back as window
 * messages, and handleMessage takes new data from the shared Groups_List under its lock. Moving a
 * whole group runs in steps on a timer, and move_ exists for as long as that lasts. The tree is
 * loaded when the window is shown, and the window's handle stands in Window_Handles until it
 * closes.
 */
#include "workstation/people/form_groups_cs.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "components/msg_box.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "core/routines/program_folders.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "people/group_list_files.h"
#include "people/group_list_print.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/people/form_group_cs.h"
#include "workstation/people/form_pelatis_cs.h"
#include "workstation/people/models/group_tree_model.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_room.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/wire_text.h"

namespace zento::ws {

namespace {

// The lines as the column table draws them: the PMS code and the customer count over the
// texts, the key slots, the room and share cells, the checked customers and the groups.
class TGroups_Delegate final : public QStyledItemDelegate {
 public:
  TGroups_Delegate(TGroup_Tree_Model* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TGroup_Line line = model_->Line(index);
    QStyleOptionViewItem opt = option;
    const bool selected = option.state & QStyle::State_Selected;
    if (!line.Is_Customer) {
      opt.font.setBold(true);
      // The grey is painted before the text and left out on a selected line, so that the selection
      // colour stays visible.
      if (!selected) painter->fillRect(option.rect, QColor(240, 240, 240));
      const TGroup_Name_Colour colour = Group_Name_Colour(line.AA, line.HMERA_IN, Server_Options.FIAS_DATE);
      opt.palette.setColor(QPalette::Text, colour == TGroup_Name_Colour::Red     ? QColor(Qt::red)
                                           : colour == TGroup_Name_Colour::Green ? QColor(Qt::darkGreen)
                                                                                 : QColor(Qt::blue));
    } else if (!selected) {
      // The check box belongs to column 0, so the other cells of the row have to ask that cell for
      // the state and not their own index.
      const bool checked = model_->index(index.row(), 0, index.parent()).data(Qt::CheckStateRole).toInt() == Qt::Checked;
      // The first match wins: a checked customer whose room is not rented gets the room colour in
      // column 3 and the checked colour in the cells where no other rule applies.
      if (index.column() == 3 && !line.Room_Rented) painter->fillRect(option.rect, QColor(160, 250, 191));
      else if (index.column() == 4 && line.IS_SHARE) painter->fillRect(option.rect, QColor(255, 255, 196));
      else if (checked) painter->fillRect(option.rect, QColor(209, 233, 237));
      if ((index.column() == 3 || index.column() == 4) && line.IS_SHARE) opt.palette.setColor(QPalette::Text, Qt::blue);
    }
    opt.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, opt, index);
    // The marks from here on are drawn over the finished cell, so they have to follow the base
    // call, which paints the text.
    const TGrid_Images& images = Grid_Images();
    const QRect r = option.rect;
    if (index.column() == 0 && line.Is_Customer && line.PMS_AA != 0) {
      QFont font = painter->font();
      font.setPointSize(7);
      painter->setFont(font);
      painter->setPen(Qt::darkGreen);
      painter->drawText(r.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("[") + QLocale(QLocale::English).toString(line.PMS_AA) + QStringLiteral("]"));
    } else if (index.column() == 1 && !line.Is_Customer) {
      painter->setPen(Qt::red);
      // Customers hang under the group's first cell, so they are counted from column 0. Groups are
      // top-level rows, which is why no parent is given. The count takes the last 40 pixels, and
      // the PMS mark below takes the 50 pixels to the left of it.
      painter->drawText(QRect(r.right() - 40, r.top(), 40, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                        QStringLiteral("#") + QString::number(model_->rowCount(model_->index(index.row(), 0))));
      if (line.IS_AUTO_PMS) {
        QFont font = painter->font();
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(Qt::darkGreen);
        painter->drawText(QRect(r.right() - 90, r.top(), 50, r.height()), Qt::AlignCenter, QStringLiteral("*PMS*"));
      }
    } else if (index.column() == 3 && line.Is_Customer && line.Room_Rented) {
      const TRoom* room = Get_Room_By_AA(line.ROOM_AA);
      images.IMG_16.Draw(*painter, r.right() - 17, r.top() + (r.height() - 16) / 2,
                         room && room->State(DS_STAFF_OWNER) ? 31 : 1);
    } else if (index.column() == 5 && line.Is_Customer && line.ON_HOLD) {
      images.IMG_16.Draw(*painter, r.left() + (r.width() - 16) / 2, r.top() + (r.height() - 16) / 2, 40);
    } else if (index.column() == 6 && line.Is_Customer) {
      // Seven slots at steps of 10 pixels make the 70 that is centred here. In a cell 92 wide the
      // first slot starts 11 pixels in. A slot whose key is 0 gets the other image.
      const int left = r.left() + (r.width() - 70) / 2;
      for (int slot = 0; slot < 7; ++slot)
        images.IMG_7x12.Draw(*painter, left + slot * 10, r.top() + (r.height() - 12) / 2,
                             line.KEYS[static_cast<std::size_t>(slot)] != 0 ? 0 : 2);
    }
  }

 private:
  // Borrowed, not owned: the window is the parent of the model, and the tree is the parent of this
  // delegate.
  TGroup_Tree_Model* model_;
};

QString Items_Text(int language, const char* english, const char* greek, const char* german) {
  switch (language) {
    case 0: return QString::fromUtf8(english);
    case 2: return QString::fromUtf8(german);
    default: return QString::fromUtf8(greek);
  }
}

}  // namespace

// Builds the widgets and connects the signals but loads no groups; that waits for showEvent.
TForm_Groups::TForm_Groups(TGroups_Links links, QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), links_(std::move(links)), language_(Language_Flag) {
  setObjectName(QStringLiteral("Form_Groups"));
  setWindowTitle(QStringLiteral("Arriving Groups"));
  auto* layout = new QVBoxLayout(this);
  // Items start disabled and stay so until Set_Item_States has looked at the focused line. The
  // returned action is kept in a member, because the states are set through it later.
  const auto action = [this](QToolBar* bar, const char* name, const QString& text) {
    auto* item = bar->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    item->setEnabled(false);
    return item;
  };
  TBXToolbar2 = new QToolBar(this);
  TBXToolbar2->setObjectName(QStringLiteral("TBXToolbar2"));
  TBXToolbar2->addWidget(new QLabel(Items_Text(language_, "Groups:", "Groups:", "Gruppe"), TBXToolbar2));
  PrintGroup_Item = action(TBXToolbar2, "PrintGroup_Item", Items_Text(language_, "Print", "Print", "Drucken"));
  SaveTocsvFile_Item = action(TBXToolbar2, "SaveTocsvFile_Item", QStringLiteral("csv file"));
  SaveTocsvFile_Item->setToolTip(QStringLiteral("Save to file"));
  SaveTotxtFile_Item = action(TBXToolbar2, "SaveTotxtFile_Item", QStringLiteral("txt file"));
  New_Grp_Item = action(TBXToolbar2, "New_Grp_Item", Items_Text(language_, "New", "Νέο", "Νeu"));
  Edit_Grp_Item = action(TBXToolbar2, "Edit_Grp_Item", Items_Text(language_, "Edit", "Επεξεργασία", "Korrektur"));
  Del_Grp_Item = action(TBXToolbar2, "Del_Grp_Item", Items_Text(language_, "Delete", "Διαγραφή", "Loeschung"));
  Move_Grp_Item = new QMenu(Items_Text(language_, "Move to rooms", "Move to rooms", "Auf Zimmer transferieren"), this);
  Move_Grp_Item->setObjectName(QStringLiteral("Move_Grp_Item"));
  Move_Grp_Item->addSection(QStringLiteral("Move all Checked customers"));
  MoveBtn_Ignore_Dirty_Item = Move_Grp_Item->addAction(QStringLiteral("Ignore dirty/clean room status"));
  MoveBtn_Ignore_Dirty_Item->setObjectName(QStringLiteral("MoveBtn_Ignore_Dirty_Item"));
  MoveBtn_Only_Clean_Item = Move_Grp_Item->addAction(QStringLiteral("if room is clean"));
  MoveBtn_Only_Clean_Item->setObjectName(QStringLiteral("MoveBtn_Only_Clean_Item"));
  // The toolbar holds the menu's own action, so enabling or disabling that one action opens or
  // blocks both move choices together.
  TBXToolbar2->addAction(Move_Grp_Item->menuAction());
  Move_Grp_Item->menuAction()->setEnabled(false);
  TBXToolbar1 = new QToolBar(this);
  TBXToolbar1->setObjectName(QStringLiteral("TBXToolbar1"));
  TBXToolbar1->addWidget(new QLabel(Items_Text(language_, "Customers:", "Πελάτες:", "Gaeste:"), TBXToolbar1));
  New_Cust_Item = action(TBXToolbar1, "New_Cust_Item", Items_Text(language_, "New", "Νέος", "Νeu"));
  Edit_Cust_Item = action(TBXToolbar1, "Edit_Cust_Item", Items_Text(language_, "Edit", "Επεξεργασία", "Korrektur"));
  Del_Cust_Item = action(TBXToolbar1, "Del_Cust_Item", Items_Text(language_, "Delete", "Διαγραφή", "Loeschung"));
  Info_Item = action(TBXToolbar1, "Info_Item", QStringLiteral("info"));
  // A missing Is_Action_Allowed counts as permission. Right 25 shows the clone items and the other
  // key items too; right 23 or 24 without 25 shows just the write and erase items.
  const bool clones = !links_.Is_Action_Allowed || links_.Is_Action_Allowed(25);
  const bool keys = clones || !links_.Is_Action_Allowed || links_.Is_Action_Allowed(23) || links_.Is_Action_Allowed(24);
  auto* keys_label = new QLabel(Items_Text(language_, "Keys:", "Κλειδιά:", "Schluessel:"), TBXToolbar1);
  // A toolbar shows or hides an added widget through the action that addWidget returns; calling
  // setVisible on the label itself would not work.
  TBXToolbar1->addWidget(keys_label)->setVisible(keys);
  for (int slot = 1; slot <= 7; ++slot) {
    const std::size_t i = static_cast<std::size_t>(slot - 1);
    wr_key_item[i] = action(TBXToolbar1, "wr_key_item", QString::number(slot));
    // The helper gave the same name to all seven actions of a kind, so it is replaced by a
    // numbered one, such as wr_key3_item for slot 3.
    wr_key_item[i]->setObjectName(QStringLiteral("wr_key%1_item").arg(slot));
    wr_clone_item[i] = action(TBXToolbar1, "wr_clone_item", QStringLiteral("c%1").arg(slot));
    wr_clone_item[i]->setObjectName(QStringLiteral("wr_clone%1_item").arg(slot));
    del_key_item[i] = action(TBXToolbar1, "del_key_item", QStringLiteral("x%1").arg(slot));
    del_key_item[i]->setObjectName(QStringLiteral("del_key%1_item").arg(slot));
    wr_clone_item[i]->setVisible(clones);
    wr_key_item[i]->setVisible(clones || keys);
    del_key_item[i]->setVisible(clones || keys);
    // The slot is captured by value, since the loop variable is gone by the time the action fires.
    connect(wr_key_item[i], &QAction::triggered, this, [this, slot] { Write_Key_Item(slot); });
    connect(wr_clone_item[i], &QAction::triggered, this, [this, slot] { Clone_Key_Item(slot); });
    connect(del_key_item[i], &QAction::triggered, this, [this, slot] { Erase_Key_Item(slot); });
  }
  layout->addWidget(TBXToolbar2);
  layout->addWidget(TBXToolbar1);

  model_ = new TGroup_Tree_Model(this);
  for (int column = 0; column < Group_Columns; ++column)
    model_->setHorizontalHeaderItem(column, new QStandardItem(Group_Column_Title(column, language_)));
  v_mc_tree = new QTreeView(this);
  v_mc_tree->setObjectName(QStringLiteral("v_mc_tree"));
  v_mc_tree->setModel(model_);
  v_mc_tree->setItemDelegate(new TGroups_Delegate(model_, v_mc_tree));
  // Several rows can be selected at once, so the methods that act on a single line check for
  // exactly one selected row themselves.
  v_mc_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  v_mc_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  v_mc_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v_mc_tree->setContextMenuPolicy(Qt::CustomContextMenu);
  const int widths[Group_Columns] = {270, 150, 64, 74, 20, 32, 92};
  for (int column = 0; column < Group_Columns; ++column) v_mc_tree->setColumnWidth(column, widths[column]);
  // "Dates" takes the spare width.
  v_mc_tree->header()->setStretchLastSection(false);
  v_mc_tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  v_mc_tree->header()->setSectionsClickable(true);
  v_mc_tree->header()->setSortIndicatorShown(true);
  connect(v_mc_tree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    // Sorting is offered on the first four columns; a click on the share, hold or key column
    // leaves the order as it is.
    if (column < 0 || column > 3) return;
    // A click on the column already sorted ascending turns it descending; any other click gives
    // ascending. The old sort_column_ is compared here, so it must not be overwritten before this
    // line.
    sort_order_ = column == sort_column_ && sort_order_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sort_column_ = column;
    model_->sort(column, sort_order_);
    // The header moves its arrow by itself on a click, so the arrow is set again to the order that
    // was really applied.
    v_mc_tree->header()->setSortIndicator(column, sort_order_);
  });
  connect(v_mc_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Set_Item_States(); });
  connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
    // Check_Sharers changes further check boxes through the model, which raises this same signal
    // again; its checking_ flag ends that loop.
    if (item && item->column() == 0) Check_Sharers(item->index());
  });
  connect(v_mc_tree, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
    // While PROT_SYNC is set a double click opens no editor, for groups and customers alike.
    if (Server_Options.PROT_SYNC) return;
    if (model_->Line(index).Is_Customer) Edit_Cust_ItemClick();
    else Edit_Grp_ItemClick();
  });
  connect(v_mc_tree, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = v_mc_tree->indexAt(at);
    const TGroup_Line line = model_->Line(index);
    CoolHint1->hide();
    // A right click in the room column ends here, balloon or not, so the move menu opens from the
    // other columns.
    if (index.column() == 3) {
      Show_Room_Balloon(index);
      return;
    }
    if (!line.Is_Customer || !Right(15, 64)) return;
    // Customers under the group numbered 0 get a message and no move menu.
    if (model_->Line(index.parent()).AA == 0) {
      Show_Box(Groups_Not_Movable_Text(language_), 64);
      return;
    }
    if (line.ROOM_AA == 0) return;
    // Move_Customer reads the focused line, so the clicked line has to have the focus before the
    // menu runs.
    Focus_Line(index);
    QMenu menu(this);
    menu.addSection(Items_Text(language_, "Move customer to Room", "Move customer to Room",
                               "Verschieben Kunde Zimmer Nummer") +
                    QStringLiteral(": ") + line.Room_Label);
    QAction* ignore = menu.addAction(Items_Text(language_, "Move to Room ( Ignore dirty/clean status )",
                                                "Move to Room ( Ignore dirty/clean status )",
                                                "Gehen Sie zu Room (Ignorieren schmutzigen und sauberen Zustand)"));
    QAction* clean = menu.addAction(Items_Text(language_, "Move to Room ( if it is clean )",
                                               "Move to Room ( if it is clean )", "Gehen Sie zu Zimmer (wenn es sauber ist)"));
    QAction* chosen = menu.exec(v_mc_tree->viewport()->mapToGlobal(at));
    // Leaving the menu without a choice gives null and nothing is sent. Tag 1 moves whatever the
    // room's state, tag 2 asks for a clean room, and Move_Customer turns away a tag of 0.
    if (chosen) Move_Customer(chosen == ignore ? 1 : chosen == clean ? 2 : 0, line.AA);
  });
  layout->addWidget(v_mc_tree, 1);

  auto* bottom = new QHBoxLayout;
  Msg_Label1 = new QLabel(this);
  Msg_Label1->setObjectName(QStringLiteral("Msg_Label1"));
  Msg_Label1->setTextFormat(Qt::RichText);
  HelpLabel1 = new QLabel(this);
  HelpLabel1->setObjectName(QStringLiteral("HelpLabel1"));
  HelpLabel1->setTextFormat(Qt::RichText);
  HelpLabel1->setText(Items_Text(
      language_, "<b>right click</b> on occupied rooms cells (showing icon) <u>displays</u> customer's data",
      "Με <b>δεξί κλικ</b> σε κατειλημμένα δωμάτια (εικονίδιο πελατών), <u>εμφανίζονται</u> τα στοιχεία πελάτη",
      "Druecke <b>rechte Maustaste</b> auf die Zimmerspalte, <u>es erscheinen</u> die Daten des Gastes die auf dem "
      "Zimmer bestehen"));
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  Bar1->setValue(0);
  bottom->addWidget(Msg_Label1, 1);
  bottom->addWidget(Bar1);
  layout->addLayout(bottom);
  layout->addWidget(HelpLabel1);
  // The tool tip flag makes the label a window of its own, so it can reach beyond the dialog's
  // edge, while the dialog still owns it.
  CoolHint1 = new QLabel(this, Qt::ToolTip);
  CoolHint1->setObjectName(QStringLiteral("CoolHint1"));
  CoolHint1->setTextFormat(Qt::RichText);
  CoolHint1->setStyleSheet(QStringLiteral("background: rgb(255,255,225); border: 1px solid gray; padding: 4px;"));
  CoolHint1->hide();
  CoolHint1->installEventFilter(this);
  // The filter sits on the viewport because that widget, not the tree around it, receives the
  // mouse and wheel events.
  v_mc_tree->viewport()->installEventFilter(this);
  Move_Timer = new QTimer(this);
  // The timer fires once for each start, so Move_Step has to start it again for every pause.
  Move_Timer->setSingleShot(true);
  Move_Timer->setInterval(200);
  connect(Move_Timer, &QTimer::timeout, this, [this] { Move_Step(); });

  connect(New_Grp_Item, &QAction::triggered, this, [this] { New_Grp_ItemClick(); });
  connect(Edit_Grp_Item, &QAction::triggered, this, [this] { Edit_Grp_ItemClick(); });
  connect(Del_Grp_Item, &QAction::triggered, this, [this] { Del_Grp_ItemClick(); });
  connect(New_Cust_Item, &QAction::triggered, this, [this] { New_Cust_ItemClick(); });
  connect(Edit_Cust_Item, &QAction::triggered, this, [this] { Edit_Cust_ItemClick(); });
  connect(Del_Cust_Item, &QAction::triggered, this, [this] { Del_Cust_ItemClick(); });
  connect(Info_Item, &QAction::triggered, this, [this] { Info_ItemClick(); });
  connect(SaveTocsvFile_Item, &QAction::triggered, this, [this] { Save_Group_List(true); });
  connect(SaveTotxtFile_Item, &QAction::triggered, this, [this] { Save_Group_List(false); });
  connect(PrintGroup_Item, &QAction::triggered, this, [this] { PrintGroup_ItemClick(); });
  connect(MoveBtn_Ignore_Dirty_Item, &QAction::triggered, this, [this] { Move_Group(1); });
  connect(MoveBtn_Only_Clean_Item, &QAction::triggered, this, [this] { Move_Group(2); });
  resize(760, 520);
}

TForm_Groups::~TForm_Groups() {
  // The entry is cleared just when it still holds this window's handle, so that a handle
  // registered by another window survives. The comparison needs handle(), so it comes before
  // releaseHandle.
  if (Window_Of(WIN_GROUPS) == handle()) Window_Handles[WIN_GROUPS] = No_Window;
  releaseHandle();
}

void TForm_Groups::Load_Tree() {
  model_->Load();
  // The remembered order is put back together with the arrow. After a load, a first click on
  // column 0 therefore sorts descending, and a click on another column sorts ascending.
  sort_column_ = 0;
  sort_order_ = Qt::AscendingOrder;
  v_mc_tree->header()->setSortIndicator(0, Qt::AscendingOrder);
  v_mc_tree->expandAll();
  Set_Item_States();
}

QModelIndex TForm_Groups::Focused() const { return v_mc_tree->currentIndex(); }

void TForm_Groups::Focus_Line(const QModelIndex& index) {
  // Whichever cell is passed in, the focus goes to the first cell of its row, the one that
  // customers hang under.
  v_mc_tree->setCurrentIndex(model_->index(index.row(), 0, index.parent()));
}

// Maps a line to its group: a customer gives its parent, a group gives its own first cell. An
// invalid index stays invalid, so callers test the result and not the input.
QModelIndex TForm_Groups::Group_Of(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  const QModelIndex first = model_->index(index.row(), 0, index.parent());
  return model_->Line(first).Is_Customer ? first.parent() : first;
}

QRect TForm_Groups::Cell_Rect(const QModelIndex& index) const {
  const QRect cell = v_mc_tree->visualRect(index);
  // visualRect counts from the viewport's corner, so the corner is mapped to this window, where
  // the editors are placed by it.
  return QRect(v_mc_tree->viewport()->mapTo(const_cast<TForm_Groups*>(this), cell.topLeft()), cell.size());
}

// Gathers the facts, lets Groups_Tool_Items decide and applies the result. It has to run again
// whenever one of the facts changes, as after a focus change, a load or the start and end of a
// move.
void TForm_Groups::Set_Item_States() {
  TGroups_Tool_Facts facts;
  const QModelIndex focused = Focused();
  facts.Focus = !focused.isValid() ? TGroups_Focus::None
                : model_->Line(focused).Is_Customer ? TGroups_Focus::Customer
                                                    : TGroups_Focus::Group;
  facts.Prot_Sync = Server_Options.PROT_SYNC;
  facts.Prot_Lock = Server_Options.PROT_LOCK;
  facts.Fias_Ckeys = Server_Options.FIAS_CKEYS;
  facts.Clone_Enab = Server_Options.CLONE_ENAB;
  facts.Debug_Panel = links_.Debug_Panel_Visible && links_.Debug_Panel_Visible();
  const TGroups_Tool_Items items = Groups_Tool_Items(facts);
  // The menu stays off while move_ exists, so that a second move cannot replace the one that is
  // running.
  Move_Grp_Item->menuAction()->setEnabled(items.Move_To_Rooms && !move_);
  SaveTocsvFile_Item->setEnabled(items.Save);
  SaveTotxtFile_Item->setEnabled(items.Save);
  New_Grp_Item->setEnabled(items.Group_New);
  Edit_Grp_Item->setEnabled(items.Group_Edit);
  Del_Grp_Item->setEnabled(items.Group_Delete);
  PrintGroup_Item->setEnabled(items.Print);
  New_Cust_Item->setEnabled(items.Cust_New);
  Edit_Cust_Item->setEnabled(items.Cust_Edit);
  Del_Cust_Item->setEnabled(items.Cust_Delete);
  Info_Item->setEnabled(items.Info);
  for (std::size_t i = 0; i < 7; ++i) {
    wr_key_item[i]->setEnabled(items.Write_Key);
    wr_clone_item[i]->setEnabled(items.Clone_Key);
    del_key_item[i]->setEnabled(items.Erase_Key);
  }
}

void TForm_Groups::Show_Answer(const QString& text, bool red) {
  QString shown = text;
  // The texts carry colour names such as clBlue, which Qt's rich text does not know, so they
  // become blue and so on. The unchanged text is kept in the property Raw.
  shown.replace(QStringLiteral("clBlue"), QStringLiteral("blue"));
  shown.replace(QStringLiteral("clWhite"), QStringLiteral("white"));
  shown.replace(QStringLiteral("clBlack"), QStringLiteral("black"));
  Msg_Label1->setText(shown);
  Msg_Label1->setProperty("Raw", text);
  // An empty text drops the red background as well, so clearing the answer also clears the look of
  // an earlier error.
  Msg_Label1->setStyleSheet(red && !text.isEmpty() ? QStringLiteral("background: red;") : QString());
}

void TForm_Groups::Show_Box(const QString& text, int flags) {
  if (links_.Show_Message) links_.Show_Message(text, Groups_Error_Caption(language_), flags);
  else Msg_Box(text, Groups_Error_Caption(language_), flags);
}

int TForm_Groups::Ask(const QString& text) {
  // The callers go on when the result is 6 and take any other number as a no.
  return links_.Ask ? links_.Ask(text, 292, QStringLiteral("ZENTO")) : Msg_Box_Result(text, 292, QStringLiteral("ZENTO"));
}

bool TForm_Groups::Right(int id, int icon) {
  // Without a rights callback everything is allowed. A refusal is shown to the operator here, so
  // callers simply return on false.
  if (!links_.Is_Action_Allowed || links_.Is_Action_Allowed(id)) return true;
  Show_Box(Groups_Access_Denied_Text(language_), icon);
  return false;
}

// False means that there is no sender or that it refused the request. The delete actions then
// close the window, and a running group move stops.
bool TForm_Groups::Send(const TReq_Bytes& request) { return links_.Send_Request && links_.Send_Request(request); }

void TForm_Groups::Check_Sharers(const QModelIndex& index) {
  // Each setData below raises itemChanged and leads back into this method. The flag lets those
  // inner calls return at once, so one click is worked out once.
  if (checking_) return;
  checking_ = true;
  const TGroup_Line line = model_->Line(index);
  const QVariant state = index.data(Qt::CheckStateRole);
  // A partly checked box sums up the customers and is no order to them, so it is not passed down;
  // checked and unchecked are.
  if (!line.Is_Customer) {
    // A group's box checks or unchecks all its customers.
    if (state.toInt() != Qt::PartiallyChecked)
      for (int row = 0; row < model_->rowCount(index); ++row)
        model_->setData(model_->index(row, 0, index), state, Qt::CheckStateRole);
  } else {
    const QModelIndex group = index.parent();
    // Sharers of one room are checked together.
    if (line.IS_SHARE && line.ROOM_AA != 0)
      for (int row = 0; row < model_->rowCount(group); ++row) {
        const QModelIndex other = model_->index(row, 0, group);
        // The others are matched by the room number alone and within this group, so customers of
        // other groups with the same room keep their state.
        if (other != index && model_->Line(other).ROOM_AA == line.ROOM_AA)
          model_->setData(other, state, Qt::CheckStateRole);
      }
    // The group's box shows whether all, some or none of them are checked.
    int checked = 0;
    const int count = model_->rowCount(group);
    for (int row = 0; row < count; ++row)
      if (model_->index(row, 0, group).data(Qt::CheckStateRole).toInt() == Qt::Checked) ++checked;
    // If two sharers of one room belong to a group of five, checking one checks both, the count is
    // 2 and the group's box becomes partly checked. It turns checked at 5 and unchecked at 0.
    const Qt::CheckState group_state = checked == 0        ? Qt::Unchecked
                                       : checked == count ? Qt::Checked
                                                          : Qt::PartiallyChecked;
    model_->setData(group, group_state, Qt::CheckStateRole);
  }
  checking_ = false;
}

// ===== groups

void TForm_Groups::New_Grp_ItemClick() {
  if (!New_Grp_Item->isEnabled() || !Right(13, 16)) return;
  const QRect at = v_mc_tree->geometry();
  // A callback in links_ takes the place of the built-in editor; the same pattern is used for the
  // other editors of this window.
  if (links_.New_Group) links_.New_Group(this, at);
  else New_Group_CS(this, at, links_.Editors);
}

void TForm_Groups::Edit_Grp_ItemClick() {
  // A double click gets here without going through the action, so the item's enabled state has to
  // be tested again.
  if (!Edit_Grp_Item->isEnabled() || !Right(12, 16)) return;
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  if (selected.size() != 1) return;
  const TGroup_Line line = model_->Line(selected.first());
  if (line.Is_Customer) return;
  if (line.IS_AUTO_PMS) {
    Show_Box(Groups_Auto_PMS_Group_Text(language_), 16);
    return;
  }
  // The members are filled by position, so a change to the order of the request's fields has to be
  // followed here.
  TArrival_Group_Req group{PEOPLE_ACTION_CHANGE, line.AA, line.HMERA_IN, line.HMERA_OUT,
                           TWire_Text<QString>::To_Bytes(line.ONOMA), line.ORA_IN, line.ORA_OUT, line.IS_AUTO_PMS};
  const QRect at = Cell_Rect(selected.first());
  if (links_.Edit_Group) links_.Edit_Group(this, at, group);
  else Edit_Group_CS(this, at, group, links_.Editors);
}

void TForm_Groups::Del_Grp_ItemClick() {
  if (!Right(14, 16) || model_->rowCount() == 0) return;
  // Deleting goes by the focus and not by the selection: with a customer in focus, the group that
  // customer belongs to is the one deleted.
  const QModelIndex group = Group_Of(Focused());
  if (!group.isValid()) {
    Show_Box(Groups_Select_For_Delete_Text(language_), 16);
    return;
  }
  const TGroup_Line line = model_->Line(group);
  if (line.AA == 0) {
    Show_Box(Groups_Auto_Group_Text(language_), 16);
    return;
  }
  // A PMS group is refused here just while both PROT_SYNC and PROT_LOCK are set, whereas
  // Edit_Grp_ItemClick refuses it in any case.
  if (line.IS_AUTO_PMS && Server_Options.PROT_SYNC && Server_Options.PROT_LOCK) {
    Show_Box(Groups_Auto_PMS_Group_Text(language_), 16);
    return;
  }
  if (Ask(Groups_Delete_Group_Question(language_)) != 6) return;
  // The line stays in the tree for now; it goes when WM_GROUP_CHANGED arrives with 3. If the
  // request cannot be sent, the window closes.
  if (!Send(Encode_Arrival_Group(Group_Delete_Request(line)))) reject();
}

// ===== customers

void TForm_Groups::New_Cust_ItemClick() {
  if (!Right(13, 16)) return;
  // The checks go from the widest to the narrowest: no groups, none in focus, the group numbered
  // 0, a PMS group. The operator sees the message of the first one that applies.
  if (model_->rowCount() == 0) {
    Show_Box(Groups_First_Group_Text(language_), 16);
    return;
  }
  const QModelIndex group = Group_Of(Focused());
  if (!group.isValid()) {
    Show_Box(Groups_Select_Group_For_Cust_Text(language_), 16);
    return;
  }
  const TGroup_Line line = model_->Line(group);
  if (line.AA == 0) {
    Show_Box(Groups_Auto_Group_Text(language_), 16);
    return;
  }
  if (line.IS_AUTO_PMS) {
    Show_Box(Groups_Auto_PMS_Group_Text(language_), 16);
    return;
  }
  const QRect at = v_mc_tree->geometry();
  // floor keeps the day and drops the time of day, so 45000.75 becomes 45000. The editor takes the
  // departure before the arrival, so keep that order in both calls.
  const double departure = std::floor(line.HMERA_OUT), arrival = std::floor(line.HMERA_IN);
  if (links_.New_Cust) links_.New_Cust(this, at, line.AA, departure, arrival, line.ONOMA);
  else New_Arrival_Cust_CS(this, at, line.AA, departure, arrival, line.ONOMA, links_.Editors);
}

void TForm_Groups::Edit_Cust_ItemClick() {
  if (!Edit_Cust_Item->isEnabled() || !Right(12, 16)) return;
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  if (selected.size() != 1) return;
  const TGroup_Line line = model_->Line(selected.first());
  if (!line.Is_Customer) return;
  // Whether a customer may be edited depends on the group above it, so the parent line is read as
  // well; its name also goes to the editor.
  const TGroup_Line group = model_->Line(selected.first().parent());
  if (group.AA == 0) {
    Show_Box(Groups_Auto_Group_Text(language_), 16);
    return;
  }
  if (group.IS_AUTO_PMS) {
    Show_Box(Groups_Auto_PMS_Group_Text(language_), 16);
    return;
  }
  TArrival_Cust_Req cust{PEOPLE_ACTION_CHANGE, line.AA,      line.GROUP_AA, line.HMERA_IN, line.HMERA_OUT,
                         TWire_Text<QString>::To_Bytes(line.ONOMA), line.ATOMA, line.ROOM_AA, line.PMS_AA, line.IS_SHARE};
  const QRect at = Cell_Rect(selected.first());
  if (links_.Edit_Cust) links_.Edit_Cust(this, at, cust, group.ONOMA);
  else Edit_Arrival_Cust_CS(this, at, cust, group.ONOMA, links_.Editors);
}

void TForm_Groups::Del_Cust_ItemClick() {
  if (!Right(14, 16) || model_->rowCount() == 0) return;
  const QModelIndex focused = Focused();
  const TGroup_Line line = model_->Line(focused);
  if (!focused.isValid() || !line.Is_Customer) {
    // The text differs between no focus at all and the focus on a group.
    Show_Box(Groups_Select_Cust_Text(focused.isValid(), language_), 16);
    return;
  }
  if (Ask(Groups_Delete_Cust_Question(line.ONOMA, language_)) != 6) return;
  if (!Send(Encode_Arrival_Cust(Cust_Delete_Request(line)))) reject();
}

// ===== moves

void TForm_Groups::Move_Group(int tag) {
  // The last answer is wiped first, so that an old error does not stay beside a new attempt.
  Show_Answer(QString(), false);
  if (!Right(15, 64)) return;
  if (links_.Connected && !links_.Connected()) {
    Show_Answer(Groups_Connection_Lost_Text(language_), true);
    return;
  }
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  // The first selected row names the group, and a selected customer stands for the group it is in.
  const QModelIndex group = selected.isEmpty() ? QModelIndex() : Group_Of(selected.first());
  if (!group.isValid()) {
    Show_Answer(Groups_Select_Group_Text(language_), true);
    return;
  }
  const TGroup_Line line = model_->Line(group);
  if (model_->rowCount(model_->index(group.row(), 0)) == 0) return;
  Bar1->setValue(0);
  if (Ask(Groups_Move_Question(line.ONOMA, language_)) != 6) return;
  // The number is kept because sorting moves the rows and the index in group may then point
  // elsewhere; the group is looked up again by it.
  const int32_t group_aa = line.AA;
  model_->sort(3, Qt::AscendingOrder);
  // The remembered order follows the sort just made, so the next click on the room column reverses
  // it.
  sort_column_ = 3;
  sort_order_ = Qt::AscendingOrder;
  std::vector<int32_t> customers;
  // Checked customers without a room are passed over, so the bar's maximum counts the requests to
  // be sent and not the check marks.
  for (const TGroup_Line& cust : model_->Checked_Customers(model_->Group_Index(group_aa)))
    if (cust.ROOM_AA > 0) customers.push_back(cust.AA);
  // A maximum of 0 would turn the bar into an endless busy display, so an empty list still gets 1.
  // The size has to be read before the list is moved away below.
  Bar1->setMaximum(std::max<int>(1, static_cast<int>(customers.size())));
  move_ = std::make_unique<TGroup_Move>(std::move(customers), tag == 1);
  // This comes after move_ is set, because the menu is switched off by its presence.
  Set_Item_States();
  Move_Step();
}

void TForm_Groups::Move_Step() {
  if (!move_) return;
  // Requests go one after the other until a pause is due; answers and records are
  // applied by the event loop during the pause.
  TArrival_Check_In_Req request;
  while (move_->Next(request)) {
    Bar1->setValue(move_->Sent());
    // One failed send ends the whole move; the customers still waiting are not tried.
    if (!Send(Encode_Arrival_Check_In(request))) {
      move_->Stop();
      break;
    }
    if (move_->Pause_After()) {
      Move_Timer->start();
      // move_ stays alive over the pause, and the timer's next call goes on with the following
      // customer. When the pause falls after the last one, that call finds nothing more to send
      // and ends the move.
      return;
    }
  }
  End_Move();
}

void TForm_Groups::End_Move() {
  Move_Timer->stop();
  // move_ has to be dropped before the item states are worked out, or the move menu would stay
  // off.
  move_.reset();
  Set_Item_States();
}

void TForm_Groups::Move_Customer(int tag, int32_t cust_aa) {
  if (tag != 1 && tag != 2) return;
  Show_Answer(QString(), false);
  if (!Right(15, 64)) return;
  if (links_.Connected && !links_.Connected()) {
    Show_Answer(Groups_Connection_Lost_Text(language_), true);
    return;
  }
  const TGroup_Line line = model_->Line(Focused());
  // The menu ran its own event loop, in which messages may have changed the tree or the focus. The
  // line is therefore read again and must still be the customer the menu was opened for.
  if (!line.Is_Customer || line.ROOM_AA == 0 || line.AA != cust_aa) return;
  const TRoom* room = Get_Room_By_AA(line.ROOM_AA);
  if (!room) return;
  TCust_Move_Facts facts;
  facts.Prot_Sync = Server_Options.PROT_SYNC;
  facts.PMS_AA = line.PMS_AA;
  facts.Room_PMS = room->State(DS_PMS_ENABLED);
  // A room counts as clean when it does not need cleaning and its status is 6; either test failing
  // makes it not clean.
  facts.Room_Clean = !room->State(DS_NEED_CLEAN) && room->CLEAN_ROOM_STATUS == 6;
  facts.Ignore_Clean = tag == 1;
  int icon = 64;
  // An empty text means that the move may go on. The icon starts at 64 and is passed by address,
  // so the refusal can come with another one.
  const QString refusal = Cust_Move_Refusal(facts, language_, &icon);
  if (!refusal.isEmpty()) {
    Show_Box(refusal, icon);
    return;
  }
  // The station's verdict is not known yet at this point; a WM_GROUP_MOVE_ANSWER message puts it
  // in the answer label.
  Send(Encode_Arrival_Check_In({line.AA, tag == 1}));
}

// ===== keys

void TForm_Groups::Write_Key_Item(int slot) {
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  // Slots count from 1 to 7 and the arrays from 0, so slot 3 is element 2.
  if (!wr_key_item[static_cast<std::size_t>(slot - 1)]->isEnabled() || selected.size() != 1) return;
  const TGroup_Line line = model_->Line(selected.first());
  if (!line.Is_Customer) return;
  // Being the leader can only be judged against the others, so the customers of the same group are
  // passed along.
  if (Cust_Not_Leader(line, model_->Customers(selected.first().parent()))) {
    Show_Box(Groups_Leader_Text(language_), 64);
    return;
  }
  if (links_.Write_Key) links_.Write_Key(line.ROOM_AA, line.ATOMA, slot, line.AA);
}

void TForm_Groups::Clone_Key_Item(int slot) {
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  if (!wr_clone_item[static_cast<std::size_t>(slot - 1)]->isEnabled() || selected.size() != 1) return;
  const TGroup_Line line = model_->Line(selected.first());
  if (!line.Is_Customer) return;
  const int32_t key_id = line.KEYS[static_cast<std::size_t>(slot - 1)];
  // A key number of 0 marks an empty slot, which gives nothing to clone. The code passed on below
  // comes from the same element as the number, so the two stay a pair.
  if (key_id == 0) {
    Show_Box(Groups_No_Key_To_Clone_Text(language_), 64);
    return;
  }
  if (links_.Clone_Key) links_.Clone_Key(line.ATOMA, slot, key_id, line.Key_Codes[static_cast<std::size_t>(slot - 1)]);
}

void TForm_Groups::Erase_Key_Item(int slot) {
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  if (!del_key_item[static_cast<std::size_t>(slot - 1)]->isEnabled() || selected.size() != 1) return;
  const TGroup_Line line = model_->Line(selected.first());
  if (!line.Is_Customer) return;
  Show_Answer(QString(), false);
  // An empty slot ends here, before the operator is asked about a key that is not there.
  if (line.KEYS[static_cast<std::size_t>(slot - 1)] == 0) return;
  if (Ask(Groups_Erase_Key_Question(slot, line.ONOMA, language_)) != 6) return;
  Send(Encode_Arrival_Key(Cust_Erase_Key_Request(line.AA, slot)));
}

// ===== the group's list

bool TForm_Groups::Group_List_Of(TGroup_Line& group, std::vector<TGroup_List_Row>& rows) {
  CoolHint1->hide();
  QModelIndex focused = Focused();
  const QModelIndexList selected = v_mc_tree->selectionModel()->selectedRows();
  // Without a focus a single selected row takes its place and gets the focus; with several
  // selected rows and no focus, the operator is asked to select a group.
  if (!focused.isValid() && selected.size() == 1) {
    focused = selected.first();
    Focus_Line(focused);
  }
  const QModelIndex index = Group_Of(focused);
  if (!index.isValid()) {
    Show_Box(Groups_Select_Group_First_Text(language_), 16);
    return false;
  }
  // The caller's group and rows are written after the checks have passed, so on false they are
  // left as they were.
  group = model_->Line(index);
  rows.clear();
  for (const TGroup_Line& cust : model_->Customers(index))
    rows.push_back(Group_List_Row(cust.ONOMA, cust.Room_Label, cust.IS_SHARE));
  return true;
}

void TForm_Groups::Save_Group_List(bool csv) {
  TGroup_Line line;
  std::vector<TGroup_List_Row> rows;
  if (!Group_List_Of(line, rows)) return;
  // The refusal depends on the number of rows, so it can be asked for just after the list is built
  // and before the operator has to choose a file.
  const QString refusal = Groups_List_Refusal_Text(rows.size(), TGroup_List_Use::Save, language_);
  if (!refusal.isEmpty()) {
    Show_Box(refusal, 16);
    return;
  }
  // The folder and the name are the operator's; the group's name is never part of a path.
  const QString path = links_.Choose_File ? links_.Choose_File(Group_List_File_Base(line.HMERA_IN),
                                                               csv ? QStringLiteral("csv") : QStringLiteral("txt"))
                                          : QString();
  // The path is empty when there is no file chooser or when it returned none, and then nothing is
  // written.
  if (path.isEmpty()) return;
  Save_Group_List_File(path, csv ? TGroup_List_Format::Csv : TGroup_List_Format::Txt, line.ONOMA, rows);
}

void TForm_Groups::PrintGroup_ItemClick() {
  TGroup_Line line;
  std::vector<TGroup_List_Row> rows;
  if (!Group_List_Of(line, rows)) return;
  const QString refusal = Groups_List_Refusal_Text(rows.size(), TGroup_List_Use::Print, language_);
  if (!refusal.isEmpty()) {
    Show_Box(refusal, 64);
    return;
  }
  // The template the station served as "GROUPS.FRF"; without it nothing is shown.
  TTemplate_Report report;
  if (!report.Load(QDir(Program_Folder).filePath(QLatin1String(Group_List_Template)), nullptr)) return;
  report.Set_Row_Count(static_cast<int>(rows.size()));
  const QString group_name = line.ONOMA;
  // The function holds references to two locals of this method, so neither it nor the report may
  // be kept after the method returns.
  report.OnGetValue = [&rows, &group_name](const QString& name, int row, QString& value) {
    return Group_List_Value(name, row, group_name, rows, value);
  };
  if (!report.Prepare()) return;
  if (links_.Show_Report) links_.Show_Report(report.Prepared());
  else Preview_Report(report.Prepared());
}

// ===== messages

intptr_t TForm_Groups::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // Numbers travel in wider message parameters. Going through 32 unsigned bits brings back the
  // sign, so 0xFFFFFFFF becomes -1 again.
  const auto group_aa = static_cast<int32_t>(static_cast<uint32_t>(wParam));
  const auto aa = static_cast<int32_t>(lParam);
  switch (msg) {
    case WM_GROUP_CUST_ADDED: {
      const QModelIndex group = model_->Group_Index(group_aa);
      if (!group.isValid()) break;
      // cust points into the shared list, so the lock has to be held until the line has been made
      // from it. A record that is already gone again adds no line.
      std::lock_guard lock(Groups_List.Lock);
      if (const TArrival_Cust_Rec* cust = Find_Arrival_Cust_In_Group(group_aa, aa)) {
        model_->Append_Cust(group, Cust_Line_Of(*cust));
        v_mc_tree->expand(group);
      }
      break;
    }
    case WM_GROUP_CUST_CHANGED: {
      const QModelIndex line = model_->Cust_Index(model_->Group_Index(group_aa), aa);
      if (!line.isValid()) break;
      std::lock_guard lock(Groups_List.Lock);
      if (const TArrival_Cust_Rec* cust = Find_Arrival_Cust_In_Group(group_aa, aa)) {
        model_->Set_Line(line, Cust_Line_Of(*cust));
        Set_Item_States();
      }
      break;
    }
    case WM_GROUP_CUST_DELETED: {
      const QModelIndex line = model_->Cust_Index(model_->Group_Index(group_aa), aa);
      // Just a row is taken out and no record is read, so the list's lock is not needed here.
      if (line.isValid()) model_->removeRow(line.row(), line.parent());
      break;
    }
    case WM_GROUP_CHANGED: {
      // A deletion is handled before the record is looked up, since a group that is no longer in
      // the list would end at the null test below and its line would stay.
      if (lParam == 3) {
        const QModelIndex line = model_->Group_Index(group_aa);
        if (!line.isValid()) break;
        // After the removal the next group moves up into the same row. Of three groups, deleting
        // row 1 focuses row 1 again, deleting row 2 focuses row 1, and deleting the sole group
        // gives -1, which means no focus.
        const int next = line.row() + 1 < model_->rowCount() ? line.row() : line.row() - 1;
        model_->removeRow(line.row());
        if (next >= 0 && next < model_->rowCount()) {
          Focus_Line(model_->index(next, 0));
          v_mc_tree->selectionModel()->select(model_->index(next, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        break;
      }
      std::lock_guard lock(Groups_List.Lock);
      const TGroup_Rec* group = Get_Group_By_AA(group_aa);
      if (!group) break;
      // An lParam of 1 adds the group and 2 renews its line; any other value changes nothing.
      if (lParam == 1) {
        model_->Append_Group(Group_Line_Of(*group));
      } else if (lParam == 2) {
        const QModelIndex line = model_->Group_Index(group_aa);
        if (line.isValid()) model_->Set_Line(line, Group_Line_Of(*group));
      }
      break;
    }
    case WM_GROUP_MOVE_ANSWER: {
      // For this message wParam carries the answer code and not a group number. Codes 0 to 8 are
      // shown, all but 0 in red, and others are ignored.
      const auto code = static_cast<int32_t>(static_cast<uint32_t>(wParam));
      if (code >= 0 && code <= 8) Show_Answer(Groups_Answer_Text(code, language_), code != 0);
      break;
    }
    case WM_CLOSE_NOW:
      // An open group or customer editor is told to close before this window goes, since both are
      // opened from here.
      if (Window_Open(WIN_GROUP)) PostMessage(Window_Of(WIN_GROUP), WM_CLOSE_NOW, 0, 0);
      if (Window_Open(WIN_ARRIVAL_CUST)) PostMessage(Window_Of(WIN_ARRIVAL_CUST), WM_CLOSE_NOW, 0, 0);
      reject();
      break;
    default: break;
  }
  return 0;
}

void TForm_Groups::Info_ItemClick() {
  const TGroup_Line line = model_->Line(Focused());
  // Besides the enabled item this needs a customer in focus and both notice switches on; otherwise
  // the click does nothing.
  if (!Info_Item->isEnabled() || !line.Is_Customer || !Server_Options.MINIMA_SHO || !Minima_Show) return;
  if (links_.Show_Notice) links_.Show_Notice(line.ROOM_AA, line.ONOMA, line.ON_HOLD, std::floor(line.HMERA_IN));
}

void TForm_Groups::Wheel_Step(bool down) {
  const QModelIndex at = Focused();
  if (!at.isValid()) return;
  const QModelIndex parent = at.parent();
  QModelIndex next;
  if (down) {
    // Going down follows the tree as it reads: a group leads to its first customer, a customer to
    // the next one, and the last customer to the next group.
    if (!parent.isValid() && model_->rowCount(at) > 0) next = model_->index(0, 0, at);
    else if (at.row() + 1 < model_->rowCount(parent)) next = model_->index(at.row() + 1, 0, parent);
    else if (parent.isValid() && parent.row() + 1 < model_->rowCount()) next = model_->index(parent.row() + 1, 0);
  } else {
    const QModelIndex before = at.row() > 0 ? model_->index(at.row() - 1, 0, parent) : QModelIndex();
    // Going up from a group enters the previous group at its last customer: with 3 customers
    // there, at row 2. From a first customer the step leads to its own group.
    if (!parent.isValid() && before.isValid() && model_->rowCount(before) > 0)
      next = model_->index(model_->rowCount(before) - 1, 0, before);
    else if (before.isValid()) next = before;
    else if (parent.isValid()) next = parent;
  }
  // At the first and the last line there is nowhere to go, and the focus stays.
  if (!next.isValid()) return;
  Focus_Line(next);
  // The row is selected along with the focus and replaces any other selection, because the edit
  // and key actions want exactly one selected row.
  v_mc_tree->selectionModel()->select(next, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  v_mc_tree->scrollTo(next);
}

bool TForm_Groups::Show_Room_Balloon(const QModelIndex& index) {
  const TGroup_Line line = model_->Line(index);
  // The balloon is for one customer with a rented room; with several rows selected or any other
  // line it does not appear and the result is false.
  if (v_mc_tree->selectionModel()->selectedRows().size() > 1 || !line.Is_Customer || line.ROOM_AA <= 0 ||
      !line.Room_Rented)
    return false;
  const TRoom* room = Get_Room_By_AA(line.ROOM_AA);
  if (!room) return false;
  QString text = Room_Balloon_Text(Room_Number_Text(room), room->CUSTOMER_NAME, room->State(DS_STAFF_OWNER),
                                   room->HMERA_RENTED, room->HMERA_TO_FREE, language_);
  // The text comes with its own colour names and carriage returns; the label shows rich text, so
  // they become names Qt knows and line breaks.
  text.replace(QStringLiteral("clBlue"), QStringLiteral("blue"));
  text.replace(QStringLiteral("clRed"), QStringLiteral("red"));
  text.replace(QStringLiteral("clGreen"), QStringLiteral("green"));
  text.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
  CoolHint1->setText(text);
  // The label has to take its new size before it is moved, because its width is used to put it to
  // the left of the cell.
  CoolHint1->adjustSize();
  const QRect cell = v_mc_tree->visualRect(index);
  const QPoint corner = v_mc_tree->viewport()->mapToGlobal(cell.topLeft());
  // top minus bottom is one less than the height, negated: a cell from 100 to 119 gives -19, so
  // the balloon starts 19 pixels above the cell.
  CoolHint1->move(corner.x() - CoolHint1->width(), corner.y() + cell.top() - cell.bottom());
  CoolHint1->show();
  return true;
}

bool TForm_Groups::eventFilter(QObject* watched, QEvent* event) {
  if (watched == v_mc_tree->viewport() && event->type() == QEvent::Wheel) {
    CoolHint1->hide();
    // A negative vertical angle means the wheel was turned towards the user, which steps down one
    // line.
    Wheel_Step(static_cast<QWheelEvent*>(event)->angleDelta().y() < 0);
    return true;  // the tree itself does not scroll
  }
  // A left click hides the balloon but is not used up, so the tree still selects the line under
  // it.
  if ((watched == v_mc_tree->viewport() || watched == CoolHint1) && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    CoolHint1->hide();
  return TDialogBase::eventFilter(watched, event);
}

void TForm_Groups::keyPressEvent(QKeyEvent* event) {
  // Read before the balloon is hidden below: with it showing, the first Esc takes away just the
  // balloon and a second one closes the window.
  const bool balloon = CoolHint1->isVisible();
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::AltModifier) CoolHint1->hide();
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    if (!balloon) reject();
    return;
  }
  // Alt+F11 shows the same preview as "Print": there is no report designer.
  if (event->key() == Qt::Key_F11 && event->modifiers() == Qt::AltModifier) {
    PrintGroup_ItemClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_Groups::showEvent(QShowEvent* event) {
  Load_Tree();
  // The handle is entered after the tree is loaded, so whoever looks up WIN_GROUPS finds this
  // window with its lines in place.
  Window_Handles[WIN_GROUPS] = handle();
  TDialogBase::showEvent(event);
}

void TForm_Groups::done(int result) {
  // accept and reject both end in done, so a move still running stops here however the dialog is
  // closed, and its remaining customers are not sent.
  if (move_) End_Move();
  if (Window_Of(WIN_GROUPS) == handle()) Window_Handles[WIN_GROUPS] = No_Window;
  TDialogBase::done(result);
}

void Show_Groups_Form_CS(QWidget* parent, const QRect& rect, const TGroups_Links& links) {
  TForm_Groups form(links, parent);
  // Without a parent or with an empty rectangle the window keeps its default place. exec then
  // blocks until it is closed, and the form goes with this function.
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 0);
  form.exec();
}

}  // namespace zento::ws
