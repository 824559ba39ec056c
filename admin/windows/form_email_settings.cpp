/*
 * Shows the stored SMTP account in a modal dialog, saves it or sends a test mail with it. Fields()
 * takes a plain snapshot of the widgets, and both the save and the test turn that into an account
 * with Smtp_Account_Of(), which falls back on the stored password. Save checks the fields, copies
 * the account into the global Settings and lets dm1 store them. Progress of a test comes back as
 * WM_SMTP_STATE to handleMessage(), and the window's handle is published in a file-level variable
 * while the dialog is visible.
 */
#include "admin/windows/form_email_settings.h"

#include <QKeyEvent>

#include "components/loading_state.h"
#include "components/msg_box.h"
#include "components/my_check_box.h"
#include "components/my_edit.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "components/window_helpers.h"
#include "core/events/language.h"
#include "core/guests/logged_user.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "database/services/message_box.h"
#include "mainwindow/services/test_mail.h"
#include "platform/message_ids.h"

namespace zento {

namespace {

// Set in showEvent() and reset in hideEvent() and the destructor, so a reader gets No_Window
// whenever the dialog is not on screen.
WindowHandle email_settings_handle = No_Window;

constexpr int Smtp_Row_Step = 40;

}  // namespace

WindowHandle Email_Settings_Wnd_Handle() { return email_settings_handle; }

TForm_email_settings::TForm_email_settings(QWidget* parent) : TDialogBase(parent), MessageReceiver(this) {
  setObjectName(QStringLiteral("Form_email_settings"));
  setWindowTitle(QStringLiteral("Αποστολή ταμείου με email"));
  int row = 0;
  // Adds one caption with its edit at the current row and advances row, which is captured by
  // reference. The order of the calls below is therefore the order on screen, and a field inserted
  // before the password would also move the row that EyeBtn counts on.
  const auto field = [this, &row](const QString& name, const QString& label, const QString& hint, bool latin,
                                  bool paste) {
    auto* caption = new TMyLabel(this);
    caption->setObjectName(name + QStringLiteral("_Label"));
    caption->SetCaption(QString(label).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    caption->setToolTip(hint);
    caption->setGeometry(12, 10 + row * Smtp_Row_Step, 170, 34);
    auto* edit = new TMyEdit(this);
    edit->setObjectName(name);
    edit->setMaxLength(Smtp_Text_Capacity);
    edit->SetHowToTrim(trim_str_both);
    // The password is the one field created with latin false and paste true; the other seven are
    // the reverse.
    if (latin) edit->SetLang_Type(ch_English);
    edit->SetAllow_Paste(paste);
    edit->setGeometry(190, 14 + row * Smtp_Row_Step, 250, 24);
    ++row;
    return edit;
  };
  Smtp_Server_Edit = field(QStringLiteral("Smtp_Server_Edit"), QStringLiteral("Διεύθυνση\r\n(smtp server)"),
                           QStringLiteral("π.χ. smtp.example.com"), true, false);
  smtp_port_Edit = field(QStringLiteral("smtp_port_Edit"), QStringLiteral("smtp port"), QStringLiteral("π.χ. 25 ή 587"),
                         true, false);
  // Must come after field(), which gives every edit the general limit of 80; this narrows the port
  // to 5 characters, enough for 65535.
  smtp_port_Edit->setMaxLength(Smtp_Port_Capacity);
  smtp_port_Edit->SetCharsToAccept(QStringLiteral("0123456789"));
  recipient_edit = field(QStringLiteral("recipient_edit"), QStringLiteral("Παραλ. (για δοκιμή)\r\nreception@example.com"),
                         QStringLiteral("ο παραλήπτης του δοκιμαστικού μηνύματος"), true, false);
  username_edit = field(QStringLiteral("username_edit"), QStringLiteral("Όνομα χρήστη\r\n(username)"),
                        QStringLiteral("π.χ. hotel@example.com"), true, false);
  password_edit = field(QStringLiteral("password_edit"), QStringLiteral("Κωδικός πρόσβασης\r\n(password)"),
                        QStringLiteral("με επαλήθευση δύο βημάτων: ο κωδικός εφαρμογής του παρόχου"), false, true);
  password_edit->setEchoMode(QLineEdit::Password);
  Sender_Edit = field(QStringLiteral("Sender_Edit"), QStringLiteral("Αποστολέας\r\n(π.χ. HOTEL-NAME)"),
                      QStringLiteral("το όνομα του αποστολέα"), true, false);
  Sender_Edit->SetCharsToReject(QStringLiteral(" "));
  Reply_Edit = field(QStringLiteral("Reply_Edit"), QStringLiteral("Reply to\r\nfrontdesk@example.com"),
                     QStringLiteral("μια άλλη διεύθυνση στην οποία\nθα έρχονται τα μηνύματα\nστα οποία απαντούν οι παραλήπτες"),
                     true, false);
  Support_Edit = field(QStringLiteral("Support_Edit"), QStringLiteral("Support"),
                       QStringLiteral("support@example.com"), true, false);
  SSLTLS_Check = new TMyCheckBox(QStringLiteral("SSL over TLS"), this);
  SSLTLS_Check->setObjectName(QStringLiteral("SSLTLS_Check"));
  SSLTLS_Check->setGeometry(190, 14 + row * Smtp_Row_Step, 200, 24);
  ++row;
  EyeBtn = new TRxSpeedButton(this);
  EyeBtn->setObjectName(QStringLiteral("EyeBtn"));
  EyeBtn->SetCaption(QStringLiteral("◎"));
  // Row 4 is the password's, counted from 0: server, port, recipient, username, password. The
  // button starts at x 446, just right of the edit, which ends at 440.
  EyeBtn->setGeometry(446, 14 + 4 * Smtp_Row_Step, 28, 24);
  EyeBtn->OnClick = [this](QObject*) { EyeBtnClick(); };
  Err_Label = new TMyLabel(this);
  Err_Label->setObjectName(QStringLiteral("Err_Label"));
  Err_Label->setGeometry(12, 14 + row * Smtp_Row_Step, 460, 22);
  Err_Label->hide();
  // Eight fields and the check box leave row at 9, so the state label sits at 374, the buttons at
  // 404 and the window is 446 high.
  const int y = 14 + row * Smtp_Row_Step + 30;
  const auto button = [this, y](const QString& name, const QString& caption, int x) {
    auto* b = new TRxSpeedButton(this);
    b->setObjectName(name);
    b->SetCaption(caption);
    b->setGeometry(x, y, 110, 30);
    return b;
  };
  Test_Btn = button(QStringLiteral("Test_Btn"), QStringLiteral("Δοκιμή"), 12);
  SaveBtn = button(QStringLiteral("SaveBtn"), QStringLiteral("Αποθήκευση"), 246);
  CloseBtn = button(QStringLiteral("CloseBtn"), QStringLiteral("Κλείσιμο"), 362);
  Test_Btn->OnClick = [this](QObject*) { Test_BtnClick(); };
  SaveBtn->OnClick = [this](QObject*) { SaveBtnClick(); };
  CloseBtn->OnClick = [this](QObject*) { reject(); };
  setFixedSize(486, y + 42);

  const TSettings& s = Settings;
  Smtp_Server_Edit->SetTextNoEvent(s.SMTP_SRV);
  smtp_port_Edit->SetTextNoEvent(s.SMTP_PORT);
  recipient_edit->SetTextNoEvent(s.SMTP_RECIP);
  username_edit->SetTextNoEvent(s.SMTP_USER);
  // The stored password stays where it is: the field only says that there is one.
  if (!s.SMTP_PSWD.isEmpty()) password_edit->setPlaceholderText(QString::fromUtf8(Smtp_Stored_Placeholder));
  Sender_Edit->SetTextNoEvent(s.SMTP_SEND);
  Reply_Edit->SetTextNoEvent(s.SMTP_REPLY);
  Support_Edit->SetTextNoEvent(s.SMTP_SUPP);
  SSLTLS_Check->setChecked(s.SMTP_SSL);
  Run_Loaded_Steps(this);
}

TForm_email_settings::~TForm_email_settings() {
  // The handle is cleared just when it is this window's own, so a dialog going away cannot wipe
  // the handle another instance has published.
  if (email_settings_handle == handle()) email_settings_handle = No_Window;
}

TSmtp_Fields TForm_email_settings::Fields() const {
  // The values are matched to TSmtp_Fields by position, and that order differs from the screen:
  // recipient comes after the password here. Eight of them are strings, so the compiler would not
  // notice two being swapped.
  return {Smtp_Server_Edit->Text(), smtp_port_Edit->Text(), username_edit->Text(), password_edit->text(),
          recipient_edit->Text(),   Sender_Edit->Text(),    Reply_Edit->Text(),    Support_Edit->Text(),
          SSLTLS_Check->isChecked()};
}

bool TForm_email_settings::Check_Fields() {
  // Indexed by TSmtp_Field, so the order must follow the enum: Password is 4 and finds
  // password_edit. The null at 0 stands for None, which returns before the array is used.
  TMyEdit* const edits[] = {nullptr,        Smtp_Server_Edit, smtp_port_Edit, username_edit,
                            password_edit, recipient_edit,   Sender_Edit};
  const TSmtp_Field missing = First_Missing_Smtp_Field(Fields(), !Settings.SMTP_PSWD.isEmpty());
  if (missing == TSmtp_Field::None) return true;
  // The focus is set before the message box opens, so the user comes back to the field that needs
  // filling.
  edits[static_cast<int>(missing)]->setFocus();
  Msg_Box(QString::fromUtf8(Smtp_Missing_Text), QString::fromUtf8(Smtp_Missing_Caption), Msg_Icon_Info);
  return false;
}

void TForm_email_settings::SaveBtnClick() {
  if (!Check_Fields()) return;
  const TSmtp_Fields fields = Fields();
  // Settings.SMTP_PSWD goes in as the fallback, so with an empty password field the assignment
  // below writes the same password back.
  const TSmtp_Account account = Smtp_Account_Of(fields, Settings.SMTP_PSWD);
  TSettings& s = Settings;
  s.SMTP_SRV = account.Server;
  s.SMTP_PORT = account.Port;
  s.SMTP_USER = account.User;
  s.SMTP_PSWD = account.Password;
  s.SMTP_RECIP = account.Recipient;
  s.SMTP_SEND = account.Sender;
  s.SMTP_REPLY = account.Reply_To;
  // Support is not part of TSmtp_Account, so it is taken from the fields and cut here.
  s.SMTP_SUPP = fields.Support.left(Smtp_Text_Capacity);
  s.SMTP_SSL = account.Ssl;
  // A missing dm1 counts as a failed save, and the error text is asked for only when dm1 exists.
  // After a failure the dialog stays open with its fields, so the save can be tried again.
  if (!dm1 || !dm1->Save_SMTP_Settings()) {
    Msg_Box(dm1 ? dm1->Last_Settings_Error().message() : QString(), QString(), Msg_Icon_Error);
    return;
  }
  accept();
}

void TForm_email_settings::Test_BtnClick() {
  // The wait text goes up before the send starts, so that a state arriving through handleMessage()
  // replaces it and not the other way round.
  Show_State(Smtp_Wait_Label());
  // The fields' own account: the settings are neither swapped nor saved.
  Test_Mail().Send_Test_Email(Smtp_Account_Of(Fields(), Settings.SMTP_PSWD));
}

void TForm_email_settings::EyeBtnClick() {
  // Only what was typed can be seen: the stored password is not in the field.
  password_edit->setEchoMode(QLineEdit::Normal);
}

void TForm_email_settings::Show_State(const TSmtp_State_Label& label) {
  Err_Label->SetCaption(label.Text);
  QPalette palette = Err_Label->palette();
  // Indexed by TSmtp_State_Colour in its declared order: black, green, blue, red. State 1, sent,
  // carries Blue, which is index 2.
  const QColor colours[] = {Qt::black, QColor(0, 128, 0), Qt::blue, Qt::red};
  palette.setColor(QPalette::WindowText, colours[static_cast<int>(label.Colour)]);
  Err_Label->setPalette(palette);
  // The constructor hides the label, so it first appears with the first state shown.
  Err_Label->show();
}

intptr_t TForm_email_settings::handleMessage(unsigned msg, uintptr_t wParam, intptr_t) {
  // wParam carries the state number. Other messages are ignored and also answered with 0.
  if (msg == WM_SMTP_STATE) Show_State(Smtp_State_Label(static_cast<int>(wParam)));
  return 0;
}

void TForm_email_settings::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  TDialogBase::keyPressEvent(event);
}

void TForm_email_settings::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  email_settings_handle = handle();
}

void TForm_email_settings::hideEvent(QHideEvent* event) {
  if (email_settings_handle == handle()) email_settings_handle = No_Window;
  TDialogBase::hideEvent(event);
}

bool Show_Email_Settings(QWidget* owner, const QRect& rect) {
  // With MULTI_USER off the dialog opens for anyone. With it on, both a logged-in user and the
  // admin flag are needed: Logged_User_AA of 0 is refused even if the flag is set.
  if (Settings.MULTI_USER && !(Logged_User_AA != 0 && Logged_User_Admin)) {
    Msg_Box(Lang_Table_Of(Language_Index)[116], Lang_Table_Of(Language_Index)[4], Msg_Icon_Info);
    return false;
  }
  TForm_email_settings form(owner);
  Place_Form_At_Rect(owner, rect, &form, 0, pmDropDown);
  // Closing with Escape or CloseBtn goes through reject() and gives false; only a successful save
  // reaches accept().
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento
