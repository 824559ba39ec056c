#pragma once
// What the room notice popup of the main station and of the workstation shows and how it
// slides in, over plain values: the room's text, the clean-state picture, the
// instruction for the receptionist and the steps of the slide from the work area's right
// edge. Each program fills the facts from its own rooms and draws the popup itself.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QString>

#include "platform/date_time.h"

namespace zento {

// The popup's client area and the colour of its background picture that lies outside
// the window's shape (red 255, green 0, blue 174: $AE00FF).
constexpr int Minima_Width = 320;
constexpr int Minima_Height = 200;
constexpr QRgb Minima_Outside_Colour = qRgb(255, 0, 174);
// Label font sizes the texts are fitted between.
constexpr int Minima_Font_Min = 8;
constexpr int Minima_Font_Max = 14;

// What the room text is made of.
struct TMinima_Room_Facts {
  QString Number;            // the room's number text
  QString Twin_Number;       // its twin's, empty without a twin
  bool Rented = false;
  bool Family_Parent = false;  // the room heads a family group
  QString Members;           // the titles of its family members
  bool Parent_Rented = false;  // the room's family parent is rented
  QString Parent_Number;
  QString Parent_Members;
};

// The number, " + " the twin's, then " (" members ")" of a rented family parent, or the
// rented parent's number with its members.
QString Minima_Room_Text(const TMinima_Room_Facts& facts);

// The 6 x 6 picture of the clean status drawn over the clean-state picture: statuses 0,
// 1, 4, 5, 6 give images 0..4, the others none (-1).
int Minima_Clean_Status_Image(int clean_room_status);

// The instruction (lines parted by '\r'): on hold in a room that is not clean and
// inspected, move by hand (the PMS link off, or on hold), not arrived yet (arrival after
// the PMS date), else checked out.
QString Minima_Msg_Text(int on_hold, int clean_room_status, bool prot_sync, TDateTime arrival, TDateTime fias_date);

// The background picture of the popup: a framed panel on the outside colour.
QImage Minima_Background();

// The slide: from the work area's right edge 64 pixels to the left each tick of the
// timer until the window stands at the right edge's inside, then 100 ticks shown, then
// hidden.
class TMinima_Slide {
 public:
  static constexpr int Step = 64;
  static constexpr int Shown_Ticks = 100;
  enum class TTick { Moved, Arrived, Counted, Hide };

  // The window's place where the slide starts; the slide's counters start anew.
  QPoint Start(const QRect& work_area, int width, int height);
  // One tick of the timer for the window's left edge now; Moved changes left.
  TTick Tick(int& left);
  int Target_Left() const { return target_left_; }
  int Counter() const { return counter_; }

 private:
  int target_left_ = 0;
  int counter_ = 0;
};

}  // namespace zento
