/*
 * Keeps the state of a copy run for the window to draw. Apply resets the counters and offers the
 * checked entries to the caller's send function, Acknowledge marks the answers as they arrive, and
 * Wait_Ended gives the buttons back, called either from the last answer or by the window's timer.
 */
#include "devicewindows/plc_form_copy_to_logic.h"

#include <algorithm>

#include "core/language.h"

namespace zento {

QList<TRoom_AA> PLC_Copy_Entries(const QList<TPLC_Copy_Room>& rooms, int32_t source_aa) {
  QList<TRoom_AA> entries;
  for (const TPLC_Copy_Room& room : rooms) {
    if (room.Kind != 0 || room.Is_Virtual || room.AA == source_aa) continue;
    TRoom_AA entry;
    entry.AA = room.AA;
    entry.Text = room.Text3;
    entry.Twin = room.Twin;
    entry.Is_Virtual = room.Is_Virtual;
    entries.append(entry);
  }
  // Padded texts make text order follow the numbers, 7 as "007" before 12 as "012"; equal texts
  // keep their order in the room list.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TRoom_AA& a, const TRoom_AA& b) { return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0; });
  return entries;
}

TPLC_Copy_Mark PLC_Copy_Mark_Of(const TRoom_AA& entry) {
  // Tested first because an acknowledged entry still has Sent set.
  if (entry.Acknowledged) return TPLC_Copy_Mark::Done;
  if (entry.Sent) return TPLC_Copy_Mark::Waiting;
  return TPLC_Copy_Mark::None;
}

void TPLC_Copy_Session::Apply(const std::function<bool(int32_t aa)>& send) {
  Sent = 0;
  Acknowledged = 0;
  for (TRoom_AA& entry : Entries) {
    entry.Sent = false;
    entry.Acknowledged = false;
  }
  Buttons = TPLC_Copy_Buttons{false, false, false, false, false};
  Progress_Shown = true;
  Progress_Max = static_cast<int>(Entries.size());
  for (int i = 0; i < Entries.size(); ++i) {
    Progress = i;
    TRoom_AA& entry = Entries[i];
    if (entry.Checked && send && send(entry.AA)) {
      ++Sent;
      entry.Sent = true;
    }
  }
  Progress = 0;
  // The bar now counts answers instead of offers: with 6 checked and 4 accepted it runs from 0 to
  // 4.
  Progress_Max = Sent;
  Buttons.Close = true;
}

bool TPLC_Copy_Session::Acknowledge(int32_t aa) {
  bool counted = false;
  for (TRoom_AA& entry : Entries) {
    // A repeated answer finds its entry already marked and is not counted twice.
    if (entry.AA != aa || entry.Acknowledged) continue;
    entry.Acknowledged = true;
    ++Acknowledged;
    Progress = Acknowledged;
    counted = true;
    break;
  }
  Buttons.Apply = true;
  // With 4 sent, the first three answers return false and the fourth ends the wait.
  if (counted && Acknowledged >= Sent) {
    Wait_Ended();
    return true;
  }
  return false;
}

void TPLC_Copy_Session::Wait_Ended() {
  Buttons.Apply = true;
  Buttons.All = true;
  Buttons.None = true;
  Buttons.Invert = true;
}

void TPLC_Copy_Session::Check_All(bool checked) {
  for (TRoom_AA& entry : Entries) entry.Checked = checked;
}

void TPLC_Copy_Session::Invert(const QList<int>& selected) {
  // Positions outside the list are ignored; marks from an earlier run stay, and only the progress
  // bar is hidden.
  for (const int i : selected)
    if (i >= 0 && i < Entries.size()) Entries[i].Checked = !Entries[i].Checked;
  Progress_Shown = false;
}

QString PLC_Copy_All_Caption(int language) { return Text_Of_Language({"All", "όλα", "Alle"}, language); }
QString PLC_Copy_None_Caption(int language) { return Text_Of_Language({"None", "κανένα", "Keine"}, language); }
QString PLC_Copy_Invert_Caption(int language) {
  return Text_Of_Language({"Invert selected", "Ανάστροφη επιλογή", "Umgekehrte Auswahl"}, language);
}
QString PLC_Copy_Apply_Caption(int language) {
  return Text_Of_Language({"Apply", "Αποθήκευση", "Anwendung"}, language);
}

}  // namespace zento
