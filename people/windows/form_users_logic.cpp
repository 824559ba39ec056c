/*
 * Builds the operators window's texts and turns a change to an operator into its block and back.
 * Operator_Block and Operator_Block_Read are opposites, and both go through the record 19 encoder
 * and decoder, so the byte layout is decided there and a change to it must suit both. The queue
 * keeps whole blocks and reads the AA back out of them to find an earlier change to the same
 * operator.
 */
#include "people/windows/form_users_logic.h"

#include <algorithm>

#include "core/events/language.h"
#include "core/language.h"
#include "wsserver/people_records.h"
#include "wsserver/wire/srv_rec.h"
#include "wsserver/wire/srv_people.h"

namespace zento {

// The triples are in the order English, Greek, German and Text_Of_Language picks one; the numbered
// texts come from the language's table. The three column texts are the same in every language.
TUsers_Texts Users_Texts(int language) {
  const TLang_Table& table = Lang_Table_Of(language);
  const auto text = [language](const TLang_Triple& triple) { return Text_Of_Language(triple, language); };
  TUsers_Texts t;
  t.Edit = QStringLiteral("[F2] ") + text({"Edit", "Επεξεργασία", "Korrektur"});
  t.New = text({"[F3] New user", "[F3] Νέος Χειριστής", "[F3] Neuer Benutzer"});
  t.Rights = text({"[F6] Rights", "[F6] Δικαιώματα", "[F6] Rechte"});
  t.Erase = text({"[F8] Erase", "[F8] Διαγραφή", "[F8] Loeschen"});
  t.Close = QStringLiteral("[Esc] ") + table[108];
  t.No_Admin_Warning = text({"You've created users but there is no administrator. Create at least one !",
                             "Εχετε δημιουργήσει χειριστές χωρίς να υπάρχει ένας τουλάχιστον \"Διαχειριστής\". "
                             "Δημιουργείστε έναν διαχειριστή",
                             "Es wurden Benutzer erstellt ohne dass es mind. einen Administrator gibt. Bitte erstelle "
                             "einen Administrator"});
  t.Row_Gone = text({"The user seems to be erased (maybe by another user on network ?)",
                     "Ο χειριστής διαγράφηκε από άλλο χειριστή ;",
                     "Wurde der Benutzer von einem anderen Benutzer geloescht ?"});
  t.Row_Gone_Caption = table[89];
  t.Admin_Refused = text({"You cannot edit Administrators data",
                          "Δεν έχετε το δικαίωμα να δείτε ή να διορθώσετε στοιχεία ενός ΔΙΑΧΕΙΡΙΣΤΗ.",
                          "Rechte zum Ansehen oder korrigieren von Administratorendaten nicht ausreichend."});
  t.Others_Refused = text({"You cannot view/edit other users data",
                           "Δεν έχετε το δικαίωμα να δείτε ή να διορθώσετε στοιχεία άλλων χειριστών.",
                           "Rechte zum Ansehen oder korrigieren von Benutzerdaten nicht ausreichend."});
  t.Erase_No_Access = text({"You cannot delete users (no access)", "Δεν έχετε το δικαίωμα να διαγράψετε στοιχεία χειριστών",
                            "Rechte zum Loeschen nicht ausreichend"});
  t.Erase_Self = text({"You cannot erase your self !", "Δε μπορείτε να διαγράψετε τον εαυτό σας !",
                       "Sie koennen nicht sie selber loeschen !"});
  t.Erase_Not_Now = text({"Erasing Users is not possible right now !",
                          "Η διαγραφή χειριστών στην παρούσα φάση δεν επιτρέπεται !",
                          "Das Loeschen von Benutzern ist momentan nicht moeglich !"});
  t.Erase_Question = text({"Erase selected user?", "Θα διαγραφεί ο επιλεγμένος χειριστής.\rΝα συνεχίσω;",
                           "Benutzer wird geloescht.\rFortfahren?"});
  t.Erase_Failed = text({"Erase Failed", "Η διαγραφή απέτυχε", "Loeschen fehlgeschlagen"});
  t.Erase_Failed_Caption = table[4];
  t.Admins_Have_All = text({"Administrators have all of the rights", "Οι διαχειριστές έχουν όλα τα δικαιώματα !",
                            "Benutzer haben alle Rechte !"});
  t.Column_User = QStringLiteral("username");
  t.Column_Admin = QStringLiteral("Is Administrator ?");
  t.Column_Erased = QStringLiteral("ERASED");
  return t;
}

TOperator_Block Operator_Block(const TOperator_Block_Values& values) {
  // The block is record 19 from its byte 1 (one layout for both); the entry carries no
  // password, so its bytes stay zero.
  const TSrv_Rec rec = Encode_Operator_Change(
      values.Operation, TOperator_Entry{values.AA, values.USERNAME, values.IS_ADMIN, values.IS_ERASED, values.GS_SHOW});
  TOperator_Block block{};
  // Block byte n is record byte n + 1, so the operation lands in block[0], where
  // Operator_Block_Read takes it from. The record must hold at least 129 bytes: one skipped, 128
  // copied.
  std::copy_n(rec.Bytes().begin() + 1, block.size(), block.begin());
  // Set after the copy, which would otherwise overwrite it.
  block[1] = 1;
  return block;
}

// Puts the block back into an otherwise zero record, with the record number in byte 0, so that the
// record's own decoder can read it. The operation is taken straight from the block.
TOperator_Block_Values Operator_Block_Read(const TOperator_Block& block) {
  TSrv_Bytes bytes{};
  std::copy(block.begin(), block.end(), bytes.begin() + 1);
  bytes[0] = 19;
  const TSrv_Operators operators = Decode_Srv_Operators(TSrv_Rec(bytes));
  // With no entry decoded the operation still comes back, with AA 0, an empty name and cleared
  // flags. Otherwise only the first entry counts.
  if (operators.Entries.empty()) return {block[0], 0, {}, false, false, 0};
  const TOperator_Entry& entry = operators.Entries.front();
  return {block[0], entry.AA, entry.USERNAME, entry.IS_ADMIN, entry.IS_ERASED, entry.GS_SHOW};
}

// The whole block is replaced, operation included: a 7 and then an 8 for one AA leave only the 8.
// Blocks for AA 3, 5 and 3 again leave the newer 3 first, then 5, and Size() is 2.
void TUsers_Sync_Queue::Add(const TOperator_Block& block) {
  const int32_t aa = Operator_Block_Read(block).AA;
  for (TOperator_Block& queued : blocks_) {
    if (Operator_Block_Read(queued).AA == aa) {
      queued = block;
      return;
    }
  }
  blocks_.append(block);
}

// The swap empties the queue at once, so a block added while the caller works through the list
// waits for the next Take.
QList<TOperator_Block> TUsers_Sync_Queue::Take() {
  QList<TOperator_Block> out;
  out.swap(blocks_);
  return out;
}

}  // namespace zento
