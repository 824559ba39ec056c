/*
 * Builds and runs the modal window that edits two encoder rows, the workstations' encoder IDs, the
 * default facilities and the typing option. FormCreate makes the controls once, in the
 * constructor; showEvent then loads them from the writers, the live workstation list and the
 * settings. An operator's choice changes rows_ first and the controls are redrawn from it, with
 * showing_ set so that the redraw is not taken for another choice. Edits stay in the window until
 * SaveBtnClick gathers them with Choices and passes them to Save_Encoder_Setup.
 */
#include "keycards/windows/form_quarlen_setup.h"

#include <QGroupBox>
#include <QPainter>
#include <QShowEvent>

#include "components/color_logic.h"
#include "components/loading_state.h"
#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/my_custom_list_box.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_radio_button.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_check_list_box.h"
#include "components/rx_db_grid.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/language.h"
#include "core/settings.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writer.h"
#include "mainwindow/services/device_picker.h"
#include "keycards/windows/form_change_int.h"
#include "keycards/windows/key_card_pictures.h"
#include "keycards/windows/window_parts.h"

namespace zento::keycards {

namespace {

constexpr int Quarlen_Setup_Width = 600, Quarlen_Setup_Height = 440;
constexpr int Network_Encoder_Kind = 1;

TMyRadioButton* Transport_Radio(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
  auto* radio = new TMyRadioButton(caption, parent);
  radio->setObjectName(name);
  radio->setGeometry(geometry);
  return radio;
}

TRxSpeedButton* Setup_Button(QWidget* parent, const QString& name, const QString& hint, QRect geometry) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->SetFlat(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(geometry);
  return button;
}

// A picture as a one-image glyph strip (its bottom-left pixel is the strip's transparent
// colour: the ground is fuchsia).
QPixmap Glyph_Of(const QImage& picture) {
  // RGB32 holds no alpha, so what the picture leaves transparent stays fuchsia. The picture must
  // leave the bottom-left pixel unpainted, or its own colour there would become the transparent
  // one.
  QImage strip(picture.size(), QImage::Format_RGB32);
  strip.fill(QColor(0xFF, 0x00, 0xFF));
  QPainter painter(&strip);
  painter.drawImage(0, 0, picture);
  // Painting must be finished before the image is converted.
  painter.end();
  return QPixmap::fromImage(strip);
}

}  // namespace

TForm_quarlen_setup::TForm_quarlen_setup(const std::array<Tkey_writer*, 2>& writers, QWidget* parent)
    : TDialogBase(parent), writers_(writers) {
  FormCreate();
}

// Grid1 sits under meiBlotter1, so Qt would delete it only in the QWidget base destructor, after
// the members Terminals_Source and MEM_Terminals are gone. Deleted here it never outlives them,
// and Qt takes it off its parent's child list, so it is not deleted twice.
TForm_quarlen_setup::~TForm_quarlen_setup() {
  delete Grid1;  // before the table it shows
}

// The order matters: meiBlotter1 comes first because the other controls are its children, and the
// grid's columns are touched only after Build_Terminals has opened the table and joined it to the
// grid.
void TForm_quarlen_setup::FormCreate() {
  const int language = Active_Language();
  const TEncoder_Setup_Texts texts = Encoder_Setup_Texts(language);
  setObjectName(QStringLiteral("Form_quarlen_setup"));
  setWindowTitle(texts.caption);
  setFixedSize(Quarlen_Setup_Width, Quarlen_Setup_Height);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->setGeometry(rect());

  Build_Encoder(0, QStringLiteral("QUARLEN A"), {14, 12, 280, 152});
  Build_Encoder(1, QStringLiteral("QUARLEN B"), {306, 12, 280, 152});

  Facilities_Label = Named_Label(meiBlotter1, "Facilities_Label", QStringLiteral("Default facilities"),
                                 {14, 172, 240, 18});
  ProsbasiList = new TRxCheckListBox(meiBlotter1);
  ProsbasiList->setObjectName(QStringLiteral("ProsbasiList"));
  ProsbasiList->addItems(Facility_Items(language));
  ProsbasiList->setGeometry(14, 192, 240, 230);

  Build_Terminals();

  Inject_Label = Named_Label(meiBlotter1, "Inject_Label", texts.inject_label, {266, 330, 200, 52});
  Inject_Label->setWordWrap(true);
  Inject_Room_Number_Box = new TMyListBox(meiBlotter1);
  Inject_Room_Number_Box->setObjectName(QStringLiteral("Inject_Room_Number_Box"));
  Inject_Room_Number_Box->SetItems(texts.inject_items);
  Inject_Room_Number_Box->setGeometry(476, 332, 110, 40);

  SaveBtn = Text_Button(meiBlotter1, "SaveBtn", texts.save, {376, 396, 102, 28});
  CloseBtn = Text_Button(meiBlotter1, "CloseBtn", texts.close, {484, 396, 102, 28});
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn->OnClick = [this](QObject*) { reject(); };
  Run_Loaded_Steps(this);
  // The widths add up to 36 + 150 + 110 = 296 of the grid's 320 pixels, which leaves 24 for the
  // indicator, the lines and the frame.
  Grid1->Columns().Items(0)->SetWidth(36);
  Grid1->Columns().Items(1)->SetWidth(150);
  Grid1->Columns().Items(2)->SetWidth(110);
}

// Index 0 gives suffix A and number 1, index 1 gives B and 2, so the object names read
// Quarlen_Box_A and ID1_Edit or Quarlen_Box_B and ID2_Edit. The handlers below capture index by
// value, since they run long after this method has returned.
void TForm_quarlen_setup::Build_Encoder(int index, const QString& title, QRect geometry) {
  TEncoder_Controls& c = Encoder[index];
  const QString suffix = index == 0 ? QStringLiteral("A") : QStringLiteral("B");
  const QString number = QString::number(index + 1);
  c.Box = new QGroupBox(title, meiBlotter1);
  c.Box->setObjectName(QStringLiteral("Quarlen_Box_") + suffix);
  c.Box->setGeometry(geometry);
  Named_Label(c.Box, "ID_Caption", QStringLiteral("ID"), {12, 26, 24, 22});
  c.ID_Edit = new TMyRxSpinEdit(c.Box);
  c.ID_Edit->setObjectName(QStringLiteral("ID%1_Edit").arg(number));
  // The box holds a single digit from 0 to 9. Whether the two IDs may stand is decided at Save,
  // which can answer Ids_Refused.
  c.ID_Edit->SetMinValue(0);
  c.ID_Edit->SetMaxValue(9);
  c.ID_Edit->SetAllow_Negatives(false);
  c.ID_Edit->setMaxLength(1);
  c.ID_Edit->setGeometry(40, 26, 48, 22);
  Named_Label(c.Box, "ID_Range", QStringLiteral("1,2 .. 9"), {96, 26, 80, 22});
  c.Hid_Radio = Transport_Radio(c.Box, QStringLiteral("Hid_Radio_") + suffix, QStringLiteral("HID"), {12, 56, 58, 22});
  c.USB_Radio = Transport_Radio(c.Box, QStringLiteral("USB_Radio_") + suffix, QStringLiteral("USB"), {74, 56, 58, 22});
  c.TCP_Radio = Transport_Radio(c.Box, QStringLiteral("TCP_Radio_") + suffix, QStringLiteral("TCP/IP"),
                                {136, 56, 70, 22});
  c.None_Radio = Transport_Radio(c.Box, QStringLiteral("None_Radio_") + suffix, QStringLiteral("None"),
                                 {210, 56, 62, 22});
  // The transport pictures and the clear picture: no click action of their own.
  c.hid_quarlen_btn = Setup_Button(c.Box, QStringLiteral("hid_quarlen%1_btn").arg(number), QStringLiteral("HID quarlen"),
                                   {12, 84, 30, 30});
  c.usb_quarlen_btn = Setup_Button(c.Box, QStringLiteral("usb_quarlen%1_btn").arg(number), QStringLiteral("usb quarlen"),
                                   {46, 84, 30, 30});
  c.net_quarlen_btn = Setup_Button(c.Box, QStringLiteral("net_quarlen%1_btn").arg(number), QStringLiteral("net quarlen"),
                                   {80, 84, 30, 30});
  c.Clear_device_btn = Setup_Button(c.Box, QStringLiteral("Clear_device%1_btn").arg(number),
                                    QStringLiteral("Clear device") + suffix, {242, 88, 24, 24});
  // This glyph stays the same, so it is set once; the three transport buttons get theirs in
  // Show_Encoder_Row, since they change with the row.
  c.Clear_device_btn->SetGlyph(Glyph_Of(Clear_Device_Picture()));
  c.quarlen_label = new TMyJvHTLabel(c.Box);
  c.quarlen_label->setObjectName(QStringLiteral("quarlen%1_label").arg(number));
  c.quarlen_label->SetAutoSize(false);
  c.quarlen_label->setGeometry(12, 122, 256, 22);

  // A radio checked by the operator chooses its transport.
  const auto on_checked = [this](TMyRadioButton* radio, std::function<void()> choose) {
    // toggled is also emitted by the radio that loses its check: going from HID to USB signals
    // both, and the test of on lets only USB choose. The test of showing_ drops the changes made
    // by Show_Encoder_Row; without it a redraw could open the device picker again. choose is
    // copied because the caller's function object is a temporary.
    QObject::connect(radio, &QAbstractButton::toggled, this, [this, choose](bool on) {
      if (on && !showing_) choose();
    });
  };
  on_checked(c.None_Radio, [this, index] { Choose_None(index); });
  on_checked(c.Hid_Radio, [this, index] { Choose_Local(index, true); });
  on_checked(c.USB_Radio, [this, index] { Choose_Local(index, false); });
  on_checked(c.TCP_Radio, [this, index] { Choose_Network(index); });
  c.ID_Edit->OnChange = [this, index](QObject*) {
    if (!showing_) ID_Changed(index);
  };
}

void TForm_quarlen_setup::Build_Terminals() {
  Terminals_Label = Named_Label(meiBlotter1, "Terminals_Label", QStringLiteral("Terminal's Quarlen"),
                                {266, 172, 320, 18});
  MEM_Terminals.setObjectName(QStringLiteral("MEM_Terminals"));
  MEM_Terminals.AddField(QStringLiteral("ID"), TFieldType::ftInteger).DisplayLabel = QStringLiteral("ID");
  MEM_Terminals.AddField(QStringLiteral("ONOMA"), TFieldType::ftString, 30).DisplayLabel =
      QStringLiteral("Workstation Name");
  // An IPv4 address is an unsigned 32-bit number, and values from 2147483648 up would turn
  // negative in a signed 32-bit field, hence the large integer. Only the displayed text is dotted;
  // Choices reads the number itself.
  TField& ip = MEM_Terminals.AddField(QStringLiteral("IP"), TFieldType::ftLargeint);
  ip.DisplayLabel = QStringLiteral("IP");
  ip.OnGetText = [](TField& field, QString& text, bool) {
    text = Terminal_Ip_Text(static_cast<uint32_t>(field.AsLargeInt()));
  };
  MEM_Terminals.Open();
  Terminals_Source.SetDataSet(&MEM_Terminals);

  Grid1 = new TRxDBGrid(meiBlotter1);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->setGeometry(266, 192, 320, 130);
  Grid1->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                    dgAlwaysShowSelection);
  // Cells are not edited in place: an ID changes through Edit_Terminal_Id, while name and IP stay
  // as loaded.
  Grid1->SetReadOnly(true);
  Grid1->AllowLayOutChange = false;
  // The window gives its grid no colours of its own: titles in the window text colour,
  // readable on the grid's grey title row.
  Grid1->SetTitleFontColor(clWindowText);
  Grid1->SetDataSource(&Terminals_Source);
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int col, int row) {
    // Row 0 holds the titles, so records begin at row 1.
    if (col < 0 || row <= 0) return;
    const QRect cell = Grid1->CellRect(col, row);
    // CellRect counts from the grid's viewport, while Edit_Integer_Value is given this window, so
    // the corner is mapped to the window's coordinates.
    Edit_Terminal_Id(QRect(Grid1->viewport()->mapTo(this, cell.topLeft()), cell.size()));
  };
}

