// The room window's Room data, Other and Wake up tabs: the wake-up call's
// controls and limits, the entry message's clear, the high-temperature alarm's controls,
// the header flags' colours, the facilities and temperature-offset copies, the
// offset's place on the Other tab, the tab bar's colour and the pictures that toggle
// the facility checks and check the capacity radios. The rules are room_tabs_rules.h's.

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>

#include "components/color_logic.h"
#include "components/date_edit.h"
#include "components/my_edit.h"
#include "components/my_jv_ht_label.h"
#include "components/my_label.h"
#include "components/my_memo.h"
#include "components/my_rx_spin_edit.h"
#include "components/picture_click.h"
#include "components/rx_speed_button.h"
#include "components/tab_painter.h"
#include "components/time_edit.h"
#include "core/language.h"
#include "core/rooms/family_rooms.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_copy_to.h"
#include "roomwindows/room_editor_rules.h"
#include "roomwindows/room_tabs_rules.h"
#include "roomwindows/room_window_pictures.h"

#include <cmath>
#include <functional>

namespace zento {

namespace {

// Puts a 16 by 16 picture 22 pixels left of its control, which leaves a gap of 6, and centres it
// on the control's height: beside a control at y 40 that is 24 high, the picture sits at y 44. The
// position is read once, so the control must already be in place and be measured in the same
// parent's coordinates.
QLabel* Facility_Picture(QWidget* parent, const char* name, int picture, const QWidget* beside) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(QPixmap::fromImage(Room_Facility_Pictures().Image(picture)));
  label->setGeometry(beside->x() - 22, beside->y() + (beside->height() - 16) / 2, 16, 16);
  return label;
}

}  // namespace

void TForm_a_room::Build_Facility_Pictures() {
  // The checks' order: kitchen, air condition, mini bar, TV, suite, extra bed, two beds,
  // double bed; then wheelchair access.
  const struct {
    const char* name;
    int picture;
  } facilities[8] = {{"kitchen_Image", Picture_Kitchen}, {"airc_Image", Picture_Air_Condition},
                     {"minibar_Image", Picture_Mini_Bar}, {"tv_Image", Picture_TV},
                     {"suita_Image", Picture_Suite},     {"extra_bed_Image", Picture_Extra_Bed},
                     {"two_bed_Image", Picture_Two_Beds}, {"Double_Bed_Image", Picture_Double_Bed}};
  const auto toggles = [this](QLabel* picture, QCheckBox* check) {
    new TPicture_Click(picture, [check] {
      // setChecked works on a disabled check too, so the picture has to test for that itself. It
      // emits toggled but not clicked, so a handler connected to clicked does not run for a click
      // on the picture.
      if (check->isEnabled()) check->setChecked(!check->isChecked());
    });
  };
  for (std::size_t i = 0; i < 8; ++i)
    toggles(Facility_Picture(RoomStoixeiaPanel, facilities[i].name, facilities[i].picture, Facility_Checks[i]),
            Facility_Checks[i]);
  toggles(Facility_Picture(RoomStoixeiaPanel, "amea_Image", Picture_Wheelchair, AmeaAccess), AmeaAccess);
  const char* const capacity[4] = {"Monoklino_img", "Diklino_Img", "Triklino_Img", "Tetraklino_Img"};
  for (std::size_t i = 0; i < 4; ++i) {
    QRadioButton* radio = Capacity_Radios[i];
    // The guest pictures must follow one another in the picture list: the third radio, i = 2,
    // takes Picture_Guests_1 + 2.
    QLabel* picture = Facility_Picture(RoomStoixeiaPanel, capacity[i], Picture_Guests_1 + static_cast<int>(i), radio);
    new TPicture_Click(picture, [radio] {
      // A radio is set, not toggled, so a click on the picture of the capacity already chosen
      // changes nothing.
      if (radio->isEnabled()) radio->setChecked(true);
    });
  }
}

