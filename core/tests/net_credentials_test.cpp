// A room's Internet credentials: the user name's edge cases, the password's
// alphabet, making once, deleting.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/edits/net_credentials.h"
#include "core/rooms/room.h"

namespace zento {
namespace {

// Returns the user name from the result, not from the room. No insert callback is passed, and the
// name is reported even so.
QString Made_Name(const QString& customer, int32_t aa, const QString& number, const QString& letter) {
  TRoom room;
  room.AA = aa;
  return Make_Net_Credentials(&room, customer, number, letter, {}).User_Name;
}

TEST(NetCredentials, UserNameEdgeCases) {
  // Spaces and hyphens are dropped and letters become capitals. Greek letters turn into the Latin
  // ones on the same keys of a Greek keyboard, so theta gives U and omega gives V.
  EXPECT_EQ(Net_Name_Part(QStringLiteral("Blue Sky-Tree")), QStringLiteral("BLUESKYTREE"));
  EXPECT_EQ(Net_Name_Part(QString::fromUtf8("ΘΩΜΑΣ")), QStringLiteral("UVMAS"));
  // A name aims at 16 characters: the room's AA, the number, the letter and two digits or more are
  // kept, and the customer's name is cut to fit. Here 57, 104 and two digits leave room for nine
  // letters. The digits are drawn, so only their form is checked.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^BLUESKYTR57104[0-9]{2}$"))
                  .match(Made_Name(QStringLiteral("Blue Sky-Tree"), 57, QStringLiteral("104"), QString()))
                  .hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^OX12345679999F[0-9]{2}$"))
                  .match(Made_Name(QStringLiteral("Ox"), 1234567, QStringLiteral("9999"), QStringLiteral("F")))
                  .hasMatch());
  // A11 asks 13 digits; only the nine of the number come.
  EXPECT_EQ(Made_Name(QStringLiteral("A"), 1, QStringLiteral("1"), QString()).size(), 12);
  // A draw of 0 gives the digits 957254839. The endings below fit the draw being added to that
  // number: 9999999 makes 967254838, whose last two digits are 38.
  EXPECT_EQ(Net_User_Name(QStringLiteral("A"), 1, QStringLiteral("1"), QString(), 0), QStringLiteral("A11957254839"));
  // A base of 14 characters takes no letters of the name.
  EXPECT_EQ(Net_User_Name(QStringLiteral("NAME"), 1234567890, QStringLiteral("1234"), QString(), 0),
            QStringLiteral("1234567890123439"));
  EXPECT_EQ(Net_User_Name(QStringLiteral("BLUESKYTREE"), 57, QStringLiteral("104"), QString(), 9999999),
            QStringLiteral("BLUESKYTR5710438"));
}

TEST(NetCredentials, PasswordAlphabet) {
  const QRegularExpression alphabet(QStringLiteral("^[abcdefghijkmnoprstuvwxyz0123456789]{10}$"));
  // The password is random, so many draws are checked. The alphabet has no l, no q and no
  // capitals.
  for (int i = 0; i < 200; ++i) EXPECT_TRUE(alphabet.match(Draw_Net_Password()).hasMatch());
}

TEST(NetCredentials, MakeOnceAndRefuseWithoutName) {
  TRoom room;
  room.AA = 57;
  int inserts = 0;
  const auto insert = [&](TRoom* r) {
    ++inserts;
    // The room already carries the new name when the insert callback runs, so the callback can
    // store the room as it stands.
    EXPECT_EQ(r->NET_USERNAME.size(), 16);
    return true;
  };
  // Nothing of this name survives the clean-up, so the call stops before the insert and leaves the
  // room unchanged.
  const TNet_Credentials_Result none = Make_Net_Credentials(&room, QStringLiteral("-- ."), QStringLiteral("104"), {}, insert);
  EXPECT_EQ(none.Outcome, TNet_Credentials_Outcome::No_Name);
  EXPECT_TRUE(room.NET_USERNAME.isEmpty());
  // The last two arguments replace the random draws, which makes the result exact: 957254839 + 12
  // ends in 51.
  const TNet_Credentials_Result made =
      Make_Net_Credentials(&room, QStringLiteral("Blue Sky-Tree"), QStringLiteral("104"), {}, insert,
                           [] { return 12; }, [] { return QStringLiteral("abcdefghij"); });
  EXPECT_EQ(made.Outcome, TNet_Credentials_Outcome::Made);
  EXPECT_TRUE(made.Written);
  EXPECT_EQ(room.NET_USERNAME, QStringLiteral("BLUESKYTR5710451"));
  EXPECT_EQ(room.NET_PASSWORD, QStringLiteral("abcdefghij"));
  // A room that has a user name keeps it, and the insert is not called again.
  EXPECT_EQ(Make_Net_Credentials(&room, QStringLiteral("Other"), QStringLiteral("104"), {}, insert).Outcome,
            TNet_Credentials_Outcome::Already_Made);
  EXPECT_EQ(inserts, 1);
  // Nothing stored: the room keeps no account the service does not know.
  TRoom offline;
  offline.AA = 2;
  // The callback reports failure, so the name and password set before it must be taken back.
  const TNet_Credentials_Result lost =
      Make_Net_Credentials(&offline, QStringLiteral("Ann"), QStringLiteral("2"), {}, [](TRoom*) { return false; });
  EXPECT_EQ(lost.Outcome, TNet_Credentials_Outcome::Not_Stored);
  EXPECT_FALSE(lost.Written);
  EXPECT_TRUE(offline.NET_USERNAME.isEmpty());
  EXPECT_TRUE(offline.NET_PASSWORD.isEmpty());
}

TEST(NetCredentials, Delete) {
  TRoom room;
  int removes = 0;
  // Counts the call and reports success, as the count is above 0 after the increment.
  const auto remove = [&](TRoom*) { return ++removes > 0; };
  // Without a user name there is nothing to delete, and the callback must not run.
  EXPECT_FALSE(Delete_Net_Credentials(&room, remove));
  EXPECT_EQ(removes, 0);
  room.NET_USERNAME = QStringLiteral("USER");
  room.NET_PASSWORD = QStringLiteral("pass");
  EXPECT_TRUE(Delete_Net_Credentials(&room, remove));
  EXPECT_EQ(removes, 1);
  EXPECT_TRUE(room.NET_USERNAME.isEmpty());
  EXPECT_TRUE(room.NET_PASSWORD.isEmpty());
}

}  // namespace
}  // namespace zento
