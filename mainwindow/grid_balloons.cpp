/*
 * Builds, fills and paints the balloons of the room grid, whose contents arrive ready-made in the
 * structs of grid_balloons_logic.h. Each constructor lays out its child labels at fixed
 * coordinates, Set replaces the values and the tag, and Show_At places the balloon and makes it
 * visible. The shared base paints the body and the beak behind the children. In the facilities
 * balloon Set also changes the height, so it has to run before a place is worked out from the
 * balloon's size. Fixed captions are set apart from the values, so a language change can renew
 * them while a balloon is filled.
 */
#include "mainwindow/grid_balloons.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "core/language.h"
#include "mainwindow/views/grid_images.h"

namespace zento {

namespace {

// The facility number travels in a role of its own, from TCool_Facs::Set to the delegate's paint;
// the items carry no display text.
constexpr int Facility_Role = Qt::UserRole + 1;
constexpr int Balloon_Width = 220;
const QColor Balloon_Fill(255, 255, 225);
const QColor Balloon_Edge(120, 120, 120);

QPixmap Balloon_Picture(const TImageList& list, int index) { return QPixmap::fromImage(list.Image(index)); }

// The label becomes a child of the balloon, which therefore deletes it; the pointers kept in the
// balloon's fields do not own it.
QLabel* Balloon_Label(QWidget* parent, const char* name, QRect geometry, bool bold = false) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// One facility of ListBox1: its picture and, in a white rounded box, its name.
class TFacility_Item_Delegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The view hands the same painter to the items in turn, so pen, brush and antialiasing are put
    // back at the end.
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    const QVariant facility = index.data(Facility_Role);
    if (facility.isValid()) {
      const int n = facility.toInt();
      const QImage picture = Grid_Images().IMG_25.Image(n);
      int text_left = option.rect.left() + 2;
      if (!picture.isNull()) {
        painter->drawImage(QPoint(option.rect.left() + 2, option.rect.top() + (option.rect.height() - picture.height()) / 2),
                           picture);
        // The box starts 4 pixels after the picture: in a row starting at 0, a picture 24 wide
        // covers 2 to 25 and the box begins at 30. Without a picture the box keeps the left edge
        // of 2.
        text_left = option.rect.left() + picture.width() + 6;
      }
      // The lower margin is larger than the upper one, which leaves a gap between the boxes of
      // neighbouring rows.
      const QRect box(QPoint(text_left, option.rect.top() + 2), QPoint(option.rect.right() - 2, option.rect.bottom() - 7));
      painter->setRenderHint(QPainter::Antialiasing);
      painter->setPen(QPen(Qt::blue, 1));
      painter->setBrush(Qt::white);
      painter->drawRoundedRect(box, 5, 5);
      painter->setPen(Qt::black);
      // The number is used directly as an index, so whatever is stored under Facility_Role has to
      // be a valid entry of Facility_Names.
      painter->drawText(box.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Facility_Names[n]);
    }
    painter->restore();
  }
  // The height of 30 must match the 30 per item from which Facilities_Balloon_Of computes
  // List_Height, or the list would be cut off or leave a gap.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {160, 30}; }
};

}  // namespace

TGrid_Balloon::TGrid_Balloon(QWidget* parent) : QFrame(parent) {
  // The widget is a rectangle, but only body and beak are painted; the rest has to let the grid
  // show through.
  setAttribute(Qt::WA_TranslucentBackground);
  // Hidden explicitly, because a child widget would otherwise appear together with its parent
  // before Show_At has placed it.
  hide();
}

void TGrid_Balloon::Show_At(const TBalloon_Place& place) {
  beak_bottom_ = place.Beak_Bottom;
  setGeometry(place.Rect);
  raise();
  show();
  // A new beak side changes the picture even when the geometry stays the same and the balloon is
  // already visible, so a repaint is requested in any case.
  update();
}

void TGrid_Balloon::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Beak_Height stays free both above and below, whichever side has the beak, so the child labels
  // never have to move. The half pixels put the one-pixel edge on whole pixels: a balloon 100 high
  // gets a body from 10.5 to 89.5.
  const QRectF body = QRectF(rect()).adjusted(0.5, Beak_Height + 0.5, -0.5, -Beak_Height - 0.5);
  QPainterPath path;
  path.addRoundedRect(body, 8, 8);
  QPainterPath beak;
  if (beak_bottom_) {
    // The beak's base lies one pixel inside the body, so the two shapes overlap and united() gives
    // a single outline without a line between them. The tip at x 4 is left of the base, which runs
    // from 10 to 24.
    beak.moveTo(10, body.bottom() - 1);
    beak.lineTo(4, height() - 1);
    beak.lineTo(24, body.bottom() - 1);
  } else {
    beak.moveTo(10, body.top() + 1);
    beak.lineTo(4, 0.5);
    beak.lineTo(24, body.top() + 1);
  }
  beak.closeSubpath();
  p.setPen(QPen(Balloon_Edge, 1));
  p.setBrush(Balloon_Fill);
  p.drawPath(path.united(beak));
}

