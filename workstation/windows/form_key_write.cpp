/*
 * Runs the key-writing and key-cloning wizard as a window over its logic object. An entry function
 * takes the one kept form from Prepared_Form, calls the logic's prepare method for its case and
 * then Show_Modal, which blocks until the wizard closes. Input goes from the widgets to the logic;
 * its View_Changed callback leads to Show_View, which rewrites the widgets from the logic's state.
 * Meanwhile showing_ is set, so that signals raised by those writes are not taken for input. The
 * customer entry finally reads the written key's values from the logic.
 */
#include "workstation/windows/form_key_write.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

#include <memory>
#include <mutex>

#include "components/image_list_logic.h"
#include "components/msg_box.h"
#include "components/my_jv_ht_label.h"
#include "core/language.h"
#include "keycards/services/staff_picker.h"
#include "mainwindow/views/grid_images.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace zento::ws {

namespace {

// Indexed by key type, so the order must follow the type numbers; the order on screen comes from
// Key_Radio_Order instead.
const std::array<const char*, Key_Type_Count> Ws_Write_Radio_Names{
    "RadioUser1", "RadioUser2", "RadioUser3", "RadioCleaner", "RadioWorker", "RadioMaster", "RadioAccess",
    "RadioShop",  "RadioNetKey", "RadioUser4", "RadioUser5", "RadioUser6", "RadioUser7"};

// The room list's closed box shows the chosen line as the list draws it.
class TWs_Room_Box : public TMyComboBox {
 public:
  using TMyComboBox::TMyComboBox;

 protected:
  // Draws the empty box in the platform style and lets OnDrawItem paint the current line into its
  // edit field. Without a handler or a selection the normal painting is used.
  void paintEvent(QPaintEvent* event) override {
    if (!OnDrawItem || currentIndex() < 0) return TMyComboBox::paintEvent(event);
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Text and icon are blanked so that the style cannot draw them under the custom line.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // Keeps a long line from running over the arrow and the frame.
    painter.setClipRect(field);
    OnDrawItem(this, currentIndex(), painter, field, hasFocus() ? QStyle::State_Selected : QStyle::State_None);
  }
};

// True for Return or keypad Enter without Shift. The cast is valid only after the test of the
// event type.
bool Enter_Key(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier);
}

// Owned here and kept between runs, so it must be freed through Free_Key_Write_Form while the
// QApplication still exists.
std::unique_ptr<TForm_key_write> Write_Form;

// The path counts only on the first call: later calls return the kept form, which goes on using
// the path it was made with.
TForm_key_write& Prepared_Form(const QString& ini_path) {
  if (!Write_Form) {
    Write_Form = std::make_unique<TForm_key_write>(ini_path);
    const TGrid_Images& images = Grid_Images();
    // Pointers to the shared image lists, which must outlive the form.
    Write_Form->Images = {&images.IMG_24, &images.IMG_25, &images.IMG_7x12, &images.IMG_23x15, &images.IMG_16};
  }
  return *Write_Form;
}

}  // namespace

