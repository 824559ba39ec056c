/*
 * Drives real widgets with key, focus and enable events and checks what the shared input
 * convention makes of them: where the focus goes, which characters arrive, which colours show and
 * which handlers fire. ConventionTest builds and shows a form with an embedded form, and the table
 * tests call its SetUp again for each row to start from fresh controls. The second half gives a
 * check box, a combo box and a list box the convention through small test classes, each with its
 * own variant flags. Controls added to the form later need another Run_Loaded_Steps.
 */
#include "components/input_convention.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>

#include "components/form_base.h"
#include "components/my_edit.h"
#include "components/shape_frame.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// A form of three edits and an embedded form of two, in that tab order.
class ConventionTest : public testkit::QtAppTest {
 public:
  // Can be called repeatedly: assigning the new form deletes the old one together with its
  // children, and the pointers in edits, page and inner are then replaced. A pointer kept from
  // before a call is dangling afterwards.
  void SetUp() override {
    form = std::make_unique<TFormBase>();
    form->resize(400, 300);
    for (int i = 0; i < 3; ++i) {
      // Qt's default tab order is the order of creation, so this loop makes Edit1 to Edit3 the
      // first three stops; page and its edits are made later and follow them.
      edits[i] = new TMyEdit(form.get());
      edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
      edits[i]->setGeometry(10, 10 + 30 * i, 100, 21);
    }
    page = new TFormBase(form.get());
    page->setGeometry(150, 10, 200, 100);
    for (int i = 0; i < 2; ++i) {
      inner[i] = new TMyEdit(page);
      inner[i]->setObjectName(QStringLiteral("Inner%1").arg(i + 1));
      inner[i]->setGeometry(10, 10 + 30 * i, 100, 21);
    }
    // Has to come after the last control is made: until these steps have run, a control fires no
    // events and does not show its disabled colour.
    Run_Loaded_Steps(form.get());
    // The focus tests need an active window, because QApplication::focusWidget() reports the focus
    // of the active one.
    ASSERT_TRUE(testkit::Show_Active(form.get()));
  }

  // A failed ASSERT leaves only this function, not the caller, so a test that goes on after it may
  // report further failures.
  void Focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), w);
  }
  QString Focused() const {
    QWidget* w = QApplication::focusWidget();
    return w != nullptr ? w->objectName() : QStringLiteral("(none)");
  }

  // Belongs to the fixture and not to SetUp, so its beep count runs on over all rows of a table
  // unless a test resets it. Being declared before form, it is destroyed after it.
  testkit::ScopedFakeDialogs dialogs;
  std::unique_ptr<TFormBase> form;
  // The form owns these widgets through Qt's parent link, so they must not be deleted here.
  TMyEdit* edits[3] = {};
  TFormBase* page = nullptr;
  TMyEdit* inner[2] = {};
};

// The setup gets the whole fixture, not one edit, because some rows configure a second control,
// such as the target of Enter. focused_after is an object name.
struct MoveCase {
  const char* name;
  std::function<void(ConventionTest&)> setup;  // also chooses the start
  int key;
  Qt::KeyboardModifiers modifiers;
  const char* focused_after;
};

