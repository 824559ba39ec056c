// The room window's device line at its foot: the controller's firmware, address and MAC,
// "Open door" and "UDP test", and the "Check In" / "Check Out" shortcuts beside the
// tenant's name.
#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/settings.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_device_logic.h"

namespace zento {

// Needs OkBtn already placed, since its top edge sets the row for all three controls. The check-in
// and check-out buttons are not made here, yet Set_Device_Captions writes to them, so they must
// exist before it runs.
void TForm_a_room::Build_Device_Line() {
  const int top = OkBtn->y();
  Label7 = new TMyJvHTLabel(this);
  Label7->setObjectName(QStringLiteral("Label7"));
  Label7->SetAutoSize(false);
  Label7->setGeometry(120, top - 4, 300, 36);
  Label7->OnClick = [this](QObject*) { Label7Click(); };
  OpenPortBtn = new TRxSpeedButton(this);
  OpenPortBtn->setObjectName(QStringLiteral("OpenPortBtn"));
  OpenPortBtn->setGeometry(424, top, 96, 28);
  OpenPortBtn->OnClick = [this](QObject*) { OpenPortBtnClick(); };
  UdpTest_Btn = new TRxSpeedButton(this);
  UdpTest_Btn->setObjectName(QStringLiteral("UdpTest_Btn"));
  UdpTest_Btn->setGeometry(524, top, 76, 28);
  UdpTest_Btn->SetCaption(QStringLiteral("UDP test"));
  // It stays usable while the window waits for a module's answer.
  UdpTest_Btn->setProperty("lockable", QStringLiteral("no"));
  UdpTest_Btn->OnClick = [this](QObject*) { UdpTest_BtnClick(); };
  // Default facts give the label a text before any room is being edited.
  Label7->SetCaption(Device_Line_Text({}));
}

void TForm_a_room::Set_Device_Captions(int language) {
  OpenPortBtn->SetCaption(Open_Door_Caption(language));
  GI_Btn->SetCaption(Check_In_Caption());
  GO_Btn->SetCaption(Check_Out_Caption());
}

// Gathers the facts once, so the two buttons and the text describe the same state of the room.
void TForm_a_room::Show_Device_Info(bool closed) {
  const TDevice_Line_Facts facts = Device_Line_Facts_Of(edited_, closed);
  const TDevice_Buttons buttons = Device_Buttons(facts);
  UdpTest_Btn->setVisible(buttons.UdpTest_Visible);
  OpenPortBtn->setEnabled(buttons.OpenPort_Enabled);
  // The text parts its lines with carriage returns, while the label takes markup: "A\rB" is shown
  // as "A<br>B".
  Label7->SetCaption(Device_Line_Text(facts).replace(QLatin1Char('\r'), QStringLiteral("<br>")));
}

void TForm_a_room::Label7Click() {
  // A false result leaves the caption as it is. After a true one the facts are read again, so the
  // text follows the changed room.
  if (!edited_ || !Forget_Offline_Address(*edited_)) return;
  Label7->SetCaption(Device_Line_Text(Device_Line_Facts_Of(edited_, false)).replace(QLatin1Char('\r'), QStringLiteral("<br>")));
}

void TForm_a_room::OpenPortBtnClick() {
  if (edited_) Open_Room_Door(*edited_, Settings.DIV_VAL);
}

void TForm_a_room::UdpTest_BtnClick() {
  if (edited_) Ask_Module_Address(*edited_);
}

void TForm_a_room::GI_BtnClick() {
  if (!edited_ || !Tenant_Shortcuts_Act(Settings.PROT_SYNC, edited_->PMS_ENABLED)) return;
  // The rented flag is the room's own, but the name is the one typed in the window, which may not
  // be saved yet.
  const TTenant_Shortcut check = Check_In_Check(edited_->IS_RENTED, CustomerEdit->text());
  if (check != TTenant_Shortcut::Save) {
    Msg_Box(Tenant_Shortcut_Text(check), Tenant_Shortcut_Caption(Active_Language()), 16);
    return;
  }
  // With Save disabled the click ends here without a message.
  if (OkBtn->isEnabled()) OkBtnClick();
}

void TForm_a_room::GO_BtnClick() {
  if (!edited_ || !Tenant_Shortcuts_Act(Settings.PROT_SYNC, edited_->PMS_ENABLED)) return;
  // Unlike check-in, this tests the name stored in the room, so unsaved typing does not affect the
  // answer.
  const TTenant_Shortcut check = Check_Out_Check(edited_->IS_RENTED, edited_->CUSTOMER_NAME);
  if (check != TTenant_Shortcut::Save) {
    Msg_Box(Tenant_Shortcut_Text(check), Tenant_Shortcut_Caption(Active_Language()), 16);
    return;
  }
  // Tested before the name is cleared, so a disabled Save leaves the entry untouched.
  if (!OkBtn->isEnabled()) return;
  // Must come before OkBtnClick, which then works on the entries with an empty tenant name.
  CustomerEdit->clear();
  OkBtnClick();
}

}  // namespace zento
