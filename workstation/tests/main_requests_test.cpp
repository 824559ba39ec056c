// The main window's requests over the model: what a release on each clickable area of
// either grid sends and asks, the bulk dirty order of the DIRTY title, opening a room or a
// device and the answers that open its window, deleting, the checks before a move; and,
// over a real link to a scripted station, the request frames the station receives.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <optional>
#include <vector>

#include "core/events/language.h"
#include "core/frames/room_status_words.h"
#include "testkit/core_application.h"
#include "testkit/fakes/fake_debug_log.h"
#include "testkit/fakes/fake_ws_main_view.h"
#include "testkit/fakes/fake_ws_room_windows.h"
#include "testkit/sim_station.h"
#include "testkit/sim_wait.h"
#include "workstation/client_settings.h"
#include "workstation/form1_logic.h"
#include "workstation/main_requests_logic.h"
#include "workstation/server_link.h"
#include "workstation/tests/model_fixture.h"
#include "workstation/ws_language.h"
#include "wsserver/wire/link_key.h"

namespace zento::ws {
namespace {

using namespace status_word;

// Requests written by hand at their offsets.
struct TReq_Writer {
  // The bytes start as zeros, so a test writes just the fields it means and the rest of the
  // expected request is zero. Offsets are not checked; a number needs four bytes from its offset
  // on.
  TReq_Bytes bytes{};
  TReq_Writer& U8(std::size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    return *this;
  }
  TReq_Writer& I32(std::size_t at, int32_t value) {
    // Low byte first: 259 is written as 3, 1, 0, 0. The cast to unsigned lets -1 go out as four
    // bytes of 255.
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return *this;
  }
};
// Request 9/8 for one room: the AA at bytes 2 to 5, the command at 6, a one-byte argument at 7.
// Cmd(11, 107, 1) gives 9, 8, 11, 0, 0, 0, 107, 1 and then zeros.
TReq_Bytes Cmd(int32_t aa, int command, int argument) {
  return TReq_Writer{}.U8(0, 9).U8(1, 8).I32(2, aa).U8(6, command).U8(7, argument).bytes;
}
// 9/6: output `output` (1..9) changes to `value`, the others are left (flag 0, value -1).
TReq_Bytes Switch(int32_t aa, int output, int value) {
  TReq_Writer w;
  w.U8(0, 9).U8(1, 6).I32(2, aa);
  // The nine values stand at 15, 19 and so on up to 47, four bytes each. Output 3 has its value at
  // 23.
  for (int n = 1; n <= 9; ++n) w.I32(15 + 4 * static_cast<std::size_t>(n - 1), n == output ? value : -1);
  // The flags are single bytes from 6 to 14, right before the values; output 3 has its flag at 8.
  w.U8(5 + static_cast<std::size_t>(output), 1);
  return w.bytes;
}

// The fixture stands behind the callbacks of TMain_Requests: it records what the logic sends,
// asks, shows and repaints, and answers from the connected, answer, right1 and right2 switches,
// which a test may change between two clicks.
class MainRequests : public test::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    // Layout, output mode and language are globals; they are fixed before Set_Grid_Columns() so
    // that each test starts with the same columns, on which the expected column numbers rest.
    Monitor_IO = false;
    IO_Mode = TIO_Mode::Normal;
    ws::Set_Language(LANG_ENGLISH);
    Set_Grid_Columns();
    // Recorded before the answer is given, so sent also holds attempts that a closed link refused.
    r.Send_Request = [this](const TReq_Bytes& request) {
      sent.push_back(request);
      return connected;
    };
    r.Ask = [this](const QString& text, const QString& caption) {
      questions << text;
      captions << caption;
      return answer;
    };
    r.Show_Error = [this](const QString& text, const QString& caption) { errors << caption + QStringLiteral(": ") + text; };
    // The callback gives row before column, while TGrid_Cell takes column before row, so the two
    // are swapped here.
    r.Repaint_Cell = [this](int grid, int row, int column) { repaints.push_back({grid, column, row}); };
    r.Select_Row = [this](int grid, int row) { selected.push_back({grid, 0, row}); };
    r.Show_Please_Wait = [this] { ++please_waits; };
    // Any flag but 1 reads right2, so the two view rights can be withdrawn one at a time.
    r.View_Right = [this](int flag) { return flag == 1 ? right1 : right2; };
    r.Log_Debug = [this](const QString& line) { log << line; };
    // Day 46000 at noon, fixed so that a departure at 46000.75 is 18:00 of the same day.
    r.Now = [] { return 46000.5; };
  }
  void TearDown() override {
    IO_Mode = TIO_Mode::Hidden;
    ModelTest::TearDown();
  }

