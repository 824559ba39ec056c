/*
 * Paints a listed room's marks into one transparent icon, mapping each mark to an image-list index
 * and giving it a fixed column.
 */
#include "workstation/roomwindow/picker_marks_logic.h"

#include <QPainter>
#include <QRect>

#include "components/image_drawing_logic.h"
#include "components/image_list_logic.h"

namespace zento::ws {

int Picker_Mark_Image(TPicker_Mark mark) {
  switch (mark) {
    case TPicker_Mark::Pms: return 42;
    case TPicker_Mark::Staff_Key: return 33;
    case TPicker_Mark::Rented: return 1;
    case TPicker_Mark::Twin: return 10;
    case TPicker_Mark::None: break;
  }
  return -1;
}

QImage Picker_Marks_Image(const TPicker_Item_Look& look, bool copy_to, const TImageList& images) {
  const int pms = look.Pms_Column ? Picker_Pms_Step : 0;
  // With the PMS column the copy-to icon is 9 + 2 * 17 = 43 pixels wide; the twin picker without
  // it gets 17.
  const int width = pms + Picker_Mark_Step * (copy_to ? 2 : 1);
  QImage image(width, images.Height(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined pixels, and a column without a mark is not painted later.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QRect all(0, 0, width, images.Height());
  const auto draw = [&](TPicker_Mark mark, int x) {
    const int index = Picker_Mark_Image(mark);
    if (index >= 0) Draw_ImageList_Left_Center(images, painter, all, x, true, index);
  };
  if (look.Pms_Column) draw(look.Pms_Mark, 0);
  draw(look.Key_Mark, pms);
  if (copy_to) draw(look.Twin_Mark, pms + Picker_Mark_Step);
  painter.end();
  return image;
}

}  // namespace zento::ws
