#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/routines/address_routines.h"
#include "core/routines/file_routines.h"

namespace zento {
namespace {

TEST(AddressRoutines, IPv4TextsAndNumbers) {
  const struct {
    const char* text;
    uint32_t value;
  } cases[] = {
      {"192.168.0.1", 0xC0A80001},  {"0.0.0.0", 0},           {"255.255.255.255", 0xFFFFFFFF},
      {"10.99.0.5", 0x0A630005},    {" 10. 1.2.3", 0x0A010203},
      {"192.168.x.1", 0},           {"192.168.0", 0},         {"1.2.3.4.5", 0},
      {"192.168.0.256", 0},         {"1.2.3.-4", 0},          {"", 0},
      {"1..2.3", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(IP_Str_To_Int(QString::fromLatin1(c.text)), c.value) << c.text;
  EXPECT_EQ(IP_Int_To_Str(0xC0A80001), QStringLiteral("192.168.0.1"));
  EXPECT_EQ(IP_Int_To_Str(0), QStringLiteral("0.0.0.0"));
  EXPECT_EQ(IP_Str_To_Bytes(QStringLiteral("192.168.0.1")), (std::array<uint8_t, 4>{192, 168, 0, 1}));
  EXPECT_EQ(IP_Str_To_Bytes(QStringLiteral("bad")), (std::array<uint8_t, 4>{0, 0, 0, 0}));
}

TEST(AddressRoutines, MacNumbersAndTexts) {
  const uint64_t mac = Mac_Bytes_To_Int64(QByteArray("\x00\x12\xAB\x34\xCD\x56", 6));
  EXPECT_EQ(mac, 0x0012AB34CD56u);
  EXPECT_EQ(Mac_Parts_To_Str(mac), QStringLiteral("00-12-AB-34-CD-56"));
  EXPECT_EQ(Mac_Parts_To_Str(0), QStringLiteral("00-00-00-00-00-00"));
  EXPECT_EQ(Mac_Bytes_To_Int64(QByteArray("\xFF\xFF\xFF\xFF\xFF\xFF\x01", 7)), 0xFFFFFFFFFFFFu);
  EXPECT_EQ(Mac_Bytes_To_Int64(QByteArray("\x01\x02", 2)), 0u);
}

TEST(FileRoutines, SizeOfAFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("rooms.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1234, 'x'));
  file.close();
  EXPECT_EQ(Get_File_Size(path), 1234);
  file.setPermissions(QFileDevice::WriteOwner);  // the size needs no read right
  EXPECT_EQ(Get_File_Size(path), 1234);
  EXPECT_EQ(Get_File_Size(dir.filePath(QStringLiteral("missing"))), -1);
  EXPECT_EQ(Get_File_Size(dir.path()), -1);
  EXPECT_EQ(Get_File_Size(QString()), -1);
  EXPECT_FALSE(Is_Wine());
}

}  // namespace
}  // namespace zento
