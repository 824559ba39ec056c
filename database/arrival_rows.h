#pragma once
// An arriving group (a row of ARRIVAL_GROUPS) and one of its customers (a row of
// ARRIVAL_CUSTS), as the data module reads them for the workstations.

#include <QString>

#include <array>
#include <cstdint>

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
};

}  // namespace zento
