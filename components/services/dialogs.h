#pragma once
// Every modal dialog of the component library and of the windows built on it (the
// message dialog, the file, folder, font, colour and print dialogs) and the default beep
// go through this one seam. The real one is there by default; tests install
// testkit/fakes/fake_dialogs.h. On a platform without a screen (offscreen, minimal) the
// real one opens no modal box, since nobody could close it: a message writes its caption
// and text to the error output and answers its default button, the other dialogs answer
// "cancelled".

#include <QColor>
#include <QFont>
#include <QString>

#include "core/services/service_slot.h"

class QPrinter;

namespace zento {

// Where the message dialog opens.
enum class TMsg_Position {
  Screen_Center,      // the middle of the screen
  Owner_Form_Center,  // the middle of the active form (of the screen without one)
};

// One message dialog. flags: the flag word (msg_box_logic.h).
struct TMsg_Request {
  QString text;
  QString caption;
  int flags = 0;
  TMsg_Position position = TMsg_Position::Owner_Form_Center;
  bool stay_on_top = true;
  // Restore and raise the program's window first (also set by the flag word).
  bool bring_to_front = false;
};

// One file dialog. filter: Qt's form ("Text files (*.txt);;All files (*)").
struct TFile_Request {
  QString caption;
  QString folder;
  QString file_name;
  QString filter;
  // The filter the dialog opens with (one of `filter`'s); empty: the first.
  QString selected_filter;
  // A save dialog asks before it gives an existing file; a chooser of a file that may or
  // may not exist yet turns that off.
  bool confirm_overwrite = true;
};

class TDialogService {
 public:
  virtual ~TDialogService() = default;

  // The message dialog: answers its modal result (1 OK, 2 Cancel, 3 Abort, 4 Retry,
  // 5 Ignore, 6 Yes, 7 No), 0 when nothing was shown.
  virtual int Message_Dialog(const TMsg_Request& request) = 0;
  // The chosen file or folder; empty when cancelled.
  virtual QString Open_File_Name(const TFile_Request& request) = 0;
  virtual QString Save_File_Name(const TFile_Request& request) = 0;
  virtual QString Folder_Name(const QString& caption, const QString& folder) = 0;
  // True when chosen; font, colour and printer then hold the choice.
  virtual bool Choose_Font(QFont& font) = 0;
  virtual bool Choose_Colour(QColor& colour) = 0;
  virtual bool Print_Setup(QPrinter& printer) = 0;
  // The platform's default beep.
  virtual void Beep() = 0;
};

// The installed seam, else the real one.
TDialogService& Dialogs();

// False on a platform where a modal box could not be seen (offscreen, minimal).
bool Modal_Boxes_Shown();

}  // namespace zento
