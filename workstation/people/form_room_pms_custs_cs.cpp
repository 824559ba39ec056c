/*
 * Lists the PMS customers sharing a room and lets the user remove one or move one to another room.
 * The rows are built from the room's record, and each cell carries its customer's PMS_AA, by which
 * later changes find the row. A confirmed removal only sends a request; the grid changes when a
 * notice message reaches the window. For that the window enters its handle in Window_Handles when
 * shown and takes it out again when it ends.
 */
#include "workstation/people/form_room_pms_custs_cs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"
#include "workstation/client_settings.h"
#include "workstation/ws_model.h"
#include "workstation/ws_room.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

// The order is also that of PMS_Custs_Column_Title, which is called with these numbers; Col_Count
// has to stay last.
enum : int { Col_PMS_AA, Col_Name, Col_Arrive, Col_Leave, Col_Keys, Col_Count };
constexpr int Role_Keys = Qt::UserRole;
constexpr int Role_PMS_AA = Qt::UserRole + 1;

// The keys column: each key under its slot's picture of the title.
class TKeys_Delegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Bit i of the mask stands for slot i + 1, and the pictures are 9 pixels apart (7 wide and a gap
  // of 2). A mask of 5 has bits 0 and 2 set, so pictures appear at left + 1 and left + 19. The
  // base class paints first, otherwise its background would cover them.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const int keys = index.data(Role_Keys).toInt();
    if (keys < 1) return;
    const TImageList& images = Grid_Images().IMG_7x12;
    for (int i = 0; i < 7; ++i)
      if (keys & (1 << i)) images.Draw(*painter, option.rect.left() + 1 + i * (7 + 2), option.rect.top() + 4, 0);
  }
};

// The keys column's title with the pictures of the room's slots.
class TKeys_Header final : public QHeaderView {
 public:
  // Keeps a reference and no copy, so the array must live as long as the header paints; the form
  // passes its member Slot_Images.
  TKeys_Header(const std::array<int, 7>& images, QWidget* parent)
      : QHeaderView(Qt::Horizontal, parent), images_(images) {}

 protected:
  // The painter's state is saved around the base call so that the pictures are drawn with the
  // state this method was given. A negative image number means the slot has no picture, but its
  // place stays empty, which keeps the later slots above their keys.
  void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
    painter->save();
    QHeaderView::paintSection(painter, rect, logical);
    painter->restore();
    if (logical != Col_Keys) return;
    const TImageList& list = Grid_Images().IMG_7x12;
    for (int i = 0; i < 7; ++i)
      if (images_[static_cast<std::size_t>(i)] >= 0)
        list.Draw(*painter, rect.left() + 2 + i * (7 + 2), rect.top() + 4, images_[static_cast<std::size_t>(i)]);
  }

 private:
  const std::array<int, 7>& images_;
};

}  // namespace

