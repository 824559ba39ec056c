/*
 * Runs a modal list of terminals whose tree rows each carry a pointer to their terminal in column
 * 0, with a null pointer for the first row. Constructing the dialog builds the widgets, connects
 * the signals and fills the tree; from then on, focus changes decide which PIN buttons are
 * enabled. Button handlers take the focused row's pointer, let the logic functions change the
 * database and the shared lists, and touch the tree only after those report success. The choice
 * reaches the module row on OK alone, while deletions and PIN changes take effect at once and
 * outlast a cancelled dialog.
 */
#include "devicewindows/form_select_terminal.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/terminals.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "devicewindows/device_window_icons.h"
#include "devicewindows/form_change_pin.h"
#include "devicewindows/form_select_terminal_logic.h"
#include "devicewindows/form_xport_data_logic.h"

namespace zento {

namespace {

// The role in column 0 that holds a row's TTerminal_Rec pointer as void*. Reading it back must
// cast to the same type, and null marks the row of this computer.
constexpr int Terminal_Role = Qt::UserRole + 1;

TRxSpeedButton* Terminal_Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setFixedSize(100, 28);
  return button;
}

}  // namespace

TForm_Select_Terminal::TForm_Select_Terminal(QWidget* parent, TXport_Row* row, bool read_only,
                                             const QString& this_computer, bool management)
    : TDialogBase(parent), row_(row), this_computer_(this_computer), read_only_(read_only) {
  setObjectName(QStringLiteral("Form_Select_Terminal"));
  setModal(true);
  const int language = Active_Language();
  setWindowTitle(Select_Terminal_Title(row != nullptr));
  // The row's present host becomes the initial choice, so Fill can focus it. Without a row the
  // choice stays 0, which matches no terminal and leaves the first row focused.
  if (row) choice_ = row->Terminal;
  auto* column = new QVBoxLayout(this);
  Tree = new QTreeWidget(this);
  Tree->setObjectName(QStringLiteral("Terminals_Tree"));
  Tree->setHeaderLabels(Select_Terminal_Columns(language));
  Tree->setRootIsDecorated(false);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Tree->setSelectionMode(QAbstractItemView::SingleSelection);
  Tree->setColumnWidth(0, 30);
  Tree->setColumnWidth(1, 110);
  Tree->setColumnWidth(2, 130);
  Tree->setColumnWidth(3, 150);
  Tree->setColumnWidth(4, 90);
  Tree->setColumnWidth(5, 60);
  Tree->setColumnWidth(6, 50);
  Tree->setColumnWidth(7, 110);
  Tree->setMinimumSize(760, 220);
  column->addWidget(Tree);
  const TSelect_Terminal_Texts texts = Select_Terminal_Texts(language);
  auto* buttons = new QHBoxLayout;
  Btn_New_PIN = Terminal_Button(this, "Btn_New_PIN", texts.new_pin);
  Btn_Remove_PIN = Terminal_Button(this, "Btn_Remove_PIN", texts.remove_pin);
  Btn_Delete = Terminal_Button(this, "Btn_Delete", texts.remove);
  Btn_OK = Terminal_Button(this, "Btn_OK", texts.ok);
  Btn_Close = Terminal_Button(this, "Btn_Close", texts.close);
  buttons->addWidget(Btn_New_PIN);
  buttons->addWidget(Btn_Remove_PIN);
  buttons->addWidget(Btn_Delete);
  buttons->addStretch();
  buttons->addWidget(Btn_OK);
  buttons->addWidget(Btn_Close);
  column->addLayout(buttons);
  Btn_Delete->setVisible(management);
  // Visibility doubles as permission here: the double click and Enter test whether OK is visible
  // before acting, and the Delete handler tests its own button likewise.
  Btn_OK->setVisible(row != nullptr && !read_only);
  Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
  Btn_Close->OnClick = [this](QObject*) { reject(); };
  Btn_Delete->OnClick = [this](QObject*) { Btn_DeleteClick(); };
  Btn_New_PIN->OnClick = [this](QObject*) { Btn_New_PINClick(); };
  Btn_Remove_PIN->OnClick = [this](QObject*) { Btn_Remove_PINClick(); };
  // Connected ahead of Fill, which needs Tree and both PIN buttons to exist because moving the
  // current row runs Focus_Changed.
  connect(Tree, &QTreeWidget::currentItemChanged, this, [this] { Focus_Changed(); });
  connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (Btn_OK->isVisible()) Btn_OKClick();
  });
  Fill();
}

