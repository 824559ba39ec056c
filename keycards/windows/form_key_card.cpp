/*
 * Shows what a presented key card holds in a single popup that rises from below the work area,
 * stands for a while and hides. Show_Key_Card creates the form on first use, and Show_Card copies
 * the packet, has the registered fill function turn it into a view, lays the view out and starts
 * the slide. From then on the timer drives everything: it moves the window, opens the next key's
 * popup once the card stands, and finally hides it.
 */
#include "keycards/windows/form_key_card.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include <memory>
#include <utility>

#include "components/desktop_routines.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "components/window_helpers.h"
#include "components/window_helpers_logic.h"
#include "core/language.h"
#include "keycards/windows/form_write_key_msg.h"
#include "keycards/windows/key_card_pictures.h"

namespace zento::keycards {

namespace {

// The one card form, reused for each showing. It is a widget, so Free_Key_Card has to run while
// the QApplication still exists.
std::unique_ptr<TForm_key_card> key_card;
TKey_Card_Fill key_card_fill;
int key_card_width = Key_Card_Width;

constexpr int Card_Margin = 8;
constexpr int Person_Left = 16, Person_Top = 102, Picture_Size = 24;
constexpr int Bottom_Label_Top = 130;
constexpr int Strip_Left = 16, Strip_Top = 160, Strip_Height = 25, Icon_Step = 26;

TRxLabel* Card_Label(QWidget* parent, const char* name, QRect geometry, int points, bool bold) {
  auto* label = new TRxLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->SetTransparent(true);
  label->SetShadowSize(0);
  // An ampersand in a name or room title must appear as itself, not mark a shortcut letter.
  label->SetShowAccelChar(false);
  QFont font = label->font();
  font.setPointSize(points);
  font.setBold(bold);
  label->setFont(font);
  // Auto size goes off before the geometry is set, so the label keeps the given box whatever its
  // caption.
  label->SetAutoSize(false);
  label->setGeometry(geometry);
  return label;
}

TMyImage* Card_Image(QWidget* parent, const char* name, QRect geometry) {
  auto* image = new TMyImage(parent);
  image->setObjectName(QString::fromLatin1(name));
  image->setGeometry(geometry);
  image->SetCenter(true);
  return image;
}

void Put_Picture(TMyImage* image, const QImage& picture) {
  image->SetPicture(QPixmap::fromImage(picture));
  image->SetTransparent(true);
}

// The bottom lines, one a line.
QString Label_Lines(const QStringList& lines) { return lines.join(QLatin1Char('\n')); }

}  // namespace

TForm_key_card::TForm_key_card(TKey_Card_Fill fill, int width) : fill_(std::move(fill)) {
  setObjectName(QStringLiteral("Form_key_card"));
  // The card must not take the focus: Inject_Room_Number sends its digits to whichever widget has
  // it, and the user goes on working there.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(width, Key_Card_Height);

  // Created first so that the later children stack above it. showEvent also cuts the window's
  // outline from this picture, so it has to be set before the first show.
  Img1 = Card_Image(this, "Img1", rect());
  Img1->SetCenter(false);
  Img1->SetPicture(QPixmap::fromImage(Key_Card_Picture()));

  const int inner = width - 2 * Card_Margin;
  Room_Label = Card_Label(this, "Room_Label", {Card_Margin, 10, inner, 40}, 14, true);
  Room_Label->SetAlignment(Qt::AlignHCenter);
  Room_Label->SetLayout(tlCenter);
  Surname_Label = Card_Label(this, "Surname_Label", {Card_Margin, 52, inner, 24}, 12, true);
  Surname_Label->SetAlignment(Qt::AlignHCenter);
  Name_Label = Card_Label(this, "Name_Label", {Card_Margin, 76, inner, 20}, 10, false);
  Name_Label->SetAlignment(Qt::AlignHCenter);
  Person_Img = Card_Image(this, "Person_Img", {Person_Left, Person_Top, Picture_Size, Picture_Size});
  Staff_Kind_Img = Card_Image(this, "Staff_Kind_Img", {Person_Left + Picture_Size + 4, Person_Top, Picture_Size,
                                                       Picture_Size});
  Staff_Kind_Img->hide();
  key_label = Card_Label(this, "key_label", {0, Person_Top, 100, Picture_Size}, 15, true);
  key_label->SetAutoSize(true);
  key_label->hide();
  Label1 = Card_Label(this, "Label1", {Card_Margin, Bottom_Label_Top, inner, 20}, 10, true);
  Label1->SetAlignment(Qt::AlignHCenter);
  // The width follows the text here, which lets Fill_Card centre the label by its real width.
  Label1->SetAutoSize(true);
  Paroxes_Img = Card_Image(this, "Paroxes_Img", {Strip_Left, Strip_Top, Icon_Step, Strip_Height});
  Paroxes_Img->SetCenter(false);
  Paroxes_Img->hide();
  Prosbasi_Label = Card_Label(this, "Prosbasi_Label", {Strip_Left, Strip_Top, 100, 28}, 8, false);
  {
    QFont font = Prosbasi_Label->font();
    // A pixel size replaces the point size, so the text height does not vary with the screen's
    // resolution setting.
    font.setPixelSize(11);
    Prosbasi_Label->setFont(font);
  }
  Prosbasi_Label->SetWordWrap(true);
  Prosbasi_Label->hide();
  Label2 = Card_Label(this, "Label2", {150, 184, 160, 10}, 7, true);
  {
    QFont font = Label2->font();
    font.setFamily(QStringLiteral("Verdana"));
    Label2->setFont(font);
    QPalette palette = Label2->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 128, 0));
    Label2->setPalette(palette);
  }
  Label2->SetAlignment(Qt::AlignRight);
  Label2->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(50);
  QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TForm_key_card::~TForm_key_card() = default;