// Makes the controls these tabs add to the window and connects the handlers. The panels, checks
// and labels it refers to must exist before it runs. It must itself run before Set_Tab_Captions
// and Fill_Tabs, which use the copy buttons and the family controls without a null test.
void TForm_a_room::Build_Tab_Handlers() {
  new TTab_Painter(TabControl1, To_QColor(static_cast<TColor>(Room_Tab_Inactive_Colour)));
  Label6 = new TMyLabel(Afipnisi_Panel);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setGeometry(324, 110, 60, 20);
  // clicked is not emitted by setChecked, so filling these checks from code does not run their
  // handlers; Fill_Tabs brings the dependent controls in line instead.
  QObject::connect(MyCheckBox1, &QCheckBox::clicked, this, [this] { MyCheckBox1Click(); });
  QObject::connect(MyCheckBox2, &QCheckBox::clicked, this, [this] { MyCheckBox2Click(); });
  Label31->OnClick = [this](QObject*) { Label31Click(); };
  // toggled also follows a change made by code, unlike clicked. It fires just when the state
  // changes, so Fill_Tabs still calls the handler itself for the starting state.
  QObject::connect(Zesto_Alarm_Check, &QCheckBox::toggled, this, [this] { Zesto_Alarm_CheckChanged(); });
  QObject::connect(Virtual_Check, &QCheckBox::clicked, this, [this] { Virtual_CheckClick(); });
  QObject::connect(PMS_Enabled, &QCheckBox::clicked, this, [this] { Show_Flag_Labels(); });

  Copy_To_Btn = new TRxSpeedButton(RoomStoixeiaPanel);
  Copy_To_Btn->setObjectName(QStringLiteral("Copy_To_Btn"));
  Copy_To_Btn->setGeometry(460, 12, 120, 26);
  Copy_To_Btn->OnClick = [this](QObject*) { Copy_To_BtnClick(); };
  Copy4_To_Btn = new TRxSpeedButton(Temp_Panel);
  Copy4_To_Btn->setObjectName(QStringLiteral("Copy4_To_Btn"));
  Copy4_To_Btn->setGeometry(310, 13, 120, 26);
  Copy4_To_Btn->OnClick = [this](QObject*) { Copy4_To_BtnClick(); };

  // The header's copies of the floor and of the PMS flag.
  Orofos_Edit->setGeometry(150, 28, 52, 24);
  Copy2_To_Btn = new TRxSpeedButton(this);
  Copy2_To_Btn->setObjectName(QStringLiteral("Copy2_To_Btn"));
  Copy2_To_Btn->setGeometry(204, 28, 34, 24);
  Copy2_To_Btn->SetCaption(QStringLiteral("copy"));
  Copy2_To_Btn->OnClick = [this](QObject*) { Copy2_To_BtnClick(); };
  Copy3_To_Btn = new TRxSpeedButton(this);
  Copy3_To_Btn->setObjectName(QStringLiteral("Copy3_To_Btn"));
  Copy3_To_Btn->setGeometry(194, 80, 40, 22);
  Copy3_To_Btn->SetCaption(QStringLiteral("copy"));
  Copy3_To_Btn->OnClick = [this](QObject*) { Copy3_To_BtnClick(); };
  for (TRxSpeedButton* button : {Copy2_To_Btn, Copy3_To_Btn}) {
    QFont small = button->font();
    // The size is scaled from the button's own font, so 10 points become 8; the two buttons are 34
    // and 40 pixels wide.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    button->setFont(small);
  }

  // The family room: a virtual leader's member rooms, or a member's leader.
  Family_Panel1 = new QFrame(Temp_Panel);
  Family_Panel1->setObjectName(QStringLiteral("Family_Panel1"));
  Family_Panel1->setGeometry(16, 160, 680, 76);
  Family_Panel1->setFrameShape(QFrame::StyledPanel);
  Family_Check = new QCheckBox(Family_Panel1);
  Family_Check->setObjectName(QStringLiteral("Family_Check"));
  Family_Check->setGeometry(8, 8, 170, 22);
  QObject::connect(Family_Check, &QCheckBox::clicked, this, [this] { Family_CheckClick(); });
  Family_Rooms_Label = new TMyLabel(Family_Panel1);
  Family_Rooms_Label->setObjectName(QStringLiteral("Family_Rooms_Label"));
  Family_Rooms_Label->setGeometry(184, 10, 400, 20);
  Family_Rooms_Label->setFrameShape(QFrame::Panel);
  Family_Rooms_Label->setFrameShadow(QFrame::Sunken);
  Select_Family_Rooms_Btn = new TRxSpeedButton(Family_Panel1);
  Select_Family_Rooms_Btn->setObjectName(QStringLiteral("Select_Family_Rooms_Btn"));
  Select_Family_Rooms_Btn->setGeometry(590, 7, 30, 24);
  Select_Family_Rooms_Btn->SetCaption(QStringLiteral("..."));
  Select_Family_Rooms_Btn->OnClick = [this](QObject*) { Select_Family_Rooms_BtnClick(); };
  Family_Leader_Room_Label = new TMyLabel(Family_Panel1);
  Family_Leader_Room_Label->setObjectName(QStringLiteral("Family_Leader_Room_Label"));
  Family_Leader_Room_Label->setGeometry(8, 40, 170, 20);
  // Show_Family puts a bold tag in this caption, which has to be rendered and not shown as text.
  Family_Leader_Room_Label->setTextFormat(Qt::RichText);
}

