/*
 * Builds, fills and moves the one notice window. Show_Notice turns the room and customer into a
 * TMinima_Notice, Fill copies that into the labels and pictures, and Slide_In places the window,
 * starts Timer1 and shows it. From then on slide_ decides at each tick whether the window moves,
 * docks, waits or hides, and the form only carries that out. Fill comes before Slide_In so that
 * the window appears with its new contents.
 */
#include "workstation/windows/form_minima_wnd.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <memory>

#include "components/color_logic.h"
#include "components/desktop_routines.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"

namespace zento::ws {

namespace {

// Null until the first Show_Notice and again after Free_Notice_Window; a notice after that would
// make a new window.
std::unique_ptr<TForm_minima_wnd> notice_window;

// Room and customer labels: yellow with a black shadow, wrapped.
TRxLabel* Make_Notice_Label(QWidget* parent, const char* name, const QRect& place) {
  auto* label = new TRxLabel(parent);
  label->setObjectName(QLatin1String(name));
  // The label keeps the size of its place, so long text has to be fitted by font size in Fill
  // instead of by growing the label.
  label->SetAutoSize(false);
  label->SetTransparent(true);
  // An ampersand in a customer's name is shown as it is and does not underline the next letter.
  label->SetShowAccelChar(false);
  label->SetWordWrap(true);
  label->SetLayout(tlCenter);
  label->SetShadowColor(clBlack);
  label->SetShadowSize(1);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::yellow);
  label->setPalette(palette);
  label->setGeometry(place);
  return label;
}

TMyImage* Make_Picture(QWidget* parent, const char* name, const QRect& place) {
  auto* image = new TMyImage(parent);
  image->setObjectName(QLatin1String(name));
  image->SetTransparent(true);
  image->setGeometry(place);
  return image;
}

}  // namespace