void TForm_quarlen_setup::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimized window is
  // restored. Loading again then would throw away the operator's unsaved edits.
  if (event->spontaneous()) return;
  // 1. The typing option.
  Inject_Room_Number_Box->SetItemIndex(Key_Card_Inject ? 1 : 0);
  // 2. The rows from the writers.
  for (int i = 0; i < 2; ++i) {
    // A missing writer gets a default row. The rows are copies, so editing them leaves the writers
    // alone until Save.
    rows_[i] = writers_[i] ? Writer_Row(writers_[i]->Logic().Encoder()) : TEncoder_Row{};
    Show_Encoder_Row(i);
  }
  // 3. The workstations.
  MEM_Terminals.EmptyTable();
  // The table is emptied first, so showing the window again does not list the workstations twice.
  // The values must keep the order in which Build_Terminals added the fields: ID, ONOMA, IP.
  for (const TTerminal_Encoder_Id& terminal : Live_Terminal_Ids())
    MEM_Terminals.AppendRecord({FbValue(terminal.id), FbValue(terminal.name), FbValue::int64(terminal.pc_ip)});
  MEM_Terminals.First();
  // 4. The default facilities.
  const std::array<bool, 12> facilities = Facilities_Of_Mask(Settings.DEF_PROSBA);
  // List entry i stands for facility i, here and in Choices, so the list must keep its 12 items in
  // the mask's order.
  for (int i = 0; i < 12; ++i) ProsbasiList->SetChecked(i, facilities[i]);
}

