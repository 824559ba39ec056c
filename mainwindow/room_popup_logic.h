#pragma once
// What the main window's small room popups (the wake-up popup TForm_WKUP and the note
// popup TForm_INMSG) decide without widgets: their texts, whether the room they were
// opened for is still the same record of the main room list, whether an editing window
// forbids moving the focus to the room grid, and where a popup goes beside the room's
// row.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>

namespace zento {

struct TRoom;
struct TWake_Up_Rec;

// "<room number> WAKE UP ALARM" (German "<room number> Weckfunktion").
QString Wake_Up_Popup_Title(const TRoom* room);
// The call's time, "hh:nn".
QString Wake_Up_Popup_Time(const TWake_Up_Rec& call);
// "<room number> NOTE" / "ΣΗΜΕΙΩΣΗ" / "NOTIZ".
QString Note_Popup_Title(const TRoom* room);
// "Clear message ?" in the active language.
QString Note_Clear_Question();

// The record the main room list holds under that AA is still this one (a popup keeps both:
// the record may have been deleted, and its memory taken by another, meanwhile; only the
// AA is looked up, so nothing of a freed record is read).
bool Room_Still_Listed(const TRoom* room, int32_t aa);

// One of the windows that edit rooms, keys or settings is open (the settings window, a
// room or device editor, the write-key or read-key wizard, the network setup): the popups
// then neither bring the program to the front nor move the room grid's current row.
bool Editing_Window_Open();

// The rectangle a room's popup is placed at (below it, Place_Form_At_Rect mode 0), in the
// coordinates of the grid's owner: beside the room's row when the row is shown and among
// the visible rows (last_cell: the rectangle of the row's last cell), else at the grid's
// top-left cell moved by the bevel width of the grid's frame.
QRect Popup_Anchor_Rect(const std::optional<QRect>& last_cell, const QRect& top_left_cell, int bevel_width);

// The popups' own hit rule: their edges resize them (the panel's edge band), every other
// point moves them like a caption.
int Room_Popup_Hit_Test(const QSize& size, const QPoint& p);

}  // namespace zento
