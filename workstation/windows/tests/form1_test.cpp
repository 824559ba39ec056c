// The workstation's frame TForm1, offscreen: the link key field of the server panel, the
// client panel's IO choices, the upgrade item and its stand-in upgrader, the close request.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "components/my_jvht_list_box.h"
#include "platform/message_ids.h"
#include "platform/tests/app_fixture.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/fakes/fake_encoder_transport.h"
#include "testkit/widgets/qt_app_fixture.h"
#include "workstation/client_settings.h"
#include "workstation/windows/form1.h"
#include "workstation/ws_encoders.h"
#include "wsserver/wire/link_key.h"
#include "wsserver/wire/srv_answers.h"

namespace zento::ws {
namespace {

// Sixty-four hex digits. The second half repeats the first with its letters in capitals, so the
// tests cover both cases and compare without regard to case.
const char* const Key_Line = "00112233445566778899aabbccddeeff00112233445566778899AABBCCDDEEFF";

// The debug list's lines, as one text.
QString Memo_Text(const TForm1& form) {
  // Joining the lines lets a test look for a text without knowing which line it landed on.
  QStringList lines;
  for (int i = 0; i < form.Memo1->Count(); ++i) lines << form.Memo1->Item(i);
  return lines.join(QLatin1Char('\n'));
}

// Builds no window of its own. Each test makes one over Folder(), so a test can open a second
// window on the same folder and see what the first one left on disk.
class Form1Test : public testkit::QtAppTest {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
  QString Folder() const { return folder_.path(); }
  // Gives an empty string when the file cannot be opened, so a missing file and an empty one look
  // the same to the caller.
  QString Read(const QString& name) const {
    QFile file(QDir(Folder()).filePath(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  QTemporaryDir folder_;
  testkit::ScopedFakeDialogs dialogs_;
};

TEST_F(Form1Test, WithoutAKeyNothingIsTriedAndTheLabelAsksForIt) {
  TForm1 form(Folder());
  // The address is given, so the key is the one thing the label has to ask for.
  Server_Addr = QStringLiteral("127.0.0.1");
  form.Link().Start();
  EXPECT_EQ(form.Connect_Label->text(), QStringLiteral("Please set the link key"));
  EXPECT_FALSE(form.Link().Connected());
  form.Show_Server_Panel();
  EXPECT_EQ(form.LinkKey_State->text(), QStringLiteral("no key"));
}

TEST_F(Form1Test, TheTypedKeyIsStoredOwnerOnlyAndNeverShownAgain) {
  {
    // The inner block ends this window before the files are read and a second window is opened on
    // the same folder.
    TForm1 form(Folder());
    form.Show_Debug_Panel(true);
    form.Show_Server_Panel();
    EXPECT_FALSE(form.LinkKey_Edit->isEnabled()) << "locked until UnlockBtn";
    EXPECT_EQ(form.LinkKey_Edit->echoMode(), QLineEdit::Password);
    // The fields are locked until this click, and saving locks them again.
    form.UnlockBtn->click();
    ASSERT_TRUE(form.LinkKey_Edit->isEnabled());
    form.S1_Str->setText(QStringLiteral("127.0.0.1"));
    form.LinkKey_Edit->setText(QString::fromLatin1(Key_Line));
    form.SaveBtn->click();

    // After saving, the key is gone from the field and the panel tells no more than that one is
    // set. The debug list must not hold it either, in capitals or small letters.
    EXPECT_TRUE(form.LinkKey_Edit->text().isEmpty());
    EXPECT_FALSE(form.LinkKey_Edit->isEnabled());
    EXPECT_EQ(form.LinkKey_State->text(), QStringLiteral("key set"));
    EXPECT_FALSE(Memo_Text(form).contains(QStringLiteral("00112233"), Qt::CaseInsensitive));
    // Saving gave the window both an address and a key, so the link is stopped before the window
    // is destroyed.
    form.Link().Stop();
  }
  const QFile key_file(Link_Key_Path(Folder()));
  ASSERT_TRUE(key_file.exists());
  // On Unix, Qt reports the current user's own rights as the User flags beside the Owner ones.
  // With those two masked out, exactly owner read and write must remain; a group, other or execute
  // bit would fail the comparison.
  EXPECT_EQ(key_file.permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
  // Both sides are put in small letters, so the test does not depend on the case the key is stored
  // in.
  EXPECT_EQ(Read(QStringLiteral("ws_link.key")).trimmed().toLower(), QString::fromLatin1(Key_Line).toLower());
  EXPECT_FALSE(Read(QStringLiteral("client_layouts.ini")).contains(QStringLiteral("00112233"), Qt::CaseInsensitive));

  // A new window knows only that a key is set.
  TForm1 again(Folder());
  again.Show_Server_Panel();
  EXPECT_EQ(again.LinkKey_State->text(), QStringLiteral("key set"));
  EXPECT_TRUE(again.LinkKey_Edit->text().isEmpty());
}

TEST_F(Form1Test, AKeyThatIsNotSixtyFourHexCharactersIsRefusedAndNothingStored) {
  TForm1 form(Folder());
  form.Show_Server_Panel();
  form.UnlockBtn->click();
  // Wrong on both counts: six characters instead of sixty-four, and z is no hex digit.
  form.LinkKey_Edit->setText(QStringLiteral("0011zz"));
  form.SaveBtn->click();
  EXPECT_EQ(dialogs_.fake.count(QStringLiteral("Message_Dialog")), 1);
  // The refusal has to come before anything is written, so no key file may appear in the folder.
  EXPECT_FALSE(QFile::exists(Link_Key_Path(Folder())));
  EXPECT_TRUE(form.LinkKey_Edit->isEnabled()) << "the fields stay open";
  EXPECT_EQ(form.LinkKey_State->text(), QStringLiteral("no key"));
}

TEST_F(Form1Test, MonitorIOClearsAndLocksTheNormalIOColumns) {
  TForm1 form(Folder());
  form.Show_Client_Panel();
  // Qt signals a change only when the state really changes. The box is cleared first so that
  // setting it below is a change, and so that the other check can be set before it is taken away.
  form.Show_IO_Cols_Box->setChecked(false);
  form.Show_IO_Cols_Check->setChecked(true);
  form.Show_IO_Cols_Box->setChecked(true);
  EXPECT_FALSE(form.Show_IO_Cols_Check->isChecked());
  EXPECT_FALSE(form.Show_IO_Cols_Check->isEnabled());
  form.Show_IO_Cols_Box->setChecked(false);
  // Clearing the box unlocks the check again; whether its mark returns is not tested.
  EXPECT_TRUE(form.Show_IO_Cols_Check->isEnabled());
}

TEST_F(Form1Test, TheDebugListKeepsThreeHundredLinesAfterTheFourHundredAndFirst) {
  TForm1 form(Folder());
  form.Show_Debug_Panel(true);
  for (int i = 1; i <= 401; ++i) form.Log_Debug(QStringLiteral("line %1").arg(i));
  ASSERT_EQ(form.Memo1->Count(), 300);
  EXPECT_EQ(form.Memo1->Item(0), QStringLiteral("line 102"));
  EXPECT_EQ(form.Memo1->Item(299), QStringLiteral("line 401"));
  EXPECT_EQ(form.Memo1->ItemIndex(), 299) << "the last line is selected";
}

TEST_F(Form1Test, RecordTwentyFourShowsTheUpgradeItemWhoseClickStartsTheUpgraderWithRestart) {
  const QString upgrader = QDir(Folder()).filePath(QStringLiteral("zento_upgrader"));
  {
    QFile script(upgrader);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its arguments one to a line into a temporary file and then renames it. The
    // final name therefore appears only when the content is complete, and the wait below cannot
    // read half a file.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/upgrader_args.tmp\"\n"
                 "mv \"$(dirname \"$0\")/upgrader_args.tmp\" \"$(dirname \"$0\")/upgrader_args\"\n");
    // Closed first, so the whole script is on disk before it can be started.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  TForm1 form(Folder());
  form.Upgrader_Contact = QStringLiteral("/run/user/1/zento-ws.sock");
  // A child of a hidden window is never visible in Qt. Only with the window shown does the next
  // check prove that the item itself is hidden.
  ASSERT_TRUE(testkit::Show_Active(&form));
  EXPECT_FALSE(form.Upgrade_Item->isVisible());
  TSrv_New_Version version;
  version.File_Name = QStringLiteral("RerezaDE_zentonet.foo");
  version.Version = {2, 0, 0, 1};
  // The encoded record goes straight to the dispatcher, as if the server had sent it, so the test
  // needs no connection.
  form.Link().Dispatcher().Dispatch_Record(Encode_Srv_New_Version(version));
  ASSERT_TRUE(form.Upgrade_Item->isVisible());

  form.Upgrade_Item->click();
  const QString args_file = QDir(Folder()).filePath(QStringLiteral("upgrader_args"));
  // The script runs as a process of its own, so the test waits up to five seconds for its file
  // instead of reading it right after the click.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args_file); }, 5000));
  // Three arguments in this order: the contact path, this program's own path, and RESTART.
  // Skipping empty parts drops the one after the last line end.
  EXPECT_EQ(Read(QStringLiteral("upgrader_args")).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("/run/user/1/zento-ws.sock"), QCoreApplication::applicationFilePath(),
                         QStringLiteral("RESTART")}));
}

TEST_F(Form1Test, AMissingUpgraderIsLoggedNotFatal) {
  TForm1 form(Folder());
  form.Show_Debug_Panel(true);
  // The temporary folder holds no upgrader here. The start must return false and leave a line in
  // the debug list, with the window still usable.
  EXPECT_FALSE(form.Start_Upgrader(QStringLiteral("RESTART")));
  EXPECT_TRUE(Memo_Text(form).contains(QStringLiteral("The upgrader could not be started")));
}

TEST_F(Form1Test, TheCloseRequestClosesTheWindow) {
  TForm1 form(Folder());
  // Shown first, or the check that it is no longer visible would hold without the message doing
  // anything.
  ASSERT_TRUE(testkit::Show_Active(&form));
  form.handleMessage(WM_CLOSE_NOW, 0, 0);
  EXPECT_FALSE(form.isVisible());
}

// A message box waiting for an answer when the upgrader asks the program to close: it is
// answered as by Escape and the window closes too, so that the program ends.
TEST_F(Form1Test, TheUpgradersCloseRequestAlsoClosesAWaitingMessageBox) {
  TForm1 form(Folder());
  ASSERT_TRUE(testkit::Show_Active(&form));
  int answer = -1;
  // The box blocks in exec(), so it is opened from a timer. The test body goes on to processUntil,
  // whose event loop runs this timer and the ones set inside it.
  QTimer::singleShot(0, &form, [&] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("ERROR"), QStringLiteral("Delete?"),
                    QMessageBox::Yes | QMessageBox::No, &form);
    // Makes No the answer that Escape gives, which is the answer expected below.
    box.setEscapeButton(QMessageBox::No);
    // Fires inside the box's own event loop, while exec() is still waiting, as a close request
    // would arrive in use.
    QTimer::singleShot(100, &form, [&form] { form.Close_For_Upgrade(); });
    // If the close request leaves the box open, this ends it with -2 and the comparison with No
    // fails instead of the test hanging. It is bound to the box, so it dies with a box that closed
    // in time.
    QTimer::singleShot(3000, &box, [&box] { box.done(-2); });  // a box left open ends the test
    answer = box.exec();
  });
  // The limit of 5000 lies above the 3000 of the timer that ends a forgotten box, so that timer
  // has its turn first.
  EXPECT_TRUE(processUntil([&] { return answer != -1; }, 5000)) << "the box still waits";
  EXPECT_EQ(answer, QMessageBox::No);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(Form1Test, TheEncodersIconsAndKeyButtonsFollowBothTransports) {
  TForm1 form(Folder());
  auto usb = std::make_unique<testkit::FakeEncoderTransport>(0x0403, 0x6001);
  auto hid = std::make_unique<testkit::FakeEncoderTransport>();
  // Kept before the transports are moved into the window. From then on the window owns the
  // devices, and these pointers serve only to unplug them while it lives.
  testkit::FakeEncoderTransport* usb_device = usb.get();
  testkit::FakeEncoderTransport* hid_device = hid.get();
  form.Start_Encoders(std::move(usb), std::move(hid));
  const auto image = [](QWidget* icon) { return icon->property("image").toInt(); };
  // The icons change only as events are processed, so the test waits for both: 29 on the USB icon
  // and 40 on the HID icon mean that both encoders were found.
  ASSERT_TRUE(processUntil([&] { return image(form.STATUS_BAR_USB_QUARLEN_Img) == 29 && image(form.HID_Img) == 40; }));
  EXPECT_TRUE(form.BTN_KEY_WRITE->isEnabled());
  EXPECT_TRUE(form.BTN_KEY_READ->isEnabled());

  // With the USB encoder gone its icon turns to 38, but one encoder of either kind is enough to
  // keep the key buttons enabled.
  usb_device->Unplug();
  ASSERT_TRUE(processUntil([&] { return image(form.STATUS_BAR_USB_QUARLEN_Img) == 38; }));
  EXPECT_TRUE(form.BTN_KEY_WRITE->isEnabled()) << "the HID encoder is still there";
  // The last encoder goes and the HID icon turns to 39; only now are both buttons disabled.
  hid_device->Unplug();
  ASSERT_TRUE(processUntil([&] { return image(form.HID_Img) == 39; }, 5000));
  EXPECT_FALSE(form.BTN_KEY_WRITE->isEnabled());
  EXPECT_FALSE(form.BTN_KEY_READ->isEnabled());
}

}  // namespace
}  // namespace zento::ws
