// The settings window's pictures and hints offscreen: the balloons of the automation
// columns, the controllers and the device list, the clean-state pictures of the DND
// switches, the on-hold label, the PMS address typed part by part, and the captions of
// each language.

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "admin/windows/form_settings.h"
#include "admin/windows/ip_parts_edit.h"
#include "admin/windows/settings_device_pages.h"
#include "components/date_edit.h"
#include "core/events/language.h"
#include "core/settings.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// The pictures of the grid's clean-state list.
constexpr int Green = 0, Yellow = 3, Green_Checked = 4, Blue_Checked = 5;

// Opens the settings window over default settings, lets a test work its controls as an operator
// would, and leaves the checks to what the widgets then show. Two things are shared beyond one
// test: the global Settings, which the window loads and saves, and the application's single tool
// tip. SetUp and TearDown put both in order, so the tests can run in any sequence.
class SettingsHintsTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    saved_ = Settings;
    // Only after the copy was taken. Tests rely on the defaults and set their own values between
    // this point and Open, because the window loads Settings when it is built.
    Reset_Settings();
    // A tip still showing from an earlier test could pass for a balloon of this one.
    QToolTip::hideText();
  }
  void TearDown() override {
    QToolTip::hideText();
    Settings = saved_;
  }

  // Builds the window with a database reported as connected and messages swallowed, so nothing
  // waits for an answer. It returns a value, which rules out the ASSERT macros; a failed
  // activation is reported and the test goes on.
  std::unique_ptr<TForm_Settings> Open(int language = 0) {
    TSettings_Form_Hooks hooks;
    hooks.Db_Connected = [] { return true; };
    hooks.Message = [](const QString&, const QString&) {};
    auto form = std::make_unique<TForm_Settings>(hooks, language);
    EXPECT_TRUE(testkit::Show_Active(form.get()));
    return form;
  }

  TSettings saved_;
};

