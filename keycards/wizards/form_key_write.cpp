/*
 * Runs the write-key wizard's window as a thin layer over logic_, which holds the page, the
 * choices and the texts. The constructor builds the controls of all pages at once, and Show_View
 * then shows, hides and fills them for the current view. Operator input goes through the signal
 * handlers to the logic, whose View_Changed callback leads back to Show_View. While it repaints,
 * showing_ is set so that the controls' own change signals are not taken for input. Show_Modal
 * sets the writers, paints, blocks in exec and then calls Finish.
 */
#include "keycards/wizards/form_key_write.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QFont>
#include <QIcon>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "components/image_list_logic.h"
#include "components/my_jv_ht_label.h"
#include "core/settings.h"
#include "keycards/services/staff_picker.h"

namespace zento::keycards {

namespace {

// Indexed by key kind and not by place on the page, so the order here must follow the kind
// numbers: kind 3 is RadioCleaner wherever its radio stands.
const std::array<const char*, Kind_Count> Form_Key_Write_Radio_Names{
    "RadioUser1", "RadioUser2", "RadioUser3", "RadioCleaner", "RadioWorker", "RadioMaster", "RadioAccess",
    "RadioShop",  "RadioNetKey", "RadioUser4", "RadioUser5", "RadioUser6", "RadioUser7"};

// A key-slot picture: a press is the picture's click.
class TForm_Key_Write_Slot_Picture : public QLabel {
 public:
  TForm_Key_Write_Slot_Picture(QWidget* parent, std::function<void()> click)
      : QLabel(parent), click_(std::move(click)) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Other buttons are ignored, and so is a press on a picture built with an empty callback.
    if (event->button() == Qt::LeftButton && click_) click_();
  }

 private:
  std::function<void()> click_;
};

// The room list: its closed box shows the chosen line as the list draws it (pictures
// and text), as an owner-drawn list does.
class TForm_Key_Write_Room_Box : public TMyComboBox {
 public:
  using TMyComboBox::TMyComboBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Without a draw handler, or with no line chosen (index -1), the box paints itself in the
    // ordinary way.
    if (!OnDrawItem || currentIndex() < 0) return TMyComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style should draw only the frame and the arrow; the text and icon are blanked because
    // OnDrawItem paints the line itself.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The line's text rectangle is as wide as the field but starts further right, so a long text
    // would run over the arrow without this clip.
    painter.setClipRect(field);
    // Passing the focus as the selected state makes the closed box use the highlight colours while
    // it has the keyboard.
    OnDrawItem(this, currentIndex(), painter, field, hasFocus() ? QStyle::State_Selected : QStyle::State_None);
  }
};

}  // namespace

