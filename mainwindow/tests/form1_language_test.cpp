// The main window's language items: another language switches the texts and is written
// to "Layouts.ini"; the active one writes nothing.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include "core/events/language.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "mainwindow/form1.h"
#include "testkit/fakes/fake_window_handles.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Runs a real TForm1 against a temporary Program_Folder and triggers its language actions as a
// user would. A switch is checked by three traces: the global Language_Index, the flag image's
// "Bitmap" property and LANGUAGE/FLAG read back from the ini file. Folder, language and settings
// are globals shared with other tests, so SetUp saves or resets them and TearDown puts them back.
class Form1LanguageTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_folder_ = Program_Folder;
    // Ini() appends the file name without a separator, so the folder has to end in a slash.
    Program_Folder = dir_.path() + QLatin1Char('/');
    Set_Language(0);
    form_ = std::make_unique<TForm1>();
    form_->Apply_Language_Texts();
  }
  void TearDown() override {
    // The form goes while Program_Folder still names the temporary directory.
    form_.reset();
    Set_Language(0);
    Program_Folder = saved_folder_;
    Reset_Settings();
  }
  QString Ini() const { return Program_Folder + QStringLiteral("Layouts.ini"); }

  QTemporaryDir dir_;
  QString saved_folder_;
  testkit::ScopedFakeWindowHandles handles_;
  std::unique_ptr<TForm1> form_;
};

TEST_F(Form1LanguageTest, ItemsSwitchAndRemember) {
  EXPECT_EQ(form_->Lang_Image->property("Bitmap").toString(), u"UK_IMG");
  EXPECT_TRUE(form_->Lang_English_Item->isChecked());

  form_->Lang_Greek_Item->trigger();
  EXPECT_EQ(Language_Index, 1);
  EXPECT_EQ(form_->Lang_Image->property("Bitmap").toString(), u"GR_IMG");
  EXPECT_TRUE(form_->Lang_Greek_Item->isChecked());
  EXPECT_FALSE(form_->Lang_English_Item->isChecked());
  EXPECT_EQ(QSettings(Ini(), QSettings::IniFormat).value(QStringLiteral("LANGUAGE/FLAG")).toInt(), 1);

  // The active language: nothing changes, nothing is written.
  ASSERT_TRUE(QFile::remove(Ini()));
  // With the file just removed, even a rewrite of the same value would show, because it would
  // create the file again.
  form_->Lang_Greek_Item->trigger();
  EXPECT_EQ(Language_Index, 1);
  EXPECT_TRUE(form_->Lang_Greek_Item->isChecked());
  EXPECT_FALSE(QFile::exists(Ini()));
  // Index 7 belongs to no language item and must leave no file either.
  form_->Language_Item_Click(7);
  EXPECT_FALSE(QFile::exists(Ini()));

  form_->Lang_Deutsch_Item->trigger();
  EXPECT_EQ(form_->Lang_Image->property("Bitmap").toString(), u"DE_IMG");
  EXPECT_EQ(QSettings(Ini(), QSettings::IniFormat).value(QStringLiteral("LANGUAGE/FLAG")).toInt(), 2);
}

}  // namespace
}  // namespace zento
