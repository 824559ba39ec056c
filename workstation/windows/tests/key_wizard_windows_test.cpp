// The workstation's key windows offscreen: the key card popup's slide and the digits it
// types into our own focused field, the write wizard's room step with the keyboard, and
// the main window's key buttons opening the two wizards.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

#include "components/desktop_routines.h"
#include "components/rx_label.h"
#include "keycards/key_bytes.h"
#include "keycards/windows/form_key_card.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_ws_key_writer.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/room_records.h"
#include "workstation/windows/form1.h"
#include "workstation/windows/form_key_read.h"
#include "workstation/windows/form_key_write.h"
#include "workstation/windows/ws_key_card.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"
#include "workstation/ws_windows.h"

namespace zento::ws {
namespace {

// Builds the packet a card reader would deliver. The hotel bytes come from Server_Options, so they
// must be set before this is called. In the jobs below the first number is the kind of key, the
// second the key number, the third the staff member and the fourth the room's AA: {0, 5001, 0, 2,
// 0} is key 5001 of the room with AA 2.
TPacketo Card_Of(const keycards::TKey_Bytes_Job& job) {
  TPacketo packet;
  keycards::Put_Key_Bytes(packet, keycards::Compose_Key_Bytes(job, Server_Options.HOTEL, {}));
  return packet;
}

// Fixture with a small model of two rooms and one staff member, and a window of our own whose
// field has the focus. The model, the options and the window handles are shared by the program, so
// SetUp starts them afresh and TearDown clears them.
class KeyWindowsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    Reset_Server_Options();
    // Clears whatever an earlier test left in the model before it is set up again.
    Model_Done(true);
    Model_Init();
    Window_Handles = {};
    Server_Options.HOTEL = {0x11, 0x22, 0x33};
    TSrv_Room image;
    image.AA = 2;
    image.ROOM_NAME = 102;
    image.RLETTER = 'B';
    // Both fields carry the number, so a card with key 5001 is recognised as this room's, while
    // 999 belongs to no room.
    image.KEY[0] = image.Key_Id[0] = 5001;
    Apply_Room_Record(image);
    TSrv_Room other;
    other.AA = 3;
    other.ROOM_NAME = 103;
    Apply_Room_Record(other);
    auto staff = New_Staff_Rec();
    // Shown and typed with four digits, so 123 becomes 0123.
    staff->AA = 123;
    staff->KIND = 1;
    Staff_List.Items.push_back(std::move(staff));
    desk_ = std::make_unique<QWidget>();
    field_ = new QLineEdit(desk_.get());
    // The field can only hold the keyboard focus in an active window, and the typed digits go to
    // the focused field.
    ASSERT_TRUE(testkit::Show_Active(desk_.get()));
    field_->setFocus();
  }
  void TearDown() override {
    // The key windows are freed before the model whose rooms and staff they show.
    Free_Key_Card_CS();
    Free_Key_Write_Form();
    Free_Key_Read_Form();
    desk_.reset();
    Model_Done(true);
    Reset_Server_Options();
    Inject = true;
  }
  QString Ini() const { return folder_.filePath(QStringLiteral("Layouts.ini")); }
  // Top plus height, which is the first line below the work area. QRect::bottom() would give one
  // less.
  static int Work_Bottom() { return Get_Work_Area().y() + Get_Work_Area().height(); }
  static int Work_Right() { return Get_Work_Area().x() + Get_Work_Area().width(); }

  QTemporaryDir folder_;
  std::unique_ptr<QWidget> desk_;
  QLineEdit* field_ = nullptr;
  testkit::ScopedFakeWsKeyWriter writer_;
};

TEST_F(KeyWindowsTest, ThePopupSlidesInFiveStepsStandsAHundredTicksAndRestartsOnANewCard) {
  // Off for this test, so the field must still be empty at its end.
  Inject = false;
  Show_Key_Card_CS(Card_Of({0, 5001, 0, 2, 1 << 5}));
  keycards::TForm_key_card& card = *keycards::Key_Card_Form();
  ASSERT_TRUE(card.isVisible());
  EXPECT_EQ(card.width(), 319);
  // The slide starts with the popup just below the work area, at its right edge.
  EXPECT_EQ(card.pos(), QPoint(Work_Right() - 319, Work_Bottom()));
  EXPECT_EQ(card.Room_Label->Caption(), u"102B");
  // Calling the timer's handler directly makes each tick exact. Five steps of 40 pixels raise the
  // popup by 200.
  for (int step = 1; step <= 5; ++step) {
    card.Timer1Timer();
    EXPECT_EQ(card.y(), Work_Bottom() - 40 * step);
  }
  card.Timer1Timer();  // standing from here
  // The sixth tick begins the standing time and these 99 leave the popup up; the next one, the
  // hundredth after the sixth, hides it and stops the timer.
  for (int tick = 1; tick < 100; ++tick) card.Timer1Timer();
  EXPECT_TRUE(card.isVisible());
  card.Timer1Timer();
  EXPECT_FALSE(card.isVisible());
  EXPECT_FALSE(card.Timer1->isActive());

  Show_Key_Card_CS(Card_Of({0, 5001, 0, 2, 0}));
  card.Timer1Timer();
  card.Timer1Timer();
  // The popup is two steps up, 80 pixels, when this card arrives. It has to drop back to its
  // starting place and show the staff number, as this card names no room.
  Show_Key_Card_CS(Card_Of({4, 0, 123, 0, 0}));
  EXPECT_EQ(card.y(), Work_Bottom()) << "a new card starts the slide again";
  EXPECT_EQ(card.Room_Label->Caption(), u"ID 0123");
  EXPECT_TRUE(field_->text().isEmpty()) << "INJECT off: nothing typed";
}

