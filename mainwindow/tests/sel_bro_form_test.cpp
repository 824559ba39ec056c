// The bulk clean/dirty choice: what OK answers for each group and state, Enter and Escape
// at any control, and its texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include "components/my_custom_list_box.h"
#include "components/my_label.h"
#include "components/rx_speed_button.h"
#include "core/events/language.h"
#include "mainwindow/views/sel_bro_form.h"
#include "mainwindow/views/sel_bro_logic.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class SelBroFormTest : public testkit::QtAppTest {
 protected:
  void TearDown() override { Set_Language(LANG_ENGLISH); }

  // Shows the choice over the owner; while it is open, act runs on it (the modal window).
  int Choose(const std::function<void(TForm_Sel_Bro&)>& act) {
    QTimer::singleShot(0, [act] {
      auto* form = dynamic_cast<TForm_Sel_Bro*>(QApplication::activeModalWidget());
      if (!form) {
        ADD_FAILURE() << "the choice is not open";
        return;
      }
      act(*form);
    });
    return Show_Sel_Bro(&owner_, QRect(10, 10, 80, 20));
  }
  static void Key(TForm_Sel_Bro& form, QWidget* at, int key) {
    at->setFocus();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(at, &press);
    (void)form;
  }

  QWidget owner_;
};

TEST_F(SelBroFormTest, OkAnswersTheGroupAndThe256OfCleanEscapeAnswersMinusOne) {
  struct ChoiceCase {
    int group;
    int state;
    int result;
  };
  for (const ChoiceCase c : {ChoiceCase{0, 0, 1}, ChoiceCase{1, 0, 2}, ChoiceCase{2, 0, 3}, ChoiceCase{0, 1, 257},
                             ChoiceCase{1, 1, 258}, ChoiceCase{2, 1, 259}}) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(Sel_Bro_Result(c.group, c.state), c.result);
    const int chosen = Choose([c](TForm_Sel_Bro& form) {
      form.L->SetItemIndex(c.group);
      form.ComboBox1->setCurrentIndex(c.state);
      form.OkBtn->click();
    });
    EXPECT_EQ(chosen, c.result);
  }

  // "2. not Rented" + "clean" by the keyboard: Enter in the list is OK
  EXPECT_EQ(Choose([](TForm_Sel_Bro& form) {
              form.L->SetItemIndex(1);
              form.ComboBox1->setCurrentIndex(1);
              Key(form, form.L, Qt::Key_Return);
            }),
            Sel_Bro_Vacant + Sel_Bro_Clean);
  // each time the state starts at "dirty": the same choice again without touching it
  EXPECT_EQ(Choose([](TForm_Sel_Bro& form) { Key(form, form.L, Qt::Key_Enter); }), Sel_Bro_Vacant);
  // Escape anywhere cancels, also after something was chosen
  for (const int at : {0, 1}) {
    EXPECT_EQ(Choose([at](TForm_Sel_Bro& form) {
                form.ComboBox1->setCurrentIndex(1);
                Key(form, at == 0 ? static_cast<QWidget*>(form.ComboBox1) : static_cast<QWidget*>(form.L),
                    Qt::Key_Escape);
              }),
              Sel_Bro_Cancelled);
  }
  EXPECT_EQ(Choose([](TForm_Sel_Bro& form) { form.CancelBtn->click(); }), Sel_Bro_Cancelled);
}

TEST_F(SelBroFormTest, TheTextsAreEnglishGreekOrGerman) {
  struct TextCase {
    uint8_t language;
    const char* label1;
    const char* second_group;
    const char* clean;
    const char* ok;
  };
  for (const TextCase& c : {TextCase{LANG_ENGLISH, " Set", "2. not Rented", "clean", "Select"},
                            TextCase{LANG_GREEK, "Να γίνουν", "2. Ανοίκιαστα", "καθαρά", "Επιλογή"},
                            TextCase{LANG_GERMAN, "Zimmerstatus", "2. Frei", "Sauber", "Auswahl"}}) {
    SCOPED_TRACE(static_cast<int>(c.language));
    Set_Language(c.language);
    Choose([c](TForm_Sel_Bro& form) {
      EXPECT_EQ(form.Label1->text(), QString::fromUtf8(c.label1));
      EXPECT_EQ(form.L->count(), 3);
      EXPECT_EQ(form.L->item(1)->text(), QString::fromUtf8(c.second_group));
      EXPECT_EQ(form.ComboBox1->itemText(1), QString::fromUtf8(c.clean));
      EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
      EXPECT_EQ(form.OkBtn->Caption(), QString::fromUtf8(c.ok));
      // the state combo stands 2 pixels right of Label1's text, whatever its length
      EXPECT_EQ(form.ComboBox1->x(), form.Label1->x() + form.Label1->width() + 2);
      form.CancelBtn->click();
    });
  }
}

}  // namespace
}  // namespace zento
