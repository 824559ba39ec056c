// A message with files: the HTML part first, then each file whole in base64 under a
// name that cannot break its header.

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "mainwindow/email_message_logic.h"

namespace zento {
namespace {

TEST(EmailAttachmentTest, FilesFollowTheBodyInBase64) {
  TEmail_Message message;
  message.From_Name = QStringLiteral("Hotel");
  message.From_Address = QStringLiteral("desk@hotel.test");
  message.To = {QStringLiteral("support@zento.test")};
  message.Subject = QStringLiteral("zento_net log");
  message.Html_Body = QStringLiteral("<p>page</p>");
  QByteArray binary;
  for (int i = 0; i < 300; ++i) binary += static_cast<char>(i & 0xFF);
  const QString bytes = QString::fromLatin1(
      Email_Message_Bytes(message,
                          {{QStringLiteral("stats_191226.htm"), QByteArray("<html>")},
                           {QStringLiteral("zip\"logs\r\nX-Evil: 1.zip"), binary}},
                          QDateTime::currentDateTime()));
  const auto boundary = QRegularExpression(QStringLiteral("boundary=\"([^\"]+)\"")).match(bytes);
  ASSERT_TRUE(boundary.hasMatch());
  const QStringList parts = bytes.split(QStringLiteral("--") + boundary.captured(1));
  ASSERT_EQ(parts.size(), 5);  // headers, body, two files, the closing "--"
  EXPECT_TRUE(parts[1].contains(QStringLiteral("text/html")));
  EXPECT_TRUE(parts[2].contains(QStringLiteral("filename=\"stats_191226.htm\"")));
  EXPECT_TRUE(parts[3].contains(QStringLiteral("filename=\"zip_logs__X-Evil: 1.zip\"")));
  EXPECT_FALSE(bytes.contains(QStringLiteral("\r\nX-Evil")));
  const QString encoded = parts[3].section(QStringLiteral("\r\n\r\n"), 1).remove(QStringLiteral("\r\n"));
  EXPECT_EQ(QByteArray::fromBase64(encoded.toLatin1()), binary);
  for (const QString& line : parts[3].split(QStringLiteral("\r\n"))) EXPECT_LE(line.size(), 998);
  EXPECT_TRUE(parts[4].startsWith(QStringLiteral("--")));
  // Without files the message stays a plain HTML one.
  EXPECT_FALSE(QString::fromLatin1(Email_Message_Bytes(message, {}, QDateTime::currentDateTime()))
                   .contains(QStringLiteral("multipart")));
}

}  // namespace
}  // namespace zento
