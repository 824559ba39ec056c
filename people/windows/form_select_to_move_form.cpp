/*
 * Runs the modal window that moves a rental, or one PMS guest of it, into another room. The
 * constructor lays out the controls and fixes the source room; the list and key slots are filled
 * only when the window shows, which is also when its handle is published in Move_Room_Wnd_Handle.
 * Rows are matched to items_ by index, so both are filled and emptied together. "Save" gathers
 * facts from the live rooms, lets Move_Save_Step choose the step and then carries it out. Each way
 * of ending the dialog passes through done(), which withdraws the handle before the result is
 * returned.
 */
#include "people/windows/form_select_to_move_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QShowEvent>

#include "components/color_logic.h"
#include "components/mei_blotter.h"
#include "components/msg_box.h"
#include "components/my_custom_list_box.h"
#include "components/my_image.h"
#include "components/my_jv_ht_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/pms_guest_moves.h"
#include "core/guests/pms_guests.h"
#include "core/guests/staff_keys.h"
#include "core/rooms/room.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room_state.h"
#include "core/rooms/room_texts.h"
#include "core/services/workstation_push.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/station_pictures.h"
#include "mainwindow/views/grid_images.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

constexpr int Move_Width = 584;
constexpr int Move_Height = 298;
constexpr int Move_Columns = 5;
constexpr int Move_Item_Height = 16;
constexpr int Move_Heading_Height = 40;
constexpr int Move_Panel_Height = 44;
constexpr int Key_Width = 7;
constexpr int Key_Image_Height = 12;
// Tall enough for a marked key's picture, which is 12 + 3 pixels high.
constexpr int Key_Box_Height = 15;
constexpr TColor Move_Colour = 0xA7D6B0;     // light green
constexpr TColor Heading_Colour = 0x26512F;  // dark green

QFont Verdana(int pixels, bool bold) {
  QFont font(QStringLiteral("Verdana"));
  // Sized in pixels, not points, because the window and its controls have fixed pixel sizes.
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

}  // namespace