TForm_minima_wnd::TForm_minima_wnd() {
  setObjectName(QStringLiteral("Form_minima_wnd"));
  // These flags and WA_ShowWithoutActivating keep the keyboard focus where the operator is typing
  // when a notice slides in.
  setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(Minima_Width, Minima_Height);
  QFont font(QStringLiteral("Verdana"));
  font.setBold(true);
  setFont(font);
  SetIndependent(true);
  SetForceDock(false);

  // Made first because later siblings are stacked above it; made last, it would cover the labels
  // and pictures.
  Img1 = Make_Picture(this, "Img1", rect());
  Img1->SetTransparent(false);
  Img1->SetPicture(QPixmap::fromImage(Minima_Background()));
  Dirty_State_Img = Make_Picture(this, "Dirty_State_Img", QRect(20, 22, 24, 24));
  Room_Label = Make_Notice_Label(this, "Room_Label", QRect(52, 14, 252, 40));
  Customer_Img = Make_Picture(this, "Customer_Img", QRect(20, 68, 24, 24));
  Customer_Label = Make_Notice_Label(this, "Customer_Label", QRect(52, 60, 230, 40));
  onHold_Img = Make_Picture(this, "onHold_Img", QRect(288, 72, 16, 16));
  Msg_Label = Make_Notice_Label(this, "Msg_Label", QRect(16, 104, 288, 80));
  Msg_Label->SetAlignment(Qt::AlignHCenter);

  const TGrid_Images& images = Grid_Images();
  onHold_Img->SetPicture(QPixmap::fromImage(images.IMG_16.Image(40)));
  onHold_Img->hide();
  Customer_Img->SetPicture(QPixmap::fromImage(images.IMG_24.Image(1)));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // 20 ticks a second. The same ticks drive the slide and the waiting, so another interval changes
  // the speed of both.
  Timer1->setInterval(50);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TForm_minima_wnd::~TForm_minima_wnd() = default;

void TForm_minima_wnd::showEvent(QShowEvent* event) {
  TExForm::showEvent(event);
  Set_Shape();
}

// Runs at each showing, but shape_set_ makes it work only until a region has been cut once; the
// background does not change afterwards.
void TForm_minima_wnd::Set_Shape() {
  if (shape_set_) return;
  const QRegion region = Bitmap_To_Region(Img1->Picture().toImage(), Minima_Outside_Colour, 0);
  if (region.isEmpty()) return;  // rectangular; the next showing tries again
  setMask(region);
  shape_set_ = true;
}

// Changes only the contents, not the place or visibility, so it also serves a window that is
// already showing.
void TForm_minima_wnd::Fill(const TMinima_Notice& notice) {
  const TGrid_Images& images = Grid_Images();
  // 1. the clean state on fuchsia, shown transparent
  QImage state(Dirty_State_Img->size(), QImage::Format_RGB32);
  state.fill(QColor(255, 0, 255));
  {
    // The painter lives in its own block so that it has finished with the image before the image
    // is turned into a pixmap below.
    QPainter painter(&state);
    if (notice.Need_Clean) images.IMG_24.Draw(painter, 0, 0, 0);
    if (notice.Clean_Status_Image >= 0) images.IMG_6x6.Draw(painter, 0, 0, notice.Clean_Status_Image);
  }
  Dirty_State_Img->SetTransparentColor(Rgb_Color(255, 0, 255));
  Dirty_State_Img->SetPicture(QPixmap::fromImage(state));
  // 2. the room
  Room_Label->SetCaption(notice.Room_Text);
  // Fitted again for each notice, after the new caption is in, because the label is reused and its
  // box does not grow.
  Fit_RxLabel_Font(Room_Label, Minima_Font_Min, Minima_Font_Max);
  // 3. the customer
  Customer_Label->SetCaption(notice.Customer_Text);
  Fit_RxLabel_Font(Customer_Label, Minima_Font_Min, Minima_Font_Max);
  onHold_Img->setVisible(notice.On_Hold);
  // 4. the instruction
  Msg_Label->SetCaption(QString(notice.Msg_Text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

// Restarts the slide from whatever phase the last one had reached: the dock mark set on arrival is
// taken back and the window is put at its start before show(), so it does not flash at its old
// place.
void TForm_minima_wnd::Slide_In() {
  Timer1->stop();
  SetForceDock(false);
  raise();
  move(slide_.Start(Get_Work_Area(), width(), height()));
  Timer1->start();
  show();
}

// Tick gets the current left edge and changes it for a move; the top stays as Slide_In set it. The
// timer runs on after Arrived, because later ticks count the stay, and stops only at Hide.
void TForm_minima_wnd::Timer1Timer() {
  int left = x();
  switch (slide_.Tick(left)) {
    case TMinima_Slide::TTick::Moved:
      move(left, y());
      break;
    case TMinima_Slide::TTick::Arrived:
      SetForceDock(true);
      break;
    case TMinima_Slide::TTick::Hide:
      SetForceDock(false);
      Timer1->stop();
      hide();
      break;
    case TMinima_Slide::TTick::Counted:
      break;
  }
}

// A null room returns before the window is made. There is no queue: a new notice replaces the one
// on show.
void Show_Notice(const TRoom* room, const QString& customer, int on_hold, double arrival) {
  if (!room) return;
  if (!notice_window) notice_window = std::make_unique<TForm_minima_wnd>();
  if (notice_window->isVisible()) notice_window->raise();
  // The notice holds only texts, flags and numbers, so the window keeps no pointer to the room
  // after this call.
  notice_window->Fill(Minima_Notice_Of(*room, customer, on_hold, arrival));
  notice_window->Slide_In();
}

void Show_Notice_For_Room_AA(int32_t room_aa, const QString& customer, int on_hold, double arrival) {
  if (const TRoom* room = Get_Room_By_AA(room_aa)) Show_Notice(room, customer, on_hold, arrival);
}

TForm_minima_wnd* Notice_Window() { return notice_window.get(); }

// Timer1 is a child of the window and goes with it, so no tick can follow.
void Free_Notice_Window() { notice_window.reset(); }

}  // namespace zento::ws
