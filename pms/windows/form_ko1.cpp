/*
 * Lets the user edit one KO row in a modal dialog and carries the result into the record. Show_KO1
 * fills the form with Show_Values, runs it, and after OK moves Values() through KO1_Store into a
 * record that is then updated or inserted. The rules for what may be saved lie in KO1_Check, which
 * OkBtnClick asks before closing. The room lists have to be filled before values are shown, since
 * a room is selected by finding its AA among the items.
 */
#include "pms/windows/form_ko1.h"

#include <QKeyEvent>

#include "components/msg_box.h"
#include "components/my_combo_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_rx_spin_edit.h"
#include "components/rx_speed_button.h"
#include "components/loading_state.h"
#include "components/window_helpers.h"
#include "core/keys/ko_data.h"
#include "core/rooms/room.h"
#include "database/services/message_box.h"
#include "pms/windows/form_ko_data_logic.h"

namespace zento {
namespace {

constexpr int Ko1_Label_Left = 12;
constexpr int Ko1_Field_Left = 130;
constexpr int Ko1_Row_Height = 22;

TMyLabel* Ko1_Label(QWidget* parent, const char* name, const QString& caption, int x, int y) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  label->adjustSize();
  label->move(x, y + (Ko1_Row_Height - label->height()) / 2);
  return label;
}

TMyComboBox* Ko1_Box(QWidget* parent, const char* name, int x, int y, int width) {
  auto* box = new TMyComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(x, y, width, Ko1_Row_Height);
  return box;
}

}  // namespace