void TForm_a_room::Set_Tab_Captions(int language) {
  Family_Check->setText(Text_Of_Language({"FAMILY ROOM", "ΟΙΚΟΓΕΝΕΙΑΚΟ", "FAMILIENZIMMER"}, language));
  Label6->SetCaption(Text_Of_Language({"Msg", "Μήνυμα", "Nachricht"}, language));
  Label31->setToolTip(Text_Of_Language({"Click to delete the message", "Κάνοντας κλικ διαγράφεται το μήνυμα",
                                        "Click to delete the message"},
                                       language));
  // The two wide copy buttons take their caption from the language here; the two small header
  // buttons keep the one given when they were built.
  const QString copy = Text_Of_Language({"Copy to", "Αντιγραφή σε", "Kopieren zu"}, language);
  Copy_To_Btn->SetCaption(copy);
  Copy4_To_Btn->SetCaption(copy);
}

// Brings the dependent controls in line with what is already loaded. It reads the checks and
// family_, so they must be filled before this call.
void TForm_a_room::Fill_Tabs() {
  const TRoom_Editor_Rights rights = Room_Editor_Rights(options_);
  Copy2_To_Btn->setEnabled(rights.Room_Sheets);
  Copy3_To_Btn->setEnabled(rights.Copy_Pms_Flag);
  // isHidden tells whether the check itself was hidden. isVisible would also be false while the
  // window is not on screen yet, and the button would then stay hidden.
  Copy3_To_Btn->setVisible(!PMS_Enabled->isHidden());
  Wakeup_Controls();
  Zesto_Alarm_CheckChanged();
  Show_Family();
}

// ===== the family room

namespace {

// family_ holds room numbers, which are looked up again at each use. A number without a room is
// dropped, so the result can be shorter than the input; the order is kept.
QList<TRoom*> Rooms_Of(const QList<int32_t>& aas) {
  QList<TRoom*> rooms;
  for (int32_t aa : aas)
    if (TRoom* room = Get_Room_By_AA(aa)) rooms.append(room);
  return rooms;
}

}  // namespace

