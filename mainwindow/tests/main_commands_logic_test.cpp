// The main window's commands: their rights, the new-devices hint and results, the
// language items and what a closed settings dialog restarts.

#include <gtest/gtest.h>

#include "core/settings.h"
#include "mainwindow/main_commands_logic.h"

namespace zento {
namespace {

// Checks the decisions behind the main window's commands as plain values, with no window, socket
// or grid involved. The command, hint and language functions map their arguments straight to a
// result. The settings part works in two stages: Keep_Settings takes a snapshot of the settings
// before and after the dialog, and Plan_Settings_Apply compares the two, together with the current
// settings and the facts about what is running, and returns a plan of steps. The tests change one
// input at a time and look at the steps it switches on.
TEST(MainCommandsTest, RightsAndModalWindows) {
  struct Case {
    TMain_Command command;
    std::optional<int> right;
    bool modal;
  };
  // Right and modality are separate answers: Encoder_Setup needs right 8 like Configure, yet is
  // not modal. A command that asks for no right gives std::nullopt, not 0.
  const Case cases[] = {
      {TMain_Command::New_Rooms, 8, true},      {TMain_Command::Configure, 8, true},
      {TMain_Command::Book, 16, true},          {TMain_Command::Network_Setup, 9, true},
      {TMain_Command::Staff_List, 18, true},    {TMain_Command::Users, 29, true},
      {TMain_Command::Encoder_Setup, 8, false}, {TMain_Command::Terminals, std::nullopt, false},
      {TMain_Command::Printouts, std::nullopt, false}, {TMain_Command::About, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.command));
    EXPECT_EQ(Main_Command_Right(c.command), c.right);
    EXPECT_EQ(Main_Command_Is_Modal(c.command), c.modal);
  }
}

// The hint's second argument is the language index: 0 English, 1 Greek, 2 German. A count of 1
// takes the singular, and a count of 0 gives an empty hint.
TEST(MainCommandsTest, NewDevicesHintAndResults) {
  EXPECT_EQ(New_Devices_Hint(0, 0), QString());
  EXPECT_EQ(New_Devices_Hint(1, 0), u"1 new device|List of new devices");
  EXPECT_EQ(New_Devices_Hint(2, 0), u"2 new devices|List of new devices");
  EXPECT_EQ(New_Devices_Hint(12, 1), u"12 νέες συσκευές|Λίστα νέων συσκευών");
  EXPECT_EQ(New_Devices_Hint(1, 2), u"1 neues Geraet|Liste der neuen Geraete");

  struct Case {
    TNew_Rooms_Result result;
    bool resort, count_labels, special_rows;
  };
  // In these rows either saved flag asks for the new sort, Code 2 alone asks for the count labels,
  // and Devices_Saved alone asks for the special rows. So {2, false, true} switches on all three
  // steps.
  const Case cases[] = {
      {{0, false, false}, false, false, false},
      {{1, true, false}, true, false, false},
      {{2, false, false}, false, true, false},
      {{3, false, true}, true, false, true},
      // The last entry deleted after a room or a device was saved: the saves still count.
      {{2, true, false}, true, true, false},
      {{2, false, true}, true, true, true},
      {{1, true, true}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.result.Code << c.result.Rooms_Saved << c.result.Devices_Saved);
    const TNew_Devices_Result_Steps steps = New_Devices_Result_Steps(c.result);
    EXPECT_EQ(steps.resort_and_rebuild_rows, c.resort);
    EXPECT_EQ(steps.room_count_labels, c.count_labels);
    EXPECT_EQ(steps.special_rows_and_key_buttons, c.special_rows);
  }
}

TEST(MainCommandsTest, LanguageItems) {
  // The first argument is the clicked item, the second the active language. The result is the
  // index to switch to, or std::nullopt when the item is already active or outside the languages.
  EXPECT_EQ(Language_Item_Change(1, 0), 1);
  EXPECT_EQ(Language_Item_Change(0, 2), 0);
  EXPECT_EQ(Language_Item_Change(1, 1), std::nullopt);  // the active language writes nothing
  EXPECT_EQ(Language_Item_Change(3, 0), std::nullopt);
  EXPECT_EQ(Language_Item_Change(-1, 0), std::nullopt);
}

// The "before" snapshot is made from default settings, so whatever a test changes in now is the
// difference the plan sees. SetUp turns DO_FC and EMAIL_HAS on because with them off the plan
// would also close the forwarding database and free the queued mails.
class SettingsApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    now = TSettings{};
    now.DO_FC = true;
    now.EMAIL_HAS = true;
    facts.ok = true;
    // The facts start in agreement with the settings, 15 columns with the temperature shown and 14
    // without, and the same room port. Otherwise the plan would hold steps that the test did not
    // cause.
    facts.room_grid_columns = now.TEMP_SHOW ? 15 : 14;
    facts.room_server = now.TCP_PORT;
  }
  // Reads now, facts and fc_debug afresh, so a test can change one of them and call it again.
  TSettings_Apply_Plan Apply() {
    const TKept_Settings before = Keep_Settings(TSettings{}, false, 0);
    return Plan_Settings_Apply(before, Keep_Settings(now, fc_debug, 0), now, facts);
  }
  // No socket, client, grid or login is touched.
  static void Expect_Nothing_Restarted(const TSettings_Apply_Plan& plan) {
    EXPECT_FALSE(plan.reopen_room_server);
    EXPECT_FALSE(plan.reopen_discovery);
    EXPECT_FALSE(plan.reopen_gpio);
    EXPECT_FALSE(plan.reopen_workstation_server);
    EXPECT_EQ(plan.fias_client, TFias_Client_Step::Free);  // PROT_SYNC stays off
    EXPECT_EQ(plan.login_mode, TLogin_Mode_Step::None);
    EXPECT_FALSE(plan.lay_out_grids);
    EXPECT_FALSE(plan.set_column_counts);
  }

  TSettings now;
  TSettings_Apply_Facts facts;
  bool fc_debug = false;
};

