/*
 * Builds the modal window for finding and setting up the modules and connects it to a TXport_Setup
 * session, which holds the rows, counters and chosen address. Clicks and ticks are passed to the
 * session; the session reports back through its hooks, and these redraw the tree, the counters and
 * the enabled state. Tree item i has to show session row i, so sorting is done in the session and
 * the tree is refilled afterwards. The constructor needs the session before it calls Build, and
 * the session is closed once, either in done or in the destructor.
 */
#include "devicewindows/form_xport_data.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "components/msg_box.h"
#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/routines/address_routines.h"
#include "devicewindows/device_window_icons.h"
#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_set_ip.h"
#include "devicewindows/form_xport_data_logic.h"
#include "devicewindows/xport_setup_socket.h"
#include "platform/local_addresses.h"

namespace zento {

namespace {

// Column 0 of a tree item keeps the address of its session row under this role, so Redraw_Rows can
// find the focused module again after the rows have changed places.
constexpr int Row_Role = Qt::UserRole + 1;

// The machine's addresses are turned into text and filtered by Xport_Usable_Addresses. The list
// may come back empty; the session then has no chosen index and broadcasts nothing.
QStringList Local_Address_Texts() {
  QList<Tip_and_subnet> list;
  Fill_IP_List(list, false);
  QStringList texts;
  for (const Tip_and_subnet& entry : list) texts << IP_Int_To_Str(entry.address);
  return Xport_Usable_Addresses(texts);
}

TRxSpeedButton* Panel_Button(QWidget* parent, const char* name, const QString& caption, const QString& hint = {}) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->SetCaption(caption);
  button->setToolTip(hint);
  button->setFixedSize(170, 26);
  return button;
}

}  // namespace

// A port passed in stays the caller's and must outlive the window, because closing the session
// also closes the port. With no port given, the window creates a real socket and owns it through
// own_port_.
TForm_Xport_data::TForm_Xport_data(QWidget* parent, TXport_Setup_Port* port, const QStringList* addresses)
    : TDialogBase(parent) {
  setObjectName(QStringLiteral("Form_Xport_data"));
  setModal(true);
  if (!port) {
    auto* socket = new TXport_Setup_Socket;
    own_port_.reset(socket);
    port = socket;
  }
  session_ = std::make_unique<TXport_Setup>(*port, addresses ? *addresses : Local_Address_Texts());
  // The session takes the port by reference, so the socket has to exist first and learns of its
  // session only here. For a caller's port own_port_ is empty, the cast gives null and nothing is
  // attached.
  if (auto* socket = dynamic_cast<TXport_Setup_Socket*>(own_port_.get())) socket->Attach(session_.get());
  Build();
  TXport_Setup::THooks& hooks = session_->Hooks;
  hooks.Message = [](const QString& text, const QString& caption, int flags) { Msg_Box(text, caption, flags); };
  hooks.Controls = [this](bool enabled) { Set_Controls(enabled); };
  hooks.Rows_Changed = [this](int row) { Redraw_Rows(row); };
  hooks.Counters_Changed = [this] { Redraw_Counters(); };
  // The session's rows are already gone when this runs, so the redraw removes the items that still
  // carry addresses of destroyed rows. Unticking in code emits no clicked signal, so
  // Apply_Select_All is not run.
  hooks.Cleared = [this] {
    Select_All_Check->setChecked(false);
    Redraw_Rows();
  };
}

// Closes the session only if done has not done so. The published handle is cleared only while it
// is still this session's. Members die in reverse order of declaration, the session before the
// socket, so the socket must let go of its session pointer here.
TForm_Xport_data::~TForm_Xport_data() {
  if (!closed_) session_->Close();
  if (Xport_Data_Window_Handle == session_->handle()) Xport_Data_Window_Handle = No_Window;
  if (auto* socket = dynamic_cast<TXport_Setup_Socket*>(own_port_.get())) socket->Attach(nullptr);
}

