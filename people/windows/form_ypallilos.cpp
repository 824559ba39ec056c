/*
 * Shows one staff member in a dialog and turns a save into a single call that adds or updates him.
 * The constructor reduces the record to plain values, has Ypallilos_View decide what is shown,
 * fills the fields from that view and lets Layout_Rows place them. Nothing is read back from the
 * fields until SaveBtnClick, which checks the number, stores, and only then accepts. While the
 * dialog is shown its handle is kept in a file-wide variable, through which a sync message can
 * reach it and close it.
 */
#include "people/windows/form_ypallilos.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <initializer_list>

#include "components/custom_num_edit.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_combo_box.h"
#include "components/my_edit.h"
#include "components/my_image.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/staff.h"
#include "core/guests/staff_keys.h"
#include "core/keys/key_content.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_members.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

// Pixels. Fields are 24 high in rows 30 apart, which leaves 6 between them.
constexpr int Ypallilos_Width = 380;
constexpr int Ypallilos_Label_Left = 12;
constexpr int Ypallilos_Field_Left = 96;
constexpr int Ypallilos_Row = 30;
constexpr int Ypallilos_Facility_Size = 27;

// Room for one editor: the one shown last. Hiding and destruction clear it only if it still holds
// their own handle.
WindowHandle staff_editor_handle = No_Window;

TMyLabel* Ypallilos_Label(QWidget* parent, const char* name, const QString& caption) {
  auto* label = new TMyLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetCaption(caption);
  // Layout_Rows centres a label by its height, so the size must be settled before it runs.
  label->adjustSize();
  return label;
}

// Capitals and length are held while typing; Ypallilos_Clean_Name applies both again on save and
// adds the trimming.
TMyEdit* Ypallilos_Name_Edit(QWidget* parent, const char* name, int max) {
  auto* edit = new TMyEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->SetCharCase(ecUpperCase);
  edit->setMaxLength(max);
  return edit;
}

// A null record becomes "no member", which Ypallilos_View reads as creating one and
// Ypallilos_Check as a free number.
std::optional<TYpallilos_Member> Member_Of(const TStaffRec* staff) {
  if (!staff) return std::nullopt;
  return TYpallilos_Member{staff->AA, staff->SURNAME, staff->NAME, staff->KIND, staff->IS_SUPERVISOR, staff->KEY1,
                           staff->PROSBASI};
}

// Names 1..5 move to indexes 0..4, the order in which Ypallilos_View expects them.
std::array<QString, 5> Access_Names() {
  return {Settings.S_Names[1], Settings.S_Names[2], Settings.S_Names[3], Settings.S_Names[4], Settings.S_Names[5]};
}

}  // namespace

WindowHandle Staff_Editor_Handle() { return staff_editor_handle; }

