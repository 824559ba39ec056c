#pragma once
// What the PLC copy list decides without widgets: which rooms it lists, and the apply
// with its counters (queued on each checked room's connection, then each room marked as
// its PLC acknowledges), which buttons are enabled and when the wait ends. The 3000 ms
// waiting timer is the window's. QtCore only.

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>

namespace zento {

constexpr int PLC_Copy_Wait_Ms = 3000;

// A record of the main room list as the list sees it.
struct TPLC_Copy_Room {
  int32_t AA = 0;
  QString Text3;          // its number text padded to 3 digits, with its letter
  int Kind = 0;           // XPORT_TYPE
  bool Is_Virtual = false;
  bool Twin = false;      // it has a suite twin
};

// One entry of the list (TRoom_AA).
struct TRoom_AA {
  int32_t AA = 0;
  QString Text;
  bool Twin = false;
  bool Is_Virtual = false;
  bool Checked = false;
  bool Sent = false;
  bool Acknowledged = false;
  bool operator==(const TRoom_AA&) const = default;
};

// The rooms of kind 0 that are not virtual and not the source, sorted by their text.
QList<TRoom_AA> PLC_Copy_Entries(const QList<TPLC_Copy_Room>& rooms, int32_t source_aa);

// The picture an entry shows beside its text.
enum class TPLC_Copy_Mark { None, Waiting, Done };
TPLC_Copy_Mark PLC_Copy_Mark_Of(const TRoom_AA& entry);

struct TPLC_Copy_Buttons {
  bool Apply = true, Close = true, All = true, None = true, Invert = true;
  bool operator==(const TPLC_Copy_Buttons&) const = default;
};

class TPLC_Copy_Session {
 public:
  QList<TRoom_AA> Entries;
  int Sent = 0;
  int Acknowledged = 0;
  TPLC_Copy_Buttons Buttons;
  bool Progress_Shown = false;
  int Progress_Max = 0;
  int Progress = 0;

  // "Apply": every checked entry is offered to `send`, which queues the packet on the
  // room's connection and answers false for a room without one (or whose connection is
  // ending); those are neither marked nor counted. Afterwards Close is enabled again and
  // the window starts its waiting timer.
  void Apply(const std::function<bool(int32_t aa)>& send);
  // A write acknowledged for the room of `aa`: its entry is marked and counted; Apply is
  // enabled again in any case. True when this ends the wait (every sent room answered).
  bool Acknowledge(int32_t aa);
  // The waiting timer ran out (or every sent room answered).
  void Wait_Ended();
  // "All", "None", and "Invert selected" over the highlighted entries.
  void Check_All(bool checked);
  void Invert(const QList<int>& selected);
  // Close, Escape and 1625 close the list only while Close is enabled.
  bool May_Close() const { return Buttons.Close; }
};

// Texts: the buttons "All", "None", "Invert selected", "Apply".
QString PLC_Copy_All_Caption(int language);
QString PLC_Copy_None_Caption(int language);
QString PLC_Copy_Invert_Caption(int language);
QString PLC_Copy_Apply_Caption(int language);

}  // namespace zento