TForm_key_write::TForm_key_write(const QString& ini_path, QWidget* parent)
    : TKey_Wizard_Frame(parent, Write_Wizard_Height), ini_path_(ini_path) {
  setObjectName(QStringLiteral("Form_key_write"));
  // The bottom panel, below the tallest page (the kind radios): the key number on the
  // left, the summary right-aligned with the buttons' right edge.
  Label5->setGeometry(Page_Left, Bottom_Panel_Top, 140, 18);
  Label2 = new TMyJvHTLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->SetAutoSize(false);
  Label2->SetAlignment(taRightJustify);
  // The width takes off the 150 pixels added on the left, so the right edge lands on
  // Buttons_Right.
  Label2->setGeometry(Page_Left + 150, Bottom_Panel_Top, Buttons_Right - Page_Left - 150, 36);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(Page_Left, 318, Page_Width, 18);
  Label3->setStyleSheet(QStringLiteral("color: red"));
  Select_Room_Box = new TForm_Key_Write_Room_Box(this);
  Select_Room_Box->setObjectName(QStringLiteral("Select_Room_Box"));
  Select_Room_Box->setGeometry(Page_Left, Page_Top + 40, 220, 24);
  Select_Room_Box->setMaxVisibleItems(14);
  Select_Room_Box->OnDrawItem = [this](TMyComboBox*, int index, QPainter& canvas, const QRect& rect,
                                       QStyle::State state) { Select_Room_BoxDrawItem(index, canvas, rect, state); };
  // The persons 10 pixels below the room list, their edit 4 pixels below the caption.
  const QRect room_box = Select_Room_Box->geometry();
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  // QRect's bottom() is the last pixel row inside, hence the extra 1. The box starts at Page_Top +
  // 40 and is 24 high, so the caption starts at Page_Top + 74 and the edit, after 18 + 4, at
  // Page_Top + 96.
  Label4->setGeometry(Page_Left, room_box.bottom() + 1 + 10, 140, 18);
  AtomaEdit = new QSpinBox(this);
  AtomaEdit->setObjectName(QStringLiteral("AtomaEdit"));
  AtomaEdit->setGeometry(Page_Left, Label4->geometry().bottom() + 1 + 4, 60, 22);
  AtomaEdit->setRange(1, 15);
  // The key-slot pictures in a row right of the room list at its top, 5 pixels apart.
  for (int picture = 0; picture < 7; ++picture) {
    // picture is captured by value, since the loop variable is gone when a press comes. The logic
    // counts the pictures from 1, the array from 0.
    auto* image = new TForm_Key_Write_Slot_Picture(this, [this, picture] { logic_.Key_Picture_Click(picture + 1); });
    image->setObjectName(QStringLiteral("Image_Key%1").arg(picture + 1));
    image->setGeometry(room_box.right() + 1 + 5 + picture * (Slot_Picture.width() + 5), room_box.top(),
                       Slot_Picture.width(), Slot_Picture.height());
    image->setAlignment(Qt::AlignCenter);
    Image_Key[picture] = image;
  }
  Key_Num_writing_Label = new QLabel(QStringLiteral("▲"), this);
  Key_Num_writing_Label->setObjectName(QStringLiteral("Key_Num_writing_Label"));
  Key_Num_writing_Label->setStyleSheet(QStringLiteral("color: blue"));
  Key_Num_writing_Label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QFont marker_font = Key_Num_writing_Label->font();
  marker_font.setPixelSize(9);
  Key_Num_writing_Label->setFont(marker_font);
  Key_Num_writing_Label->resize(Slot_Picture.width() + 6, 12);
  Image_Key_Clone = new QLabel(this);
  Image_Key_Clone->setObjectName(QStringLiteral("Image_Key_Clone"));
  // 14 pixels right of the last slot picture, bottom-aligned with it.
  const QRect last_slot = Image_Key[6]->geometry();
  Image_Key_Clone->setGeometry(last_slot.right() + 1 + 14, last_slot.bottom() + 1 - 15, 23, 15);
  ProsbasiList = new QListWidget(this);
  ProsbasiList->setObjectName(QStringLiteral("ProsbasiList"));
  ProsbasiList->setGeometry(Page_Left, Page_Top + 40, 260, 250);
  // Has to come before the connections below, because it creates CloneKey_Check.
  Build_Kind_Radios();

  // Restored before View_Changed is set, so restoring cannot trigger a repaint; by then the
  // controls Show_View touches all exist.
  logic_.Restore(ini_path_);
  logic_.View_Changed = [this] { Show_View(); };
  // The picker covers the wizard's page beside its picture strip.
  logic_.Pick_Staff = [this](int32_t& staff_id, int filter) {
    const int strip = Page_Left - 20;
    return Staff_Picker().Show_All_Staff_Form(this, QRect(QPoint(strip, 0), QPoint(width() - strip, 1)), staff_id,
                                              filter);
  };
  connect(Next_Btn, &QPushButton::clicked, this, [this] { logic_.Next_Click(); });
  connect(Back_Btn, &QPushButton::clicked, this, [this] { logic_.Back_Click(); });
  connect(Close_Btn, &QPushButton::clicked, this, [this] { reject(); });
  connect(SelectBox, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Setting the index from code emits this signal too. Without the check, a repaint would report
    // its own change to the logic as the operator's choice; the handlers below need it for the
    // same reason.
    if (!showing_) logic_.Encoder_Line_Chosen(index);
  });
  connect(Select_Room_Box, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_) logic_.Room_Line_Chosen(index);
  });
  connect(AtomaEdit, &QSpinBox::valueChanged, this, [this](int persons) {
    if (!showing_) logic_.Persons_Changed(persons);
  });
  connect(CloneKey_Check, &QCheckBox::toggled, this, [this](bool ticked) {
    if (!showing_) logic_.Clone_Check_Changed(ticked);
  });
  connect(ProsbasiList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // itemChanged also comes for a changed text or changed flags, not just for a tick, so
    // Show_Access_Items would set it off several times for a line.
    if (!showing_) logic_.Access_Item_Changed(ProsbasiList->row(item), item->checkState() == Qt::Checked);
  });
}

