/*
 * Gives windows their shared widget work: placing controls and popups, finding and resetting
 * edited fields, fitting fonts, waiting, and copying list pictures into images and buttons. The
 * form routines search all descendants of the form afresh on each call and keep no state here. The
 * picture routines fetch an image by index, convert it if needed and hand it to Picture_Into or
 * Glyph_Into. Popup geometry, grey values and the colour-depth text come from the widget-free
 * logic, and the code here applies the result.
 */
#include "components/window_helpers.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>

#include "components/custom_combo_edit.h"
#include "components/desktop_routines.h"
#include "components/msg_box.h"
#include "components/my_image.h"
#include "components/rx_label.h"
#include "components/rx_speed_button.h"
#include "components/time_edit.h"

namespace zento {

// Both positions are relative to the parent, so the two controls must share one. With other at x
// 100 and 200 wide, a control 50 wide lands at 175; a wider control sticks out on both sides.
void Center_Horz_On(QWidget* control, const QWidget* other) {
  control->move(other->x() + (other->width() - control->width()) / 2, control->y());
}

void Center_Vert_On(QWidget* control, const QWidget* other) {
  control->move(control->x(), other->y() + (other->height() - control->height()) / 2);
}

void Center_Vert_In_Parent(QWidget* control) {
  if (!control->parentWidget()) return;
  control->move(control->x(), control->parentWidget()->height() / 2 - control->height() / 2);
}

// The offset counts from the top of other to the control's bottom edge: other at y 100, offset 30
// and height 20 give y 110, so the control ends at 130.
void Place_Bottom_At(QWidget* control, const QWidget* other, int offset) {
  control->move(control->x(), other->y() + offset - control->height());
}

void Place_Right_Of(QWidget* control, const QWidget* other, int gap) {
  control->move(other->x() + other->width() + gap, control->y());
}

void Place_Left_Of(QWidget* control, const QWidget* other, int gap) {
  control->move(other->x() - control->width() - gap, control->y());
}

// A page's parent is the stacked widget inside its QTabWidget, hence the two casts. The walk goes
// on up to the window after a match, so with nested tab widgets the outer pages are switched too.
void Show_Tab_Of_Control(QWidget* control) {
  for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
      const int index = tabs->indexOf(w);
      if (index >= 0) tabs->setCurrentIndex(index);
    }
  }
}

void Place_Form_At_Rect(QWidget* window, const QRect& rect, QWidget* form, int alignment, int mode) {
  Place_Form_At_Rect(Get_Work_Area(), window, rect, form, alignment, mode);
}

void Place_Form_At_Rect(const QRect& work_area, QWidget* window, const QRect& rect, QWidget* form, int alignment,
                        int mode) {
  if (!window || !form) return;
  // Only the corner needs mapping to screen coordinates; the size stays the same. The work area is
  // in screen coordinates as well, so the two can be compared.
  const QRect screen_rect(window->mapToGlobal(rect.topLeft()), rect.size());
  const QRect place = Form_Rect_At_Rect(work_area, screen_rect, form->size(), alignment, mode);
  if (place.size() != form->size()) form->resize(place.size());
  form->move(place.topLeft());
}

