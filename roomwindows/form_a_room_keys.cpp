// The room window's keys panel on the "Facilities" tab: the seven key slots one at a
// time with their access checks and staff owner, the erase button, the extra rooms of the
// slot's key with their three buttons, and the balloon of the room's PMS guests.
#include <QCheckBox>
#include <QFrame>
#include <QPainter>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "core/services/main_window_flags.h"
#include "core/settings.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_keys_logic.h"
#include "roomwindows/form_copy_to.h"

namespace zento {

namespace {

// The answer that lets an erase or delete go on; with any other the handlers return and change
// nothing.
constexpr int Yes_Key_Answer = 6;
constexpr int Keys_Question_Flags = 36 | 256;  // Yes / No, question icon, No the default

// The order is shared: entry i names Access_Checks[i] and shows view.Access[i]. Set_Key_Captions
// relies on it as well, with entries 0 to 5 from the key texts, 6 to 10 from Settings.S_Names and
// 11 for the automation.
const char* const Access_Names[12] = {"AirAccess",  "BreakfastAccess", "LunchAccess", "DinnerAccess",
                                      "DoorAccess", "ParkingAccess",   "S1Access",    "S2Access",
                                      "S3Access",   "S4Access",        "S5Access",    "Aytomato_Access_Check"};
// The four pictures belong to the first four access entries and stand on the same lines as their
// check boxes.
const char* const Access_Image_Names[4] = {"Image7", "Image8", "Image9", "Image10"};
const char* const Access_Image_Marks[4] = {"A/C", "B", "L", "D"};

// Makes a named child control at a fixed place; the parent deletes it.
template <typename T>
T* Key_Control(QWidget* parent, const char* name, int x, int y, int width, int height) {
  auto* made = new T(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setGeometry(x, y, width, height);
  return made;
}

// The key picture of a slot: a key drawn in the colour of its kind (0 none).
QPixmap Key_Slot_Pixmap(int kind, int size) {
  static const QColor colours[] = {Qt::lightGray, QColor(0, 128, 255), QColor(0, 160, 0), QColor(230, 140, 0),
                                   QColor(200, 0, 0), QColor(140, 0, 200)};
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Kinds above 0 go round the five colours after the grey: 1 gives index 1, 5 gives 5, and 6
  // gives 1 again. Zero or a negative kind gives index 0, grey.
  const QColor colour = colours[kind > 0 ? 1 + (kind - 1) % 5 : 0];
  painter.setPen(QPen(colour, size / 8.0));
  painter.drawEllipse(QRectF(size * 0.1, size * 0.3, size * 0.4, size * 0.4));
  painter.drawLine(QPointF(size * 0.5, size * 0.5), QPointF(size * 0.92, size * 0.5));
  painter.drawLine(QPointF(size * 0.8, size * 0.5), QPointF(size * 0.8, size * 0.68));
  return pixmap;
}

// For texts meant for service staff: without the debug panel the message is dropped and the click
// seems to do nothing.
void Show_Debug_Message(const QString& text) {
  if (Main_Window_Flags().Debug_Panel_Shown()) Msg_Box(text, QString(), 64);
}

}  // namespace

// Creates the controls and their handlers. The other methods of the panel use the pointers without
// testing them, so this has to come first.
void TForm_a_room::Build_Keys_Panel() {
  QWidget* p = Paroxes_Panel;
  Key_Prev_Btn = Key_Control<TRxSpeedButton>(p, "Key_Prev_Btn", 8, 8, 26, 24);
  Key_Prev_Btn->SetCaption(QStringLiteral("<"));
  Key_Prev_Btn->OnClick = [this](QObject*) { Key_Prev_BtnClick(); };
  Key_Num_Label = Key_Control<TMyLabel>(p, "Key_Num_Label", 36, 10, 100, 20);
  Key_Num_Label->setAlignment(Qt::AlignCenter);
  Key_Next_Btn = Key_Control<TRxSpeedButton>(p, "Key_Next_Btn", 138, 8, 26, 24);
  Key_Next_Btn->SetCaption(QStringLiteral(">"));
  Key_Next_Btn->OnClick = [this](QObject*) { Key_Next_BtnClick(); };
  Image_Key = Key_Control<TMyLabel>(p, "Image_Key", 66, 34, 40, 40);
  Key_Code_Label = Key_Control<TMyLabel>(p, "Key_Code_Label", 8, 76, 156, 20);
  Key_Code_Label->setAlignment(Qt::AlignCenter);
  Person_Img = Key_Control<TMyLabel>(p, "Person_Img", 120, 38, 40, 32);
  Person_Img->hide();
  Erase_Key_Btn = Key_Control<TRxSpeedButton>(p, "Erase_Key_Btn", 8, 100, 156, 26);
  Erase_Key_Btn->OnClick = [this](QObject*) { Erase_Key_BtnClick(); };
  // This label covers the place of Erase_Key_Btn (y 96 to 156 against 100 to 126), so it starts
  // hidden and Fill_Keys_Panel decides what is shown there.
  Erasing_Keys_Label = Key_Control<TMyLabel>(p, "Erasing_Keys_Label", 8, 96, 160, 60);
  Erasing_Keys_Label->setWordWrap(true);
  QFont small = Erasing_Keys_Label->font();
  small.setPointSizeF(small.pointSizeF() * 0.8);
  Erasing_Keys_Label->setFont(small);
  Erasing_Keys_Label->hide();

  Label50 = Key_Control<TMyLabel>(p, "Label50", 8, 132, 156, 18);
  Extra_Rooms_Grid = Key_Control<TMyStringGrid>(p, "Extra_Rooms_Grid", 8, 150, 96, 94);
  // The narrow first column takes the star of the room that owns the key, the second the room
  // number.
  Extra_Rooms_Grid->SetColCount(2);
  Extra_Rooms_Grid->SetFixedCols(0);
  Extra_Rooms_Grid->SetFixedRows(0);
  Extra_Rooms_Grid->SetRowCount(1);
  Extra_Rooms_Grid->SetColWidths(0, 14);
  Extra_Rooms_Grid->SetColWidths(1, 60);
  Add_Extra_Room_Btn = Key_Control<TRxSpeedButton>(p, "Add_Extra_Room_Btn", 108, 150, 56, 26);
  Add_Extra_Room_Btn->SetCaption(QStringLiteral("+"));
  Add_Extra_Room_Btn->OnClick = [this](QObject*) { Add_Extra_Room_BtnClick(); };
  Del_Extra_Room_Btn = Key_Control<TRxSpeedButton>(p, "Del_Extra_Room_Btn", 108, 180, 56, 26);
  Del_Extra_Room_Btn->SetCaption(QStringLiteral("-"));
  Del_Extra_Room_Btn->OnClick = [this](QObject*) { Del_Extra_Room_BtnClick(false); };
  Del_All_Extra_Btn = Key_Control<TRxSpeedButton>(p, "Del_All_Extra_Btn", 108, 210, 56, 26);
  Del_All_Extra_Btn->SetCaption(QStringLiteral("- - -"));
  Del_All_Extra_Btn->OnClick = [this](QObject*) { Del_Extra_Room_BtnClick(true); };

  for (int i = 0; i < 12; ++i) {
    // Two columns of six: entry 7 is in column 1 at x 210 + 210 = 420 and y 8 + 1 * 24 = 32.
    const int column = i < 6 ? 0 : 1;
    Access_Checks[static_cast<std::size_t>(i)] =
        Key_Control<QCheckBox>(p, Access_Names[i], 210 + column * 210, 8 + (i % 6) * 24, 200, 22);
    // The options come with the key as it is written: shown, not edited.
    Access_Checks[static_cast<std::size_t>(i)]->setEnabled(false);
    Access_Checks[static_cast<std::size_t>(i)]->setProperty("lockable", QStringLiteral("no"));
  }
  for (int i = 0; i < Key_Access_Pictures; ++i) {
    TMyLabel* image = Key_Control<TMyLabel>(p, Access_Image_Names[i], 176, 8 + i * 24, 30, 22);
    image->setAlignment(Qt::AlignCenter);
    image->SetCaption(QString::fromLatin1(Access_Image_Marks[i]));
    Access_Images[static_cast<std::size_t>(i)] = image;
  }
  Label9 = Key_Control<TMyLabel>(p, "Label9", 176, 156, 440, 36);
  Label9->setWordWrap(true);

  // The PMS guests of the room.
  PMS_Nav_Img = Key_Control<TRxSpeedButton>(p, "PMS_Nav_Img", 600, 200, 96, 26);
  PMS_Nav_Img->OnClick = [this](QObject*) { PMS_Nav_ImgClick(); };
  // The box lies over Label9 (y 150 to 246 against 156 to 192), so it needs a filled background or
  // that text would show through.
  SharersBox = Key_Control<QFrame>(p, "SharersBox", 176, 150, 420, 96);
  SharersBox->setFrameShape(QFrame::Box);
  SharersBox->setAutoFillBackground(true);
  Sharer_Prev_Btn = Key_Control<TRxSpeedButton>(SharersBox, "Sharer_Prev_Btn", 4, 4, 22, 20);
  Sharer_Prev_Btn->SetCaption(QStringLiteral("<"));
  Sharer_Prev_Btn->OnClick = [this](QObject*) { Sharer_Prev_BtnClick(); };
  Sharers_Counter_Label = Key_Control<TMyLabel>(SharersBox, "Sharers_Counter_Label", 28, 6, 50, 18);
  Sharers_Counter_Label->setAlignment(Qt::AlignCenter);
  Sharer_Next_Btn = Key_Control<TRxSpeedButton>(SharersBox, "Sharer_Next_Btn", 80, 4, 22, 20);
  Sharer_Next_Btn->SetCaption(QStringLiteral(">"));
  Sharer_Next_Btn->OnClick = [this](QObject*) { Sharer_Next_BtnClick(); };
  Sharer_Name_Label = Key_Control<TMyLabel>(SharersBox, "Sharer_Name_Label", 108, 6, 240, 18);
  PMS_Label2 = Key_Control<TMyLabel>(SharersBox, "PMS_Label2", 350, 6, 40, 18);
  small_close_btn = Key_Control<TRxSpeedButton>(SharersBox, "small_close_btn", 396, 4, 20, 20);
  small_close_btn->SetCaption(QStringLiteral("x"));
  small_close_btn->OnClick = [this](QObject*) { SharersBox->hide(); };
  Sharer_Arrived_Label = Key_Control<TMyLabel>(SharersBox, "Sharer_Arrived_Label", 8, 30, 200, 18);
  Sharer_Leaving_Label = Key_Control<TMyLabel>(SharersBox, "Sharer_Leaving_Label", 210, 30, 200, 18);
  for (int i = 0; i < 7; ++i) {
    TMyLabel* image = Key_Control<TMyLabel>(SharersBox, "", 8 + i * 30, 56, 26, 26);
    // The empty name given above is replaced here. Names and tooltips count from 1 while the array
    // counts from 0, so Image_Keys[0] is Image_Key1.
    image->setObjectName(QStringLiteral("Image_Key%1").arg(i + 1));
    image->setToolTip(QString::number(i + 1));
    Image_Keys[static_cast<std::size_t>(i)] = image;
  }
  // Starts closed; PMS_Nav_ImgClick opens it.
  SharersBox->hide();
}

void TForm_a_room::Set_Key_Captions(int language) {
  const auto text = [language](int which) { return Key_Panel_Text(which, language); };
  Erase_Key_Btn->SetCaption(text(Key_Text_Erase_Key));
  // The text separates its lines with carriage returns, and a label breaks at line feeds.
  Erasing_Keys_Label->SetCaption(text(Key_Text_Erasing_Keys).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  Label50->SetCaption(text(Key_Text_Extra_Rooms));
  Label9->SetCaption(text(Key_Text_Settings_From_Key));
  // Counts on the six text numbers from Key_Text_Air being consecutive and in the order of the
  // first six check boxes.
  for (int i = 0; i < 6; ++i) Access_Checks[static_cast<std::size_t>(i)]->setText(text(Key_Text_Air + i));
  // S_Names is used from index 1: name 1 goes to check box 6, S1Access, and name 5 to check box
  // 10, S5Access.
  for (int i = 1; i <= 5; ++i) Access_Checks[static_cast<std::size_t>(5 + i)]->setText(Settings.S_Names[static_cast<std::size_t>(i)]);
  Access_Checks[11]->setText(text(Key_Text_Automation));
  PMS_Nav_Img->SetCaption(text(Key_Text_Guests));
}

// Resets the panel before a room is shown. It belongs before Fill_Keys_Panel, which draws slot 1
// but lets Show_Slot_Owner read key_slot_; the two agree because key_slot_ is set to 1 here.
// Fill_Keys_Panel also has the last word on whether the erase button is visible.
void TForm_a_room::Prepare_Keys_Panel() {
  SharersBox->hide();
  // The guest handlers hide these at the ends of the list and leave them alone when a room has no
  // guests, so they are brought back here.
  Sharer_Prev_Btn->show();
  Sharer_Next_Btn->show();
  sharer_index_ = 0;
  key_slot_ = 1;
  // Without CONTR_YES the key and extra room controls are hidden; the access check boxes are not
  // in this list.
  const bool keys = Settings.CONTR_YES;
  for (QWidget* w : std::initializer_list<QWidget*>{Erasing_Keys_Label, Erase_Key_Btn, Key_Prev_Btn, Key_Next_Btn,
                                                    Key_Num_Label, Image_Key, Key_Code_Label, Extra_Rooms_Grid,
                                                    Label50, Add_Extra_Room_Btn, Del_Extra_Room_Btn, Del_All_Extra_Btn})
    w->setVisible(keys);
}

void TForm_a_room::Fill_Keys_Panel() {
  if (!edited_) return;
  // From -1 the step forward lands on the first guest, index 0, and sets the two arrows and the
  // texts on the way.
  sharer_index_ = -1;
  Sharer_Next_BtnClick();
  Show_Key_Flags(1);
  Show_Extra_Rooms(1);
  const TRoom_Key_Controls controls = Room_Key_Controls(options_, Key_Slot_View_Of(*edited_, 1).Has_Staff_Key);
  // Show_Slot_Owner writes into CustomerEdit, so it is called only when the customer field is
  // locked. Otherwise the picture alone is hidden and the name stays.
  if (controls.Customer_Locked) {
    Show_Slot_Owner();
  } else {
    Person_Img->hide();
  }
  Erase_Key_Btn->setVisible(controls.Erase_Key_Shown);
  Erasing_Keys_Label->setVisible(controls.Erasing_Keys_Label);
  // Visibility follows the key controls, enabling follows the user's rights; the button can be
  // seen and still be disabled.
  Erase_Key_Btn->setEnabled(Room_Editor_Rights(options_).Erase_Key);
}

// ===== the slot

void TForm_a_room::Select_Key_Slot(int n) {
  // A slot out of range changes nothing, neither key_slot_ nor the controls.
  if (n < 1 || n > Key_Slots_Shown) return;
  // Set before the drawing, because Show_Slot_Owner reads key_slot_ and takes no slot of its own.
  key_slot_ = n;
  Show_Key_Flags(n);
  Show_Extra_Rooms(n);
  Show_Slot_Owner();
}

void TForm_a_room::Key_Prev_BtnClick() { Select_Key_Slot(Previous_Key_Slot(key_slot_)); }
void TForm_a_room::Key_Next_BtnClick() { Select_Key_Slot(Next_Key_Slot(key_slot_)); }

// Draws the arrows, the number, the code and the picture of slot n. It does not change key_slot_,
// so callers that redraw after an edit pass the slot they worked on.
void TForm_a_room::Show_Key_Slot(int n) {
  const TKey_Slot_Buttons buttons = Key_Slot_Buttons(n);
  Key_Prev_Btn->setEnabled(buttons.Prev);
  Key_Next_Btn->setEnabled(buttons.Next);
  Key_Num_Label->SetCaption(Key_Num_Text(n, Active_Language()));
  // The arrows and the slot number depend on n alone and are set even without a room.
  if (!edited_) return;
  const TKey_Slot_View view = Key_Slot_View_Of(*edited_, n);
  Key_Code_Label->SetCaption(QString::number(view.Shown_Id));
  Image_Key->setPixmap(Key_Slot_Pixmap(view.Picture, 36));
}

void TForm_a_room::Show_Key_Flags(int n) {
  // The slot itself is drawn here too, so a caller does not need both methods.
  Show_Key_Slot(n);
  if (!edited_) return;
  const TKey_Slot_View view = Key_Slot_View_Of(*edited_, n);
  for (std::size_t i = 0; i < Access_Checks.size(); ++i) Access_Checks[i]->setChecked(view.Access[i]);
  // A picture is greyed out when its access is off; view.Access is read by the same index as for
  // the check boxes.
  for (std::size_t i = 0; i < Access_Images.size(); ++i) Access_Images[i]->setEnabled(view.Access[i]);
}

// Puts the grid into its empty state: one blank row, with the buttons disabled.
// Del_Extra_Room_BtnClick recognises an empty list by exactly this row.
void TForm_a_room::Clear_Extra_Rooms() {
  for (QWidget* w : std::initializer_list<QWidget*>{Add_Extra_Room_Btn, Del_Extra_Room_Btn, Del_All_Extra_Btn, Label50})
    w->setEnabled(false);
  // The fixed row is given up before the grid shrinks to one row, so that the row left is an
  // ordinary one.
  Extra_Rooms_Grid->SetFixedRows(0);
  Extra_Rooms_Grid->SetRowCount(1);
  Extra_Rooms_Grid->SetCells(0, 0, QString());
  Extra_Rooms_Grid->SetCells(1, 0, QString());
}

void TForm_a_room::Show_Extra_Rooms(int n) {
  // Clearing first means that the early returns below leave an empty list, not the rows of the
  // slot shown before.
  Clear_Extra_Rooms();
  if (!edited_) return;
  const TKey_Slot_View view = Key_Slot_View_Of(*edited_, n);
  // Adding depends on the slot, not on the rows, so it is set before the return for an empty list.
  Add_Extra_Room_Btn->setEnabled(view.Add_Enabled);
  Label50->setEnabled(view.Add_Enabled);
  const int rows = static_cast<int>(view.Extra_Rows.size());
  if (rows == 0) return;
  Extra_Rooms_Grid->SetRowCount(rows);
  for (int row = 0; row < rows; ++row) {
    // The star marks row 0 as the room that owns the key. Keys_Changed looks for it there.
    Extra_Rooms_Grid->SetCells(0, row, row == 0 ? QStringLiteral("*") : QString());
    Extra_Rooms_Grid->SetCells(1, row, view.Extra_Rows[row]);
  }
  // With two or more rows the owner's row is fixed and the others can be picked. With one row the
  // single delete is enabled and the delete of all is not; with three rows both are.
  if (rows >= 2) Extra_Rooms_Grid->SetFixedRows(1);
  Del_Extra_Room_Btn->setEnabled(rows >= 1);
  Del_All_Extra_Btn->setEnabled(rows >= 2);
}

// Shows who holds the staff key of the current slot. A slot without a staff key leaves
// CustomerEdit as it is; one whose owner is not found empties it.
void TForm_a_room::Show_Slot_Owner() {
  if (!edited_) return;
  const TKey_Slot_View view = Key_Slot_View_Of(*edited_, key_slot_);
  if (!view.Has_Staff_Key) {
    Person_Img->hide();
    return;
  }
  if (view.Staff_Owner) {
    CustomerEdit->setText(view.Staff_Name);
    Person_Img->SetCaption(QStringLiteral("👤"));
    // Owners of kinds 1 to 3 get the picture; for another kind the name stands alone.
    Person_Img->setVisible(view.Staff_Kind >= 1 && view.Staff_Kind <= 3);
  } else {
    CustomerEdit->clear();
    Person_Img->hide();
  }
}

// ===== erase, extra rooms

void TForm_a_room::Erase_Key_BtnClick() {
  // The checks run from the settings to the rights, the room and the slot, and the question comes
  // last, so the user is not asked about an erase that would be refused.
  if (!Settings.CONTR_YES) return;
  if (!Erase_Key_Allowed(Settings.MULTI_USER, Settings.DELKEYENAB, options_.Right_Erase_Keys)) {
    Show_Debug_Message(Erase_Key_Refusal_Text(Settings.MULTI_USER, Settings.DELKEYENAB));
    return;
  }
  if (!edited_) {
    Show_Debug_Message(QStringLiteral("this_room not assigned"));
    return;
  }
  // Copied so that the slot named in the question is the slot erased, even if key_slot_ changes
  // while the box is open.
  const int n = key_slot_;
  if (n < 1 || n > Key_Slots_Shown) return;
  if (Msg_Box_Result(Erase_Key_Question(n, Active_Language()), Keys_Question_Flags, windowTitle()) != Yes_Key_Answer)
    return;
  Erase_Room_Key(*edited_, n);
  Show_Key_Slot(n);
  Show_Extra_Rooms(n);
}

void TForm_a_room::Add_Extra_Room_BtnClick() {
  if (!edited_) return;
  const int n = key_slot_;
  // True when the slot's key cannot take extra rooms; it then shows the reason and redraws the
  // slot, as the display may be out of date.
  const auto refused = [this, n] {
    const QString why = Extra_Room_Key_Refusal(*edited_, n);
    if (why.isEmpty()) return false;
    Msg_Box(why, Key_Error_Caption(Active_Language()), 16);
    Show_Key_Slot(n);
    Show_Extra_Rooms(n);
    return true;
  };
  if (refused()) return;
  std::unique_ptr<QList<int32_t>> chosen;
  Select_Extra_Rooms(Add_Extra_Room_Btn, Add_Extra_Room_Btn->rect(), edited_, n, chosen);
  // Checked again because the key can change while the selection is open. The room is tested
  // first, since refused reads it.
  if (!edited_ || refused()) return;
  // No list and an empty list both mean nothing was chosen; the slot is still redrawn below.
  if (chosen && !chosen->isEmpty()) Add_Extra_Rooms(*edited_, n, std::vector<int32_t>(chosen->begin(), chosen->end()));
  Show_Key_Slot(n);
  Show_Extra_Rooms(n);
}

// Deletes the selected extra room, or with all every row after the first. Rows hold room numbers
// as text, so each is turned back into a room before it is released.
void TForm_a_room::Del_Extra_Room_BtnClick(bool all) {
  if (!edited_) return;
  const int n = key_slot_;
  if (n < 1 || n > Key_Slots_Shown) return;
  const int language = Active_Language();
  // The key is read once, before the question, and the same value goes into each release.
  const int32_t key = edited_->Slot(n).KEY;
  if (key == 0) {
    Msg_Box(No_Key_Text(language), Key_Error_Caption(language), 16);
    Show_Key_Slot(n);
    return;
  }
  // The single blank row left by Clear_Extra_Rooms is an empty list, so there is nothing to ask.
  if (Extra_Rooms_Grid->RowCount() == 1 && Extra_Rooms_Grid->Cells(1, 0).isEmpty()) {
    Show_Extra_Rooms(n);
    return;
  }
  bool slot_changed = false;
  if (all) {
    if (Msg_Box_Result(Extra_Rooms_Delete_All_Question(language), Keys_Question_Flags, windowTitle()) != Yes_Key_Answer)
      return;
    QStringList rows;
    // Starts at 1 to pass over the owner: with rows 101, 102 and 103 the rooms 102 and 103 are
    // released. The texts are copied out first, so a redraw of the grid during the releases cannot
    // disturb the loop.
    for (int row = 1; row < Extra_Rooms_Grid->RowCount(); ++row) rows << Extra_Rooms_Grid->Cells(1, row);
    for (const QString& row : rows) {
      QString why;
      // A row that gives no room is skipped. The |= still calls the release for the later rooms
      // once slot_changed is true, which a short-circuiting || would not.
      if (TRoom* room = Extra_Row_Room(row, why, language)) slot_changed |= Release_Extra_Room(*edited_, n, key, *room);
    }
  } else {
    const QString row = Extra_Rooms_Grid->Cells(1, Extra_Rooms_Grid->Row());
    QString why;
    // The room is looked up before the question, so a row that cannot be resolved gives its reason
    // instead of a question.
    TRoom* room = Extra_Row_Room(row, why, language);
    if (!room) {
      Msg_Box(why, Key_Error_Caption(language), 16);
      return;
    }
    if (Msg_Box_Result(Extra_Room_Delete_Question(row, language), Keys_Question_Flags, windowTitle()) != Yes_Key_Answer)
      return;
    slot_changed = Release_Extra_Room(*edited_, n, key, *room);
  }
  // The slot's code and picture are redrawn only when a release changed the slot; the list is
  // redrawn in both cases.
  if (slot_changed) Show_Key_Slot(n);
  Show_Extra_Rooms(n);
}

// ===== the PMS guests

void TForm_a_room::PMS_Nav_ImgClick() {
  if (!edited_) {
    SharersBox->hide();
    return;
  }
  SharersBox->setVisible(!SharersBox->isVisible());
  // Brought to the front because it shares its place with Label9.
  SharersBox->raise();
}

void TForm_a_room::Sharer_Prev_BtnClick() {
  if (!edited_) return;
  // Counted at each click, as the room's guests can change while the box is open. The clamp then
  // brings an old index back: index 4 with two guests left gives 1.
  const int count = Sharer_Count(*edited_);
  if (count == 0) return;
  sharer_index_ = std::clamp(sharer_index_ - 1, 0, count - 1);
  Sharer_Prev_Btn->setVisible(sharer_index_ > 0);
  Sharer_Next_Btn->setVisible(sharer_index_ < count - 1);
  Show_Sharer();
}

void TForm_a_room::Sharer_Next_BtnClick() {
  if (!edited_) return;
  const int count = Sharer_Count(*edited_);
  // Handled apart because std::clamp needs a lower bound that is not above the upper one, and
  // count - 1 would be -1. Show_Sharer still runs, to replace the texts of an earlier guest.
  if (count == 0) {
    sharer_index_ = 0;
    Show_Sharer();
    return;
  }
  sharer_index_ = std::clamp(sharer_index_ + 1, 0, count - 1);
  // At the first guest the back arrow disappears, at the last the forward arrow; with a single
  // guest both do.
  Sharer_Prev_Btn->setVisible(sharer_index_ > 0);
  Sharer_Next_Btn->setVisible(sharer_index_ < count - 1);
  Show_Sharer();
}

void TForm_a_room::Show_Sharer() {
  // Hidden first, so that the loop below has to show only the slots that have a picture for this
  // guest.
  for (TMyLabel* image : Image_Keys) image->hide();
  if (!edited_) return;
  const TSharer_View view = Sharer_View_Of(*edited_, sharer_index_);
  Sharer_Name_Label->SetCaption(view.Name);
  // Without a date the word before it is left out too, so the label is empty.
  Sharer_Arrived_Label->SetCaption(view.Arrived.isEmpty() ? QString()
                                                          : Key_Panel_Text(Key_Text_Arrived, Active_Language()) +
                                                                QLatin1Char(' ') + view.Arrived);
  Sharer_Leaving_Label->SetCaption(view.Leaving.isEmpty() ? QString()
                                                          : Key_Panel_Text(Key_Text_Leaving, Active_Language()) +
                                                                QLatin1Char(' ') + view.Leaving);
  Sharers_Counter_Label->SetCaption(view.Counter);
  PMS_Label2->SetCaption(view.Pms_Id);
  for (std::size_t i = 0; i < Image_Keys.size(); ++i) {
    // A negative value means no picture for that slot, while 0 is drawn as the grey key.
    if (view.Slot_Pictures[i] < 0) continue;
    Image_Keys[i]->setPixmap(Key_Slot_Pixmap(view.Slot_Pictures[i], 24));
    Image_Keys[i]->show();
  }
}

// ===== keys changed elsewhere (1659)

void TForm_a_room::Keys_Changed(int32_t aa, int slot) {
  if (!edited_) return;
  // The slot on screen was changed, so its extra rooms are read again from the room.
  if (aa == edited_->AA && slot == key_slot_) {
    Show_Extra_Rooms(key_slot_);
    return;
  }
  // Another room or slot matters only if the shown key belongs to that room. This is judged from
  // the grid: the star in row 0 and a number equal to that of the changed room. A zero room or
  // slot names nothing to compare.
  if (aa == 0 || slot == 0) return;
  // The changed room owns the shown key.
  if (Extra_Rooms_Grid->Cells(0, 0) == QLatin1String("*") &&
      Extra_Rooms_Grid->Cells(1, 0) == Get_Room_Number_Str_By_AA(aa)) {
    // The code and picture are redrawn along with the list, since a change at the key's owner can
    // affect both.
    Show_Key_Slot(key_slot_);
    Show_Extra_Rooms(key_slot_);
  }
}

}  // namespace zento