TStaff_Hint::TStaff_Hint(QWidget* parent) : TGrid_Balloon(parent) {
  setObjectName(QStringLiteral("Staff_Hint"));
  resize(Balloon_Width, 2 * Beak_Height + 80);
  // The title, then each value right of its caption.
  constexpr int values_left = 84;
  // With a balloon 220 wide the values get 220 - 84 - 6 = 130 pixels, which leaves a right margin
  // of 6.
  constexpr int values_width = Balloon_Width - values_left - 6;
  Staff_Title_Label = Balloon_Label(this, "Staff_Title_Label", QRect(10, Beak_Height + 4, 200, 16), true);
  Staff_Surname_Caption = Balloon_Label(this, "Staff_Surname_Caption", QRect(10, Beak_Height + 24, 72, 16));
  Staff_Name_Caption = Balloon_Label(this, "Staff_Name_Caption", QRect(10, Beak_Height + 40, 72, 16));
  Staff_Created_Caption = Balloon_Label(this, "Staff_Created_Caption", QRect(10, Beak_Height + 58, 72, 16));
  Staff_Surname_Label =
      Balloon_Label(this, "Staff_Surname_Label", QRect(values_left, Beak_Height + 24, values_width, 16), true);
  Staff_Name_Label = Balloon_Label(this, "Staff_Name_Label", QRect(values_left, Beak_Height + 40, values_width, 16));
  Staff_Created_Label =
      Balloon_Label(this, "Staff_Created_Label", QRect(values_left, Beak_Height + 58, values_width, 16));
  Apply_Language_Texts();
}

// Touches only the title and the captions, so it can run again at a language change without losing
// the member shown.
void TStaff_Hint::Apply_Language_Texts() {
  Staff_Title_Label->setText(Active_Text({"Staff member", "Προσωπικό", "Mitarbeiter"}));
  const QString colon = QStringLiteral(":");
  Staff_Surname_Caption->setText(Active_Text({"Surname", "Επώνυμο", "Nachname"}) + colon);
  Staff_Name_Caption->setText(Active_Text({"Name", "Όνομα", "Vorname"}) + colon);
  Staff_Created_Caption->setText(Active_Text({"Created", "Δημιουργία", "Erstellt"}) + colon);
}

// Only the contents change here; position and visibility stay as they are until Show_At.
void TStaff_Hint::Set(const TStaff_Balloon& balloon) {
  Tag = balloon.Staff_AA;
  Staff_Surname_Label->setText(balloon.Surname);
  Staff_Name_Label->setText(balloon.Name);
  Staff_Created_Label->setText(balloon.Created);
}

