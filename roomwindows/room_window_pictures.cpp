/*
 * Serves the room windows' pictures from Qt resources. The strips become lists of 16 x 16
 * pictures, each built once and then shared by reference, while a switch face is made anew as a
 * pixmap on each call.
 */
#include "roomwindows/room_window_pictures.h"

#include <QImage>
#include <QString>

namespace zento {

const TPngImageList& Room_Window_Glyphs() {
  // The static local runs the lambda on the first call only.
  static const TPngImageList glyphs = [] {
    TPngImageList list(16, 16);
    list.Add_Strip(QImage(QStringLiteral(":/roomwindows/glyphs.png")));
    return list;
  }();
  return glyphs;
}

const TPngImageList& Room_Facility_Pictures() {
  static const TPngImageList pictures = [] {
    TPngImageList list(16, 16);
    list.Add_Strip(QImage(QStringLiteral(":/roomwindows/facilities.png")));
    return list;
  }();
  return pictures;
}

const TPngImageList& Room_Staff_Pictures() {
  static const TPngImageList pictures = [] {
    TPngImageList list(16, 16);
    list.Add_Strip(QImage(QStringLiteral(":/roomwindows/staff_kinds.png")));
    return list;
  }();
  return pictures;
}

QPixmap Output_Switch_Face(bool on) {
  return QPixmap(on ? QStringLiteral(":/roomwindows/switch_on.png") : QStringLiteral(":/roomwindows/switch_off.png"));
}

}  // namespace zento