  // Kind 0 makes a room, shown in grid 0; the other kinds used here make a device in grid 1. The
  // link is set to connected because an offline room's output is not switched.
  static TSrv_Room State_Image(int32_t aa, int32_t number, uint32_t word1, uint32_t word2 = 0, int16_t kind = 0) {
    TSrv_Room image = Image(aa, number);
    image.XPORT_TYPE = kind;
    image.Status_Word1 = word1;
    image.Status_Word2 = word2;
    image.Link = ROOM_LINK_CONNECTED;
    return image;
  }

  TMain_Requests r;
  std::vector<TReq_Bytes> sent;
  QStringList questions, captions, errors, log;
  std::vector<TGrid_Cell> repaints, selected;
  int please_waits = 0;
  bool connected = true;
  bool answer = true;
  bool right1 = true;
  bool right2 = true;
};

constexpr uint32_t B(int bit) { return uint32_t{1} << bit; }

TEST_F(MainRequests, EachAreaOfEitherGridSendsItsCommandAsksOrOnlyRepaints) {
  // The defaults describe a connected room without alarms, a Yes to the question and both view
  // rights. A row gives only what differs and what is expected: no sends means nothing may go out,
  // and repaint_column -1 that no cell is repainted.
  struct AreaCase {
    const char* name;
    int grid;
    int kind;
    uint32_t word1 = 0;
    uint32_t word2 = 0;
    bool prot_sync = false, auto_move = false, answer = true, right1 = true, right2 = true;
    uint8_t link = ROOM_LINK_CONNECTED;
    uint16_t io_on = 0;
    std::optional<TReq_Bytes> sends = std::nullopt;
    bool asks = false;
    int repaint_column = -1;
  };
  constexpr int32_t room = 11, device = 50;
  // io_on holds output n in bit n - 1: 0x004 is OUT3 and 0x100 is OUT9. With 0x004 set, kind 10
  // finds OUT3 on and sends 0, while kind 11 looks at OUT1, finds it off and sends 1. A
  // clean/dirty cell is repainted after a No as well, but not when the view right is missing.
  const AreaCase cases[] = {
      // clean/dirty: 107 with the opposite of NEED_CLEAN; asked with a PMS room under
      // PROT_SYNC, or with AUTO_MOVE without it
      {.name = "clean room set dirty", .grid = 0, .kind = 1, .sends = Cmd(room, 107, 1), .repaint_column = 1},
      {.name = "dirty room set clean", .grid = 0, .kind = 1, .word1 = B(W1_NEED_CLEAN), .sends = Cmd(room, 107, 0),
       .repaint_column = 1},
      {.name = "PMS room asks, Yes", .grid = 0, .kind = 1, .word2 = B(W2_PMS_ENABLED), .prot_sync = true,
       .sends = Cmd(room, 107, 1), .asks = true, .repaint_column = 1},
      {.name = "PMS room asks, No", .grid = 0, .kind = 1, .word2 = B(W2_PMS_ENABLED), .prot_sync = true,
       .answer = false, .asks = true, .repaint_column = 1},
      {.name = "PROT_SYNC without PMS asks nothing", .grid = 0, .kind = 1, .prot_sync = true, .auto_move = true,
       .sends = Cmd(room, 107, 1), .repaint_column = 1},
      {.name = "AUTO_MOVE asks", .grid = 0, .kind = 1, .auto_move = true, .answer = false, .asks = true,
       .repaint_column = 1},
      {.name = "clean/dirty without the first view right", .grid = 0, .kind = 1, .right1 = false},
      // the alarms: 90 while on and not acknowledged, else a repaint
      {.name = "balcony", .grid = 0, .kind = 2, .word1 = B(W1_BALCONY_ALARM), .sends = Cmd(room, 90, 1)},
      {.name = "balcony acknowledged", .grid = 0, .kind = 2, .word1 = B(W1_BALCONY_ALARM) | B(W1_BALCONY_CANCELLED),
       .repaint_column = 5},
      {.name = "bath", .grid = 0, .kind = 4, .word1 = B(W1_BATH_ALARM), .sends = Cmd(room, 90, 3)},
      {.name = "bath acknowledged", .grid = 0, .kind = 4, .word1 = B(W1_BATH_ALARM) | B(W1_BATH_CANCELLED),
       .repaint_column = 9},
      {.name = "break-in", .grid = 0, .kind = 5, .word1 = B(W1_RADAR_ALARM), .sends = Cmd(room, 90, 2)},
      {.name = "break-in of the second kind", .grid = 0, .kind = 5, .word2 = B(W2_DOOR_LEFT_OPEN),
       .sends = Cmd(room, 90, 2)},
      {.name = "break-in acknowledged", .grid = 0, .kind = 5, .word1 = B(W1_RADAR_ALARM) | B(W1_RADAR_CANCELLED),
       .repaint_column = 11},
      {.name = "fire", .grid = 0, .kind = 6, .word1 = B(W1_FIRE_ALARM), .sends = Cmd(room, 90, 4)},
      {.name = "fire acknowledged", .grid = 0, .kind = 6, .word1 = B(W1_FIRE_ALARM) | B(W1_FIRE_CANCELLED),
       .repaint_column = 12},
      {.name = "no alarm at all", .grid = 0, .kind = 6, .repaint_column = 12},
      // out of order: asked; Yes sends 104 with 0
      {.name = "out of order, Yes", .grid = 0, .kind = 3, .sends = Cmd(room, 104, 0), .asks = true,
       .repaint_column = 6},
      {.name = "out of order, No", .grid = 0, .kind = 3, .answer = false, .asks = true, .repaint_column = 6},
      {.name = "out of order without the second view right", .grid = 0, .kind = 3, .right2 = false},
      {.name = "need service ends", .grid = 0, .kind = 8, .word1 = B(W1_NEED_SERVICE), .sends = Cmd(room, 114, 0),
       .repaint_column = 7},
      {.name = "no service request", .grid = 0, .kind = 8},
      {.name = "make my room", .grid = 0, .kind = 9, .sends = Cmd(room, 116, 0)},
      {.name = "no area 7", .grid = 0, .kind = 7},
      // outputs: kind k switches output Map_Sort_Column(k - 9), its state flipped
      {.name = "output column 1 is OUT3, off", .grid = 0, .kind = 10, .sends = Switch(room, 3, 1)},
      {.name = "output column 1 is OUT3, on", .grid = 0, .kind = 10, .io_on = 0x004, .sends = Switch(room, 3, 0)},
      {.name = "output column 2 is OUT1", .grid = 0, .kind = 11, .io_on = 0x004, .sends = Switch(room, 1, 1)},
      {.name = "output column 9 is OUT9", .grid = 0, .kind = 18, .io_on = 0x100, .sends = Switch(room, 9, 0)},
      {.name = "offline room's output", .grid = 0, .kind = 12, .link = ROOM_LINK_NONE},
      {.name = "output without the second view right", .grid = 0, .kind = 12, .right2 = false},
      // the special grid: its alarms and outputs, nothing else
      {.name = "device balcony", .grid = 1, .kind = 2, .word1 = B(W1_BALCONY_ALARM), .sends = Cmd(device, 90, 1)},
      {.name = "device bath", .grid = 1, .kind = 4, .word1 = B(W1_BATH_ALARM), .sends = Cmd(device, 90, 3)},
      {.name = "device bath acknowledged", .grid = 1, .kind = 4, .word1 = B(W1_BATH_ALARM) | B(W1_BATH_CANCELLED),
       .repaint_column = 6},
      {.name = "device break-in", .grid = 1, .kind = 5, .word1 = B(W1_RADAR_ALARM), .sends = Cmd(device, 90, 2)},
      {.name = "device fire", .grid = 1, .kind = 6, .word1 = B(W1_FIRE_ALARM), .sends = Cmd(device, 90, 4)},
      {.name = "device fire acknowledged", .grid = 1, .kind = 6, .word1 = B(W1_FIRE_ALARM) | B(W1_FIRE_CANCELLED),
       .repaint_column = 9},
      {.name = "device has no clean/dirty", .grid = 1, .kind = 1},
      {.name = "device has no out of order", .grid = 1, .kind = 3},
      {.name = "device has no service", .grid = 1, .kind = 8, .word1 = B(W1_NEED_SERVICE)},
      {.name = "device has no make my room", .grid = 1, .kind = 9},
      {.name = "device output column 3 is OUT2", .grid = 1, .kind = 12, .sends = Switch(device, 2, 1)},
      {.name = "offline device's output", .grid = 1, .kind = 12, .link = ROOM_LINK_NONE},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is built anew, so the one room or device of the case is at row 1, the row released
    // below.
    Model_Done(true);
    Model_Init();
    Server_Options.PROT_SYNC = c.prot_sync;
    Server_Options.AUTO_MOVE = c.auto_move;
    answer = c.answer;
    right1 = c.right1;
    right2 = c.right2;
    TSrv_Room image = State_Image(c.grid == 0 ? room : device, 101, c.word1, c.word2, c.grid == 0 ? 0 : 3);
    image.Link = c.link;
    image.IO_On_Mask = c.io_on;
    ASSERT_NE(Add(image), nullptr);
    sent.clear();
    questions.clear();
    repaints.clear();

    r.On_Area_Released(c.grid, c.kind, 1);

    if (c.sends) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], *c.sends);
    } else {
      EXPECT_TRUE(sent.empty());
    }
    EXPECT_EQ(questions.size(), c.asks ? 1 : 0);
    if (c.repaint_column >= 0) {
      ASSERT_EQ(repaints.size(), 1u);
      EXPECT_EQ(repaints[0], (TGrid_Cell{c.grid, c.repaint_column, 1}));
    } else {
      EXPECT_TRUE(repaints.empty());
    }
  }
  // a release on a row that is no data row sends nothing
  sent.clear();
  // The last case leaves one device and no room, so grid 0 has no row 2; row 0 of grid 1 lies
  // above the data rows, which start at 1.
  r.On_Area_Released(0, 9, 2);
  r.On_Area_Released(1, 9, 0);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MainRequests, TheCleanDirtyQuestionCarriesTheDepartureAndIsReadAgainAfterTheAnswer) {
  Server_Options.AUTO_MOVE = true;
  TSrv_Room image = State_Image(11, 101, B(W1_IS_RENTED));
  image.CUSTOMER_NAME = QStringLiteral("Maria");
  image.HMERA_TO_FREE = 46000.75;  // 18:00 today
  Add(image);
  r.On_Area_Released(0, 1, 1);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0], QStringLiteral("Do you want to change clean/dirty condition?\r--------------\rDeparture\r"
                                         "--------------\r") +
                              Lang_Table[LANG_CUSTOMER] + QStringLiteral(": Maria,  18:00"));

  // German, and the room turned dirty while the question was open: clean is sent
  ws::Set_Language(LANG_GERMAN);
  questions.clear();
  sent.clear();
  // The room changes while the question is open. Clean at the click, it would get 107 with 1; it
  // is dirty by the time of the Yes, so 107 with 0 shows that the state was read after the answer.
  r.Ask = [this](const QString& text, const QString&) {
    questions << text;
    TSrv_Room dirty = State_Image(11, 101, B(W1_IS_RENTED) | B(W1_NEED_CLEAN), 0);
    dirty.Sub_Code = ROOM_REC_CHANGED;
    Add(dirty);
    return true;
  };
  r.On_Area_Released(0, 1, 1);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Zimmerstatus aendern?\r--------------\rAbreise\r")));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], Cmd(11, 107, 0));
}