void TForm_key_write::Build_Kind_Radios() {
  // Stacked 4 pixels apart in the page's order, CloneKey_Check below them.
  int y = Page_Top + 36;
  // The position follows Kind_Radio_Order while name, handler and array slot follow the kind. Each
  // radio takes 18 + 4 = 22 pixels, so n radios put CloneKey_Check at Page_Top + 36 + 22n + 4.
  for (int kind : Kind_Radio_Order) {
    auto* radio = new QRadioButton(this);
    radio->setObjectName(QString::fromLatin1(Form_Key_Write_Radio_Names[kind]));
    radio->setGeometry(Page_Left, y, 300, 18);
    // clicked comes from a press and not from setChecked, so repainting the radios does not choose
    // a kind.
    connect(radio, &QRadioButton::clicked, this, [this, kind] {
      if (!showing_) logic_.Kind_Radio_Click(kind);
    });
    Radios[kind] = radio;
    y += 22;
  }
  CloneKey_Check = new QCheckBox(this);
  CloneKey_Check->setObjectName(QStringLiteral("CloneKey_Check"));
  CloneKey_Check->setGeometry(Page_Left, y + 4, 300, 18);
}

int TForm_key_write::Show_Modal(const TWizard_Writers& writers) {
  logic_.Writers = writers;
  Show_View();
  const int result = exec();
  // Runs after the window has closed, whatever the result; the result is kept first so that it can
  // still be returned.
  logic_.Finish();
  return result;
}

void TForm_key_write::Show_Rooms() {
  const int kind = logic_.Key_Kind();
  QStringList texts;
  for (const TRoom* room : logic_.Room_List()) texts << Room_Line_Text(room, kind);
  QStringList shown;
  for (int i = 0; i < Select_Room_Box->count(); ++i) shown << Select_Room_Box->itemText(i);
  // The box is refilled only when a text differs, because clear drops the chosen line and this
  // runs on each repaint that shows the box. The texts depend on the key kind, so the same rooms
  // can need new lines.
  if (shown != texts) {
    Select_Room_Box->clear();
    Select_Room_Box->addItems(texts);
  }
  // Set even when the lines stayed, as the logic may have moved to another room; -1 leaves no line
  // chosen.
  Select_Room_Box->setCurrentIndex(logic_.Room_Index());
}

// A room line: the PMS picture (with PROT_SYNC on), the twin or family picture and the
// rented picture, each in its own column, then the line's text.
void TForm_key_write::Select_Room_BoxDrawItem(int index, QPainter& canvas, const QRect& rect, QStyle::State state) {
  const bool selected = state & QStyle::State_Selected;
  const QPalette& palette = Select_Room_Box->palette();
  canvas.fillRect(rect, selected ? palette.highlight() : palette.base());
  const QList<TRoom*>& rooms = logic_.Room_List();
  // The background is already filled here, so an index outside the list gives an empty line.
  if (index < 0 || index >= rooms.size()) return;
  const TRoom_Line_Look look = Room_Line_Look(rooms[index], Settings.PROT_SYNC);
  int x = rect.left() + 2;
  const auto draw = [&](const TImageList* list, int picture, int top) {
    // A picture list that is not loaded, or an index it lacks, draws nothing, but x still moves
    // on, so the columns stay aligned from line to line.
    if (list && list->Has_Index(picture)) canvas.drawImage(QPoint(x, top), list->Image(picture));
  };
  // The column is reserved even for a room without the PMS picture. With it the kind picture
  // starts at left + 10 and the rented one at left + 28; without it they start at left + 2 and
  // left + 20.
  if (look.pms_column) {
    if (look.pms_picture) draw(Images.IMG_7x12, 8, rect.top() + 2);
    x += 8;
  }
  const int picture_top = rect.top() + (rect.height() - 16) / 2;
  draw(Images.IMG_16, look.kind_picture, picture_top);
  x += 18;
  if (look.rented) draw(Images.IMG_16, 1, picture_top);
  canvas.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  // The text offset is worked out from the same look as the columns above, so a change of the
  // widths 8 and 18 has to be matched in Room_Line_Text_Left.
  const QRect text_rect(rect.left() + Room_Line_Text_Left(look), rect.top(), rect.width(), rect.height());
  canvas.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter, Select_Room_Box->itemText(index));
}