// Moves wrap inside the form a field belongs to: Enter in Inner2 leads to Inner1 and not back to
// Edit1. The outer form's order runs on into the embedded one, so Up in Edit1 wraps to Inner2 and
// Enter in Edit3 reaches Inner1.
TEST_F(ConventionTest, KeysMoveTheFocusAlongTheFormsTabOrder) {
  int enter_events = 0;
  const MoveCase cases[] = {
      {"Down moves on", [](ConventionTest& t) { t.Focus(t.edits[0]); }, Qt::Key_Down, {}, "Edit2"},
      {"Up in the first wraps to the last tab stop", [](ConventionTest& t) { t.Focus(t.edits[0]); }, Qt::Key_Up, {},
       "Inner2"},
      {"updown_down keeps Up in the edit",
       [](ConventionTest& t) {
         t.edits[1]->SetUpDownType(updown_down);
         t.Focus(t.edits[1]);
       },
       Qt::Key_Up, {}, "Edit2"},
      {"Shift switches the arrows off", [](ConventionTest& t) { t.Focus(t.edits[0]); }, Qt::Key_Down,
       Qt::ShiftModifier, "Edit1"},
      {"Ctrl switches the arrows off", [](ConventionTest& t) { t.Focus(t.edits[1]); }, Qt::Key_Up,
       Qt::ControlModifier, "Edit2"},
      {"Alt switches the arrows off", [](ConventionTest& t) { t.Focus(t.edits[1]); }, Qt::Key_Up, Qt::AltModifier,
       "Edit2"},
      {"Backspace in an empty edit with AutoLeft moves back, also with UpDown off",
       [](ConventionTest& t) {
         // The edit is empty, so the caret is at the start with nothing to delete. The next row
         // has the same settings but presses Left and stays: UpDown off stops the arrow, not
         // Backspace.
         t.edits[1]->SetAutoLeft(true);
         t.edits[1]->SetUpDown(false);
         t.Focus(t.edits[1]);
       },
       Qt::Key_Backspace, {}, "Edit1"},
      {"Left at the start with UpDown off stays",
       [](ConventionTest& t) {
         t.edits[1]->SetAutoLeft(true);
         t.edits[1]->SetUpDown(false);
         t.Focus(t.edits[1]);
       },
       Qt::Key_Left, {}, "Edit2"},
      {"Left at the start with AutoLeft moves back",
       [](ConventionTest& t) {
         t.edits[1]->SetText("ab");
         t.edits[1]->SetAutoLeft(true);
         t.Focus(t.edits[1]);
         t.edits[1]->setCursorPosition(0);
       },
       Qt::Key_Left, {}, "Edit1"},
      {"Right before trailing blanks moves on with trim_str_right",
       [](ConventionTest& t) {
         t.edits[1]->SetText("abc ");
         // With the trailing blank trimmed, the text "abc " ends at 3, so a caret at 3 is at the
         // end and Right may leave.
         t.edits[1]->SetHowToTrim(trim_str_right);
         t.edits[1]->SetAutoRight(true);
         // Gives Edit3 some text so that the later check for a caret at 0 says something: in an
         // empty edit it could be nowhere else.
         t.edits[2]->SetText("xyz");
         t.Focus(t.edits[1]);
         t.edits[1]->setCursorPosition(3);
       },
       Qt::Key_Right, {}, "Edit3"},
      {"Right before trailing blanks stays without trimming",
       [](ConventionTest& t) {
         t.edits[1]->SetText("abc ");
         t.edits[1]->SetAutoRight(true);
         t.Focus(t.edits[1]);
         // Nothing is trimmed here, so the end is at 4 and Right from 3 is an ordinary caret step.
         t.edits[1]->setCursorPosition(3);
       },
       Qt::Key_Right, {}, "Edit2"},
      {"Enter moves on", [](ConventionTest& t) { t.Focus(t.edits[0]); }, Qt::Key_Return, {}, "Edit2"},
      {"Enter goes to ByPressedEnter",
       [](ConventionTest& t) {
         t.edits[0]->SetByPressedEnter(t.edits[2]);
         t.Focus(t.edits[0]);
       },
       Qt::Key_Return, {}, "Edit3"},
      {"a disabled ByPressedEnter moves on instead",
       [](ConventionTest& t) {
         t.edits[0]->SetByPressedEnter(t.edits[2]);
         // A disabled target is passed over and Enter falls back to the tab order, which gives
         // Edit2.
         t.edits[2]->setEnabled(false);
         t.Focus(t.edits[0]);
       },
       Qt::Key_Return, {}, "Edit2"},
      {"ByPressedEnterEvent wins over ByPressedEnter",
       [&enter_events](ConventionTest& t) {
         t.edits[0]->SetByPressedEnter(t.edits[2]);
         // The target is set as well, so the focus staying in Edit1 shows that the handler
         // replaces the move and does not just precede it.
         t.edits[0]->ByPressedEnterEvent = [&enter_events](QObject*) { enter_events++; };
         t.Focus(t.edits[0]);
       },
       Qt::Key_Return, {}, "Edit1"},
      {"EnterAsTab off leaves Enter to the edit",
       [](ConventionTest& t) {
         t.edits[0]->SetEnterAsTab(false);
         t.Focus(t.edits[0]);
       },
       Qt::Key_Return, {}, "Edit1"},
      {"Enter in the last field of the embedded form stays in its tab order",
       [](ConventionTest& t) { t.Focus(t.inner[1]); }, Qt::Key_Return, {}, "Inner1"},
      {"Enter in the last field of the form goes into the embedded one",
       [](ConventionTest& t) { t.Focus(t.edits[2]); }, Qt::Key_Return, {}, "Inner1"},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh form for each row
    c.setup(*this);
    enter_events = 0;
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(c.key), c.modifiers);
    EXPECT_EQ(Focused(), QString::fromLatin1(c.focused_after));
    // rfind with position 0 tests for a prefix. The extra checks are tied to the row's name, so
    // they stop running if the start of that name is changed.
    if (std::string(c.name).rfind("ByPressedEnterEvent", 0) == 0) {
      EXPECT_EQ(enter_events, 1);
    }
    if (std::string(c.name).rfind("Right before trailing blanks moves", 0) == 0) {
      // A field entered with Right starts with its caret at the left end and nothing selected, so
      // the caret seems to run on from one field into the next.
      EXPECT_EQ(edits[2]->cursorPosition(), 0);
      EXPECT_FALSE(edits[2]->hasSelectedText());
    }
  }
  // The count was never reset, so this covers every row above: no key press in the table may beep.
  EXPECT_EQ(dialogs.fake.beeps, 0);
}