TEST_F(MainRequests, AltOnTheDirtyTitleSendsTheBulkOrderToRoomZero) {
  struct TitleCase {
    int column;
    int choice;
    std::optional<TReq_Bytes> sends;
    const char* log;
  };
  // b and c are four-byte numbers at 7 and 11, unlike the one-byte argument of Cmd(). The room's
  // bytes 2 to 5 stay zero.
  const auto bulk = [](int b, int c) { return TReq_Writer{}.U8(0, 9).U8(1, 8).U8(6, 107).I32(7, b).I32(11, c).bytes; };
  // The low byte of a choice is the group, sent as c, and 256 on top means clean. 259 = 256 + 3
  // gives c = 3 and b = 128; 1 has no 256, so c = 1 and b = 129. The log shows the choice itself
  // in hex: 259 as 103.
  const TitleCase cases[] = {
      {1, 259, bulk(128, 3), "Στέλνω CMD_DIRTY με παραμέτρους c=103, b=080"},  // "3. All" + "clean"
      {1, 1, bulk(129, 1), "Στέλνω CMD_DIRTY με παραμέτρους c=001, b=081"},    // "1. Rented rooms" + "dirty"
      {1, 258, bulk(128, 2), "Στέλνω CMD_DIRTY με παραμέτρους c=102, b=080"},
      {1, -1, std::nullopt, nullptr},  // Escape
      {2, 259, std::nullopt, nullptr},  // another title opens nothing
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.choice);
    sent.clear();
    log.clear();
    int asked = 0;
    r.Select_Clean_Rooms = [&](QPoint at) {
      ++asked;
      EXPECT_EQ(at, QPoint(30, 60));
      return c.choice;
    };
    r.On_Title_Alt_Release(c.column, QPoint(30, 60));
    EXPECT_EQ(asked, c.column == 1 ? 1 : 0);
    if (c.sends) {
      ASSERT_EQ(sent.size(), 1u);
      EXPECT_EQ(sent[0], *c.sends);
      EXPECT_EQ(log, QStringList{QString::fromUtf8(c.log)});
      EXPECT_EQ(cur_room_data.Room_AA, 0);
    } else {
      EXPECT_TRUE(sent.empty());
      EXPECT_TRUE(log.isEmpty());
    }
  }
  // not in the IO monitor layout, nor without the first view right
  int asked = 0;
  // The comma counts the call and then returns 259, a valid choice, so a menu opened here would
  // show in asked.
  r.Select_Clean_Rooms = [&](QPoint) { return ++asked, 259; };
  Monitor_IO = true;
  r.On_Title_Alt_Release(1, QPoint());
  // Set back before the right is taken away, so each condition is seen to stop the menu alone.
  Monitor_IO = false;
  right1 = false;
  r.On_Title_Alt_Release(1, QPoint());
  EXPECT_EQ(asked, 0);
}

