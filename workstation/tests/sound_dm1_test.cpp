// The workstation's alarm sounds over a fake player: the hold counts, the mute button,
// the sound messages and a module without an audio device.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/message_ids.h"
#include "testkit/fakes/fake_sounds.h"
#include "workstation/client_settings.h"
#include "workstation/sound_dm1.h"

namespace zento::ws {
namespace {

// Keeps what the sound module sets on the button in public fields, where the tests read it. The
// click handler is stored as well, so a test can press the button by calling it.
class FakeButton final : public TSound_Button {
 public:
  int Tag() const override { return tag; }
  void Set_Tag(int value) override { tag = value; }
  void Set_Visible(bool value) override { visible = value; }
  void Set_Picture(const QString& name) override { picture = name; }
  void Set_Click(std::function<void()> value) override { click = std::move(value); }

  int tag = TSound_Button::Tag_Normal;
  bool visible = false;
  QString picture;
  // Empty until the module installs its handler.
  std::function<void()> click;
};

// The player is shared with the module through the factory, so a test can look at the device side
// and the module side of the same call. No Sound_Init is needed here: the module is ready once it
// is constructed and has its button.
class SoundDm1 : public ::testing::Test {
 protected:
  void SetUp() override {
    sounds.Sound_Set_Mute_Button(&button);
    ASSERT_TRUE(sounds.Ready());
  }
  std::shared_ptr<testkit::FakeSounds> player = std::make_shared<testkit::FakeSounds>();
  FakeButton button;  // outlives the module, which lets it go
  // Declared last because its factory reads player, which must exist by then.
  Tsound_dm1 sounds{[this] { return player; }};
};

// Two plays make two holds, but the device is started only at the first. The first stop takes the
// count from 2 to 1 and the sound goes on; the second ends it and hides the button.
TEST_F(SoundDm1, ASoundPlaysWhileAnAlarmHoldsItAndTheButtonHidesWithTheLast) {
  sounds.Sound_Play(3);
  sounds.Sound_Play(3);
  EXPECT_EQ(player->calls(QStringLiteral("Play")), QStringList{"Play(3)"}) << "started once";
  EXPECT_TRUE(button.visible);
  EXPECT_EQ(button.picture, QStringLiteral("MUTED_NO_IMG"));
  sounds.Sound_Stop(3, false);
  EXPECT_TRUE(sounds.Sound_Is_Playing(3));
  EXPECT_TRUE(button.visible);
  sounds.Sound_Stop(3, false);
  EXPECT_FALSE(sounds.Sound_Is_Playing(3));
  EXPECT_FALSE(button.visible);
  EXPECT_EQ(button.tag, TSound_Button::Tag_Normal);
  // Another sound still held keeps the button.
  sounds.Sound_Play(0);
  sounds.Sound_Play(2);
  // Sound 2 still has its hold, so stopping sound 0 must not hide the button.
  sounds.Sound_Stop(0, false);
  EXPECT_TRUE(button.visible);
}

TEST_F(SoundDm1, StopWithAllEndsTheSoundWhateverItsCount) {
  for (int i = 0; i < 3; ++i) sounds.Sound_Play(1);
  EXPECT_EQ(sounds.Hold_Count(1), 3);
  // With true the count of 3 is dropped at once, where false would take off only one hold.
  sounds.Sound_Stop(1, true);
  EXPECT_FALSE(sounds.Sound_Is_Playing(1));
  EXPECT_EQ(sounds.Hold_Count(1), 0);
  EXPECT_FALSE(button.visible);
}

TEST_F(SoundDm1, AnIndexOutsideTheTableDoesNothing) {
  // The table runs from 0 to 6, so 7 is the first index past its end and -1 the one before its
  // start.
  for (int index : {7, -1, 255}) {
    sounds.Sound_Play(index);
    sounds.Sound_Stop(index, true);
    EXPECT_FALSE(sounds.Sound_Is_Playing(index));
  }
  EXPECT_TRUE(player->calls().isEmpty());
  EXPECT_FALSE(button.visible);
}

// Muting drops the holds as well as the sounds, so a muted alarm does not need its own stop
// afterwards. The button stays visible with the other picture and tag.
TEST_F(SoundDm1, MuteStopsEverySoundUntilTheNextPlay) {
  sounds.Sound_Play(3);
  sounds.Sound_Play(4);
  // Asserted, because calling an empty std::function throws.
  ASSERT_TRUE(button.click) << "the button's click mutes";
  button.click();
  EXPECT_FALSE(sounds.Sound_Is_Playing(3));
  EXPECT_FALSE(sounds.Sound_Is_Playing(4));
  EXPECT_EQ(sounds.Hold_Count(3), 0);
  EXPECT_EQ(button.picture, QStringLiteral("MUTED_IMG"));
  EXPECT_EQ(button.tag, TSound_Button::Tag_Muted);
  EXPECT_TRUE(button.visible);
  // Muted already: a second click stops nothing.
  player->Play(5);
  // Sound 5 was started on the player directly, past the module. If the second click still stopped
  // everything, it would fall silent here.
  button.click();
  EXPECT_TRUE(sounds.Sound_Is_Playing(5));
  // The next play returns to the normal state.
  sounds.Sound_Play(2);
  EXPECT_TRUE(sounds.Sound_Is_Playing(2));
  EXPECT_EQ(button.picture, QStringLiteral("MUTED_NO_IMG"));
  EXPECT_EQ(button.tag, TSound_Button::Tag_Normal);
}

TEST_F(SoundDm1, TheMutedButtonHidesAfterTenSeconds) {
  sounds.Sound_Play(0);
  button.click();
  // Nine calls stand for nine seconds and must leave the button in view; the tenth hides it and
  // leaves the tag at 0.
  for (int second = 0; second < 9; ++second) Sound_Button_Second(button);
  EXPECT_TRUE(button.visible);
  Sound_Button_Second(button);
  EXPECT_FALSE(button.visible);
  EXPECT_EQ(button.tag, 0);
  // A normal button is not counted down.
  sounds.Sound_Play(0);
  // The second play made the button normal again, so a tick must change neither its tag nor its
  // visibility.
  Sound_Button_Second(button);
  EXPECT_EQ(button.tag, TSound_Button::Tag_Normal);
  EXPECT_TRUE(button.visible);
}

TEST_F(SoundDm1, StopAllHidesTheButton) {
  sounds.Sound_Play(0);
  sounds.Sound_Play(6);
  // Ends the sounds whatever their holds and hides the button, unlike a mute, which keeps it
  // visible.
  sounds.Sound_Stop_All();
  EXPECT_FALSE(sounds.Sound_Is_Playing(0));
  EXPECT_FALSE(sounds.Sound_Is_Playing(6));
  EXPECT_FALSE(button.visible);
  EXPECT_EQ(sounds.Hold_Count(6), 0);
}

TEST_F(SoundDm1, TheMessagesPlayAndStopAndMuteKeepsThePlaysOut) {
  QTemporaryDir dir;
  // Mute is one of the client settings, so they are reset before the test changes it.
  Reset_Client_Settings(dir.path() + QLatin1Char('/'));
  Mute = true;
  // The message counts as handled even though mute kept the sound from starting.
  EXPECT_TRUE(Sound_Message(sounds, WM_ALARM_PLAY, 3, 0));
  EXPECT_FALSE(sounds.Sound_Is_Playing(3));
  EXPECT_FALSE(button.visible);
  Mute = false;
  Sound_Message(sounds, WM_ALARM_PLAY, 3, 0);
  Sound_Message(sounds, WM_ALARM_PLAY, 3, 0);
  // Two plays and one stop leave one hold. The last parameter is 0 here, so only one hold is
  // released.
  Sound_Message(sounds, WM_ALARM_STOP, 3, 0);
  EXPECT_TRUE(sounds.Sound_Is_Playing(3));
  Sound_Message(sounds, WM_ALARM_STOP, 3, 1);  // all
  EXPECT_FALSE(sounds.Sound_Is_Playing(3));
  // A message that is not about sounds returns false and is left to the caller.
  EXPECT_FALSE(Sound_Message(sounds, WM_SYNC_CAME, 3, 0));
}

TEST(SoundDm1NoDevice, WithoutAnAudioDeviceTheModuleIsNotReadyAndSilent) {
  auto player = std::make_shared<testkit::FakeSounds>();
  player->initialised = false;
  FakeButton button;
  Tsound_dm1 sounds([&] { return player; });
  sounds.Sound_Set_Mute_Button(&button);
  EXPECT_FALSE(sounds.Ready());
  sounds.Sound_Play(3);
  EXPECT_FALSE(button.visible) << "nothing is shown either";
  // A play without a device leaves no hold behind, so none is left over when the device comes
  // later.
  EXPECT_EQ(sounds.Hold_Count(3), 0);
  EXPECT_TRUE(player->calls().isEmpty());
  // The device came: a new init makes it ready.
  player->initialised = true;
  sounds.Sound_Init();
  EXPECT_TRUE(sounds.Ready());
  sounds.Sound_Play(3);
  EXPECT_TRUE(sounds.Sound_Is_Playing(3));
  // Closing the module also stops what is playing, which the last check reads from the player
  // itself.
  sounds.Sound_Done();
  EXPECT_FALSE(sounds.Ready());
  EXPECT_FALSE(player->playing[3]);
}

}  // namespace
}  // namespace zento::ws
