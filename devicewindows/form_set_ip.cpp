/*
 * Builds the modal IP setup dialog, fills it from the view computed for the row, and writes the
 * user's choices back only on OK. The typed address stays in the boxes S1..S4 and the host choice
 * in copy_ until Btn_OKClick moves both into row_. The link speed takes another path: it goes
 * straight into the module's record and on to the network setup window as a message, and the
 * answer redraws the label. Set_IP_Window_Handle makes the dialog reachable for that answer from
 * showEvent until done or the destructor clears it.
 */
#include "devicewindows/form_set_ip.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/settings.h"
#include "devicewindows/device_window_icons.h"
#include "devicewindows/form_select_terminal.h"
#include "devicewindows/form_set_ip_logic.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

TMyJvHTLabel* Set_IP_Value(QWidget* parent, const char* name) {
  auto* label = new TMyJvHTLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(120);
  label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  return label;
}

QLabel* Set_IP_Caption(QWidget* parent, const QString& caption, const QString& hint = QString()) {
  auto* label = new QLabel(caption, parent);
  label->setToolTip(hint);
  return label;
}

}  // namespace

// row_ is a reference to the caller's row and must outlive the dialog; copy_ is a snapshot taken
// here, so a host choice can be dropped by Cancel.
TForm_SetIP::TForm_SetIP(QWidget* parent, TXport_Row& row, const QStringList& addresses, const QString& chosen)
    : TDialogBase(parent), MessageReceiver(this), row_(row), copy_(row), addresses_(addresses), chosen_(chosen) {
  setObjectName(QStringLiteral("Form_SetIP"));
  setModal(true);
  setWindowTitle(QStringLiteral("IP"));
  const TSet_IP_Texts texts = Set_IP_Texts(Active_Language());
  auto* grid = new QGridLayout(this);
  int line = 0;
  // Captures line by reference, so each call fills the next grid row; the rows added by hand
  // further down go on from the same counter.
  auto add = [&](const QString& caption, const QString& hint, TMyJvHTLabel* value, QWidget* comment) {
    grid->addWidget(Set_IP_Caption(this, caption, hint), line, 0);
    grid->addWidget(value, line, 1);
    if (comment) grid->addWidget(comment, line, 2, 1, 3);
    ++line;
  };
  Label_Name = Set_IP_Value(this, "Label_Name");
  Label_MAC = Set_IP_Value(this, "Label_MAC");
  Last_IP = Set_IP_Value(this, "Last_IP");
  Last_IP_Comment = Set_IP_Value(this, "Last_IP_Comment");
  Real_IP = Set_IP_Value(this, "Real_IP");
  Real_IP_Comment = Set_IP_Value(this, "Real_IP_Comment");
  Host_IP = Set_IP_Value(this, "Host_IP");
  Host_Error = Set_IP_Value(this, "Host_Error");
  TCP_Port = Set_IP_Value(this, "TCP_Port");
  Port_Error = Set_IP_Value(this, "Port_Error");
  Serial_Port = Set_IP_Value(this, "Serial_Port");
  Speed_Label = Set_IP_Value(this, "Speed_Label");
  // The error texts are red up to their black font tags.
  for (TMyJvHTLabel* error : {Host_Error, Port_Error}) {
    QPalette palette = error->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    error->setPalette(palette);
  }
  // Both error texts are set once here; Show_Row only switches their visibility.
  Host_Error->SetCaption(texts.host_error);
  Port_Error->SetCaption(texts.port_error);
  add(texts.name, QString(), Label_Name, nullptr);
  add(texts.mac, QString(), Label_MAC, Speed_Label);
  add(texts.last_ip, QString(), Last_IP, Last_IP_Comment);
  add(texts.real_ip, QString(), Real_IP, Real_IP_Comment);
  Host_Btn = new QToolButton(this);
  Host_Btn->setObjectName(QStringLiteral("Host_Btn"));
  Host_Btn->setIconSize(QSize(16, 16));
  auto* host = new QWidget(this);
  auto* host_line = new QHBoxLayout(host);
  host_line->setContentsMargins(0, 0, 0, 0);
  host_line->addWidget(Host_Btn);
  host_line->addWidget(Host_Error, 1);
  add(texts.host_ip, texts.host_hint, Host_IP, host);
  add(texts.tcp_port, texts.port_hint, TCP_Port, Port_Error);
  add(texts.serial_port, texts.serial_hint, Serial_Port, nullptr);
  New_IP_Label = new QLabel(texts.new_ip, this);
  New_IP_Label->setObjectName(QStringLiteral("New_IP_Label"));
  // A QLabel has no clicked signal, so the clickable labels and the boxes all report through
  // eventFilter.
  New_IP_Label->installEventFilter(this);
  New_IP_Label->setCursor(Qt::PointingHandCursor);
  grid->addWidget(New_IP_Label, line, 0);
  auto* boxes = New_IP_Boxes = new QWidget(this);
  auto* box_line = new QHBoxLayout(boxes);
  box_line->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 4; ++i) {
    auto* box = new QLineEdit(boxes);
    box->setObjectName(QStringLiteral("S%1").arg(i + 1));
    box->setMaxLength(3);
    box->setValidator(new QIntValidator(0, 255, box));
    box->setFixedWidth(44);
    box->installEventFilter(this);
    box_line->addWidget(box);
    if (i < 3) box_line->addWidget(new QLabel(QStringLiteral("."), boxes));
    S[std::size_t(i)] = box;
  }
  box_line->addStretch();
  grid->addWidget(boxes, line, 1, 1, 3);
  ++line;
  // These numbers survive only for an unanswered row, where Show_Row hides the boxes and returns
  // before setting them.
  Set_Boxes({192, 168, 0, 1});
  auto* buttons = new QHBoxLayout;
  Btn_OK = new TRxSpeedButton(this);
  Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
  Btn_OK->SetCaption(texts.ok);
  Btn_OK->setFixedSize(100, 28);
  Btn_Cancel = new TRxSpeedButton(this);
  Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
  Btn_Cancel->SetCaption(texts.cancel);
  Btn_Cancel->setFixedSize(100, 28);
  buttons->addStretch();
  buttons->addWidget(Btn_OK);
  buttons->addWidget(Btn_Cancel);
  grid->addLayout(buttons, line, 0, 1, 5);
  Last_IP->installEventFilter(this);
  Speed_Label->installEventFilter(this);
  Speed_Label->setCursor(Qt::PointingHandCursor);
  connect(Host_Btn, &QToolButton::clicked, this, [this] { Host_BtnClick(); });
  Btn_OK->OnClick = [this](QObject*) { Btn_OKClick(); };
  Btn_Cancel->OnClick = [this](QObject*) { reject(); };
  // Must come last, because it touches nearly every widget created above.
  Show_Row();
}

