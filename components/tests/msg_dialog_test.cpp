// The message dialog driven by keys and clicks, the message routines through the dialog
// seam, and the wait window.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include "components/msg_box.h"
#include "components/msg_dialog.h"
#include "components/rx_speed_button.h"
#include "components/wait_window.h"
#include "core/events/language.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The language is a process-wide setting that the captions follow, so TearDown puts English back
// after each test, whether it passed or stopped at a failed ASSERT. Tests that compare captions
// would otherwise depend on the order they run in.
class MsgDialogTest : public testkit::QtAppTest {
 protected:
  void TearDown() override { Set_Language(LANG_ENGLISH); }

  static QStringList Names(const TMsg_Dialog& dialog) {
    QStringList names;
    for (const TRxSpeedButton* button : dialog.Buttons()) names << button->objectName();
    return names;
  }
  static TMsg_Request Request(int flags, const QString& caption = QStringLiteral("Caption"),
                              const QString& text = QStringLiteral("Is the room to be checked out?")) {
    TMsg_Request request;
    request.text = text;
    request.caption = caption;
    request.flags = flags;
    return request;
  }
};

// The flags add up from parts: 36 is 32 + 4, giving icon 32 and Yes/No; 291 is 256 + 32 + 3,
// giving the same icon, three buttons and the second one as default; 512 in the fifth row moves
// the default to the third button. 65600 is 65536 + 64, and the large part changes neither icon
// nor buttons. Escape answers mrCancel where there is a Cancel button and mrOk where OK stands
// alone; without either it is ignored.
TEST_F(MsgDialogTest, TheFlagsChooseIconButtonsAndTheFocusedOneThatEnterAnswers) {
  struct Row {
    int flags;
    int icon;
    QStringList buttons;
    QString focused;
    int enter;
    int escape;  // 0: Escape does nothing
  };
  const Row rows[] = {
      {36, 32, {"YesBtn", "NoBtn"}, "YesBtn", mrYes, 0},
      {291, 32, {"YesBtn", "NoBtn", "CancelBtn"}, "NoBtn", mrNo, mrCancel},
      {65600, 64, {"OkBtn"}, "OkBtn", mrOk, mrOk},
      {16, 16, {"OkBtn"}, "OkBtn", mrOk, mrOk},
      {512 + 48 + 2, 48, {"AbortBtn", "RetryBtn", "IgnoreBtn"}, "IgnoreBtn", mrIgnore, 0},
      {256 + 5, 0, {"RetryBtn", "CancelBtn"}, "CancelBtn", mrCancel, mrCancel},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.flags);
    TMsg_Dialog dialog(Request(row.flags), nullptr);
    ASSERT_TRUE(dialog.Valid());
    EXPECT_EQ(dialog.Icon(), row.icon);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Image")) != nullptr, row.icon != 0);
    EXPECT_EQ(Names(dialog), row.buttons);
    dialog.show();
    // focusWidget() reports the child that would hold the focus even if the window is not active,
    // so this check needs no wait for activation. The ASSERT guards the dereference below.
    ASSERT_TRUE(dialog.focusWidget());
    EXPECT_EQ(dialog.focusWidget()->objectName(), row.focused);

    // Escape goes first because it may leave the dialog open. Where it closes it, the result is
    // checked and the dialog shown again, so that Return meets a visible dialog in each row.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.isVisible(), row.escape == 0);
    if (row.escape != 0) {
      EXPECT_EQ(dialog.result(), row.escape);
      dialog.show();
    }
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), row.enter);
  }
}

TEST_F(MsgDialogTest, AClickAnswersThatButtonsResult) {
  TMsg_Dialog dialog(Request(291), nullptr);
  dialog.show();
  // With 291 the default is No, so mrYes must come from the clicked button and not from the
  // default answer.
  QTest::mouseClick(dialog.findChild<TRxSpeedButton*>(QStringLiteral("YesBtn")), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), mrYes);
}

