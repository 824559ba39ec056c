#pragma once
// An arriving group (a row of ARRIVAL_GROUPS) and one of its customers (a row of
// ARRIVAL_CUSTS), as the data module reads them for the workstations.

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zento {

struct TArrival_Group_Row {
  int32_t AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  QString ONOMA;  // at most 35 characters
  double ORA_IN = 0;
  double ORA_OUT = 0;
  bool IS_AUTO_PMS = false;
};

struct TArrival_Cust_Row {
  int32_t AA = 0;
  int32_t GROUP_AA = 0;
  double HMERA_IN = 0;
  double HMERA_OUT = 0;
  QString ONOMA;  // at most 30 characters
  int32_t ATOMA = 0;
  int32_t ROOM_AA = 0;
  std::array<int32_t, 7> KEYS{};
  int32_t PMS_AA = 0;
  std::array<int32_t, 7> BYTES_KEY_D17D20{};  // BYTES_KEYn_D17D20
  bool IS_SHARE = false;
  bool ON_HOLD = false;
  // What the workstations show of the room and the notice, not stored in the row.
  QString Room_Text;         // number and letter, at most 5 characters go out
  bool Room_Rented = false;  // the room is let (known where the row was shown in a room)
  bool Show_Notice = false;  // the workstation shows its room notice for this customer
};

// One ARRIVAL_CUSTS row as the arrival list reads it, null columns as none (ids, keys and
// key words read null as 0).
struct TArrival_Cust_Stored {
  int32_t AA = 0;
  std::optional<int32_t> GROUP_AA;
  int32_t PMS_AA = 0;
  int32_t ROOM_AA = 0;
  std::optional<QString> ONOMA;
  std::optional<int32_t> ATOMA;
  std::optional<double> HMERA_IN;
  std::optional<double> HMERA_OUT;
  bool IS_SHARE = false;
  std::optional<int32_t> ON_HOLD;
  QString WS;
  int32_t RO_AA = 0;
  std::array<int32_t, 7> KEYS{};  // KEY1 .. KEY7
  // BYTES_KEYn_D1D4, _D5D8, _D9D12, _D13D16, _D17D20 of key n = 1..7.
  std::array<std::array<int32_t, 5>, 7> Key_Words{};
};

// The dates and the automatic mark of an ARRIVAL_GROUPS row.
struct TArrival_Group_Days {
  std::optional<double> HMERA_IN;
  std::optional<double> HMERA_OUT;
  bool IS_AUTO_PMS = false;
};

// A prepared key for slot 1..7 of an arrival customer: its id and its five words.
struct TPrepared_Key_Columns {
  int Slot = 0;
  int32_t Key_Id = 0;
  std::array<int32_t, 5> Words{};
};

}  // namespace zento
