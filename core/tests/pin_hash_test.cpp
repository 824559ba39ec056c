/*
 * Checks the one-way stored form of a PIN or password: making it, recognising it and checking a
 * text against it. The form is one string of four fields joined by dollar signs, namely scheme,
 * iteration count, salt and hash. A check takes the salt and count from the string itself, so
 * forms made with different costs can live side by side.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/guests/pin_hash.h"

namespace zento {
namespace {

TEST(PinHash, RightTextPassesWrongFails) {
  const QString stored = Make_Secret_Hash(QStringLiteral("1234"));
  ASSERT_FALSE(stored.isEmpty());
  EXPECT_TRUE(Is_Secret_Hash(stored));
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("1234"), stored));
  // The near misses include a prefix, an extension and added spaces, so the text must be compared
  // whole and untrimmed.
  for (const char* wrong : {"1235", "123", "12345", "", " 1234", "1234 "})
    EXPECT_FALSE(Check_Secret_Hash(QLatin1String(wrong), stored)) << wrong;
  EXPECT_FALSE(stored.contains(QStringLiteral("1234")));
}

TEST(PinHash, StoredFormIsSaltedAndSelfDescribing) {
  const QString a = Make_Secret_Hash(QStringLiteral("0000"));
  const QString b = Make_Secret_Hash(QStringLiteral("0000"));
  // The same text hashed twice differs because each call draws its own salt; stored forms
  // therefore cannot be compared with each other, just checked.
  EXPECT_NE(a, b);
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("0000"), a));
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("0000"), b));

  const QStringList parts = a.split(u'$');
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
  EXPECT_EQ(parts[1], QString::number(Secret_Hash_Iterations));

  // A form stored with another cost still checks by its own.
  const QString cheap = Make_Secret_Hash(QStringLiteral("Κωδικός"), 1000);
  EXPECT_TRUE(cheap.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
  EXPECT_TRUE(Check_Secret_Hash(QStringLiteral("Κωδικός"), cheap));
  // Differs in the case of the first letter alone.
  EXPECT_FALSE(Check_Secret_Hash(QStringLiteral("κωδικός"), cheap));
  // A count of 0 makes no hash; the empty result is the sign of failure.
  EXPECT_TRUE(Make_Secret_Hash(QStringLiteral("x"), 0).isEmpty());
}

TEST(PinHash, MalformedOrAlteredFormsNeverPass) {
  // The count of 1000 matches the one spelled out in the cases below, so each of those differs
  // from a passing form in one respect.
  const QString good = Make_Secret_Hash(QStringLiteral("1234"), 1000);
  const QStringList p = good.split(u'$');
  ASSERT_EQ(p.size(), 4);
  QString altered_hash = p[3];
  // Swaps the first character for another letter, keeping the length, so that the hash comparison
  // itself has to reject it.
  altered_hash[0] = altered_hash[0] == u'A' ? u'B' : u'A';
  const QString cases[] = {
      QString(),
      QStringLiteral("1234"),  // a PIN in clear
      QStringLiteral("pbkdf2-sha256$1000$") + p[2],
      good + QStringLiteral("$x"),
      QStringLiteral("pbkdf2-sha1$1000$") + p[2] + u'$' + p[3],
      QStringLiteral("pbkdf2-sha256$0$") + p[2] + u'$' + p[3],
      QStringLiteral("pbkdf2-sha256$-5$") + p[2] + u'$' + p[3],
      QStringLiteral("pbkdf2-sha256$+1000$") + p[2] + u'$' + p[3],
      QStringLiteral("pbkdf2-sha256$99999999999$") + p[2] + u'$' + p[3],
      QStringLiteral("pbkdf2-sha256$1000$$") + p[3],
      QStringLiteral("pbkdf2-sha256$1000$!!!!$") + p[3],
      QStringLiteral("pbkdf2-sha256$1000$") + p[2] + QStringLiteral("$AAAA"),  // short hash
      QStringLiteral("pbkdf2-sha256$1000$") + p[2] + u'$' + altered_hash,
      QStringLiteral("pbkdf2-sha256$1001$") + p[2] + u'$' + p[3],
  };
  // Numbers the cases, so a failure message points to the entry in the list, counted from 0.
  int n = 0;
  for (const QString& stored : cases) {
    EXPECT_FALSE(Check_Secret_Hash(QStringLiteral("1234"), stored)) << n << " " << stored.toStdString();
    ++n;
  }
  EXPECT_FALSE(Is_Secret_Hash(QStringLiteral("1234")));
  EXPECT_FALSE(Is_Secret_Hash(QString()));
  EXPECT_TRUE(Is_Secret_Hash(good));
}

}  // namespace
}  // namespace zento