TEST_F(MainRequests, ARightClickAsksForTheRoomAndItsAnswerOpensTheWindowAtTheRow) {
  testkit::ScopedFakeWsRoomWindows windows;
  for (int n = 1; n <= 3; ++n) Add(State_Image(10 + n, 100 + n, 0));
  // Left true as from an earlier room; the click must clear it, because the data of room 12 has
  // not come yet.
  cur_room_data.Has_Data = true;
  r.On_Right_Click(0, 2, 5, Qt::NoModifier);
  ASSERT_EQ(sent.size(), 1u);
  // Request 8 has the AA at 1 to 4; AAs 11, 12 and 13 fill rows 1 to 3, so row 2 asks for room 12.
  EXPECT_EQ(sent[0], TReq_Writer{}.U8(0, 8).I32(1, 12).U8(5, 247).U8(6, 1).bytes);
  EXPECT_EQ(please_waits, 1);
  EXPECT_EQ(cur_room_data.Room_AA, 12);
  EXPECT_FALSE(cur_room_data.Has_Data);
  EXPECT_EQ(cur_room_data.Clicked_Column, 5);
  EXPECT_EQ(cur_room_data.IO_Names[8], QStringLiteral("OUT9"));
  EXPECT_EQ(selected, (std::vector<TGrid_Cell>{{0, 0, 2}}));

  r.On_Room_Answer();
  // The window gets the room, the grid, a column to stand beside, the row and the clicked column,
  // the last one remembered from the click.
  EXPECT_EQ(windows.fake.calls(), QStringList{"Open_Room_Window(12, 0, 0, 2, 5)"});
  // with the debug panel shown, next to column 13
  windows.fake.clear();
  r.Debug_Panel_Visible = [] { return true; };
  r.On_Room_Answer();
  EXPECT_EQ(windows.fake.calls(), QStringList{"Open_Room_Window(12, 0, 13, 2, 5)"});

  // the grid shrank below the remembered row: nothing opens
  windows.fake.clear();
  // Room 13 is asked about at row 3 and deleted before the answer, so two rows are left and the
  // answer finds no place for its window.
  r.On_Right_Click(0, 3, 0, Qt::NoModifier);
  TSrv_Room gone = Image(13, 103, ROOM_REC_DELETED);
  Add(gone);
  ASSERT_EQ(Grid_Rooms_List.Items.size(), 2u);
  r.On_Room_Answer();
  EXPECT_TRUE(windows.fake.calls().isEmpty());

  // a right click below the rows asks nothing
  sent.clear();
  r.On_Right_Click(0, 5, 0, Qt::NoModifier);
  EXPECT_TRUE(sent.empty());
}