void TForm_Xport_data::Build() {
  const int language = Active_Language();
  const TXport_Data_Texts texts = Xport_Data_Texts(language);
  setWindowTitle(Xport_Data_Caption(language));
  auto* main = new QHBoxLayout(this);
  X_Tree = new QTreeWidget(this);
  X_Tree->setObjectName(QStringLiteral("X_Tree"));
  X_Tree->setHeaderLabels(Xport_Column_Titles(language));
  X_Tree->setRootIsDecorated(false);
  X_Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  X_Tree->setSelectionMode(QAbstractItemView::SingleSelection);
  // Header clicks go to Sort_By_Column in the session. The tree's own sorting stays off, since it
  // would break the match between item index and row index.
  X_Tree->header()->setSectionsClickable(true);
  X_Tree->header()->setSortIndicatorShown(false);
  // One width for each column. They add up to 750, which leaves 20 pixels of the minimum width of
  // 770 set below.
  const int widths[] = {130, 130, 110, 110, 60, 60, 30, 120};
  for (int i = 0; i < 8; ++i) X_Tree->setColumnWidth(i, widths[i]);
  X_Tree->setMinimumSize(770, 380);
  // Return and Enter reach the focused tree before the dialog, so eventFilter has to catch them
  // there to open the row's dialog.
  X_Tree->installEventFilter(this);
  main->addWidget(X_Tree, 1);

  Button_Panel = new QWidget(this);
  Button_Panel->setObjectName(QStringLiteral("Button_Panel"));
  auto* panel = new QVBoxLayout(Button_Panel);
  panel->setContentsMargins(0, 0, 0, 0);
  Address_Label = new TMyJvHTLabel(Button_Panel);
  Address_Label->setObjectName(QStringLiteral("Address_Label"));
  Address_Label->setToolTip(texts.address_hint);
  Address_Label->setCursor(Qt::PointingHandCursor);
  // The label has no click handler of its own here; eventFilter turns a mouse release on it into a
  // change of address.
  Address_Label->installEventFilter(this);
  // The labels of the panel keep the height of their text however tall the window is.
  Address_Label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  panel->addWidget(Address_Label);
  Search_Devices_Btn = Panel_Button(Button_Panel, "Search_Devices_Btn", texts.search);
  Search_All_Check = new QCheckBox(texts.search_all, Button_Panel);
  Search_All_Check->setObjectName(QStringLiteral("Search_All_Check"));
  Search_All_Check->setToolTip(texts.search_all_hint);
  Select_All_Check = new QCheckBox(texts.select_all, Button_Panel);
  Select_All_Check->setObjectName(QStringLiteral("Select_All_Check"));
  Inverse_Btn = Panel_Button(Button_Panel, "Inverse_Btn", texts.inverse);
  Set_Com_Selected_Btn = Panel_Button(Button_Panel, "Set_Com_Selected_Btn", texts.set, texts.set_hint);
  Reset_Btn = Panel_Button(Button_Panel, "Reset_Btn", texts.reset, texts.reset_hint);
  Lock_Btn = Panel_Button(Button_Panel, "Lock_Btn", texts.lock);
  Unlock_Btn = Panel_Button(Button_Panel, "Unlock_Btn", texts.unlock);
  Terminals_Btn = Panel_Button(Button_Panel, "Terminals_Btn", texts.terminals);
  Btn_Clear = Panel_Button(Button_Panel, "Btn_Clear", texts.clear);
  for (QWidget* w : std::initializer_list<QWidget*>{Search_Devices_Btn, Search_All_Check, Select_All_Check,
                                                    Inverse_Btn, Set_Com_Selected_Btn, Reset_Btn, Lock_Btn,
                                                    Unlock_Btn, Terminals_Btn, Btn_Clear})
    panel->addWidget(w);
  Type_Group = new QGroupBox(texts.type_group, Button_Panel);
  Type_Group->setObjectName(QStringLiteral("Type_Group"));
  auto* types = new QVBoxLayout(Type_Group);
  Type_Buttons = new QButtonGroup(this);
  for (int i = 0; i < texts.type_items.size(); ++i) {
    auto* radio = new QRadioButton(texts.type_items[i], Type_Group);
    // The button id is the position in type_items, and idClicked hands that id to the session as
    // Module_Type.
    Type_Buttons->addButton(radio, i);
    types->addWidget(radio);
  }
  // Needs at least one entry in type_items. Checking a button in code emits no idClicked, so
  // Module_Type keeps its starting value until the user clicks.
  Type_Buttons->button(0)->setChecked(true);
  panel->addWidget(Type_Group);
  Addressing_Group = new QGroupBox(texts.addressing_group, Button_Panel);
  Addressing_Group->setObjectName(QStringLiteral("Addressing_Group"));
  auto* addressing = new QVBoxLayout(Addressing_Group);
  Fixed_IP_Radio = new QRadioButton(texts.fixed_ip, Addressing_Group);
  Fixed_IP_Radio->setToolTip(texts.fixed_ip_hint);
  Fixed_IP_Radio->setChecked(true);
  DHCP_Radio = new QRadioButton(texts.dhcp, Addressing_Group);
  DHCP_Radio->setEnabled(false);  // fixed addressing is the only mode
  addressing->addWidget(Fixed_IP_Radio);
  addressing->addWidget(DHCP_Radio);
  panel->addWidget(Addressing_Group);
  for (std::size_t i = 0; i < Counter_Labels.size(); ++i) {
    Counter_Labels[i] = new TMyJvHTLabel(Button_Panel);
    Counter_Labels[i]->setObjectName(QStringLiteral("Counter_Label_%1").arg(i + 1));
    Counter_Labels[i]->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    panel->addWidget(Counter_Labels[i]);
  }
  Errors_Label = new TMyJvHTLabel(Button_Panel);
  Errors_Label->setObjectName(QStringLiteral("Errors_Label"));
  Errors_Label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  Errors_Label->hide();
  panel->addWidget(Errors_Label);
  Progress = new QProgressBar(Button_Panel);
  Progress->setObjectName(QStringLiteral("Progress"));
  // The range matches the session's countdown of ten one-second ticks after a module has confirmed
  // a write.
  Progress->setRange(0, 10);
  Progress->setTextVisible(false);
  Progress->setFixedHeight(10);
  panel->addWidget(Progress);
  panel->addStretch();
  Close_Btn = Panel_Button(Button_Panel, "Close_Btn", texts.close);
  panel->addWidget(Close_Btn);
  main->addWidget(Button_Panel);

  // The session exists before Build runs and is not replaced later, so the buttons may hold a
  // plain reference to it.
  TXport_Setup& s = *session_;
  Search_Devices_Btn->OnClick = [&s](QObject*) { s.Search_Devices(); };
  Set_Com_Selected_Btn->OnClick = [&s](QObject*) { s.Set_Selected_Modules(); };
  Reset_Btn->OnClick = [&s](QObject*) { s.Reset_Selected(); };
  Lock_Btn->OnClick = [&s](QObject*) { s.Lock_Selected(true); };
  Unlock_Btn->OnClick = [&s](QObject*) { s.Lock_Selected(false); };
  Btn_Clear->OnClick = [&s](QObject*) { s.Clear_List(); };
  Inverse_Btn->OnClick = [this](QObject*) {
    session_->Inverse_Selection();
    // After an inversion the box no longer describes the rows. It is unticked silently, because
    // applying its new state to the rows would wipe out the inversion.
    const QSignalBlocker block(Select_All_Check);
    Select_All_Check->setChecked(false);
    session_->Select_All = false;
  };
  Terminals_Btn->OnClick = [this](QObject*) { Terminals_BtnClick(); };
  Close_Btn->OnClick = [this](QObject*) { reject(); };
  connect(Select_All_Check, &QCheckBox::clicked, this, [this] {
    session_->Select_All = Select_All_Check->isChecked();
    session_->Apply_Select_All(Select_All_Check->isChecked());
  });
  connect(Search_All_Check, &QCheckBox::clicked, this, [this] {
    session_->Search_For_All = Search_All_Check->isChecked();
    // The rows take the state of the select-all box again, so a click on this option also replaces
    // ticks made by hand on single rows.
    session_->Apply_Select_All(Select_All_Check->isChecked());
  });
  connect(Type_Buttons, &QButtonGroup::idClicked, this, [this](int id) { session_->Module_Type = id; });
  connect(X_Tree->header(), &QHeaderView::sectionClicked, this, [this](int column) {
    session_->Sort_By_Column(column);
  });
  connect(X_Tree, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { Open_Row_Dialog(X_Tree->indexOfTopLevelItem(item)); });
  // Brings a tick made by the user into the session row. Column 0 is the one with the check box,
  // and the bounds test covers an item that has no matching row. Fill_Item blocks the tree's
  // signals, so redrawing does not come back through here.
  connect(X_Tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (column != 0) return;
    const int at = X_Tree->indexOfTopLevelItem(item);
    if (at >= 0 && at < session_->Row_Count()) session_->Row(at).Checked = item->checkState(0) == Qt::Checked;
  });
  Redraw_Counters();
}

