// The room window's Internet panel: the guest's user name and password made,
// deleted and printed. The rules are room_internet_rules.h's; the writes are the edit
// layer's through form_a_room_internet_logic.h.

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QUrl>

#include <optional>

#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/report/report_printers_logic.h"
#include "components/report/report_template_logic.h"
#include "components/rx_speed_button.h"
#include "core/language.h"
#include "core/rooms/room.h"
#include "core/services/debug_log.h"
#include "core/routines/program_folders.h"
#include "roomwindows/alt_click_menu.h"
#include "roomwindows/form_a_room.h"
#include "roomwindows/form_a_room_internet_logic.h"
#include "roomwindows/room_dialog_logic.h"
#include "roomwindows/room_internet_rules.h"

namespace zento {

namespace {

// Makes a named child at a fixed place; Qt deletes it with its parent.
template <typename T>
T* Internet_Control(QWidget* parent, const char* name, int x, int y, int width, int height) {
  T* control = new T(parent);
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(x, y, width, height);
  return control;
}

// The callers use blue for a real account and red for the texts that stand in when there is none.
// The colour is put into a style sheet, so it must be a name or value that Qt style sheets accept.
void Show_Coloured(TMyLabel* label, const QString& text, const char* colour) {
  label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
  label->SetCaption(text);
}

}  // namespace

// Builds the panel as a child of Paroxes_Panel. The children's positions count from the Internet
// panel's corner, while the balloons are placed in Paroxes_Panel's coordinates.
void TForm_a_room::Build_Internet_Panel() {
  Internet_Panel = Internet_Control<QFrame>(Paroxes_Panel, "Internet_Panel", 414, 248, 280, 92);
  Internet_Panel->setFrameShape(QFrame::StyledPanel);
  QWidget* p = Internet_Panel;
  Label28 = Internet_Control<TMyLabel>(p, "Label28", 6, 4, 196, 18);
  QFont bold = Label28->font();
  bold.setBold(true);
  Label28->setFont(bold);
  Label29 = Internet_Control<TMyLabel>(p, "Label29", 6, 26, 70, 18);
  Label30 = Internet_Control<TMyLabel>(p, "Label30", 6, 48, 70, 18);
  username_label = Internet_Control<TMyLabel>(p, "username_label", 76, 26, 128, 18);
  password_Label = Internet_Control<TMyLabel>(p, "password_Label", 76, 48, 128, 18);
  NewInternet_Btn = Internet_Control<TRxSpeedButton>(p, "NewInternet_Btn", 208, 4, 34, 26);
  NewInternet_Btn->SetCaption(QStringLiteral("New"));
  DelInternet_Btn = Internet_Control<TRxSpeedButton>(p, "DelInternet_Btn", 244, 4, 32, 26);
  DelInternet_Btn->SetCaption(QStringLiteral("Del"));
  PrintInternet_Btn = Internet_Control<TRxSpeedButton>(p, "PrintInternet_Btn", 208, 34, 44, 26);
  PrintInternet_Btn->SetCaption(QStringLiteral("Print"));
  PrintInternetBtn2 = Internet_Control<TRxSpeedButton>(p, "PrintInternetBtn2", 254, 34, 22, 26);
  PrintInternetBtn2->SetCaption(QStringLiteral("*"));
  for (TRxSpeedButton* button : {PrintInternet_Btn, PrintInternetBtn2}) button->setProperty("lockable", QStringLiteral("no"));
  NewInternet_Btn->OnClick = [this](QObject*) { NewInternet_BtnClick(); };
  DelInternet_Btn->OnClick = [this](QObject*) { DelInternet_BtnClick(); };
  // Alt-click, or the button's context menu, opens the template for editing.
  const auto print = [this](TRxSpeedButton* button, const char* name) {
    // The lambda keeps the pointer, not a copy of the text, so name must be a string that lives as
    // long as the button.
    button->OnClick = [this, name](QObject*) {
      Print_Internet(name, QApplication::keyboardModifiers() & Qt::AltModifier);
    };
    // The menu's caption is looked up through a function, so it can follow a change of language.
    // Its action passes true for design, as Alt-click does.
    new TAlt_Click_Menu(
        button, [] { return Text_Of_Language({"Edit template", "Επεξεργασία προτύπου", "Vorlage bearbeiten"},
                                             Active_Language()); },
        [this, name] { Print_Internet(name, true); });
  };
  print(PrintInternet_Btn, Internet_Sheet_Template);
  print(PrintInternetBtn2, Internet_Pair_Template);
  // The balloon beside the button, at the panel's left + the button's left - 89.
  const auto balloon = [this](TRxSpeedButton* button, int text) {
    // The text is fetched when the mouse enters, in the language active then. For NewInternet_Btn
    // the balloon lands at x 414 + 208 - 89 = 533 and y 248 + 92 = 340, the panel's lower edge.
    button->OnMouseEnter = [this, button, text](QObject*) {
      const QPoint at(Internet_Panel->x() + button->x() - 89, Internet_Panel->y() + Internet_Panel->height());
      CoolHint1.ShowHint(Internet_Text(text, Active_Language()), at, Paroxes_Panel);
    };
    button->OnMouseLeave = [this](QObject*) { CoolHint1.HideHint(); };
  };
  balloon(NewInternet_Btn, Internet_Text_Hint_New);
  balloon(DelInternet_Btn, Internet_Text_Hint_Delete);
  balloon(PrintInternet_Btn, Internet_Text_Hint_Print);
  balloon(PrintInternetBtn2, Internet_Text_Hint_Print2);
}

void TForm_a_room::Set_Internet_Captions(int language) {
  Label28->SetCaption(Internet_Text(Internet_Text_Settings, language));
  Label29->SetCaption(Internet_Text(Internet_Text_Username, language));
  Label30->SetCaption(Internet_Text(Internet_Text_Password, language));
}

// Switches the account's controls by the given right. The two print buttons stay enabled either
// way, because printing changes nothing in the account.
void TForm_a_room::Enable_Internet_Panel(bool allowed) {
  for (QWidget* w : std::initializer_list<QWidget*>{NewInternet_Btn, DelInternet_Btn, Label28, Label29, Label30,
                                                    username_label, password_Label})
    w->setEnabled(allowed);
  PrintInternet_Btn->setEnabled(true);
  PrintInternetBtn2->setEnabled(true);
}

// The panel is shown or hidden by the INTER_TYPE option even when there is no room; the two labels
// are filled only with one. An empty user name is what counts as no account.
void TForm_a_room::Fill_Internet_Panel() {
  Internet_Panel->setVisible(Internet_Panel_Shown(options_.INTER_TYPE));
  if (!edited_) return;
  if (edited_->NET_USERNAME.isEmpty()) {
    Show_No_Internet();
  } else {
    Show_Coloured(username_label, edited_->NET_USERNAME, "blue");
    Show_Coloured(password_Label, edited_->NET_PASSWORD, "blue");
  }
}

void TForm_a_room::Show_No_Internet() {
  Show_Coloured(username_label, Internet_No_Account_Text(Active_Language()), "red");
  Show_Coloured(password_Label, Internet_Hidden_Password(), "red");
}

void TForm_a_room::NewInternet_BtnClick() {
  // A room that already has a user name is left alone: the old account has to be deleted before a
  // new one can be made.
  if (!edited_ || !isVisible() || !edited_->NET_USERNAME.isEmpty()) return;
  // Asked before the credentials are made, since a new pair is of use only if it can be stored.
  if (!Database_Ready(16)) return;
  // Customer, number and letter come from the window's fields as they stand, not from the room's
  // record.
  const TNet_Credentials_Result made =
      Make_Room_Net_Credentials(edited_, CustomerEdit->text(), RoomEdit->text(), Room_Letter->text());
  const int language = Active_Language();
  // Nothing was made, so the labels keep what they showed.
  if (made.Outcome == TNet_Credentials_Outcome::No_Name) {
    Msg_Box(Internet_Text(Internet_Text_No_Name, language), Text_Of_Language({"ERROR", "ΛΑΘΟΣ", "Fehler"}, language), 16);
    return;
  }
  // The pair was made but not written, so the labels go back to no account before the user is
  // told.
  if (made.Outcome == TNet_Credentials_Outcome::Not_Stored) {
    Show_No_Internet();
    Msg_Box(Room_Database_Lost_Text(), Room_Database_Lost_Caption(), 16);
    return;
  }
  // Any remaining outcome ends here without a message; only a stored pair is shown.
  if (made.Outcome != TNet_Credentials_Outcome::Made) return;
  Show_Coloured(username_label, made.User_Name, "blue");
  Show_Coloured(password_Label, made.Password, "blue");
}

void TForm_a_room::DelInternet_BtnClick() {
  if (!edited_ || !isVisible()) return;
  Show_No_Internet();
  Delete_Room_Net_Credentials(edited_);
}

// Prints the guest's sheet, or opens its template when design is true. Both ways pass the same
// checks first, so editing too needs an account on the room and a template that loads.
void TForm_a_room::Print_Internet(const char* template_name, bool design) {
  // The test for a room comes first, because the rule reads the room's user name.
  if (!edited_ || !Internet_Print_Allowed(true, true, !isVisible(), edited_->NET_USERNAME)) return;
  const int language = Active_Language();
  const QString path = Internet_Template_Path(Program_Folder, template_name);
  const QString caption = Text_Of_Language({"ATTENTION", "ΠΡΟΣΟΧΗ", "VORSICHT"}, language);
  if (!QFileInfo::exists(path)) {
    Msg_Box(Internet_Missing_Template_Text(path, language), caption, 48);
    return;
  }
  TTemplate_Report sheet;
  QString why;
  if (!sheet.Load(path, &why)) {
    // The loader's own reason goes to the debug log; the user gets a general text with the path.
    Debug_Line(QStringLiteral("%1: %2").arg(path, why));
    Msg_Box(Internet_Broken_Template_Text(path, language), caption, 48);
    return;
  }
  // Template editing: that one file of the program folder in the desktop's editor.
  if (design) {
    const QUrl file = QUrl::fromLocalFile(path);
    // Open_Template_File, when set, takes the place of the desktop's own opener.
    if (Open_Template_File ? !Open_Template_File(file) : !QDesktopServices::openUrl(file))
      Debug_Line(QStringLiteral("No editor opened %1").arg(path));
    return;
  }
  // The number, letter and customer are the window's field texts; the account is read from the
  // room itself.
  const TInternet_Report_Values values = Internet_Report_Values_Of(*edited_, language, RoomEdit->text(),
                                                                   Room_Letter->text(), CustomerEdit->text());
  // Holds values by reference, so values must live until Prepare has run. A name that is not known
  // returns false and leaves value as it was.
  sheet.OnGetValue = [&values](const QString& name, int, QString& value) {
    const std::optional<QVariant> known = Internet_Report_Value(name, values);
    if (known) value = known->toString();
    return known.has_value();
  };
  // The preview opens only when the report could be prepared.
  if (sheet.Prepare()) Preview_Report(sheet.Prepared());
}

}  // namespace zento
