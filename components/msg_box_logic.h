#pragma once
// What the message dialog and the wait window decide without widgets: the flag word
// that callers pass, the buttons it asks for with their captions and modal results, and
// where the icon, the text, the buttons, the bar and the Cancel button go.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

#include "components/color_logic.h"
#include "database/services/message_box.h"

namespace zento {

// The parts of the flag word a caller passes (the sum of four parts).
enum : int {
  Msg_Bring_To_Front = 65536,
  Msg_Default_Button2 = 256,
  Msg_Default_Button3 = 512,
  Msg_Default_Button4 = 768,
  // The icon parts are Msg_Icon_Error .. Msg_Icon_Info (database/services/message_box.h).
  Msg_Set_Ok = 0,
  Msg_Set_Ok_Cancel = 1,
  Msg_Set_Abort_Retry_Ignore = 2,
  Msg_Set_Yes_No_Cancel = 3,
  Msg_Set_Yes_No = 4,
  Msg_Set_Retry_Cancel = 5,
};

// The modal results of the buttons; 0 is "nothing was shown".
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// The caption that turns any message into an error box with one OK button.
inline constexpr char16_t Msg_Box_Caption_Error[] = u"ΛΑΘΟΣ";

struct TMsg_Flags {
  bool bring_to_front = false;
  int default_button = 0;  // 0 .. 3: the first .. fourth button
  int icon = 0;            // 0 none, 16 error, 32 question, 48 warning, 64 information
  int button_set = 0;      // 0 .. 5 are known; any other shows nothing
};

// Reads the word part by part: 65536, then 768, 512 or 256, then the icon, then the set.
TMsg_Flags Read_Msg_Flags(int flags);

// The set's buttons as one letter each, in order ("o", "oc", "ari", "ync", "yn", "rc";
// a Abort, c Cancel, i Ignore, n No, o OK, r Retry, y Yes); empty for an unknown set.
QString Msg_Button_Letters(int button_set);
// A letter's modal result (0 for an unknown letter).
int Msg_Letter_Result(QChar letter);
// A letter's caption in the language in use: core's Message_Button_Captions, the Greek
// default where a caption is empty.
QString Msg_Letter_Caption(QChar letter);
// Fills every empty caption of Message_Button_Captions with its Greek default, as each
// dialog does before it builds its buttons.
void Fill_Msg_Button_Captions();

// The modal result of the button the word makes the default (the first when the word
// names a button the set does not have); 0 for an unknown set.
int Msg_Default_Result(int flags);

// Where the icon and the text go, from the icon's size (empty: no icon), the text's size
// on one line and half the screen's width.
struct TMsg_Text_Place {
  QRect icon;            // empty without an icon
  QRect text;            // the label
  bool word_wrap = false;
  int text_right = 0;    // the text's right edge
  int y = 0;             // the running y below the text
};
// wrapped_height: the text's height when word-wrapped at a given width.
template <class WrappedHeight>
TMsg_Text_Place Place_Msg_Text(QSize icon, QSize text, int half_screen, WrappedHeight wrapped_height);

// The button rows under the text: each button's top-left and the client size.
struct TMsg_Button_Place {
  std::vector<QPoint> buttons;
  QSize client;
};
// y: the running y below the text; title_strip: a caption strip above the body.
TMsg_Button_Place Place_Msg_Buttons(int count, QSize button, int text_start, int text_right, int y,
                                    bool title_strip);

// The wait window: where its picture, text, bar and Cancel button go and its client size.
struct TWait_Place {
  QRect picture;  // empty without a picture
  QRect text;
  QRect bar;      // empty without a bar
  QRect button;   // empty without a Cancel button
  QSize client;
};
// client: the size asked for (a side of 0 or less: as the content needs).
TWait_Place Place_Wait_Window(QSize picture, QSize text, bool with_bar, QSize button, QSize client);

// The bar's colour: silver, or green on a silver window.
TColor Wait_Bar_Colour(TColor window_colour);

// The Cancel button posts the cancel message only to a handle above this.
constexpr unsigned long long Wait_Notify_Handle_Min = 100;

// ---- template body ---------------------------------------------------------------------

template <class WrappedHeight>
TMsg_Text_Place Place_Msg_Text(QSize icon, QSize text, int half_screen, WrappedHeight wrapped_height) {
  TMsg_Text_Place place;
  int icon_height = 32;
  int text_start = 18;
  int y = 18;
  if (!icon.isEmpty()) {
    icon_height = icon.height();
    QPoint at(icon.width() / 2 + 2, icon.height() / 2 + 2);
    text_start = at.x() + icon.width() + icon.width() / 2;
    if (icon.width() <= 16) {
      text_start += 16;
      at.rx() += 8;
    }
    if (icon.height() <= 16) at.ry() += 8;
    y = at.y();
    place.icon = QRect(at, icon);
  }
  QSize label = text;
  if (text_start + label.width() > half_screen) {
    label.setWidth(half_screen - text_start);
    label.setHeight(wrapped_height(label.width()));
    place.word_wrap = true;
  }
  const int top = label.height() < icon_height ? icon_height / 2 + y - label.height() / 2 : y;
  place.text = QRect(QPoint(text_start, top), label);
  place.y = top + label.height();
  place.text_right = text_start + label.width();
  return place;
}

}  // namespace zento