// Publishes the session's handle while the window is up. Choosing the current index again closes a
// port bound to another address and, with several addresses, works out the statuses anew.
void TForm_Xport_data::showEvent(QShowEvent* event) {
  Xport_Data_Window_Handle = session_->handle();
  TDialogBase::showEvent(event);
  if (session_->Chosen_Index() >= 0) session_->Changing_PC_Host_IP(session_->Chosen_Index());
  Redraw_Address_Label();
}

// QDialog leads accept, reject and the title bar's close through done, so this is the common place
// to stop the session. closed_ keeps a second call, or the destructor, from saving the address and
// closing the port again.
void TForm_Xport_data::done(int result) {
  if (!closed_) {
    if (Xport_Data_Window_Handle == session_->handle()) Xport_Data_Window_Handle = No_Window;
    session_->Close();
    closed_ = true;
  }
  TDialogBase::done(result);
}

void TForm_Xport_data::Redraw_Address_Label() {
  Address_Label->SetCaption(Xport_Address_Label(session_->Addresses(), session_->Chosen_Index()));
  Address_Label->adjustSize();
}

// Writes all columns of one row and copes with a row without a module, which gets empty MAC and
// address texts. Column 2 shows the address last seen for the module, column 3 the typed one or
// else the one the module reported.
void TForm_Xport_data::Fill_Item(QTreeWidgetItem* item, const TXport_Row& row) {
  const int language = Active_Language();
  // Without the block, setCheckState would emit itemChanged for a change that came from the
  // session. The view still repaints, as it listens to the model and not to the tree's own
  // signals.
  const QSignalBlocker block(X_Tree);
  const TXport_Device* module = row.Module;
  item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  item->setCheckState(0, row.Checked ? Qt::Checked : Qt::Unchecked);
  item->setText(0, row.Name);
  item->setText(1, module ? module->MAC_Text() : QString());
  item->setText(2, module ? IP_Int_To_Str(Record_Own_Address(module->Record_0.Record_Bytes())) : QString());
  item->setText(3, Xport_Real_Or_New_IP(row));
  item->setText(4, row.Version);
  item->setIcon(4, Module_State_Picture(module ? module->State : -1));
  item->setText(5, Xport_Status_Text(row.Status));
  item->setIcon(6, Xport_Host_Icon_Picture(Xport_Host_Icon(row, session_->Chosen_Address())));
  item->setText(7, Xport_Info_Text(row.Info, language));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  item->setFont(1, mono);
  QFont bold = X_Tree->font();
  bold.setBold(true);
  item->setFont(2, bold);
  QFont first = X_Tree->font();
  first.setBold(row.Room && row.Room->XPORT_TYPE == 1);
  item->setFont(0, first);
  const QColor status = Xport_Status_Color(row.Status);
  item->setForeground(2, status);
  item->setForeground(5, status);
  item->setForeground(7, row.Info == TXport_Info::Gave_Settings ? QColor(Qt::darkBlue) : QColor(Qt::black));
  // The session holds its rows through owning pointers, so this address survives sorting and ends
  // only when the list is cleared.
  item->setData(0, Row_Role, QVariant::fromValue(static_cast<const void*>(&row)));
}

