/*
 * Stacks a caption over the events grid in a panel of fixed width and passes changes of language
 * on to both.
 */
#include "workstation/windows/ws_events_panel.h"

#include <QLabel>
#include <QVBoxLayout>

#include "mainwindow/views/events_grid.h"
#include "mainwindow/views/grid_images.h"
#include "workstation/windows/ws_events_list_logic.h"

namespace zento::ws {

TWs_Events_Panel::TWs_Events_Panel(TWs_Events_List& list, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Panel1"));
  setFixedWidth(Panel_Width);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Caption = new QLabel(this);
  Caption->setObjectName(QStringLiteral("Panel1_Caption"));
  Caption->setAlignment(Qt::AlignCenter);
  Caption->setStyleSheet(QStringLiteral("QLabel { background: #d4d0c8; font-weight: bold; padding: 2px; }"));
  layout->addWidget(Caption);
  GS_Grid = new TEvents_Grid(list, this);
  GS_Grid->Set_Event_Images(&Grid_Images().IMG_24);
  // The stretch of 1 gives the grid all the height that the caption leaves.
  layout->addWidget(GS_Grid, 1);
  // Comes last, since it writes to both Caption and GS_Grid, which are null until they are made
  // above.
  Apply_Language_Texts();
}

void TWs_Events_Panel::Apply_Language_Texts() {
  Caption->setText(TEvents_Grid::Title_Text());
  GS_Grid->Apply_Language_Texts();
}

}  // namespace zento::ws