TEST_F(MainRequests, TheAnswerOpensTheRoomAskedAboutAfterTheGridWasSortedAgain) {
  testkit::ScopedFakeWsRoomWindows windows;
  Add(State_Image(11, 101, 0));
  Add(State_Image(12, 102, 0));
  r.On_Right_Click(0, 1, 0, Qt::NoModifier);  // room 11
  // a new room sorts in front of it before the answer comes
  Add(State_Image(10, 100, 0));
  Sort_Grid_Rooms();
  // Makes sure the sort really moved room 11 off row 1; otherwise the check below would prove
  // nothing.
  ASSERT_EQ(Grid_Room_At(0, 1)->AA, 10);
  r.On_Room_Answer();
  // Row 2 is where room 11 stands now. Taking the remembered row 1 would have opened room 10.
  EXPECT_EQ(windows.fake.calls(), QStringList{"Open_Room_Window(11, 0, 0, 2, 0)"});
}

TEST_F(MainRequests, DisconnectedTheWaitShowsButNothingReachesTheStation) {
  Add(State_Image(11, 101, 0));
  connected = false;
  r.On_Right_Click(0, 1, 0, Qt::NoModifier);
  EXPECT_EQ(please_waits, 1);
  EXPECT_EQ(sent.size(), 1u);  // tried; the link refused it (the link test shows no frame goes out)
}