// typed is sent one character at a time, and beeps counts only what that typing causes.
struct TypingCase {
  const char* name;
  std::function<void(TMyEdit&)> setup;
  QString text;
  int caret;
  QString typed;
  QString text_after;
  int beeps;
};

TEST_F(ConventionTest, TypedCharactersAreConvertedFilteredAndRefused) {
  const TypingCase cases[] = {
      {"ch_Greek turns a into capital alpha", [](TMyEdit& e) { e.SetLang_Type(ch_Greek); }, "", 0, "a",
       QString::fromUtf8("Α"), 0},
      {"CharsToAccept then refuses the alpha with one beep",
       [](TMyEdit& e) {
         e.SetLang_Type(ch_Greek);
         // The accepted A is the Latin letter, while the a has already become a Greek alpha when
         // the filter sees it. Conversion thus comes before filtering, and the list has to name
         // characters as they are after conversion.
         e.SetCharsToAccept("ABCDEF");
       },
       "", 0, "a", "", 1},
      {"CharsToReject refuses its characters", [](TMyEdit& e) { e.SetCharsToReject("xy"); }, "ab", 2, "xz", "abz",
       1},
      {"a second decimal point beeps", [](TMyEdit& e) { e.SetAsNumericInput(true); }, "12.5", 4, ".", "12.5", 1},
      {"a minus inside the number is dropped without a beep", [](TMyEdit& e) { e.SetAsNumericInput(true); },
       "12.5", 2, "-", "12.5", 0},
      {"a minus at the start is taken once", [](TMyEdit& e) { e.SetAsNumericInput(true); }, "12", 0, "-", "-12",
       0},
      {"a plus at the start of a signed number is dropped", [](TMyEdit& e) { e.SetAsNumericInput(true); }, "-12",
       0, "+", "-12", 0},
      {"the thousand separator types the decimal separator", [](TMyEdit& e) { e.SetAsNumericInput(true); }, "12",
       2, ",", "12.", 0},
      {"digits only: a letter beeps and Backspace still works",
       [](TMyEdit& e) { e.SetCharsToAccept("0123456789"); }, "12", 2, "a\b", "1", 1},
      {"Escape without a handler changes nothing", [](TMyEdit&) {}, "ab", 2, "\x1b", "ab", 0},
      {"ch_English turns Greek into Latin, capitals with an upper-case edit",
       [](TMyEdit& e) {
         e.SetLang_Type(ch_English);
         // The theta becomes a Latin u and the upper-case edit then makes it U; the plain a is
         // raised to A in the same way. The next row leaves the case setting out and gets u.
         e.SetCharCase(ecUpperCase);
       },
       "", 0, QString::fromUtf8("θa"), "UA", 0},
      {"ch_English keeps small letters small", [](TMyEdit& e) { e.SetLang_Type(ch_English); }, "", 0,
       QString::fromUtf8("θ"), "u", 0},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TMyEdit& e = *edits[0];
    c.setup(e);
    e.SetText(c.text);
    Focus(&e);
    // Typing over a selection would replace it, so the selection is cleared and the caret set
    // after the focus has arrived.
    e.deselect();
    e.setCursorPosition(c.caret);
    // The fake outlives SetUp, so the beeps of earlier rows have to be cleared.
    dialogs.fake.beeps = 0;
    for (QChar ch : c.typed) {
      // Backspace and Escape stand in the string as control characters and are sent as real keys,
      // since the edit acts on the key and not on a character.
      if (ch == QLatin1Char('\b')) QTest::keyClick(&e, Qt::Key_Backspace);
      else if (ch == QChar(0x1b)) QTest::keyClick(&e, Qt::Key_Escape);
      else if (ch.unicode() < 128) QTest::keyClick(&e, ch.toLatin1());
      else {
        // A letter of the Greek keyboard (QTest types only ASCII).
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once and does not take ownership, so an event on the stack will
        // do.
        QCoreApplication::sendEvent(&e, &press);
      }
    }
    EXPECT_EQ(e.Text(), c.text_after);
    EXPECT_EQ(dialogs.fake.beeps, c.beeps);
  }
}

