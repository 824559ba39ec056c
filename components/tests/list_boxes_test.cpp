// The list boxes of the forms: the two-column choice with the arrows moving between
// fields, the item selected once loaded, OnChange while dragging, and the data-aware list
// on integer and text fields with its frame.

#include "components/my_db_list_box.h"

#include <QMouseEvent>

#include "components/tests/db_controls_fixture.h"

namespace zento::test {
namespace {

class ListBoxesTest : public DBControlsTest {};

// The parent owns the list. The object name is what Focused() answers in the tests once the list
// has the focus.
TMyListBox* Two_Column_List(QWidget* parent) {
  auto* list = new TMyListBox(parent);
  list->setObjectName("List");
  list->SetItems({"OXI", "NAI"});
  list->SetColumns(2);
  list->SetStyle(lbOwnerDrawFixed);
  list->setGeometry(10, 50, 120, 22);
  return list;
}

TEST_F(ListBoxesTest, ATwoColumnListStepsWithLeftAndRightAndLeavesWithUpAndDown) {
  TMyListBox* list = Two_Column_List(form.get());
  list->SetUpDown(true);
  int changes = 0;
  list->OnChange = [&](QObject* sender) {
    EXPECT_EQ(sender, list);
    changes++;
  };
  Show_Form();
  list->SetItemIndex(0);
  Focus(list);
  QTest::keyClick(list, Qt::Key_Right);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(Focused(), "List");
  QTest::keyClick(list, Qt::Key_Left);
  EXPECT_EQ(list->ItemIndex(), 0);
  // One change for Right and one for Left. SetItemIndex(0) ran with the handler already assigned,
  // so a call fired by it would make this 3.
  EXPECT_EQ(changes, 2);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Focused(), "After");
  Focus(list);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(Focused(), "Before");
  // Leaving by Down and by Up must not move the selection on the way out.
  EXPECT_EQ(list->ItemIndex(), 0);