// May be called while an earlier card is still up: the slide is stopped, the contents replaced and
// the rise begun again from below.
void TForm_key_card::Show_Card(const TPacketo& packet, int i, int n) {
  packet.AssignTo(packet_);
  i_ = i;
  n_ = n;
  // 1. The slide stops where it is.
  Timer1->stop();
  SetForceDock(false);
  raise();
  // 2.
  Fill_Card();
  // 3. Just below the work area, rising from there.
  slide_.Start(Get_Work_Area(), width());
  // Moved before show, so the window does not flash at the place where it last stood.
  move(slide_.left, slide_.top);
  Timer1->start();
  show();
}

void TForm_key_card::showEvent(QShowEvent* event) {
  TExForm::showEvent(event);
  // 4. Once: the window takes the card's outline.
  if (shape_made_) return;
  // The mask stays on the widget through hiding and showing, so one computation serves its whole
  // life.
  shape_made_ = true;
  const QImage card = Img1->Picture().toImage();
  setMask(Bitmap_To_Region(card, Key_Card_Transparent_Colour.rgb(), 0));
}

// With both numbers at zero, Timer1Timer opens no further popup until Show_Card sets them again.
void TForm_key_card::hideEvent(QHideEvent* event) {
  TExForm::hideEvent(event);
  // 7.
  i_ = n_ = 0;
}

void TForm_key_card::Timer1Timer() {
  // Tick advances the slide and reports whether the card stands at its place; the position is
  // applied only while the slide is not over.
  const bool standing = slide_.Tick();
  if (!slide_.Hidden()) move(slide_.left, slide_.top);
  if (standing) {
    // 5. At its place: the next key's popup right above it.
    SetForceDock(true);
    // Both numbers must be set: 1 and 3 open the popup, 0 and 0 leave the card alone.
    if (i_ != 0 && n_ != 0) Show_Write_Key_Msg(i_, n_);
  } else if (slide_.Hidden()) {
    // 6. Its 5 s are over.
    SetForceDock(false);
    // Without the stop the timer would go on ticking for a hidden window.
    Timer1->stop();
    hide();
  }
}

void TForm_key_card::Fill_Card() {
  // A form made without a fill function shows a default view instead of calling an empty one.
  view_ = fill_ ? fill_(packet_, Active_Language()) : TKey_Card_View{};
  // 1.
  Label2->SetCaption(view_.key_id_text);
  Label2->setVisible(view_.key_id_shown);
  Room_Label->SetCaption(view_.room_label);
  // Fitted after the caption is set, because the size depends on the text.
  Fit_RxLabel_Font(Room_Label, 8, 14);
  Surname_Label->SetCaption(view_.surname);
  Name_Label->SetCaption(view_.name);
  const QImage person = Person_Picture(view_.person_image);
  // A missing picture hides the image, so one left from the previous card does not show.
  Person_Img->setVisible(!person.isNull());
  if (!person.isNull()) Put_Picture(Person_Img, person);
  // The staff kind of a network key (24 x 24) or the arrival list's picture (18 x 18),
  // centred on the person picture.
  const QImage kind = view_.staff_kind_image == 4 ? Small_List_Picture(4) : Person_Picture(view_.staff_kind_image);
  Staff_Kind_Img->setVisible(!kind.isNull());
  if (!kind.isNull()) {
    // Takes the picture's own size before centring: an 18 pixel picture beside the 24 pixel person
    // sits 3 pixels lower, at 105.
    Staff_Kind_Img->resize(kind.size());
    Center_Vert_On(Staff_Kind_Img, Person_Img);
    Put_Picture(Staff_Kind_Img, kind);
  }
  // Has to follow the staff picture, whose visibility and width decide where the key label starts.
  Place_Key_Label();
  // 5. The bottom lines.
  Label1->SetCaption(Label_Lines(view_.bottom_lines));
  Label1->setVisible(!view_.bottom_lines.isEmpty());
  // Centred only after the caption has set the width: a 120 pixel label on a 300 pixel card starts
  // at 90.
  Label1->move((width() - Label1->width()) / 2, Bottom_Label_Top);
  // 6, 7.
  if (Key_Card_Inject && !view_.typed.isEmpty()) Inject_Room_Number(view_.typed);
  Show_Facilities();
}