TEST_F(SettingsHintsTest, TheColumnListsShowABalloonOfTheChosenLayout) {
  auto form = Open();
  EXPECT_FALSE(form->CoolHint1.Visible()) << "loading the controls shows no balloon";
  const struct {
    int mon_io, normal_io;
    const char* text;
  } cases[] = {
      {1, 0, "in place of the alarm columns"},
      {0, 1, "on their right"},
      {0, 0, "Alarm columns only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Hidden before each case, so a visible balloon must come from the changes made just below.
    QToolTip::hideText();
    form->Show_IO_Cols_Box->setCurrentIndex(c.mon_io);
    // The balloon is read after both lists are set. The second case passes through 0/0, "Alarm
    // columns only", before it reaches 0/1, and the text must be that of the final pair.
    form->Show_RIGHT_IO_Cols_Box->setCurrentIndex(c.normal_io);
    ASSERT_TRUE(form->CoolHint1.Visible());
    EXPECT_TRUE(form->CoolHint1.Text().contains(QString::fromLatin1(c.text)));
    // The picture travels inside the tip's rich text as base64 PNG data, so no image file has to
    // be found when it is shown.
    EXPECT_TRUE(form->CoolHint1.Text().contains(QStringLiteral("<img src=\"data:image/png;base64,")));
  }
  // The automation columns in place of the alarms leave no choice of the right-hand ones.
  form->Show_IO_Cols_Box->setCurrentIndex(1);
  EXPECT_FALSE(form->Show_RIGHT_IO_Cols_Box->isEnabled());
}

TEST_F(SettingsHintsTest, NoControllersShowsTheWarningPicture) {
  // Must be set before Open, as the window takes its values from Settings while it is built.
  Settings.CONTR_YES = false;
  auto form = Open();
  // isVisibleTo is false for anything on a tab that is not current, so the page is brought forward
  // before the warning is looked at.
  form->PageControl1->setCurrentIndex(static_cast<int>(TSettings_Page::Appearance));
  EXPECT_TRUE(form->Controllers_Warning->isVisibleTo(form.get()));
  EXPECT_FALSE(form->CoolHint1.Visible()) << "the stored value warns without a balloon";
  form->Controllers_Exists_Box->setCurrentIndex(1);
  EXPECT_FALSE(form->Controllers_Warning->isVisibleTo(form.get()));
  // A combo box signals only a change of index, so the box goes to 1 and back to 0; choosing "no"
  // by hand brings the balloon that loading did not.
  form->Controllers_Exists_Box->setCurrentIndex(0);
  EXPECT_TRUE(form->Controllers_Warning->isVisibleTo(form.get()));
  ASSERT_TRUE(form->CoolHint1.Visible());
  EXPECT_TRUE(form->CoolHint1.Text().contains(QStringLiteral("No room controllers")));
}

TEST_F(SettingsHintsTest, TheDndSwitchesShowTheStateTheyLeadTo) {
  // The pictures in the page's order: master cleaner's press, an inspected room, a simple
  // master's re-press in an inspected room, his press, a network-key cleaner's press, his
  // re-press in an inspected room.
  const struct {
    const char* what;
    int switch_on;  // index of the switch checked; -1 none
    std::array<int, 6> pictures;
  } cases[] = {
      {"all off", -1, {Green, Green_Checked, Green, Green, Yellow, Yellow}},
      {"master cleaner is supervisor", 0, {Green_Checked, Green_Checked, Green, Green, Yellow, Yellow}},
      {"inspected rooms blue", 1, {Green, Blue_Checked, Green, Green, Yellow, Yellow}},
      {"master re-press kept", 2, {Green, Green_Checked, Green_Checked, Green, Yellow, Yellow}},
      {"master gives yellow", 3, {Yellow, Green_Checked, Yellow, Yellow, Yellow, Yellow}},
      {"network cleaner gives green", 4, {Green, Green_Checked, Green, Green, Green, Green}},
      {"network re-press kept", 5, {Green, Green_Checked, Green, Green, Yellow, Green_Checked}},
  };
  auto form = Open();
  form->PageControl1->setCurrentIndex(static_cast<int>(TSettings_Page::Key_Coding));
  // The order is the contract here: position i is at once the value of switch_on, the place in
  // Dnd_Pictures and the place in each row of expected pictures.
  const std::array<QCheckBox*, 6> switches{
      form->master_cleaner_is_supervisor_check, form->Inspected_Rooms_Blue_Check,
      form->Disable_Master_Simple_RePress_Check, form->Clean_is_Yellow_Check,
      form->Clean_In_Progress_is_Green_Check,   form->Disable_Net_Simple_RePress_Check};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Checks the one switch of the case and clears the others, so no case depends on the one
    // before; -1 matches no position and clears all six.
    for (size_t i = 0; i < switches.size(); ++i) switches[i]->setChecked(static_cast<int>(i) == c.switch_on);
    for (size_t i = 0; i < switches.size(); ++i) {
      // The state is read from a number kept on the label, as images are awkward to compare. With
      // switch 3 on, for instance, pictures 0, 2 and 3 turn from green to yellow, 4 and 5 are
      // yellow already, and the inspected room at 1 keeps Green_Checked.
      EXPECT_EQ(form->Dnd_Pictures[i]->property("picture").toInt(), c.pictures[i]) << "switch " << i;
      EXPECT_FALSE(form->Dnd_Pictures[i]->pixmap().isNull());
    }
  }
  // A supervisor master cleaner hides the two simple-master switches with their pictures.
  switches[0]->setChecked(true);
  EXPECT_FALSE(form->Dnd_Pictures[2]->isVisibleTo(form.get()));
  EXPECT_FALSE(form->Dnd_Pictures[3]->isVisibleTo(form.get()));
  // The network-key switches do not depend on the master cleaner's role, so their pictures stay.
  EXPECT_TRUE(form->Dnd_Pictures[4]->isVisibleTo(form.get()));
}

TEST_F(SettingsHintsTest, ThePmsSwitchTurnsTheOnHoldLabelRedAndEnablesTheAddress) {
  auto form = Open();
  form->PageControl1->setCurrentIndex(static_cast<int>(TSettings_Page::Pms_Lists));
  QLabel* label = form->On_Hold_Label;
  EXPECT_FALSE(label->isEnabled());
  EXPECT_FALSE(form->Fias_Label->isEnabled());
  EXPECT_FALSE(form->Fias_Ip_Edit->isEnabled());
  form->PMS_SYNC_Check->setChecked(true);
  EXPECT_TRUE(label->isEnabled());
  EXPECT_TRUE(form->Fias_Label->isEnabled()) << "the address with its label";
  EXPECT_TRUE(form->Fias_Ip_Edit->isEnabled());
  EXPECT_TRUE(label->isVisibleTo(form.get()));
  // A widget's palette answers for its present state, so this reads the enabled colour, and the
  // same call after switching off reads the disabled one.
  EXPECT_EQ(label->palette().color(label->foregroundRole()), QColor(Qt::red));
  form->PMS_SYNC_Check->setChecked(false);
  EXPECT_FALSE(label->isEnabled());
  EXPECT_NE(label->palette().color(label->foregroundRole()), QColor(Qt::red));
}

