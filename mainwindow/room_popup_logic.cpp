/*
 * Composes the popups' texts from the room number and a word in the active language, and makes
 * their decisions on validity, focus and position. The room and window checks read global state at
 * each call, so an answer holds only for that moment and must be asked again before each use. The
 * two geometry functions work from their arguments.
 */
#include "mainwindow/room_popup_logic.h"

#include "components/jv_outlook_panel_logic.h"
#include "core/language.h"
#include "core/notices/wake_up.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_texts.h"
#include "core/services/main_window_flags.h"
#include "devicelink/services/window_handles.h"
#include "mainwindow/services/key_card_windows.h"
#include "platform/format_settings.h"

namespace zento {

namespace {

const TLang_Triple Wake_Up_Popup_Word = {"WAKE UP ALARM", "WAKE UP ALARM", "Weckfunktion"};
const TLang_Triple Note_Popup_Word = {"NOTE", "ΣΗΜΕΙΩΣΗ", "NOTIZ"};
const TLang_Triple Note_Question = {"Clear message ?", "Να διαγραφεί η υπενθύμιση;", "Freie Mitteilung ?"};

}  // namespace

QString Wake_Up_Popup_Title(const TRoom* room) {
  return Get_Room_Number_Str(room) + QLatin1Char(' ') + Active_Text(Wake_Up_Popup_Word);
}

QString Wake_Up_Popup_Time(const TWake_Up_Rec& call) {
  return Format_Date_Time(QStringLiteral("hh:nn"), call.HMERA_ORA);
}

QString Note_Popup_Title(const TRoom* room) {
  return Get_Room_Number_Str(room) + QLatin1Char(' ') + Active_Text(Note_Popup_Word);
}

QString Note_Clear_Question() { return Active_Text(Note_Question); }

// A null room fails before the lookup, whatever AA goes with it. Comparing the pointers also
// rejects an AA that now belongs to another record.
bool Room_Still_Listed(const TRoom* room, int32_t aa) {
  // Looked up by the AA the popup kept: a freed record is never read.
  return room && aa != 0 && Get_Room_By_AA(aa) == room;
}

bool Editing_Window_Open() {
  const TWindowHandlesService& windows = Window_Handles();
  return Key_Card_Windows().Key_Wizard_Shown() || windows.Settings_Window() != No_Window ||
         windows.Device_Editor_Window() != No_Window || Main_Window_Flags().Network_Setup_Phase();
}

QRect Popup_Anchor_Rect(const std::optional<QRect>& last_cell, const QRect& top_left_cell, int bevel_width) {
  // The anchor lies one row height up, so a popup placed below it starts level with the row. A
  // last cell at (100, 60), 50 wide and 20 high, gives x 149, y 40, width 1, height 20.
  if (last_cell) return QRect(last_cell->right(), last_cell->top() - last_cell->height(), 1, last_cell->height());
  return top_left_cell.translated(bevel_width, bevel_width - top_left_cell.height());
}

int Room_Popup_Hit_Test(const QSize& size, const QPoint& p) {
  TOutlookPanelHitFlags edges_only;
  edges_only.AsCaption = false;
  const int code = Outlook_Panel_Hit(edges_only, size, QRect(), p);
  // With AsCaption off, points away from the edges come back as HTCLIENT and are turned into
  // caption hits; edge codes pass unchanged.
  return code == HTCLIENT ? HTCAPTION : code;
}

}  // namespace zento