TForm_Select_Terminal::~TForm_Select_Terminal() = default;

// Writes all of a row's cells, its icon and its pointer, so it serves new rows as well as a row
// whose PIN has just changed. A null terminal gives the texts of this computer.
void TForm_Select_Terminal::Fill_Row(QTreeWidgetItem* item, TTerminal_Rec* terminal) {
  const int language = Active_Language();
  const QStringList texts =
      terminal ? Terminal_Row_Texts(*terminal, language) : This_Computer_Row_Texts(this_computer_, language);
  for (int i = 0; i < texts.size(); ++i) item->setText(i, texts[i]);
  item->setIcon(0, Terminal_Icon_Picture(Terminal_Icon(terminal)));
  item->setData(0, Terminal_Role, QVariant::fromValue(static_cast<void*>(terminal)));
  QFont small = Tree->font();
  // One point smaller than the tree's font, for example 9 becomes 8. The floor of 1 is there
  // because Qt takes only sizes above zero.
  small.setPointSize(std::max(1, small.pointSize() - 1));
  item->setFont(7, small);
}

void TForm_Select_Terminal::Fill() {
  Tree->clear();
  auto* first = new QTreeWidgetItem(Tree);
  Fill_Row(first, nullptr);
  QTreeWidgetItem* chosen = first;
  {
    // The list stays locked while its records are read into rows. The block ends before the focus
    // moves, so the signal handlers run without this lock.
    TMyThreadList<TTerminal_Rec>::ListGuard guard(Terminals_List);
    for (TTerminal_Rec* terminal : guard.list()) {
      auto* item = new QTreeWidgetItem(Tree);
      Fill_Row(item, terminal);
      // A choice of 0 means this computer and must not be compared with terminals. If no terminal
      // has the chosen PC_IP, the first row set above stays chosen.
      if (choice_ != 0 && terminal->PC_IP == choice_) chosen = item;
    }
  }
  Tree->setCurrentItem(chosen);
  Tree->scrollToItem(chosen);
  Tree->setFocus();
  Focus_Changed();
}

TTerminal_Rec* TForm_Select_Terminal::Focused_Terminal() const {
  const QTreeWidgetItem* item = Tree->currentItem();
  return item ? static_cast<TTerminal_Rec*>(item->data(0, Terminal_Role).value<void*>()) : nullptr;
}

// Is_PIN_Terminal is tested before Has_PIN because it also rejects the null pointer of this
// computer's row.
void TForm_Select_Terminal::Focus_Changed() {
  TTerminal_Rec* terminal = Focused_Terminal();
  Btn_New_PIN->setEnabled(Is_PIN_Terminal(terminal));
  Btn_Remove_PIN->setEnabled(Is_PIN_Terminal(terminal) && terminal->Has_PIN());
}

// Shows the message itself, so callers only have to return. They test it last, which keeps the
// message away from clicks that would do nothing anyway.
bool TForm_Select_Terminal::Database_Ready() const {
  if (DB_INIT && dm1 != nullptr) return true;
  const int language = Active_Language();
  Msg_Box(Lang_Table_Of(language)[115], Lang_Table_Of(language)[2], Msg_Icon_Info);
  return false;
}

void TForm_Select_Terminal::Btn_OKClick() {
  if (read_only_ || !row_) return;
  // Single selection gives at most one item. An empty selection is treated like the first row:
  // both leave terminal null and make the choice 0.
  const QList<QTreeWidgetItem*> selected = Tree->selectedItems();
  TTerminal_Rec* terminal = nullptr;
  if (selected.size() == 1)
    terminal = static_cast<TTerminal_Rec*>(selected[0]->data(0, Terminal_Role).value<void*>());
  choice_ = terminal ? terminal->PC_IP : 0;
  Apply_Terminal_Choice(*row_, choice_);
  accept();
}