TEST_F(MainRequests, OpeningADeviceAsksByItsKindAndItsAnswerOpensItsWindow) {
  testkit::ScopedFakeWsRoomWindows windows;
  testkit::ScopedFakeWsMainView view;
  Server_Options.MULTI_USER = true;
  view.fake.user = 7;
  view.fake.allowed = {4, 6};
  // The logic gets the address of this local, so the gate has to outlive the clicks.
  TRights_Gate gate;
  r.Gate = &gate;
  // The kinds 1, 2 and 5 land at rows 1, 2 and 3 of the device grid, as the clicks below expect.
  Add(State_Image(50, 1, 0, 0, 1));  // a card encoder
  Add(State_Image(51, 2, 0, 0, 2));  // an automation
  Add(State_Image(52, 3, 0, 0, 5));
  ASSERT_EQ(Devices_List.Items.size(), 3u);

  r.On_Right_Click(1, 1, 0, Qt::NoModifier);
  EXPECT_TRUE(sent.empty());
  r.On_Right_Click(1, 2, 0, Qt::NoModifier);
  r.On_Right_Click(1, 3, 0, Qt::ShiftModifier);  // not the right button alone
  r.On_Right_Click(1, 3, 0, Qt::NoModifier);
  ASSERT_EQ(sent.size(), 2u);
  // Byte 5 is 3 for a device where a room's opening has 247, and byte 6 goes by the kind: 9 for
  // the automation, 10 for kind 5.
  EXPECT_EQ(sent[0], TReq_Writer{}.U8(0, 8).I32(1, 51).U8(5, 3).U8(6, 9).bytes);
  EXPECT_EQ(sent[1], TReq_Writer{}.U8(0, 8).I32(1, 52).U8(5, 3).U8(6, 10).bytes);
  EXPECT_EQ(please_waits, 2);

  // The answer opens the device asked about last, 52 at row 3; value 7 right after it must not
  // open a second window.
  r.On_Device_Answer(10);
  r.On_Device_Answer(7);  // other values are ignored
  EXPECT_EQ(windows.fake.calls(), QStringList{"Open_Device_Window(52, 1, 0, 3)"});

  // without right 6 an automation opens nothing
  view.fake.allowed = {4};
  sent.clear();
  r.On_Right_Click(1, 2, 0, Qt::NoModifier);
  EXPECT_TRUE(sent.empty());
  // Server_Options is global, so the switch is not left on for the next test.
  Server_Options.MULTI_USER = false;
}

TEST_F(MainRequests, DeletingARoomOrADeviceAsksWithItsNameAndSendsRequest16) {
  Add(State_Image(11, 0, 0));  // no number
  Add(State_Image(12, 205, 0));
  Add(State_Image(60, 7, 0, 0, 4));
  // Row 1's room has no number, so its question speaks of the selected room; row 2 gives 205.
  r.Delete_Room(1);
  r.Delete_Room(2);
  ASSERT_EQ(questions.size(), 2);
  EXPECT_EQ(questions[0], QStringLiteral("Delete selected room and it's log events. Are you sure?"));
  EXPECT_EQ(questions[1], QStringLiteral("Delete room num: 205 and it's log events. Are you sure?"));
  EXPECT_EQ(captions[0], QStringLiteral("DELETE ROOM"));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], TReq_Writer{}.U8(0, 16).I32(1, 11).bytes);
  EXPECT_EQ(sent[1], TReq_Writer{}.U8(0, 16).I32(1, 12).bytes);

  ws::Set_Language(LANG_GREEK);
  r.Delete_Device(1);
  EXPECT_EQ(questions.back(), QStringLiteral("Θα διαγραφεί η συσκευή: 7. Να συνεχίσω;"));
  EXPECT_EQ(captions.back(), QStringLiteral("ΔΙΑΓΡΑΦΗ ΣΥΣΚΕΥΗΣ"));
  ASSERT_EQ(sent.size(), 3u);
  // Byte 5 has the device's kind, 4; for the rooms above it is zero.
  EXPECT_EQ(sent[2], TReq_Writer{}.U8(0, 16).I32(1, 60).U8(5, 4).bytes);

  // No sends nothing; no selected row asks nothing
  answer = false;
  // Still asks, which makes the fourth question, but sends nothing; the row -1 after it does not
  // even ask.
  r.Delete_Room(2);
  r.Delete_Device(-1);
  EXPECT_EQ(sent.size(), 3u);
  EXPECT_EQ(questions.size(), 4);
}