// Without a room the window still gets built, but it has no caption text, slot pictures or rows. A
// link that is not set counts as permission for both buttons.
TForm_Room_pms_custs_CS::TForm_Room_pms_custs_CS(TRoom* room, TMove_Links links, QWidget* parent)
    : TDialogBase(parent), MessageReceiver(this), room_(room), links_(std::move(links)) {
  setObjectName(QStringLiteral("Form_Room_pms_custs_CS"));
  const int language = Language_Flag;
  auto* layout = new QVBoxLayout(this);
  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  auto* top = new QHBoxLayout(meiBlotter1);
  dbg_Label = new QLabel(meiBlotter1);
  dbg_Label->setObjectName(QStringLiteral("dbg_Label"));
  dbg_Label->hide();
  Move_Btn = new QPushButton(PMS_Custs_Move_Caption(language), meiBlotter1);
  Move_Btn->setObjectName(QStringLiteral("Move_Btn"));
  Remove_Btn = new QPushButton(PMS_Custs_Remove_Caption(language), meiBlotter1);
  Remove_Btn->setObjectName(QStringLiteral("Remove_Btn"));
  top->addWidget(dbg_Label);
  top->addStretch();
  top->addWidget(Move_Btn);
  top->addSpacing(25);
  top->addWidget(Remove_Btn);
  top->setContentsMargins(0, 0, 3, 0);
  layout->addWidget(meiBlotter1);
  if (room_) {
    // Slots are numbered from 1 to 7, the array from 0 to 6.
    for (int slot = 1; slot <= 7; ++slot)
      Slot_Images[static_cast<std::size_t>(slot - 1)] = Room_Key_Slot_Image(room_, slot, nullptr);
    dbg_Label->setText(PMS_Custs_Debug_Text(*room_, Slot_Images));
    setWindowTitle(PMS_Custs_Caption(*room_, language));
  }
  Grid1 = new QTableWidget(0, Col_Count, this);
  Grid1->setObjectName(QStringLiteral("Grid1"));
  // Has to come before the column widths, since a table keeps these in its header and replacing it
  // later would lose them.
  Grid1->setHorizontalHeader(new TKeys_Header(Slot_Images, Grid1));
  for (int col = 0; col < Col_Count; ++col)
    Grid1->setHorizontalHeaderItem(col, new QTableWidgetItem(PMS_Custs_Column_Title(col, language)));
  Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
  Grid1->verticalHeader()->setDefaultSectionSize(24);
  Grid1->verticalHeader()->hide();
  Grid1->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(255,128,0); color: white; }"));
  Grid1->setColumnWidth(Col_Name, 200);
  Grid1->setColumnWidth(Col_Arrive, 120);
  Grid1->setColumnWidth(Col_Leave, 120);
  Grid1->setColumnWidth(Col_Keys, 70);
  Grid1->setItemDelegateForColumn(Col_Keys, new TKeys_Delegate(Grid1));
  layout->addWidget(Grid1, 1);
  resize(640, 260);
  Remove_Btn->setEnabled(!links_.Is_Action_Allowed || links_.Is_Action_Allowed(3));
  Move_Btn->setEnabled(!links_.Is_Action_Allowed || links_.Is_Action_Allowed(28));
  connect(Remove_Btn, &QPushButton::clicked, this, [this] { Remove_BtnClick(); });
  connect(Move_Btn, &QPushButton::clicked, this, [this] { Move_BtnClick(); });
  // Comes last because it needs the finished grid.
  Fill_PMS_Custs();
}

// The entry is cleared only while it still holds this window's handle, so another window
// registered there since is left alone. The comparison needs handle() and therefore comes before
// releaseHandle().
TForm_Room_pms_custs_CS::~TForm_Room_pms_custs_CS() {
  if (Window_Of(WIN_ROOM_PMS_CUSTS) == handle()) Window_Handles[WIN_ROOM_PMS_CUSTS] = No_Window;
  releaseHandle();
}

// The row must already exist. setItem takes ownership of the new item and deletes the one it
// replaces, so the same method fills a new row and refreshes an old one.
void TForm_Room_pms_custs_CS::Put_Row(int row, const TPMS_Cust_Row& values) {
  const auto cell = [&](int col, const QString& text, Qt::Alignment align) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setData(Role_PMS_AA, values.PMS_AA);
    if (col == Col_Keys) item->setData(Role_Keys, values.KEYS);
    Grid1->setItem(row, col, item);
  };
  cell(Col_PMS_AA, PMS_Custs_Code_Text(values.PMS_AA), Qt::AlignRight);
  cell(Col_Name, values.PMS_NAME, Qt::AlignLeft);
  cell(Col_Arrive, PMS_Custs_Date_Text(values.ARRIVE), Qt::AlignRight);
  cell(Col_Leave, PMS_Custs_Date_Text(values.LEAVE), Qt::AlignRight);
  // The text stays empty because the delegate draws the keys from the mask under Role_Keys.
  cell(Col_Keys, QString(), Qt::AlignCenter);
}

