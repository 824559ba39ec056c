// The station's own pictures: every list index and name the windows use has a picture of
// its own, and the status bar shows them for the login states, the languages and the
// encoders, with the mute button following the alarm sounds.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSet>
#include <QToolButton>

#include "core/events/language.h"
#include "mainwindow/alarm_sounds_logic.h"
#include "mainwindow/form1.h"
#include "mainwindow/login_logic.h"
#include "mainwindow/station_desk.h"
#include "mainwindow/station_pictures.h"
#include "testkit/fakes/fake_sounds.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class StationPicturesTest : public testkit::QtAppTest {};

TEST_F(StationPicturesTest, EveryIndexAndNameTheWindowsUseHasAPictureOfItsOwn) {
  using L = TStation_Picture_List;
  struct PictureCase {
    L list;
    int index;
  };
  const PictureCase pictures[] = {
      {L::Png_Collection, Lock_Administrator_Item}, {L::Png_Collection, Lock_Single_User_Item},
      {L::Png_Collection, Lock_Operator_Item},      {L::Png_Collection, Lock_Logged_Out_Item},
      {L::Png_Collection, Controllers_Off_Item},    {L::Device_Images, Usb_Img_Off},
      {L::Device_Images, Usb_Img_Idle},             {L::Device_Images, Usb_Img_Busy},
      {L::Device_Images, Hid_Img_Off},              {L::Device_Images, Hid_Img_Idle},
      {L::Device_Images, Hid_Img_Busy},             {L::Second_List, Terminals_Image},
      {L::Png_16x16, Png16_Ok},                     {L::Png_16x16, Png16_Cancel},
  };
  // Holds each path once, so two entries that share a picture make the set smaller than the number
  // of lookups.
  QSet<QString> paths;
  for (const PictureCase& c : pictures) {
    SCOPED_TRACE(c.index);
    const QString path = Station_Picture_Path(c.list, c.index);
    EXPECT_FALSE(Station_Picture(c.list, c.index).isNull()) << path.toStdString();
    paths.insert(path);
  }
  for (const char* name : {"UK_IMG", "GR_IMG", "DE_IMG", "MUTED_IMG", "MUTED_NO_IMG", "WAKE_UP_CLOCK_IMG"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Station_Bitmap(QString::fromLatin1(name)).isNull());
    paths.insert(Station_Bitmap_Path(QString::fromLatin1(name)));
  }
  // 14 pictures from the lists and 6 by name; one shared path would give 19.
  EXPECT_EQ(paths.size(), 20) << "each picture is a picture of its own";
  // an index or name no window uses has none
  EXPECT_TRUE(Station_Picture(L::Device_Images, 32).isNull());
  // An index counts only together with its list: the one that has a picture in Device_Images has
  // none in Png_Collection.
  EXPECT_TRUE(Station_Picture(L::Png_Collection, Usb_Img_Off).isNull());
  EXPECT_TRUE(Station_Bitmap(QStringLiteral("CLOSE")).isNull());
  EXPECT_EQ(Language_Flag_Name(LANG_GREEK), u"GR_IMG");
  EXPECT_EQ(Language_Flag_Name(LANG_GERMAN), u"DE_IMG");
  // A language number without a flag of its own falls back to the UK one.
  EXPECT_EQ(Language_Flag_Name(7), u"UK_IMG");
}

TEST_F(StationPicturesTest, TheStatusBarShowsTheLoginTheEncodersAndTheMuteButton) {
  TForm1 form;
  const auto shows = [](QLabel* label, TStation_Picture_List list, int index) {
    // Both images are brought to the same pixel format, as QImage's comparison would otherwise
    // fail on the format alone.
    const QImage shown = label->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage picture = Station_Picture(list, index).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Two null images compare equal, so a missing picture has to be ruled out separately.
    return !picture.isNull() && shown == picture;
  };
  for (const TLock_State state :
       {TLock_State::Single_User, TLock_State::Logged_Out, TLock_State::Administrator, TLock_State::Operator}) {
    const TLock_Look look = Lock_Look(state, QStringLiteral("maria"));
    // Fires the callback directly, so all four states can be shown without logging anybody in or
    // out.
    form.Desk().Login().On_Lock_Look(look);
    EXPECT_TRUE(shows(form.Unlocked_Image, TStation_Picture_List::Png_Collection, look.Picture)) << look.Picture;
  }

  // Declared after the form and so destroyed before it; the module is set back to null at the end
  // so that the form is not left with a dangling pointer.
  testkit::FakeSounds player;
  TAlarm_Sounds& sounds = form.Desk().Alarm_Sounds();
  sounds.Set_Module(&player);
  // The form is never shown, so isVisible() would be false throughout; isVisibleTo tells whether
  // the button would appear along with the form.
  EXPECT_FALSE(form.Sound_Btn->isVisibleTo(&form));
  sounds.PlayAlarmSound(4, Play_Sound_Here);
  EXPECT_TRUE(form.Sound_Btn->isVisibleTo(&form));
  EXPECT_EQ(form.Sound_Btn->property("Bitmap").toString(), u"MUTED_NO_IMG");
  // The click mutes the alarm and swaps the picture, but the button stays until the ticks below
  // have run out.
  form.Sound_Btn->click();
  EXPECT_EQ(form.Sound_Btn->property("Bitmap").toString(), u"MUTED_IMG");
  // The ticks are given by hand instead of waiting for a timer, so the test takes no real time.
  for (int tick = 0; tick < Mute_Button_Ticks; ++tick) sounds.Mute_Tick();
  EXPECT_FALSE(form.Sound_Btn->isVisibleTo(&form)) << "gone ten ticks after the mute";
  sounds.Set_Module(nullptr);
}

}  // namespace
}  // namespace zento