TEST_F(MainRequests, MovingACustomerChecksStaffAndPMSCustomersFirst) {
  testkit::ScopedFakeWsRoomWindows windows;
  struct MoveCase {
    const char* name;
    uint32_t word1;
    uint32_t word2;
    bool prot_sync;
    bool sharers;
    const char* opens;
    const char* error;
  };
  // Under PROT_SYNC a PMS room is judged by its sharers alone: the last row has a staff key, yet
  // gets neither the staff error nor a window. In the rows without PROT_SYNC a staff key or
  // sharers stop the move with an error each.
  const MoveCase cases[] = {
      {"vacant", 0, 0, false, false, nullptr, nullptr},
      {"rented", B(W1_IS_RENTED), 0, false, false, "Open_Move_Customer(11, 0, 0, 1)", nullptr},
      {"staff key", B(W1_IS_RENTED) | B(W1_STAFF_KEY), 0, false, false, nullptr,
       "ERROR: This command is not able to move staff members.\rTry from the staff window !"},
      {"sharers", B(W1_IS_RENTED), 0, false, true, nullptr, "ERROR: This command is not able to move PMS customers."},
      {"PMS room with sharers", B(W1_IS_RENTED), B(W2_PMS_ENABLED), true, true, "Open_Room_PMS_Customers(11, 0, 0, 1)",
       nullptr},
      {"PMS room without sharers", B(W1_IS_RENTED) | B(W1_STAFF_KEY), B(W2_PMS_ENABLED), true, false, nullptr, nullptr},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Model_Done(true);
    Model_Init();
    windows.fake.clear();
    errors.clear();
    Server_Options.PROT_SYNC = c.prot_sync;
    TRoom* room = Add(State_Image(11, 101, c.word1, c.word2));
    if (c.sharers) {
      // The list is put on the room by hand, with one blank sharer: that there is one is enough
      // here.
      room->pSharing = std::make_shared<TSharers>();
      room->pSharing->push_back(std::make_unique<TSharer>());
    }
    r.Move_To_Other_Room(1);
    EXPECT_EQ(windows.fake.calls(), c.opens ? QStringList{QString::fromUtf8(c.opens)} : QStringList{});
    EXPECT_EQ(errors, c.error ? QStringList{QString::fromUtf8(c.error)} : QStringList{});
  }
  // Ctrl + right click on a rented room moves, when MoveToRoom_Item is there
  Server_Options.PROT_SYNC = false;
  Model_Done(true);
  Model_Init();
  Add(State_Image(11, 101, B(W1_IS_RENTED)));
  windows.fake.clear();
  r.Move_To_Room_Available = [] { return true; };
  // With Ctrl the click moves the customer in place of opening the room, so no request 8 goes out.
  r.On_Right_Click(0, 1, 0, Qt::ControlModifier);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(windows.fake.calls(), QStringList{"Open_Move_Customer(11, 0, 0, 1)"});
}

TEST_F(MainRequests, ShiftDoubleClickShowsTheSharersOnlyWithTheDebugPanel) {
  testkit::ScopedFakeWsRoomWindows windows;
  Add(State_Image(11, 101, 0));
  r.On_Shift_Double_Click(1);
  r.Debug_Panel_Visible = [] { return true; };
  r.On_Shift_Double_Click(1);
  r.On_Shift_Double_Click(4);
  // One call from three clicks: the first came without the panel, the last named row 4 and there
  // is only one row.
  EXPECT_EQ(windows.fake.calls(), QStringList{"Show_Room_Sharing_Debug(11)"});
}

TEST_F(MainRequests, TheTextsInTheThreeLanguages) {
  TRoom room;
  room.ROOM_NAME = 12;
  struct TextCase {
    int language;
    const char* out_of_order;
    const char* delete_room;
    const char* delete_room_caption;
    const char* delete_device;
    const char* move_pms;
  };
  for (const TextCase& c : {
           TextCase{0, "Do you want to change \"Out Of Order\" Status?",
                    "Delete room num: 12 and it's log events. Are you sure?", "DELETE ROOM",
                    " Device:12 will be deleted. Are you sure?", "This command is not able to move PMS customers."},
           TextCase{1, "Θέλετε να αλλάξετε την ένδειξη\rεκτός λειτουργίας στο δωμάτιο;",
                    "Θα διαγραφεί το δωμάτιο No: 12 και τα συμβάντα\rαπό το ημερολόγιο που αφορούν αυτό. Να συνεχίσω;",
                    "ΔΙΑΓΡΑΦΗ ΔΩΜΑΤΙΟΥ", "Θα διαγραφεί η συσκευή: 12. Να συνεχίσω;",
                    "Αυτή η εντολή δε μπορεί να μετακινήσει PMS πελάτες"},
           TextCase{2, "Anzeige aendern?",
                    "Zimmer Zimmer Nr.: 12 und seine Ereignisse vom Kalender\rwerden geloescht! Weiter?",
                    "Zimmer loeschen", " Geraet: 12 wird geloescht! Weiter?", "Nicht moeglich fuer PMS Gaeste"},
       }) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(Out_Of_Order_Question(c.language), QString::fromUtf8(c.out_of_order));
    EXPECT_EQ(Delete_Room_Question(room, c.language), QString::fromUtf8(c.delete_room));
    EXPECT_EQ(Delete_Room_Caption(c.language), QString::fromUtf8(c.delete_room_caption));
    EXPECT_EQ(Delete_Device_Question(room, c.language), QString::fromUtf8(c.delete_device));
    EXPECT_EQ(Move_PMS_Error(c.language), QString::fromUtf8(c.move_pms));
  }
  EXPECT_EQ(Move_Staff_Error(2), QStringLiteral("Nicht von diesem Menu moeglich.\rVersuche es vom Mitarbeiter Menu"));
  // any other language reads as Greek
  EXPECT_EQ(Delete_Device_Caption(7), QStringLiteral("ΔΙΑΓΡΑΦΗ ΣΥΣΚΕΥΗΣ"));
}

