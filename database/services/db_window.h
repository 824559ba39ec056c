#pragma once
// What the database layer asks of the windows: message boxes, the main window's debug
// log and its "SQL time" box. The main window installs the real one when it is made and
// removes it when it closes; tests install testkit/fakes/fake_db_window.h. Without one
// installed these requests do nothing (Show_Message answers 0).
//
// Each area keeps its calls in its own section below.

#include <QString>

namespace zento {

struct TRoom;

// The icon part of a message box's flag word.
enum : int {
  Msg_Icon_Error = 16,
  Msg_Icon_Question = 32,
  Msg_Icon_Warning = 48,
  Msg_Icon_Info = 64,
};

class TDbWindowService {
 public:
  virtual ~TDbWindowService() = default;

  // --- data module
  // A modal message box with an OK button (flags: the flag word, icon included); main
  // thread. Answers the button chosen.
  virtual int Show_Message(const QString& text, const QString& caption, int flags) = 0;
  // A line of the main window's debug log (source room AA or -1, category 0..5). Any
  // thread: the window hands a line from another thread over to its own.
  virtual void Add_Debug_Line(const QString& text, int room_aa, int category) = 0;
  // The main window's box "SQL time" is checked: executed statements are shown in the
  // debug log. Any thread.
  virtual bool Show_SQL_Time() const = 0;
  // --- SQL thread and settings variables
  // The settings datagram to the RADIUS service (no room): after the Internet or the PMS
  // settings were saved. Main thread.
  virtual void Send_Radius_Notice() = 0;
  // The add-account (remove false) or remove-account datagram of the room's Internet
  // account, after its AUTH_NET row was stored or deleted. Main thread.
  virtual void Send_Radius_Account_Notice(TRoom* room, bool remove) {
    (void)room;
    (void)remove;
  }
  // --- schema upgrade
};

// The installed window side, or null.
TDbWindowService* Db_Window();
void Set_Db_Window(TDbWindowService* service);

// The calls above through the installed service; nothing (0, false) without one.
int Db_Show_Message(const QString& text, const QString& caption, int flags);
void Db_Debug_Line(const QString& text, int room_aa = -1, int category = 0);

}  // namespace zento