// A family root gets the check and the button, a member gets its leader's name and the leader's
// members, and for a room that is neither the panel is hidden.
void TForm_a_room::Show_Family() {
  if (!edited_) return;
  const bool root = Is_Family_Root(edited_);
  Family_Check->setVisible(root);
  Select_Family_Rooms_Btn->setVisible(root);
  Family_Panel1->setEnabled(root || edited_->FAMILY_PARENT);
  // This has to come before the member case below, which replaces the caption set here and enables
  // the label again. In the other order a member room would show its own empty list.
  Show_Family_Members();
  TRoom* parent = edited_->FAMILY_PARENT;
  Family_Leader_Room_Label->setVisible(parent != nullptr);
  if (parent) {
    Family_Leader_Room_Label->SetCaption(
        Text_Of_Language({"Family room: <b>", "Οικογενειακό: <b>", "Familienzimmer: <b>"}, Active_Language()) +
        Get_Room_Number_Str(parent));
    Family_Rooms_Label->SetCaption(Family_Members_Text(parent));
    Family_Rooms_Label->setEnabled(true);
  }
  Family_Panel1->setVisible(root || parent);
}

// The tick is derived from family_: with no member room found it is off and the label shows two
// dashes. setChecked does not emit clicked, so Family_CheckClick does not run and family_ stays as
// it is.
void TForm_a_room::Show_Family_Members() {
  const QList<TRoom*> members = Rooms_Of(family_);
  Family_Check->setChecked(!members.isEmpty());
  const bool ticked = Family_Check->isChecked();
  Family_Rooms_Label->setEnabled(ticked);
  Select_Family_Rooms_Btn->setEnabled(ticked);
  Family_Rooms_Label->SetCaption(ticked ? Rooms_List_Text(&members) : QStringLiteral("--"));
  // A family leader stays virtual.
  Virtual_Check->setEnabled(!ticked && !(edited_ && edited_->FAMILY_PARENT));
}

void TForm_a_room::Family_CheckClick() {
  // Ticked: the members are picked with the button; unticked: the room has none.
  const bool ticked = Family_Check->isChecked();
  // Just the window's own list is emptied here; the room in edited_ is not touched. Ticking again
  // does not bring the members back, they have to be picked anew.
  if (!ticked) family_.clear();
  Family_Rooms_Label->setEnabled(ticked);
  Select_Family_Rooms_Btn->setEnabled(ticked);
  if (!ticked) Family_Rooms_Label->SetCaption(QStringLiteral("--"));
  Virtual_Check->setEnabled(!ticked && !(edited_ && edited_->FAMILY_PARENT));
}

void TForm_a_room::Select_Family_Rooms_BtnClick() {
  if (!edited_) return;
  auto members = std::make_unique<QList<TRoom*>>(Rooms_Of(family_));
  // A false return leaves family_ as it was. After a true one, a null members pointer counts as an
  // empty choice.
  if (!Select_Family_Rooms(Family_Panel1, Select_Family_Rooms_Btn->geometry(), edited_, members)) return;
  family_.clear();
  if (members)
    for (TRoom* room : *members) family_.append(room->AA);
  // Picking nobody unticks Family_Check again, because the tick follows family_.
  Show_Family_Members();
}

// Shows or hides the family panel as soon as the check is clicked. Virtual_Check is disabled while
// Family_Check is ticked, so the family tick has to be taken off before the room can stop being
// virtual.
void TForm_a_room::Virtual_CheckClick() {
  Show_Flag_Labels();
  const bool ticked = Virtual_Check->isChecked();
  Family_Panel1->setVisible(ticked);
  if (ticked) {
    // Show_Family hides these two for a room that is not a family root, so they are shown again
    // together with the panel.
    Family_Check->setVisible(true);
    Select_Family_Rooms_Btn->setVisible(true);
  }
}

void TForm_a_room::Tabs_Changed(int tab) {
  if (!Copy4_To_Btn) return;  // the tab bar during the build
  // Whether the room is virtual comes from edited_ and not from Virtual_Check, so a click on the
  // check alone does not move the offset. Without an edited room it counts as not virtual.
  const bool offset = Temp_Offset_Shown(tab, Tab_Other, edited_ && edited_->IS_VIRTUAL);
  for (QWidget* w : std::initializer_list<QWidget*>{Label8, Temp_Edit, Copy4_To_Btn}) w->setVisible(offset);
}

