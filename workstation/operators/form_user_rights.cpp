/*
 * Shows one operator's rights as a checkable tree that fills up row by row as the station's
 * answers arrive. tree_ holds the data, and each tree item carries the indices of its window and
 * function there, which is how a focus change, a new row and the final save find their entry.
 * Show_User_Rights_CS registers the handle, sends the request and runs the dialog, while
 * handleMessage adds the rows. The user's changes live in the items' check states until
 * SaveBtnClick collects them through Ticks() and sends them.
 */
#include "workstation/operators/form_user_rights.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "components/window_helpers.h"
#include "people/operator_rules/rights_tree_rules.h"
#include "platform/message_ids.h"
#include "workstation/staff/staff_texts_logic.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

constexpr int Rights_Width = 496;
constexpr int Rights_Height = 526;
constexpr int Function_Role = Qt::UserRole;      // a function's index in its window
constexpr int Window_Role = Qt::UserRole + 1;    // the window's index in the tree

}  // namespace

// Builds the controls and asks for nothing: the rows can reach the form only once its handle is
// registered, so the request is left to Ask.
TForm_User_Rights::TForm_User_Rights(QWidget* parent, int32_t user_aa)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), user_aa_(user_aa),
      language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_User_Rights"));
  const auto t = [this](const char* en, const char* el, const char* de) { return Staff_Text(language_, en, el, de); };
  setFixedSize(Rights_Width, Rights_Height);
  vTree = new QTreeWidget(this);
  vTree->setObjectName(QStringLiteral("vTree"));
  vTree->setHeaderLabels({Rights_Tree_Title(language_)});
  vTree->setGeometry(8, 8, Rights_Width - 16, 360);
  connect(vTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Focus_Changed(item); });
  TBXRadioButton1 = new QRadioButton(Rights_Expand_Caption(language_), this);
  TBXRadioButton1->setObjectName(QStringLiteral("TBXRadioButton1"));
  // Checked before the connect below, so that building the form does not fire toggled.
  TBXRadioButton1->setChecked(true);
  TBXRadioButton1->setGeometry(8, 374, 160, 20);
  TBXRadioButton2 = new QRadioButton(Rights_Collapse_Caption(language_), this);
  TBXRadioButton2->setObjectName(QStringLiteral("TBXRadioButton2"));
  TBXRadioButton2->setGeometry(180, 374, 160, 20);
  // The two radio buttons share a parent and so exclude each other: choosing TBXRadioButton2
  // unchecks this one, and its toggled(false) collapses the tree. One connection serves both.
  connect(TBXRadioButton1, &QRadioButton::toggled, this, [this](bool on) { on ? vTree->expandAll() : vTree->collapseAll(); });
  Legend_Label = new QLabel(Rights_Legend_Caption(language_), this);
  Legend_Label->setObjectName(QStringLiteral("Legend_Label"));
  Legend_Label->setTextFormat(Qt::RichText);
  Legend_Label->setWordWrap(true);
  Legend_Label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Legend_Label->setGeometry(8, 400, Rights_Width - 16, 70);
  SaveBtn = new QPushButton(QStringLiteral("[F9] ") + t("Save", "Αποθήκευση", "Speichern"), this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  // With a width of 496, Save spans x 206 to 342 and Close 350 to 486, which leaves 8 pixels
  // between them.
  SaveBtn->setGeometry(Rights_Width - 290, Rights_Height - 44, 136, 32);
  CancelBtn = new QPushButton(QStringLiteral("[Esc] ") + t("Close", "Κλείσιμο", "Schliessen"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(Rights_Width - 146, Rights_Height - 44, 136, 32);
  LbSpeedButton1 = new QPushButton(Rights_Copy_Caption(language_), this);
  LbSpeedButton1->setObjectName(QStringLiteral("LbSpeedButton1"));
  LbSpeedButton1->hide();  // copying from another operator does nothing here
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
}

TForm_User_Rights::~TForm_User_Rights() {
  // Cleared only while the slot still holds this form's handle, so the entry of another window
  // registered there survives.
  if (Window_Of(WIN_USER_RIGHTS) == handle()) Window_Handles[WIN_USER_RIGHTS] = No_Window;
}

// Empties the items together with tree_, since the items hold indices into it, and then requests
// the rows. The handle must be in Window_Handles before this call.
void TForm_User_Rights::Ask() {
  vTree->clear();
  tree_.clear();
  Ws_Staff_Env.Send(Rights_Request(user_aa_, language_));
}

void TForm_User_Rights::Focus_Changed(QTreeWidgetItem* item) {
  if (!item) return;
  const int w = item->data(0, Window_Role).toInt();
  // Covers an item whose window is no longer in tree_, for instance when the focus moves while Ask
  // is emptying both.
  if (w < 0 || w >= static_cast<int>(tree_.size())) return;
  const TRights_Window& window = tree_[static_cast<std::size_t>(w)];
  // Top-level items are windows and carry no Function_Role. They must leave here, as the missing
  // role would read as 0 and show the window's first function.
  if (!item->parent()) {
    Legend_Label->setText(Rights_Window_Legend(window.Name));
    return;
  }
  const TRights_Function& function = window.Functions[static_cast<std::size_t>(item->data(0, Function_Role).toInt())];
  // The legend's line break is the station's \r; the label is rich text.
  Legend_Label->setText(Rights_Command_Legend(window.Name, function.Name, function.Command_Id, language_)
                            .replace(QLatin1Char('\r'), QStringLiteral("<br>")));
}

// Reads the child items only; a window's own box merely sums up its functions. Unticked functions
// are returned too, so that a withdrawn right is sent: with function 11 ticked and 12 not, the
// result is (11, true), (12, false).
std::vector<std::pair<int32_t, bool>> TForm_User_Rights::Ticks() const {
  std::vector<std::pair<int32_t, bool>> ticks;
  for (int w = 0; w < vTree->topLevelItemCount(); ++w) {
    const QTreeWidgetItem* window = vTree->topLevelItem(w);
    const TRights_Window& node = tree_[static_cast<std::size_t>(window->data(0, Window_Role).toInt())];
    for (int f = 0; f < window->childCount(); ++f) {
      const QTreeWidgetItem* function = window->child(f);
      ticks.emplace_back(node.Functions[static_cast<std::size_t>(function->data(0, Function_Role).toInt())].AA,
                         function->checkState(0) == Qt::Checked);
    }
  }
  return ticks;
}

void TForm_User_Rights::SaveBtnClick() {
  // Before any row has arrived there are no ticks, so nothing is sent.
  if (!tree_.empty())
    for (const TReq_Bytes& request : Rights_Save_Requests(user_aa_, Ticks())) Ws_Staff_Env.Send(request);
  accept();
}

intptr_t TForm_User_Rights::handleMessage(unsigned msg, uintptr_t, intptr_t lParam) {
  if (msg == WM_CLOSE_NOW) {
    reject();
    return 0;
  }
  if (msg != WM_RIGHTS_ANSWER) return 0;
  const auto* rec = reinterpret_cast<const TSrv_Rec*>(lParam);
  if (!rec) return 0;
  // Decoded into a value at once; the form keeps no pointer to the record.
  const TRights_Row row = Decode_Srv_Rights_Row(*rec);
  // Updates tree_ first and reports which window and function the row touched. A negative index
  // means there is no item to create or rename.
  const TRights_Touch touch = Apply_Rights_Row(tree_, row, user_aa_);
  if (touch.Window >= 0) {
    const TRights_Window& window = tree_[static_cast<std::size_t>(touch.Window)];
    QTreeWidgetItem* window_item = nullptr;
    // Items are matched by the index stored in them, not by their text, so a window whose name
    // changes keeps its item.
    for (int w = 0; w < vTree->topLevelItemCount() && !window_item; ++w)
      if (vTree->topLevelItem(w)->data(0, Window_Role).toInt() == touch.Window) window_item = vTree->topLevelItem(w);
    if (!window_item) {
      window_item = new QTreeWidgetItem(vTree);
      window_item->setData(0, Window_Role, touch.Window);
      // Auto-tristate lets the window's box follow its functions, and a click on it ticks or
      // unticks them all.
      window_item->setFlags(window_item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
      QFont bold = window_item->font(0);
      bold.setBold(true);
      window_item->setFont(0, bold);
      window_item->setForeground(0, QColor::fromRgba(Rights_Window_Text_Colour));
      window_item->setBackground(0, QColor::fromRgba(Rights_Window_Back_Colour));
    }
    window_item->setText(0, window.Name);
    if (touch.Function >= 0) {
      const TRights_Function& function = window.Functions[static_cast<std::size_t>(touch.Function)];
      QTreeWidgetItem* function_item = nullptr;
      for (int f = 0; f < window_item->childCount() && !function_item; ++f)
        if (window_item->child(f)->data(0, Function_Role).toInt() == touch.Function) function_item = window_item->child(f);
      if (!function_item) {
        function_item = new QTreeWidgetItem(window_item);
        function_item->setData(0, Window_Role, touch.Window);
        function_item->setData(0, Function_Role, touch.Function);
        function_item->setFlags(function_item->flags() | Qt::ItemIsUserCheckable);
        // The tick is set only when the item is created. A repeated row for the same function
        // renames it below but leaves alone what the user has ticked since.
        function_item->setCheckState(0, function.Loaded_Allowed ? Qt::Checked : Qt::Unchecked);
        if (Right_Is_Deleting(function.Command_Id))
          function_item->setForeground(0, QColor::fromRgba(Rights_Deleting_Text_Colour));
      }
      function_item->setText(0, function.Name);
    }
  }
  // expandAll and collapseAll act only on items that already exist, so the chosen view is applied
  // once this operator's last row is in.
  if (row.User_AA == user_aa_ && row.Last_Row) TBXRadioButton1->isChecked() ? vTree->expandAll() : vTree->collapseAll();
  return 0;
}

// F9 saves only without modifiers; other combinations go on to the base class.
void TForm_User_Rights::keyPressEvent(QKeyEvent* event) {
  const bool plain = event->modifiers() == Qt::NoModifier;
  if (plain && event->key() == Qt::Key_F9) {
    SaveBtnClick();
    return;
  }
  if (plain && event->key() == Qt::Key_F6) return;  // the hidden copy button does nothing
  TDialogBase::keyPressEvent(event);
}

void TForm_User_Rights::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Window_Handles[WIN_USER_RIGHTS] = handle();
}

void TForm_User_Rights::done(int result) {
  // The slot is freed before the dialog closes, so a record looked up by slot no longer finds this
  // form. The destructor repeats it for a form that never passed through here.
  if (Window_Of(WIN_USER_RIGHTS) == handle()) Window_Handles[WIN_USER_RIGHTS] = No_Window;
  TDialogBase::done(result);
}

bool Show_User_Rights_CS(QWidget* parent, const QRect& rect, int32_t user_aa) {
  TForm_User_Rights form(parent, user_aa);
  Place_Form_At_Rect(parent, rect, &form, 2, 0);
  // The handle first, so that the records 20 reach the tree.
  Window_Handles[WIN_USER_RIGHTS] = form.handle();
  form.Ask();
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