// Steps through one edit's life: entered, left, disabled and enabled again. Each step relies on
// the colours set before it.
TEST_F(ConventionTest, FocusEnableAndDisableColours) {
  TMyEdit& e = *edits[1];
  int enabled = 0;
  int disabled = 0;
  e.OnEnabled = [&](QObject* sender) {
    EXPECT_EQ(sender, &e);
    enabled++;
  };
  e.OnDisabled = [&](QObject*) { disabled++; };

  Focus(&e);
  EXPECT_EQ(e.Color(), clYellow);
  EXPECT_EQ(e.FontColor(), clBlack);
  // Color() gives only the convention's own value; the palette shows that it has reached the
  // widget.
  EXPECT_EQ(e.palette().color(QPalette::Base), QColor(255, 255, 0));
  Focus(edits[0]);
  EXPECT_EQ(e.Color(), clWhite);

  e.SetDisabledColor(clSilver);
  e.SetChangeColors(false);
  e.setEnabled(false);
  EXPECT_EQ(disabled, 1);
  EXPECT_EQ(e.Color(), clSilver);  // whatever ChangeColors says
  // Set while the edit is disabled and therefore seen only after enabling, when the leave colour
  // is applied because the focus is in another edit.
  e.SetLeaveColor(clAqua);
  e.setEnabled(true);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(e.Color(), clAqua);

  // A parent's state is not the control's own: no events.
  page->setEnabled(false);
  page->setEnabled(true);
  // clWindow shows that neither the disabled nor the leave colour was applied, although the edit
  // was unusable in between.
  EXPECT_EQ(inner[0]->Color(), clWindow);

  // While its window builds it, a control fires nothing.
  TFormBase other;
  // The handlers are set before Run_Loaded_Steps on purpose, so a premature event would be
  // counted.
  auto* fresh = new TMyEdit(&other);
  int fresh_events = 0;
  fresh->OnDisabled = [&](QObject*) { fresh_events++; };
  fresh->OnHide = [&](QObject*) { fresh_events++; };
  fresh->setEnabled(false);
  fresh->setVisible(false);
  Run_Loaded_Steps(&other);
  EXPECT_EQ(fresh_events, 0);
  EXPECT_EQ(fresh->Color(), clWhite);  // its disabled colour, applied once loaded
  // The window itself is never shown, so OnHide follows the control's own setVisible calls and not
  // what is on screen.
  fresh->setVisible(true);
  fresh->setVisible(false);
  EXPECT_EQ(fresh_events, 1);  // OnHide only; OnShow has no handler
}