// source_ may be null when room is; the window is then built without its own heading, and
// Fill_Rooms offers nothing.
TForm_select_to_move_form::TForm_select_to_move_form(QWidget* parent, TRoom* room, int32_t pms_aa)
    : TDialogBase(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint), MessageReceiver(this),
      source_(Move_Source_Room(room)), pms_aa_(pms_aa) {
  setObjectName(QStringLiteral("Form_select_to_move_form"));
  setFixedSize(Move_Width, Move_Height);
  setFont(Verdana(11, false));
  setAutoFillBackground(true);
  QPalette back = palette();
  back.setColor(QPalette::Window, To_QColor(Move_Colour));
  setPalette(back);

  meiBlotter1 = new TmeiBlotter(this);
  meiBlotter1->setObjectName(QStringLiteral("meiBlotter1"));
  meiBlotter1->SetColor(Move_Colour);
  meiBlotter1->setGeometry(rect());
  // An 8 pixel margin all round: 584 x 298 leaves 568 x 282 at (8, 8). The heading, list and
  // button panel are all placed from this rectangle.
  const QRect inner = rect().adjusted(8, 8, -8, -8);

  Label1 = new TMyJvHTLabel(meiBlotter1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->SetAutoSize(false);
  Label1->SetAlignment(taCenter);
  Label1->setFont(Verdana(13, true));
  Label1->setAutoFillBackground(true);
  QPalette heading = Label1->palette();
  heading.setColor(QPalette::Window, To_QColor(Heading_Colour));
  heading.setColor(QPalette::WindowText, Qt::white);
  Label1->setPalette(heading);
  Label1->setGeometry(inner.left(), inner.top(), inner.width(), Move_Heading_Height);

  Select_Rooms_Box = new TMyListBox(meiBlotter1);
  Select_Rooms_Box->setObjectName(QStringLiteral("Select_Rooms_Box"));
  Select_Rooms_Box->SetStyle(lbOwnerDrawFixed);
  Select_Rooms_Box->SetItemHeight(Move_Item_Height);
  Select_Rooms_Box->SetBorderStyle(bsNone);
  // A plain list box: white, with the system's selection, focused or not.
  Select_Rooms_Box->SetEnterColor(clWindow);
  Select_Rooms_Box->SetLeaveColor(clWindow);
  Select_Rooms_Box->SetSelectedUnderline(false);
  // The list takes what the heading and panel leave, with a 4 pixel gap on either side: it starts
  // at 8 + 40 + 4 = 52 and is 282 - 40 - 44 - 8 = 190 high, room for 11 full rows of 16.
  Select_Rooms_Box->setGeometry(inner.left(), inner.top() + Move_Heading_Height + 4, inner.width(),
                                inner.height() - Move_Heading_Height - Move_Panel_Height - 8);
  Select_Rooms_Box->OnDrawItem = [this](TMyCustomListBox*, int index, QPainter& canvas, const QRect& r,
                                        bool selected) { Draw_Item(index, canvas, r, selected); };
  // Stays hidden until Fill_Rooms has put rooms into it.
  Select_Rooms_Box->hide();

  // QRect::bottom() is the last row inside the rectangle, hence the + 1: 289 - 44 + 1 = 246, 4
  // pixels below the end of the list at 242.
  const int panel_top = inner.bottom() - Move_Panel_Height + 1;
  NowIn_Label = new TMyJvHTLabel(meiBlotter1);
  NowIn_Label->setObjectName(QStringLiteral("NowIn_Label"));
  NowIn_Label->SetAutoSize(true);
  NowIn_Label->move(inner.left() + 4, panel_top + 14);
  NowIn_Label->hide();
  // The images get only their size here; their place depends on the width of the translated label,
  // so Set_Language_Texts moves them.
  for (int n = 1; n <= 7; ++n) {
    auto* image = new TMyImage(meiBlotter1);
    image->setObjectName(QStringLiteral("Image_Key%1").arg(n));
    image->SetTransparent(true);
    image->resize(Key_Width, Key_Box_Height);
    image->hide();
    Image_Key[n - 1] = image;
  }

  SaveBtn = new TRxSpeedButton(meiBlotter1);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  SaveBtn->SetLayout(blGlyphLeft);
  SaveBtn->SetGlyph(QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Ok)));
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  SaveBtn->setGeometry(inner.right() - 2 * 120 - 4, panel_top + 8, 120, 30);
  CloseBtn = new TRxSpeedButton(meiBlotter1);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->SetLayout(blGlyphLeft);
  CloseBtn->SetGlyph(QPixmap::fromImage(Station_Picture(TStation_Picture_List::Png_16x16, Png16_Cancel)));
  CloseBtn->OnClick = [this](QObject*) { CloseBtnClick(); };
  CloseBtn->setGeometry(inner.right() - 120, panel_top + 8, 120, 30);

  // Must come after all controls are made, as it uses both buttons, the label and the seven images
  // without a null test.
  Set_Language_Texts();
  if (source_) {
    const QString heading_text =
        Move_Form_Heading(Language_Index, Move_Customer_Name(source_, pms_aa_), Get_Room_Number_Str(source_));
    if (!heading_text.isEmpty()) Label1->SetCaption(heading_text);
  }
}

// Repeats the cleanup of done() for a window destroyed without having been closed; running both is
// harmless.
TForm_select_to_move_form::~TForm_select_to_move_form() {
  Clear_Handle();
  Free_Room_Items();
}

void TForm_select_to_move_form::Set_Language_Texts() {
  const TMove_Form_Texts texts = Move_Form_Texts(Language_Index);
  SaveBtn->SetCaption(texts.Save);
  CloseBtn->SetCaption(texts.Close);
  setWindowTitle(texts.Caption);
  NowIn_Label->SetCaption(texts.NowIn);
  // Lines the key images up behind the label, which has just sized itself to its caption. With the
  // label at 12 and 80 wide, the first image stands at 95 and the others follow every 8 pixels, up
  // to 143.
  int left = NowIn_Label->x() + NowIn_Label->width() + 3;
  for (TMyImage* image : Image_Key) {
    image->move(left, NowIn_Label->y());
    left += image->width() + 1;
  }
}

// Empties the items and the rows together, since a row's index is used directly as an index into
// items_.
void TForm_select_to_move_form::Free_Room_Items() {
  items_.clear();
  if (Select_Rooms_Box) Select_Rooms_Box->clear();
}

void TForm_select_to_move_form::Clear_Handle() {
  WindowHandle mine = handle();
  // Resets the shared handle only if it still names this window, so a later window that has
  // registered itself keeps its entry. A failed exchange writes into mine, which is why it is a
  // local copy.
  Move_Room_Wnd_Handle.compare_exchange_strong(mine, No_Window);
}