void TForm_Room_pms_custs_CS::Fill_PMS_Custs() {
  // With nobody sharing, the method returns before the grid is cleared, so existing rows stay as
  // they are.
  if (!room_ || !room_->pSharing || room_->pSharing->empty()) return;
  Grid1->setRowCount(0);
  for (const TPMS_Cust_Row& row : PMS_Cust_Rows(*room_)) {
    Grid1->insertRow(Grid1->rowCount());
    Put_Row(Grid1->rowCount() - 1, row);
  }
  // Gives the buttons a current row to work on from the start.
  if (Grid1->rowCount() > 0) Grid1->selectRow(0);
}

// A row that does not exist, such as -1 from currentRow(), gives 0, which Move_BtnClick takes as
// no customer.
int32_t TForm_Room_pms_custs_CS::Row_PMS_AA(int row) const {
  const QTableWidgetItem* item = Grid1->item(row, Col_PMS_AA);
  return item ? item->data(Role_PMS_AA).toInt() : 0;
}

int TForm_Room_pms_custs_CS::Row_Of(int32_t pms_aa) const {
  for (int row = 0; row < Grid1->rowCount(); ++row)
    if (Row_PMS_AA(row) == pms_aa) return row;
  return -1;
}

int32_t TForm_Room_pms_custs_CS::Row_Keys(int row) const {
  const QTableWidgetItem* item = Grid1->item(row, Col_Keys);
  return item ? item->data(Role_Keys).toInt() : 0;
}

// The row is not removed here: it stays until a notice reports the change through handleMessage.
void TForm_Room_pms_custs_CS::Remove_BtnClick() {
  if (!Remove_Btn->isEnabled() || !room_ || !room_->pSharing || room_->pSharing->empty() || Grid1->rowCount() == 0) return;
  const int language = Language_Flag;
  const QString question = PMS_Custs_Remove_Question(language);
  // When the Ask link is set it takes the place of the message box, and its answer is judged in
  // the same way.
  const int answer = links_.Ask ? links_.Ask(question, 292, QStringLiteral("ZENTO"))
                                : Msg_Box_Result(question, 292, QStringLiteral("ZENTO"));
  if (answer != 6) return;
  TMove_Req request;
  // The request goes out only if PMS_Remove_Request could fill it for the current row.
  if (PMS_Remove_Request(*room_, Row_PMS_AA(Grid1->currentRow()), request) && links_.Send_Request)
    links_.Send_Request(Encode_Move(request));
}

void TForm_Room_pms_custs_CS::Move_BtnClick() {
  if (!Move_Btn->isEnabled() || !room_ || !room_->pSharing || room_->pSharing->empty() || Grid1->rowCount() == 0) return;
  const int row = Grid1->currentRow();
  const int32_t pms_aa = Row_PMS_AA(row);
  // Also covers a missing current row, so the item looked up next belongs to a real one.
  if (pms_aa == 0) return;
  const QRect cell = Grid1->visualItemRect(Grid1->item(row, Col_Name));
  // visualItemRect counts from the viewport's corner, which lies below the buttons and the header;
  // the mapping turns it into the dialog's coordinates, in which the move form is placed.
  const QRect at(Grid1->viewport()->mapTo(this, cell.topLeft()), cell.size());
  if (Open_Move) Open_Move(this, at, room_, pms_aa);
  else Show_Move_To_Room_Form_CS(this, at, room_, pms_aa, links_);
}

// Reads the customer afresh from the room. One who is no longer there loses the row, and one not
// listed yet gets a new row at the end.
void TForm_Room_pms_custs_CS::Refresh_Row(int32_t pms_aa) {
  TPMS_Cust_Row values;
  if (!room_ || !PMS_Cust_Row_Of(*room_, pms_aa, values)) {
    Drop_Row(pms_aa);
    return;
  }
  int row = Row_Of(pms_aa);
  if (row < 0) {
    row = Grid1->rowCount();
    Grid1->insertRow(row);
  }
  Put_Row(row, values);
}

