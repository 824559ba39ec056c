// The encoder setup's save on a copy of the template database: rows that differ from the
// writers rewrite QUARLEN and the writers, which the next start configures from it;
// unchanged rows touch neither, while the workstations' encoder IDs, the default
// facilities and the typing option are saved in every case; refusals save nothing.

#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

#include "core/guests/terminals.h"
#include "core/rooms/global_lists.h"
#include "core/settings.h"
#include "database/data_module.h"
#include "keycards/encoder_setup_logic.h"
#include "keycards/key_card_logic.h"
#include "keycards/key_writers.h"
#include "keycards/tests/key_writer_fixture.h"
#include "testkit/fakes/fake_message_box.h"
#include "testkit/template_data_module.h"

namespace zento::keycards {
namespace {

// The first octet sits in the top byte, so bit 31 is set and the cast to int32_t gives a negative
// PC_IP. Inserts and lookups must use the same cast to find the row again.
constexpr uint32_t Desk_Ip = 0xC0A8000Au;   // 192.168.0.10
constexpr uint32_t Office_Ip = 0xC0A8000Bu; // 192.168.0.11

// Every test starts from the same state: a started copy of the database with an empty QUARLEN
// table, two terminals with encoder ID 0, and two writers configured as 1 on HID and 2 on USB. The
// expectations about what a save changed or left alone are measured against these values.
class EncoderSetupSaveTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Ensure_Test_App(); }
  void SetUp() override {
    Reset_Settings();
    Reset_Global_Lists();
    Reset_Key_Card_Inject();
    // Program_Folder is global. It is pointed at the copy's folder so that the save's Layouts.ini
    // lands there, and TearDown puts the old value back.
    saved_program_ = Program_Folder;
    QString why;
    ASSERT_TRUE(database_.start(&why)) << why.toStdString();
    module_ = &database_.module();
    Program_Folder = database_.programFolder();
    // Each terminal goes into the table and into Terminals_List, because a save has to bring both
    // up to date.
    for (uint32_t ip : {Desk_Ip, Office_Ip}) {
      ASSERT_TRUE(module_->Exec_In_Trans(QStringLiteral("insert into TERMINALS (PC_IP, ONOMA, QUARLEN_ID) values (?, ?, 0)"),
                                         {FbValue(static_cast<int32_t>(ip)), FbValue(QStringLiteral("desk"))}));
      auto* terminal = new TTerminal_Rec;
      terminal->PC_IP = ip;
      Terminals_List.Add(terminal);
    }
    writers_ = std::make_unique<TKey_Writers>();
    Configure(0, {1, 0, true});
    Configure(1, {2, 0, false});
  }
  void TearDown() override {
    writers_.reset();
    Free_Global_Lists();
    Program_Folder = saved_program_;
    Reset_Key_Card_Inject();
    Reset_Settings();
  }

  // The index counts from 0 like the rows, while Writer() counts from 1.
  void Configure(int index, const TEncoder_Row& row) {
    writers_->Writer(index + 1)->Set_Device(row.id, row.selector);
    writers_->Writer(index + 1)->Set_Hid(row.hid);
  }
  // Borrowed pointers: they dangle once writers_ is reset or replaced, so ask for them again at
  // each save.
  std::array<Tkey_writer*, 2> Writers() const { return {writers_->Writer(1), writers_->Writer(2)}; }
  TEncoder_Row Writer(int index) const { return Writer_Row(writers_->Writer(index + 1)->Logic().Encoder()); }
  // Gives each row as "AA DB_AA IS_HID", by rising AA: the row {6, 44, false} reads "6 44 0". AAs
  // 1 to 9 are looked up one at a time, and the count check fails the test if the table holds a
  // row outside that range.
  QStringList Quarlen_Table() {
    QStringList rows;
    const QVariant count = module_->QFind(QStringLiteral("select count(*) from QUARLEN"));
    for (int aa = 1; aa <= 9; ++aa) {
      const QVariant row = module_->QFind(QStringLiteral("select DB_AA, IS_HID from QUARLEN where AA = ?"), {FbValue(aa)}, true);
      const QVariantList values = row.toList();
      if (values.size() == 2 && !values[0].isNull())
        rows << QStringLiteral("%1 %2 %3").arg(aa).arg(values[0].toInt()).arg(values[1].toBool() ? 1 : 0);
    }
    EXPECT_EQ(count.toInt(), rows.size());
    return rows;
  }
  int Terminal_Id(uint32_t ip) {
    return module_->QFind(QStringLiteral("select QUARLEN_ID from TERMINALS where PC_IP = ?"), {FbValue(static_cast<int32_t>(ip))})
        .toInt();
  }
  // The desk's ID 3, facility 6 and the switched-off typing option all differ from what SetUp
  // leaves, so a save that skipped one of them shows up.
  TEncoder_Setup_Choices Choices(const TEncoder_Row& a, const TEncoder_Row& b) {
    TEncoder_Setup_Choices choices;
    choices.rows = {a, b};
    choices.terminals = {{Desk_Ip, QStringLiteral("desk"), 3}, {Office_Ip, QStringLiteral("office"), 0}};
    choices.facilities[6] = true;
    choices.inject = false;
    return choices;
  }