TEST_F(SettingsApplyTest, OnlyTheDailyTime) {
  // 11:00 as milliseconds since midnight: 39,600,000.
  now.B_TIME_Ms = 11 * 3600 * 1000;
  const TSettings_Apply_Plan plan = Apply();
  EXPECT_TRUE(plan.save);
  EXPECT_TRUE(plan.daily_timer);
  Expect_Nothing_Restarted(plan);
  EXPECT_FALSE(plan.repaint_name_column);
  EXPECT_FALSE(plan.fc_debug_levels);
  EXPECT_FALSE(plan.free_queued_mails);
  EXPECT_FALSE(plan.close_ifc_db);
}

// Cancel after the port was changed elsewhere: only the sockets follow.
TEST_F(SettingsApplyTest, CancelWithAChangedRoomPort) {
  facts.ok = false;
  now.TCP_PORT.Port = 1300;
  now.B_TIME_Ms = 1;
  TSettings_Apply_Plan plan = Apply();
  EXPECT_FALSE(plan.save);
  EXPECT_FALSE(plan.daily_timer);
  EXPECT_EQ(plan.fias_client, TFias_Client_Step::None);
  EXPECT_TRUE(plan.reopen_room_server);
  // The port number matches the running server again, which leaves Reuse_Addr as the one
  // difference; that option alone must reopen the socket.
  now.TCP_PORT.Port = facts.room_server.Port;
  now.TCP_PORT.Reuse_Addr = !facts.room_server.Reuse_Addr;
  EXPECT_TRUE(Apply().reopen_room_server);
}

TEST_F(SettingsApplyTest, PortOptions) {
  now.UDP_PORT.Exclusive_Addr = !now.UDP_PORT.Exclusive_Addr;
  now.GPI_PORT.Port = 40000;  // the number alone is not compared
  now.CLI_PORT.Port = 4470;
  TSettings_Apply_Plan plan = Apply();
  EXPECT_TRUE(plan.reopen_discovery);
  EXPECT_FALSE(plan.reopen_gpio);
  EXPECT_TRUE(plan.reopen_workstation_server);
  EXPECT_FALSE(plan.reopen_room_server);
  // A changed CLI_PORT reopens the workstation server only if there is one.
  facts.workstation_server = false;
  EXPECT_FALSE(Apply().reopen_workstation_server);
}

