// The alarm sounds of the main window: request counters per sound, the mute button and
// what the workstations hear, over a fake player; and the acknowledgement of the four
// alarms from the grids.
#include <gtest/gtest.h>

#include <QFile>

#include <memory>

#include "core/events/event_codes.h"
#include "core/rooms/room.h"
#include "core/rooms/room_notices.h"
#include "core/rooms/room_records.h"
#include "mainwindow/alarm_acknowledge.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/dm_qt_sounds.h"
#include "platform/message_ids.h"
#include "testkit/fakes/fake_data_module.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_sounds.h"
#include "testkit/fakes/fake_workstation_push.h"
#include "testkit/fakes/message_recorder.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

constexpr int Bath = 1;
constexpr intptr_t Here_And_Workstations = Play_Sound_Here | Play_Sound_At_Workstations;

class AlarmSoundsTest : public testkit::QtAppTest {
 protected:
  AlarmSoundsTest() { sounds.Set_Module(&player); }

  testkit::FakeSounds player;
  testkit::ScopedFakeWorkstationPush push;
  TAlarm_Sounds sounds;
};

TEST_F(AlarmSoundsTest, ALoopingAlarmStopsAfterAsManyStopsAsStartsOrOneReset) {
  sounds.PlayAlarmSound(Bath, Here_And_Workstations);
  sounds.PlayAlarmSound(Bath, Here_And_Workstations);
  EXPECT_EQ(player.calls(), QStringList{"Play(1)"}) << "a sound that plays is not started again";
  EXPECT_EQ(sounds.Request_Count(Bath), 2);

  sounds.StopAlarmSound(Bath, false);
  EXPECT_TRUE(player.IsPlaying(Bath));
  EXPECT_TRUE(sounds.Sound_Btn().Visible);
  sounds.StopAlarmSound(Bath, true);
  EXPECT_FALSE(player.IsPlaying(Bath));
  EXPECT_EQ(sounds.Request_Count(Bath), 0);
  EXPECT_FALSE(sounds.Sound_Btn().Visible);

  EXPECT_EQ(push.fake.calls(), (QStringList{"Send_Alarm_Sound(play, one, 1)", "Send_Alarm_Sound(play, one, 1)",
                                            "Send_Alarm_Sound(stop, one, 1)", "Send_Alarm_Sound(stop, reset, 1)"}));

  // Two plain stops for two starts silence it as well.
  sounds.PlayAlarmSound(Bath, Play_Sound_Here);
  sounds.PlayAlarmSound(Bath, Play_Sound_Here);
  sounds.StopAlarmSound(Bath, false);
  sounds.StopAlarmSound(Bath, false);
  EXPECT_FALSE(player.IsPlaying(Bath));
}