TForm_key_write::TForm_key_write(const QString& ini_path, QWidget* parent)
    : TKey_Wizard_Frame(parent, Write_Wizard_Height), ini_path_(ini_path) {
  setObjectName(QStringLiteral("Form_key_write"));
  SelectBox->hide();  // one encoder on a workstation
  Label5->setGeometry(Page_Left, Bottom_Panel_Top, 140, 18);
  Label2 = new TMyJvHTLabel(this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->SetAutoSize(false);
  Label2->SetAlignment(taRightJustify);
  Label2->setGeometry(Page_Left + 150, Bottom_Panel_Top, Buttons_Right - Page_Left - 150, 36);
  Label3 = new QLabel(this);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setGeometry(Page_Left, 318, Page_Width, 18);
  Label3->setStyleSheet(QStringLiteral("color: red"));
  Select_Room_Box = new TWs_Room_Box(this);
  Select_Room_Box->setObjectName(QStringLiteral("Select_Room_Box"));
  Select_Room_Box->setGeometry(Page_Left, Page_Top + 40, 220, 24);
  Select_Room_Box->setMaxVisibleItems(14);
  Select_Room_Box->OnDrawItem = [this](TMyComboBox*, int index, QPainter& canvas, const QRect& rect,
                                       QStyle::State state) { Select_Room_BoxDrawItem(index, canvas, rect, state); };
  Select_Room_Box->installEventFilter(this);
  const QRect room_box = Select_Room_Box->geometry();
  Label4 = new QLabel(this);
  Label4->setObjectName(QStringLiteral("Label4"));
  // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first free row. The
  // room box covers Page_Top + 40 to + 63, and with the gap of 10 the label starts at Page_Top +
  // 74.
  Label4->setGeometry(Page_Left, room_box.bottom() + 1 + 10, 140, 18);
  AtomaEdit = new QSpinBox(this);
  AtomaEdit->setObjectName(QStringLiteral("AtomaEdit"));
  AtomaEdit->setGeometry(Page_Left, Label4->geometry().bottom() + 1 + 4, 60, 22);
  // setValue in Show_View is held to this range too: a count of 0 would appear as 1.
  AtomaEdit->setRange(1, 9);
  // Seven pictures in a row, 5 pixels apart, starting 5 pixels right of the room box. The picture
  // of slot n is Image_Key[n - 1].
  for (int picture = 0; picture < 7; ++picture) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image_Key%1").arg(picture + 1));
    image->setGeometry(room_box.right() + 1 + 5 + picture * (Slot_Picture.width() + 5), room_box.top(),
                       Slot_Picture.width(), Slot_Picture.height());
    image->setAlignment(Qt::AlignCenter);
    Image_Key[static_cast<std::size_t>(picture)] = image;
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
  const QRect last_slot = Image_Key[6]->geometry();
  // Set 14 pixels right of the last slot, with the bottom edges level: the top is 15 pixels, its
  // own height, above the first row below the slot.
  Image_Key_Clone->setGeometry(last_slot.right() + 1 + 14, last_slot.bottom() + 1 - 15, 23, 15);
  ProsbasiList = new QListWidget(this);
  ProsbasiList->setObjectName(QStringLiteral("ProsbasiList"));
  ProsbasiList->setGeometry(Page_Left, Page_Top + 40, 260, 250);
  ProsbasiList->installEventFilter(this);
  // Must come before the connections below, since it makes CloneKey_Check, and before the first
  // Show_View, which uses the radios.
  Build_Radios();

  logic_.Restore(ini_path_);
  Restore_Placement();
  // Connected after both restores, so a change reported during them does not reach Show_View.
  logic_.View_Changed = [this] { Show_View(); };
  logic_.Show_Message = [](const QString& text, const QString& caption) { Msg_Box(text, caption, 64); };
  // The picker covers the wizard's area right of Image1.
  logic_.Pick_Staff = [this](int32_t& staff_id, int filter) {
    const int strip = Page_Left - 20;
    return Staff_Picker().Show_All_Staff_Form(this, QRect(QPoint(strip, 0), QPoint(width() - strip, 1)), staff_id,
                                              filter);
  };
  logic_.Close_Window = [this] { done(Rejected); };
  connect(Next_Btn, &QPushButton::clicked, this, [this] { logic_.Next_Click(); });
  connect(Back_Btn, &QPushButton::clicked, this, [this] { logic_.Back_Click(); });
  connect(Close_Btn, &QPushButton::clicked, this, [this] { reject(); });
  // The index can be -1, as when clear() in Show_Rooms drops the selection; showing_ holds that
  // one back.
  connect(Select_Room_Box, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_) logic_.Room_Selected(index);
  });
  connect(AtomaEdit, &QSpinBox::valueChanged, this, [this](int persons) {
    if (!showing_) logic_.Persons_Changed(persons);
  });
  connect(CloneKey_Check, &QCheckBox::toggled, this, [this](bool checked) {
    if (!showing_) logic_.Clone_Check_Changed(checked);
  });
  // itemChanged also fires for a new text or new flags, so one pass of Show_Access_Items can raise
  // it several times per line.
  connect(ProsbasiList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!showing_) logic_.Access_Checked(ProsbasiList->row(item), item->checkState() == Qt::Checked);
  });
}