void TForm_quarlen_setup::Show_Encoder_Row(int index) {
  TEncoder_Controls& c = Encoder[index];
  // The qualified name is needed: inside the class, the member of the same name hides the function
  // that turns a row into its label and radio.
  const TEncoder_Row_Label label = keycards::Show_Encoder_Row(rows_[index]);
  // Set until every control below matches the row. Otherwise a change of ID_Edit could run
  // ID_Changed halfway through, which would store hid from a radio that still shows the previous
  // state. It is a plain flag, not a counter, so calls must not nest.
  showing_ = true;
  c.ID_Edit->SetAsInteger(rows_[index].id);
  c.quarlen_label->SetCaption(label.html);
  c.Hid_Radio->SetChecked(label.radio == TEncoder_Row_Label::Hid);
  c.USB_Radio->SetChecked(label.radio == TEncoder_Row_Label::Usb);
  c.TCP_Radio->SetChecked(label.radio == TEncoder_Row_Label::Network);
  c.None_Radio->SetChecked(label.radio == TEncoder_Row_Label::None);
  c.hid_quarlen_btn->SetGlyph(
      Glyph_Of(Transport_Picture(TEncoder_Transport_Picture::Hid, label.radio == TEncoder_Row_Label::Hid)));
  c.usb_quarlen_btn->SetGlyph(
      Glyph_Of(Transport_Picture(TEncoder_Transport_Picture::Usb, label.radio == TEncoder_Row_Label::Usb)));
  c.net_quarlen_btn->SetGlyph(
      Glyph_Of(Transport_Picture(TEncoder_Transport_Picture::Network, label.radio == TEncoder_Row_Label::Network)));
  showing_ = false;
}