// Needs a source room; Fill_Rooms calls it only after testing for one.
void TForm_select_to_move_form::Show_Key_Slots() {
  const TGrid_Images& images = Grid_Images();
  marks_ = Move_Guest_Key_Marks(source_, pms_aa_);
  NowIn_Label->show();
  for (int n = 1; n <= 7; ++n) {
    bool held = false;
    const QImage key = images.IMG_7x12.Image(Key_Slot_Image(source_, n, held));
    // A key that leaves with the guest: 3 pixels taller, with a red bar right below it.
    QPixmap picture(Key_Width, marks_[n - 1] ? Key_Image_Height + 3 : Key_Image_Height);
    // A new pixmap has undefined contents. The clear background also leaves the last of the three
    // extra rows empty: the key covers rows 0 to 11 and the bar rows 12 and 13.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.drawImage(0, 0, key);
    if (marks_[n - 1]) painter.fillRect(0, Key_Image_Height, Key_Width, 2, Qt::red);
    // Painting ends before the pixmap is handed on, so the image control never gets one with an
    // active painter.
    painter.end();
    Image_Key[n - 1]->SetPicture(picture);
    Image_Key[n - 1]->show();
  }
}

void TForm_select_to_move_form::Fill_Rooms() {
  Free_Room_Items();
  Select_Rooms_Box->SetColumns(Move_Columns);
  // On this return the list stays empty, so "Save" finds no selection and, with the database
  // connected, closes with OK.
  if (Rooms_List.RawList().isEmpty() || !source_) return;
  Show_Key_Slots();
  items_ = Move_Targets(source_, pms_aa_, Settings.PROT_SYNC);
  QStringList texts;
  for (const TMove_Target& item : items_) texts << item.Text;
  Select_Rooms_Box->SetItems(texts);
  Select_Rooms_Box->show();
}

void TForm_select_to_move_form::Draw_Item(int index, QPainter& canvas, const QRect& r, bool selected) {
  // Guards against a paint request for a row that items_ does not hold.
  if (index < 0 || index >= static_cast<int>(items_.size())) return;
  // The rented picture's column is wanted only when a PMS guest moves and PROT_SYNC is on.
  const TMove_Item_Look look = Move_Item_Look(items_[index].Room, selected, pms_aa_ != 0 && Settings.PROT_SYNC);
  if (look.Background.isValid()) {
    canvas.setBrush(look.Background);
    canvas.setPen(look.Text);
  }
  // Without a background of its own the row is filled with the brush the list box has set on the
  // canvas, which keeps the normal and selected colours.
  canvas.fillRect(r, canvas.brush());
  const TGrid_Images& images = Grid_Images();
  for (const TMove_Item_Picture& picture : look.Pictures)
    canvas.drawImage(r.left() + picture.Left, r.top() + (r.height() - 16) / 2, images.IMG_16.Image(picture.Index));
  // The text stops just short of the column line. For a row 100 wide with its text at 31, the text
  // covers 31 to 95 and the line stands at 96.
  const QRect text_rect(r.left() + look.Text_Left, r.top(), r.width() - look.Text_Left - 4, r.height());
  canvas.drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, items_[index].Text);
  canvas.drawLine(r.right() - 3, r.top(), r.right() - 3, r.bottom());
}