TForm_KO1::TForm_KO1(QWidget* parent) : TPms_Dialog(parent) {
  setObjectName(QStringLiteral("Form_KO1"));
  setWindowTitle(QStringLiteral("KO"));
  setFixedSize(420, 190);

  Pos_Label = Ko1_Label(this, "Pos_Label", QStringLiteral("Position (1..20)"), Ko1_Label_Left, 12);
  Pos_Edit = new TMyRxSpinEdit(this);
  Pos_Edit->setObjectName(QStringLiteral("Pos_Edit"));
  Pos_Edit->SetMinValue(KO_Min_Pos);
  Pos_Edit->SetMaxValue(KO_Max_Pos);
  Pos_Edit->SetAllow_Negatives(false);
  Pos_Edit->setGeometry(Ko1_Field_Left, 12, 60, Ko1_Row_Height);

  Symbol_Label = Ko1_Label(this, "Symbol_Label", QStringLiteral("Symbol"), Ko1_Label_Left, 42);
  Symbol_Edit = new TMyEdit(this);
  Symbol_Edit->setObjectName(QStringLiteral("Symbol_Edit"));
  Symbol_Edit->setGeometry(Ko1_Field_Left, 42, 60, Ko1_Row_Height);

  Rooms_Label = Ko1_Label(this, "Rooms_Label", QStringLiteral("Rooms"), Ko1_Label_Left, 72);
  Select_Room1_Box = Ko1_Box(this, "Select_Room1_Box", Ko1_Field_Left, 72, 110);
  Room2_Label = Ko1_Label(this, "Room2_Label", QStringLiteral("2"), Ko1_Field_Left + 118, 72);
  Select_Room2_Box = Ko1_Box(this, "Select_Room2_Box", Ko1_Field_Left + 132, 72, 110);
  Or_Label = Ko1_Label(this, "Or_Label", QStringLiteral("or"), Ko1_Label_Left, 102);
  Access_Label = Ko1_Label(this, "Access_Label", QStringLiteral("Access"), Ko1_Label_Left + 40, 102);
  Select_Access_Box = Ko1_Box(this, "Select_Access_Box", Ko1_Field_Left, 102, 242);
  // The item data equals the item's index here. Show_Values selects by index and Values reads the
  // data, so the two must stay equal.
  for (int kind = 0; kind < KO_Access_Kind_Count; ++kind) Select_Access_Box->addItem(KO_Access_Name(kind), kind);

  // The titles that clear their field.
  for (TMyLabel* label : {Symbol_Label, Rooms_Label, Room2_Label, Access_Label}) label->setCursor(Qt::PointingHandCursor);
  Symbol_Label->OnClick = [this](QObject*) { Symbol_Edit->SetText(QString()); };
  // Index -1 means no selection, which Values turns into 0 for a room and -1 for the access kind.
  Rooms_Label->OnClick = [this](QObject*) { Select_Room1_Box->setCurrentIndex(-1); };
  Room2_Label->OnClick = [this](QObject*) { Select_Room2_Box->setCurrentIndex(-1); };
  Access_Label->OnClick = [this](QObject*) { Select_Access_Box->setCurrentIndex(-1); };

  OkBtn = new TRxSpeedButton(this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->SetCaption(QStringLiteral("Αποθήκευση"));
  OkBtn->setGeometry(Ko1_Field_Left, 146, 110, 28);
  CancelBtn = new TRxSpeedButton(this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->SetCaption(QStringLiteral("[Esc] Κλείσιμο"));
  CancelBtn->setGeometry(Ko1_Field_Left + 132, 146, 110, 28);
  OkBtn->OnClick = [this](QObject*) { OkBtnClick(); };
  CancelBtn->OnClick = [this](QObject*) { CancelBtnClick(); };

  Fill_Room_Lists();
  // Needed even for a new row: Qt's combo box selects the first item when items are added to an
  // empty one, and the -1 indexes set here undo that.
  Show_Values(KO1_New_Values());
  Run_Loaded_Steps(this);
}

TForm_KO1::~TForm_KO1() = default;

void TForm_KO1::Fill_Room_Lists() {
  Select_Room1_Box->clear();
  Select_Room2_Box->clear();
  room_items_.clear();
  for (TRoom* room : KO1_Room_Choices()) {
    room_items_.push_back(std::make_unique<TRoom_AA>(room));
    Select_Room1_Box->addItem(room->TITLE, room_items_.back()->AA);
    Select_Room2_Box->addItem(room->TITLE, room_items_.back()->AA);
  }
}

// Item data is read only when something is selected, so an empty choice gives 0, the value that
// TKO1_Values uses for no room.
int32_t TForm_KO1::Room_AA_Of(const TMyComboBox* box) {
  return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

void TForm_KO1::Show_Values(const TKO1_Values& values) {
  Pos_Edit->SetAsInteger(values.Pos);
  Symbol_Edit->SetText(values.Symbol);
  // findData gives -1 for a number that is not among the offered rooms, so such a room shows as no
  // selection and Values then returns 0 for it.
  Select_Room1_Box->setCurrentIndex(values.Room1_AA > 0 ? Select_Room1_Box->findData(values.Room1_AA) : -1);
  Select_Room2_Box->setCurrentIndex(values.Room2_AA > 0 ? Select_Room2_Box->findData(values.Room2_AA) : -1);
  Select_Access_Box->setCurrentIndex(values.Access >= 0 && values.Access < KO_Access_Kind_Count ? values.Access : -1);
}

TKO1_Values TForm_KO1::Values() const {
  TKO1_Values values;
  values.Pos = Pos_Edit->AsInteger();
  values.Symbol = Symbol_Edit->Text();
  values.Room1_AA = Room_AA_Of(Select_Room1_Box);
  values.Room2_AA = Room_AA_Of(Select_Room2_Box);
  values.Access = Select_Access_Box->currentIndex() >= 0 ? Select_Access_Box->currentData().toInt() : -1;
  return values;
}

void TForm_KO1::OkBtnClick() {
  // The entries are checked first; after a refusal, or without a ready database, the dialog stays
  // open and keeps them.
  const TKO1_Refusal refusal = KO1_Check(Values());
  if (refusal != TKO1_Refusal::None) {
    Msg_Box(KO1_Refusal_Text(refusal), QStringLiteral("Error"), Msg_Icon_Error);
    return;
  }
  if (!Database_Ready()) return;
  accept();
}

bool TForm_KO1::Form_Key(QKeyEvent* key) {
  // While a list is dropped down the key is left unhandled here, so Escape does not end the dialog
  // at that moment and the entries stay.
  if (key->key() == Qt::Key_Escape && !Form_Has_Open_DropDown(this)) {
    reject();
    return true;
  }
  return false;
}

bool Show_KO1(QWidget* owner, const QRect& rect, TKO_Rec*& row) {
  TForm_KO1 form(owner);
  if (row) form.Show_Values(KO1_Values_Of(*row));
  form.Place_At(owner, rect, 0, pmDropDown);
  if (form.exec() != QDialog::Accepted) return false;
  // Starts from a copy of an existing record because KO1_Store sets only position, symbol, access
  // and rooms; whatever else the record holds is kept that way.
  TKO_Rec values = row ? *row : TKO_Rec{};
  KO1_Store(form.Values(), values);
  if (row) {
    *row = values;
    Update_KO_Data(row);
  } else {
    // row may be null afterwards while the function still returns true: the result reports OK, so
    // a caller has to test row before using it.
    row = Insert_KO_Data(values);
  }
  return true;
}

}  // namespace zento