TEST_F(SettingsHintsTest, TheDeviceListBalloonCountsHighlightedLines) {
  auto form = Open();
  form->PageControl1->setCurrentIndex(static_cast<int>(TSettings_Page::Key_Coding));
  TSettings_Device_Pages& pages = *form->Device_Pages;
  // The list is refilled with three known lines, so the test does not depend on which rooms exist.
  pages.Select_Rooms_Box->clear();
  for (const char* line : {" 101", " 102", " 103"}) {
    auto* item = new QListWidgetItem(QString::fromLatin1(line), pages.Select_Rooms_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Gives each line a definite state to be inverted; an item without a check state shows no box.
    item->setCheckState(Qt::Unchecked);
  }
  pages.Select_Rooms_Box->item(0)->setSelected(true);
  EXPECT_FALSE(pages.Select_Balloon.Visible()) << "one line";
  pages.Select_Rooms_Box->item(2)->setSelected(true);
  ASSERT_TRUE(pages.Select_Balloon.Visible());
  EXPECT_TRUE(pages.Select_Balloon.Text().contains(QStringLiteral("<b>2</b>")));
  pages.Invert_Selected->click();
  // The tip fades out within moments.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.Select_Balloon.Visible(); }, 2000)) << "inverting hides it";
  // Inverting acted on a highlighted line: unchecked before the click, checked after it.
  EXPECT_EQ(pages.Select_Rooms_Box->item(2)->checkState(), Qt::Checked);
  // Highlighting one more line brings the balloon back, so its next disappearance can be put down
  // to the "To all" box.
  pages.Select_Rooms_Box->item(1)->setSelected(true);
  ASSERT_TRUE(pages.Select_Balloon.Visible());
  pages.To_All_Check->setChecked(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !pages.Select_Balloon.Visible(); }, 2000)) << "\"To all\" hides it";
}

TEST_F(SettingsHintsTest, ThePmsAddressIsTypedPartByPartAndCopiedOnSave) {
  auto form = Open();
  form->PageControl1->setCurrentIndex(static_cast<int>(TSettings_Page::Pms_Lists));
  // The address is enabled only with the PMS switch on, and a disabled edit cannot take the focus
  // that the typing below needs.
  form->PMS_SYNC_Check->setChecked(true);
  form->PMS_DateEdit->SetDate(QDate(2026, 12, 19));
  TIP_Parts_Edit* address = form->Fias_Ip_Edit;
  ASSERT_EQ(address->Part_Edit(0), form->findChild<QLineEdit*>(QStringLiteral("S1")));
  address->Part_Edit(0)->setFocus();
  // With the loaded text selected, the first digit replaces it instead of being added to it.
  address->Part_Edit(0)->selectAll();
  // Traces the jumps between parts: "10." moves on at the dot, "20," at the comma, and "192" at
  // its third digit without any separator, so "168" lands in the last part.
  for (QChar ch : QStringLiteral("10.20,192168")) {
    // Each key goes to whichever part has the focus at that moment, so the control itself must do
    // the moving. The number serves as an index and must not be negative.
    ASSERT_GE(address->Focused_Part(), 0);
    QTest::keyClicks(address->Part_Edit(address->Focused_Part()), QString(ch));
  }
  // The last part is full after 168, yet the focus stays there, as no fifth part follows.
  EXPECT_EQ(address->Focused_Part(), 3);
  form->Btn_OkClick();
  ASSERT_TRUE(form->Accepted());
  EXPECT_EQ(Settings.FIAS_IP, (std::array<uint8_t, 4>{10, 20, 192, 168}));
}