void TForm_key_write::Build_Radios() {
  int y = Page_Top + 36;
  // Radios are placed in Key_Radio_Order, 22 pixels apart, but stored by type. The order must
  // contain every type, because Show_Radios uses every entry of Radios without a null test.
  for (int type : Key_Radio_Order) {
    auto* radio = new QRadioButton(this);
    radio->setObjectName(QString::fromLatin1(Ws_Write_Radio_Names[static_cast<std::size_t>(type)]));
    radio->setProperty("Tag", type);
    radio->setGeometry(Page_Left, y, 300, 18);
    radio->installEventFilter(this);
    // clicked comes from the user and not from setChecked(). The type is captured by value, since
    // the loop variable changes.
    connect(radio, &QRadioButton::clicked, this, [this, type] {
      if (!showing_) logic_.Radio_Click(type);
    });
    Radios[static_cast<std::size_t>(type)] = radio;
    y += 22;
  }
  CloneKey_Check = new QCheckBox(this);
  CloneKey_Check->setObjectName(QStringLiteral("CloneKey_Check"));
  // After the loop y is already one step below the last radio, so the check box follows the list
  // whatever its length.
  CloneKey_Check->setGeometry(Page_Left, y + 4, 300, 18);
}

bool TForm_key_write::eventFilter(QObject* watched, QEvent* event) {
  // Enter stands in for Next only while that button could itself be pressed; otherwise the event
  // takes its normal course.
  if (Enter_Key(event) && Next_Btn->isEnabled() && Next_Btn->isVisible()) {
    // While the drop-down list is open, Enter is left to it for choosing a line.
    if (watched == Select_Room_Box && !Select_Room_Box->view()->isVisible()) {
      // From the room box Enter goes first to the persons field, if it can be used, and only
      // otherwise on to the next step.
      if (AtomaEdit->isVisible() && AtomaEdit->isEnabled())
        AtomaEdit->setFocus();
      else
        logic_.Next_Click();
      // The event ends here; passed on, it could reach the dialog and press a button as well.
      return true;
    }
    if (watched == ProsbasiList || Radios.end() != std::find(Radios.begin(), Radios.end(), watched)) {
      logic_.Next_Click();
      return true;
    }
  }
  return TKey_Wizard_Frame::eventFilter(watched, event);
}

int TForm_key_write::Show_Modal() {
  // Draws the state that the caller has prepared in the logic, so the matching prepare call must
  // come first.
  Show_View();
  return exec();
}

void TForm_key_write::Show_Rooms() {
  const QStringList& texts = logic_.Room_Lines();
  QStringList shown;
  for (int i = 0; i < Select_Room_Box->count(); ++i) shown << Select_Room_Box->itemText(i);
  // Show_View comes here on each change of the view, so the box is refilled only when the lines
  // differ; clear() would otherwise drop the selection each time.
  if (shown != texts) {
    Select_Room_Box->clear();
    Select_Room_Box->addItems(texts);
  }
  // Needed in both cases: a refill loses the selection, and the logic may have chosen another room
  // in an unchanged list.
  Select_Room_Box->setCurrentIndex(logic_.Room_Index());
}

// A room line: with PROT_SYNC an 8-pixel column with the PMS picture of a PMS room, then
// the twin picture and the rented picture in 18-pixel columns, then the text.
void TForm_key_write::Select_Room_BoxDrawItem(int index, QPainter& canvas, const QRect& rect, QStyle::State state) {
  const bool selected = state & QStyle::State_Selected;
  const QPalette& palette = Select_Room_Box->palette();
  canvas.fillRect(rect, selected ? palette.highlight() : palette.base());
  const std::vector<TRoom*>& rooms = logic_.Room_List();
  // The box holds copied texts while the rooms come from the logic's current list, so the index is
  // checked against that list. The background is already painted by then.
  if (index < 0 || index >= static_cast<int>(rooms.size())) return;
  TWs_Room_Line_Look look;
  {
    // The lock covers only the reading of the room; painting goes on from the copy in look,
    // without holding up other users of the model.
    std::lock_guard<std::recursive_mutex> lock(Model_Lock);
    look = Ws_Room_Line_Look(rooms[static_cast<std::size_t>(index)]);
  }
  int x = rect.left() + 2;
  // Centres a picture 16 pixels high: a row of 24 leaves 4 above it.
  const int top = rect.top() + (rect.height() - 16) / 2;
  if (look.pms_indent) {
    if (look.pms && Images.IMG_7x12 && Images.IMG_7x12->Has_Index(8))
      canvas.drawImage(QPoint(x, rect.top() + 2), Images.IMG_7x12->Image(8));
    // The column is skipped even without a picture, so that the lines stay aligned.
    x += 8;
  }
  // Moves x on whether or not a picture is drawn. With the PMS indent the pictures start at 10 and
  // 28 pixels from the left edge and the text at 46; without it at 2, 20 and 38.
  const auto column = [&](const TImageList* list, int picture, bool shown) {
    if (shown && list && list->Has_Index(picture)) canvas.drawImage(QPoint(x, top), list->Image(picture));
    x += 18;
  };
  column(Images.IMG_16, 10, look.twin);
  column(Images.IMG_16, 1, look.rented);
  canvas.setPen(selected ? palette.highlightedText().color() : palette.text().color());
  canvas.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                  Select_Room_Box->itemText(index));
}

