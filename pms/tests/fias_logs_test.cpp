// The files of the PMS link: stamps, rotation and their mode; and the debug-line texts.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "pms/codec/fias_parser.h"
#include "pms/fias_log_files.h"
#include "pms/fias_log_texts.h"
#include "platform/date_time.h"

namespace zento {
namespace {

// Log lines are written into a temporary folder and the files read back as raw bytes, so stamps,
// encoding and rotation are compared exactly. The clock stands at 05/03/2024 09:07:02, whose
// one-digit parts show the zero padding. Rotation tests prepare files of a chosen size first, as
// the size found before a write decides whether the log moves. The text tests need neither folder
// nor clock: they parse a record and compare the coloured line made from it.
class FiasLogFiles : public ::testing::Test {
 protected:
  void SetUp() override { Set_Test_Now(Encode_Date_Time(2024, 3, 5, 9, 7, 2)); }
  void TearDown() override { Reset_Test_Clock(); }

  // A file that cannot be opened gives a text of its own, so that it is not taken for an empty
  // one.
  QByteArray Read(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Only the permission bits are kept, without the file type. A failed stat gives 0, which cannot
  // match the expected 0640.
  unsigned Mode(const QString& name) {
    struct stat st {};
    return ::stat(QFile::encodeName(name).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
  }

  QTemporaryDir dir;
};

TEST_F(FiasLogFiles, LinesAreStampedExceptRulesAndFilesAreNotWorldReadable) {
  const QString folder = dir.path();
  Log_Cmd_Line(folder, QStringLiteral("SEND LS|DA240305|TI090702|"));
  Log_PMS_Line(folder, QStringLiteral("==================================="));
  Log_PMS_Line(folder, QStringLiteral("Making EMPTY room 101 (Παπαδόπουλος)"));
  EXPECT_EQ(Read(Fias_Cmd_Log_Name(folder)), "05/03/2024 09:07:02 SEND LS|DA240305|TI090702|\n");
  // The name is stored in Windows-1253, one byte per Greek letter: 12 letters, 12 bytes. The rule
  // line above it has no stamp.
  EXPECT_EQ(Read(Fias_PMS_Log_Name(folder)),
            "===================================\n05/03/2024 09:07:02 Making EMPTY room 101 (\xd0\xe1\xf0\xe1\xe4\xfc\xf0\xef\xf5\xeb\xef\xf2)\n");
  EXPECT_EQ(Mode(Fias_Cmd_Log_Name(folder)), 0640u);
  EXPECT_EQ(Mode(Fias_PMS_Log_Name(folder)), 0640u);
}

TEST_F(FiasLogFiles, CommandLogRotatesThroughFiveGenerations) {
  const QString folder = dir.path();
  for (int g = 1; g <= 5; ++g) Write(Fias_Cmd_Log_Name(folder, g), "generation " + QByteArray::number(g));
  // At the limit nothing moves; one byte above it the log becomes generation 1.
  Write(Fias_Cmd_Log_Name(folder), QByteArray(Fias_Log_Size_Limit, 'x'));
  // The size is checked before the line is added: a log exactly at the limit is not above it, so
  // this line is appended and takes the log over. The next call then rotates.
  Log_Cmd_Line(folder, QStringLiteral("a"));
  EXPECT_EQ(Read(Fias_Cmd_Log_Name(folder, 1)), "generation 1");
  Log_Cmd_Line(folder, QStringLiteral("b"));
  EXPECT_EQ(Read(Fias_Cmd_Log_Name(folder)), "05/03/2024 09:07:02 b\n");
  // The 22 bytes are the line added above: 19 for the stamp, a space, the letter and the line end.
  EXPECT_EQ(Read(Fias_Cmd_Log_Name(folder, 1)).size(), Fias_Log_Size_Limit + 22);
  // Each older file moved up by one, so generation 2 now holds the text of 1. The former
  // generation 5 is dropped, not moved to a sixth file.
  for (int g = 2; g <= 5; ++g) EXPECT_EQ(Read(Fias_Cmd_Log_Name(folder, g)), "generation " + QByteArray::number(g - 1));
  EXPECT_FALSE(QFile::exists(Fias_Cmd_Log_Name(folder, 6)));
}

TEST_F(FiasLogFiles, PmsLogKeepsOneOldCopy) {
  const QString folder = dir.path();
  Write(Fias_PMS_Log_Name(folder, true), "older");
  Write(Fias_PMS_Log_Name(folder), QByteArray(Fias_Log_Size_Limit + 1, 'x'));
  Log_PMS_Line(folder, QStringLiteral("== next"));
  // The earlier copy is replaced by the full log. The new line has no stamp, so two leading equals
  // signs are enough to make it a rule.
  EXPECT_EQ(Read(Fias_PMS_Log_Name(folder)), "== next\n");
  EXPECT_EQ(Read(Fias_PMS_Log_Name(folder, true)).size(), Fias_Log_Size_Limit + 1);
}

TEST_F(FiasLogFiles, AFolderThatCannotBeWrittenLosesTheLineOnly) {
  Log_Cmd_Line(dir.filePath(QStringLiteral("missing")), QStringLiteral("lost"));
  Log_PMS_Line(dir.filePath(QStringLiteral("missing")), QStringLiteral("lost"));
  // The missing folder is not created, and neither call reports the failure to its caller.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing"))));
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
// parse the caller still gets a record.
FIAS_Rec Parsed(const char* text) {
  FIAS_Rec rec{};
  std::vector<std::string> log;
  EXPECT_TRUE(Parse_Fias_Text(text, rec, log).Parsed) << text;
  return rec;
}

TEST(FiasLogTexts, ParserSummaries) {
  const QString b = QStringLiteral("<font color=\"clBlack\">");
  const QString r = QStringLiteral("<font color=\"clRed\">");
  const QString u = QStringLiteral("<font color=\"clBlue\">");
  const QString head = r + "{PARSER}" + b + " <b>" + r;
  struct Case {
    const char* text;
    QString line;
  };
  // Fields come out in a fixed order, not in that of the record: RN stands first in the GC and KR
  // texts but last in their lines. Dates are written out, GA240315 as 15/03/2024, and G# is left
  // out. LS and DE have no summary and give an empty line.
  const std::vector<Case> cases = {
      {"GI|RN101A|G#55|GSY|GA240315|", head + "Check In" + b + "</b>, GSY=" + r + "Sharing" + b + ", <b>" + u + "GA" + b +
                                           "</b> (Arrival Date)=15/03/2024, <b>" + u + "RN" + b + "</b>=101A"},
      {"GC|RN7|RO12B|GSN|", head + "Guest Change" + b + "</b>, GSN=\"No Sharing\", <b>" + u + "RO" + b + "</b>=12B, <b>" +
                                u + "RN" + b + "</b>=7"},
      {"KR|RN7|K#2|KTN|SI8|GD240316|", head + "Key Request" + b + "</b>, <b>" + u + "GD" + b +
                                           "</b> (Departure Date)=16/03/2024, <b>" + u + "K#" + b + "</b> (Key count)=2, <b>" +
                                           u + "KT" + b + "</b> (Key type)=N, <b>" + u + "SI" + b + "</b> 8, <b>" + u + "RN" +
                                           b + "</b>=7"},
      {"NS|DA240315|", head + "Night Audit Start" + b + "</b>"},
      {"LS|DA240315|", QString()},
      {"DE|", QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Fias_Parser_Line(Parsed(c.text)), c.line);
  }
  // The remark is appended to the packet as it stands, so its leading spaces come from the caller.
  EXPECT_EQ(Fias_Out_Packet_Line("KA|KC2|ASOK|", QStringLiteral("   // key_AA=12")),
            u + "{out packet}" + b + ": KA|KC2|ASOK|   // key_AA=12");
  EXPECT_EQ(Fias_In_Packet_Line("LA|"), "<font color=\"clMaroon\">{inpckt}" + b + " LA|");
}

}  // namespace
}  // namespace zento
