/*
 * Types keys into a number edit on a live form and reads back its text, value and events.
 * Keystrokes are filtered as they arrive, a refused one beeps into the fake dialogs, and the text
 * is rewritten from the value when the focus moves to the second edit. The fixture therefore loads
 * and shows the form before it gives the edit the focus.
 */
#include "components/my_cur_edit.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTest>

#include <memory>

#include "components/form_base.h"
#include "components/my_edit.h"
#include "platform/format_settings.h"
#include "testkit/fakes/fake_dialogs.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class MyCurEditTest : public testkit::QtAppTest {
 protected:
  void SetUp() override {
    form = std::make_unique<TFormBase>();
    edit = new TMyCurEdit(form.get());
    edit->setObjectName("CurEdit1");
    edit->setGeometry(10, 10, 100, 21);
    other = new TMyEdit(form.get());
    other->setObjectName("Edit1");
    other->setGeometry(10, 40, 100, 21);
    Run_Loaded_Steps(form.get());
    ASSERT_TRUE(testkit::Show_Active(form.get()));
    edit->setFocus();
  }

  void Type(const char* keys) {
    for (const char* k = keys; *k != 0; ++k) QTest::keyClick(edit, *k);
  }

  testkit::ScopedFakeDialogs dialogs;
  std::unique_ptr<TFormBase> form;
  TMyCurEdit* edit = nullptr;
  TMyEdit* other = nullptr;
};

TEST_F(MyCurEditTest, MinusOnlyWithAllowNegatives) {
  Type("-5");
  // The minus is refused with one beep and the 5 still gets in, so a refused key does not stop the
  // typing.
  EXPECT_EQ(edit->text(), "5");
  EXPECT_EQ(dialogs.fake.beeps, 1);

  edit->SetAllow_Negatives(true);
  edit->setCursorPosition(0);
  Type("-");
  EXPECT_EQ(edit->text(), "-5");
}

TEST_F(MyCurEditTest, TheThousandSeparatorEntersTheDecimalSeparator) {
  // German settings swap the two signs: the dot is the thousand separator, and typing it enters
  // the comma.
  ScopedFormatSettings german(QLocale(QLocale::German, QLocale::Germany));
  Type("5.2");
  EXPECT_EQ(edit->text(), "5,2");
  EXPECT_EQ(dialogs.fake.beeps, 0);
}

TEST_F(MyCurEditTest, LeavingRewritesTheTextFromTheValue) {
  edit->SetDecimalPlaces(2);
  edit->SetZeroEmpty(true);
  Type("5.50");
  EXPECT_EQ(edit->text(), "5.50");
  other->setFocus();
  // The value 5.5 has no trailing zero to show, so 5.50 comes back shorter even with two decimal
  // places set.
  EXPECT_EQ(edit->text(), "5.5");
  EXPECT_DOUBLE_EQ(edit->Value(), 5.5);

  edit->setFocus();
  edit->selectAll();
  Type("0");
  other->setFocus();
  EXPECT_EQ(edit->text(), "");
  // No focus change follows, so the setter itself has to rewrite the text from the value.
  edit->SetZeroEmpty(false);
  EXPECT_EQ(edit->text(), "0");
}

TEST_F(MyCurEditTest, EscapeEventAndStateEvents) {
  int escapes = 0;
  edit->ByPressedEscapeEvent = [&](QObject* sender) {
    EXPECT_EQ(sender, edit);
    escapes++;
  };
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(escapes, 1);

  int shows = 0;
  int hides = 0;
  edit->OnShow = [&](QObject*) { shows++; };
  edit->OnHide = [&](QObject*) { hides++; };
  edit->setVisible(false);
  edit->setVisible(true);
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(shows, 1);

  other->setFocus();
  edit->SetLeaveParentColor(true);
  edit->setEnabled(false);
  EXPECT_EQ(edit->Color(), clWhite);
  edit->setEnabled(true);  // back to the parent's colour, as the plain edits do
  EXPECT_EQ(edit->Color(), From_QColor(form->palette().color(form->backgroundRole())));
}

}  // namespace
}  // namespace zento
