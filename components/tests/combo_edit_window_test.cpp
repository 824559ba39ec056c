/*
 * Tests the edits that carry a button: one that opens a popup, and one that asks for a file name.
 * Keys go straight to the edit, which stays in charge while its popup is open: it passes its text
 * to the popup on opening, and takes the popup's value back only when the popup is accepted. The
 * file-name tests run against fake dialogs that record each call and hand back prepared answers.
 * Window position and focus matter to the popup tests, so the form is shown, activated and given
 * time to settle first.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QScreen>
#include <QTemporaryDir>

#include "components/custom_combo_edit.h"
#include "components/edit_button.h"
#include "components/filename_edit.h"
#include "components/form_base.h"
#include "components/loading_state.h"
#include "components/popup_window.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

// Both events are sent to the target directly, whatever has the focus, so the release reaches it
// even when the press moved the focus away. A key that should type a character needs its text as
// well.
void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(target, &release);
}

// Handling one event can post others, as showing and activating a window does, so a single round
// may not be enough.
void Settle() {
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A popup with one text value, 200 x 150.
class TTextPopup : public TPopupWindow {
 public:
  // The height of 150 is counted on where the popup is expected above its edit.
  explicit TTextPopup(QWidget* editor) : TPopupWindow(editor) { resize(200, 150); }
  QVariant GetValue() const override { return value; }
  // Kept apart from value, so a test can tell what the edit passed in from what the popup hands
  // back.
  void SetValue(const QVariant& v) override { written = v; }
  QVariant value{QStringLiteral("picked")};
  QVariant written;
};

class TPopupEdit : public TCustomComboEdit {
 public:
  explicit TPopupEdit(QWidget* parent) : TCustomComboEdit(parent), popup(new TTextPopup(this)) {
    SetPopup(popup);
  }
  TTextPopup* popup;
};

// A form with a popup edit between two plain fields, shown and loaded.
class ComboEditTest : public testkit::QtAppTest {
 protected:
  // Qt's focus chain follows the order in which the children are made, so before, edit and after
  // must be created in that order for the tests that move the focus.
  void SetUp() override {
    form.resize(300, 120);
    before = new QLineEdit(&form);
    edit = new TPopupEdit(&form);
    edit->setObjectName("ComboEdit");
    edit->setGeometry(10, 40, 120, 24);
    after = new QLineEdit(&form);
    after->move(10, 80);
    Run_Loaded_Steps(&form);
  }

  void Show_At(QPoint where) {
    form.move(where);
    form.show();
    // Focus goes to a widget only in the active window, so setFocus in the tests depends on this.
    QApplication::setActiveWindow(&form);
    Settle();
  }

  TFormBase form;
  QLineEdit* before = nullptr;
  TPopupEdit* edit = nullptr;
  QLineEdit* after = nullptr;
};

TEST_F(ComboEditTest, AltDownClicksTheButtonAndOpensBelowOrAbove) {
  int clicks = 0;
  edit->OnButtonClick = [&](QObject* sender) {
    EXPECT_EQ(sender, edit);
    ++clicks;
  };
  Show_At({100, 100});
  edit->setFocus();
  edit->setText("typed");
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
  ASSERT_TRUE(edit->GetPopupVisible());
  EXPECT_EQ(edit->popup->written, QVariant("typed"));
  const QPoint edit_on_screen = edit->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(edit->popup->pos().y(), edit_on_screen.y() + edit->height()) << "below the edit";
  EXPECT_TRUE(edit->isReadOnly()) << "the text is locked while the popup is open";
  Press(edit, Qt::Key_Escape);
  EXPECT_FALSE(edit->GetPopupVisible());
  EXPECT_EQ(edit->text(), "typed") << "Escape takes no value";
  EXPECT_FALSE(edit->isReadOnly());

  // Near the bottom of the screen there is no room below: it opens above.
  const QRect screen = edit->screen()->geometry();
  // The edit's lower side is 64 pixels down the form, which itself starts 100 above the screen's
  // end; that leaves about 36 pixels for a popup of 150.
  Show_At({100, screen.bottom() - 100});
  const QPoint low_edit = edit->mapToGlobal(QPoint(0, 0));
  // The window system may place the form elsewhere, so the lack of room is checked before the
  // popup's side is.
  ASSERT_GT(low_edit.y() + edit->height() + 150, screen.bottom());
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(edit->GetPopupVisible());
  EXPECT_EQ(edit->popup->pos().y(), low_edit.y() - 150);
  edit->ClosePopup(false);
}

TEST_F(ComboEditTest, EnterAcceptsThePopupValueOnce) {
  int changes = 0;
  edit->OnChange = [&](QObject*) { ++changes; };
  // Without this the same Enter would also move the focus on, as the next test shows.
  edit->SetEnterAsTab(false);
  Show_At({100, 100});
  edit->setFocus();
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(edit->GetPopupVisible());
  Press(edit, Qt::Key_Return);
  EXPECT_FALSE(edit->GetPopupVisible());
  EXPECT_EQ(edit->text(), "picked");
  EXPECT_TRUE(edit->isModified());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(ComboEditTest, EnterTakesThePopupValueThenMovesOn) {
  Show_At({100, 100});
  edit->setFocus();
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  // EnterAsTab is left at its default here, so one Enter takes the value, closes the popup and
  // moves to the next field.
  Press(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "picked");
  EXPECT_FALSE(edit->GetPopupVisible());
  EXPECT_TRUE(after->hasFocus());
}

TEST_F(ComboEditTest, ArrowsMoveOnlyWithUpDownAndAClosedPopup) {
  Show_At({100, 100});
  edit->setFocus();
  Press(edit, Qt::Key_Down);
  EXPECT_TRUE(edit->hasFocus()) << "UpDown is off in combo edits by default";
  edit->SetUpDown(true);
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(edit->GetPopupVisible());
  Press(edit, Qt::Key_Down);
  EXPECT_TRUE(edit->hasFocus()) << "not while the popup is open";
  // Only once the popup is closed does an arrow leave the edit: the Down before this was kept, the
  // Up after it goes to the field before.
  Press(edit, Qt::Key_Escape);
  Press(edit, Qt::Key_Up);
  EXPECT_TRUE(before->hasFocus());
}

TEST_F(ComboEditTest, AlwaysDropDownOpensOnFocus) {
  const struct {
    bool except_first;
    bool open_first, open_second;
  } cases[] = {{false, true, true}, {true, false, true}};
  for (const auto& c : cases) {
    // Each case needs an edit that has never had the focus, since Always_Except_First treats the
    // first time differently. The pointers now name the new fields; those made earlier remain
    // children of the form.
    SetUp();
    edit->AlwaysDropDown = true;
    edit->Always_Except_First = c.except_first;
    Show_At({100, 100});
    // The focus starts elsewhere, so that giving it to the edit is a real change of focus.
    before->setFocus();
    edit->setFocus();
    EXPECT_EQ(edit->GetPopupVisible(), c.open_first) << "first focus, except first " << c.except_first;
    before->setFocus();
    EXPECT_FALSE(edit->GetPopupVisible()) << "leaving closes it";
    edit->setFocus();
    EXPECT_EQ(edit->GetPopupVisible(), c.open_second) << "second focus, except first " << c.except_first;
    edit->ClosePopup(false);
    form.hide();
    // Removes this case's fields, so they are out of the focus chain when the next case builds its
    // own.
    delete before;
    delete edit;
    delete after;
  }
}

TEST_F(ComboEditTest, ReadOnlyKeepsThePopupAndTheButtonShut) {
  int clicks = 0;
  edit->OnButtonClick = [&](QObject*) { ++clicks; };
  edit->SetReadOnly(true);
  Show_At({100, 100});
  edit->setFocus();
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(edit->GetPopupVisible());
  // This lets the click through to OnButtonClick, but read-only still rules the popup.
  edit->Button_Ignores_ReadOnly = true;
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(edit->GetPopupVisible()) << "a read-only edit opens no popup";
}

TEST_F(ComboEditTest, TheFrameMarksAChangedValue) {
  edit->SetShape1_Visible(true);
  Show_At({100, 100});
  edit->setFocus();
  edit->setText("set by the window");
  EXPECT_FALSE(edit->Shape1()->isVisible()) << "a text set by code is no change";
  Press(edit, Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_TRUE(edit->Shape1()->isVisible()) << "typed";
  // A text set by code also takes away the mark left by typing, so the frame seen at the end can
  // only come from the popup's value.
  edit->setText("");
  EXPECT_FALSE(edit->Shape1()->isVisible());
  Press(edit, Qt::Key_Down, Qt::AltModifier);
  Press(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "picked");
  EXPECT_TRUE(edit->Shape1()->isVisible()) << "taken from the popup";
}

class FilenameEditTest : public testkit::QtAppTest {
 protected:
  testkit::ScopedFakeDialogs dialogs;
};

TEST_F(FilenameEditTest, NameWithABlankIsQuotedAndReadsBackWithout) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("Program Files"));
  const QString name = dir.path() + "/Program Files/a.txt";
  TFilenameEdit edit;
  ASSERT_TRUE(edit.SetFileName(name));
  // The blank in the folder's name brings the quotes, which belong to the shown text only:
  // FileName gives the name without them.
  EXPECT_EQ(edit.text(), '"' + name + '"');
  EXPECT_EQ(edit.FileName(), name);
  EXPECT_FALSE(QFile::exists(name)) << "the edit creates no file";

  // A refused name returns false and is reported through the fake dialogs; the edit keeps the last
  // good one.
  EXPECT_FALSE(edit.SetFileName("a|b"));
  ASSERT_EQ(dialogs.fake.messages().size(), 1);
  EXPECT_TRUE(dialogs.fake.messages()[0].contains("|Invalid file name - a|b|16"))
      << dialogs.fake.messages()[0].toStdString();
  EXPECT_EQ(edit.text(), '"' + name + '"') << "the text stays";

  ASSERT_TRUE(edit.SetFileName(""));
  EXPECT_EQ(edit.text(), "");
}

TEST_F(FilenameEditTest, TheDialogTakesTheNameAndTheNotificationsCanStopIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("My Files"));
  TFilenameEdit edit;
  edit.SetFileName(dir.path() + "/start.txt");
  bool allow = false;
  // Clearing action stops the click before the dialog opens, and then OnAfterDialog is not called
  // either. allow is captured by reference, so the same handler serves both clicks.
  edit.OnBeforeDialog = [&](QObject*, QString& name, bool& action) {
    EXPECT_EQ(name, dir.path() + "/start.txt");
    action = allow;
  };
  QString after_name;
  edit.OnAfterDialog = [&](QObject*, QString& name, bool& action) {
    after_name = name;
    EXPECT_TRUE(action);
  };

  edit.ButtonClicked();
  EXPECT_EQ(dialogs.fake.count("Open_File_Name"), 0) << "stopped before the dialog";
  EXPECT_TRUE(after_name.isEmpty());

  allow = true;
  // The answer has to be waiting before the click, because the dialog is asked and answered within
  // ButtonClicked.
  dialogs.fake.answer(dir.path() + "/My Files/chosen.txt");
  edit.ButtonClicked();
  ASSERT_EQ(dialogs.fake.count("Open_File_Name"), 1);
  const QStringList asked = dialogs.fake.argsOf("Open_File_Name")[0];
  EXPECT_EQ(asked[0], "Browse");
  EXPECT_EQ(asked[1], dir.path()) << "the folder of the name it held";
  EXPECT_EQ(asked[2], dir.path() + "/start.txt");
  EXPECT_EQ(asked[3], "Ολα τα αρχεία (*.*) (*)");
  EXPECT_EQ(after_name, dir.path() + "/My Files/chosen.txt");
  EXPECT_EQ(edit.text(), '"' + dir.path() + "/My Files/chosen.txt\"");
  // The chosen file's folder becomes the new initial folder.
  EXPECT_EQ(edit.InitialDir(), dir.path() + "/My Files");

  // A cancelled dialog leaves the name.
  edit.OnBeforeDialog = nullptr;
  edit.OnAfterDialog = nullptr;
  // No answer is prepared for this click, which the fake treats as a cancelled dialog.
  edit.ButtonClicked();
  EXPECT_EQ(edit.FileName(), dir.path() + "/My Files/chosen.txt");
}

// A file-name edit that takes a drop as the window system hands it over.
class TDropTarget : public TFilenameEdit {
 public:
  using TFilenameEdit::dropEvent;
};

// Names dropped from the desktop are taken as names: nothing is opened or created.
TEST_F(FilenameEditTest, DroppedNamesBecomeTheFileName) {
  const QString first = "/nowhere/Guest List.txt";
  const QString second = "/nowhere/b.txt";
  auto drop = [&](TDropTarget& edit) {
    // The event holds only a pointer to the data, so the data must live until dropEvent returns.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    edit.dropEvent(&event);
  };
  for (bool multiple : {false, true}) {
    TDropTarget edit;
    int drops = 0;
    edit.OnDropFiles = [&](QObject*) { ++drops; };
    // This first drop must be ignored, and not counted either: drops is 1 after the second.
    drop(edit);
    EXPECT_EQ(edit.FileName(), "") << "AcceptFiles is off by default";
    edit.SetAcceptFiles(true);
    edit.SetAllowMultiSelect(multiple);
    drop(edit);
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(edit.text(), '"' + first + '"');
    EXPECT_EQ(edit.FileName(), first);
    // Text and FileName hold the first name in both modes; Files lists them all with multiple
    // selection on, and stays empty with it off.
    EXPECT_EQ(edit.Files(), multiple ? QStringList({first, second}) : QStringList());
  }
  EXPECT_FALSE(QFile::exists(first));
}

}  // namespace
}  // namespace zento