TEST_F(AlarmSoundsTest, TheFlagsChooseHereAndTheWorkstations) {
  struct Case {
    intptr_t flags;
    bool plays_here;
    int pushes;
  } const cases[] = {{0, false, 0}, {Play_Sound_Here, true, 0}, {Play_Sound_At_Workstations, false, 1},
                     {Here_And_Workstations, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    player.Done();
    push.fake.clear();
    sounds.PlayAlarmSound(Bath, c.flags);
    EXPECT_EQ(player.IsPlaying(Bath), c.plays_here);
    EXPECT_EQ(push.fake.count(QStringLiteral("Send_Alarm_Sound")), c.pushes);
    EXPECT_EQ(sounds.Sound_Btn().Visible, c.plays_here || sounds.Request_Count(Bath) > 0);
  }
}

TEST_F(AlarmSoundsTest, MuteStopsEverySoundTellsNobodyAndTheButtonGoesTenTicksLater) {
  sounds.PlayAlarmSound(0, Here_And_Workstations);
  sounds.PlayAlarmSound(3, Here_And_Workstations);
  EXPECT_EQ(sounds.Sound_Btn().Bitmap, QStringLiteral("MUTED_NO_IMG"));
  EXPECT_EQ(sounds.Sound_Btn().Tag, -1);
  push.fake.clear();

  sounds.Sound_BtnClick();
  EXPECT_FALSE(player.IsPlaying(0));
  EXPECT_FALSE(player.IsPlaying(3));
  EXPECT_EQ(sounds.Request_Count(0), 0);
  EXPECT_EQ(sounds.Request_Count(3), 0);
  EXPECT_TRUE(push.fake.calls().isEmpty());
  EXPECT_EQ(sounds.Sound_Btn().Bitmap, QStringLiteral("MUTED_IMG"));
  EXPECT_EQ(sounds.Sound_Btn().Tag, Mute_Button_Ticks);

  // A second click while muted does nothing.
  player.clear();
  sounds.Sound_BtnClick();
  EXPECT_EQ(sounds.Sound_Btn().Tag, Mute_Button_Ticks);

  for (int tick = 1; tick < Mute_Button_Ticks; ++tick) sounds.Mute_Tick();
  EXPECT_TRUE(sounds.Sound_Btn().Visible);
  sounds.Mute_Tick();
  EXPECT_FALSE(sounds.Sound_Btn().Visible);
  sounds.Mute_Tick();
  EXPECT_EQ(sounds.Sound_Btn().Tag, 0);
}

TEST_F(AlarmSoundsTest, ASilentOrMissingPlayerAndBadIndexesDoNothing) {
  player.initialised = false;
  sounds.PlayAlarmSound(Bath, Here_And_Workstations);
  sounds.StopAlarmSound(Bath, true);
  EXPECT_EQ(sounds.Request_Count(Bath), 0);
  EXPECT_FALSE(sounds.Sound_Btn().Visible);

  player.initialised = true;
  sounds.Set_Module(nullptr);
  sounds.PlayAlarmSound(Bath, Here_And_Workstations);
  sounds.Set_Module(&player);
  EXPECT_TRUE(push.fake.calls().isEmpty());

  EXPECT_TRUE(sounds.Handle_Message(WM_PLAY_SOUND, 7, Here_And_Workstations));
  EXPECT_TRUE(sounds.Handle_Message(WM_PLAY_SOUND, static_cast<uintptr_t>(-1), Here_And_Workstations));
  EXPECT_TRUE(player.calls().isEmpty());
  EXPECT_TRUE(sounds.Handle_Message(WM_PLAY_SOUND, 6, Play_Sound_Here));
  EXPECT_TRUE(sounds.Handle_Message(WM_STOP_SOUND, 6, 1));
  EXPECT_EQ(player.calls(), (QStringList{"Play(6)", "Stop(6)"}));
  EXPECT_FALSE(sounds.Handle_Message(WM_ROOM_CHANGED, 0, 0));
}

// ----- acknowledgements

class AlarmAckTest : public AlarmSoundsTest {
 protected:
  void SetUp() override { setMainWindowHandle(main_window.handle()); }
  void TearDown() override { setMainWindowHandle(No_Window); }

  testkit::MessageRecorder main_window;
  testkit::ScopedFakeDataModule data;
};

TEST_F(AlarmAckTest, EachAlarmIsAcknowledgedOnceWithItsMaskSoundAndEvent) {
  using Raise = void (*)(TRoomLive&);
  using Ack = bool (*)(TRoom*, TAlarm_Sounds&);
  struct Case {
    const char* name;
    Raise raise;
    Ack ack;
    int16_t kind;
    intptr_t mask;
    int sound;
    int event;
  } const cases[] = {
      {"balcony room", [](TRoomLive& l) { l.BALCONY_ALARM = true; }, Ack_Balcony_Alarm, XPORT_ROOM, 32, 0, 22},
      {"balcony device", [](TRoomLive& l) { l.BALCONY_ALARM = true; }, Ack_Balcony_Alarm, XPORT_ACCESS1, 32, 0, 22},
      {"bath room", [](TRoomLive& l) { l.BATH_ALARM = true; }, Ack_Bath_Alarm, XPORT_ROOM, 512, 1, 30},
      {"bath device", [](TRoomLive& l) { l.BATH_ALARM = true; }, Ack_Bath_Alarm, XPORT_ACCESS1, 64, 1, 48},
      {"radar room", [](TRoomLive& l) { l.RADAR_ALARM = true; }, Ack_Radar_Alarm, XPORT_ROOM, 2048, 2, 26},
      {"door left open", [](TRoomLive& l) { l.DOOR_LEFT_OPEN = true; }, Ack_Radar_Alarm, XPORT_ROOM, 2048, 2, 69},
      {"radar device", [](TRoomLive& l) { l.RADAR_ALARM = true; }, Ack_Radar_Alarm, XPORT_ACCESS1, 256, 2, 26},
      {"fire room", [](TRoomLive& l) { l.FIRE_ALARM = true; }, Ack_Fire_Alarm, XPORT_ROOM, 4096, 3, 31},
      {"fire device", [](TRoomLive& l) { l.FIRE_ALARM = true; }, Ack_Fire_Alarm, XPORT_ACCESS1, 512, 3, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TRoom> room(New_Room_Rec());
    room->AA = 17;
    room->XPORT_TYPE = c.kind;
    EXPECT_FALSE(c.ack(room.get(), sounds)) << "no alarm stands yet";
    {
      auto live = room->Lock_Live();
      c.raise(*live);
      live->BALCONY_COUNT = 3;
    }
    sounds.PlayAlarmSound(c.sound, Play_Sound_Here);
    sounds.PlayAlarmSound(c.sound, Play_Sound_Here);
    main_window.clear();
    data.fake.clear();
    push.fake.clear();

    EXPECT_TRUE(c.ack(room.get(), sounds));
    EXPECT_EQ(main_window.of(WM_ROOM_CHANGED),
              (QList<testkit::ReceivedMessage>{{WM_ROOM_CHANGED, Room_Message_Param(room.get()), c.mask}}));
    EXPECT_FALSE(player.IsPlaying(c.sound));
    EXPECT_EQ(push.fake.calls(), QStringList{QStringLiteral("Send_Alarm_Sound(stop, reset, %1)").arg(c.sound)});
    ASSERT_EQ(data.fake.argsOf(QStringLiteral("Save_Gegonos")).size(), 1);
    EXPECT_EQ(data.fake.argsOf(QStringLiteral("Save_Gegonos"))[0].mid(0, 2),
              (QStringList{"17", QString::number(c.event)}));
    if (c.sound == 0) {
      auto live = room->Lock_Live();
      EXPECT_FALSE(live->BALCONY_ALARM);
      EXPECT_EQ(live->BALCONY_COUNT, 0);
    }

    // A second acknowledgement posts, stops and logs nothing.
    main_window.clear();
    data.fake.clear();
    push.fake.clear();
    EXPECT_FALSE(c.ack(room.get(), sounds));
    EXPECT_EQ(main_window.count(WM_ROOM_CHANGED), 0);
    EXPECT_TRUE(data.fake.calls().isEmpty());
    EXPECT_TRUE(push.fake.calls().isEmpty());
  }
}

// ----- the player over Qt Multimedia

TEST_F(AlarmSoundsTest, TheClipsAreInTheResourcesAsWaveFiles) {
  for (const TSound_Entry& entry : Sound_Table) {
    SCOPED_TRACE(entry.Resource);
    QFile clip(QString::fromLatin1(entry.Resource));
    ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
    const QByteArray head = clip.read(12);
    EXPECT_TRUE(head.startsWith("RIFF") && head.endsWith("WAVE"));
  }
}

TEST_F(AlarmSoundsTest, ThePlayerWithoutAnOutputIsSilentAndSaysSoOnce) {
  testkit::ScopedFakeDebugLog log;
  {
    Tdm_qt_sounds qt_player;
    if (qt_player.GetInitialised()) GTEST_SKIP() << "this computer has an audio output";
    EXPECT_EQ(log.fake.calls().size(), 1);
    qt_player.Play(Bath);
    EXPECT_FALSE(qt_player.IsPlaying(Bath));
    qt_player.Done();
    qt_player.Done();
    EXPECT_FALSE(qt_player.GetEnabled());
  }
}

TEST_F(AlarmSoundsTest, ThePlayerIgnoresIndexesOutsideItsTable) {
  Tdm_qt_sounds qt_player;
  for (int index : {-1, Sound_Count, 100}) {
    qt_player.Play(index);
    qt_player.Stop(index);
    EXPECT_FALSE(qt_player.IsPlaying(index));
  }
}

}  // namespace
}  // namespace zento