void TForm_Select_Terminal::Btn_DeleteClick() {
  if (!Btn_Delete->isVisible()) return;
  QTreeWidgetItem* item = Tree->currentItem();
  TTerminal_Rec* terminal = Focused_Terminal();
  if (!item || !terminal || !Database_Ready()) return;
  // Copied now because a successful Delete_Terminal_Entry frees the record, after which terminal
  // must not be read.
  const uint32_t pc_ip = terminal->PC_IP;
  if (!Delete_Terminal_Entry(terminal)) {
    const int language = Active_Language();
    Msg_Box(Lang_Table_Of(language)[115], Lang_Table_Of(language)[2], Msg_Icon_Info);
    return;
  }
  // The deleted terminal can no longer be the choice, so a later Fill falls back to the first row.
  if (choice_ == pc_ip) choice_ = 0;
  const int at = Tree->indexOfTopLevelItem(item);
  // Taking the item out of the tree passes its ownership to this code, hence the delete.
  delete Tree->takeTopLevelItem(at);
  // The focus goes to the row above: deleting row 3 of rows 0 to 4 focuses row 2.
  const int focus = at > 0 ? at - 1 : 0;
  if (QTreeWidgetItem* next = Tree->topLevelItem(std::min(focus, Tree->topLevelItemCount() - 1))) {
    Tree->setCurrentItem(next);
  }
  changed_ = true;
  Focus_Changed();
}

void TForm_Select_Terminal::Btn_New_PINClick() {
  QTreeWidgetItem* item = Tree->currentItem();
  TTerminal_Rec* terminal = Focused_Terminal();
  if (!item || !Is_PIN_Terminal(terminal) || !Database_Ready()) return;
  const QRect cell = Tree->visualItemRect(item).adjusted(0, 0, 0, 0);
  QString pin;
  if (!Enter_PIN(this, QRect(Tree->mapTo(this, cell.topLeft()), cell.size()), pin)) return;
  const bool saved = Give_Terminal_PIN(terminal, pin);
  // The entered digits are overwritten in this variable as soon as the call returns, whether or
  // not the PIN was saved.
  pin.fill(QLatin1Char('0'));
  if (!saved) {
    const int language = Active_Language();
    Msg_Box(Lang_Table_Of(language)[115], Lang_Table_Of(language)[2], Msg_Icon_Info);
    return;
  }
  // Give_Terminal_PIN has updated the record, so redrawing this one row is enough. The focus has
  // not moved, so the buttons need the explicit call below.
  Fill_Row(item, terminal);
  Focus_Changed();
}

void TForm_Select_Terminal::Btn_Remove_PINClick() {
  QTreeWidgetItem* item = Tree->currentItem();
  TTerminal_Rec* terminal = Focused_Terminal();
  if (!item || !Is_PIN_Terminal(terminal) || !terminal->Has_PIN() || !Database_Ready()) return;
  if (!Remove_Terminal_PIN(terminal)) {
    const int language = Active_Language();
    Msg_Box(Lang_Table_Of(language)[115], Lang_Table_Of(language)[2], Msg_Icon_Info);
    return;
  }
  Fill_Row(item, terminal);
  Focus_Changed();
}

// Enter and Escape are accepted even when their button is hidden or disabled, so the base dialog
// never applies its own handling to them.
void TForm_Select_Terminal::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (Btn_OK->isVisible()) Btn_OKClick();
      event->accept();
      return;
    case Qt::Key_Escape:
      if (Btn_Close->isEnabled()) reject();
      event->accept();
      return;
    default: TDialogBase::keyPressEvent(event);
  }
}

bool Select_Terminal(QWidget* owner, const QRect& rect, TXport_Row* row, bool read_only,
                     const QString& this_computer, bool management) {
  TForm_Select_Terminal form(owner, row, read_only, this_computer, management);
  form.adjustSize();
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  const bool ok = form.exec() == QDialog::Accepted;
  // Management mode reports deletions however the dialog was closed, since they were already made
  // by then.
  return management ? form.Changed() : ok;
}

}  // namespace zento