TForm_ypallilos::TForm_ypallilos(QWidget* parent, TStaffRec* staff, bool offer_kind, int kind)
    : TDialogBase(parent), MessageReceiver(this), staff_(staff) {
  setObjectName(QStringLiteral("Form_ypallilos"));
  const TYpallilos_Texts texts = Ypallilos_Texts(Language_Index);
  setWindowTitle(texts.Caption);
  // The next free number is worked out in both cases, but the view uses it only for a new member;
  // an edited one shows his AA.
  view_ = Ypallilos_View(Member_Of(staff), offer_kind, kind, Next_Allowed_Number(0), Lang_Table_Of(Language_Index)[99], Access_Names());

  Code_Label = Ypallilos_Label(this, "Code_Label", texts.Code);
  Code_Edit = new TCurrencyEdit(this);
  Code_Edit->setObjectName(QStringLiteral("Code_Edit"));
  Code_Edit->SetDecimalPlaces(0);
  Code_Edit->SetDisplayFormat(QStringLiteral("00#"));
  Code_Edit->SetMinValue(Staff_Number_Min);
  Code_Edit->SetMaxValue(Staff_Number_Max);
  Code_Edit->SetAsInteger(view_.Number);
  Code_Edit->setEnabled(view_.Number_Enabled);
  if (!view_.Number_Enabled) Code_Edit->setFocusPolicy(Qt::NoFocus);
  Range_Label = Ypallilos_Label(this, "Range_Label", texts.Range_Hint);

  Surname_Label = Ypallilos_Label(this, "Surname_Label", texts.Surname);
  Surname_Edit = Ypallilos_Name_Edit(this, "Surname_Edit", Staff_Surname_Max);
  Surname_Edit->SetText(view_.Surname);
  Name_Label = Ypallilos_Label(this, "Name_Label", texts.Name);
  Name_Edit = Ypallilos_Name_Edit(this, "Name_Edit", Staff_Name_Max);
  Name_Edit->SetText(view_.Name);

  Kind_Box = new TMyComboBox(this);
  Kind_Box->setObjectName(QStringLiteral("Kind_Box"));
  const TGrid_Images& images = Grid_Images();
  // The order of the items matters: Kind_Of_Index and Supervisor_For_Kind_Index work on the
  // position, 0 cleaner, 1 maintainer, 2 other.
  for (int i = 0; i < 3; ++i) {
    // The cleaner's and the maintainer's pictures: a cleaning mark and a tool.
    const QImage picture = i == 0 ? images.IMG_24.Image(0) : i == 1 ? images.IMG_16.Image(8) : QImage();
    // The third kind has no picture and goes in as text alone, and so does a kind whose picture
    // could not be had.
    if (picture.isNull())
      Kind_Box->addItem(texts.Kinds[static_cast<std::size_t>(i)]);
    else
      Kind_Box->addItem(QPixmap::fromImage(picture.scaled(16, 16)), texts.Kinds[static_cast<std::size_t>(i)]);
  }
  Kind_Box->setCurrentIndex(view_.Kind_Index);
  Supervisor_Check = new TMyCheckBox(this);
  Supervisor_Check->setObjectName(QStringLiteral("Supervisor_Check"));
  Supervisor_Check->setText(texts.Supervisor);
  Supervisor_Check->SetChecked(view_.Supervisor_Checked);
  // Connected after the preselection, so only a later choice gets here; the first visibility comes
  // from the view in Layout_Rows. Hiding the box keeps its tick, which is why SaveBtnClick also
  // asks whether it is visible.
  connect(Kind_Box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    Supervisor_Check->setVisible(Supervisor_For_Kind_Index(index));
  });

  Facilities_Label = Ypallilos_Label(this, "Facilities_Label", texts.Facilities);
  for (int picture : view_.Facility_Pictures) {
    auto* image = new TMyImage(this);
    // The size is read before the picture is appended, so the names count from 1.
    image->setObjectName(QStringLiteral("Facility_Img%1").arg(Facility_Imgs.size() + 1));
    image->SetCenter(true);
    image->SetPicture(QPixmap::fromImage(images.IMG_25.Image(picture)));
    Facility_Imgs << image;
  }
  Access_Label = Ypallilos_Label(this, "Access_Label", texts.Access);
  Access_Names_Label = new TMyLabel(this);
  Access_Names_Label->setObjectName(QStringLiteral("Access_Names_Label"));
  Access_Names_Label->setTextFormat(Qt::RichText);
  Access_Names_Label->SetCaption(view_.Access.Html);

  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(texts.Save);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(texts.Close);
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  // Enter in the name field saves (elsewhere it moves on, as in every form); Esc in any
  // field closes.
  for (QWidget* field : std::initializer_list<QWidget*>{Code_Edit, Surname_Edit, Name_Edit, Kind_Box, Supervisor_Check})
    field->installEventFilter(this);
  Layout_Rows();
}

TForm_ypallilos::~TForm_ypallilos() {
  if (staff_editor_handle == handle()) staff_editor_handle = No_Window;
}

// Places the rows from the top down, y being the top of the next one. A row left out does not move
// y, so what follows closes up and the window gets shorter. It needs every widget to exist, hence
// its place at the end of the constructor.
void TForm_ypallilos::Layout_Rows() {
  int y = 12;
  const auto row = [&](QWidget* label, QWidget* field, int width) {
    label->move(Ypallilos_Label_Left, y + (24 - label->height()) / 2);
    if (field) field->setGeometry(Ypallilos_Field_Left, y, width, 24);
    y += Ypallilos_Row;
  };
  row(Code_Label, Code_Edit, 60);
  // The number field ends at 96 + 60 = 156, so the hint starts 8 to its right, at 164.
  Range_Label->move(Ypallilos_Field_Left + 68, Code_Edit->y() + (24 - Range_Label->height()) / 2);
  row(Surname_Label, Surname_Edit, 270);
  row(Name_Label, Name_Edit, 270);
  Kind_Box->setVisible(view_.Kind_Visible);
  Supervisor_Check->setVisible(view_.Supervisor_Visible);
  // The two boxes share one row, reserved by what the view says at opening. Beside the kind box,
  // which ends at 246, the supervisor box starts at 258; alone it takes the field column.
  if (view_.Kind_Visible || view_.Supervisor_Visible) {
    Kind_Box->setGeometry(Ypallilos_Field_Left, y, 150, 24);
    Supervisor_Check->setGeometry(view_.Kind_Visible ? Ypallilos_Field_Left + 162 : Ypallilos_Field_Left, y, 140, 24);
    y += Ypallilos_Row;
  }
  // The rows of a member edited, each only with content.
  const bool facilities = view_.Editing && !view_.Facility_Pictures.isEmpty();
  Facilities_Label->setVisible(facilities);
  if (facilities) {
    Facilities_Label->move(Ypallilos_Label_Left, y + (Ypallilos_Facility_Size - Facilities_Label->height()) / 2);
    int x = Ypallilos_Field_Left;
    for (TMyImage* image : Facility_Imgs) {
      image->setGeometry(x, y, Ypallilos_Facility_Size, Ypallilos_Facility_Size);
      x += Ypallilos_Facility_Size + 4;
    }
    y += Ypallilos_Facility_Size + 6;
  }
  const bool access = view_.Editing && !view_.Access.Html.isEmpty();
  Access_Label->setVisible(access);
  Access_Names_Label->setVisible(access);
  int width = Ypallilos_Width;
  if (access) {
    // Two line breaks make 3 lines: the label is 18 * 3 + 6 = 60 high and y moves on by 66.
    const int lines = 1 + view_.Access.Line_Breaks;
    // A line of the access names may hold some 40 characters: the window widens for it.
    const int names_width = std::max(270, Access_Names_Label->sizeHint().width());
    Access_Label->move(Ypallilos_Label_Left, y + 4);
    Access_Names_Label->setGeometry(Ypallilos_Field_Left, y, names_width, 18 * lines + 6);
    // Names 270 wide need 96 + 270 + 12 = 378 and fit the usual 380; from 273 on the window grows.
    width = std::max(width, Ypallilos_Field_Left + names_width + 12);
    y += 18 * lines + 12;
  }
  SaveBtn->setGeometry(Ypallilos_Field_Left, y + 6, 120, 28);
  CloseBtn->setGeometry(Ypallilos_Field_Left + 130, y + 6, 120, 28);
  // The height follows the rows used. A new member with the kind row has y = 12 + 4 * 30 = 132
  // here, which gives 178; without that row it is 148.
  setFixedSize(width, y + 6 + 28 + 12);
}

