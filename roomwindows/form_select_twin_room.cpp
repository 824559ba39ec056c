/*
 * Lets the user pick a twin for the edited room from a filtered list and hands the picked room
 * back through a reference. The constructor fills the list from candidates_ in the same order, so
 * a row number is also an index into candidates_. Double click, Select and Enter all end in
 * SaveBtnClick, which either keeps the dialog open, rejects it, or stores the room and accepts.
 * Select_Twin_Room runs the dialog modally and changes the caller's twin only after an accept.
 */
#include "roomwindows/form_select_twin_room.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QListWidgetItem>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/settings.h"
#include "roomwindows/form_copy_to_logic.h"
#include "roomwindows/room_picker_items.h"

namespace zento {

std::atomic<WindowHandle> Select_Twin_Window_Handle{No_Window};

namespace {

constexpr int Twin_Picker_Width = 280;
constexpr int Twin_List_Height = 340;
constexpr int Error_Word_Entry = 4;
constexpr int Information_Icon = 64;

}  // namespace

TForm_select_twin_room::TForm_select_twin_room(TRoom* edited, bool allow_pms_guests, const TRoom* current,
                                               QWidget* parent)
    : TRoom_Dialog(parent) {
  Handle_Global = &Select_Twin_Window_Handle;
  setObjectName(QStringLiteral("Form_select_twin_room"));
  const int language = Active_Language();
  setWindowTitle(edited ? edited->TITLE : QString());

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setGeometry(6, 6, Twin_Picker_Width - 12, Twin_List_Height);
  QObject::connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { SaveBtnClick(); });
  // Running top of the next control: Label1 at 350, Label2 at 370, the buttons at 394, and a
  // window height of 430.
  int y = 6 + Twin_List_Height + 4;
  Label1 = new TMyLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->SetCaption(Twin_No_Staff_Text());
  Label1->setGeometry(6, y, Twin_Picker_Width - 12, 18);
  y += 20;
  Label2 = new TMyLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->SetCaption(Twin_No_Staff_Text());
  Label2->setGeometry(6, y, Twin_Picker_Width - 12, 18);
  // Hiding the label leaves its 24 pixels reserved, so the buttons stay at the same height either
  // way.
  Label2->setVisible(!allow_pms_guests);
  y += 24;
  SaveBtn = new TRxSpeedButton(this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetCaption(Picker_Select_Caption(language));
  SaveBtn->setGeometry(6, y, 130, 30);
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn = new TRxSpeedButton(this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetCaption(Text_Of_Language({"Close", "Κλείσιμο", "Schliessen"}, language));
  CloseBtn->setGeometry(Twin_Picker_Width - 6 - 130, y, 130, 30);
  CloseBtn->OnClick = [this](QObject*) { reject(); };
  setFixedSize(Twin_Picker_Width, y + 36);

  // Without an edited room the candidates stay empty, and Select then closes the dialog as a
  // cancel.
  if (edited) candidates_ = Twin_Candidates(Picker_Rooms(), Picker_Room_Of(*edited), allow_pms_guests, Settings.PROT_SYNC);
  for (const TPicker_Room& room : candidates_) {
    auto* item = new QListWidgetItem(room.Title, ListBox1);
    Dress_Picker_Item(*item, room, Settings.PROT_SYNC, false);
  }
  // AA 0 stands for no current twin; a negative start row leaves the list's selection as it is.
  const int start = Twin_Start_Row(candidates_, current ? current->AA : 0);
  if (start >= 0) ListBox1->setCurrentRow(start);
  Run_Loaded_Steps(this);
}

TForm_select_twin_room::~TForm_select_twin_room() = default;

void TForm_select_twin_room::SaveBtnClick() {
  if (!Database_Ready(Information_Icon)) return;
  const int row = ListBox1->currentRow();
  if (row < 0 || row >= candidates_.size()) {
    reject();
    return;
  }
  const TPicker_Room& picked = candidates_[row];
  // A refused room leaves the dialog open after the message, so another one can be picked.
  if (Twin_Choice_Refused(picked)) {
    Msg_Box(Twin_Shared_Keys_Text(), Lang_Table[Error_Word_Entry], Information_Icon);
    return;
  }
  // The candidate is only a list entry, so the room itself is looked up by AA at this moment; if
  // it is not found, the dialog closes without a choice.
  chosen_ = Get_Room_By_AA(picked.AA);
  if (!chosen_) {
    reject();
    return;
  }
  accept();
}

bool TForm_select_twin_room::Form_Key(QKeyEvent* key) {
  // Ctrl and Alt combinations are left unhandled, while Shift with Enter still selects.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    SaveBtnClick();
    return true;
  }
  return false;
}

bool Select_Twin_Room(QWidget* owner, const QRect& rect, TRoom* edited, bool allow_pms_guests, TRoom*& twin) {
  if (!edited) return false;
  TForm_select_twin_room form(edited, allow_pms_guests, twin, owner);
  form.Place_At(owner, rect, 2, 0);
  // The form lives on the stack, so its choice has to be read before this function returns.
  if (form.exec() != QDialog::Accepted || !form.Chosen()) return false;
  twin = form.Chosen();
  return true;
}

}  // namespace zento
