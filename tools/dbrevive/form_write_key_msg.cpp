/*
 * Builds a small frameless box holding one centred line of bold text, and shows it without taking
 * the keyboard from the window in use. The constructor fixes the size and lays the label over a
 * blotter that fills the box. Show_Near_Main works out the place from that size at each call, so a
 * later call follows a main window that has moved.
 */
#include "tools/dbrevive/form_write_key_msg.h"

#include "components/desktop_routines.h"
#include "components/mei_blotter.h"
#include "components/rx_label.h"
#include "tools/dbrevive/dbrevive_logic.h"

namespace zento::tools {

namespace form_write_key_msg {

constexpr int Box_Width = 330;
constexpr int Box_Height = 64;

}  // namespace form_write_key_msg

TForm_Write_Key_Msg::TForm_Write_Key_Msg() {
  using namespace form_write_key_msg;
  setObjectName(QStringLiteral("Form_Write_Key_Msg"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::Tool);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(Box_Width, Box_Height);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->SetBevelWidth(6);
  meiBlotter1->SetColor(Rgb_Color(0xFF, 0xFF, 0xC0));
  meiBlotter1->setGeometry(rect());
  msg_Label = new TRxLabel(meiBlotter1);
  msg_Label->setObjectName(QStringLiteral("msg_Label"));
  msg_Label->SetAutoSize(false);
  msg_Label->SetTransparent(true);
  msg_Label->SetAlignment(Qt::AlignHCenter);
  msg_Label->SetLayout(tlCenter);
  QFont font = msg_Label->font();
  font.setBold(true);
  font.setPixelSize(24);
  msg_Label->setFont(font);
  msg_Label->setGeometry(meiBlotter1->rect());
  msg_Label->SetCaption(QString::fromUtf8("Παρακαλώ περιμένετε"));
}

TForm_Write_Key_Msg::~TForm_Write_Key_Msg() = default;

void TForm_Write_Key_Msg::Show_Near_Main(const QWidget* main_window) {
  // A main window that is absent or hidden leaves the rectangle empty, and the empty rectangle
  // goes on as a null frame.
  const QRect frame = main_window && main_window->isVisible() ? main_window->frameGeometry() : QRect();
  move(Wait_Box_Place(size(), frame.isEmpty() ? nullptr : &frame, Get_Work_Area()));
  show();
  raise();
}

}  // namespace zento::tools