  // Without UpDown the arrows are the list's own.
  list->SetUpDown(false);
  Focus(list);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(Focused(), "List");
  EXPECT_EQ(list->ItemIndex(), 1);
}

TEST_F(ListBoxesTest, OpenItemIndexSelectsItsItemOnceTheFormHasLoaded) {
  TMyListBox* list = Two_Column_List(form.get());
  list->SetOpenItemIndex(1);
  // The opening index is only remembered at this point; nothing is selected until the form is
  // shown.
  EXPECT_EQ(list->ItemIndex(), -1);
  Show_Form();
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(list->selectedItems().value(0)->text(), "NAI");
}

TEST_F(ListBoxesTest, DraggingWithTheLeftButtonFiresOnChangeAtEveryMove) {
  auto* list = new TMyListBox(form.get());
  list->SetItems({"one", "two", "three"});
  list->setGeometry(10, 50, 120, 80);
  int changes = 0;
  list->OnChange = [&](QObject*) { changes++; };
  Show_Form();
  QWidget* viewport = list->viewport();
  // The rectangles are read after the form is shown, so that the items are laid out. They are in
  // viewport coordinates, the same ones the events below use.
  const QRect first = list->visualItemRect(list->item(0));
  const QRect third = list->visualItemRect(list->item(2));
  // Sends the event straight to the viewport, where an item view receives its mouse input, and
  // returns once it is handled. `button` is the one that caused the event and `held` those still
  // down after it: a press has left in both, a drag move only in `held`, a release only in
  // `button`.
  auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  };
  // Moves without the button pressed in the list reach nothing.
  send(QEvent::MouseMove, first.center(), Qt::NoButton, Qt::NoButton);
  EXPECT_EQ(changes, 0);
  send(QEvent::MouseButtonPress, first.center(), Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_EQ(changes, 1);
  send(QEvent::MouseMove, first.center() + QPoint(3, 0), Qt::NoButton, Qt::LeftButton);  // same item
  send(QEvent::MouseMove, first.center() + QPoint(6, 0), Qt::NoButton, Qt::LeftButton);
  // OnChange counts moves and not changes of the item: one for the press and two for the moves
  // that stayed on item 0.
  EXPECT_EQ(changes, 3);
  send(QEvent::MouseMove, third.center(), Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(list->ItemIndex(), 2);
  EXPECT_EQ(changes, 4);
  send(QEvent::MouseButtonRelease, third.center(), Qt::LeftButton, Qt::NoButton);
  send(QEvent::MouseMove, first.center(), Qt::NoButton, Qt::NoButton);
  // Still 1 + 2 + 1: neither the release nor the move after it, with no button held, adds a call
  // or brings the selection back to the first item.
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(list->ItemIndex(), 2);
}

// `value` is stored in `field` before the list is bound to it; `selected` is the ItemIndex
// expected then, with -1 for no selection.
struct DBListCase {
  const char* name;
  const char* field;
  FbValue value;
  QStringList items;
  int selected;
};

TEST_F(ListBoxesTest, TheDataAwareListSelectsByIndexOnNumbersAndByTextOnText) {
  const DBListCase cases[] = {
      {"an integer names the item by its index", "NUM", 1, {"OXI", "NAI"}, 1},
      {"an integer beyond the items selects none", "NUM", 3, {"OXI", "NAI"}, -1},
      {"a text matches its item without regard to case", "NAME", "no", {"YES", "NO"}, 1},
      {"a text that no item has selects none", "NAME", "maybe", {"YES", "NO"}, -1},
  };
  for (const DBListCase& c : cases) {
    SCOPED_TRACE(c.name);
    Set_Field(c.field, c.value);
    // The value is posted before the list exists, so the list meets it as a stored value and not
    // as a pending edit.
    ASSERT_TRUE(rows->Post());
    // A local with the form as parent: it is destroyed at the end of each pass and takes itself
    // off the form, so the form does not delete it again.
    TMyDBListBox list(form.get());
    list.SetItems(c.items);
    list.SetDataSource(source.get());
    list.SetDataField(c.field);
    EXPECT_EQ(list.ItemIndex(), c.selected);
    // Taking the selection over from the record is no change by the user and must leave the mark
    // off.
    EXPECT_FALSE(list.Modified_Mark());
  }
}

TEST_F(ListBoxesTest, TheDataAwareListWritesItsChoiceFramedUntilThePost) {
  auto* list = new TMyDBListBox(form.get());
  list->setObjectName("List");
  list->SetItems({"OXI", "NAI"});
  list->setGeometry(10, 50, 120, 60);
  list->SetShape1_Visible(true);
  list->SetDataSource(source.get());
  list->SetDataField("NAME");
  Show_Form();
  Focus(list);
  EXPECT_EQ(list->ItemIndex(), -1);  // "no" is no item

  // With nothing selected, Down goes to item 0. That one key also has to put the dataset into edit
  // state and show the frame.
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(rows->State(), TDataSetState::dsEdit);
  EXPECT_EQ(list->ItemIndex(), 0);
  EXPECT_TRUE(list->Modified_Mark());
  EXPECT_TRUE(list->Shape1()->isVisible());
  // The focus is still in the list, so the choice has to reach the field without the list being
  // left.
  ASSERT_TRUE(rows->Post());
  EXPECT_EQ(Field("NAME")->AsString(), "OXI");
  EXPECT_FALSE(list->Shape1()->isVisible());

  // Leaving the list writes the field.
  Focus(list);
  QTest::keyClick(list, Qt::Key_Down);
  // Down moved from item 0 to item 1. The field is read below with no Post in between, so leaving
  // the list alone must have written it.
  Focus(after);
  EXPECT_EQ(Field("NAME")->AsString(), "NAI");

  // A record that cannot be edited keeps the selection.
  ASSERT_TRUE(rows->Post());
  // Set after the Post, when no edit is pending, so the next key would have to start a new edit
  // and cannot. Up would otherwise go from item 1 to item 0.
  rows->ReadOnly = true;
  Focus(list);
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->ItemIndex(), 1);
  EXPECT_EQ(rows->State(), TDataSetState::dsBrowse);
}

}  // namespace
}  // namespace zento::test
