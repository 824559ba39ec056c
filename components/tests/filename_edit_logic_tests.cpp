/*
 * Checks the rules for a typed file name: which characters are refused, when quotes are added, and
 * how a name is taken out of a text that may carry parameters. Only the last of these depends on
 * the disk, so its test creates a real file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "components/filename_edit_logic.h"

namespace zento {
namespace {

// A backslash counts only in the last part of the path: a\b.txt is refused, while the folder srv\x
// passes.
TEST(FileNameRules, ValidNames) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"/home/reception/rooms.txt", true},  {"rooms.txt", true},
      {"/srv/Program Files/a.txt", true},   {"a|b", false},
      {"a<b", false},                       {"a>b", false},
      {"a\"b", false},                      {"[a]", false},
      {"/srv/a\\b.txt", false},             {"/srv\\x/a.txt", true},
  };
  for (const auto& c : cases) EXPECT_EQ(Valid_File_Name(c.name), c.valid) << c.name;
}

TEST(FileNameRules, QuotesANameWithABlankOnce) {
  EXPECT_EQ(Quote_File_Name("/srv/Program Files/a.txt"), "\"/srv/Program Files/a.txt\"");
  EXPECT_EQ(Quote_File_Name("\"/srv/Program Files/a.txt\""), "\"/srv/Program Files/a.txt\"");
  EXPECT_EQ(Quote_File_Name("/srv/a.txt"), "/srv/a.txt");
  EXPECT_EQ(Invalid_File_Name_Text("a|b"), "Invalid file name - a|b");
}

TEST(FileNameRules, NameOfTextIsTheFileOrTheFirstParameter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir("Program Files"));
  const QString with_blank = dir.path() + "/Program Files/a.txt";
  QFile file(with_blank);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  EXPECT_EQ(File_Name_Of_Text(with_blank), with_blank) << "an existing file keeps its blank";
  EXPECT_EQ(File_Name_Of_Text('"' + with_blank + '"'), with_blank);
  // With no such file the text is read like a command line: the quotes hold "x y.txt" together and
  // -s is dropped.
  EXPECT_EQ(File_Name_Of_Text("\"/nowhere/x y.txt\" -s"), "/nowhere/x y.txt");
  EXPECT_EQ(File_Name_Of_Text("/nowhere/x y.txt"), "/nowhere/x") << "no such file: first word";
  EXPECT_EQ(File_Name_Of_Text(""), "");
}

}  // namespace
}  // namespace zento
