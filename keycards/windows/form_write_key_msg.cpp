/*
 * Keeps a single next-key popup for the program and shows it without taking the focus.
 * Show_Write_Key_Msg makes it when there is none and leaves text, place and showing to
 * Show_At_Corner; hiding keeps the object for the next key, freeing destroys it.
 */
#include "keycards/windows/form_write_key_msg.h"

#include <memory>

#include "components/desktop_routines.h"
#include "components/mei_blotter.h"
#include "components/rx_label.h"
#include "core/language.h"
#include "keycards/key_card_logic.h"
#include "keycards/windows/form_key_card.h"

namespace zento::keycards {

namespace {
std::unique_ptr<TForm_Write_Key_Msg> write_key_msg;
}  // namespace

TForm_Write_Key_Msg::TForm_Write_Key_Msg() {
  setObjectName(QStringLiteral("Form_Write_Key_Msg"));
  // Together with WA_ShowWithoutActivating this leaves the keyboard focus where the operator is
  // typing.
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(Next_Key_Width, Next_Key_Height);
  SetIndependent(true);

  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->SetBevelWidth(6);
  meiBlotter1->SetColor(Rgb_Color(0x80, 0x80, 0xFF));  // light blue
  meiBlotter1->setGeometry(rect());
  msg_Label = new TRxLabel(meiBlotter1);
  msg_Label->setObjectName(QStringLiteral("msg_Label"));
  msg_Label->SetAutoSize(false);
  msg_Label->SetTransparent(true);
  msg_Label->SetShowAccelChar(false);
  msg_Label->SetAlignment(Qt::AlignHCenter);
  msg_Label->SetLayout(tlCenter);
  QFont font = msg_Label->font();
  font.setBold(true);
  font.setPixelSize(19);
  msg_Label->setFont(font);
  msg_Label->setGeometry(meiBlotter1->rect());
}

TForm_Write_Key_Msg::~TForm_Write_Key_Msg() = default;

// Docking is off while the popup is moved and on again only after show. The place depends on
// whether the key card popup exists, even when it is hidden.
void TForm_Write_Key_Msg::Show_At_Corner(int i, int n) {
  i_ = i;
  n_ = n;
  // 1.
  SetForceDock(false);
  raise();
  // 2. The line break of the text is a label's.
  msg_Label->SetCaption(Next_Key_Text(Active_Language(), i, n).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  // 3, 4.
  move(Next_Key_Place(Get_Work_Area(), Key_Card_Form() != nullptr));
  // 5.
  show();
  SetForceDock(true);
}

void Show_Write_Key_Msg(int i, int n) {
  if (!write_key_msg) write_key_msg = std::make_unique<TForm_Write_Key_Msg>();
  if (write_key_msg->isVisible()) write_key_msg->raise();
  write_key_msg->Show_At_Corner(i, n);
}

void Hide_Write_Key_Msg() {
  if (write_key_msg) write_key_msg->hide();
}

TForm_Write_Key_Msg* Write_Key_Msg_Form() { return write_key_msg.get(); }

// Pointers taken from Write_Key_Msg_Form are dead after this; a later Show_Write_Key_Msg makes a
// new popup.
void Free_Write_Key_Msg() { write_key_msg.reset(); }

}  // namespace zento::keycards