TEST_F(SettingsHintsTest, CaptionsFollowTheLanguageWhereTheyHaveOneInEach) {
  const struct {
    int language;
    const char* save;
    const char* close;
    const char* no;
    const char* yes;
    const char* count_word;
  } cases[] = {
      {0, "Save", "Close", "NO", "YES", "to "},
      {1, "Αποθήκευση", "Κλείσιμο", "OXI", "NAI", "Σε "},
      {2, "Speichern", "Schliessen", "NEIN", "JA", "to "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // The language is given at construction, so each case needs a window of its own.
    auto form = Open(c.language);
    EXPECT_EQ(form->Btn_Ok->text(), QString::fromUtf8(c.save));
    EXPECT_EQ(form->Btn_Cancel->text(), QString::fromUtf8(c.close));
    EXPECT_EQ(form->Multiuser_Radio->itemText(0), QString::fromUtf8(c.no));
    EXPECT_EQ(form->Multiuser_Radio->itemText(1), QString::fromUtf8(c.yes));
    EXPECT_EQ(form->Show_Pelatis_Box->itemText(1), QString::fromUtf8(c.yes));
    // Only the start is compared, because more text may follow the word. German expects the same
    // "to " as English.
    EXPECT_TRUE(form->Device_Pages->Sel_Count_Label->text().startsWith(QString::fromUtf8(c.count_word)));
    // The events list's names are those of the language table, the last one in every language.
    EXPECT_EQ(form->GS_Check_List->item(0)->text(), Lang_Table_Of(c.language)[static_cast<size_t>(35)]);
    EXPECT_EQ(form->GS_Check_List->item(29)->text(), QStringLiteral("Make my Room"));
    // Captions with one wording only keep it in every language.
    EXPECT_EQ(form->Export_Btn->text(), QStringLiteral("Εξαγωγή"));
    EXPECT_EQ(form->PageControl1->tabText(0), QStringLiteral("General"));
    EXPECT_EQ(form->PageControl1->tabText(5), QStringLiteral("PMS/Quarlen/Lists"));
    // The caption is not looked up as a member of the window but through the form layout that
    // pairs it with its field. The casts give null if the box sits in another kind of layout,
    // hence the two ASSERTs.
    auto* appearance = qobject_cast<QFormLayout*>(form->Show_Pelatis_Box->parentWidget()->layout());
    ASSERT_NE(appearance, nullptr);
    auto* label = qobject_cast<QLabel*>(appearance->labelForField(form->Show_Pelatis_Box));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Show Customer's name on monitor?"));
  }
}

TEST_F(SettingsHintsTest, DisabledListsGreyTheirLabelsToo) {
  auto form = Open();
  // Works only for a field placed directly in a QFormLayout. The layout gives null for a field
  // without a label, which is checked below before either label is used.
  auto label_of = [](QWidget* field) {
    return qobject_cast<QFormLayout*>(field->parentWidget()->layout())->labelForField(field);
  };
  QWidget* hover = label_of(form->Mouse_Over_Box);
  QWidget* per_user = label_of(form->multi_gsShow_Radio1);
  ASSERT_NE(hover, nullptr);
  ASSERT_NE(per_user, nullptr);
  // Both directions are tried: showing the customer's name at all times leaves nothing for the
  // hover choice to decide, and index 0 must bring its label back.
  form->Show_Pelatis_Box->setCurrentIndex(1);
  EXPECT_FALSE(hover->isEnabled());
  form->Show_Pelatis_Box->setCurrentIndex(0);
  EXPECT_TRUE(hover->isEnabled());
  // The per-user choice goes the other way: it is greyed at index 0 and enabled at index 1, list
  // and label together.
  form->Multiuser_Radio->setCurrentIndex(0);
  EXPECT_FALSE(per_user->isEnabled());
  form->Multiuser_Radio->setCurrentIndex(1);
  EXPECT_TRUE(per_user->isEnabled());
  EXPECT_TRUE(form->multi_gsShow_Radio1->isEnabled());
}

TEST_F(SettingsHintsTest, TheEventsListNamesTheThirtyEventsInBitOrder) {
  // The position in this array is the bit number, from "Customer In" at 0 to "Make my Room" at 29.
  // An entry inserted in the middle would shift the names of all later bits.
  const char* names[] = {"Customer In", "Customer Out", "Cleaner In", "Cleaner Out", "Maintainer In", "Maintainer Out",
                         "Master In", "Master Out", "fire ALARM", "Balcony infraction",
                         "Radar ALARM or Room door opened", "Bath bell ALARM", "Waken up", "MiniBar used",
                         "MiniBar checked", "Out of order", "became functional", "Power off", "Power on",
                         "Need maintenance", "Not Clean", "Clean", "Local programming", "Wheelchair ALARM",
                         "Opened AIRCond.", "Closed Aircond.", "High temperature", "Employee In/Out", "Disconnected",
                         "Make my Room"};
  auto form = Open();
  // A fatal check, because item() returns null beyond the end of a list and the loop would
  // dereference it.
  ASSERT_EQ(form->GS_Check_List->count(), 30);
  for (int bit = 0; bit < 30; ++bit)
    EXPECT_EQ(form->GS_Check_List->item(bit)->text(), QString::fromLatin1(names[bit])) << "bit " << bit;
}

}  // namespace
}  // namespace zento