TEST_F(KeyWindowsTest, WithInjectTheNumberIsTypedIntoOurOwnFocusedField) {
  Inject = true;
  Show_Key_Card_CS(Card_Of({0, 5001, 0, 2, 0}));
  EXPECT_EQ(field_->text(), QStringLiteral("102")) << "room 102 letter B types 1, 0 and 2";
  // Emptied between cards, since newly typed digits would join those already there.
  field_->clear();
  Show_Key_Card_CS(Card_Of({3, 0, 123, 0, 0}));
  EXPECT_EQ(field_->text(), QStringLiteral("0123")) << "a maid key types the four digits";
  field_->clear();
  // The job still names the room with AA 2, but key 999 is not that room's key, so no digits may
  // come.
  Show_Key_Card_CS(Card_Of({0, 999, 0, 2, 0}));
  EXPECT_TRUE(field_->text().isEmpty()) << "an unknown card types nothing";
}

TEST_F(KeyWindowsTest, TheWriteWizardsRoomStepWithTheKeyboard) {
  TForm_key_write form(Ini());
  TWs_Key_Write_Logic& wizard = form.Logic();
  // Grants every right, so that the steps depend only on the choices made here.
  wizard.Is_Allowed = [](int) { return true; };
  wizard.Prepare_Plain();
  ASSERT_TRUE(testkit::Show_Active(&form));
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form.Bima_Label->text(), QStringLiteral("100"));
  ASSERT_TRUE(form.Radios[1]->isVisible());
  form.Radios[1]->click();
  EXPECT_EQ(wizard.Key_Type(), 1);
  EXPECT_EQ(form.Radios[2]->text(), QStringLiteral("Emergency Key"));
  // Enter on a radio button acts as Next and leads from step 100 to 150.
  QTest::keyClick(form.Radios[1], Qt::Key_Return);
  EXPECT_EQ(form.Bima_Label->text(), QStringLiteral("150")) << "Enter on a radio presses Next";
  ASSERT_TRUE(form.Select_Room_Box->isVisible());
  EXPECT_EQ(form.Select_Room_Box->count(), 2);
  EXPECT_EQ(form.Select_Room_Box->itemText(0), QStringLiteral("102B"));
  // The box lists the rooms in order: index 0 is 102B and index 1 is 103, whose AA of 3 is checked
  // at the end.
  form.Select_Room_Box->setCurrentIndex(1);
  EXPECT_EQ(wizard.Room_Index(), 1);
  form.Select_Room_Box->setFocus();
  // Here Enter only moves the focus on to the persons field. The step stays at 150 until Next is
  // pressed.
  QTest::keyClick(form.Select_Room_Box, Qt::Key_Return);
  EXPECT_TRUE(form.AtomaEdit->hasFocus()) << "Enter in the room box moves to the persons";
  EXPECT_EQ(form.Bima_Label->text(), QStringLiteral("150"));
  QTest::mouseClick(form.Next_Btn, Qt::LeftButton);
  EXPECT_EQ(form.Bima_Label->text(), QStringLiteral("111"));
  EXPECT_TRUE(form.ProsbasiList->isVisible());
  EXPECT_EQ(wizard.Selected_Room()->AA, 3);
  form.close();
}

TEST_F(KeyWindowsTest, TheKeyButtonsOpenTheWizards) {
  testkit::ScopedFakeDialogs dialogs;
  TForm1 main_window(folder_.path() + QLatin1Char('/'));
  Server_Options.CONTR_YES = true;
  // The key buttons are enabled only with an encoder present, so one is reported before the
  // clicks.
  main_window.Set_Encoder_State(true, false, false);
  ASSERT_TRUE(main_window.BTN_KEY_WRITE->isEnabled());
  // Keeps three outcomes apart: -1 if no wizard was found, -2 if it existed but was not visible,
  // otherwise the step it stood on.
  int write_step = -1, read_step = -1;
  // The wizard is modal and holds the click below in its own event loop. This timer runs inside
  // that loop, notes the step and rejects the wizard, which lets the click return.
  QTimer::singleShot(0, [&write_step] {
    TForm_key_write* form = Key_Write_Form();
    if (!form) return;
    write_step = form->isVisible() ? form->Logic().Step() : -2;
    // The wizard is entered under its window number while it is open, and the entry has to be gone
    // after the click.
    EXPECT_EQ(Window_Of(WIN_KEY_WRITE), form->Logic().handle());
    form->reject();
  });
  main_window.BTN_KEY_WRITE->click();
  EXPECT_EQ(write_step, 1);
  EXPECT_EQ(Window_Of(WIN_KEY_WRITE), No_Window);
  QTimer::singleShot(0, [&read_step] {
    TForm_key_read* form = Key_Read_Form();
    if (!form) return;
    read_step = form->isVisible() ? form->Logic().Step() : -2;
    form->reject();
  });
  main_window.BTN_KEY_READ->click();
  EXPECT_EQ(read_step, 1);
  EXPECT_EQ(Window_Of(WIN_KEY_READ), No_Window);
}

}  // namespace
}  // namespace zento::ws
