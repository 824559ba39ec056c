// Records and frames of the links to other FIAS interfaces: the check sum, the field
// layouts, the log text and the receiver over cut, joined and damaged reads.

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "pms/ifc/fc_record.h"
#include "pms/ifc/fc_wire.h"
#include "platform/date_time.h"

namespace zento {
namespace {

using Bytes = std::vector<uint8_t>;

// Everything but kind and room AA is zero, and the check sum is left to FC_Make_Frame.
FC_Rec Record_Of(uint8_t kind, int32_t room_aa) {
  FC_Rec rec{};
  rec[fc_offset::Rec_Id] = kind;
  FC_Set_Int32(rec, fc_offset::DB_AA, room_aa);
  return rec;
}

// Takes the record by value, so the caller's copy stays as it was whatever the framing writes into
// it.
Bytes Frame_Of(FC_Rec rec) {
  const FC_Frame frame = FC_Make_Frame(rec);
  return Bytes(frame.begin(), frame.end());
}

// Glues parts into one read, as a stream socket may deliver them: it keeps the order of the bytes
// but not the borders between frames.
Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

struct Received {
  std::vector<int32_t> room_aas;  // DB_AA of every record handed on, in order
  std::vector<std::string> trace;
};

// Feeds the reads one by one; `after` gets the room AAs delivered after each read.
Received Feed(TFC_Frame_Buffer& buffer, const std::vector<Bytes>& reads,
              std::vector<std::size_t>* after = nullptr) {
  // The buffer belongs to the caller and keeps an unfinished frame between reads, and even between
  // two calls of Feed; only the collected results start empty.
  Received got;
  for (const Bytes& read : reads) {
    buffer.Receive(read.data(), std::ptrdiff_t(read.size()),
                   [&](const std::string& line) { got.trace.push_back(line); },
                   [&](FC_Rec_Ptr rec) { got.room_aas.push_back(FC_Get_Int32(*rec, fc_offset::DB_AA)); });
    // A running total, not the count of this read: a frame split over two reads gives 0, then 1.
    if (after) after->push_back(got.room_aas.size());
  }
  return got;
}

int Count_Lines_Starting(const std::vector<std::string>& lines, const std::string& head) {
  int n = 0;
  // rfind with position 0 can match only at the start of the line, so this is a prefix test; the
  // true or false result adds 1 or 0.
  for (const std::string& line : lines) n += line.rfind(head, 0) == 0;
  return n;
}

TEST(FcRecord, LinkAliveOfTheStationCarriesSumFive) {
  FC_Rec rec{};
  rec[fc_offset::Rec_Id] = FC_LA;
  rec[fc_offset::la::Alive] = 1;
  // Kind 4 plus the alive byte 1. In the frame the start byte comes first, so record byte n lies
  // at n + 1: the sum at 1, the kind at 2 and the end byte at 148.
  EXPECT_EQ(FC_Record_Sum(rec), 5);
  const FC_Frame frame = FC_Make_Frame(rec);
  EXPECT_EQ(frame[0], FC_STX);
  EXPECT_EQ(frame[1], 5);
  EXPECT_EQ(frame[2], FC_LA);
  EXPECT_EQ(frame[148], FC_ETX);
}

TEST(FcRecord, SumWrapsModulo256AndIgnoresByteZero) {
  FC_Rec rec{};
  rec.fill(0xFF);  // 146 x 255 = 37230 = 0x916E
  // 37230 is 145 x 256 + 110, and 110 is 0x6E. Byte 0 holds the sum itself and must stay out: with
  // it the result would be 147 x 255 = 37485, which ends in 0x6D.
  EXPECT_EQ(FC_Record_Sum(rec), 0x6E);
}

TEST(FcRecord, TextsAreCutToTheirFieldAndZeroPadded) {
  FC_Rec rec{};
  FC_Set_Text(rec, fc_offset::RN, fc_length::RN, QStringLiteral("1234567890"));
  EXPECT_EQ(FC_Get_Text(rec, fc_offset::RN, fc_length::RN), QStringLiteral("12345678"));
  // The field takes nine bytes, the length and eight of text. Writing the ninth character would
  // spill into the field after it.
  EXPECT_EQ(rec[fc_offset::RN], 8);
  EXPECT_EQ(rec[fc_offset::RN + 9], 0);  // PMS_AA of a GI starts right after
  // A shorter text overwrites a longer one completely.
  FC_Set_Text(rec, fc_offset::RN, fc_length::RN, QStringLiteral("Δ1"));
  EXPECT_EQ(FC_Get_Text(rec, fc_offset::RN, fc_length::RN), QStringLiteral("Δ1"));
  // The length and two one-byte characters fill places 0 to 2. Places 3 to 8 held the rest of the
  // longer text and would go out on the wire if they were not cleared.
  for (std::size_t i = 3; i <= 8; ++i) EXPECT_EQ(rec[fc_offset::RN + i], 0) << i;
  // A length byte past the width reads as the width.
  rec[fc_offset::RN] = 200;
  // A received length byte can hold up to 255, so the read is limited to the field and doesn't run
  // on into its neighbours.
  EXPECT_EQ(FC_Get_String(rec, fc_offset::RN, fc_length::RN).size(), 8u);
}

TEST(FcRecord, NumbersAreLittleEndian) {
  FC_Rec rec{};
  FC_Set_Int32(rec, fc_offset::DB_AA, 0x01020304);
  // DB_AA starts at 27, so the lowest byte 0x04 comes first and the highest, 0x01, three places
  // later.
  EXPECT_EQ(rec[27], 0x04);
  EXPECT_EQ(rec[30], 0x01);
  FC_Set_Int32(rec, fc_offset::gi::PMS_AA, -2);
  EXPECT_EQ(FC_Get_Int32(rec, fc_offset::gi::PMS_AA), -2);
  FC_Set_UInt16(rec, fc_offset::re::Outputs, 0x0105);
  EXPECT_EQ(rec[88], 0x05);
  EXPECT_EQ(rec[89], 0x01);
  FC_Set_Double(rec, fc_offset::re::Temperature, 1.0);  // 0x3FF0000000000000
  // The eight bytes start at 94, so the top byte 0x3F of 1.0 lies at 94 + 7 = 101, with 0xF0 just
  // before it.
  EXPECT_EQ(rec[101], 0x3F);
  EXPECT_EQ(rec[100], 0xF0);
  EXPECT_EQ(FC_Get_Double(rec, fc_offset::re::Temperature), 1.0);
}

TEST(FcRecord, LogTextNamesKindSumTimeAndStationAndGcItsDates) {
  FC_Rec rec{};
  rec[fc_offset::Rec_Id] = FC_GC;
  FC_Set_Double(rec, fc_offset::DA_TI, Encode_Date_Time(2026, 12, 17, 9, 5, 7));
  FC_Set_Text(rec, fc_offset::WS, fc_length::WS, QStringLiteral("FRONT1"));
  FC_Set_Double(rec, fc_offset::gc::DT_Arrived, Encode_Date_Time(2026, 12, 16, 14, 0, 0));
  FC_Set_Double(rec, fc_offset::gc::DT_Departure, Encode_Date_Time(2026, 12, 20, 11, 30, 0));
  rec[fc_offset::Sum] = 0x0A;
  EXPECT_EQ(FC_Record_Text(rec),
            QStringLiteral("id: GC<br>crc: 0A<br>DA_TI: 17/12/2026 09:05:07<br>WS: FRONT1"
                           "<br>Arrival: 16/12/2026 14:00:00<br>Departure: 20/12/2026 11:30:00"));
  // Only the kind changes. The date bytes of the GC are still in the record, but for a GI those
  // places have another meaning and must not be printed as dates. The sum is shown as stored, not
  // calculated again.
  rec[fc_offset::Rec_Id] = FC_GI;
  EXPECT_EQ(FC_Record_Text(rec), QStringLiteral("id: GI<br>crc: 0A<br>DA_TI: 17/12/2026 09:05:07<br>WS: FRONT1"));
}

TEST(FcFrameReceive, ScenariosOfReads) {
  const Bytes a = Frame_Of(Record_Of(FC_GI, 11));
  const Bytes b = Frame_Of(Record_Of(FC_GO, 22));
  Bytes bad_end = Frame_Of(Record_Of(FC_GC, 33));
  bad_end[148] = 0x00;
  Bytes bad_sum = Frame_Of(Record_Of(FC_GC, 44));
  // Flipping one bit of the stored sum makes sure that it differs from the calculated one, while
  // start and end byte stay right.
  bad_sum[1] ^= 0x01;
  const Bytes garbage{0x01, 0x02, 0x03};
  const Bytes false_start{FC_STX};

  struct Case {
    const char* name;
    std::vector<Bytes> reads;
    std::vector<std::size_t> delivered_after;  // records handed on after each read
    std::vector<int32_t> room_aas;
    std::size_t left;
  };
  // With a false start byte right before a frame, the first candidate would end at byte 148, which
  // is the frame's last record byte and no end byte. So one byte is dropped and the search goes
  // on, finding the real frame one place later.
  const std::vector<Case> cases{
      {"split 100 + 49", {Bytes(a.begin(), a.begin() + 100), Bytes(a.begin() + 100, a.end())}, {0, 1}, {11}, 0},
      {"three garbage bytes, frame in the same read", {Join({garbage, a})}, {1}, {11}, 0},
      {"two frames in one read", {Join({a, b})}, {2}, {11, 22}, 0},
      {"false start byte, garbage and a frame in one read", {Join({false_start, garbage, a})}, {1}, {11}, 0},
      {"false start byte right before a frame", {Join({false_start, a})}, {1}, {11}, 0},
      {"wrong end byte, then a good frame", {Join({bad_end, b})}, {1}, {22}, 0},
      {"wrong check sum, then a good frame", {Join({bad_sum, b})}, {1}, {22}, 0},
      {"garbage only", {garbage}, {0}, {}, 0},
      {"a frame byte by byte", [&] {
         std::vector<Bytes> reads;
         for (uint8_t byte : a) reads.push_back({byte});
         return reads;
       }(), {}, {11}, 0},
      {"a frame and the start of the next", {Join({a, Bytes(b.begin(), b.begin() + 60)})}, {1}, {11}, 60},
      {"an empty read", {Bytes{}}, {0}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new buffer for each case, so that the 60 bytes left by one can't become the start of the
    // next.
    TFC_Frame_Buffer buffer;
    std::vector<std::size_t> after;
    const Received got = Feed(buffer, c.reads, &after);
    EXPECT_EQ(got.room_aas, c.room_aas);
    // The byte by byte case lists no counts, as it would need 149 of them, so only its final
    // result is compared.
    if (!c.delivered_after.empty()) {
      EXPECT_EQ(after, c.delivered_after);
    }
    EXPECT_EQ(buffer.Size(), c.left);
  }
}

TEST(FcFrameReceive, BadEndByteCostsOnlyTheStartByteAndTheRestWaits) {
  // 0xDD and 148 bytes with a wrong end byte, where the byte after the start is itself a
  // start byte: only the first byte goes, the rest stays for the next read.
  Bytes frame(FC_Frame_Size, 0x00);
  frame[0] = FC_STX;
  frame[1] = FC_STX;
  frame[148] = 0x11;
  TFC_Frame_Buffer buffer;
  const Received got = Feed(buffer, {frame});
  EXPECT_TRUE(got.room_aas.empty());
  // The 148 bytes left begin with a start byte again, but are one short of a frame. They must
  // wait, since the next read may complete them.
  EXPECT_EQ(buffer.Size(), FC_Frame_Size - 1);
  EXPECT_EQ(Count_Lines_Starting(got.trace, " delete 1st byte DD (wrong CRC?) count=149"), 1);
}

TEST(FcFrameReceive, TraceLinesOfOneRead) {
  const Bytes a = Frame_Of(Record_Of(FC_LA, 0));
  Bytes bad = a;
  bad[148] = 0;
  TFC_Frame_Buffer buffer;
  // One stray byte and two frames give 1 + 149 + 149 = 299 bytes. The stray byte goes first, so
  // 298 are left when the bad end byte is found.
  const Received got = Feed(buffer, {Join({Bytes{0x7F}, bad, a})});
  const std::vector<std::string> expected{
      "FDP start",
      " received 299 bytes",
      " deleting not STX byte 7F",
      " delete 1st byte DD (wrong CRC?) count=298",
      " CRC=04 calced CRC=04",
  };
  ASSERT_GE(got.trace.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(got.trace.begin(), got.trace.begin() + 5), expected);
  // The rest of the bad frame (all zero but its kind and sum) is skipped byte by byte.
  EXPECT_EQ(Count_Lines_Starting(got.trace, " deleting not STX byte"), 1 + 148);
  EXPECT_EQ(Count_Lines_Starting(got.trace, " found pkt STX CRC...ETX"), 1);
  EXPECT_EQ(got.trace.back(), "FDP end (leaving 0 bytes for later)");
  EXPECT_EQ(got.room_aas.size(), 1u);

  // The same buffer again, which the read before left empty. Its only byte is thrown away, no
  // record is found, and the trace ends early.
  const Received empty = Feed(buffer, {Bytes{0x01}});
  EXPECT_EQ(empty.trace, (std::vector<std::string>{"FDP start", " received 1 bytes",
                                                   " deleting not STX byte 01", " empty FRList -> exiting"}));
}

TEST(FcFrameReceive, UnknownKindsAreHandedOnLikeAnyOther) {
  TFC_Frame_Buffer buffer;
  std::vector<int> kinds;
  // The receiver checks only framing and sum; judging the kind is left to whoever takes the
  // record. The trace callback may be null, as here.
  for (uint8_t kind : {uint8_t{0}, uint8_t{8}, uint8_t{255}}) {
    const Bytes frame = Frame_Of(Record_Of(kind, 1));
    buffer.Receive(frame.data(), std::ptrdiff_t(frame.size()), nullptr,
                   [&](FC_Rec_Ptr rec) { kinds.push_back((*rec)[fc_offset::Rec_Id]); });
  }
  EXPECT_EQ(kinds, (std::vector<int>{0, 8, 255}));
}

}  // namespace
}  // namespace zento
