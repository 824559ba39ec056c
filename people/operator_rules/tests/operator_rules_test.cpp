/*
 * Pins down the operator rules: what the name and password fields take, which caption belongs to
 * which event bit, how ticks become a mask, and what the rights tree shows. Most expected values
 * are written out as literals, not computed from the tables under test, so a shifted table entry
 * or a changed text shows up here. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "core/events/event_codes.h"
#include "people/operator_rules/event_group_items.h"
#include "people/operator_rules/operator_input_rules.h"
#include "people/operator_rules/rights_tree_rules.h"

namespace zento {
namespace {

TEST(OperatorInputRulesTest, TypedCharactersOfNameAndPassword) {
  struct Case {
    const TOperator_Input_Rule* rule;
    char16_t typed;
    char16_t becomes;  // 0: refused
  };
  // The backspace is not among the letters a name accepts, yet it has to come back unchanged,
  // because control characters skip the rule. The Greek alpha is a lower-case letter and is still
  // refused, as only a to z are listed.
  const Case cases[] = {
      {&User_Name_Rule, u'a', u'a'}, {&User_Name_Rule, u'Q', u'q'},  {&User_Name_Rule, u'1', 0},
      {&User_Name_Rule, u' ', 0},    {&User_Name_Rule, u'α', 0},     {&User_Name_Rule, u'\b', u'\b'},
      {&Password_Rule, u'X', u'x'},  {&Password_Rule, u'7', u'7'},   {&Password_Rule, u' ', 0},
      {&Password_Rule, u'#', u'#'},
  };
  for (const Case& c : cases) {
    // A 0 in the table makes a null QChar, the same value the function returns for a refusal. The
    // typed code is printed because all cases fail on this one line.
    EXPECT_EQ(Operator_Typed_Char(*c.rule, QChar(c.typed)), QChar(c.becomes)) << int(c.typed);
  }
  // The functions in the rules source never read these flags, so only these checks guard their
  // values.
  EXPECT_FALSE(User_Name_Rule.Paste_Allowed);
  EXPECT_FALSE(Password_Rule.Paste_Allowed);
  EXPECT_TRUE(Password_Rule.Masked);
  EXPECT_FALSE(User_Name_Rule.Masked);
}

TEST(OperatorInputRulesTest, WholeTextsAreCheckedAndFitted) {
  // Ten characters is the last length that passes; the next line has one more.
  EXPECT_TRUE(Operator_Text_Valid(User_Name_Rule, "abcdefghij"));
  EXPECT_FALSE(Operator_Text_Valid(User_Name_Rule, "abcdefghijk"));  // 11
  EXPECT_FALSE(Operator_Text_Valid(User_Name_Rule, "Admin"));
  EXPECT_FALSE(Operator_Text_Valid(User_Name_Rule, "ab1"));
  // The rule sets a greatest length but no least one, so requiring a name at all is left to the
  // caller.
  EXPECT_TRUE(Operator_Text_Valid(User_Name_Rule, ""));
  EXPECT_TRUE(Operator_Text_Valid(Password_Rule, "p4ss-w0rd!"));
  EXPECT_FALSE(Operator_Text_Valid(Password_Rule, "two words"));
  EXPECT_FALSE(Operator_Text_Valid(Password_Rule, "Secret"));
  // The tab passes while typing but fails in a finished text.
  EXPECT_FALSE(Operator_Text_Valid(Password_Rule, QString("tab\there")));

  // The capitals are lowered, and the blank, the hyphen and the 2 are dropped. That leaves
  // "johnsmith" with 9 letters, the n makes 10, and the d is cut.
  EXPECT_EQ(Operator_Text_Fitted(User_Name_Rule, "John Smith-2nd"), "johnsmithn");
  EXPECT_EQ(Operator_Text_Fitted(Password_Rule, "A B C"), "abc");
  EXPECT_EQ(Operator_Text_Fitted(Password_Rule, "12345678901234"), "1234567890");
}

TEST(EventGroupItemsTest, CaptionsComeFromTheLanguageTablesInBitOrder) {
  const QList<QString> en = GS_Group_Texts(GS_Group_Count, 0);
  ASSERT_EQ(en.size(), 30);
  EXPECT_EQ(en[0], "Customer In");
  EXPECT_EQ(en[6], "Master In");
  EXPECT_EQ(en[10], "Radar ALARM or Room door opened");
  // Bits 19 and 20 use table entries 42 and 41, against the rising order around them, so sorting
  // the index array would swap these two captions.
  EXPECT_EQ(en[19], "Need maintenance");
  EXPECT_EQ(en[20], "Not Clean");
  EXPECT_EQ(en[23], "Wheelchair ALARM");
  EXPECT_EQ(en[27], "Employee In/Out");
  EXPECT_EQ(en[28], "Disconnected");
  EXPECT_EQ(en[29], "Make my room");
  EXPECT_EQ(GS_Group_Text(0, 1), "Είσοδος πελάτη");
  EXPECT_EQ(GS_Group_Text(15, 2), "Ausser Betrieb");
  EXPECT_EQ(GS_Group_Text(28, 1), "Αποσυνδέθηκε");
  EXPECT_EQ(GS_Group_Text(28, 2), "Getrennt");
  EXPECT_EQ(GS_Group_Text(29, 1), "Make my room");
  EXPECT_TRUE(GS_Group_Text(30, 0).isEmpty());
  EXPECT_EQ(GS_Group_Texts(GS_Group_Count_Workstation, 0).size(), 28);
  // Catches an index that points at an entry left blank in just one of the languages.
  for (int language = 0; language < 3; ++language) {
    for (const QString& text : GS_Group_Texts(GS_Group_Count, language)) EXPECT_FALSE(text.isEmpty());
  }
}

// Each item's bit is the group bit the events list hides or shows by: an item's caption
// names the event of a code in that group.
TEST(EventGroupItemsTest, ItemBitsAreTheEventGroupsOfTheirCodes) {
  const struct {
    int bit;
    int code;
  } samples[] = {{0, EV_CUSTOMER_IN}, {9, EV_BALCONY_LEFT_OPEN}, {10, EV_DOOR_LEFT_OPEN}, {19, EV_SERVICE_DONE},
                 {27, EV_STAFF_OUT},  {28, EV_NO_RESPONSE},      {29, EV_BUTTON_PRESSED}};
  // Ties the caption order to the grouping of the event codes themselves, including bits 28 and
  // 29, which the workstation list leaves out.
  for (const auto& s : samples) EXPECT_EQ(Event_Group_Of(s.code), s.bit) << s.code;
}

TEST(EventGroupItemsTest, MasksAndChecksRoundTrip) {
  QList<bool> checks(30, false);
  checks[29] = true;
  // Bit 29 alone is 2 to the power 29, which is 536870912.
  EXPECT_EQ(GS_Mask_Of_Checks(checks, GS_Group_Count), 536870912u);
  // The workstation's list keeps bits 28..31 at 0.
  EXPECT_EQ(GS_Mask_Of_Checks(checks, GS_Group_Count_Workstation), 0u);
  // The list is shorter than the count, so reading stops after three items: bit 0 gives 1 and bit
  // 2 gives 4, together 5.
  EXPECT_EQ(GS_Mask_Of_Checks({true, false, true}, GS_Group_Count), 5u);
  // Only 28 ticks come out of a full mask, so turning them back loses the top four bits.
  const QList<bool> back = GS_Checks_Of_Mask(0xFFFFFFFFu, GS_Group_Count_Workstation);
  EXPECT_EQ(back.size(), 28);
  EXPECT_EQ(GS_Mask_Of_Checks(back, GS_Group_Count_Workstation), 0x0FFFFFFFu);
  EXPECT_EQ(GS_Checks_Of_Mask(0x5u, 3), (QList<bool>{true, false, true}));
}

TEST(RightsTreeRulesTest, DeletingRightsAreRed) {
  // Runs past the highest command in the hint table, so commands without a hint are shown to stay
  // unpainted too.
  for (int command = 0; command <= 45; ++command) {
    const bool red = command == 14 || command == 17 || command == 21 || command == 26 || command == 27 ||
                     command == 32;
    EXPECT_EQ(Right_Is_Deleting(command), red) << command;
  }
}

TEST(RightsTreeRulesTest, HintsByCommand) {
  const struct {
    int command;
    int language;
    const char* hint;
  } cases[] = {
      {1, 0, "Access for opening the window"}, {29, 1, "Πρόσβαση στο παράθυρο"},
      {30, 2, "Bearbeiten von Felkdern in Fenster"}, {31, 0, "Input data to new records"},
      {32, 0, "Delete records"}, {24, 0, "Customer keys (except of emergency) and NET KEYS"},
      {27, 1, "Διαγραφή άλλων συσκευών (εκτός δωματίων)"}, {34, 2, "Veraenderung Zimmerstatus"},
      {35, 1, "Επιτρέπει την αλλαγή της κατάστασης \"Εκτός λειτουργίας\""},
      {35, 2, "Veraenderung \"Ausser Betrieb\" Status"},
      {11, 0, ""}, {15, 0, ""}, {28, 0, ""}, {33, 0, ""}, {36, 0, ""}, {41, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Right_Hint_Text(c.command, c.language), QString(c.hint)) << c.command;
  // Only the presence of this English text is checked, not its wording, unlike the Greek and
  // German ones above.
  EXPECT_FALSE(Right_Hint_Text(35, 0).isEmpty());
}

TEST(RightsTreeRulesTest, Legends) {
  EXPECT_EQ(Rights_Window_Legend("Users"), "<b>Users</b>");
  EXPECT_EQ(Rights_Command_Legend("Users", "Erase data", 32, 0), "<b>Users -> Erase data</b>\rDelete records");
  EXPECT_EQ(Rights_Command_Legend("Room", "Edit level 1", 2, 0),
            "<b>Room -> Edit level 1</b>\r<font color=\"clRed\"><i>Reserved");
  // Command 33 has no hint, so the legend ends at the closing tag with no line break after it.
  EXPECT_EQ(Rights_Command_Legend("Users", "Assign user rights", 33, 0), "<b>Users -> Assign user rights</b>");
  EXPECT_EQ(Rights_Tree_Title(1), "Παράθυρα / Ενέργειες");
  EXPECT_EQ(Rights_Copy_Caption(2), "[F6] Benutzer kopieren");
}

}  // namespace
}  // namespace zento