TForm_SetIP::~TForm_SetIP() {
  // Covers a dialog destroyed without passing through done; the comparison keeps it from clearing
  // a handle that another dialog has registered.
  if (Set_IP_Window_Handle == handle()) Set_IP_Window_Handle = No_Window;
}

void TForm_SetIP::Show_Row() {
  const TSet_IP_View view = Set_IP_View_Of(row_, chosen_, Settings.TCP_PORT.Port);
  Host_Error->setVisible(view.host_error);
  Port_Error->setVisible(view.port_error);
  Label_Name->SetCaption(QStringLiteral("<b>") + view.name + QStringLiteral("</b>"));
  Label_MAC->SetCaption(view.mac);
  Last_IP->SetCaption(view.last_ip);
  Last_IP_Comment->SetCaption(view.last_comment);
  Last_IP_Comment->setToolTip(view.last_comment_hint);
  Real_IP->SetCaption(view.real_ip);
  Real_IP_Comment->SetCaption(view.real_comment);
  TCP_Port->SetCaption(view.tcp_port);
  Serial_Port->SetCaption(view.serial_port);
  // Runs before the unanswered check because the host icon is drawn in both cases; the caption of
  // an unanswered row is set just below.
  Redraw_Host();
  // Hiding the boxes also changes what OK does: Boxes_Shown turns false, so an address typed
  // earlier for this row is emptied on OK.
  if (view.unanswered) {
    Host_IP->SetCaption(QStringLiteral("????"));
    New_IP_Label->hide();
    New_IP_Boxes->hide();
    return;
  }
  Redraw_Speed(false);
  Set_Boxes(view.boxes);
}