TEST_F(ConventionTest, FrameGrowsByThePenWidthAndFollowsTheControl) {
  // A local object with a parent: its destructor takes it out of the form's children, so the form
  // does not delete it again. The frame is declared later and so is destroyed before the control
  // it marks.
  QWidget control(form.get());
  control.setGeometry(10, 10, 100, 21);
  control.show();
  TShapeFrame frame(&control);
  frame.SetShape1_PenWidth(4);
  // The frame lies outside the control by the pen width on each side: 10 - 4 = 6, 100 + 2 * 4 =
  // 108 and 21 + 2 * 4 = 29.
  EXPECT_EQ(frame.geometry(), QRect(6, 6, 108, 29));
  control.move(20, 30);
  EXPECT_EQ(frame.geometry(), QRect(16, 26, 108, 29));

  EXPECT_FALSE(frame.isVisible());
  // The frame shows only when it is both allowed by Shape1_Visible and marked, so either setting
  // alone leaves it hidden.
  frame.SetShape1_Visible(true);
  EXPECT_FALSE(frame.isVisible());  // nothing to mark yet
  frame.SetMarked(true);
  EXPECT_TRUE(frame.isVisible());
  frame.SetShape1_PenColor(clRed);
  const QImage image = form->grab().toImage();
  // The left line covers x 16 to 19, just before the control at 20, and the frame spans y 26 to
  // 54, so (17, 40) is well inside the line.
  EXPECT_EQ(image.pixelColor(17, 40), QColor(255, 0, 0));  // the left edge of the frame
}

}  // namespace
}  // namespace zento

namespace zento {
namespace {

// A check box and a combo box carrying the convention with their variants, as the
// library's own check boxes and combo box do.
class TTestCheckBox : public QCheckBox, public TInputConvention {
 public:
  // QCheckBox is the first base and is built before TInputConvention receives this, so the pointer
  // already refers to a working widget. The variant comes from a static function because it is
  // needed before the object is complete.
  explicit TTestCheckBox(QWidget* parent) : QCheckBox(parent), TInputConvention(this, Variant_Of_Check_Box()) {}
  static TConventionVariant Variant_Of_Check_Box() {
    TConventionVariant v;
    v.has_text = false;
    v.text_rules = false;
    v.has_enter_target = false;
    v.arrows_need_enabled = true;
    v.escape_consumed = false;
    return v;
  }

 protected:
  // The convention sees the key first, and QCheckBox gets only what Convention_Key has not taken
  // by returning true.
  void keyPressEvent(QKeyEvent* event) override {
    QString text;
    if (!Convention_Key(event, &text)) QCheckBox::keyPressEvent(event);
  }
};

class TTestComboBox : public QComboBox, public TInputConvention {
 public:
  // The lambda is called on the spot to fill in the variant, because the base needs it in the
  // initializer list.
  explicit TTestComboBox(QWidget* parent) : QComboBox(parent), TInputConvention(this, [] {
                                              TConventionVariant v;
                                              v.has_text = false;
                                              v.combo_box = true;
                                              return v;
                                            }()) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QString text;
    if (Convention_Key(event, &text)) return;
    // Runs only for keys the convention has left alone. If the key comes back unchanged, the
    // original event goes on; otherwise a new event with the other key makes QComboBox step
    // through its items, since a QKeyEvent's key is fixed once it is made.
    const int key = Combo_Arrow_Key(event);
    if (key == event->key()) {
      QComboBox::keyPressEvent(event);
      return;
    }
    QKeyEvent stepped(event->type(), key, event->modifiers());
    QComboBox::keyPressEvent(&stepped);
  }
};

TEST_F(ConventionTest, VariantsOfCheckBoxAndComboBox) {
  auto* check = new TTestCheckBox(form.get());
  check->setObjectName("Check1");
  auto* combo = new TTestComboBox(form.get());
  combo->setObjectName("Combo1");
  combo->addItems({"a", "b"});
  // Children added to a form that is already visible stay hidden until shown, and a hidden control
  // cannot take the focus.
  check->show();
  combo->show();
  Run_Loaded_Steps(form.get());

  // A check box moves on Right at once (no caret) and hands Escape on after its handler.
  check->SetAutoRight(true);
  int escapes = 0;
  check->ByPressedEscapeEvent = [&](QObject*) { escapes++; };
  Focus(check);
  // Built by hand, since keyClick would not let the test read the accepted flag afterwards.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  QCoreApplication::sendEvent(check, &escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_FALSE(escape.isAccepted());  // left to the control, which ignores it
  QTest::keyClick(check, Qt::Key_Right);
  EXPECT_EQ(Focused(), "Combo1");

  // Left and Right step through the combo box's items; it posts its moves: the focus
  // moves once the key handling is over.
  QTest::keyClick(combo, Qt::Key_Right);
  EXPECT_EQ(combo->currentIndex(), 1);
  QTest::keyClick(combo, Qt::Key_Left);
  EXPECT_EQ(combo->currentIndex(), 0);
  // Lets any posted move run first; without this the unchanged focus would prove nothing about
  // Left and Right.
  QCoreApplication::processEvents();
  EXPECT_EQ(Focused(), "Combo1");
  QTest::keyClick(combo, Qt::Key_Up);
  // Checked before the event loop runs, to show that the move is only posted; after
  // processEvents() the focus has gone to the check box, the previous tab stop.
  EXPECT_EQ(Focused(), "Combo1");
  QCoreApplication::processEvents();
  EXPECT_EQ(Focused(), "Check1");
  EXPECT_EQ(combo->currentIndex(), 0);
}

class TTestListBox : public QListWidget, public TInputConvention {
 public:
  // Only changes and the loss of focus are passed to the convention here; keys go straight to
  // QListWidget.
  explicit TTestListBox(QWidget* parent) : QListWidget(parent), TInputConvention(this, [] {
                                             TConventionVariant v;
                                             v.has_text = false;
                                             v.has_updown_type = false;
                                             v.move_from_active_control = true;
                                             v.escape_consumed = false;
                                             v.list_box_colors = true;
                                             return v;
                                           }()) {}