TEST_F(MsgDialogTest, ButtonCaptionsFollowTheLanguage) {
  struct Row {
    uint8_t language;
    QStringList yes_no_cancel;
    QString ok;
  };
  const Row rows[] = {
      {LANG_GREEK, {"Ναι", "Οχι", "Ακυρο"}, "Εντάξει"},
      {LANG_ENGLISH, {"Yes", "No", "Cancel"}, "Ok"},
      {LANG_GERMAN, {"Ja", "Nein", "Cancel"}, "Ok"},
  };
  for (const Row& row : rows) {
    Set_Language(row.language);
    TMsg_Dialog questions(Request(3), nullptr);
    QStringList captions;
    for (const TRxSpeedButton* button : questions.Buttons()) captions << button->Caption();
    // The cast matters for the message: a uint8_t is a character type to a stream and would print
    // as an unreadable character instead of a number.
    EXPECT_EQ(captions, row.yes_no_cancel) << int(row.language);
    TMsg_Dialog statement(Request(0), nullptr);
    EXPECT_EQ(statement.Buttons().front()->Caption(), row.ok) << int(row.language);
  }
}

// The flat buttons read as buttons on the body: an outline at rest, lit under the mouse,
// and the focused one marked from the start (the default button) and after Tab.
TEST_F(MsgDialogTest, TheFlatButtonsShowAnOutlineTheMouseAndTheFocus) {
  TMsg_Dialog dialog(Request(291), nullptr);
  dialog.show();
  dialog.activateWindow();
  // hasFocus() is true just for a widget in the active window, so the focus checks below would
  // fail if the test went on before activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  auto* yes = dialog.findChild<TRxSpeedButton*>(QStringLiteral("YesBtn"));
  auto* no = dialog.findChild<TRxSpeedButton*>(QStringLiteral("NoBtn"));
  auto* cancel = dialog.findChild<TRxSpeedButton*>(QStringLiteral("CancelBtn"));
  ASSERT_TRUE(yes && no && cancel);
  const QColor olive(0x80, 0x80, 0);
  // What the button itself draws, over an olive ground.
  const auto drawn = [&olive](TRxSpeedButton* button) {
    QImage image(button->size(), QImage::Format_ARGB32);
    image.fill(olive);
    // DrawChildren without DrawWindowBackground keeps Qt from filling the image with the widget's
    // background, so olive survives wherever the button paints nothing.
    button->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
  };
  // The pixels of one row that are not the ground: the focus mark runs 3 pixels inside,
  // above the caption.
  const auto marked = [&olive](const QImage& image, int y) {
    int count = 0;
    // Four pixels are skipped at either end so that the side outline is not counted as a focus
    // mark. Each comparison adds 0 or 1: a button 75 pixels wide would be tested from x 4 to 70.
    for (int x = 4; x < image.width() - 4; ++x) count += image.pixelColor(x, y) != olive;
    return count;
  };
  const QImage yes_at_rest = drawn(yes);
  EXPECT_NE(yes_at_rest.pixelColor(yes_at_rest.width() / 2, 0), olive) << "no outline at rest";
  EXPECT_EQ(marked(yes_at_rest, 3), 0);
  ASSERT_TRUE(no->hasFocus());
  EXPECT_GT(marked(drawn(no), 3), 10) << "the default button has no focus mark";

  QTest::keyClick(&dialog, Qt::Key_Tab);
  ASSERT_TRUE(cancel->hasFocus());
  EXPECT_EQ(marked(drawn(no), 3), 0);
  EXPECT_GT(marked(drawn(cancel), 3), 10);

  // The enter event is sent by hand, straight to the button, so the result does not depend on
  // where the real pointer stands. sendEvent returns after the handler has run, so the next render
  // sees the new state.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), yes->mapToGlobal(QPointF(5, 5)));
  QCoreApplication::sendEvent(yes, &enter);
  const QImage yes_under_mouse = drawn(yes);
  EXPECT_NE(yes_under_mouse.pixelColor(yes_under_mouse.width() - 4, yes_under_mouse.height() / 2),
            yes_at_rest.pixelColor(yes_at_rest.width() - 4, yes_at_rest.height() / 2))
      << "the button is not lit under the mouse";
}