void TForm_SetIP::showEvent(QShowEvent* event) {
  // Registered before the link record is asked for below, so that the answer finds a window to go
  // to.
  Set_IP_Window_Handle = handle();
  TDialogBase::showEvent(event);
  if (!(row_.Ask && row_.Status != XPORT_STATUS_RESET)) Redraw_Speed(true);
}

void TForm_SetIP::done(int result) {
  // Accept and reject both end here, so the handle is withdrawn before the dialog closes,
  // whichever way it was left.
  if (Set_IP_Window_Handle == handle()) Set_IP_Window_Handle = No_Window;
  TDialogBase::done(result);
}

void TForm_SetIP::Redraw_Host() {
  Host_Btn->setIcon(Set_IP_Host_Icon_Picture(Set_IP_Host_Icon(copy_, addresses_)));
  if (!(row_.Ask && row_.Status != XPORT_STATUS_RESET))
    Host_IP->SetCaption(Set_IP_Host_Label(copy_, host_changed_here_, Settings.PC_IP));
}

// Shows what the record holds now and, with ask, requests it if it has not been read. The answer
// comes back through handleMessage, which passes false, so an answer cannot start another request.
void TForm_SetIP::Redraw_Speed(bool ask) {
  if (!row_.Module) return;
  Speed_Label->SetCaption(Set_IP_Speed_Text(row_.Module->Record_3));
  if (ask && !row_.Module->Record_3.Read && Xport_Data_Window_Handle != No_Window)
    PostMessage(Xport_Data_Window_Handle, WM_SETUP_LINK_REQUEST, SETUP_ASK_LINK, 0);
}

void TForm_SetIP::Set_Boxes(const std::array<int, 4>& boxes) {
  for (int i = 0; i < 4; ++i) S[std::size_t(i)]->setText(QString::number(boxes[std::size_t(i)]));
}

// isHidden tells only whether the box group itself was hidden, so the result is also right while
// the dialog is not yet on screen; isVisible would be false then.
bool TForm_SetIP::Boxes_Shown() const { return !New_IP_Boxes->isHidden(); }

std::array<int, 4> TForm_SetIP::Boxes() const {
  std::array<int, 4> out{};
  // An empty box counts as 0, so "192", "168", "", "7" gives 192.168.0.7.
  for (int i = 0; i < 4; ++i) out[std::size_t(i)] = S[std::size_t(i)]->text().toInt();
  return out;
}

void TForm_SetIP::Host_BtnClick() {
  const QRect at(Host_Btn->mapTo(this, QPoint(0, 0)), Host_Btn->size());
  // The selection works on copy_, so row_ stays untouched until OK; a false result leaves label
  // and icon as they were.
  if (!Select_Terminal(this, at, &copy_, false, chosen_, false)) return;
  host_changed_here_ = true;
  Redraw_Host();
}

void TForm_SetIP::New_IP_LabelClick() {
  if (!Boxes_Shown()) return;
  const TSet_IP_New_Boxes boxes = Set_IP_New_Boxes(chosen_);
  Set_Boxes(boxes.boxes);
  S[std::size_t(boxes.focus)]->setFocus();
  // The proposed 0 is selected, so the first digit typed replaces it.
  S[std::size_t(boxes.focus)]->selectAll();
}

// Offers the address the module last reported as the new one. The high byte goes to S1: 0xC0A80105
// fills in 192, 168, 1, 5. Nothing is stored before OK.
void TForm_SetIP::Last_IP_LabelClick() {
  if (!Boxes_Shown() || !row_.Module) return;
  const uint32_t last = Record_Own_Address(row_.Module->Record_0.Record_Bytes());
  Set_Boxes({int(last >> 24), int((last >> 16) & 0xFF), int((last >> 8) & 0xFF), int(last & 0xFF)});
}

void TForm_SetIP::Choose_Link_Mode(int mode) {
  if (!row_.Module || Xport_Data_Window_Handle == No_Window || mode < 0 || mode > 4) return;
  // The mode is put into the record first because the message carries no mode itself. Cancel does
  // not take this change back.
  row_.Module->Record_3.Set_Mode_Code(mode);
  PostMessage(Xport_Data_Window_Handle, WM_SETUP_LINK_REQUEST, SETUP_SET_LINK, 0);
}