  QString saved_program_;
  testkit::ScopedFakeMessageBox message_boxes_;
  testkit::TemplateDataModule database_;
  // Points into database_, which must outlive its use.
  Tdm1* module_ = nullptr;
  std::unique_ptr<TKey_Writers> writers_;
};

TEST_F(EncoderSetupSaveTest, UnchangedRowsKeepTheTableAndTheWritersButTheRestIsSaved) {
  // The writers are configured but the table is still empty, so it is filled directly here, with
  // the same rows.
  ASSERT_TRUE(module_->Save_Quarlen_Rows({{1, 0, true}, {2, 0, false}}));
  // A row the window shows without a change: the writers' own.
  QString message;
  ASSERT_EQ(Save_Encoder_Setup(Choices(Writer(0), Writer(1)), Writers(), message), TEncoder_Setup_Save::Saved);
  // The table was not written: a row put there behind the window's back is still there.
  EXPECT_EQ(Quarlen_Table(), (QStringList{"1 0 1", "2 0 0"}));
  EXPECT_EQ(Writer(0), (TEncoder_Row{1, 0, true}));
  EXPECT_EQ(Terminal_Id(Desk_Ip), 3);
  // The desk was added first, so it is entry 0 of the list in memory.
  EXPECT_EQ(Terminals_List.RawList()[0]->QUARLEN_ID, 3);
  EXPECT_EQ(Terminal_Id(Office_Ip), 0);
  EXPECT_EQ(Settings.DEF_PROSBA, 1 << 6);
  EXPECT_EQ(module_->QFind(QStringLiteral("select VAR_VALUE from INT_VARS where VAR_NAME = 'DEF_PROSBA'")).toInt(), 1 << 6);
  EXPECT_FALSE(Key_Card_Inject);
  // The default passed is true, so a missing entry fails the check and a stored false passes it.
  EXPECT_FALSE(QSettings(Program_Folder + QStringLiteral("Layouts.ini"), QSettings::IniFormat)
                   .value(QStringLiteral("ROOMS/INJECT"), true)
                   .toBool());
}

