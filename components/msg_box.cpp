/*
 * Passes every message call down one chain: the short routines end in Msg_Dlg, which ends in
 * Msg_Dialog, which fills a request for the dialog seam.
 */
#include "components/msg_box.h"

namespace zento {

bool Msg_Box(const QString& text, const QString& caption, int flags) {
  // The caption must match exactly. The whole flag word is replaced, so the caller's button set,
  // default button and bring-to-front part are lost.
  if (caption == QStringView(Msg_Box_Caption_Error)) flags = Msg_Icon_Error;
  return Msg_Box_Flags(text, caption, flags);
}

int Msg_Box_Result(const QString& text, int flags, const QString& caption) {
  return Msg_Dlg(text, caption, true, QPixmap(), flags);
}

bool Msg_Box_Flags(const QString& text, const QString& caption, int flags) {
  // Cancel and No give true as well; only Msg_Box_Result tells the buttons apart.
  return Msg_Dlg(text, caption, true, QPixmap(), flags) != mrNone;
}

bool Msg_Box_Picture(const QString& text, const QString& caption, const QPixmap&) {
  return Msg_Box_Flags(text, caption, Msg_Icon_Info);
}

int Msg_Dlg(const QString& text, const QString& caption, bool quiet, const QPixmap&, int flags) {
  return Msg_Dialog(text, caption, flags, TMsg_Position::Owner_Form_Center, true, false, quiet);
}

int Msg_Dialog(const QString& text, const QString& caption, int flags, TMsg_Position position, bool stay_on_top,
               bool bring_to_front, bool quiet) {
  // An unknown button set shows nothing.
  if (Msg_Button_Letters(Read_Msg_Flags(flags).button_set).isEmpty()) return mrNone;
  // Comes after the button set check, so a message that is not shown makes no sound.
  if (!quiet) Dialogs().Beep();
  TMsg_Request request;
  request.text = text;
  request.caption = caption;
  request.flags = flags;
  request.position = position;
  request.stay_on_top = stay_on_top;
  request.bring_to_front = bring_to_front;
  return Dialogs().Message_Dialog(request);
}

}  // namespace zento