// An empty grid closes the window, even when the customer had no row here.
void TForm_Room_pms_custs_CS::Drop_Row(int32_t pms_aa) {
  const int row = Row_Of(pms_aa);
  if (row >= 0) Grid1->removeRow(row);
  if (Grid1->rowCount() == 0) reject();
}

void TForm_Room_pms_custs_CS::Close_Move_Dialog() {
  // Posted, so the move dialog closes through its own message handling and not inside this call.
  if (Window_Open(WIN_MOVE_CUSTOMER)) PostMessage(Window_Of(WIN_MOVE_CUSTOMER), WM_CLOSE, 0, 0);
}

// Notices change single rows, WM_CLOSE_NOW closes the window only if it concerns this room, and
// WM_CLOSE closes it without a condition.
intptr_t TForm_Room_pms_custs_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  if (msg == WM_PMS_CUST_NOTICE) {
    // The block is a copy the dispatcher made for this window.
    std::unique_ptr<std::array<uint8_t, 13>> block(lParam == 1 ? reinterpret_cast<std::array<uint8_t, 13>*>(wParam)
                                                               : nullptr);
    // With lParam 1 the window owns the block, and the unique_ptr frees it on each way out,
    // including the early return below. With another value the block is only read and remains the
    // sender's.
    const std::array<uint8_t, 13>* bytes = block ? block.get() : reinterpret_cast<std::array<uint8_t, 13>*>(wParam);
    if (!room_ || !bytes) return 0;
    const TPMS_Cust_Notice notice = PMS_Cust_Notice_Of(*bytes);
    const TNotice_Effect effect = PMS_Cust_Notice_Effect(*room_, notice);
    // The move dialog is told to close before the rows change, because dropping the last row ends
    // this window too.
    if (effect.Close_Move_Dialog) Close_Move_Dialog();
    if (effect.Row == TNotice_Row::Refresh) Refresh_Row(notice.PMS_AA);
    else if (effect.Row == TNotice_Row::Drop) Drop_Row(notice.PMS_AA);
  } else if (msg == WM_CLOSE_NOW) {
    // The inner cast keeps the low 32 bits of wParam and the outer one restores the sign:
    // 0xFFFFFFFF becomes -1.
    if (room_ && PMS_Custs_Close_For(*room_, static_cast<int32_t>(static_cast<uint32_t>(wParam)))) {
      Close_Move_Dialog();
      reject();
    }
  } else if (msg == WM_CLOSE) {
    reject();
  }
  return 0;
}

void TForm_Room_pms_custs_CS::keyPressEvent(QKeyEvent* event) {
  // Only Escape without modifiers closes here; other keys go to the base class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

// From here on messages can find the window through Window_Handles. The permissions are asked
// again, as they may differ from those at construction.
void TForm_Room_pms_custs_CS::showEvent(QShowEvent* event) {
  Window_Handles[WIN_ROOM_PMS_CUSTS] = handle();
  dbg_Label->setVisible(links_.Debug_Panel_Visible && links_.Debug_Panel_Visible());
  const auto allowed = [this](int id) { return links_.Is_Action_Allowed ? links_.Is_Action_Allowed(id) : true; };
  Remove_Btn->setEnabled(allowed(3));
  Move_Btn->setEnabled(allowed(28));
  TDialogBase::showEvent(event);
}

// accept() and reject() both end in done(), so the handle is taken out at one place, before the
// modal loop returns.
void TForm_Room_pms_custs_CS::done(int result) {
  if (Window_Of(WIN_ROOM_PMS_CUSTS) == handle()) Window_Handles[WIN_ROOM_PMS_CUSTS] = No_Window;
  TDialogBase::done(result);
}

// Returns only after the window has closed; a null room opens nothing.
void Show_Room_PMS_Custs_CS(QWidget* parent, const QRect& rect, TRoom* room, const TMove_Links& links) {
  if (!room) return;
  TForm_Room_pms_custs_CS form(room, links, parent);
  if (parent && !rect.isEmpty()) Place_Form_At_Rect(parent, rect, &form, 0, 0);
  form.exec();
}

}  // namespace zento::ws