TEST_F(MsgDialogTest, TheTitleStripIsGreyWithTheCaptionInYellowBold) {
  TMsg_Dialog dialog(Request(36, QStringLiteral("Check-out")), nullptr);
  dialog.show();
  auto* title = dialog.findChild<QLabel*>(QStringLiteral("TitleStrip"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->geometry(), QRect(0, 0, dialog.width(), 20));
  EXPECT_EQ(title->text(), u"Check-out");
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->font().pointSize(), dialog.font().pointSize() + 2);
  const QImage strip = title->grab().toImage();
  EXPECT_EQ(strip.pixelColor(strip.width() - 2, 1), QColor(100, 100, 100));
  bool yellow = false;
  // One pixel of pure yellow is enough: smoothed letter edges blend with the grey, so asking for a
  // count would tie the test to the font. Both loops stop at the first hit.
  for (int y = 0; y < strip.height() && !yellow; ++y)
    for (int x = 0; x < strip.width() && !yellow; ++x) yellow = strip.pixelColor(x, y) == QColor(255, 255, 0);
  EXPECT_TRUE(yellow) << "the caption is drawn in yellow";
  // The body starts under the strip and shades from olive down to a light khaki.
  QWidget* body = dialog.findChild<QWidget*>(QStringLiteral("Body"));
  EXPECT_EQ(body->y(), 20);
  const QImage shades = body->grab().toImage();
  EXPECT_EQ(shades.pixelColor(1, shades.height() - 1), QColor(0xBD, 0xBB, 0x79));
  // At the bottom red is 0xBD, 189; at the top it must be under 0x90, 144. That fixes the
  // direction of the shading without pinning the start colour.
  EXPECT_LT(shades.pixelColor(1, 0).red(), 0x90);
  // Without a caption there is no strip.
  TMsg_Dialog untitled(Request(36, QString()), nullptr);
  EXPECT_FALSE(untitled.findChild<QLabel*>(QStringLiteral("TitleStrip")));
  EXPECT_EQ(untitled.findChild<QWidget*>(QStringLiteral("Body"))->y(), 0);
}

TEST_F(MsgDialogTest, ATextWiderThanHalfTheScreenWrapsThere) {
  const int half_screen = QGuiApplication::primaryScreen()->geometry().width() / 2;
  QString text;
  for (int i = 0; i < 60; ++i) text += QStringLiteral("The database could not be reached ");
  TMsg_Dialog dialog(Request(16, QStringLiteral("ΛΑΘΟΣ"), text), nullptr);
  auto* label = dialog.findChild<QLabel*>(QStringLiteral("Message"));
  ASSERT_TRUE(label);
  EXPECT_TRUE(label->wordWrap());
  // QRect::right() is left + width - 1, the last column inside, hence the + 1 to reach the true
  // edge. For a label at x 10 and 100 wide it gives 109 + 1 = 110.
  EXPECT_EQ(label->geometry().right() + 1, half_screen);
  EXPECT_GT(label->height(), 3 * label->fontMetrics().height());
  // Every button stays inside the window.
  for (const TRxSpeedButton* button : dialog.Buttons())
    EXPECT_TRUE(dialog.rect().contains(button->mapTo(&dialog, button->rect().bottomRight())));

  TMsg_Dialog short_text(Request(16), nullptr);
  EXPECT_FALSE(short_text.findChild<QLabel*>(QStringLiteral("Message"))->wordWrap());
}

