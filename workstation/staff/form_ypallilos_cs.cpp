/*
 * Builds and runs the modal editor of one staff member. The constructor creates the widgets,
 * copies an existing member out of Staff_List and lets Lay_Out_Lines place the lower lines, the
 * buttons and the window's edge. A save goes out through Ws_Staff_Env and starts a wait that
 * Timer1 advances; the answer comes back as a message to handleMessage, which closes the window or
 * hands it back for editing. For messages to find it, the window holds the WIN_STAFF slot of
 * Window_Handles from being shown until it is done.
 */
#include "workstation/staff/form_ypallilos_cs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <mutex>

#include "components/msg_box.h"
#include "components/window_helpers.h"
#include "mainwindow/views/grid_images.h"
#include "people/staff_rules.h"
#include "platform/message_ids.h"
#include "workstation/staff/ws_staff_env.h"
#include "workstation/ws_model.h"
#include "workstation/ws_windows.h"
#include "wsserver/wire/srv_rec.h"

namespace zento::ws {

namespace {

constexpr int Editor_Width = 412;
constexpr int Editor_Height = 183;
// The step from one line of Lines_Frame to the next; wrapped access text adds 18 for each extra
// text line.
constexpr int Editor_Line_Height = 30;

// The code as three digits.
class TCode_Edit final : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Pads the display, so code 7 reads 007; value() still gives the plain number 7.
  QString textFromValue(int value) const override { return QString::asprintf("%03d", value); }
};

// Upper case as typed.
void Upper_Case(QLineEdit* edit) {
  // textEdited comes from the user's typing and not from setText, so the setText below does not
  // call this handler again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
    // setText moves the cursor to the end; without restoring it, a letter typed in the middle of a
    // name would throw the cursor behind the last one.
    const int at = edit->cursorPosition();
    edit->setText(text.toUpper());
    edit->setCursorPosition(at);
  });
}

}  // namespace

