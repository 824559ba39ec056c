/*
 * Checks a line edit inside a form: what a read gives back against what the field shows, which
 * changes call a handler, and where the caret lands. Each test starts from a fresh edit that
 * belongs to the form. The handlers are lambdas counting in locals of the test, so a call shows up
 * as a number beside the text it left.
 */
#include "components/my_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "components/form_base.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class MyEditTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    edit = new TMyEdit(&form);
    edit->setObjectName("Edit1");
    Run_Loaded_Steps(&form);
  }

  // Declared before the form, so the fakes are in place before it is built and go only after it is
  // destroyed.
  testkit::ScopedFakeDialogs dialogs;
  TFormBase form;
  TMyEdit* edit = nullptr;
};

TEST_F(MyEditTest, TrimmedTextIsReadWhileTheFieldKeepsTheBlanks) {
  edit->SetHowToTrim(trim_str_both);
  edit->SetText(" AB ");
  EXPECT_EQ(edit->Text(), "AB");
  EXPECT_EQ(edit->displayText(), " AB ");
  edit->SetHowToTrim(trim_str_left);
  EXPECT_EQ(edit->Text(), "AB ");
}

TEST_F(MyEditTest, TextNoEventCallsNoHandlerAndLeavesItAttached) {
  int changes = 0;
  edit->OnChange = [&](QObject*) {
    changes++;
    throw std::logic_error("must not run");  // a handler that fails if it is called
  };
  edit->SetTextNoEvent("quiet");
  EXPECT_EQ(edit->Text(), "quiet");
  EXPECT_EQ(changes, 0);
  ASSERT_TRUE(static_cast<bool>(edit->OnChange));

  // SetText does fire OnChange, so the throwing handler has to be replaced before the next write.
  edit->OnChange = [&](QObject* sender) {
    EXPECT_EQ(sender, edit);
    changes++;
  };
  edit->SetText("loud");
  EXPECT_EQ(changes, 1);
}

TEST_F(MyEditTest, PasteFollowsAllowPasteAndFiresOnPaste) {
  int pastes = 0;
  edit->OnPaste = [&](QObject*) { pastes++; };
  QApplication::clipboard()->setText("pasted");
  form.show();
  edit->setFocus();

  edit->SetAllow_Paste(false);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  // The shortcut and the direct call are two ways in, and both have to leave the text and the
  // counter alone.
  edit->PasteFromClipboard();
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(pastes, 0);

  edit->SetAllow_Paste(true);
  QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "pasted");
  EXPECT_EQ(pastes, 1);

  int cuts = 0;
  int undos = 0;
  edit->OnCut = [&](QObject*) { cuts++; };
  edit->OnUndo = [&](QObject*) { undos++; };
  edit->selectAll();
  edit->CutToClipboard();
  EXPECT_EQ(edit->Text(), "");
  EXPECT_EQ(cuts, 1);
  edit->Undo();
  EXPECT_EQ(edit->Text(), "pasted");
  EXPECT_EQ(undos, 1);

  int clears = 0;
  edit->OnClear = [&](QObject*) { clears++; };
  edit->setSelection(0, 3);
  edit->ClearSelection();
  EXPECT_EQ(edit->Text(), "ted");
  edit->setCursorPosition(0);
  edit->ClearSelection();  // nothing selected: nothing goes
  EXPECT_EQ(edit->Text(), "ted");
  // The handler runs even when there is nothing to remove: one call took "pas", the other nothing,
  // and both count.
  EXPECT_EQ(clears, 2);
}

TEST_F(MyEditTest, MaskedTextKeepsItsPlacesAndTheCaretGoesToTheEnd) {
  edit->SetEditMask("00:00;1; ");
  edit->SetText("12:3 ");
  EXPECT_EQ(edit->Text(), "12:3 ");
  EXPECT_EQ(edit->EditMask(), "00:00;1; ");

  TMyEdit* plain = new TMyEdit(&form);
  plain->setObjectName("Edit2");
  plain->SetAutoSelect(false);
  plain->SetText("abc");
  ASSERT_TRUE(testkit::Show_Active(&form));
  // Puts the caret away from the end, so that a 3 afterwards can only come from gaining the focus.
  plain->setCursorPosition(0);
  plain->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(plain->cursorPosition(), 3);
  EXPECT_FALSE(plain->hasSelectedText());
}

}  // namespace
}  // namespace zento