TEST_F(MsgDialogTest, TheRoutinesGoThroughTheSeam) {
  testkit::ScopedFakeDialogs dialogs;
  // The error caption makes an error box with one OK, whatever the flags.
  EXPECT_TRUE(Msg_Box(QStringLiteral("No connection"), QStringLiteral("ΛΑΘΟΣ"), 36));
  EXPECT_TRUE(Msg_Box(QStringLiteral("Saved"), QStringLiteral("Rooms"), 64));
  EXPECT_TRUE(Msg_Box_Picture(QStringLiteral("Card written"), QStringLiteral("Key"), QPixmap()));
  dialogs.fake.answer(mrNo);
  EXPECT_EQ(Msg_Box_Result(QStringLiteral("Delete?"), 36, QStringLiteral("Rooms")), mrNo);
  dialogs.fake.answer(mrNone);
  // Unlike Msg_Box, this routine leaves the flags alone under the error caption: the record ends
  // in 36, not 16. The mrNone answer comes back as false.
  EXPECT_FALSE(Msg_Box_Flags(QStringLiteral("Closed"), QStringLiteral("ΛΑΘΟΣ"), 36));
  EXPECT_EQ(dialogs.fake.messages(),
            QStringList({"ΛΑΘΟΣ|No connection|16", "Rooms|Saved|64", "Key|Card written|64", "Rooms|Delete?|36",
                         "ΛΑΘΟΣ|Closed|36"}));
  // An unknown button set shows nothing and answers 0.
  dialogs.fake.clear();
  // The button set is the low part of the flags, where 6 and 7 name none. The second call adds
  // icon 32 to show that a valid icon does not rescue the request.
  EXPECT_EQ(Msg_Box_Result(QStringLiteral("x"), 6, QStringLiteral("c")), mrNone);
  EXPECT_FALSE(Msg_Box(QStringLiteral("x"), QStringLiteral("c"), 32 + 7));
  EXPECT_TRUE(dialogs.fake.messages().isEmpty());
  // Every caller is quiet; a dialog that is not beeps once.
  EXPECT_EQ(dialogs.fake.beeps, 0);
  EXPECT_EQ(Msg_Dlg(QStringLiteral("Beep"), QStringLiteral("c"), false, QPixmap(), 65600), mrOk);
  EXPECT_EQ(dialogs.fake.beeps, 1);
  EXPECT_EQ(dialogs.fake.calls().last(), u"Message_Dialog(Beep, c, 65600, 0)");
}

TEST_F(MsgDialogTest, WithoutAScreenTheRealSeamWritesTheMessageAndAnswersTheDefault) {
  // A box that really opened would wait for a user and hang the test, so this precondition stops
  // it first.
  ASSERT_FALSE(Modal_Boxes_Shown());
  testing::internal::CaptureStderr();
  EXPECT_EQ(Msg_Box_Result(QStringLiteral("Save the changes?"), 291, QStringLiteral("Rooms")), mrNo);
  // 6 names no button set, so mrNone comes back and nothing is written; the search for its caption
  // below must therefore find nothing.
  EXPECT_EQ(Msg_Box_Result(QStringLiteral("x"), 6, QStringLiteral("Unknown")), mrNone);
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_NE(written.find("Rooms: Save the changes?"), std::string::npos) << written;
  EXPECT_EQ(written.find("Unknown"), std::string::npos) << written;
  // The other dialogs answer "cancelled".
  QFont font;
  EXPECT_FALSE(Dialogs().Choose_Font(font));
  EXPECT_TRUE(Dialogs().Folder_Name(QStringLiteral("Backup folder"), QString()).isEmpty());
}

// The wait window is shared by the whole process and a second one is refused while it stands.
// Closing it in TearDown keeps a test that stopped halfway from blocking the next; with none open
// the call just returns false.
class WaitWindowTest : public testkit::QtAppTest {
 protected:
  void TearDown() override { Close_Wait_Window(); }
};