// Each early return leaves the dialog open with the fields untouched; accept() is reached only
// after the staff routine reported success.
void TForm_ypallilos::SaveBtnClick() {
  const int number = static_cast<int>(Code_Edit->AsInteger());
  std::optional<TYpallilos_Member> holder;
  {
    int index = -1;
    const TStaffRec* found = Find_Staff_Idx(number, index);
    // The member being edited does not count as a holder of his own number, so saving him with the
    // number unchanged passes. The records are compared by pointer, not by AA.
    if (found && found != staff_) holder = Member_Of(found);
  }
  const TYpallilos_Check check = Ypallilos_Check(DB_INIT.load(), holder, Language_Index);
  if (!check.Ok) {
    Msg_Box(check.Message, check.Caption, Msg_Icon_Info);
    if (holder) Code_Edit->setFocus();
    return;
  }
  const QString surname = Ypallilos_Clean_Name(Surname_Edit->Text(), Staff_Surname_Max);
  const QString name = Ypallilos_Clean_Name(Name_Edit->Text(), Staff_Name_Max);
  // A tick may remain on a box that was hidden when another kind was chosen; it must not count.
  const uint8_t supervisor = Supervisor_Check->isVisible() && Supervisor_Check->isChecked() ? 1 : 0;
  // A save the database refused (it logs why) keeps the editor open with what was typed.
  if (staff_) {
    // An edit keeps the stored kind and does not read Kind_Box. The supervisor mark is passed on
    // for kind 1 only, as it is for a new member below.
    if (!Update_Staff_Member(staff_, number, surname, name, staff_->KIND, staff_->KIND == 1 ? supervisor : 0))
      return;
  } else {
    const uint8_t kind = Kind_Of_Index(Kind_Box->currentIndex());
    created_ = Add_Staff_Member(number, surname, name, kind, kind == 1 ? supervisor : 0);
    if (!created_) return;
  }
  accept();
}

// Compares with the number the editor opened with, not the one typed since, so a number being
// changed does not hide the match. An editor creating a member stays open. reject() drops whatever
// was typed.
intptr_t TForm_ypallilos::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  // The notice record stays the sender's: the staff window passes 1638 on to the editor.
  (void)lParam;
  if (msg == WM_STAFF_SYNC && Ypallilos_Closes_On_Sync(wParam, staff_ != nullptr, view_.Number)) reject();
  return 0;
}

// Sees the keys of the five fields before the fields do. Returning true ends the key there, so
// Enter in the name field saves without also moving on.
bool TForm_ypallilos::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::NoModifier && key->key() == Qt::Key_Escape) {
      CloseBtnClick();
      return true;
    }
    if (watched == Name_Edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      SaveBtnClick();
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

// Takes the Esc that reaches the window itself instead of one of the filtered fields.
void TForm_ypallilos::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    CloseBtnClick();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// The handle is published only once the window is being shown. Focus starts in the number field,
// or in the surname when the number is fixed.
void TForm_ypallilos::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  staff_editor_handle = handle();
  (view_.Number_Enabled ? static_cast<QWidget*>(Code_Edit) : Surname_Edit)->setFocus();
}

// Closing the dialog hides it, so the handle is withdrawn here, before the object is destroyed.
void TForm_ypallilos::hideEvent(QHideEvent* event) {
  if (staff_editor_handle == handle()) staff_editor_handle = No_Window;
  TDialogBase::hideEvent(event);
}

// The form lives only for this call, so the created member is fetched before returning. staff is
// written only when it came in null and the save succeeded; after a cancel, or after an edit, it
// keeps its value.
bool Show_Staff_Member_Form(QWidget* owner, const QRect& rect, TStaffRec*& staff, bool offer_kind, int kind) {
  TForm_ypallilos form(owner, staff, offer_kind, kind);
  Place_Form_At_Rect(owner, rect, &form, 0, staff ? pmDropDown : pmCentred);
  if (form.exec() != QDialog::Accepted) return false;
  if (!staff) staff = form.Created();
  return true;
}

}  // namespace zento
