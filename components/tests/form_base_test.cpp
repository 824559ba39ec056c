#include "components/form_base.h"
#include "components/language_change.h"
#include "components/loading_state.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QVector>

#include "core/events/language.h"
#include "testkit/widgets/qt_app_fixture.h"

namespace zento {
namespace {

class FormBaseTest : public testkit::QtAppTest {};

TEST_F(FormBaseTest, ParentFormIsTheNearestFormAndAnEmbeddedFormCounts) {
  TFormBase window;
  auto* panel = new QWidget(&window);
  auto* outer_field = new QWidget(panel);
  auto* page = new TFormBase(panel);
  auto* inner_panel = new QWidget(page);
  auto* inner_field = new QWidget(inner_panel);

  EXPECT_EQ(Parent_Form_Of(outer_field), &window);
  EXPECT_EQ(Parent_Form_Of(inner_field), page);
  EXPECT_EQ(Parent_Form_Of(page), page);
  EXPECT_EQ(Parent_Form_Of(&window), &window);  // a form is its own form

  QWidget loose;  // a plain top-level widget is a window, and so the form of its children
  auto* child = new QWidget(&loose);
  EXPECT_EQ(Parent_Form_Of(child), &loose);
  QWidget lone_control;  // a control without parents has no form
  EXPECT_EQ(Parent_Form_Of(&lone_control), nullptr);
}

// A control that records its loaded step and what it sees of its window then.
class TRecordingControl : public QWidget, public TLoadingState {
 public:
  TRecordingControl(QWidget* parent, QVector<TRecordingControl*>* order) : QWidget(parent), order_(order) {}

 protected:
  void Loaded() override { order_->push_back(this); }

 private:
  QVector<TRecordingControl*>* order_;
};

TEST_F(FormBaseTest, LoadedStepsRunOnceChildrenFirst) {
  QVector<TRecordingControl*> order;
  TFormBase window;
  auto* first = new TRecordingControl(&window, &order);
  auto* nested = new TRecordingControl(first, &order);
  auto* second = new TRecordingControl(&window, &order);
  EXPECT_TRUE(first->Loading());

  Run_Loaded_Steps(&window);
  EXPECT_EQ(order, (QVector<TRecordingControl*>{first, nested, second}));
  EXPECT_FALSE(second->Loading());

  auto* later = new TRecordingControl(&window, &order);
  Run_Loaded_Steps(&window);  // only the new one
  EXPECT_EQ(order, (QVector<TRecordingControl*>{first, nested, second, later}));
}

class TLanguageWindow : public TFormBase {
 public:
  int changes = 0;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LanguageChange) changes++;
    TFormBase::changeEvent(event);
  }
};

TEST_F(FormBaseTest, SwitchLanguageTellsEveryWindow) {
  TLanguageWindow a;
  TLanguageWindow b;
  Switch_Language(LANG_GREEK);
  EXPECT_EQ(Language_Index, LANG_GREEK);
  EXPECT_EQ(a.changes, 1);
  EXPECT_EQ(b.changes, 1);
  Set_Language(LANG_ENGLISH);
}

}  // namespace
}  // namespace zento