void TForm_quarlen_setup::Choose_None(int index) {
  // Only the selector is reset; the row keeps its ID and hid.
  rows_[index].selector = -1;
  Show_Encoder_Row(index);
}

void TForm_quarlen_setup::Choose_Local(int index, bool hid) {
  // Both rows are handed over and both encoders redrawn, because a choice for one may alter the
  // other; 1 - index turns 0 into 1 and 1 into 0.
  keycards::Choose_Local(rows_, index, hid);
  Show_Encoder_Row(index);
  Show_Encoder_Row(1 - index);
}

void TForm_quarlen_setup::Choose_Network(int index) {
  int32_t picked = -1;
  QString name;
  // When the picker returns false, picked is forced back to -1, whatever it was left holding. The
  // redraw below is needed in that case too: the click has already checked the TCP/IP radio, and
  // the radios must follow the row again.
  if (!Device_Picker().Select_Debug_Device(Encoder[index].net_quarlen_btn, Network_Encoder_Kind, rows_[index].selector,
                                           picked, name))
    picked = -1;
  keycards::Choose_Network(rows_[index], picked);
  Show_Encoder_Row(index);
}

void TForm_quarlen_setup::ID_Changed(int index) {
  rows_[index].id = Encoder[index].ID_Edit->AsInteger();
  // hid is taken from the radio along with the ID, so the radio has to be up to date when this
  // runs; the redraw then rebuilds the label from the changed row.
  rows_[index].hid = Encoder[index].Hid_Radio->Checked();
  Show_Encoder_Row(index);
}