// MyCheckBox1 enables the rest of the wake-up controls. The date's visibility depends on
// MyCheckBox2 alone, even while both are disabled.
void TForm_a_room::Wakeup_Controls() {
  const bool enabled = MyCheckBox1->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{MyCheckBox2, TimeEdit1, DateEdit1, MyEdit1, Label6}) w->setEnabled(enabled);
  DateEdit1->setVisible(!MyCheckBox2->isChecked());
  Wakeup_Limits();
}

void TForm_a_room::MyCheckBox1Click() {
  // The controls and the minimum date are set first, so the limits are in place when the current
  // date is filled in below.
  Wakeup_Controls();
  if (Wakeup_Fills_Now(MyCheckBox1->isChecked(), MyCheckBox2->isChecked(), !DateEdit1->Date().isValid(),
                       TimeEdit1->ValueHour(), TimeEdit1->ValueMin())) {
    // Date and time come from one reading of the clock, so they belong together even when the
    // click falls at midnight.
    const QDateTime now = QDateTime::currentDateTime();
    DateEdit1->SetDate(now.date());
    TimeEdit1->SetValueHour(now.time().hour());
    TimeEdit1->SetValueMin(now.time().minute());
  }
}

void TForm_a_room::MyCheckBox2Click() {
  DateEdit1->setVisible(!MyCheckBox2->isChecked());
  Wakeup_Limits();
}

void TForm_a_room::Wakeup_Limits() {
  // When the rule gives no minimum, an invalid QDate is stored in its place. The minimum time
  // below is put back to 0:00 on each call, whatever the date.
  DateEdit1->MinDate = Wakeup_Min_Date(!MyCheckBox2->isChecked(), QDate::currentDate()).value_or(QDate());
  TimeEdit1->SetMinValueHour(0);
  TimeEdit1->SetMinValueMin(0);
}

void TForm_a_room::MyCheckBox1ByPressedEnterEvent() {
  // The focus moves on just when MyCheckBox2 can take it; otherwise it stays where it is.
  if (MyCheckBox1->isChecked() && isVisible() && MyCheckBox2->isEnabled() && MyCheckBox2->isVisible())
    MyCheckBox2->setFocus();
}

void TForm_a_room::Label31Click() { In_Msg_Memo->clear(); }

void TForm_a_room::Zesto_Alarm_CheckChanged() {
  const bool on = Zesto_Alarm_Check->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label39, Label40, Zesto_Alarm_Spin}) w->setEnabled(on);
}

// Copies what the controls show at the moment of the click, so changes that are not saved yet are
// copied too. The four capacity radios are reduced to one category before the call.
void TForm_a_room::Copy_To_BtnClick() {
  if (!edited_) return;
  std::array<bool, 8> facilities{};
  for (std::size_t i = 0; i < facilities.size(); ++i) facilities[i] = Facility_Checks[i]->isChecked();
  std::array<bool, 4> radios{};
  for (std::size_t i = 0; i < radios.size(); ++i) radios[i] = Capacity_Radios[i]->isChecked();
  Copy_Facilities_To(RoomStoixeiaPanel, Copy_To_Btn->geometry(), edited_, facilities, AmeaAccess->isChecked(),
                     Copy_Category_Of(radios));
}

void TForm_a_room::Copy2_To_BtnClick() {
  if (!edited_) return;
  Copy_Floor_To(this, Copy2_To_Btn->geometry(), edited_, Orofos_Edit->AsInteger());
}

void TForm_a_room::Copy3_To_BtnClick() {
  if (!edited_) return;
  Copy_PMS_Flag_To(this, Copy3_To_Btn->geometry(), edited_, PMS_Enabled->isChecked());
}

void TForm_a_room::Copy4_To_BtnClick() {
  if (!edited_) return;
  // The offset is rounded to two decimals, halves away from zero: 1.236 becomes 123.6, then 124,
  // then 1.24.
  Copy_Temp_Offset_To(Temp_Panel, Copy4_To_Btn->geometry(), edited_, std::round(Temp_Edit->Value() * 100) / 100);
}

}  // namespace zento