TEST_F(EncoderSetupSaveTest, ChangedRowsConfigureTheWritersNowAndAtTheNextStart) {
  // A becomes a network encoder, B the HID encoder; then B only keeps its ID 0: none.
  struct Case {
    const char* name;
    TEncoder_Row a, b;
    QStringList table;
  };
  // The table lists by AA, so B's row 5 comes before A's row 6. The second case starts from the
  // writers the first one left; there B's ID goes from 5 to 0, which counts as a change and
  // removes its row.
  const Case cases[] = {{"network A, HID B", {6, 44, false}, {5, 0, true}, {"5 0 1", "6 44 0"}},
                        {"B without an ID", {6, 44, false}, {0, 0, true}, {"6 44 0"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString message;
    ASSERT_EQ(Save_Encoder_Setup(Choices(c.a, c.b), Writers(), message), TEncoder_Setup_Save::Saved);
    EXPECT_EQ(Quarlen_Table(), c.table);
    // The writer may report a row in another form than the one saved, so B is compared after
    // Show_Encoder_Row has adjusted a copy of it.
    TEncoder_Row shown_b = c.b;
    Show_Encoder_Row(shown_b);
    EXPECT_EQ(Writer(0), c.a);
    EXPECT_EQ(Writer(1), shown_b);
    // The next start: new writers take the stored rows, A first.
    writers_ = std::make_unique<TKey_Writers>();
    // AA cannot decide which writer gets which row: in the first case A has 6 and B has 5, and A
    // must still come back in the first writer.
    module_->Load_Quarlen_Table();
    EXPECT_EQ(Writer(0), c.a);
    EXPECT_EQ(Writer(1), shown_b);
  }
}

// A row the table refuses: the table and the writers stay as they were, and the save
// reports the database's failure.
TEST_F(EncoderSetupSaveTest, ATableThatRefusesARowKeepsTheOldRowsAndTheWriters) {
  QString message;
  ASSERT_EQ(Save_Encoder_Setup(Choices({1, 0, true}, {5, 0, false}), Writers(), message), TEncoder_Setup_Save::Saved);
  const QStringList before = Quarlen_Table();
  ASSERT_EQ(before, (QStringList{"1 0 1", "5 0 0"}));
  // A's new ID 4 passes this constraint and B's 7 breaks it. A save that was not all or nothing
  // would leave row 4 behind or lose the old rows.
  ASSERT_TRUE(module_->Exec_In_Trans(QStringLiteral("alter table QUARLEN add constraint QUARLEN_TEST_AA check (AA < 6)")));
  EXPECT_EQ(Save_Encoder_Setup(Choices({4, 0, true}, {7, 44, false}), Writers(), message),
            TEncoder_Setup_Save::Encoders_Failed);
  EXPECT_EQ(Quarlen_Table(), before);
  EXPECT_EQ(Writer(0), (TEncoder_Row{1, 0, true}));
  EXPECT_EQ(Writer(1), (TEncoder_Row{5, 0, false}));
}

TEST_F(EncoderSetupSaveTest, RefusalsSaveNothing) {
  struct Case {
    const char* name;
    TEncoder_Row a, b;
    int desk_id;
    bool connected;
    TEncoder_Setup_Save result;
    const char* message;
  };
  // In the last case the IDs are valid, so the refusal comes from the lost database alone and
  // carries no message.
  const Case cases[] = {
      {"equal IDs", {4, 0, true}, {4, 0, false}, 0, true, TEncoder_Setup_Save::Ids_Refused,
       "Πρέπει να δηλώσετε διαφορετικά ID."},
      {"a workstation with A's ID", {4, 0, true}, {5, 0, false}, 4, true, TEncoder_Setup_Save::Ids_Refused,
       "Το QUARLEN A έχει ίδιο ID με κάποιο τερματικό."},
      {"the database gone", {4, 0, true}, {5, 0, false}, 3, false, TEncoder_Setup_Save::Database_Lost, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A global flag. It is set back to true right after the save, because the checks below read
    // the database and the next case expects it connected.
    DB_INIT = c.connected;
    TEncoder_Setup_Choices choices = Choices(c.a, c.b);
    choices.terminals[0].id = c.desk_id;
    QString message;
    EXPECT_EQ(Save_Encoder_Setup(choices, Writers(), message), c.result);
    EXPECT_EQ(message, QString::fromUtf8(c.message));
    DB_INIT = true;
    EXPECT_EQ(Writer(0), (TEncoder_Row{1, 0, true}));
    EXPECT_TRUE(Quarlen_Table().isEmpty());
    EXPECT_EQ(Terminal_Id(Desk_Ip), 0);
    EXPECT_EQ(Settings.DEF_PROSBA, 0);
    EXPECT_TRUE(Key_Card_Inject);
  }
}

}  // namespace
}  // namespace zento::keycards