void TForm_key_write::Show_Slot_Pictures() {
  const std::array<int, 7> pictures = logic_.Slot_Images();
  for (std::size_t picture = 0; picture < 7; ++picture) {
    Image_Key[picture]->setPixmap(Picture(Images.IMG_7x12, pictures[picture]));
    // Without the image list the slot's number stands in. A QLabel holds one content, so this must
    // follow setPixmap to win.
    if (!Images.IMG_7x12) Image_Key[picture]->setText(QString::number(picture + 1));
  }
  // Marker_Slot() must lie in 1..7, as it is not checked here; slot 1 is index 0.
  const QRect slot = Image_Key[static_cast<std::size_t>(logic_.Marker_Slot() - 1)]->geometry();
  // Centres the marker under its slot picture, one pixel below it.
  Key_Num_writing_Label->move(slot.center().x() - Key_Num_writing_Label->width() / 2, slot.bottom() + 1 + 1);
  Key_Num_writing_Label->setVisible(logic_.View().slot_pictures);
  Image_Key_Clone->setVisible(logic_.View().slot_pictures && (logic_.Copying() || logic_.Clone_Mode()));
  Image_Key_Clone->setPixmap(Picture(Images.IMG_23x15, logic_.Copy_Image()));
}

void TForm_key_write::Show_Access_Items() {
  const QStringList& texts = logic_.Access_Texts();
  // Items are made again only when their number changes; otherwise the loop below updates them in
  // place, which keeps the selection and the scroll position.
  if (ProsbasiList->count() != texts.size()) {
    ProsbasiList->clear();
    for (const QString& text : texts) new QListWidgetItem(text, ProsbasiList);
  }
  // The second limit guards the logic's access arrays, should there be more texts than
  // Access_Items.
  for (int item = 0; item < ProsbasiList->count() && item < Access_Items; ++item) {
    QListWidgetItem* line = ProsbasiList->item(item);
    line->setText(texts.value(item));
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // Without this flag the line is greyed and the user cannot change its check, though the check
    // still shows.
    if (logic_.Access_Enabled()[static_cast<std::size_t>(item)]) flags |= Qt::ItemIsEnabled;
    line->setFlags(flags);
    line->setCheckState(logic_.Access_Checks()[static_cast<std::size_t>(item)] ? Qt::Checked : Qt::Unchecked);
  }
}

void TForm_key_write::Show_Radios() {
  const bool shown = logic_.View().radios;
  const TWs_Radio_Enables& enables = logic_.Enables();
  for (int type = 0; type < Key_Type_Count; ++type) {
    QRadioButton* radio = Radios[static_cast<std::size_t>(type)];
    radio->setText(logic_.Radio_Captions()[static_cast<std::size_t>(type)]);
    radio->setEnabled(enables.radio[static_cast<std::size_t>(type)]);
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so the grouping is off
    // during the write. That way all radios can end up unchecked when Key_Type() matches none.
    radio->setAutoExclusive(false);
    radio->setChecked(type == logic_.Key_Type());
    radio->setAutoExclusive(true);
    radio->setVisible(shown);
  }
  CloneKey_Check->setText(Ws_Write_Text("Clone a key", Active_Language()));
  // Clone mode locks the box, whatever the enables say.
  CloneKey_Check->setEnabled(enables.clone_check && !logic_.Clone_Mode());
  CloneKey_Check->setChecked(logic_.Copying());
  CloneKey_Check->setVisible(shown);
}

