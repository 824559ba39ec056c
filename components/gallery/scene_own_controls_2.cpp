// Scene "own_controls_2": cells painted from an image list as a room row is, raised and
// sunken, enabled and disabled; the on/off switches; the arrow shape; a combo box with a
// struck-out item, its list open.

#include <QPainter>

#include "components/form_base.h"
#include "components/gallery/gallery_scenes.h"
#include "components/image_drawing_logic.h"
#include "components/left_arrow_shape.h"
#include "components/my_combo_box.h"
#include "components/rx_switch.h"

namespace {

using namespace zento;

// A small picture of a room state: a coloured disc with a white mark.
QImage State_Picture(QColor colour) {
  QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so the corners around the disc must be cleared before
  // painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(colour);
  painter.setPen(colour.darker());
  painter.drawEllipse(1, 1, 18, 18);
  // The mark is 4 x 10 from 8, 5, which centres it on the 20 x 20 picture. That size must match
  // the one TRoomRow gives its image list.
  painter.fillRect(8, 5, 4, 10, Qt::white);
  return image;
}

class TRoomRow : public QWidget {
 public:
  explicit TRoomRow(QWidget* parent) : QWidget(parent), images_(20, 20) {
    for (const QColor& c : {QColor(0, 160, 0), QColor(200, 0, 0), QColor(0, 90, 200), QColor(230, 160, 0)})
      images_.Add(State_Picture(c));
    // Eight cells of 44 x 40, the same numbers that paintEvent uses. Change them in both places,
    // or cells are cut off or space is left over.
    resize(8 * 44, 40);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter canvas(this);
    for (int col = 0; col < 8; ++col) {
      TCellPaint paint;
      paint.edge = true;
      // Columns 3 and 7 get the other edge kind; they also carry the fourth picture, the orange
      // one.
      paint.edge_kind = col % 4 == 3 ? 1 : 0;
      paint.shrink_x = paint.shrink_y = 2;
      // Column 6 gets -1, which matches no picture in the list, to show a cell without one. The
      // others repeat the four pictures, so column 5, the disabled cell, has picture 1, the red
      // one.
      paint.image_index = col == 6 ? -1 : col % 4;
      paint.enabled = col != 5;
      // Places repeat after three cells and pictures after four, so no picture appears twice in
      // the same place: picture 0 has place 0 in column 0 and place 1 in column 4.
      paint.image_place = col % 3;
      paint.brush_color = col % 2 ? Rgb_Color(255, 255, 224) : clWindow;
      Draw_Cell_With_ImageList(images_, canvas, QRect(col * 44, 0, 44, 40), paint);
    }
  }

 private:
  TImageList images_;
};

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->setWindowTitle("Own controls");
  form->resize(420, 300);
  auto* row = new TRoomRow(form.get());
  row->move(12, 12);
  auto* off = new TRxSwitch(form.get());
  off->SetCaption("OFF");
  // Takes the size from the control's size hint, so the caption has to be set first.
  off->adjustSize();
  off->move(12, 70);
  auto* on = new TRxSwitch(form.get());
  on->SetStateOn(true);
  on->SetCaption("ON");
  on->adjustSize();
  on->move(100, 70);
  auto* arrow = new TLeftArrowShape(form.get());
  arrow->SetBrush(QBrush(QColor(255, 255, 0)));
  arrow->move(200, 60);
  auto* combo = new TMyComboBox(form.get());
  combo->setObjectName("EmployeeCombo");
  combo->addItems({"All employees", "Reception", "Housekeeping (left)", "Maintenance"});
  // Items count from 0, so this is the third one, Housekeeping (left). It must be added before it
  // can be disabled.
  combo->SetItemEnabled(2, false);
  combo->setGeometry(12, 140, 200, 21);
  return form;
}

// The list is a popup placed by the combo box's position on screen, so it is opened only after the
// window is shown, not in Build.
void Shown(QWidget& window) {
  if (auto* combo = window.findChild<TMyComboBox*>("EmployeeCombo")) combo->showPopup();
}

const zento::gallery::Scene_Registrar registrar{
    "own_controls_2", "image-list cells, switches, the arrow shape and a combo box with a struck-out item", Build,
    Shown};

}  // namespace
