/*
 * Builds the widgets the room popups share and routes clicks, drags, resizing and closing. The
 * constructor stores the room's AA beside the pointer, and a click on the label checks the pair
 * before it passes the pointer to the main window. Closing starts in the panel: its before-hide
 * hook, then its hide hook, which closes the window. A left press is classified once, and drag_
 * then gets each move and release first.
 */
#include "mainwindow/room_popup_form.h"

#include <QFont>
#include <QMouseEvent>

#include "components/hit_test_logic.h"
#include "components/jv_outlook_panel.h"
#include "components/rx_label.h"
#include "components/window_helpers.h"
#include "core/rooms/room.h"
#include "mainwindow/room_popup_logic.h"

namespace zento {

TRoom_Popup_Form::TRoom_Popup_Form(TRoom* room, QWidget* owner, TRoom_Popup_Calls calls)
    : TFormBase(owner ? owner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint),
      MessageReceiver(this),
      calls_(std::move(calls)),
      room_(room),
      room_aa_(room ? room->AA : -1) {
  // close() deletes the object, so a popup must be created with new, and a pointer to it kept
  // elsewhere dangles once the panel has hidden.
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_ShowWithoutActivating);
  Panel1 = new TJvOutlookPanel(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  // Presses on its title bar and edges go on to the window, which moves or resizes.
  Panel1->SetPTransparent(true);
  Panel1->SetColor(clGrayText);
  // Both hooks call virtual methods, so the override of a derived popup runs.
  Panel1->OnBeforeHide = [this](QObject*, bool& do_close) { Panel1BeforeHide(do_close); };
  Panel1->OnHide = [this](QObject*) { Panel1Hide(); };
  RxLabel1 = new TRxLabel(Panel1);
  RxLabel1->setObjectName(QStringLiteral("RxLabel1"));
  RxLabel1->SetTransparent(true);
  RxLabel1->SetAutoSize(false);
  RxLabel1->SetAlignment(Qt::AlignCenter);
  RxLabel1->setCursor(Qt::PointingHandCursor);
  QPalette light = RxLabel1->palette();
  light.setColor(QPalette::WindowText, Qt::white);
  RxLabel1->setPalette(light);
  RxLabel1->OnClick = [this](QObject*) { RxLabel1Click(); };
}

TRoom_Popup_Form::~TRoom_Popup_Form() { releaseHandle(); }

bool TRoom_Popup_Form::Room_Listed() const { return Room_Still_Listed(room_, room_aa_); }

// A null owner skips the placing; the popup then appears wherever it stands.
void TRoom_Popup_Form::Show_At(QWidget* owner, const QRect& rect) {
  if (owner) Place_Form_At_Rect(owner, rect, this, 0, 0);
  show();
  raise();
}

intptr_t TRoom_Popup_Form::handleMessage(unsigned, uintptr_t, intptr_t) { return 0; }

void TRoom_Popup_Form::Panel1BeforeHide(bool&) {}

void TRoom_Popup_Form::Panel1Hide() { close(); }

void TRoom_Popup_Form::Set_Label_Size(int pixels) {
  QFont font = RxLabel1->font();
  font.setPixelSize(pixels);
  font.setBold(true);
  RxLabel1->setFont(font);
}

void TRoom_Popup_Form::RxLabel1Click() {
  // The order matters: room_ is handed out only after the list has confirmed it.
  if (Editing_Window_Open() || !Room_Listed()) return;
  if (calls_.Select_Room_Row) calls_.Select_Room_Row(room_);
}

void TRoom_Popup_Form::resizeEvent(QResizeEvent* event) {
  TFormBase::resizeEvent(event);
  // No layout holds the panel, so it has to follow the window's size here.
  Panel1->setGeometry(rect());
}

void TRoom_Popup_Form::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return TFormBase::mousePressEvent(event);
  const int code = Room_Popup_Hit_Test(size(), event->position().toPoint());
  // Empty edges stand for a move: a press in the middle gives HTCAPTION, while one on the border
  // passes the edges it should pull.
  drag_.Begin(this, code == HTCAPTION ? Qt::Edges() : Edges_Of_Hit_Code(code), event);
  event->accept();
}

void TRoom_Popup_Form::mouseMoveEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Move(event)) TFormBase::mouseMoveEvent(event);
}

void TRoom_Popup_Form::mouseReleaseEvent(QMouseEvent* event) {
  if (!drag_.Mouse_Release(event)) TFormBase::mouseReleaseEvent(event);
}

}  // namespace zento