bool Focus_Field_Control(QWidget* form, const QString& field_name) {
  if (!form || field_name.isEmpty()) return false;
  const QString wanted = field_name.toUpper();
  for (QWidget* child : form->findChildren<QWidget*>()) {
    const auto* bound = dynamic_cast<const TField_Control*>(child);
    if (!bound || bound->DataField().toUpper() != wanted) continue;
    // A control that cannot take the focus is passed over and the search goes on, so a second
    // control bound to the same field can still get it. isEnabled() is also false when a parent is
    // disabled.
    if (!child->isEnabled() || child->focusPolicy() == Qt::NoFocus) continue;
    Show_Tab_Of_Control(child);
    child->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

namespace {

// The time edits of a form (the class has no meta-object of its own, so Qt's typed search
// would not tell it from other line edits).
QList<TTimeEdit*> Time_Edits_Of(const QWidget* form) {
  QList<TTimeEdit*> edits;
  for (QWidget* child : form->findChildren<QWidget*>())
    if (auto* edit = dynamic_cast<TTimeEdit*>(child)) edits.append(edit);
  return edits;
}

}  // namespace

// Looks at three kinds of marks, one pass each, and stops at the first one set.
// Reset_Form_Modified clears the same three; a new kind of mark must be added to both, or a form
// would stay modified after a reset.
bool Form_Is_Modified(const QWidget* form) {
  if (!form) return false;
  for (const auto* edit : form->findChildren<TCustomComboEdit*>())
    if (edit->isModified()) return true;
  for (const auto* edit : Time_Edits_Of(form))
    if (edit->Tag > 0) return true;
  for (const QWidget* child : form->findChildren<QWidget*>())
    if (const auto* marked = dynamic_cast<const TModified_Control*>(child); marked && marked->Has_Modified_Mark())
      return true;
  return false;
}

void Reset_Form_Modified(QWidget* form) {
  if (!form) return;
  for (auto* edit : form->findChildren<TCustomComboEdit*>()) edit->setModified(false);
  for (auto* edit : Time_Edits_Of(form)) edit->Tag = 0;
  for (QWidget* child : form->findChildren<QWidget*>())
    if (auto* marked = dynamic_cast<TModified_Control*>(child)) marked->Reset_Modified_Mark();
}

bool Form_Has_Open_DropDown(const QWidget* form) {
  if (!form) return false;
  for (const auto* edit : form->findChildren<TCustomComboEdit*>())
    if (edit->GetPopupVisible()) return true;
  for (const auto* combo : form->findChildren<QComboBox*>())
    if (combo->view() && combo->view()->isVisible()) return true;
  return false;
}

// The search runs downwards, so the largest fitting size wins: with 14 down to 8, if 14 and 13 are
// too big and 12 fits, 12 is kept. When nothing fits, the loop ends with the minimum in the font,
// and that is set although the caption overflows.
void Fit_RxLabel_Font(TRxLabel* label, int minimum, int maximum) {
  if (!label || label->AutoSize() || !label->parentWidget() || maximum < minimum) return;
  QFont font = label->font();
  const QRect box = label->rect();
  const int flags = label->WordWrap() ? Qt::TextWordWrap : 0;
  for (int size = maximum; size >= minimum; --size) {
    font.setPointSize(size);
    const QRect needed = QFontMetrics(font).boundingRect(box, flags, label->Caption());
    if (needed.width() <= box.width() && needed.height() <= box.height()) break;
  }
  label->setFont(font);
}

void Wait_Process_Messages(int milliseconds) {
  // A loop of its own that a timer ends: the wait runs events without spinning.
  QEventLoop loop;
  // A negative time counts as 0, which still lets the loop start and then ends it. Other handlers,
  // user input included, run during the wait, so a caller must expect its window's state to have
  // changed afterwards.
  QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}

namespace {

// Transparency is off while the picture is replaced and takes the caller's value last, so the
// control's earlier setting does not remain.
void Picture_Into(TMyImage* image, const QImage& picture, bool transparent) {
  if (!image) return;
  image->SetTransparent(false);
  image->SetPicture(QPixmap::fromImage(picture));
  image->SetTransparent(transparent);
}

// Every alpha value divided by 3.
QImage Dimmed(const QImage& picture) {
  // Indexed and one-bit pictures come back undimmed, since their pixels are not 32-bit values with
  // an alpha of their own.
  if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono) return picture;
  // ARGB32 is not premultiplied, so the alpha can change while the colour channels stay as they
  // are: alpha 255 becomes 85, and 100 becomes 33.
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), qAlpha(line[x]) / 3);
  }
  return out;
}

