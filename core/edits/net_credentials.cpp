/*
 * Builds, keeps and removes a room's Internet account. Make_Net_Credentials reduces the customer
 * text to plain letters and digits, joins it with the room's AA, number and letter into a user
 * name, draws a password, puts both in the room and then calls the insert function.
 * Delete_Net_Credentials takes the account out again. A filled NET_USERNAME is the sign that an
 * account exists, so it decides whether one may be made and whether remove runs.
 */
#include "core/edits/net_credentials.h"

#include <QRandomGenerator>

#include "core/rooms/room.h"
#include "core/routines/greek_keyboard.h"

namespace zento {

QString Net_Name_Part(const QString& customer) {
  const QString latin = Greek_To_Latin_Str(customer.toUpper(), true);
  QString kept;
  for (QChar c : latin) {
    const char16_t u = c.unicode();
    if ((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'_') kept += c;
  }
  return kept;
}

QString Net_User_Name(const QString& name_part, int32_t aa, const QString& number_text, const QString& letter_text,
                      int number) {
  const QString base = QString::number(aa) + number_text + letter_text;
  // With "PAPADOPOULOS", AA 12, number "104", letter "A" and draw 5, the base "12104A" leaves room
  // for 8 letters; 957254844 then gives its last two digits: "PAPADOPO12104A44".
  const qsizetype letters = 14 - base.size();
  QString name = (letters > 0 ? name_part.left(letters) : QString()) + base;
  if (name.size() < Net_User_Name_Length) {
    const QString digits = QString::number(static_cast<qint64>(number) + 957254839);
    name += digits.right(Net_User_Name_Length - name.size());
  }
  return name;
}

int Draw_Net_User_Number() { return static_cast<int>(QRandomGenerator::system()->bounded(10000000)); }

QString Draw_Net_Password() {
  // The size of the array counts the closing zero character, which must not be drawn.
  constexpr int alphabet = static_cast<int>(sizeof(Net_Password_Letters) - 1);
  QString password;
  for (int i = 0; i < Net_Password_Chars; ++i)
    password += QLatin1Char(Net_Password_Letters[QRandomGenerator::system()->bounded(alphabet)]);
  return password;
}

TNet_Credentials_Result Make_Net_Credentials(TRoom* room, const QString& customer, const QString& number_text,
                                             const QString& letter_text, const std::function<bool(TRoom*)>& insert,
                                             const std::function<int()>& draw_number,
                                             const std::function<QString()>& draw_password) {
  TNet_Credentials_Result result;
  if (!room) return result;
  if (!room->NET_USERNAME.isEmpty()) {
    result.Outcome = TNet_Credentials_Outcome::Already_Made;
    return result;
  }
  const QString name_part = Net_Name_Part(customer);
  if (name_part.isEmpty()) {
    result.Outcome = TNet_Credentials_Outcome::No_Name;
    return result;
  }
  const int number = draw_number ? draw_number() : Draw_Net_User_Number();
  result.User_Name = Net_User_Name(name_part, room->AA, number_text, letter_text, number);
  result.Password = draw_password ? draw_password() : Draw_Net_Password();
  result.Outcome = TNet_Credentials_Outcome::Made;
  // The room is filled before insert runs, because insert receives nothing but the room.
  room->NET_USERNAME = result.User_Name.left(Net_User_Name_Length);
  room->NET_PASSWORD = result.Password.left(Net_Password_Chars);
  if (insert) {
    result.Written = insert(room);
    // Written stays false without an insert function too, yet the outcome is then still Made.
    if (!result.Written) {
      room->NET_USERNAME.clear();
      room->NET_PASSWORD.clear();
      result.Outcome = TNet_Credentials_Outcome::Not_Stored;
    }
  }
  return result;
}

bool Delete_Net_Credentials(TRoom* room, const std::function<bool(TRoom*)>& remove) {
  if (!room) return false;
  const bool had = !room->NET_USERNAME.isEmpty();
  // The remove function runs while the room still holds its user name and password.
  if (had && remove) remove(room);
  room->NET_USERNAME.clear();
  room->NET_PASSWORD.clear();
  return had;
}

}  // namespace zento