TEST_F(SettingsApplyTest, GridsAndColumns) {
  for (auto change : {&TSettings::MON_IO, &TSettings::NORMAL_IO}) {
    // Called by hand to undo the previous change, so that one setting cannot hide behind the
    // other. It resets now, but just three of the facts and not fc_debug.
    SetUp();
    now.*change = true;
    EXPECT_TRUE(Apply().lay_out_grids);
  }
  SetUp();
  now.MOD_KIND = 2;
  EXPECT_TRUE(Apply().lay_out_grids);

  SetUp();
  now.TEMP_SHOW = false;  // the grid still has its temperature column
  now.NORMAL_IO = true;
  TSettings_Apply_Plan plan = Apply();
  EXPECT_TRUE(plan.set_column_counts);
  EXPECT_TRUE(plan.repaint_io_columns);
  // MON_IO suppresses the column count step although the number of columns still differs.
  now.MON_IO = true;
  EXPECT_FALSE(Apply().set_column_counts);
}

TEST_F(SettingsApplyTest, PmsLink) {
  now.PROT_SYNC = true;
  EXPECT_EQ(Apply().fias_client, TFias_Client_Step::Create);
  // Apply() starts from defaults, where the link is off, and so can only show its creation. For a
  // link that was already on, the snapshot is passed as "before" by hand: unchanged settings leave
  // the client alone, a new address or FIAS_CKEYS replaces it.
  TKept_Settings on = Keep_Settings(now, false, 0);
  EXPECT_EQ(Plan_Settings_Apply(on, on, now, facts).fias_client, TFias_Client_Step::None);
  TSettings moved = now;
  moved.FIAS_IP[3] = 9;
  EXPECT_EQ(Plan_Settings_Apply(on, Keep_Settings(moved, false, 0), moved, facts).fias_client,
            TFias_Client_Step::Recreate);
  moved = now;
  moved.FIAS_CKEYS = true;
  EXPECT_EQ(Plan_Settings_Apply(on, Keep_Settings(moved, false, 0), moved, facts).fias_client,
            TFias_Client_Step::Recreate);
}

TEST_F(SettingsApplyTest, LoginModeAndTheRest) {
  now.MULTI_USER = true;
  // Turning MULTI_USER on logs out and turning it off brings in the master operator. While it
  // stays on, a changed PU_GSSHOW just swaps the events filter.
  EXPECT_EQ(Apply().login_mode, TLogin_Mode_Step::Log_Out);
  const TKept_Settings multi = Keep_Settings(now, false, 0);
  TSettings off = now;
  off.MULTI_USER = false;
  EXPECT_EQ(Plan_Settings_Apply(multi, Keep_Settings(off, false, 0), off, facts).login_mode,
            TLogin_Mode_Step::Master_Operator);
  TSettings own = now;
  // Flipping the value, not setting it, makes a real change whatever the default is; the expected
  // filter follows the new value.
  own.PU_GSSHOW = !now.PU_GSSHOW;
  EXPECT_EQ(Plan_Settings_Apply(multi, Keep_Settings(own, false, 0), own, facts).login_mode,
            own.PU_GSSHOW ? TLogin_Mode_Step::Own_Events_Filter : TLogin_Mode_Step::Common_Events_Filter);

  // Starts from plain defaults, without the two flags SetUp turns on. The "before" snapshot has
  // the debug flag false, so fc_debug = true counts as a change.
  now = TSettings{};
  now.EMAIL_HAS = false;
  now.DO_FC = false;
  fc_debug = true;
  facts.room_list_changed = true;
  const TSettings_Apply_Plan plan = Apply();
  EXPECT_TRUE(plan.free_queued_mails);
  EXPECT_TRUE(plan.close_ifc_db);
  EXPECT_TRUE(plan.fc_debug_levels);
  EXPECT_TRUE(plan.rebuild_rows);
}

}  // namespace
}  // namespace zento
