/*
 * Runs the dialog that turns newly found devices into saved rooms or special devices, puts them in
 * place of saved records, or deletes them. entries_ is a snapshot of the pointers in
 * New_Devices_List, and entry i stands in grid row i + 1. A device can leave that list while the
 * dialog is open, so Current_Entry checks that the selected one is still listed before handing it
 * out. Finished actions are noted in outcome_ and their row goes through Remove_Row, which closes
 * the dialog after the last one. Show_New_Rooms returns the outcome once the dialog has closed.
 */
#include "roomwindows/form_new_rooms.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include "components/color_logic.h"
#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/my_string_grid.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/language.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "database/services/message_box.h"
#include "roomwindows/form_rooms_e.h"
#include "roomwindows/form_select_device.h"
#include "roomwindows/room_dialog_logic.h"

namespace zento {

namespace {

constexpr int New_Rooms_Grid_Width = 372;
constexpr int New_Rooms_Grid_Height = 400;
constexpr int New_Rooms_Button_Width = 150;
constexpr int New_Rooms_Info_Box = Msg_Icon_Info;
// The second button, No, is the default, so a bare Enter does not replace a saved record.
constexpr int Replace_Question_Flags =
    static_cast<int>(Msg_Set_Yes_No) | static_cast<int>(Msg_Icon_Question) | static_cast<int>(Msg_Default_Button2);
constexpr TColor Room_Name_Header_Color = Rgb_Color(0, 0, 255);

// The captions break their lines at "\r".
QString Button_Text(QString caption) { return caption.replace(u'\r', u'\n'); }

// Places a button in the column right of the grid, at x = 372 + 12 = 384; the caller chooses only
// y and the height. The parent widget owns the button.
TRxSpeedButton* Make_Button(QWidget* parent, const char* name, const QString& caption, int y, int height) {
  auto* button = new TRxSpeedButton(parent);
  button->setObjectName(QLatin1String(name));
  button->SetCaption(Button_Text(caption));
  button->setGeometry(New_Rooms_Grid_Width + 12, y, New_Rooms_Button_Width, height);
  return button;
}

}  // namespace

TForm_New_Rooms::TForm_New_Rooms(QWidget* parent) : TRoom_Dialog(parent), language_(Active_Language()) {
  setObjectName(QStringLiteral("Form_New_Rooms"));
  const TNew_Rooms_Captions captions = New_Rooms_Captions(language_);
  setWindowTitle(captions.Title);
  // The handlers ask their questions through these three members instead of calling the functions
  // directly, so other answers can be put in their place.
  Ask_Number = Change_Room_Number;
  Ask_Kind = Select_Device_Kind;
  Ask_Saved = Select_Saved_Room;

  RxLabel1 = new TRxLabel(this);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->SetCaption(captions.Title);
  RxLabel1->setGeometry(6, 4, New_Rooms_Grid_Width + New_Rooms_Button_Width + 6, 22);
  Grid1 = new TMyStringGrid(this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  Grid1->SetColCount(3);
  Grid1->SetFixedCols(0);
  Grid1->SetRowCount(2);
  Grid1->SetFixedRows(1);
  Grid1->SetOptions(Grid1->Options() | goRowSelect);
  Grid1->SetColWidths(0, 140);
  Grid1->SetColWidths(1, 120);
  Grid1->SetColWidths(2, 100);
  Grid1->setGeometry(6, 30, New_Rooms_Grid_Width, New_Rooms_Grid_Height);
  // Marks the title of column 2 in blue, the one column where a double click starts naming.
  Grid1->BeforeDrawTitleCellEvent = [](QObject*, int col, int row, TColor& font, TColor&) {
    if (row == 0 && col == 2) font = Room_Name_Header_Color;
  };
  Grid1->OnColRowDblClick = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int col, int row) {
    if (col == 2 && row >= Grid1->FixedRows()) Name_Current();
  };
  Label3 = new TMyLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(6, 30 + New_Rooms_Grid_Height + 4, New_Rooms_Grid_Width, 20);

  // y runs down the button column. Each step is the height of the control plus a gap: 4 within a
  // group, 8 before the next group and 2 under a label. A changed height needs its step changed
  // too.
  int y = 30;
  Btn_Name = Make_Button(this, "Btn_Name", captions.Name, y, 40);
  Btn_Name->OnClick = [this](QObject*) { Name_Current(); };
  y += 44;
  Refresh_List_Btn = Make_Button(this, "Refresh_List_Btn", captions.Refresh, y, 28);
  Refresh_List_Btn->OnClick = [this](QObject*) { Refresh_List(); };
  y += 32;
  Del_Sel_Btn = Make_Button(this, "Del_Sel_Btn", captions.Delete, y, 40);
  Del_Sel_Btn->OnClick = [this](QObject*) { Del_Sel_BtnClick(); };
  y += 48;
  Label1 = new TMyLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->SetCaption(captions.Rooms);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(New_Rooms_Grid_Width + 12, y, New_Rooms_Button_Width, 20);
  y += 22;
  Btn_Save1 = Make_Button(this, "Btn_Save1", captions.Save, y, 40);
  Btn_Save1->OnClick = [this](QObject*) { Btn_Save1Click(); };
  y += 44;
  Btn_Save_All = Make_Button(this, "Btn_Save_All", captions.Save_All, y, 40);
  Btn_Save_All->OnClick = [this](QObject*) { Btn_Save_AllClick(); };
  y += 44;
  Btn_Replace = Make_Button(this, "Btn_Replace", captions.Replace, y, 40);
  Btn_Replace->OnClick = [this](QObject*) { Btn_ReplaceClick(); };
  y += 48;
  Label2 = new TMyLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->SetCaption(Button_Text(captions.Special));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setGeometry(New_Rooms_Grid_Width + 12, y, New_Rooms_Button_Width, 36);
  y += 38;
  Btn_Save_Special = Make_Button(this, "Btn_Save_Special", captions.Save_Special, y, 54);
  Btn_Save_Special->OnClick = [this](QObject*) { Btn_Save_SpecialClick(); };
  y += 58;
  Btn_Special_Replace = Make_Button(this, "Btn_Special_Replace", captions.Replace, y, 40);
  Btn_Special_Replace->OnClick = [this](QObject*) { Btn_Special_ReplaceClick(); };
  y += 48;
  Btn_Close = Make_Button(this, "Btn_Close", captions.Close, y, 30);
  Btn_Close->OnClick = [this](QObject*) { accept(); };
  y += 34;
  // The taller side sets the height: the buttons end at y = 490 and the grid with its count label
  // needs 458, so the form is 494 high and 540 wide.
  setFixedSize(New_Rooms_Grid_Width + New_Rooms_Button_Width + 18,
               std::max(y, 30 + New_Rooms_Grid_Height + 28) + 4);

  // A replacement needs an old record, so both buttons start disabled while nothing is saved.
  const bool any_saved = !Rooms_List.IsEmpty();
  Btn_Replace->setEnabled(any_saved);
  Btn_Special_Replace->setEnabled(any_saved);
  Grid1->SetCells(0, 0, captions.Header[0]);
  Grid1->SetCells(1, 0, captions.Header[1]);
  Grid1->SetCells(2, 0, captions.Header[2]);
  // Writes to Grid1 and Label3, so it has to come after both are created.
  Refresh_List();
  Run_Loaded_Steps(this);
}

TForm_New_Rooms::~TForm_New_Rooms() = default;

// Takes a new snapshot of the found devices and puts the cursor on the first one. Rows already on
// screen do not follow the list by themselves; they change only through here or Remove_Row.
void TForm_New_Rooms::Refresh_List() {
  entries_.clear();
  {
    // The inner block limits the read lock to copying the pointers; the grid is filled after it is
    // released.
    auto access = New_Devices_List.readLocked();
    for (TRoom* entry : access.list()) entries_.append(entry);
  }
  Show_Rows();
  if (!entries_.isEmpty()) Grid1->SetRow(1);
}

void TForm_New_Rooms::Show_Rows() {
  // Remembered so that the cursor keeps its place when the row count changes; after a removal it
  // then stands on the entry that followed.
  const int current = Grid1->Row();
  // The grid keeps one row under the title even without entries. The loop below does not write
  // that row when the list is empty, so it is cleared first.
  Grid1->SetRowCount(std::max(2, static_cast<int>(entries_.size()) + 1));
  Grid1->Rows(1).Clear();
  for (int i = 0; i < entries_.size(); ++i) {
    const QStringList cells = New_Device_Row(*entries_[i]);
    for (int col = 0; col < 3; ++col) Grid1->SetCells(col, i + 1, cells[col]);
  }
  // With the cursor on row 3 of three entries, removing one leaves a row count of 3, and the
  // cursor is brought back to row 2.
  Grid1->SetRow(std::clamp(current, 1, Grid1->RowCount() - 1));
  Show_Count();
}

void TForm_New_Rooms::Show_Count() {
  Label3->SetCaption(New_Rooms_Found_Text(static_cast<int>(entries_.size()), language_));
}

// The title row gives index -1 and the blank row of an empty list gives 0 with size 0; both return
// null. So does an entry that has left New_Devices_List, hence callers must test the result.
TRoom* TForm_New_Rooms::Current_Entry() const {
  const int index = Grid1->Row() - 1;
  if (index < 0 || index >= entries_.size()) return nullptr;
  TRoom* entry = entries_[index];
  return New_Device_Listed(entry) ? entry : nullptr;
}

// CellRect is relative to the grid, while the question dialogs are placed relative to this form,
// so the corner is mapped.
QRect TForm_New_Rooms::Current_Cell_Rect(int col) const {
  const QRect cell = Grid1->CellRect(col, Grid1->Row());
  return QRect(Grid1->mapTo(this, cell.topLeft()), cell.size());
}

void TForm_New_Rooms::Error_Box(const QString& text) const {
  Msg_Box(text, Lang_Table[LANG_ERROR], New_Rooms_Info_Box);
}

// Uses entry only as a value to match and does not read the record behind it. With no rows left
// there is nothing more to do, and the dialog closes.
void TForm_New_Rooms::Remove_Row(TRoom* entry) {
  entries_.removeAll(entry);
  if (entries_.isEmpty()) {
    accept();
    return;
  }
  Show_Rows();
}

// Asks for a number until a free one is given, the user cancels or the entry leaves the list.
// Btn_Close is disabled meanwhile, which also stops Esc in Form_Key from closing the form. Exits
// from the loop must be breaks, not returns, or the button would stay disabled.
void TForm_New_Rooms::Name_Current(const QString& first_typed) {
  TRoom* entry = Current_Entry();
  if (!entry) return;
  Btn_Close->setEnabled(false);
  TChange_Timi_Request request;
  request.Old_Number = entry->ROOM_NAME;
  request.Old_Letter = entry->RLETTER;
  request.First_Typed = first_typed;
  for (;;) {
    int32_t number = 0;
    char letter = 0;
    if (!Ask_Number(this, Current_Cell_Rect(2), request, number, letter)) break;
    // The entry may have gone while the dialog was open.
    if (!New_Device_Listed(entry)) break;
    const TNew_Number_Check check = Check_New_Device_Number(entry, number, letter);
    if (check != TNew_Number_Check::Free) {
      Error_Box(New_Number_Clash_Text(check, language_));
      // The digit that opened the dialog counts for the first try only; after a clash the question
      // starts without it.
      request.First_Typed.clear();
      continue;
    }
    Name_New_Device(entry, number, letter);
    Show_Rows();
    break;
  }
  Btn_Close->setEnabled(true);
}

void TForm_New_Rooms::Btn_Save1Click() {
  if (New_Devices_List.IsEmpty()) return;
  if (!Database_Ready(New_Rooms_Info_Box)) return;
  TRoom* entry = Current_Entry();
  if (!entry) return;
  // Only Saved goes on to the outcome and the removal of the row. The other results leave the row
  // in place, so the user can name the entry or try again.
  switch (Save_New_Room(entry)) {
    case TNew_Device_Save::Not_Listed: return;
    case TNew_Device_Save::Unnamed: Error_Box(New_Device_Unnamed_Text(false, language_)); return;
    case TNew_Device_Save::Not_Stored: Msg_Box(Room_Database_Lost_Text(), Room_Database_Lost_Caption(), New_Rooms_Info_Box); return;
    case TNew_Device_Save::Saved: break;
  }
  Btn_Replace->setEnabled(!Rooms_List.IsEmpty());
  outcome_.Room_Saved();
  Remove_Row(entry);
}

// Tries each row and passes over unnamed or no longer listed entries without a message. A database
// failure is reported once, after the loop. One saved entry is enough to close the dialog: with
// two named out of five, saved is 2 and the form accepts. The "none named" text appears only when
// nothing was saved and nothing failed.
void TForm_New_Rooms::Btn_Save_AllClick() {
  if (New_Devices_List.IsEmpty()) return;
  if (!Database_Ready(New_Rooms_Info_Box)) return;
  int saved = 0;
  bool failed = false;
  // The loop walks its own copy, so it does not depend on entries_ staying unchanged during the
  // saves.
  const QList<TRoom*> rows = entries_;
  for (TRoom* entry : rows) {
    const TNew_Device_Save result = Save_New_Room(entry);
    if (result == TNew_Device_Save::Saved) ++saved;
    else if (result == TNew_Device_Save::Not_Stored) failed = true;
  }
  if (failed) Msg_Box(Room_Database_Lost_Text(), Room_Database_Lost_Caption(), New_Rooms_Info_Box);
  if (saved > 0) {
    outcome_.Room_Saved();
    accept();
    return;
  }
  if (!failed) Error_Box(New_Rooms_None_Named_Text(language_));
}

void TForm_New_Rooms::Btn_Save_SpecialClick() {
  if (New_Devices_List.IsEmpty()) return;
  if (!Database_Ready(New_Rooms_Info_Box)) return;
  TRoom* entry = Current_Entry();
  if (!entry) return;
  // Checked before asking for the kind, so the user does not choose one for an entry that cannot
  // be saved yet.
  if (entry->ROOM_NAME <= 0) {
    Error_Box(New_Device_Unnamed_Text(true, language_));
    return;
  }
  const int kind = Ask_Kind(this, Current_Cell_Rect(0));
  // Kinds run from 1 to 9; any other answer counts as no choice and ends without saving.
  if (kind < 1 || kind > 9) return;
  switch (Save_New_Special(entry, kind)) {
    case TNew_Device_Save::Not_Listed: return;
    case TNew_Device_Save::Unnamed: Error_Box(New_Device_Unnamed_Text(true, language_)); return;
    case TNew_Device_Save::Not_Stored: Msg_Box(Room_Database_Lost_Text(), Room_Database_Lost_Caption(), New_Rooms_Info_Box); return;
    case TNew_Device_Save::Saved: break;
  }
  Btn_Special_Replace->setEnabled(!Rooms_List.IsEmpty());
  outcome_.Device_Saved();
  Remove_Row(entry);
}

// Shared by both replace buttons. rooms decides which saved records are offered, which outcome is
// noted and which button is updated afterwards. Backing out of either question leaves everything
// as it was.
void TForm_New_Rooms::Replace_With(bool rooms) {
  if (!Database_Ready(New_Rooms_Info_Box)) return;
  TRoom* entry = Current_Entry();
  if (!entry) return;
  TRoom* old_record = Ask_Saved(this, Current_Cell_Rect(0), rooms);
  if (!old_record) return;
  // The question text reads both records, so it has to be built before the replacement.
  if (Msg_Box_Result(Replace_Question_Text(*old_record, *entry, language_), Replace_Question_Flags,
                     Replace_Caption(language_)) != mrYes)
    return;
  // The old record is freed by the replacement: only the entry is read after it.
  if (!Replace_Saved_Record(old_record, entry)) return;
  if (rooms) {
    outcome_.Room_Saved();
    Btn_Replace->setEnabled(Any_Saved_Record(true));
  } else {
    outcome_.Device_Saved();
    Btn_Special_Replace->setEnabled(Any_Saved_Record(false));
  }
  Remove_Row(entry);
}

void TForm_New_Rooms::Btn_ReplaceClick() { Replace_With(true); }

void TForm_New_Rooms::Btn_Special_ReplaceClick() { Replace_With(false); }

void TForm_New_Rooms::Del_Sel_BtnClick() {
  // Rows may still be on screen although the list has emptied, so the view is refreshed instead of
  // deleting.
  if (New_Devices_List.IsEmpty()) {
    Refresh_List();
    return;
  }
  TRoom* entry = Current_Entry();
  if (!entry || !Delete_New_Device(entry)) return;
  // Tested before Remove_Row shrinks entries_: a size of 1 means the deleted entry was the last
  // row.
  if (entries_.size() == 1) outcome_.List_Emptied();
  Remove_Row(entry);
}

// Returns true for a key it has used up. Esc counts as used even while Btn_Close is disabled, so
// it cannot close the form during naming; Shift+Esc is passed on.
bool TForm_New_Rooms::Form_Key(QKeyEvent* key) {
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    if (key->modifiers() & Qt::ShiftModifier) return false;
    if (Btn_Close->isEnabled() && Btn_Close->isVisible()) accept();
    return true;
  }
  // Enter and the digits start naming only when the grid has the focus, so they keep their usual
  // effect in other controls.
  if (QApplication::focusWidget() != Grid1) return false;
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    Name_Current();
    return true;
  }
  const QString text = key->text();
  // The typed digit is handed on as the first character of the new number, so typing 1 on a row
  // opens the question with "1".
  if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
    Name_Current(text);
    return true;
  }
  return false;
}

// The result of exec is not needed: saves and deletions have already taken effect by then, and the
// outcome tells what was done however the dialog was closed.
TNew_Rooms_Outcome Show_New_Rooms(QWidget* owner, const QRect& rect) {
  TForm_New_Rooms form(owner);
  form.Place_At(owner, rect, 0, 0);
  form.exec();
  return form.Outcome();
}

}  // namespace zento