// Replaces the three colour channels by one grey value and keeps each pixel's alpha, so
// transparent edges survive.
QImage Grey(const QImage& picture) {
  QImage out = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const int g = Gray_Value(qRed(line[x]), qGreen(line[x]), qBlue(line[x]));
      line[x] = qRgba(g, g, g, qAlpha(line[x]));
    }
  }
  return out;
}

// A null picture leaves the button with the glyph it has.
void Glyph_Into(TRxSpeedButton* button, const QImage& picture) {
  if (!button || picture.isNull()) return;
  button->SetNumGlyphs(1);
  button->SetGlyph(QPixmap::fromImage(picture));
  button->update();
}

}  // namespace

void ImageList_To_MyImage(const TImageList& list, int index, TMyImage* image, bool transparent) {
  // An index outside the list leaves the control's present picture in place. The conversion to
  // RGB888 drops the alpha channel, unlike PngList_To_MyImage, which passes the image on
  // unconverted.
  if (!list.Has_Index(index)) return;
  Picture_Into(image, list.Image(index).convertToFormat(QImage::Format_RGB888), transparent);
}

void Bitmap_To_MyImage(const QImage& bitmap, TMyImage* image, bool transparent) {
  Picture_Into(image, bitmap, transparent);
}

QImage ImageList_Get_Bitmap(const TImageList& list, int index, bool transparent) {
  if (!list.Has_Index(index)) return {};
  const QImage image = list.Image(index);
  return transparent ? image.convertToFormat(QImage::Format_ARGB32) : image.convertToFormat(QImage::Format_RGB888);
}

void Draw_ImageList_Bitmap_XY(const TImageList& list, int index, QPainter& canvas, QPoint at) {
  // Asks for the version with alpha so that the picture blends with what the canvas already shows;
  // an index outside the list gives a null image and draws nothing.
  const QImage bitmap = ImageList_Get_Bitmap(list, index, true);
  if (!bitmap.isNull()) canvas.drawImage(at, bitmap);
}

void ImageList_To_Image(const TImageList& list, int index, TMyImage* image, bool transparent) {
  ImageList_To_MyImage(list, index, image, transparent);
}

void PngList_To_MyImage(const TPngImageList& list, int index, TMyImage* image, bool transparent) {
  if (!list.Has_Index(index)) return;
  Picture_Into(image, list.Image(index), transparent);
}

void PngCollection_To_MyImage(const TPngImageCollection& png, int index, TMyImage* image, bool grey, bool plain,
                              bool transparent) {
  if (!png.Has_Index(index)) return;
  QImage picture = png.Item(index);
  // Grey comes first and always returns ARGB32, so an indexed picture is dimmed when grey is asked
  // for too, but not otherwise. With both steps, red 200, green 100, blue 50 and alpha 240 become
  // grey 122 with alpha 80.
  if (grey) picture = Grey(picture);
  if (!plain) picture = Dimmed(picture);
  Picture_Into(image, picture, transparent);
}

void Set_Glyph_From_ImageList(TRxSpeedButton* button, const TImageList& list, int index) {
  Glyph_Into(button, list.Image(index));
}

void Set_Glyph_From_PngList(TRxSpeedButton* button, const TPngImageList& list, int index) {
  Glyph_Into(button, list.Image(index));
}

void Set_Glyph_From_PngCollection(TRxSpeedButton* button, const TPngImageCollection& png, int index) {
  Glyph_Into(button, png.Item(index));
}

bool Check_Screen_Colors(int depth) {
  const auto text = Screen_Colors_Message(depth);
  if (!text) return true;
  Msg_Box(*text, Screen_Colors_Caption, 64);
  return false;
}

bool Check_Screen_Colors() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen the depth counts as 32, which passes the check without a message.
  return Check_Screen_Colors(screen ? screen->depth() : 32);
}

}  // namespace zento
