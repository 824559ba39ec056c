/*
 * Edits one repair row in a modal dialog and writes it through the store's functions. The widgets
 * hold the typed input, while the private row keeps the dates with their time of day; the signal
 * handlers note what was changed and Post merges the input into the row. Save, X, Escape and the
 * close message all end in done, which decides between saving, asking, cancelling and staying
 * open. New_Fault and Edit_Fault run the dialog and hand values back only after an accepted close.
 */
#include "workstation/roomwindow/form_blabi1_cs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <optional>

#include "components/date_edit.h"
#include "components/msg_box.h"
#include "components/my_edit.h"
#include "components/window_helpers.h"
#include "platform/date_time.h"
#include "platform/message_ids.h"
#include "roomwindows/form_blabi1_logic.h"
#include "workstation/ws_windows.h"

namespace zento::ws {

namespace {

constexpr int Yes_No_Cancel_Question_Third_Default = 3 | 32 | 512;

// A missing date becomes a null QDate, the same value the two label buttons use to empty an edit.
QDate Shown_Date(const std::optional<TDateTime>& when) { return when ? To_QDate(*when) : QDate(); }

}  // namespace

TForm_Blabi1_CS::TForm_Blabi1_CS(TFaults_Store store, const TRepair_Row& row, bool new_fault,
                                 const QString& room_caption, int language, QWidget* parent,
                                 const QString& focus_field)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      MessageReceiver(this),
      store_(std::move(store)),
      row_(row),
      new_fault_(new_fault),
      language_(language),
      opening_focus_(new_fault ? TBlabi1_Field::Description : Blabi1_Focus_Of(focus_field)) {
  setObjectName(QStringLiteral("Form_Blabi1_CS"));
  const TBlabi1_Captions captions = Blabi1_Captions(language, new_fault);
  auto* grid = new QGridLayout(this);
  Room_Label = new QLabel(room_caption, this);
  Room_Label->setObjectName(QStringLiteral("Room_Label"));
  Room_Label->setVisible(!room_caption.isEmpty());
  RxLabel2 = new QLabel(captions.Heading, this);
  RxLabel2->setObjectName(QStringLiteral("RxLabel2"));
  if (captions.Heading_Red) RxLabel2->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
  MyDBEdit4 = new TMyEdit(this);
  MyDBEdit4->setObjectName(QStringLiteral("MyDBEdit4"));
  MyDBEdit4->setMaxLength(Blabi1_Description_Length);
  MyDBEdit4->setText(row.PERIGRAFI);
  Label13 = new QPushButton(captions.Reported, this);
  Label13->setObjectName(QStringLiteral("Label13"));
  Label13->setFlat(true);
  DBDateEdit1 = new TDateEdit(this);
  DBDateEdit1->setObjectName(QStringLiteral("DBDateEdit1"));
  DBDateEdit1->SetDate(Shown_Date(row.DATE_CREATED));
  MyDBCheckBox1 = new QCheckBox(captions.Restitution, this);
  MyDBCheckBox1->setObjectName(QStringLiteral("MyDBCheckBox1"));
  MyDBCheckBox1->setChecked(row.IS_FIXED);
  Label4 = new QPushButton(captions.Restitution_Date, this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setFlat(true);
  DBDateEdit2 = new TDateEdit(this);
  DBDateEdit2->setObjectName(QStringLiteral("DBDateEdit2"));
  DBDateEdit2->SetDate(Shown_Date(row.DATE_FIXED));
  SaveBtn = new QPushButton(captions.Save, this);
  SaveBtn->setObjectName(QStringLiteral("SaveBtn"));
  Close_Btn = new QPushButton(QStringLiteral("X"), this);
  Close_Btn->setObjectName(QStringLiteral("Close_Btn"));
  grid->addWidget(RxLabel2, 0, 0);
  grid->addWidget(Room_Label, 0, 1);
  grid->addWidget(Close_Btn, 0, 2, Qt::AlignRight);
  grid->addWidget(new QLabel(captions.Description, this), 1, 0);
  grid->addWidget(MyDBEdit4, 1, 1, 1, 2);
  grid->addWidget(Label13, 2, 0);
  grid->addWidget(DBDateEdit1, 2, 1);
  grid->addWidget(new QLabel(captions.Calendar_Hint, this), 2, 2);
  grid->addWidget(MyDBCheckBox1, 3, 0, 1, 2);
  grid->addWidget(Label4, 4, 0);
  grid->addWidget(DBDateEdit2, 4, 1);
  grid->addWidget(new QLabel(captions.Calendar_Hint, this), 4, 2);
  grid->addWidget(SaveBtn, 5, 2);

  // The edits were filled before these connections, and QLineEdit sends textEdited for the user's
  // typing but not for setText, so opening the dialog does not count as a change.
  connect(MyDBEdit4, &QLineEdit::textEdited, this, [this] { modified_ = true; });
  // Each date has its own flag because the edit gives back just a day: Post must know which dates
  // to rebuild and which to leave with their stored time.
  connect(DBDateEdit1, &QLineEdit::textEdited, this, [this] {
    modified_ = true;
    created_changed_ = true;
  });
  connect(DBDateEdit2, &QLineEdit::textEdited, this, [this] {
    modified_ = true;
    fixed_changed_ = true;
  });
  // Ticked, the fault is restituted now.
  connect(MyDBCheckBox1, &QCheckBox::clicked, this, [this](bool on) {
    modified_ = true;
    if (on) {
      // The exact moment goes straight into the row and fixed_changed_ is not set here, so Post
      // does not rebuild it from the day shown in the edit.
      row_.DATE_FIXED = Now();
      DBDateEdit2->SetDate(To_QDate(*row_.DATE_FIXED));
    }
  });
  connect(Label4, &QPushButton::clicked, this, [this] {
    // Emptying an edit from code is not typing, so this handler clears the row's date and sets
    // both flags itself.
    DBDateEdit2->SetDate(QDate());
    row_.DATE_FIXED.reset();
    modified_ = fixed_changed_ = true;
  });
  connect(Label13, &QPushButton::clicked, this, [this] {
    DBDateEdit1->SetDate(QDate());
    row_.DATE_CREATED.reset();
    modified_ = created_changed_ = true;
  });
  connect(SaveBtn, &QPushButton::clicked, this, [this] {
    // Must be set before accept, since accept runs done at once and done reads it to tell this
    // button from other ways of accepting.
    by_save_ = true;
    accept();
  });
  connect(Close_Btn, &QPushButton::clicked, this, [this] { reject(); });
}

TForm_Blabi1_CS::~TForm_Blabi1_CS() {
  // The slot is cleared only while it still holds this dialog's handle, so another dialog that has
  // since taken the slot keeps it. The comparison needs the handle, hence the release comes last.
  if (Window_Of(WIN_REPAIRS) == handle()) Window_Handles[WIN_REPAIRS] = No_Window;
  releaseHandle();
}

// Merges the input into the row and stores it; true means the store took it. The time is read
// once, so two dates typed before the same save get the same time of day.
bool TForm_Blabi1_CS::Post() {
  const TDateTime now = Now();
  row_.PERIGRAFI = MyDBEdit4->text();
  row_.IS_FIXED = MyDBCheckBox1->isChecked();
  // A date typed in an edit is stored with the time of day of now.
  const QDate created = DBDateEdit1->Date();
  // A day typed as 5 March and saved at 14:20 is stored as 5 March 14:20. An edited field without
  // a valid date removes the stored date, and an unedited one keeps its original time.
  if (created_changed_) {
    if (created.isValid()) row_.DATE_CREATED = Blabi1_Date_With_Time_Of_Day(From_QDate(created), now);
    else row_.DATE_CREATED.reset();
  }
  const QDate fixed = DBDateEdit2->Date();
  if (fixed_changed_) {
    if (fixed.isValid()) row_.DATE_FIXED = Blabi1_Date_With_Time_Of_Day(From_QDate(fixed), now);
    else row_.DATE_FIXED.reset();
  }
  if (new_fault_) {
    // A store built without a data module has empty functions, and calling an empty std::function
    // throws, so this counts as a refused save.
    if (!store_.Insert) return false;
    // Insert gives 0 on failure. new_fault_ stays true, so another try after a refusal inserts
    // again instead of updating a row that does not exist.
    row_.AA = store_.Insert(row_);
    return row_.AA != 0;
  }
  return store_.Update && store_.Update(row_);
}

// QDialog routes accept and reject through this function. A return without calling QDialog::done
// keeps the dialog open and the exec loop running.
void TForm_Blabi1_CS::done(int result) {
  if (quiet_close_) {
    QDialog::done(QDialog::Rejected);
    return;
  }
  TBlabi1_Close action = Blabi1_Close_Action(modified_, by_save_ && result == QDialog::Accepted);
  // Cleared before any question or refused save, so that a later X or Escape is not mistaken for
  // the earlier click on Save.
  by_save_ = false;
  if (action == TBlabi1_Close::Ask)
    action = Blabi1_Answer_Action(
        Msg_Box_Result(Blabi1_Save_Question(language_), Yes_No_Cancel_Question_Third_Default, QStringLiteral("ATTENTION")));
  switch (action) {
    case TBlabi1_Close::Stay: return;
    case TBlabi1_Close::Cancel_Edit: QDialog::done(QDialog::Rejected); return;
    case TBlabi1_Close::Save:
      // The dialog closes as accepted only once the row is stored, which is what lets the callers
      // read Saved() without checking it again.
      if (Post()) {
        QDialog::done(QDialog::Accepted);
        return;
      }
      // The database refused the row (its error is logged): the input stays for another try.
      MyDBEdit4->setFocus();
      return;
    // Ask has been turned into an answer above; should it still arrive here, the dialog stays
    // open.
    case TBlabi1_Close::Ask: return;
  }
}

QWidget* TForm_Blabi1_CS::Control_Of(TBlabi1_Field field) const {
  switch (field) {
    case TBlabi1_Field::Description: return MyDBEdit4;
    case TBlabi1_Field::Reported: return DBDateEdit1;
    case TBlabi1_Field::Restituted: return MyDBCheckBox1;
    case TBlabi1_Field::Restitution_Date: return DBDateEdit2;
  }
  // Reached only by a value outside the enumeration; the description is the fallback, so the
  // result is not null.
  return MyDBEdit4;
}

void TForm_Blabi1_CS::showEvent(QShowEvent* event) {
  // The slot is taken on showing, not in the constructor, so a dialog that is built but not shown
  // does not claim it.
  Window_Handles[WIN_REPAIRS] = handle();
  QDialog::showEvent(event);
  Control_Of(opening_focus_)->setFocus();
}

void TForm_Blabi1_CS::keyPressEvent(QKeyEvent* event) {
  // Escape counts with any modifier held. It goes through reject and so through done, which can
  // still ask about changed input.
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

intptr_t TForm_Blabi1_CS::handleMessage(unsigned msg, uintptr_t, intptr_t) {
  if (msg == WM_CLOSE_NOW) {
    // The link closed: no question.
    quiet_close_ = true;
    // The flag has to be set before this call, because done runs inside it. Unsaved input is
    // dropped.
    reject();
  }
  return 0;
}

bool New_Fault(QWidget* owner, const QRect& at, const TFaults_Store& store, int32_t room_aa, const QString& room_caption,
               int language, bool& is_fixed, int32_t& aa) {
  TRepair_Row row;
  row.ROOM_DB_AA = room_aa;
  // The full moment is put in the row. Unless the user edits or empties the date, that is what
  // gets stored, time included.
  row.DATE_CREATED = Now();
  TForm_Blabi1_CS form(store, row, true, room_caption, language, owner);
  if (owner != nullptr && !at.isNull()) Place_Form_At_Rect(owner, at, &form, 0, 1);
  // On false, is_fixed and aa keep the caller's values.
  if (form.exec() != QDialog::Accepted) return false;
  is_fixed = form.Saved().IS_FIXED;
  aa = form.Saved().AA;
  return true;
}

bool Edit_Fault(QWidget* owner, const QRect& at, const TFaults_Store& store, int32_t room_aa, int32_t aa,
                const QString& room_caption, int language, bool& is_fixed, const QString& focus_field) {
  // The row is read anew when the dialog opens, so the edit starts from what the database holds
  // and not from what the caller last listed. A store without Find counts as not found.
  const std::optional<TRepair_Row> row = store.Find ? store.Find(room_aa, aa) : std::nullopt;
  if (!row) return false;
  TForm_Blabi1_CS form(store, *row, false, room_caption, language, owner, focus_field);
  if (owner != nullptr && !at.isNull()) Place_Form_At_Rect(owner, at, &form, 0, 1);
  if (form.exec() != QDialog::Accepted) return false;
  is_fixed = form.Saved().IS_FIXED;
  return true;
}

}  // namespace zento::ws
