/*
 * Builds the controls the wizard windows share at fixed places and shows their logic's decisions
 * on them. A derived window answers Wizard_Can_Close and is told of each showing by showEvent and
 * of its end by done, with closed_ pairing the two. Escape and the window's close button both ask
 * Wizard_Can_Close first. Show_Summary places its parts from Label1's geometry, so Label1 must
 * have its final text and size before the call.
 */
#include "keycards/wizards/key_wizard_frame.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include "components/image_list_logic.h"
#include "components/my_jv_ht_label.h"

namespace zento::keycards {

TKey_Wizard_Frame::TKey_Wizard_Frame(QWidget* parent, int height) : TDialogBase(parent) {
  setFixedSize(Wizard_Width, height);
  Bima_Label = new QLabel(this);
  Bima_Label->setObjectName(QStringLiteral("Bima_Label"));
  Bima_Label->setGeometry(12, 12, 120, 20);
  Bima_Label->setStyleSheet(QStringLiteral("color: gray"));
  Person_Img = new QLabel(this);
  Person_Img->setObjectName(QStringLiteral("Person_Img"));
  Person_Img->setGeometry(Page_Left - 40, Page_Top, 24, 24);
  Staff_Kind_Img = new QLabel(this);
  Staff_Kind_Img->setObjectName(QStringLiteral("Staff_Kind_Img"));
  Staff_Kind_Img->setGeometry(Page_Left - 40, Page_Top + 30, 24, 24);
  Label1 = new TMyJvHTLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(Page_Left, Page_Top);
  Label5 = new QLabel(this);
  Label5->setObjectName(QStringLiteral("Label5"));
  Label5->setGeometry(Page_Left, 340, Page_Width, 18);
  SelectBox = new QComboBox(this);
  SelectBox->setObjectName(QStringLiteral("SelectBox"));
  SelectBox->setGeometry(Page_Left, Page_Top + 40, 260, 24);
  // Lets eventFilter see the list's key presses before the combo box handles them.
  SelectBox->installEventFilter(this);
  Bar32 = new QProgressBar(this);
  Bar32->setObjectName(QStringLiteral("Bar32"));
  Bar32->setGeometry(Page_Left, 362, Page_Width, 12);
  Bar32->setTextVisible(false);
  Paroxes_Img = new QLabel(this);
  Paroxes_Img->setObjectName(QStringLiteral("Paroxes_Img"));
  Paroxes_Img->setGeometry(Page_Left, 280, Page_Width, 25);
  Prosbasi_Label = new QLabel(this);
  Prosbasi_Label->setObjectName(QStringLiteral("Prosbasi_Label"));
  Prosbasi_Label->setGeometry(Page_Left, 306, Page_Width, 32);
  Prosbasi_Label->setWordWrap(true);
  Back_Btn = new QPushButton(this);
  Back_Btn->setObjectName(QStringLiteral("Back_Btn"));
  // For height 440 the buttons start at 400 and, being 28 high, end 12 pixels above the bottom
  // edge.
  const int buttons_top = height - 40;
  Back_Btn->setGeometry(12, buttons_top, 200, 28);
  Next_Btn = new QPushButton(this);
  Next_Btn->setObjectName(QStringLiteral("Next_Btn"));
  Next_Btn->setGeometry(Buttons_Right - 190, buttons_top, 90, 28);
  Close_Btn = new QPushButton(this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  Close_Btn->setGeometry(Buttons_Right - 90, buttons_top, 90, 28);
  // A dialog's push buttons are auto-default unless told otherwise, and Enter would then press one
  // of them from other controls; the encoder list gets its own Enter handling in eventFilter.
  for (QPushButton* button : {Back_Btn, Next_Btn, Close_Btn}) button->setAutoDefault(false);
}

// closed_ is cleared before Wizard_Shown, so a wizard that ends during that call still gets its
// Wizard_Closed.
void TKey_Wizard_Frame::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  closed_ = false;
  Wizard_Shown();
}

void TKey_Wizard_Frame::reject() {
  if (Wizard_Can_Close()) TDialogBase::reject();
}

void TKey_Wizard_Frame::closeEvent(QCloseEvent* event) {
  if (!Wizard_Can_Close()) {
    event->ignore();
    return;
  }
  TDialogBase::closeEvent(event);
}

// The flag is set before Wizard_Closed runs, so a nested done does not announce the close twice.
// Wizard_Can_Close is not asked here: a direct call to done ends the dialog whatever the wizard
// answers.
void TKey_Wizard_Frame::done(int result) {
  if (!closed_) {
    closed_ = true;
    Wizard_Closed();
  }
  TDialogBase::done(result);
}

// A null list or an index the list lacks gives a null pixmap, which empties the label it is set
// on.
QPixmap TKey_Wizard_Frame::Picture(const TImageList* list, int index) const {
  if (!list || !list->Has_Index(index)) return {};
  return QPixmap::fromImage(list->Image(index));
}

void TKey_Wizard_Frame::Show_Encoder_Lines(const QList<TEncoder_Line>& lines, int selected) {
  QStringList texts;
  for (const TEncoder_Line& line : lines) texts << line.text;
  QStringList shown;
  for (int i = 0; i < SelectBox->count(); ++i) shown << SelectBox->itemText(i);
  // Refilling and selecting would otherwise emit index changes that look like the operator's
  // choice.
  const QSignalBlocker blocker(SelectBox);
  if (shown != texts) {
    SelectBox->clear();
    SelectBox->addItems(texts);
  }
  SelectBox->setCurrentIndex(selected);
}

// A negative image index hides its label even when the summary is shown.
void TKey_Wizard_Frame::Show_Summary(const TKey_Summary& summary, bool shown) {
  Person_Img->setPixmap(Picture(Images.IMG_24, summary.person_image));
  Person_Img->setVisible(shown && summary.person_image >= 0);
  Staff_Kind_Img->setPixmap(Picture(Images.IMG_24, summary.staff_kind_image));
  Staff_Kind_Img->setVisible(shown && summary.staff_kind_image >= 0);
  const bool icons = shown && !summary.facility_icons.isEmpty();
  if (icons) {
    // 27 pixels a picture: the 25-pixel pictures 2 pixels apart.
    constexpr int step = 27;
    // Three facilities give a strip 81 pixels wide, with pictures at 0, 27 and 54.
    QPixmap strip(step * static_cast<int>(summary.facility_icons.size()), 25);
    // A new pixmap's content is undefined, so the gaps must be cleared before drawing.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (int icon : summary.facility_icons) {
      if (Images.IMG_25) Images.IMG_25->Draw(painter, x, 0, icon);
      x += step;
    }
    // Painting must end before the pixmap is handed to the label.
    painter.end();
    Paroxes_Img->setPixmap(strip);
    Paroxes_Img->setGeometry(Label1->x(), Label1->geometry().bottom() + 1 + 2, strip.width(), strip.height());
  }
  Paroxes_Img->setVisible(icons);
  // QRect's bottom() is the last row inside, hence the first + 1. With Label1's bottom() at 75,
  // the strip starts at 78, its bottom() is 102 and the access line starts at 104; without icons
  // it starts at 77. A hidden strip keeps its old geometry, so it is not measured.
  const int access_top = (icons ? Paroxes_Img->geometry().bottom() : Label1->geometry().bottom()) + 1 + 1;
  Prosbasi_Label->move(Label1->x(), access_top);
  Prosbasi_Label->setText(summary.access_line);
  Prosbasi_Label->setVisible(shown && !summary.access_line.isEmpty());
}