void TForm_key_write::Show_Slot_Pictures() {
  const std::array<int, 7> pictures = logic_.Slot_Pictures();
  for (int picture = 0; picture < 7; ++picture) {
    Image_Key[picture]->setPixmap(Picture(Images.IMG_7x12, pictures[picture]));
    // With no picture list the slot shows its number. This must follow setPixmap, as a QLabel
    // holds either a pixmap or a text and the later call wins.
    if (!Images.IMG_7x12) Image_Key[picture]->setText(QString::number(picture + 1));
  }
  const int marker = logic_.Marker_Position();
  // Positions 1 to 7 name a slot; any other value hides the marker.
  Key_Num_writing_Label->setVisible(marker >= 1 && marker <= 7);
  if (marker >= 1 && marker <= 7) {
    const QRect slot = Image_Key[marker - 1]->geometry();
    // Centred under the slot with one free pixel row between them.
    Key_Num_writing_Label->move(slot.center().x() - Key_Num_writing_Label->width() / 2, slot.bottom() + 1 + 1);
  }
  Image_Key_Clone->setVisible(logic_.Clone_Marker_Shown());
  Image_Key_Clone->setPixmap(Picture(Images.IMG_23x15, logic_.Clone_Marker()));
}

void TForm_key_write::Show_Access_Items() {
  const TKey_Write_Texts& texts = logic_.Texts();
  // Items are created again only when their number changes; otherwise the existing ones are
  // updated in place, which keeps the selection and the scroll position.
  if (ProsbasiList->count() != texts.access_items.size()) {
    ProsbasiList->clear();
    for (const QString& text : texts.access_items) new QListWidgetItem(text, ProsbasiList);
  }
  // Bounded by both counts, since the enabled and ticked states are read by the same index as the
  // lines.
  for (int item = 0; item < ProsbasiList->count() && item < Access_Item_Count; ++item) {
    QListWidgetItem* line = ProsbasiList->item(item);
    line->setText(texts.access_items.value(item));
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // Without the enabled flag the operator cannot change the tick, while setCheckState below
    // still shows the logic's value.
    if (logic_.Access_Enabled()[item]) flags |= Qt::ItemIsEnabled;
    line->setFlags(flags);
    line->setCheckState(logic_.Access_Ticked()[item] ? Qt::Checked : Qt::Unchecked);
  }
}

void TForm_key_write::Show_Radios() {
  const bool shown = logic_.View().radios;
  const TKind_Enables& enables = logic_.Enables();
  for (int kind = 0; kind < Kind_Count; ++kind) {
    QRadioButton* radio = Radios[kind];
    radio->setText(logic_.Texts().radios[kind]);
    radio->setEnabled(enables.radio[kind]);
    // Qt refuses to uncheck the checked radio of an exclusive group, so when no radio matches the
    // current kind the old one would stay checked. Exclusivity is switched off for the change and
    // on again after it.
    radio->setAutoExclusive(false);
    radio->setChecked(kind == logic_.Key_Kind());
    radio->setAutoExclusive(true);
    radio->setVisible(shown);
  }
  CloneKey_Check->setText(logic_.Texts().clone_check);
  // In clone mode the box stays disabled even if the kind would allow it, but it still shows its
  // tick.
  CloneKey_Check->setEnabled(enables.clone_check && !logic_.Clone_Mode());
  CloneKey_Check->setChecked(logic_.Clone_Check());
  CloneKey_Check->setVisible(shown);
}

