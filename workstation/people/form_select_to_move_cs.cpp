/*
 * Shows the rooms that may receive a customer or a single PMS guest and sends the move request for
 * the one picked. The constructor builds the controls hidden, and the first show registers the
 * window handle and fills the rooms and key pictures. Save asks the logic functions for the next
 * step, puts a question or an error box if needed, and then sends and closes. Every way of closing
 * ends in done, which takes the handle out of its slot again. The source room may be null, and the
 * methods that use it check for that.
 */
#include "workstation/people/form_select_to_move_cs.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "components/color_logic.h"
#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/my_jv_ht_label.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

// Fill_Target_Rooms writes these roles and the delegate and SaveBtnClick read them; Role_Rented is
// left unset when no PMS guest is being moved.
enum : int { Role_AA = Qt::UserRole, Role_Twin, Role_Clean, Role_Rented, Role_Master };

// An item: a family master on yellow, the twin, need-clean and rented pictures from the
// left, the text, and the column's separator line.
class TMove_Item_Delegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Pictures take fixed places from the left whether drawn or not, so texts line up down a column.
  // The text starts at 17 + 14 = 31 pixels, or at 48 when the rented place is present.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const bool master = index.data(Role_Master).toBool();
    QColor back = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
    QColor fore = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
    if (master) {
      back = selected ? QColor(225, 225, 0) : QColor(Qt::yellow);
      fore = Qt::black;
    }
    QRect r = option.rect;
    painter->fillRect(r, back);
    const TImageList& images = Grid_Images().IMG_16;
    const int y = r.top() + (r.height() - 16) / 2;
    if (index.data(Role_Twin).toBool()) images.Draw(*painter, r.left(), y, 10);
    r.setLeft(r.left() + 17);
    if (index.data(Role_Clean).toBool()) images.Draw(*painter, r.left(), y, 41);
    r.setLeft(r.left() + 14);
    // This tests whether the role was set at all, not its value: a set but false role still
    // reserves the 17 pixels, keeping the text of free and rented rooms aligned.
    if (index.data(Role_Rented).isValid()) {
      if (index.data(Role_Rented).toBool()) images.Draw(*painter, r.left(), y, 1);
      r.setLeft(r.left() + 17);
    }
    painter->setPen(fore);
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, index.data().toString());
    painter->setPen(option.palette.color(QPalette::Mid));
    // The line uses option.rect because r has been narrowed from the left by now.
    painter->drawLine(option.rect.right() - 3, option.rect.top(), option.rect.right() - 3, option.rect.bottom());
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The extra 48 is the widest picture area, 17 + 14 + 17; change it together with the steps in
    // paint. The height of 16 matches the pictures, which then start at the item's top.
    return {QStyledItemDelegate::sizeHint(option, index).width() + 48, 16};
  }
};

}  // namespace