void TForm_key_card::Place_Key_Label() {
  key_label->setVisible(!view_.key_label.isEmpty());
  if (view_.key_label.isEmpty()) return;
  QPalette palette = key_label->palette();
  palette.setColor(QPalette::WindowText, view_.key_label_gray ? QColor(128, 128, 128) : QColor(0, 0, 0));
  key_label->setPalette(palette);
  QFont font = key_label->font();
  font.setPointSize(view_.key_label_points);
  key_label->setFont(font);
  // isVisibleTo is asked because the form itself may still be hidden, when isVisible would be
  // false for every child. QRect's right is the last pixel inside, hence the + 1: a 24 pixel staff
  // picture ends at 67 and gives 72, and without one the person picture ends at 39 and gives 74.
  const int left = Staff_Kind_Img->isVisibleTo(this) ? Staff_Kind_Img->geometry().right() + 1 + 4
                                                     : Person_Img->geometry().right() + 1 + 34;
  if (view_.emergency) {
    // Two lines of the emergency text, stretched to the card's right edge.
    key_label->SetAutoSize(false);
    key_label->SetWordWrap(true);
    key_label->SetCaption(view_.key_label);
    key_label->setGeometry(left, 0, width() - 3 - left, 2 * QFontMetrics(font).height());
  } else {
    key_label->SetWordWrap(false);
    key_label->SetAutoSize(true);
    key_label->move(left, Person_Top);
    key_label->SetCaption(view_.key_label);
  }
  // Comes last, since centring needs the final height from either branch.
  Center_Vert_On(key_label, Person_Img);
}

void TForm_key_card::Show_Facilities() {
  // The icon strip: its icons 26 pixels apart on the card's transparent ground.
  QList<QImage> icons;
  // Icons without a picture are dropped, so they leave no gap and do not count in the strip's
  // width.
  for (int index : view_.facility_icons)
    if (QImage icon = Facility_Picture(index); !icon.isNull()) icons << icon;
  // Without bottom lines the strip moves up into their place, 130 instead of 160.
  const int strip_top = Label1->isVisibleTo(this) ? Strip_Top : Label1->y();
  Paroxes_Img->setVisible(!icons.isEmpty());
  if (!icons.isEmpty()) {
    // Three icons make a strip 78 pixels wide.
    QImage strip(Icon_Step * static_cast<int>(icons.size()), Strip_Height, QImage::Format_RGB32);
    strip.fill(QColor(0xFF, 0x00, 0xFF));
    QPainter painter(&strip);
    for (int i = 0; i < icons.size(); ++i) painter.drawImage(i * Icon_Step, 0, icons[i]);
    // Painting must be finished before the strip is turned into a pixmap below.
    painter.end();
    Paroxes_Img->setGeometry(Strip_Left, strip_top, strip.width(), Strip_Height);
    Put_Picture(Paroxes_Img, strip);
  }
  // The names start just behind the strip: three icons end at pixel 93, so the text begins at 95;
  // without icons it takes the strip's own left edge.
  const int names_left = icons.isEmpty() ? Strip_Left : Paroxes_Img->geometry().right() + 2;
  Prosbasi_Label->SetCaption(view_.access_names.join(QStringLiteral(", ")));
  Prosbasi_Label->setGeometry(names_left, strip_top, width() - 10 - names_left,
                              2 * QFontMetrics(Prosbasi_Label->font()).height());
  Prosbasi_Label->setVisible(!view_.access_names.isEmpty());
}

void TForm_key_card::Inject_Room_Number(const QString& text) {
  // A key press and release for each digit, to the focused widget of our own program
  // only: nothing when another program is active.
  for (QChar digit : Injected_Digits(text)) {
    // Looked up again for each digit, because handling the previous one may have moved the focus.
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    // Qt's digit keys are consecutive, so digit 7 gives Key_7.
    const int key = Qt::Key_0 + digit.digitValue();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(digit));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(digit));
    QCoreApplication::sendEvent(target, &release);
  }
}

// Both values are read only when the form is created, so a call made while one exists takes effect
// after Free_Key_Card and the next showing.
void Set_Key_Card_Fill(TKey_Card_Fill fill, int width) {
  key_card_fill = std::move(fill);
  key_card_width = width;
}

void Show_Key_Card(const TPacketo& packet, int i, int n) {
  if (!key_card) key_card = std::make_unique<TForm_key_card>(key_card_fill, key_card_width);
  if (key_card->isVisible()) key_card->raise();
  key_card->Show_Card(packet, i, n);
}

// Null until the first Show_Key_Card and again after Free_Key_Card.
TForm_key_card* Key_Card_Form() { return key_card.get(); }

// The registered fill function and width remain, so a later Show_Key_Card builds a new form from
// them.
void Free_Key_Card() { key_card.reset(); }

}  // namespace zento::keycards