// An id of 0 means a new member and sets existing_ to false, which later decides the request's
// action, the lines shown and which notices close the window.
TForm_ypallilos_CS::TForm_ypallilos_CS(QWidget* parent, int32_t staff_aa)
    : TDialogBase(parent, Qt::Dialog | Qt::FramelessWindowHint), MessageReceiver(this), staff_aa_(staff_aa),
      existing_(staff_aa != 0), language_(Ws_Staff_Env.Lang()) {
  setObjectName(QStringLiteral("Form_ypallilos_CS"));
  const TYpallilos_CS_Texts texts = Ypallilos_CS_Texts(language_);
  setAutoFillBackground(true);
  QPalette grey = palette();
  grey.setColor(QPalette::Window, QColor(180, 180, 180));
  setPalette(grey);
  // Created before the labels and fields because later siblings are stacked on top; made after
  // them, the band would cover them.
  auto* band = new QFrame(this);  // the light orange band of the fields
  band->setAutoFillBackground(true);
  QPalette orange = band->palette();
  orange.setColor(QPalette::Window, QColor(255, 203, 151));
  band->setPalette(orange);
  band->setGeometry(4, 4, Editor_Width - 8, 96);
  const auto label = [this](const QString& text, int x, int y) {
    auto* l = new QLabel(text, this);
    l->move(x, y);
    return l;
  };
  label(texts.Code, 10, 12);
  AAEdit = new TCode_Edit(this);
  AAEdit->setObjectName(QStringLiteral("AAEdit"));
  AAEdit->setRange(1, 999);
  AAEdit->setGeometry(90, 8, 70, 24);
  label(texts.Code_Hint, 166, 12);
  label(texts.Surname, 10, 42);
  SurnameEdit = new QLineEdit(this);
  SurnameEdit->setObjectName(QStringLiteral("SurnameEdit"));
  SurnameEdit->setMaxLength(35);
  SurnameEdit->setGeometry(90, 38, 310, 24);
  Upper_Case(SurnameEdit);
  label(texts.Name, 10, 72);
  NameEdit = new QLineEdit(this);
  NameEdit->setObjectName(QStringLiteral("NameEdit"));
  NameEdit->setMaxLength(25);
  NameEdit->setGeometry(90, 68, 220, 24);
  Upper_Case(NameEdit);
  connect(NameEdit, &QLineEdit::returnPressed, this, [this] { OkBtnClick(); });

  TBXToolbar1 = new QFrame(this);
  TBXToolbar1->setObjectName(QStringLiteral("TBXToolbar1"));
  TBXToolbar1->setGeometry(230, 6, 170, 28);
  // A child of TBXToolbar1, so hiding that frame hides the combo too, while its current kind can
  // still be read for a save.
  KindCombo = new QComboBox(TBXToolbar1);
  KindCombo->setObjectName(QStringLiteral("KindCombo"));
  const TGrid_Images& images = Grid_Images();
  // The item data is the kind sent to the station, and the index is that kind minus 1; the
  // constructor's setCurrentIndex calls rely on this order.
  KindCombo->addItem(QIcon(QPixmap::fromImage(images.IMG_16.Image(32))), texts.Kinds[0], 1);
  KindCombo->addItem(QIcon(QPixmap::fromImage(images.IMG_16.Image(31))), texts.Kinds[1], 2);
  KindCombo->addItem(texts.Kinds[2], 3);
  KindCombo->setGeometry(0, 0, 170, 26);
  // Connected after the items are added: the first addItem changes the index, and Kind_Changed
  // would then use Supervisor_Check before it exists.
  connect(KindCombo, &QComboBox::currentIndexChanged, this, [this] { Kind_Changed(); });
  Supervisor_Check = new QCheckBox(texts.Supervisor, this);
  Supervisor_Check->setObjectName(QStringLiteral("Supervisor_Check"));
  Supervisor_Check->setGeometry(316, 70, 90, 20);

  Lines_Frame = new QFrame(this);
  Lines_Frame->setFrameStyle(QFrame::Box | QFrame::Plain);
  Lines_Frame->setGeometry(4, 104, Editor_Width - 8, 2 * Editor_Line_Height);
  Label5 = new QLabel(texts.Facilities, Lines_Frame);
  Label5->setObjectName(QStringLiteral("Label5"));
  Paroxes_Img = new QLabel(Lines_Frame);
  Paroxes_Img->setObjectName(QStringLiteral("Paroxes_Img"));
  Label6 = new QLabel(texts.Access, Lines_Frame);
  Label6->setObjectName(QStringLiteral("Label6"));
  Prosbasi_Label = new QLabel(texts.Access + QStringLiteral("…"), Lines_Frame);
  Prosbasi_Label->setObjectName(QStringLiteral("Prosbasi_Label"));
  Prosbasi_Label->setTextFormat(Qt::RichText);

  OkBtn = new QPushButton(texts.Save, this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  CloseBtn = new QPushButton(texts.Close, this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
  connect(CloseBtn, &QPushButton::clicked, this, [this] { reject(); });
  Bar1 = new QProgressBar(this);
  Bar1->setObjectName(QStringLiteral("Bar1"));
  // The range equals the wait's step count, so Timer1Timer can put Step() into the bar unscaled.
  Bar1->setRange(0, TStaff_Answer_Wait::Steps);
  Bar1->setTextVisible(false);
  Bar1->hide();
  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  int32_t prosbasi = 0;
  if (existing_) {
    // Held while the record's fields are copied, since the pointer belongs to the shared list.
    // setCurrentIndex may run Kind_Changed under this lock.
    std::scoped_lock lock(Staff_List.Lock);
    if (const TStaff_Rec* staff = Get_Staff_By_AA(staff_aa_)) {
      AAEdit->setValue(staff->AA);
      SurnameEdit->setText(staff->SURNAME);
      NameEdit->setText(staff->NAME);
      // A stored kind outside 1 to 3 is moved to the nearest one: 2 gives index 1, 0 gives index 0
      // and 9 gives index 2. A later save sends the kind shown here.
      KindCombo->setCurrentIndex(std::clamp<int>(staff->KIND, 1, 3) - 1);
      Supervisor_Check->setChecked(staff->IS_SUPERVISOR != 0);
      // His code is in his network key: it stays.
      if (staff->KEY1 != 0) {
        // A disabled spin box still returns its value, so a save sends the same code as old and
        // new id.
        AAEdit->setEnabled(false);
        AAEdit->setFocusPolicy(Qt::NoFocus);
      }
      prosbasi = staff->PROSBASI;
    }
    TBXToolbar1->hide();  // an existing member keeps his kind
  } else {
    // Index 2 is kind 3, so a new member starts as Other, without the supervisor box.
    KindCombo->setCurrentIndex(2);
  }
  Kind_Changed();
  // Needed for a new member as well: with no lines to show, it still places the buttons and fixes
  // the window size.
  Lay_Out_Lines(existing_ ? prosbasi : 0);
}

TForm_ypallilos_CS::~TForm_ypallilos_CS() {
  // Covers an editor destroyed without passing through done. The comparison keeps it from clearing
  // a slot that another window has taken since.
  if (Window_Of(WIN_STAFF) == handle()) Window_Handles[WIN_STAFF] = No_Window;
}

// Hiding the box does not untick it; Staff_Save_Request drops the flag for other kinds.
void TForm_ypallilos_CS::Kind_Changed() { Supervisor_Check->setVisible(KindCombo->currentData().toInt() == 1); }

// Lays out the lines from top to bottom. y is the running offset inside Lines_Frame and grows with
// each line shown, so a missing line leaves no gap.
void TForm_ypallilos_CS::Lay_Out_Lines(int32_t prosbasi) {
  const TYpallilos_CS_Texts texts = Ypallilos_CS_Texts(language_);
  int y = 4;
  // The facilities: one picture each, 27 pixels apart, in a strip 25 pixels high.
  const QList<int> pictures = existing_ ? Staff_Facility_Pictures(prosbasi) : QList<int>{};
  facilities_shown_ = !pictures.isEmpty();
  Label5->setVisible(facilities_shown_);
  Paroxes_Img->setVisible(facilities_shown_);
  if (facilities_shown_) {
    // Two pictures make a strip 54 pixels wide. An empty list never gets here, so the pixmap has a
    // real size.
    QPixmap strip(27 * static_cast<int>(pictures.size()), 25);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < pictures.size(); ++i) painter.drawImage(QPoint(27 * i, 0), Grid_Images().IMG_25.Image(pictures[i]));
    // Ends the painting before the label takes the pixmap, while no painter is active on it.
    painter.end();
    Paroxes_Img->setPixmap(strip);
    Label5->setGeometry(6, y + 4, 80, 18);
    Paroxes_Img->setGeometry(86, y, strip.width(), 25);
    y += Editor_Line_Height;
  }
  TStaff_Access_Text access;
  if (existing_) {
    std::array<QString, 5> names;
    // Entries 5 to 9 of Kind_Names, in that order, become names 0 to 4.
    for (int i = 0; i < 5; ++i) names[static_cast<std::size_t>(i)] = Kind_Names[static_cast<std::size_t>(5 + i)];
    access = Staff_Access_Text(prosbasi, texts.Main_Door, names);
  }
  access_shown_ = !access.Html.isEmpty();
  Label6->setVisible(access_shown_);
  Prosbasi_Label->setVisible(access_shown_);
  if (access_shown_) {
    // Two breaks make three text lines: the label is 58 high and y grows by 66.
    const int lines = 1 + access.Line_Breaks;
    Prosbasi_Label->setText(access.Html);
    Label6->setGeometry(6, y + 4, 80, 18);
    Prosbasi_Label->setGeometry(86, y + 2, Editor_Width - 100, 18 * lines + 4);
    y += Editor_Line_Height + 18 * access.Line_Breaks;
  }
  Lines_Frame->setVisible(facilities_shown_ || access_shown_);
  // With both lines and no break, y is 4 + 30 + 30 = 64, the buttons start at 174 and the window
  // is 210 high. Without lines they start at 104 and the height is 140.
  const int top = facilities_shown_ || access_shown_ ? 104 + y + 6 : 104;
  Lines_Frame->setFixedHeight(y + 2);
  Bar1->setGeometry(8, top + 8, 160, 12);
  OkBtn->setGeometry(Editor_Width - 230, top, 100, 28);
  CloseBtn->setGeometry(Editor_Width - 120, top, 110, 28);
  // The window ends below its buttons: shorter without the lines, taller with a broken
  // access line.
  setFixedSize(Editor_Width, std::max(top + 36, facilities_shown_ && access_shown_ ? Editor_Height : 0));
}

void TForm_ypallilos_CS::OkBtnClick() {
  // Return in NameEdit calls this method directly, so the disabled button must be checked here to
  // stop a second request during the wait.
  if (!OkBtn->isEnabled()) return;
  TStaff_Edit_Values values;
  values.Existing = existing_;
  values.Old_AA = staff_aa_;
  values.Code = AAEdit->value();
  values.Surname = SurnameEdit->text().trimmed();
  values.Name = NameEdit->text().trimmed();
  values.Kind = static_cast<uint8_t>(KindCombo->currentData().toInt());
  values.Supervisor = Supervisor_Check->isChecked();
  Ws_Staff_Env.Send(Staff_Save_Request(values));
  // Clears the progress left by an earlier attempt.
  Bar1->setValue(0);
  Bar1->show();
  wait_.Start();
  Timer1->start();
  OkBtn->setEnabled(false);
}

// Runs at every tick until an answer stops the timer or the wait runs out. On a timeout the typed
// values stay and the button works again, so the user can retry.
void TForm_ypallilos_CS::Timer1Timer() {
  const bool timed_out = wait_.Tick();
  Bar1->setValue(wait_.Step());
  if (!timed_out) return;
  Timer1->stop();
  Ws_Staff_Env.OSD(Ypallilos_CS_Texts(language_).No_Response, 2000, TOSD_Colour::Red);
  OkBtn->setEnabled(true);
}

intptr_t TForm_ypallilos_CS::handleMessage(unsigned msg, uintptr_t wParam, intptr_t lParam) {
  switch (msg) {
    case WM_STAFF_ANSWER: {
      // wParam carries a pointer to the record; it is decoded within this call and neither kept
      // nor freed here.
      const auto* rec = reinterpret_cast<const TSrv_Rec*>(wParam);
      if (!rec) return 0;
      const TSrv_Staff_Save_Result answer = Decode_Srv_Staff_Save_Result(*rec);
      const TStaff_Edit_Answer step = Staff_Edit_Answer(answer, staff_aa_, existing_);
      // Must come before the wait is stopped: an answer that does not concern this editor leaves
      // its own wait running.
      if (step == TStaff_Edit_Answer::Ignore) return 0;
      wait_.Stop();
      Timer1->stop();
      Bar1->hide();
      const TYpallilos_CS_Texts texts = Ypallilos_CS_Texts(language_);
      switch (step) {
        case TStaff_Edit_Answer::Close: reject(); break;
        case TStaff_Edit_Answer::Saved:
          Ws_Staff_Env.OSD(texts.Saved, 2000, TOSD_Colour::Green);
          accept();
          break;
        case TStaff_Edit_Answer::Duplicate: {
          OkBtn->setEnabled(true);
          QString message;
          {
            // The message is composed under the lock, because holder points into the list, and the
            // block ends before Msg_Box so the lock is not held while the user reads.
            std::scoped_lock lock(Staff_List.Lock);
            const TStaff_Rec* holder = Get_Staff_By_AA(AAEdit->value());
            // Finding the edited member himself is no conflict. With no other holder in the list
            // the message stays empty and editing simply resumes.
            if (holder && (!existing_ || holder->AA != staff_aa_))
              message = Staff_Duplicate_Message(language_, holder->SURNAME, holder->NAME, holder->KIND);
          }
          if (!message.isEmpty()) {
            Msg_Box(message, texts.Error, 64);
            if (AAEdit->isEnabled()) AAEdit->setFocus();
          }
          break;
        }
        default: OkBtn->setEnabled(true); break;
      }
      return 0;
    }
    case WM_STAFF_CHANGED:
      // wParam is pointer-wide; the cast through uint32_t takes its low 32 bits back to the signed
      // id.
      if (Staff_Edit_Closes_On(staff_aa_, existing_, static_cast<int32_t>(static_cast<uint32_t>(wParam)),
                               static_cast<int>(lParam))) {
        wait_.Stop();
        Timer1->stop();
        reject();
      }
      return 0;
    case WM_CLOSE_NOW: reject(); return 0;
    default: return 0;
  }
}

void TForm_ypallilos_CS::showEvent(QShowEvent* event) {
  TDialogBase::showEvent(event);
  Window_Handles[WIN_STAFF] = handle();
  (AAEdit->isEnabled() ? static_cast<QWidget*>(AAEdit) : SurnameEdit)->setFocus();
}

// QDialog's accept and reject both end here, so the timer and the window slot are released on
// either way out.
void TForm_ypallilos_CS::done(int result) {
  Timer1->stop();
  if (Window_Of(WIN_STAFF) == handle()) Window_Handles[WIN_STAFF] = No_Window;
  TDialogBase::done(result);
}

bool Edit_Staff_Member_CS(QWidget* parent, const QRect& rect, int32_t staff_aa) {
  // Checked before the window is built, because the constructor would take 0 for a new member.
  if (staff_aa == 0 || !Get_Staff_By_AA(staff_aa)) return false;
  TForm_ypallilos_CS form(parent, staff_aa);
  Place_Form_At_Rect(parent, rect, &form, 0, 0);
  return form.exec() == QDialog::Accepted;
}

bool New_Staff_Member_CS(QWidget* parent, const QRect& rect) {
  TForm_ypallilos_CS form(parent, 0);
  Place_Form_At_Rect(parent, rect, &form, 0, 1);
  return form.exec() == QDialog::Accepted;
}

}  // namespace zento::ws
