/*
 * Checks the small helpers around room commands and change masks with tables of inputs and
 * expected results. Command numbers turn into log-like texts, wait kinds give a time-out and say
 * whether they wait for a key, and a command record takes its time-out from its kind unless one is
 * given. The last test turns a bit mask of changes into a list of flag names.
 */
#include <gtest/gtest.h>

#include "core/frames/base_packeto.h"
#include "core/rooms/room_change_mask.h"
#include "core/frames/room_commands.h"

namespace zento {
namespace {

TEST(RoomCommands, NamesOfEveryCommand) {
  const struct {
    int command;
    const char* name;
  } cases[] = {
      {100, "CMD_WRITE_KEY"},          {101, "CMD_MONITOR"},
      {102, "CMD_CLEAR_KEYS"},         {103, "CMD_FIRMWARE_UPGRADE"},
      {104, "CMD_OUT_OF_ORDER"},       {105, "CMD_OPEN_DOOR"},
      {106, "CMD_OPEN_AIRC"},          {107, "CMD_DIRTY"},
      {108, "CMD_READ_QUARLEN"},       {109, "CMD_OK_READ_FROM_QUARLEN"},
      {110, "CMD_WRITE_QUARLEN"},      {111, "CMD_OK_WRITE_FROM_QUARLEN"},
      {112, "CMD_SAVE_ID"},            {114, "CMD_STOP_NEED_SERVICE"},
      {116, "CMD_MAKE_MY_ROOM"},       {191, "CMD_UPGRADE_NEEDS_NEXT"},
      {192, "CMD_UPGRADE_NEEDS_SAME"}, {193, "CMD_UPGRADE_END"},
      {200, "CMD_HOTEL_CODE_CHANGED"}, {220, "CMD_PLC_READ"},
      {221, "CMD_PLC_WRITE"},
      // Numbers between and around the known ones.
      {0, "unknown"},   {99, "unknown"},  {113, "unknown"}, {115, "unknown"},
      {117, "unknown"}, {190, "unknown"}, {194, "unknown"}, {201, "unknown"},
      {222, "unknown"}, {255, "unknown"}, {-1, "unknown"},  {356, "unknown"},
  };
  // The number stays in front of the name, also for an unknown one: 113 gives "113 - unknown". The
  // rows 356 and -1 guard against a cut to one byte, since 356 - 256 = 100 is a known command.
  for (const auto& c : cases)
    EXPECT_EQ(Room_Command_Name(c.command),
              QString::number(c.command) + QStringLiteral(" - ") + QLatin1String(c.name))
        << c.command;
}

TEST(RoomCommands, WaitKindsAndTimeOuts) {
  // Kinds 5, 9 and 13 count as key waits beside WAIT_KEY and share its 1000, while their
  // neighbours 4 and 14 fall back to the plain 330.
  const struct {
    uint8_t kind;
    bool key;
    int32_t time_out;
  } cases[] = {
      {WAIT_PLAIN, false, 330}, {WAIT_UPGRADE, false, 500}, {WAIT_KEY, true, 1000},
      {WAIT_CLEAR_KEYS, false, 1500}, {4, false, 330}, {5, true, 1000},
      {9, true, 1000}, {13, true, 1000}, {14, false, 330}, {255, false, 330},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Is_Key_Wait_Kind(c.kind), c.key) << int(c.kind);
    EXPECT_EQ(Wait_Kind_Time_Out(c.kind), c.time_out) << int(c.kind);
    // Without a third argument the record derives TIME_OUT from the kind.
    const TCommandsRec rec(QByteArray("\xAA\xBB", 2), c.kind);
    EXPECT_EQ(rec.WAIT_KIND, c.kind);
    EXPECT_EQ(rec.TIME_OUT, c.time_out);
  }
  // A time-out given by the caller wins over the 1000 that WAIT_KEY would bring.
  const TCommandsRec given(QByteArray(), WAIT_KEY, 2500);
  EXPECT_EQ(given.TIME_OUT, 2500);
}

TEST(RoomCommands, HexTextOfTheFrame) {
  EXPECT_EQ(TCommandsRec(QByteArray("\xAA\x0B", 2), WAIT_PLAIN).Hex_Text(), QStringLiteral("AA 0B "));
  EXPECT_EQ(TCommandsRec(QByteArray(), WAIT_PLAIN).Hex_Text(), QString());

  TBase_Packeto packet;
  packet.Set_Byte(1, CMD_OPEN_DOOR);
  const TCommandsRec rec(packet.Frame_Str(), WAIT_PLAIN);
  const QString text = rec.Hex_Text();
  // Each byte takes three characters, two digits and a space, and the space after the last byte
  // stays. The frame has 31 bytes.
  EXPECT_EQ(text.size(), 31 * 3);
  // Byte 1 holds the command: CMD_OPEN_DOOR is 105, hex 69.
  EXPECT_TRUE(text.startsWith(QStringLiteral("AA 69 "))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral(" BB "))) << text.toStdString();
}

TEST(RoomChangeMask, FlagTexts) {
  // Bits 13 to 16 share one name, so 0x1E000 gives a single STATUS. The short name needs all of
  // the low 18 bits: 0x3FFFE lacks only bit 0 and is spelled out. For 0x2E010, bit 4 gives OUT,
  // bits 13 to 15 give STATUS and bit 17 gives TEMPER.
  const struct {
    uint32_t mask;
    const char* text;
  } cases[] = {
      {0, ""},
      {0x3FFFF, "GRID1_DRAW_ALL"},
      {0xFFFFFFFF, "GRID1_DRAW_ALL"},  // higher bits do not matter
      {0x3, "NAMES | DIRTY"},
      {0x6000, "STATUS"},
      {0x10000, "STATUS"},
      {0x1E000, "STATUS"},
      {0x20000, "TEMPER"},
      {0x40000, ""},
      {0x21001, "NAMES | FIRE_ALARM | TEMPER"},
      {0x1FFF, "NAMES | DIRTY | MAKE_MY_ROOM | IN | OUT | BALKONI | OUT_OF_ORDER | SERVICE | "
               "MINI_BAR | BATH_ALARM | POWER_DOWN | RADAR | FIRE_ALARM"},
      {0x3FFFE, "DIRTY | MAKE_MY_ROOM | IN | OUT | BALKONI | OUT_OF_ORDER | SERVICE | MINI_BAR | "
                "BATH_ALARM | POWER_DOWN | RADAR | FIRE_ALARM | STATUS | TEMPER"},
      {0x2E010, "OUT | STATUS | TEMPER"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Change_Flags_Text(c.mask), QLatin1String(c.text)) << std::hex << c.mask;
}

}  // namespace
}  // namespace zento