void TForm_key_write::Show_View() {
  // Has to stay set until the last control is written and be cleared on the way out; an early
  // return between the two would silence the guarded handlers for good.
  showing_ = true;
  const TKey_Write_View& view = logic_.View();
  setWindowTitle(logic_.Texts().caption);
  Bima_Label->setText(QString::number(view.page));
  Label1->SetCaption(view.label1);
  switch (view.label1_place) {
    case TLabel1_Place::Page: Label1->move(Page_Left, Page_Top); break;
    case TLabel1_Place::Person_Top: Label1->move(Page_Left, Person_Img->y()); break;
    case TLabel1_Place::Below_Person: Label1->move(Page_Left, Person_Img->y() + Person_Img->height() + 2); break;
  }
  Label2->SetCaption(view.label2);
  Label2->setVisible(!view.label2.isEmpty());
  Label3->setText(view.label3);
  Label3->setVisible(view.label3_shown);
  Label5->setText(view.label5);
  if (view.select_box) Show_Encoder_Lines(logic_.Encoder_Lines(), logic_.Encoder_Index());
  SelectBox->setVisible(view.select_box);
  if (view.room_box) Show_Rooms();
  Select_Room_Box->setVisible(view.room_box);
  // This call decides by itself whether the marker and the clone picture are visible, so hiding
  // them for pages without slot pictures has to come after it.
  Show_Slot_Pictures();
  for (QLabel* image : Image_Key) image->setVisible(view.slot_pictures);
  if (!view.slot_pictures) {
    Key_Num_writing_Label->hide();
    Image_Key_Clone->hide();
  }
  Show_Radios();
  if (view.check_list) Show_Access_Items();
  ProsbasiList->setVisible(view.check_list);
  Label4->setText(logic_.Texts().persons);
  Label4->setVisible(view.persons);
  // The spin box clamps to 1 to 15, so a count of 0 would show as 1; showing_ keeps that change
  // from reaching the logic.
  AtomaEdit->setValue(logic_.Persons());
  AtomaEdit->setEnabled(view.persons_enabled);
  AtomaEdit->setVisible(view.persons);
  Show_Bar(view.bar, view.bar_max, view.bar_position);
  Show_Summary(view.summary, view.summary_shown);
  Back_Btn->setText(view.back_caption);
  Back_Btn->setVisible(view.back_shown);
  Next_Btn->setText(view.next_caption);
  Next_Btn->setVisible(view.next_shown);
  Next_Btn->setEnabled(view.next_enabled);
  Close_Btn->setText(view.close_caption);
  Close_Btn->setVisible(view.close_shown);
  Close_Btn->setEnabled(view.close_enabled);
  QWidget* other = nullptr;
  switch (view.focus) {
    case TWizard_Focus::Room_Box: other = Select_Room_Box; break;
    case TWizard_Focus::Check_List: other = ProsbasiList; break;
    case TWizard_Focus::Kind_Radio:
      // The kind is checked against the array's bounds first; outside them other stays null and no
      // radio is passed on.
      if (logic_.Key_Kind() >= 0 && logic_.Key_Kind() < Kind_Count) other = Radios[logic_.Key_Kind()];
      break;
    default: break;
  }
  // Comes after the visible and enabled states are set, because a disabled widget does not take
  // the focus.
  Focus(view.focus, other);
  showing_ = false;
}

void TForm_key_write::Wizard_Shown() {
  // Shown may change the view, so the window is painted again after it.
  logic_.Shown();
  Show_View();
}

void TForm_key_write::Wizard_Closed() {
  logic_.Set_Modal_Result(true);
  logic_.Closed(ini_path_);
}

}  // namespace zento::keycards