// An index that has both a row and an item refreshes that item alone. Anything else refills the
// whole tree: with 3 items and 5 rows, index 4 has no item yet, so two items are added and all
// five are filled.
void TForm_Xport_data::Redraw_Rows(int index) {
  TXport_Setup& s = *session_;
  if (index >= 0 && index < s.Row_Count() && index < X_Tree->topLevelItemCount()) {
    Fill_Item(X_Tree->topLevelItem(index), s.Row(index));
    return;
  }
  const QSignalBlocker block(X_Tree);
  // Read before refilling, because Fill_Item overwrites the stored address. The pointer is only
  // compared and not followed, since its row may already be destroyed.
  const TXport_Row* focused = nullptr;
  if (const QTreeWidgetItem* item = X_Tree->currentItem())
    focused = static_cast<const TXport_Row*>(item->data(0, Row_Role).value<const void*>());
  while (X_Tree->topLevelItemCount() > s.Row_Count()) delete X_Tree->takeTopLevelItem(X_Tree->topLevelItemCount() - 1);
  while (X_Tree->topLevelItemCount() < s.Row_Count()) new QTreeWidgetItem(X_Tree);
  for (int i = 0; i < s.Row_Count(); ++i) {
    Fill_Item(X_Tree->topLevelItem(i), s.Row(i));
    if (&s.Row(i) == focused) X_Tree->setCurrentItem(X_Tree->topLevelItem(i));
  }
}

