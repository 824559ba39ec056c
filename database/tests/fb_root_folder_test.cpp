// The embedded engine's root folder as the programs name it at their start: the engine's
// lock files go to the root's "lock" folder when an installation made one.
#include "database/fb/fb_client.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zento::test {
namespace {

// An environment variable as it was, put back at the end.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~KeptVariable() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

TEST(FbRootFolderTest, ALockFolderInTheRootTakesTheEnginesLockFiles) {
  KeptVariable firebird("FIREBIRD");
  KeptVariable lock("FIREBIRD_LOCK");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString root = QDir(folder.path()).canonicalPath() + QStringLiteral("/firebird");
  ASSERT_TRUE(QDir().mkpath(root));
  QFile conf(root + QStringLiteral("/firebird.conf"));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  conf.close();

  // A root without one (the build's): the engine's own place, /tmp/firebird.
  unsetenv("FIREBIRD");
  unsetenv("FIREBIRD_LOCK");
  ASSERT_TRUE(FbClient::useRootFolder(root));
  EXPECT_EQ(QString::fromLocal8Bit(std::getenv("FIREBIRD")), root);
  EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);

  // An installed root: its lock folder.
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/lock")));
  unsetenv("FIREBIRD");
  ASSERT_TRUE(FbClient::useRootFolder(root));
  ASSERT_NE(std::getenv("FIREBIRD_LOCK"), nullptr);
  EXPECT_EQ(QString::fromLocal8Bit(std::getenv("FIREBIRD_LOCK")), root + QStringLiteral("/lock"));

  // A lock folder named from outside stays; a folder without firebird.conf is no root.
  setenv("FIREBIRD_LOCK", "/elsewhere", 1);
  ASSERT_TRUE(FbClient::useRootFolder(root));
  EXPECT_STREQ(std::getenv("FIREBIRD_LOCK"), "/elsewhere");
  unsetenv("FIREBIRD_LOCK");
  EXPECT_FALSE(FbClient::useRootFolder(folder.path()));
  EXPECT_EQ(std::getenv("FIREBIRD_LOCK"), nullptr);
}

}  // namespace
}  // namespace zento::test
