/*
 * Builds a modal dialog over four shared port settings objects and writes the edited values back
 * into them. The constructor fills the widgets from those objects; Edited() turns the widgets into
 * a plain TCom_Ports, and SaveBtnClick() compares that with Current_Com_Ports() through the rules
 * of form_com_settings_logic. A difference is first written to memory by Set_Com_Ports() and then
 * handed to the store callback. The arrays of settings, names and widgets share one index,
 * TCom_Port_Index, so their order must stay the same everywhere.
 */
#include "admin/windows/form_com_settings.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "components/custom_num_edit.h"
#include "components/ipv4_edit.h"
#include "components/lb_speed_button.h"
#include "components/my_check_box.h"
#include "core/events/language.h"
#include "wsserver/zento_port_settings.h"

namespace zento {

namespace {

// The pointers lead to the shared settings objects, so writing through them changes what
// Current_Com_Ports() returns next. The order must follow TCom_Port_Index: index 1 is the GPI
// port, index 3 the CLI port.
std::array<TZentoPortSettings*, Com_Port_Count> Port_Settings() {
  return {&TCP_PORT_Settings(), &GPI_PORT_Settings(), &UDP_PORT_Settings(), &CLI_PORT_Settings()};
}

// Prefixes of the widgets' object names, in the order of Port_Settings(); index 0 gives
// "TCP_1200_Port_Edit", for example.
const char* const Port_Names[Com_Port_Count] = {"TCP_1200", "GPIO_30704", "UDP_30718", "TCP_4468"};

}  // namespace

TCom_Ports Current_Com_Ports() {
  TCom_Ports ports;
  const auto settings = Port_Settings();
  for (int i = 0; i < Com_Port_Count; ++i) {
    const TZentoPortSettings& s = *settings[static_cast<size_t>(i)];
    ports[static_cast<size_t>(i)] = {s.Port(), s.ExclusiveAddr(), s.ReuseAddr(), s.Bind_Address()};
  }
  return ports;
}

// The two socket options are written for the four ports, the number and bind address just for
// indexes 0 and 3. A different UDP number in ports is therefore ignored here.
void Set_Com_Ports(const TCom_Ports& ports) {
  const auto settings = Port_Settings();
  for (int i = 0; i < Com_Port_Count; ++i) {
    TZentoPortSettings& s = *settings[static_cast<size_t>(i)];
    const TCom_Port_Fields& p = ports[static_cast<size_t>(i)];
    s.Set_ExclusiveAddr(p.Exclusive);
    s.Set_ReuseAddr(p.Reuse);
    if (Com_Port_Is_Tcp(i)) {
      s.Set_Port(p.Port);
      s.Set_Bind_Address(p.Address);
    }
  }
}

// The form lives on the stack and exec() blocks until it is closed, so the caller gets control
// back after a save has already run its store callback.
void Show_Com_Settings_Form(const TCom_Settings_Store& store, QWidget* parent) {
  TForm_Com_Settings form(store, Language_Index, parent);
  form.exec();
}

TForm_Com_Settings::TForm_Com_Settings(TCom_Settings_Store store, int language, QWidget* parent)
    : TDialogBase(parent), store_(std::move(store)) {
  setObjectName(QStringLiteral("Form_Com_Settings"));
  setWindowTitle(QStringLiteral("Communication Settings"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  const auto settings = Port_Settings();
  for (int i = 0; i < Com_Port_Count; ++i) {
    const auto at = static_cast<size_t>(i);
    const TZentoPortSettings& s = *settings[at];
    const QString name = QString::fromLatin1(Port_Names[i]);
    // Two grid rows per port: the caption on the even row and the edits below it. Port 2 takes
    // rows 4 and 5.
    const int row = i * 2;
    auto* label = new QLabel(s.Get_Caption(language), this);
    label->setObjectName(name + QStringLiteral("_Label"));
    label->setToolTip(s.Get_Hint(language));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    Port_Labels[at] = label;
    grid->addWidget(label, row, 0, 1, 6);

    grid->addWidget(new QLabel(Com_Port_Is_Tcp(i) ? QStringLiteral("TCP Port:") : QStringLiteral("UDP Port:"), this),
                    row + 1, 0);
    auto* edit = new TCustomNumEdit(this);
    edit->setObjectName(name + QStringLiteral("_Port_Edit"));
    edit->SetDecimalPlaces(0);
    // The upper bound 65535 is also the largest uint16_t, so a number within these bounds passes
    // the cast in Edited() unchanged.
    edit->SetMinValue(Com_Port_Min);
    edit->SetMaxValue(Com_Port_Max);
    edit->setMaxLength(5);
    edit->SetAsInteger(s.Port());
    // A port whose settings report Fixed() still shows its number, but it cannot be typed over.
    edit->setReadOnly(s.Fixed());
    edit->setFixedWidth(70);
    Port_Edits[at] = edit;
    grid->addWidget(edit, row + 1, 1);

    Excl_Checks[at] = new TMyCheckBox(QStringLiteral("Exclusive Address"), this);
    Excl_Checks[at]->setObjectName(name + QStringLiteral("_Excl_Check"));
    Excl_Checks[at]->SetChecked(s.ExclusiveAddr());
    grid->addWidget(Excl_Checks[at], row + 1, 2);
    ReUse_Checks[at] = new TMyCheckBox(QStringLiteral("ReUse Address"), this);
    ReUse_Checks[at]->setObjectName(name + QStringLiteral("_ReUse_Check"));
    ReUse_Checks[at]->SetChecked(s.ReuseAddr());
    grid->addWidget(ReUse_Checks[at], row + 1, 3);
    if (Com_Port_Is_Tcp(i)) {
      grid->addWidget(new QLabel(QStringLiteral("Address:"), this), row + 1, 4);
      auto* address = new TIPv4_Edit(this);
      address->setObjectName(name + QStringLiteral("_Port_Addr"));
      address->setText(s.Bind_Address());
      address->setFixedWidth(120);
      // Both address pointers are set once the loop has passed indexes 0 and 3; Edited()
      // dereferences them without a check.
      grid->addWidget(address, row + 1, 5);
      (i == Com_Tcp_1200 ? TCP_1200_Port_Addr : TCP_4468_Port_Addr) = address;
    }
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  SaveBtn = new TLbSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(QStringLiteral("Αποθήκευση"));
  LbSpeedButton2 = new TLbSpeedButton(this);
  LbSpeedButton2->setObjectName(QStringLiteral("LbSpeedButton2"));
  LbSpeedButton2->SetCaption(QStringLiteral("Κλείσιμο"));
  for (TLbSpeedButton* button : {SaveBtn, LbSpeedButton2}) {
    button->setMinimumWidth(110);
    buttons->addWidget(button);
  }
  layout->addLayout(buttons);
  connect(SaveBtn, &QAbstractButton::clicked, this, [this] { SaveBtnClick(); });
  connect(LbSpeedButton2, &QAbstractButton::clicked, this, &QDialog::reject);
}

TCom_Ports TForm_Com_Settings::Edited() const {
  // Starting from the current ports keeps the Address of the two UDP entries, which have no
  // address edit to read from.
  TCom_Ports ports = Current_Com_Ports();
  for (int i = 0; i < Com_Port_Count; ++i) {
    const auto at = static_cast<size_t>(i);
    ports[at].Port = static_cast<uint16_t>(Port_Edits[at]->AsInteger());
    ports[at].Exclusive = Excl_Checks[at]->Checked();
    ports[at].Reuse = ReUse_Checks[at]->Checked();
  }
  ports[Com_Tcp_1200].Address = TCP_1200_Port_Addr->text();
  ports[Com_Tcp_4468].Address = TCP_4468_Port_Addr->text();
  return ports;
}

// With nothing changed the dialog closes as accepted without touching the settings or calling the
// store.
void TForm_Com_Settings::SaveBtnClick() {
  const TCom_Ports current = Current_Com_Ports();
  const TCom_Ports edited = Edited();
  if (Com_Settings_Changed(current, edited)) {
    // Memory is written before the store runs: store_ takes no arguments, so it cannot be given
    // the new values directly. An empty std::function would throw when called, hence the test.
    Set_Com_Ports(Com_Settings_To_Store(current, edited));
    if (store_) store_();
  }
  accept();
}

void TForm_Com_Settings::keyPressEvent(QKeyEvent* event) {
  // Escape closes without saving unless Shift, Ctrl or Alt is held; those combinations go on to
  // the base class.
  if (event->key() == Qt::Key_Escape && !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

}  // namespace zento