// Only the typed address and the two terminal fields are written, not the whole copy_, so other
// fields of the row that changed while the dialog was open are kept. Without a module the typed
// address stays as it was.
void TForm_SetIP::Btn_OKClick() {
  if (row_.Module) row_.Typed_IP = Set_IP_Typed_After_OK(Boxes_Shown(), Boxes(), *row_.Module);
  row_.Terminal_Changed = copy_.Terminal_Changed;
  row_.Terminal = copy_.Terminal;
  accept();
}

intptr_t TForm_SetIP::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg != WM_SETUP_LINK_ANSWER) return 0;
  Redraw_Speed(false);
  return 1;
}

// Returning true swallows the key; false lets the line edit handle it as usual.
bool TForm_SetIP::Box_Key(int box, QKeyEvent* key) {
  QLineEdit* edit = S[std::size_t(box)];
  const QString text = key->text();
  if (text == QLatin1String(",") || text == QLatin1String(".")) {
    // A separator moves on to the next box; in S4 it is swallowed without effect.
    if (box < 3) S[std::size_t(box + 1)]->setFocus();
    return true;
  }
  if (key->key() == Qt::Key_Backspace && box > 0 && edit->text().isEmpty()) {
    S[std::size_t(box - 1)]->setFocus();
    return true;
  }
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
    // Enter confirms only from S4; in S1..S3 it is swallowed, so a half-typed address is not
    // accepted by accident.
    if (box == 3) Btn_OKClick();
    return true;
  }
  // The third digit completes a box: with "19" in S1, typing 2 makes "192" and moves to S2 with
  // its text selected. With a selection the digit would replace text instead, so that case is left
  // to the line edit.
  if (box < 3 && text.size() == 1 && text[0].isDigit() && !edit->hasSelectedText() && edit->text().size() == 2) {
    edit->insert(text);
    S[std::size_t(box + 1)]->setFocus();
    S[std::size_t(box + 1)]->selectAll();
    return true;
  }
  return false;
}

bool TForm_SetIP::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    if (watched == New_IP_Label) New_IP_LabelClick();
    else if (watched == Last_IP) Last_IP_LabelClick();
    else if (watched == Speed_Label) {
      QMenu menu(this);
      const QStringList modes = Set_IP_Speed_Menu();
      // The menu index is used as the link mode code, so the texts must stay in mode order 0..4.
      for (int i = 0; i < modes.size(); ++i) {
        QAction* action = menu.addAction(modes[i]);
        connect(action, &QAction::triggered, this, [this, i] { Choose_Link_Mode(i); });
      }
      // exec blocks until the menu closes, so the local menu outlives the triggered action.
      menu.exec(Speed_Label->mapToGlobal(QPoint(0, Speed_Label->height())));
    }
  } else if (event->type() == QEvent::KeyPress) {
    for (int i = 0; i < 4; ++i)
      if (watched == S[std::size_t(i)]) return Box_Key(i, static_cast<QKeyEvent*>(event));
  }
  return TDialogBase::eventFilter(watched, event);
}

void TForm_SetIP::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // With the boxes shown, Enter outside them does nothing; it confirms from S4 through
      // Box_Key. With the boxes hidden, Enter confirms here.
      if (!Boxes_Shown()) Btn_OKClick();
      event->accept();
      return;
    case Qt::Key_Escape:
      reject();
      event->accept();
      return;
    default: TDialogBase::keyPressEvent(event);
  }
}

// Blocks until the dialog closes. After Cancel the row's typed address and terminal are unchanged,
// but a link mode chosen meanwhile remains in the module's record.
bool Edit_Xport_IP(QWidget* owner, const QRect& rect, TXport_Row& row, const QStringList& addresses,
                   const QString& chosen) {
  TForm_SetIP dialog(owner, row, addresses, chosen);
  // The size must be settled before the dialog is placed beside the rectangle.
  dialog.adjustSize();
  Place_Form_At_Rect(owner, rect, &dialog, 0, pmDropDown);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace zento