 protected:
  // The base class handles the change first, so the convention's colours are applied last.
  void changeEvent(QEvent* event) override {
    QListWidget::changeEvent(event);
    Convention_Change(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Convention_Focus_Out();
    QListWidget::focusOutEvent(event);
  }
};

// The disabled state replaces the red font with clWindowText. On enabling, ChangeColors decides:
// off gives the enter colours yellow and black, on gives the leave colour white. The handlers
// count any call, so the final 0 covers both rounds.
TEST_F(ConventionTest, ListBoxColoursHaveNoEventsAndShowEnterColoursWithoutChangeColors) {
  auto* list = new TTestListBox(form.get());
  list->setObjectName("List1");
  Run_Loaded_Steps(form.get());
  int events = 0;
  list->OnDisabled = [&](QObject*) { events++; };
  list->OnEnabled = [&](QObject*) { events++; };
  list->SetDisabledColor(clBtnFace);
  list->SetFontColor(clRed);

  list->setEnabled(false);
  EXPECT_EQ(list->Color(), clBtnFace);
  EXPECT_EQ(list->FontColor(), clWindowText);
  list->SetChangeColors(false);
  list->setEnabled(true);
  EXPECT_EQ(list->Color(), clYellow);
  EXPECT_EQ(list->FontColor(), clBlack);
  list->SetChangeColors(true);
  // Disables and enables once more because the colours are chosen on enabling, now with
  // ChangeColors on.
  list->setEnabled(false);
  list->setEnabled(true);
  EXPECT_EQ(list->Color(), clWhite);
  EXPECT_EQ(events, 0);
}

TEST_F(ConventionTest, BoldCursorIsAsWideAsTheAverageCharacter) {
  TMyEdit& e = *edits[0];
  e.SetBoldCursor(true);
  Focus(&e);
  // The width is asked from the edit's own style with the edit passed along, which is the way a
  // widget learns how wide to draw its caret.
  EXPECT_EQ(e.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &e), Font_Avg_Char_Size(e.font()).x());
  // Guards the comparison above: with an average width of 1 a thin caret would pass as a bold one.
  EXPECT_GT(Font_Avg_Char_Size(e.font()).x(), 1);
  e.SetBoldCursor(false);
  // Switched off, the width falls back to the style's own, for which up to 2 pixels are allowed.
  EXPECT_LE(e.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &e), 2);
}

}  // namespace
}  // namespace zento