// --- over a real link

class MainRequestsLink : public test::ModelTest {
 protected:
  // Sets up what the link needs before a test makes one: an application object, a settings folder
  // of its own and the local address. The port and the key follow in the test once its station
  // runs.
  void SetUp() override {
    ModelTest::SetUp();
    testkit::Ensure_Core_Application();
    ASSERT_TRUE(dir.isValid());
    folder = dir.path() + QLatin1Char('/');
    Reset_Client_Settings(folder);
    Server_Addr = QStringLiteral("127.0.0.1");
  }
  void TearDown() override {
    // The link writes into the model, so it is ended before the base class cleans up.
    link.reset();
    ModelTest::TearDown();
  }

  QTemporaryDir dir;
  QString folder;
  std::unique_ptr<TServer_Link> link;
  testkit::ScopedFakeDebugLog debug_log;
};

TEST_F(MainRequestsLink, TheStationReceivesTheFramesOfAClickAndOfAnOpening) {
  // The station and the saved link key get the same bytes; with different ones the handshake fails
  // and no record arrives.
  const QByteArray key(Link_Key_Size, 'k');
  testkit::SimStation station(key);
  station.answers["GETFILELIST"] = {"LIST=\r\n"};
  station.answers["GETPARAMSLIST"] = {"PARAMS=DATABASEPATH\r\n"};
  station.answers["DATABASEPATH#GIVE"] = {"DATABASEPATH=/srv/x.fdb\r\n"};
  // room 7 (number 101) with an unacknowledged fire alarm
  station.records_after_hello = testkit::SimServerRecord::room(1, 7, 101).u8(139, 2).i32(162, B(W1_FIRE_ALARM)).frame() +
                                testkit::SimServerRecord(31).u8(1, 1).frame();
  ASSERT_TRUE(station.start());
  Server_Port = station.port();
  ASSERT_TRUE(Save_Link_Key(folder, key));
  link = std::make_unique<TServer_Link>(folder);
  link->Reconnect_Ms = 100;

  TMain_Requests r;
  // Unlike the fixture above, requests go to the real link and its refusal comes back. Just two
  // callbacks are set, so the clicks have to get by with the others empty.
  r.Send_Request = [this](const TReq_Bytes& request) { return link->Send_Request_Rec(request); };
  int please_waits = 0;
  r.Show_Please_Wait = [&] { ++please_waits; };

  // not connected yet: the wait shows, no frame goes out
  Add(Image(7, 101));
  r.On_Right_Click(0, 1, 0, Qt::NoModifier);
  EXPECT_EQ(please_waits, 1);
  // The room added by hand is dropped, so the wait for room 7 below can end only with the one the
  // station sent.
  Model_Done(true);
  Model_Init();

  link->Start();
  ASSERT_TRUE(testkit::simWaitUntil([] { return Get_Room_By_AA(7) != nullptr; }, 5000));
  r.On_Area_Released(0, AREA_FIRE_ALARM, 1);
  r.On_Right_Click(0, 1, 3, Qt::NoModifier);
  ASSERT_TRUE(testkit::simWaitUntil([&] { return station.requests.size() >= 3; }, 5000));
  // Exactly three: the click made before the link was started must not be held back and sent
  // later.
  ASSERT_EQ(station.requests.size(), 3);  // the hello, then these two
  const QByteArray acknowledge = station.requests[1];
  EXPECT_EQ(acknowledge.size(), 223);
  // 9 and 8, AA 7 low byte first, then 5a = 90 and the argument 4 for fire.
  EXPECT_EQ(acknowledge.left(8), QByteArray::fromHex("0908070000005a04"));
  EXPECT_EQ(acknowledge.mid(8), QByteArray(223 - 8, '\0'));
  // 8, AA 7, then f7 = 247 and 1, the same request the right-click test writes by hand.
  EXPECT_EQ(station.requests[2].left(7), QByteArray::fromHex("0807000000f701"));
  EXPECT_EQ(station.requests[2].mid(7), QByteArray(223 - 7, '\0'));
  EXPECT_EQ(please_waits, 2);
}

}  // namespace
}  // namespace zento::ws
