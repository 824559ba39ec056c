// The markup label and list as the database check and the debug window show them, and
// the image control with a picture shrunk into it and framed.
#include "components/form_base.h"
#include "components/my_image.h"
#include "components/my_jv_ht_label.h"
#include "components/my_jvht_list_box.h"

#include "components/gallery/gallery_scenes.h"

#include <QPainter>

namespace zento {
namespace {

// Four times as wide as high, while the image control is 100 x 100, so the picture has to shrink
// to fit. The ellipse is centred at 200, 50, which makes a shift or a distortion easy to see.
QPixmap Picture() {
  QPixmap picture(400, 100);
  picture.fill(QColor(0, 128, 128));
  QPainter painter(&picture);
  painter.setBrush(Qt::yellow);
  painter.drawEllipse(QRect(150, 10, 100, 80));
  return picture;
}

std::unique_ptr<QWidget> Build() {
  auto form = std::make_unique<TFormBase>();
  form->resize(560, 330);
  form->setWindowTitle(QStringLiteral("Markup labels, list and image"));

  auto* label = new TMyJvHTLabel(form.get());
  label->setObjectName(QStringLiteral("StatusLabel"));
  label->move(10, 10);
  // The literals join into one caption of three lines, split by the two br tags. The entities
  // stand for characters that would otherwise read as markup, and the last font tag is left open
  // on purpose, as its text says.
  label->SetCaption(QStringLiteral(
      "<b>Firebird server</b> at 127.0.0.1:3050: <font color=\"clGreen\">answers</font><br>"
      "<i>try</i> <u>2</u> of 3 &lt;10 s&gt; <font color=\"clRed\">red to the end of the line<br>"
      "Guest: <img src=\"x.png\"> &amp; <a href=\"x\">shown as text</a>"));

  auto* list = new TMyJvhtListBox(form.get());
  list->setObjectName(QStringLiteral("DebugList"));
  list->setGeometry(10, 80, 420, 240);
  const QString colours[] = {QStringLiteral("clRed"), QStringLiteral("clBlue"), QStringLiteral("clGreen"),
                             QStringLiteral("clBlack")};
  // Each arg fills the lowest numbered marker left, so the order of the calls matters. For i = 3
  // the entry has time 12:00:03, room 104, colour clBlack and state <21>; the colours repeat after
  // four entries.
  for (int i = 0; i < 14; ++i)
    list->Add(QStringLiteral("12:00:%1 [Room=%2] <b><font color=\"%3\">twin_check_out</b> state &lt;%4&gt;")
                  .arg(i, 2, 10, QChar(u'0'))
                  .arg(101 + i)
                  .arg(colours[i % 4])
                  .arg(i * 7));
  // Follows the loop, since the entry must exist before it can be selected.
  list->SetItemIndex(2);

  auto* image = new TMyImage(form.get());
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(440, 80, 100, 100);
  image->SetColor(clWhite);
  image->SetStretch(true);
  image->SetCenter(true);
  image->SetRectInternal(true);
  image->SetRectExternal(true);
  image->SetPicture(Picture());
  return form;
}

const gallery::Scene_Registrar registrar{"html_labels", "markup label, markup list, image", Build};

}  // namespace
}  // namespace zento