void TForm_quarlen_setup::Edit_Terminal_Id(const QRect& cell) {
  if (MEM_Terminals.IsEmpty()) return;
  int value = MEM_Terminals.FieldByName(QStringLiteral("ID"))->AsInteger();
  // value goes in as the present ID and comes back as the new one; on false the record is left
  // untouched.
  if (!Edit_Integer_Value(this, cell, value, QString(), 2, 99, 0)) return;
  // A record takes new values only between Edit and Post. This changes the table in memory; the ID
  // is stored by Save.
  if (MEM_Terminals.Edit()) {
    MEM_Terminals.FieldByName(QStringLiteral("ID"))->SetAsInteger(value);
    MEM_Terminals.Post();
  }
}

TEncoder_Setup_Choices TForm_quarlen_setup::Choices() {
  TEncoder_Setup_Choices choices;
  choices.rows = rows_;
  // The loop below moves the table's current record. The bookmark brings the operator's selection
  // back, and the disabled controls keep the grid from following the walk; each DisableControls
  // needs its EnableControls.
  const TBookmark place = MEM_Terminals.GetBookmark();
  MEM_Terminals.DisableControls();
  for (MEM_Terminals.First(); !MEM_Terminals.Eof(); MEM_Terminals.Next()) {
    // The order here is IP, name, ID, unlike the table's ID, name, IP.
    choices.terminals << TTerminal_Encoder_Id{
        static_cast<uint32_t>(MEM_Terminals.FieldByName(QStringLiteral("IP"))->AsLargeInt()),
        MEM_Terminals.FieldByName(QStringLiteral("ONOMA"))->AsString(),
        MEM_Terminals.FieldByName(QStringLiteral("ID"))->AsInteger()};
  }
  MEM_Terminals.GotoBookmark(place);
  MEM_Terminals.EnableControls();
  for (int i = 0; i < 12; ++i) choices.facilities[i] = ProsbasiList->Checked(i);
  // Item 1 means on, as showEvent sets it; item 0 or no selection gives false.
  choices.inject = Inject_Room_Number_Box->ItemIndex() == 1;
  return choices;
}

void TForm_quarlen_setup::SaveBtnClick() {
  const TEncoder_Setup_Texts texts = Encoder_Setup_Texts(Active_Language());
  QString message;
  // Only Saved closes the window. After the other results it stays open with its edits, so the
  // operator can correct them or press Save again; message is shown for refused IDs alone.
  switch (Save_Encoder_Setup(Choices(), writers_, message)) {
    case TEncoder_Setup_Save::Saved:
      accept();
      return;
    case TEncoder_Setup_Save::Ids_Refused:
      Msg_Box(message, texts.error_caption, 0);
      return;
    case TEncoder_Setup_Save::Database_Lost:
    case TEncoder_Setup_Save::Encoders_Failed:
      Msg_Box(texts.db_lost, texts.db_lost_caption, 16);
      return;
  }
}

bool Show_Quarlen_Setup(QWidget* window, const QRect& rect, const std::array<Tkey_writer*, 2>& writers) {
  // A new form for each call, so nothing carries over from a cancelled one. The constructor has
  // already fixed its size when Place_Form_At_Rect needs it.
  TForm_quarlen_setup form(writers, window);
  Place_Form_At_Rect(window, rect, &form, 0, 0);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::keycards