void TForm_Xport_data::Redraw_Counters() {
  const int language = Active_Language();
  const TXport_Counters& c = session_->Counters();
  const QStringList texts = Xport_Counter_Texts(c, language);
  // Relies on Xport_Counter_Texts giving one string for each label, in the labels' order.
  for (std::size_t i = 0; i < Counter_Labels.size(); ++i) Counter_Labels[i]->SetCaption(texts[int(i)]);
  Errors_Label->setVisible(c.errors > 0);
  if (c.errors > 0) Errors_Label->SetCaption(Xport_Errors_Text(c.errors, language));
  Progress->setValue(session_->Progress());
}

// Close_Btn is switched off with the rest, and keyPressEvent looks at it, so Escape is refused as
// well while the session is waiting.
void TForm_Xport_data::Set_Controls(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{Reset_Btn, Inverse_Btn, Select_All_Check, Type_Group,
                                                    Addressing_Group, Search_All_Check, Address_Label, X_Tree,
                                                    Search_Devices_Btn, Set_Com_Selected_Btn, Close_Btn, Btn_Clear,
                                                    Lock_Btn, Unlock_Btn, Terminals_Btn})
    w->setEnabled(enabled);
  // A disabled widget loses the keyboard focus; giving it back lets the arrow keys and Enter work
  // on the rows again.
  if (enabled) X_Tree->setFocus();
}

void TForm_Xport_data::Terminals_BtnClick() {
  const QRect at(Terminals_Btn->mapTo(this, QPoint(0, 0)), Terminals_Btn->size());
  if (!Select_Terminal(this, at, nullptr, false, session_->Chosen_Text(), true)) return;
  // Has to come before the search, which reads the request at its start and then drops it.
  session_->Set_Clear_On_Next_Search();
  session_->Search_Devices();
}

// An index of -1, as when no item is current, and a row without a module are ignored.
void TForm_Xport_data::Open_Row_Dialog(int index) {
  if (index < 0 || index >= session_->Row_Count()) return;
  TXport_Row& row = session_->Row(index);
  if (!row.Module) return;
  QTreeWidgetItem* item = X_Tree->topLevelItem(index);
  const QRect cell = X_Tree->visualItemRect(item);
  const QRect at(X_Tree->viewport()->mapTo(this, cell.topLeft()), cell.size());
  Button_Panel->hide();
  // Link requests that reach the session while the dialog is open are carried out for this row. It
  // is set back to null afterwards, and the session ignores requests without a row.
  session_->Link_Row = &row;
  const bool ok = Edit_Xport_IP(this, at, row, session_->Addresses(), session_->Chosen_Text());
  session_->Link_Row = nullptr;
  Button_Panel->show();
  if (ok) {
    // Replies may have arrived and sorted the rows while the dialog was open, so the old index
    // cannot be trusted. The lookup gives -1 if the row is gone.
    const int now = session_->Index_Of(&row);
    if (now >= 0) Redraw_Rows(now);
  }
}

bool TForm_Xport_data::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Address_Label && event->type() == QEvent::MouseButtonRelease && Address_Label->isEnabled()) {
    session_->Next_PC_Host_IP();
    Redraw_Address_Label();
    // Status and host icon both depend on the chosen address, so a change of address touches the
    // whole tree.
    Redraw_Rows();
    return true;
  }
  if (watched == X_Tree && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Open_Row_Dialog(X_Tree->indexOfTopLevelItem(X_Tree->currentItem()));
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Escape closes the window only while Close_Btn is enabled. Return and Enter are swallowed here,
// because QDialog would press its default button on them.
void TForm_Xport_data::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    if (Close_Btn->isEnabled()) reject();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void Show_Xport_Data(QWidget* owner, const QRect& rect) {
  TForm_Xport_data form(owner);
  // The size must be settled before the window is placed by it. The form lives on the stack, so it
  // is destroyed as soon as exec returns.
  form.adjustSize();
  Place_Form_At_Rect(owner, rect, &form, 0, pmCentred);
  form.exec();
}

}  // namespace zento