TSharers_Hint::TSharers_Hint(QWidget* parent) : TGrid_Balloon(parent) {
  setObjectName(QStringLiteral("SharersHint"));
  resize(Balloon_Width + 20, 2 * Beak_Height + 92);
  const int top = Beak_Height + 4;
  Sharer_Name_Label = Balloon_Label(this, "Sharer_Name_Label", QRect(10, top + 2, 170, 16), true);
  Sharer_Arrived_Label = Balloon_Label(this, "Sharer_Arrived_Label", QRect(10, top + 20, 170, 16));
  Sharer_Leaving_Label = Balloon_Label(this, "Sharer_Leaving_Label", QRect(10, top + 38, 170, 16));
  MyImage1 = Balloon_Label(this, "MyImage1", QRect(184, top + 18, 48, 22));
  MyImage1->setStyleSheet(QStringLiteral("background: #2d5fb4; border-radius: 4px;"));
  // Created after MyImage1 with the same geometry, so the number is stacked on top of the blue
  // box.
  PMS_Label2 = Balloon_Label(this, "PMS_Label2", MyImage1->geometry(), true);
  PMS_Label2->setAlignment(Qt::AlignCenter);
  PMS_Label2->setStyleSheet(QStringLiteral("color: white;"));
  for (int i = 0; i < Key_Slot_Count; ++i) {
    // The slots are 12 apart and 7 wide. The frame is 2 larger on each side, so the first covers x
    // 8 to 18 and the second starts at 20: neighbouring frames do not touch.
    const QRect slot(10 + i * 12, top + 60, 7, 12);
    key_Shape[static_cast<size_t>(i)] = new QFrame(this);
    key_Shape[static_cast<size_t>(i)]->setObjectName(QStringLiteral("key_Shape%1").arg(i + 1));
    key_Shape[static_cast<size_t>(i)]->setGeometry(slot.adjusted(-2, -2, 2, 2));
    key_Shape[static_cast<size_t>(i)]->setStyleSheet(QStringLiteral("border: 1px solid red;"));
    key_Shape[static_cast<size_t>(i)]->hide();
    Image_Key[static_cast<size_t>(i)] = Balloon_Label(this, "", slot);
    Image_Key[static_cast<size_t>(i)]->setObjectName(QStringLiteral("Image_Key%1").arg(i + 1));
  }
  small_close_btn = new TRxSpeedButton(this);
  small_close_btn->setObjectName(QStringLiteral("small_close_btn"));
  // The position depends on width(), so the resize above has to come first; at 240 wide the button
  // starts at x 218.
  small_close_btn->setGeometry(width() - 22, top, 16, 16);
  small_close_btn->SetFlat(true);
  small_close_btn->SetCaption(QStringLiteral("x"));
  // Closing only hides the balloon; the object and its labels stay for the next guest.
  small_close_btn->OnClick = [this](QObject*) { hide(); };
}

void TSharers_Hint::Set(const TGuest_Balloon& balloon) {
  Tag = balloon.Pms_AA;
  Sharer_Name_Label->setText(balloon.Name);
  Sharer_Arrived_Label->setText(balloon.Arrived);
  Sharer_Leaving_Label->setText(balloon.Leaving);
  PMS_Label2->setText(balloon.Pms_Number);
  for (int i = 0; i < Key_Slot_Count; ++i) {
    Image_Key[static_cast<size_t>(i)]->setPixmap(
        Balloon_Picture(Grid_Images().IMG_7x12, balloon.Key_Pictures[static_cast<size_t>(i)]));
    // Framed_Slot counts from 1 and the arrays from 0: a value of 3 shows key_Shape[2], and 0
    // hides every frame.
    key_Shape[static_cast<size_t>(i)]->setVisible(balloon.Framed_Slot == i + 1);
  }
}

TCool_Facs::TCool_Facs(QWidget* parent) : TGrid_Balloon(parent) {
  setObjectName(QStringLiteral("Cool_Facs"));
  // The title over the list; the key picture and its slot digit left of the list.
  constexpr int list_top = Beak_Height + 24;
  Label1 = Balloon_Label(this, "Label1", QRect(30, Beak_Height + 4, Balloon_Width - 40, 16), true);
  Image_Key = Balloon_Label(this, "Image_Key", QRect(10, list_top + 2, 7, 12));
  Image_small_num = Balloon_Label(this, "Image_small_num", QRect(20, list_top + 9, 3, 5));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // setItemDelegate does not take ownership, so the list is given as parent to delete the
  // delegate.
  ListBox1->setItemDelegate(new TFacility_Item_Delegate(ListBox1));
  ListBox1->setFrameShape(QFrame::NoFrame);
  ListBox1->setGeometry(30, list_top, Balloon_Width - 40, 92);
  Tag = 1;
  Apply_Language_Texts();
}

void TCool_Facs::Apply_Language_Texts() {
  Label1->setText(Active_Text({"Facilities", "Παροχές", "Ausstattung"}));
}

void TCool_Facs::Set(const TFacilities_Balloon& balloon) {
  ListBox1->clear();
  for (int facility : balloon.Facilities) {
    // Constructing the item with the list as parent appends it, and the list owns it until the
    // next clear().
    auto* item = new QListWidgetItem(ListBox1);
    item->setData(Facility_Role, facility);
  }
  Tag = balloon.Slot;
  Image_Key->setPixmap(Balloon_Picture(Grid_Images().IMG_7x12, balloon.Key_Picture));
  Image_small_num->setPixmap(Balloon_Picture(Grid_Images().IMG_3x5, balloon.Slot_Digit));
  ListBox1->resize(ListBox1->width(), balloon.List_Height);
  // The balloon follows the list: with the list at y 34 and 92 high it becomes 34 + 92 + 10 + 10 =
  // 146 high.
  resize(Balloon_Width, ListBox1->y() + balloon.List_Height + 10 + Beak_Height);
}

}  // namespace zento