void TForm_select_to_move_form::SaveBtnClick() {
  const TLang_Table& table = Lang_Table_Of(Language_Index);
  const int index = Select_Rooms_Box->ItemIndex();
  // The room is looked up again by its AA, because the list may have been filled long before the
  // click; a room no longer found gives null.
  TRoom* target = index >= 0 && index < static_cast<int>(items_.size()) ? Get_Room_By_AA(items_[index].Room.AA) : nullptr;
  TMove_Save_Facts facts;
  facts.Db_Connected = DB_INIT.load();
  facts.Has_Selection = index >= 0 && index < static_cast<int>(items_.size());
  facts.Target_Exists = target != nullptr && source_ != nullptr;
  // The remaining facts read both rooms, so they keep their defaults when one is missing;
  // Move_Save_Step decides that case before it looks at them.
  if (facts.Target_Exists) {
    facts.Staff_Key = Room_Has_Staff_Key(source_) || Room_Has_Staff_Key(target);
    facts.Source_Has_PMS_Guests = Room_Has_PMS_Guests(source_, 1);
    facts.Target_Pms_Enabled = target->PMS_ENABLED;
    facts.Target_Rented = target->IS_RENTED;
  }
  facts.PMS_AA = pms_aa_;
  const QString error = table[LANG_ERROR];
  switch (Move_Save_Step(facts)) {
    case TMove_Save::Db_Lost: Msg_Box(table[115], table[2], Msg_Icon_Info); return;
    case TMove_Save::Close_Ok: accept(); return;
    case TMove_Save::Nothing: return;
    case TMove_Save::Staff_Refused: Msg_Box(Move_Staff_Text(Language_Index), error, Msg_Icon_Error); return;
    case TMove_Save::PMS_In_Source: Msg_Box(Move_PMS_In_Room_Text(), error, Msg_Icon_Error); return;
    case TMove_Save::Not_PMS_Room: Msg_Box(Move_Not_PMS_Room_Text(Language_Index), error, Msg_Icon_Error); return;
    case TMove_Save::Move_Guest: {
      // Both numbers are taken before the move, so the push names the rooms as they were chosen.
      const int32_t from_aa = source_->AA, to_aa = target->AA;
      // The workstations hear of the move, and the caller gets OK, only when the guest
      // moved; a failure stays in the debug log.
      if (FIAS_GC_Guest_Move(pms_aa_, true, source_, QString(), 0, false, target)) {
        if (TWorkstationPushService* push = Workstation_Push()) push->Send_PMS_Guest_Moved(pms_aa_, from_aa, to_aa);
        accept();
      } else {
        // A failed move also closes the window, but with Cancel, so the caller sees false.
        reject();
      }
      return;
    }
    case TMove_Save::Not_Empty: Msg_Box(Move_Not_Empty_Text(Language_Index), error, Msg_Icon_Info); return;
    case TMove_Save::Ask: break;
  }
  // The number, not the pointer, is carried across the question, whose message loop lets the room
  // list change meanwhile.
  const int32_t target_aa = target->AA;
  const QString question =
      Move_Question_Text(Language_Index, Get_Room_Number_Str3(source_), Get_Room_Number_Str3(target));
  // "No" is the default button, so a stray Enter does not start the move.
  const int yes_no = int{Msg_Set_Yes_No} | int{Msg_Icon_Question} | int{Msg_Default_Button2};
  if (Msg_Box_Result(question, yes_no, QString()) != mrYes) return;
  // The room may have been let, or the window closed, while the question was open.
  target = Get_Room_By_AA(target_aa);
  // Once the window is hidden its result is already settled, so neither a move nor a second
  // accept() may follow.
  if (!target || !isVisible()) return;
  if (target->IS_RENTED) {
    Msg_Box(Move_Not_Empty_Text(Language_Index), error, Msg_Icon_Info);
    return;
  }
  if (Move_Rental_To_Room(source_, target))
    accept();
  else
    reject();
}

// While CloseBtn is disabled this does nothing, which also holds off Esc and WM_CLOSE; closeEvent
// makes the same test for the title bar's close button.
void TForm_select_to_move_form::CloseBtnClick() {
  if (CloseBtn->isEnabled()) reject();
}

intptr_t TForm_select_to_move_form::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE) CloseBtnClick();
  return 0;
}

void TForm_select_to_move_form::keyPressEvent(QKeyEvent* event) {
  // The Enter key of the number pad arrives with KeypadModifier, so that modifier counts as plain.
  // Enter or Esc with Ctrl, Alt or Shift, or while a mouse button is down, goes to the base class.
  const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
  if (plain && QApplication::mouseButtons() == Qt::NoButton) {
    if (event->key() == Qt::Key_Escape) {
      CloseBtnClick();
      return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      SaveBtnClick();
      return;
    }
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_select_to_move_form::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  // A spontaneous show comes from the window system, for instance after minimizing; filling again
  // then would lose the operator's selection.
  if (event->spontaneous()) return;
  Move_Room_Wnd_Handle = handle();
  Fill_Rooms();
  // The first room is chosen at once, so Enter works without a click.
  if (!items_.empty()) Select_Rooms_Box->SetItemIndex(0);
}

void TForm_select_to_move_form::closeEvent(QCloseEvent* event) {
  if (!CloseBtn->isEnabled()) {
    event->ignore();
    return;
  }
  TDialogBase::closeEvent(event);
}

void TForm_select_to_move_form::done(int result) {
  // The handle is withdrawn before the dialog ends, so nobody looking it up afterwards posts to a
  // finished window. Items() is empty once exec() has returned.
  Clear_Handle();
  Free_Room_Items();
  TDialogBase::done(result);
}

// Blocks until the window closes. It is placed before exec(), so it first appears at its final
// position.
bool Show_Move_To_Room_Form(QWidget* owner, const QRect& rect, TRoom* room, int32_t pms_aa) {
  if (!room) return false;
  TForm_select_to_move_form form(owner, room, pms_aa);
  Place_Form_At_Rect(owner, rect, &form, 2, pmDropDown);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
