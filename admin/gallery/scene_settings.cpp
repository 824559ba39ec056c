// The system settings window over the default settings, one scene a page; the Key Coding
// page during a push with a failure, the Room upgrade page with a loaded file; a few
// pages in Greek, without controllers and with the PMS link on.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QComboBox>
#include <QTabWidget>
#include <QTimer>

#include <memory>

#include "admin/windows/form_settings.h"
#include "admin/windows/settings_device_pages.h"
#include "components/gallery/gallery_scenes.h"
#include "components/my_jv_ht_label.h"
#include "core/settings.h"

namespace {

// Opens the settings window on a chosen page and dresses it for a picture, without any device
// taking part. Page is the common step: it builds the window with default hooks and selects the
// tab by index. Page_With wraps it for scenes that need other settings, while Key_Push and Upgrade
// write the texts of a running job straight into the widgets of Device_Pages. Language 0 is
// English and 1 is Greek.
std::unique_ptr<QWidget> Page(int page, int language = 0) {
  auto form = std::make_unique<zento::TForm_Settings>(zento::TSettings_Form_Hooks{}, language);
  form->PageControl1->setCurrentIndex(page);
  return form;
}

// A page over settings changed for the scene, put back once the window has loaded them.
std::unique_ptr<QWidget> Page_With(int page, int language, void (*change)(zento::TSettings&)) {
  // A full copy, so change may alter several fields and all of them come back.
  const zento::TSettings kept = zento::Settings;
  change(zento::Settings);
  auto form = Page(page, language);
  // Put back only after the window is built, since it has to read the changed values while
  // loading. From here on Settings holds the old values, so anything the window reads from it
  // later no longer shows the change.
  zento::Settings = kept;
  return form;
}

// Imitates a key push in its middle: the rows, the counts and the failure text are fixed strings
// and have to agree with each other by hand.
std::unique_ptr<QWidget> Key_Push() {
  auto form = std::make_unique<zento::TForm_Settings>(zento::TSettings_Form_Hooks{}, 0);
  form->PageControl1->setCurrentIndex(static_cast<int>(zento::TSettings_Page::Key_Coding));
  zento::TSettings_Device_Pages& pages = *form->Device_Pages;
  for (const char* line : {" 101          ( 12) [  1a] xport", " 102          ( 12) [  1a] xport",
                           " 103          (   ) [    ] dead"}) {
    // Giving the list as parent both appends the item and makes the list its owner.
    auto* item = new QListWidgetItem(QString::fromLatin1(line), pages.Select_Rooms_Box);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // The check state is what makes Qt draw the box; the flag alone would leave the row without
    // one.
    item->setCheckState(Qt::Checked);
  }
  // The numbers follow the rows above: 3 devices, of which 2 are updated and 1, the dead 103,
  // failed.
  pages.Label5->SetCaption(QStringLiteral("Updating <font color=\"clGreen\"><b>3</b><font color=\"clBlack\"> devices"));
  pages.Label7->SetCaption(QStringLiteral("(updated <b><font color=\"clBlue\">2<font color=\"clBlack\"></b>) and "
                                          "(failed <b><font color=\"clRed\">1<font color=\"clBlack\"></b>)"));
  pages.MyMemo2->setPlainText(QStringLiteral("Devices on which the update failed\n103"));
  // The window is not on screen yet, so this only clears any hidden state; the widgets appear
  // together with it.
  for (QWidget* w : std::initializer_list<QWidget*>{pages.Label5, pages.Label7, pages.MyMemo2}) w->show();
  // Comes last, when the page is filled. Nothing in this scene ends the busy state.
  form->Set_Busy(true);
  return form;
}

// The path is only caption text, so no such file has to exist. The page is selected by its enum
// value and not by a bare index.
std::unique_ptr<QWidget> Upgrade() {
  auto form = std::make_unique<zento::TForm_Settings>(zento::TSettings_Form_Hooks{}, 0);
  form->PageControl1->setCurrentIndex(static_cast<int>(zento::TSettings_Page::Room_Upgrade));
  zento::TSettings_Device_Pages& pages = *form->Device_Pages;
  pages.File_Label->SetCaption(QStringLiteral(
      "<font color=\"clBlack\">/opt/zento/<font color=\"clBlue\"><b>room_v12.rom</b>"));
  pages.Label13->SetCaption(QStringLiteral("upgrading <font color=\"clGreen\"><b>2</b><font color=\"clBlack\"> devices"));
  pages.Label13->show();
  return form;
}

// The plain pages are chosen by tab index counted from 0, so a change in the order of the tabs
// would make these scenes show another page than their titles say.
const zento::gallery::Scene_Registrar general{"settings_general", "settings: the General page", [] { return Page(0); }};
const zento::gallery::Scene_Registrar appearance{"settings_appearance", "settings: the Appearance page",
                                                 [] { return Page(1); }};
const zento::gallery::Scene_Registrar other{"settings_other", "settings: the Other page with the tools",
                                            [] { return Page(2); }};
const zento::gallery::Scene_Registrar events{"settings_events", "settings: the Events Window page",
                                             [] { return Page(3); }};
// Needs its own builder, because Page alone would show this tab without a push; the Greek scene
// below opens the tab at rest.
const zento::gallery::Scene_Registrar keys{"settings_key_coding", "settings: a key push with a failure", Key_Push};
const zento::gallery::Scene_Registrar pms{"settings_pms", "settings: the PMS/Quarlen/Lists page",
                                          [] { return Page(5); }};
const zento::gallery::Scene_Registrar appearance_gr{"settings_appearance_gr", "settings: the Appearance page in Greek",
                                                    [] { return Page(1, 1); }};
const zento::gallery::Scene_Registrar no_controllers{
    "settings_no_controllers", "settings: Appearance without controllers, automation columns instead of alarms", [] {
      // Page_With takes a plain function pointer, so a lambda given to it must not capture
      // anything.
      return Page_With(1, 0, [](zento::TSettings& s) {
        s.CONTR_YES = false;
        s.MON_IO = true;
      });
    }};
const zento::gallery::Scene_Registrar keys_gr{"settings_key_coding_gr", "settings: Key Coding in Greek, supervisor master",
                                              [] {
                                                // Both values are in force only while the window is
                                                // being built, so the scenes built afterwards start
                                                // from the former settings.
                                                return Page_With(4, 1, [](zento::TSettings& s) {
                                                  s.MST_CLEAN = true;
                                                  s.P_INS_BLUE = true;
                                                });
                                              }};
const zento::gallery::Scene_Registrar pms_gr{"settings_pms_gr", "settings: PMS/Quarlen/Lists in Greek with the PMS link on",
                                             [] { return Page_With(5, 1, [](zento::TSettings& s) { s.PROT_SYNC = true; }); }};
// The balloon an operator's choice of the automation columns brings up, once the window shows.
const zento::gallery::Scene_Registrar column_balloon{
    "settings_column_balloon", "settings: the balloon of the automation columns on their right", [] {
      auto form = Page(1);
      // The cast holds because Page always makes a TForm_Settings, although it returns it as a
      // QWidget.
      zento::TForm_Settings* settings = static_cast<zento::TForm_Settings*>(form.get());
      // The half second counts from the build and gives the window time to show first. With the
      // window as the timer's context, the call is dropped if the window is destroyed earlier. The
      // raw pointer stays valid when form is returned, as only the ownership moves.
      QTimer::singleShot(500, settings, [settings] { settings->Show_RIGHT_IO_Cols_Box->setCurrentIndex(1); });
      return form;
    }};
const zento::gallery::Scene_Registrar upgrade{"settings_upgrade", "settings: Room upgrade with a loaded file", Upgrade};

}  // namespace