// The maximum goes first because QProgressBar ignores a value outside its range; a position of 12
// with a maximum of 10 shows as 10.
void TKey_Wizard_Frame::Show_Bar(bool shown, int maximum, int position) {
  Bar32->setMaximum(maximum);
  Bar32->setValue(qMin(position, maximum));
  Bar32->setVisible(shown);
}

void TKey_Wizard_Frame::Focus(TWizard_Focus focus, QWidget* other) {
  if (!isVisible()) return;
  QWidget* target = nullptr;
  switch (focus) {
    case TWizard_Focus::Next: target = Next_Btn; break;
    case TWizard_Focus::Close: target = Close_Btn; break;
    case TWizard_Focus::Select_Box: target = SelectBox; break;
    case TWizard_Focus::None: break;
    default: target = other; break;
  }
  // A hidden or disabled target leaves the focus where it is.
  if (target && target->isVisible() && target->isEnabled()) target->setFocus();
}

bool TKey_Wizard_Frame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SelectBox && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // While the drop-down is open, Enter belongs to it and picks a line. Returning true keeps the
    // handled key from the combo box.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && Next_Btn->isVisible() &&
        Next_Btn->isEnabled() && !SelectBox->view()->isVisible()) {
      Next_Btn->click();
      return true;
    }
  }
  return TDialogBase::eventFilter(watched, event);
}

}  // namespace zento::keycards
