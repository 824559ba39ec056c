/*
 * Copies the PMS link's present look to the status bar icon and the debug panel's label. Refresh
 * asks the link for everything it shows and remembers the last picture and label texts, so that
 * repeated calls redo little. The panel may be null, the icon label may not.
 */
#include "mainwindow/pms_status.h"

#include <QLabel>

#include <QPixmap>

#include "mainwindow/debug_panel.h"
#include "mainwindow/station_pictures.h"

namespace zento {
namespace {

// Hints are written with "\r" line ends.
QString Pms_Hint_Lines(QString hint) { return hint.replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// The named bitmap of a picture (mainwindow/station_pictures.h); empty for none.
QString Pms_Picture_Bitmap(TPms_Picture picture) {
  switch (picture) {
    case TPms_Picture::PMS_IMG: return QStringLiteral("PMS_IMG");
    case TPms_Picture::PMS_ACTIVE_IMG: return QStringLiteral("PMS_ACTIVE_IMG");
    case TPms_Picture::PMS_INACTIVE_IMG: return QStringLiteral("PMS_INACTIVE_IMG");
    case TPms_Picture::None: break;
  }
  return {};
}

}  // namespace

TPms_Status::TPms_Status(QLabel* fias_img, TDebug_Panel* panel) : fias_img_(fias_img), panel_(panel) {
  fias_img_->setVisible(false);
}

void TPms_Status::Refresh() {
  const TPms_Link_Look look = Pms_Interfaces().Pms_Link_Look();
  fias_img_->setVisible(look.Icon_Visible);
  if (look.Icon_Visible) {
    // shown_ keeps its value while the icon is hidden, so the same picture coming back needs no
    // new pixmap.
    if (look.Icon_Picture != shown_) {
      shown_ = look.Icon_Picture;
      const QString bitmap = Pms_Picture_Bitmap(shown_);
      fias_img_->setPixmap(QPixmap::fromImage(Station_Bitmap(bitmap)));
      fias_img_->setProperty("Bitmap", bitmap);
    }
    fias_img_->setToolTip(Pms_Hint_Lines(look.Icon_Hint));
  }
  // Before the link's first socket state the label keeps its caption.
  if (panel_ && !look.Client_Label.isEmpty() &&
      (look.Client_Label != client_label_ || look.Client_Label_Hint != client_label_hint_)) {
    // Both texts are remembered, since a change of the hint alone must also reach the panel.
    client_label_ = look.Client_Label;
    client_label_hint_ = look.Client_Label_Hint;
    panel_->Show_State(Fias_Client_Label, look.Client_Label, look.Client_Label_Hint);
  }
}

TPms_Picture TPms_Status::Shown_Picture() const {
  // isHidden tells whether the label itself was hidden, so the picture is reported even while the
  // window around it is not on screen yet.
  return fias_img_->isHidden() ? TPms_Picture::None : shown_;
}

void TPms_Status::Show_Server_State(const QString& markup) {
  if (panel_) panel_->Show_State(Server_State_Label, markup, QString());
}

}  // namespace zento