TEST_F(WaitWindowTest, OneAtATimeAndTheBarOnlyWhileOneIsShown) {
  EXPECT_FALSE(Set_Progress_Position(3));
  EXPECT_FALSE(Close_Progress_Window());
  ASSERT_TRUE(Show_Progress_Window(QStringLiteral("Data conversion"), QStringLiteral("Please wait"), clBtnFace, 0, 10));
  TWait_Window* first = Wait_Window();
  ASSERT_TRUE(first && first->Bar());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->windowTitle(), u"Please wait");
  EXPECT_FALSE(Show_Progress_Window(QStringLiteral("Another"), QStringLiteral("Other"), clBtnFace, 0, 5));
  EXPECT_FALSE(Show_Wait_Window(QStringLiteral("Another"), QStringLiteral("Other")));
  EXPECT_EQ(Wait_Window(), first);
  EXPECT_EQ(first->findChild<QLabel*>(QStringLiteral("WaitText"))->text(), u"Data conversion");
  EXPECT_EQ(first->Bar()->maximum(), 10);
  EXPECT_TRUE(Set_Progress_Position(4));
  EXPECT_EQ(first->Bar()->value(), 4);
  // Nobody closes it but its routine.
  first->close();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(Close_Progress_Window());
  EXPECT_EQ(Wait_Window(), nullptr);
  EXPECT_FALSE(Set_Wait_Progress(5));
  EXPECT_FALSE(Close_Wait_Window());

  // A wait window without a bar takes no position.
  ASSERT_TRUE(Show_Wait_Window(QStringLiteral("Upgrading database to version 60"), QStringLiteral("Please wait...")));
  EXPECT_FALSE(Wait_Window()->Bar());
  EXPECT_FALSE(Set_Wait_Progress(1));
}

TEST_F(WaitWindowTest, TheBarIsSilverOrGreenOnASilverWindow) {
  const struct {
    TColor window;
    TColor bar;
  } rows[] = {{clBtnFace, clSilver}, {clWhite, clSilver}, {clSilver, clGreen}};
  for (const auto& row : rows) {
    ASSERT_TRUE(Show_Progress_Window(QStringLiteral("x"), QStringLiteral("y"), row.window, 0, 1));
    EXPECT_EQ(Wait_Window()->palette().color(QPalette::Window), To_QColor(row.window));
    EXPECT_EQ(Wait_Window()->Bar()->palette().color(QPalette::Highlight), To_QColor(row.bar));
    // The next round's show would be refused while this window stands, and its ASSERT would end
    // the test.
    Close_Wait_Window();
  }
}

TEST_F(WaitWindowTest, CancelPostsTheCancelMessageToAHandleAbove100) {
  Set_Language(LANG_GREEK);
  testkit::MessageRecorder receiver;
  // The receiver's handle gets the message; 100 is the boundary that still counts as no receiver,
  // so the same click must then post nothing.
  for (const WindowHandle notify : {receiver.handle(), WindowHandle(100)}) {
    ASSERT_TRUE(Show_Wait_Window_Opts(QStringLiteral("Deleting rooms"), QStringLiteral("Rooms"), true, clBtnFace, 0, 0,
                                      0, 20, notify, true, true));
    TRxSpeedButton* cancel = Wait_Window()->Cancel_Button();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->Caption(), u"Ακυρο");
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(Wait_Window()) << "Cancel leaves the window to its owner";
    const QList<testkit::ReceivedMessage> expected =
        notify == receiver.handle() ? QList<testkit::ReceivedMessage>{{WM_WAIT_CANCEL, 0, 0}}
                                    : QList<testkit::ReceivedMessage>{};
    EXPECT_EQ(receiver.take(), expected) << notify;
    Close_Wait_Window();
  }
  // This fixture's TearDown closes the window and leaves the language alone, so the test resets it
  // here.
  Set_Language(LANG_ENGLISH);
}

// A caption or a text taken from outside (a guest's name from the PMS) shows as it is.
TEST_F(MsgDialogTest, MarkupInTheCaptionAndTheTextShowsAsText) {
  TMsg_Dialog dialog(Request(36, QStringLiteral("<b>Room</b>"), QStringLiteral("<img src=x>Guest")), nullptr);
  for (const char* name : {"TitleStrip", "Message"}) {
    auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    ASSERT_TRUE(label) << name;
    // A QLabel left at its default, AutoText, would take these strings for rich text and render
    // the tags; PlainText turns that detection off.
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << name;
  }
}

}  // namespace
}  // namespace zento