void TForm_key_write::Show_View() {
  // Reset only on the last line, so no return may be added in between: the form would then ignore
  // its input.
  showing_ = true;
  const TWs_Key_Write_View& view = logic_.View();
  setWindowTitle(Ws_Write_Text("Caption", Active_Language()));
  Bima_Label->setText(QString::number(view.step));
  Label1->SetCaption(view.label1);
  // With the summary shown, the label moves level with Person_Img; otherwise it stands at the top
  // of the page.
  Label1->move(Page_Left, view.summary_shown ? Person_Img->y() : Page_Top);
  Label2->SetCaption(view.label2);
  Label2->setVisible(!view.label2.isEmpty());
  Label3->setText(view.label3);
  Label3->setVisible(view.label3_shown);
  Label5->setText(view.label5);
  // The rooms are loaded before the box is made visible, and not at all while it stays hidden.
  if (view.room_box) Show_Rooms();
  Select_Room_Box->setVisible(view.room_box);
  for (QLabel* image : Image_Key) image->setVisible(view.slot_pictures);
  Show_Slot_Pictures();
  Show_Radios();
  if (view.access_list) Show_Access_Items();
  ProsbasiList->setVisible(view.access_list);
  Label4->setText(QStringLiteral("Άτομα"));
  Label4->setVisible(view.persons);
  AtomaEdit->setValue(logic_.Persons_Edit());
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
    case keycards::TWizard_Focus::Room_Box: other = Select_Room_Box; break;
    case keycards::TWizard_Focus::Check_List: other = ProsbasiList; break;
    case keycards::TWizard_Focus::Kind_Radio:
      // The key type may be none, so it is checked before it serves as an index; other then stays
      // null.
      if (logic_.Key_Type() >= 0 && logic_.Key_Type() < Key_Type_Count)
        other = Radios[static_cast<std::size_t>(logic_.Key_Type())];
      break;
    default: break;
  }
  // Comes after the widgets have been shown and enabled, since a hidden or disabled one cannot
  // take the focus.
  Focus(view.focus, other);
  showing_ = false;
}

void TForm_key_write::Wizard_Shown() {
  // The logic may change its state in Shown(), so the view is drawn again after it.
  logic_.Shown();
  Show_View();
}

void TForm_key_write::Wizard_Closed() {
  logic_.Set_Modal_Result(true);
  logic_.Closed(ini_path_);
  // The placement in "Layouts.ini" [QUARLEN]; a file that cannot be written is ignored.
  QSettings file(ini_path_, QSettings::IniFormat);
  file.setValue(QStringLiteral("QUARLEN/Form_key_write.Left"), x());
  file.setValue(QStringLiteral("QUARLEN/Form_key_write.Top"), y());
}

void TForm_key_write::Restore_Placement() {
  QSettings file(ini_path_, QSettings::IniFormat);
  bool left_ok = false, top_ok = false;
  const int left = file.value(QStringLiteral("QUARLEN/Form_key_write.Left")).toInt(&left_ok);
  const int top = file.value(QStringLiteral("QUARLEN/Form_key_write.Top")).toInt(&top_ok);
  // Moves only when both numbers were read, so half a stored position is not applied.
  if (left_ok && top_ok) move(left, top);
}

// ===== the entries

bool Show_Key_Write_Wizard_CS(const QString& ini_path) {
  TForm_key_write& form = Prepared_Form(ini_path);
  form.Logic().Prepare_Plain();
  form.Show_Modal();
  // Tells only that the wizard has run, not that a key was written.
  return true;
}

bool Show_Key_Write_Wizard_For_Customer_CS(const QString& ini_path, int32_t room_aa, int persons, int slot,
                                           int32_t arrival_cust_aa, uint32_t& magic, uint16_t& access) {
  TForm_key_write& form = Prepared_Form(ini_path);
  form.Logic().Prepare_For_Customer(room_aa, persons, slot, arrival_cust_aa);
  form.Show_Modal();
  // A magic of 0 means that no key was written; the caller's magic and access then keep their old
  // values.
  if (form.Logic().Written_Magic() == 0) return false;
  magic = form.Logic().Written_Magic();
  access = form.Logic().Written_Access();
  return true;
}

bool Show_Clone_Key_Wizard_CS(const QString& ini_path, int persons, int slot, uint32_t magic, uint16_t access) {
  TForm_key_write& form = Prepared_Form(ini_path);
  // The key to copy comes from the caller as magic and access; nothing is handed back, and the
  // result is true however the wizard ended.
  form.Logic().Prepare_Clone(persons, slot, magic, access);
  form.Show_Modal();
  return true;
}

TForm_key_write* Key_Write_Form() { return Write_Form.get(); }
// Pointers obtained from Key_Write_Form are invalid after this; the next entry call builds a new
// form with the path it is given.
void Free_Key_Write_Form() { Write_Form.reset(); }

}  // namespace zento::ws