// The room given may be swapped for its rented parent by Move_Source_Room, so everything after
// this must use source_ and not the argument.
TForm_select_to_move_form_CS::TForm_select_to_move_form_CS(TRoom* room, int32_t pms_aa, TMove_Links links,
                                                           QWidget* parent)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint),
      MessageReceiver(this),
      source_(Move_Source_Room(room)),
      pms_aa_(pms_aa),
      links_(std::move(links)) {
  setObjectName(QStringLiteral("Form_select_to_move_form_CS"));
  const int language = Language_Flag;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->SetColor(From_QColor(QColor(60, 80, 130)));
  outer->addWidget(meiBlotter1);
  auto* layout = new QVBoxLayout(meiBlotter1);
  Label1 = new TMyJvHTLabel(meiBlotter1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->SetAutoSize(false);
  Label1->SetAlignment(taCenter);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  QPalette white = Label1->palette();
  white.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(white);
  if (source_) Label1->SetCaption(Move_Title(*source_, pms_aa_, language));
  layout->addWidget(Label1);
  Select_Rooms_Box = new QListWidget(meiBlotter1);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->setFrameShape(QFrame::NoFrame);
  Select_Rooms_Box->setFlow(QListView::TopToBottom);
  // Together with the top-to-bottom flow, wrapping makes the list continue in a new column when
  // the height is used up.
  Select_Rooms_Box->setWrapping(true);
  Select_Rooms_Box->setResizeMode(QListView::Adjust);
  Select_Rooms_Box->setUniformItemSizes(true);
  Select_Rooms_Box->setItemDelegate(new TMove_Item_Delegate(Select_Rooms_Box));
  // Room for five columns of 90 pixels and eight items of 16 pixels each.
  Select_Rooms_Box->setMinimumSize(5 * 90, 16 * 8);
  Select_Rooms_Box->hide();
  layout->addWidget(Select_Rooms_Box, 1);
  auto* panel = new QHBoxLayout;
  NowIn_Label = new TMyJvHTLabel(meiBlotter1);
  NowIn_Label->SetCaption(Move_Keys_Label(language));
  NowIn_Label->setObjectName(QStringLiteral("NowIn_Label"));
  NowIn_Label->setPalette(white);
  NowIn_Label->hide();
  panel->addWidget(NowIn_Label);
  panel->addSpacing(3);
  for (int slot = 1; slot <= 7; ++slot) {
    auto* image = new QLabel(meiBlotter1);
    image->setObjectName(QStringLiteral("Image_Key%1").arg(slot));
    // The key picture is 12 pixels high; the other 3 leave room for the underline of a marked key.
    image->setFixedSize(7, 15);
    image->hide();
    Image_Key[static_cast<std::size_t>(slot - 1)] = image;
    panel->addWidget(image);
    panel->addSpacing(1);
  }
  panel->addStretch();
  SaveBtn = new QPushButton(Move_Save_Caption(language), meiBlotter1);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  CloseBtn = new QPushButton(Move_Close_Caption(language), meiBlotter1);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  panel->addWidget(SaveBtn);
  panel->addWidget(CloseBtn);
  layout->addLayout(panel);
  connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
}

TForm_select_to_move_form_CS::~TForm_select_to_move_form_CS() {
  // The slot is cleared only while it still holds this window's handle, so a registration made by
  // another window survives. This also covers a dialog destroyed without passing through done, and
  // it must come before the handle is released.
  if (Window_Of(WIN_MOVE_CUSTOMER) == handle()) Window_Handles[WIN_MOVE_CUSTOMER] = No_Window;
  releaseHandle();
}

void TForm_select_to_move_form_CS::Fill_Target_Rooms() {
  Select_Rooms_Box->clear();
  // Set before the early return, so that later shows do not fill again even when there was nothing
  // to list. A direct call still refills.
  filled_ = true;
  {
    // The lock covers just this check. Move_Target_Items takes the same lock below, so holding it
    // longer would lock it twice on one thread.
    std::lock_guard lock(Rooms_List.Lock);
    if (Rooms_List.Items.empty() || !source_) return;
  }
  NowIn_Label->setProperty("Tag", source_->AA);
  NowIn_Label->show();
  const std::array<int, 7> images = Move_Key_Images(*source_);
  const std::array<bool, 7> marked = Move_Marked_Keys(*source_, pms_aa_);
  const TImageList& keys = Grid_Images().IMG_7x12;
  for (std::size_t i = 0; i < 7; ++i) {
    // A marked key gets a 15 pixel picture: the key in rows 0 to 11, the red line in rows 12 and
    // 13, and an empty row 14.
    QImage picture(7, marked[i] ? 15 : 12, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    {
      // The inner block ends the painter before the image is turned into a pixmap.
      QPainter painter(&picture);
      keys.Draw(painter, 0, 0, images[i]);
      if (marked[i]) painter.fillRect(0, 12, 7, 2, Qt::red);
    }
    Image_Key[i]->setPixmap(QPixmap::fromImage(picture));
    Image_Key[i]->setProperty("Marked", marked[i]);
    Image_Key[i]->show();
  }
  for (const TMove_Target_Item& entry : Move_Target_Items(*source_, pms_aa_)) {
    auto* item = new QListWidgetItem(entry.Text, Select_Rooms_Box);
    item->setData(Role_AA, entry.AA);
    item->setData(Role_Twin, entry.Twin);
    item->setData(Role_Clean, entry.Need_Clean);
    if (pms_aa_ != 0) item->setData(Role_Rented, entry.Rented);
    item->setData(Role_Master, entry.Family_Master);
  }
  Select_Rooms_Box->show();
}

int32_t TForm_select_to_move_form_CS::Item_AA(int row) const {
  // The list gives null for a row outside its range, which becomes AA 0.
  const QListWidgetItem* item = Select_Rooms_Box->item(row);
  return item ? item->data(Role_AA).toInt() : 0;
}

void TForm_select_to_move_form_CS::Show_Box(const QString& text, const QString& caption, int flags) {
  if (links_.Show_Message) links_.Show_Message(text, caption, flags);
  else Msg_Box(text, caption, flags);
}

// Save without a selected room just closes the dialog as accepted and sends nothing. Otherwise a
// PMS guest's move is sent at once, while a whole customer's move first needs a confirmation.
void TForm_select_to_move_form_CS::SaveBtnClick() {
  const int language = Language_Flag;
  const QListWidgetItem* item = Select_Rooms_Box->currentItem();
  // The current item can be unselected, so both are checked before its AA is taken.
  const int32_t destination = item && item->isSelected() ? item->data(Role_AA).toInt() : 0;
  TMove_Save step = Move_Save_Step(destination, pms_aa_);
  if (step == TMove_Save::Ask && source_) {
    // Ask is returned only for a room that Move_Save_Step has just found, which is why target is
    // used without a null test.
    const TRoom* target = Get_Room_By_AA(destination);
    const QString question = Move_Question(*source_, *target, language);
    const int answer = links_.Ask ? links_.Ask(question, 292, QStringLiteral("ZENTO"))
                                  : Msg_Box_Result(question, 292, QStringLiteral("ZENTO"));
    // Any answer but 6 leaves the dialog open with its selection unchanged.
    if (answer != 6) return;
    // The room is judged afresh because it may have been rented or removed while the question was
    // showing.
    step = Move_After_Yes(destination);
  }
  switch (step) {
    case TMove_Save::Close: accept(); return;
    case TMove_Save::Not_Empty: Show_Box(Move_Not_Empty_Text(language), Move_Error_Caption(language), 64); return;
    case TMove_Save::Send:
      if (source_ && links_.Send_Request) links_.Send_Request(Encode_Move(Move_Request(*source_, destination, pms_aa_)));
      accept();
      return;
    // Nothing, the step for a destination that cannot be found, leaves the dialog open.
    default: return;
  }
}

void TForm_select_to_move_form_CS::CloseBtnClick() {
  // The check matters for Escape, which calls this directly and would not be stopped by a disabled
  // button.
  if (CloseBtn->isEnabled()) reject();
}

intptr_t TForm_select_to_move_form_CS::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  // Goes through done like any other rejection, so a disabled CloseBtn holds the window open here
  // too.
  if (msg == WM_CLOSE) reject();
  return 0;
}

void TForm_select_to_move_form_CS::keyPressEvent(QKeyEvent* event) {
  // The keypad modifier is let through because the numeric Enter key carries it; with Ctrl, Shift
  // or Alt the keys go to the base class.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      SaveBtnClick();
      return;
    }
    if (event->key() == Qt::Key_Escape) {
      CloseBtnClick();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_select_to_move_form_CS::showEvent(QShowEvent* event) {
  // Registered on every show, since done clears the slot on closing.
  Window_Handles[WIN_MOVE_CUSTOMER] = handle();
  if (!filled_) Fill_Target_Rooms();
  TDialogBase::showEvent(event);
}

void TForm_select_to_move_form_CS::done(int result) {
  // A disabled CloseBtn blocks cancelling but not accepting, so Save can still finish. The return
  // comes before the slot is cleared, as the window stays open.
  if (result != QDialog::Accepted && !CloseBtn->isEnabled()) return;
  if (Window_Of(WIN_MOVE_CUSTOMER) == handle()) Window_Handles[WIN_MOVE_CUSTOMER] = No_Window;
  TDialogBase::done(result);
}

bool Show_Move_To_Room_Form_CS(QWidget* parent, const QRect& rect, TRoom* room, int32_t pms_aa,
                               const TMove_Links& links) {
  // True means the dialog was accepted, which includes Save with no room selected, so it does not
  // prove that a request was sent.
  if (!room) return false;
  TForm_select_to_move_form_CS form(room, pms_aa, links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 2, 0);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
