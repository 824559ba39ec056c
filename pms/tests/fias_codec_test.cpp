// The FIAS record codec without a socket: record texts parsed into FIAS_Rec fields or
// refused with their log text, the scanner over cut and joined reads, and the texts the
// station sends.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "pms/codec/fias_builder.h"
#include "pms/codec/fias_parser.h"
#include "platform/cp1253.h"
#include "platform/date_time.h"

namespace zento {
namespace {

namespace off = fias_offset;
namespace len = fias_length;

// The year is printed with four digits so that an expected text shows which century the parser
// gave a two-digit year.
QString Day_Text(double value) {
  int y = 0, m = 0, d = 0;
  Decode_Date(value, y, m, d);
  return QString::asprintf("%04d-%02d-%02d", y, m, d);
}

// Milliseconds are decoded because Decode_Time returns them, but they are not printed, so a
// difference below one second does not fail a case.
QString Time_Text(double value) {
  int h = 0, n = 0, s = 0, ms = 0;
  Decode_Time(value, h, n, s, ms);
  return QString::asprintf("%02d:%02d:%02d", h, n, s);
}

// Text fields hold Windows-1253 bytes inside the record, so they are decoded here before they are
// compared with a QString; a Greek name would not match otherwise.
QString Str(const FIAS_Rec& rec, std::size_t offset, std::size_t length) {
  return Cp1253_Decode(QByteArray::fromStdString(Fias_Get_String(rec, offset, length)));
}

// The fields of a parsed record that its kind uses and that are set, in one line.
QString Describe(const FIAS_Rec& rec) {
  // The kind picks the branch further down; the fields read before that branch are tried for each
  // kind.
  const int kind = rec[off::Kind];
  QStringList parts{QString::fromLatin1(Fias_Record_Id(kind).data(), int(Fias_Record_Id(kind).size()))};
  // An empty value leaves no part at all, so an expected text also proves that the tags it does
  // not name are unset.
  auto add = [&](const char* tag, const QString& value) {
    if (!value.isEmpty()) parts << QString::fromLatin1(tag) + '=' + value;
  };
  // Zero counts as not set: "G#abc" leaves the guest number at 0, so its row expects "GI RN=1 GS=1
  // G+=12" with no G# part.
  auto num = [&](const char* tag, int32_t value) {
    if (value != 0) add(tag, QString::number(value));
  };
  auto day = [&](const char* tag, std::size_t offset) {
    if (Fias_Get_Double(rec, offset) != 0) add(tag, Day_Text(Fias_Get_Double(rec, offset)));
  };
  // A time stored as 0 is left out just like one that was never set.
  auto time = [&](const char* tag, std::size_t offset) {
    if (Fias_Get_Double(rec, offset) != 0) add(tag, Time_Text(Fias_Get_Double(rec, offset)));
  };
  // A letter is a single byte of the record, with 0 for none.
  auto letter = [&](const char* tag, std::size_t offset) {
    if (rec[offset]) add(tag, QString(QChar(rec[offset])));
  };
  num("G#", Fias_Get_Int32(rec, off::G_Number));
  num("RN", Fias_Get_Int32(rec, off::Room_Number));
  letter("RL", off::Room_Letter);
  day("GD", off::Departure);
  num("SF", rec[off::SF_Flag]);
  num("GS", rec[off::Share]);
  add("CT", Str(rec, off::Text, len::Text));
  add("GN", Str(rec, off::Guest_Name, len::Guest_Name));
  add("GF", Str(rec, off::First_Name, len::First_Name));
  day("GA", off::Arrival);
  add("WS", Str(rec, off::Workstation, len::Workstation));
  if (kind == FIAS_GI || kind == FIAS_GC) {
    // RO skips the zero test of num, so a GC shows its old room even when it is 0. Both "RO0" and
    // a GC with no RO field give "RO=0".
    if (kind == FIAS_GC) add("RO", QString::number(Fias_Get_Int32(rec, off::Old_Room)));
    letter("OL", off::Old_Letter);
    num("G+", Fias_Get_Int32(rec, off::Profile));
  } else if (kind == FIAS_KR || kind == FIAS_KA || kind == FIAS_KD) {
    add("KC", Str(rec, off::Key_Coder, len::Key_Coder));
    // The answer status of a KA is read from the same bytes that hold the key count of a KR or KD,
    // so only the kind tells which tag is right.
    add(kind == FIAS_KA ? "AS" : "K#", Str(rec, off::Key_Count, len::Key_Count));
    letter("KT", off::Key_Type);
    time("DT", off::Dep_Time);
    add("SI", Str(rec, off::Extra_Rooms, len::Extra_Rooms));
    add("KO", Str(rec, off::Key_Options, len::Key_Options));
  } else if (kind == FIAS_RE) {
    letter("DN", off::DND);
  } else {
    // Kinds not named above end here, such as LS and LA, whose content is a date and a time.
    day("DA", off::Date);
    time("TI", off::Time);
  }
  return parts.join(' ');
}

// One row of the parser table. The log is separate from the record because a record can be kept
// and still leave lines in the log.
struct ParseCase {
  const char* text;
  const char* record;  // Describe() of the record kept, "" when it is dropped
  std::vector<std::string> log;
};

// A room needs a non-zero integer with an optional letter, while an old room may be 0. A date can
// fail in three ways, each with its own text: 7012 has the wrong length, 7113xx is a field error,
// and 230230 is an invalid date because February has no 30th. For GA and GD the century turns
// between 70 and 71: 701231 becomes 2070-12-31 and 710101 becomes 1971-01-01.
TEST(FiasParser, RecordTextsGiveTheirFieldsOrTheirErrorText) {
  // Not each logged fault drops the record. A DT of four digits is logged and read as 12:00, and
  // SF in a GC is logged but still sets its flag, whereas GN in a GO or RS in an RE drops the
  // record. Unknown tags such as ZZ9 and X pass without a log line. A key coder longer than its
  // field is cut, 12345678901 to 12345678.
  const std::vector<ParseCase> cases = {
      {"GI|RN101A|G#55|GSN|", "GI G#=55 RN=101 RL=A", {}},
      {"GI|RN0|G#55|", "", {"Error parsing field Room_Number (0 should be integer and optionaly a letter)"}},
      {"GI|RN|G#55|", "", {"Error parsing field Room_Number ( should be integer and optionaly a letter)"}},
      {"GI|RNA|", "", {"Error parsing field Room_Number (A should be integer and optionaly a letter)"}},
      {"GC|RN102|RO0|G#7|", "GC G#=7 RN=102 RO=0", {}},
      {"GC|RN102|RO101B|G#7|", "GC G#=7 RN=102 RO=101 OL=B", {}},
      {"GC|RN102|ROx|", "", {"Error parsing field Old_Room_Number (x should be integer and optionaly a letter)"}},
      {"GI|RN1|GA701231|GD710101|", "GI RN=1 GD=1971-01-01 GA=2070-12-31", {}},
      {"GI|RN1|GA7012|", "", {"GA field error - field should have length=6 (7012)"}},
      {"GI|RN1|GD7113xx|", "", {"GD field error (7113xx)"}},
      {"GI|RN1|GAxx0101|", "", {"GA field error (xx0101)"}},
      {"GI|RN1|GD230230|", "", {"GD field error - invalid date (230230)"}},
      {"GI|RN1|GSYY|", "", {"GS field error - field should have length=1 (YY)"}},
      {"GI|RN1|GSY|G#abc|G+12|", "GI RN=1 GS=1 G+=12", {}},
      {"LS|DA240315|TI101500|", "LS DA=2024-03-15 TI=10:15:00", {}},
      {"LA|DA000101|", "", {"DA field error (000101)"}},
      {"LA|DA240230|", "", {"DA field error - invalid date (240230)"}},
      {"LA|DA2403|", "", {"DA field error - field should have length=6 (2403)"}},
      {"LA|TI246000|", "", {"TI field error (246000)"}},
      {"LA|TI1015|", "", {"TI field error - field should have length=6 (1015)"}},
      {"KR|KC2|K#1|KTN|RN101|DT1200|", "KR RN=101 KC=2 K#=1 KT=N DT=12:00:00",
       {"DT field error - field should have length=5 (1200)", "DT - using 12:00"}},
      {"KR|RN101|DT14:30|SI102,103|KOMB|", "KR RN=101 DT=14:30:00 SI=102,103 KO=MB", {}},
      {"KR|RN101|DT25:00|", "", {"DT field error (25:00)"}},
      {"GO|RN101|SF|GNSmith|", "", {"GN field found (not expected in GO)"}},
      {"GC|RN101|SF|G#7|", "GC G#=7 RN=101 SF=1 RO=0", {"SF field found (not expected in GC)"}},
      {"RE|RN101A|DNY|RS2|", "", {"RS field found (not expected in RE)"}},
      {"RE|RN101A|DNY|ZZ9|X|", "RE RN=101 RL=A DN=Y", {}},
      {"LD|DA240315|", "", {"Cannot handle Record ID LD"}},
      {"XX|RN1|", "", {"Cannot handle Record ID XX"}},
      {"", "", {"Cannot handle Record ID "}},
      {"KA|KC12345678901|ASOK|", "KA KC=12345678 AS=OK", {}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The record is zeroed for each case, since Describe takes zero as not set and would show
    // leftovers of the case before.
    FIAS_Rec rec{};
    std::vector<std::string> log;
    const TFias_Parse_Result result = Parse_Fias_Text(c.text, rec, log);
    // An empty expected text starts with the terminating 0, which stands for a dropped record.
    EXPECT_EQ(result.Parsed, *c.record != 0);
    if (result.Parsed) {
      EXPECT_EQ(Describe(rec), QString::fromLatin1(c.record));
    }
    EXPECT_EQ(log, c.log);
    // No row of the table is an LE, so the mark must stay off even for texts that are refused.
    EXPECT_FALSE(result.LE_Seen);
  }
}

// The second text has year 00, which gets an LA dropped in the table above. The mark must be set
// all the same, because the reader of the stream empties its buffer on it.
TEST(FiasParser, LeMarksTheResultEvenWhenAFieldFails) {
  for (const char* text : {"LE|DA240315|TI101500|", "LE|DA000101|"}) {
    SCOPED_TRACE(text);
    FIAS_Rec rec{};
    std::vector<std::string> log;
    EXPECT_TRUE(Parse_Fias_Text(text, rec, log).LE_Seen);
  }
}

TEST(FiasParser, LongTextsAreCutToTheirFieldAndGreekRoundTrips) {
  const QString greek = QStringLiteral("Παπαδόπουλος");
  // Cp1253 takes one byte for each Greek letter, so the name needs 12 bytes of its field. The 30 x
  // that follow are longer than the first name field, which keeps 20.
  const QByteArray text = "GI|RN7|GN" + Cp1253_Encode(greek) + "|GF" + QByteArray(30, 'x') + "|";
  FIAS_Rec rec{};
  std::vector<std::string> log;
  ASSERT_TRUE(Parse_Fias_Text(text.toStdString(), rec, log).Parsed);
  EXPECT_EQ(Str(rec, off::Guest_Name, len::Guest_Name), greek);
  EXPECT_EQ(Str(rec, off::First_Name, len::First_Name), QString(20, 'x'));
  // A shorter value written over a longer one leaves nothing of the old behind.
  Fias_Set_String(rec, off::First_Name, len::First_Name, "ab");
  // Byte 3 of the field lies past "ab" and held an x before, so it is 0 only if the setter clears
  // the rest of the field.
  EXPECT_EQ(rec[off::First_Name + 3], 0);
}

// Feeds the stream in the given reads and collects the record texts the scanner gives,
// parsing each as the link does: an LE empties the buffer.
std::vector<std::string> Scan_Reads(const std::vector<QByteArray>& reads) {
  // One scanner serves all the reads, which lets it join a record cut between two of them.
  TFias_Record_Scanner scanner;
  std::vector<std::string> texts;
  for (const QByteArray& read : reads) {
    scanner.Append(read.constData(), std::size_t(read.size()));
    std::string text;
    // A read may complete several records, so the scanner is asked until it has no more.
    while (scanner.Next_Record(text)) {
      texts.push_back(text);
      FIAS_Rec rec{};
      std::vector<std::string> log;
      if (Parse_Fias_Text(text, rec, log).LE_Seen) {
        scanner.Clear();
        // The break leaves only the inner loop: the rest of this read is gone, and the next read
        // is appended to an empty scanner.
        break;
      }
    }
  }
  return texts;
}

TEST(FiasScanner, RecordsComeWholeAndInOrderHoweverTheStreamIsCut) {
  const QByteArray gi = Fias_Frame("GI|RN101|G#55|");
  const QByteArray go = Fias_Frame("GO|RN101|G#55|");
  const std::vector<std::string> both{"GI|RN101|G#55|", "GO|RN101|G#55|"};
  EXPECT_EQ(Scan_Reads({gi + go}), both);
  // The first cut falls inside the GI record and the second right after the start byte of the GO
  // record. The "noise" before and the "x" between the frames belong to no record and must not
  // show up in a text.
  EXPECT_EQ(Scan_Reads({"noise" + gi.left(5), gi.mid(5) + "x" + go.left(1), go.mid(1)}), both);
  // Bytes after an LE in the same read are lost; the next read starts afresh.
  EXPECT_EQ(Scan_Reads({gi + Fias_Frame("LE|") + go, go}),
            (std::vector<std::string>{"GI|RN101|G#55|", "LE|", "GO|RN101|G#55|"}));
}

TEST(FiasScanner, AnOpenRecordPastTheLimitIsEmptied) {
  TFias_Record_Scanner scanner;
  // A start byte and Max_Pending more bytes without an end byte make the buffer one byte longer
  // than the limit.
  const QByteArray open = "\x02" + QByteArray(int(TFias_Record_Scanner::Max_Pending), 'x');
  scanner.Append(open.constData(), std::size_t(open.size()));
  std::string text;
  EXPECT_FALSE(scanner.Next_Record(text));
  EXPECT_EQ(scanner.Pending(), 0u);
  // The overflow tells how many bytes were thrown away, start byte included. Taking it resets it,
  // so the second call gives 0 and a loss is reported once.
  EXPECT_EQ(scanner.Take_Overflow(), std::size_t(open.size()));
  EXPECT_EQ(scanner.Take_Overflow(), 0u);
  // A whole record after the overflow must be read as usual, with nothing of the dropped one in
  // front of it.
  const QByteArray next = Fias_Frame("LS|");
  scanner.Append(next.constData(), std::size_t(next.size()));
  ASSERT_TRUE(scanner.Next_Record(text));
  EXPECT_EQ(text, "LS|");
}

// Dates are written as yymmdd and times as hhmmss, the form the parser reads in DA and TI: 15
// March 2024, 10:15:02 gives 240315 and 101502.
TEST(FiasBuilder, LinkRecordsCarryTheDateAndTime) {
  const TDateTime now = Encode_Date_Time(2024, 3, 15, 10, 15, 2);
  EXPECT_EQ(Fias_Link_Text(FIAS_LA, now), "LA|DA240315|TI101502|");
  EXPECT_EQ(Fias_Link_Text(FIAS_DR, now), "DR|DA240315|TI101502|");
  EXPECT_EQ(Fias_LD_Text(now, QStringLiteral("5.2")), "LD|DA240315|TI101502|V#Zento 5.2|IFDL|");
  // The literal works because L is no hex digit and ends the escape \x02; a text starting with A
  // to F would be swallowed into the escape.
  EXPECT_EQ(Fias_Frame("LS|"), QByteArray("\x02LS|\x03"));
}

TEST(FiasBuilder, FieldListsFollowTheirSwitches) {
  TFias_Field_Switches none;
  TFias_Field_Switches all;
  all.PMS_GF = all.PMS_G_PLUS = all.PMS_GI_WS = all.PMS_GO_WS = all.PMS_GC_WS = all.PMS_KR_SI = all.PMS_KR_KO =
      all.PMSTRACK3 = all.FIAS_DIRTY = all.FIAS_DISTU = true;
  // With a single switch on, the GO row shows that PMS_GO_WS alone is enough to add WS to its
  // list.
  TFias_Field_Switches go_ws;
  go_ws.PMS_GO_WS = true;
  struct Case {
    int ri;
    // A reference, so the switch sets above must outlive the table.
    const TFias_Field_Switches& switches;
    const char* text;
  };
  // After FL the two-character tags follow without a separator: "G#GSGN" is G#, GS, GN. Switched
  // fields come after the fixed ones, as GF, G+ and WS do for GI. Kinds without a field list, here
  // KD and LS, give the bare "LR".
  const std::vector<Case> cases = {
      {FIAS_GI, none, "LR|RIGI|FLG#GSGNGAGDRNSF|"},
      {FIAS_GI, all, "LR|RIGI|FLG#GSGNGAGDRNSFGFG+WS|"},
      {FIAS_GO, go_ws, "LR|RIGO|FLG#GSRNSFWS|"},
      {FIAS_GC, all, "LR|RIGC|FLG#GSGNGAGDRNROGFG+WS|"},
      {FIAS_KR, none, "LR|RIKR|FLKCK#KTRNG#GDDTWSGNGA|"},
      {FIAS_KR, all, "LR|RIKR|FLKCK#KTRNG#GDDTWSGNGAGFSIKO|"},
      {FIAS_KA, none, "LR|RIKA|FLKCASCTWS|"},
      {FIAS_KA, all, "LR|RIKA|FLKCASCTWS$3|"},
      {FIAS_RE, all, "LR|RIRE|FLRNCTRSDN|"},
      {FIAS_NS, none, "LR|RINS|FLDATI|"},
      {FIAS_NE, all, "LR|RINE|FLDATI|"},
      {FIAS_KD, all, "LR"},
      {FIAS_LS, all, "LR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Fias_LR_Text(c.ri, c.switches), QByteArray(c.text));
  }
}

TEST(FiasBuilder, KeyAnswersAndRoomRecords) {
  FIAS_Rec request{};
  std::vector<std::string> log;
  // The answers below copy the key coder, workstation and guest number from this request, but not
  // its room number.
  ASSERT_TRUE(Parse_Fias_Text("KR|KC2|WSFRONT1|G#4711|RN101|", request, log).Parsed);
  EXPECT_EQ(Fias_KA_Text(request, 1, 0, true), "KA|KC2|ASBY|WSFRONT1|G#4711|");
  // The number goes out as eight hex digits after the tag $3, so 0xBEEF becomes "$3" and
  // "0000BEEF". It needs both status 0 and the last argument true; the busy answer above and the
  // UR answer below leave it out.
  EXPECT_EQ(Fias_KA_Text(request, 0, 0xBEEF, true), "KA|KC2|ASOK|WSFRONT1|G#4711|$30000BEEF|");
  EXPECT_EQ(Fias_KA_Text(request, 0, 0xBEEF, false), "KA|KC2|ASOK|WSFRONT1|G#4711|");
  // The reason is put into the request itself, and the answer then carries it as CT.
  Fias_Set_String(request, off::Text, len::Text, "Room not found in ZentoNet database");
  EXPECT_EQ(Fias_KA_Text(request, 4, 7, true), "KA|KC2|ASUR|CTRoom not found in ZentoNet database|WSFRONT1|G#4711|");
  // Statuses 2 and 4 both give UR, so the text of an answer does not tell them apart.
  EXPECT_EQ(Fias_KA_Status(3) + Fias_KA_Status(5) + Fias_KA_Status(2), "RYNMUR");
  EXPECT_EQ(Fias_RE_DN_Text(101, 'A', true), "RE|RN101A|DNY|");
  // A room letter of 0 means none and adds nothing after the number.
  EXPECT_EQ(Fias_RE_DN_Text(101, 0, false), "RE|RN101|DNN|");
  EXPECT_EQ(Fias_RE_RS_Text(101, 'A', 3), "RE|RN101A|RS3|");
}

}  // namespace
}  // namespace zento
