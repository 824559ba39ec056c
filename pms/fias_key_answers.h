#pragma once
// The KA answers of key requests: the status of each answer and the result codes of a
// key job with the status and text the PMS gets for each.

#include <QString>

namespace zento {

// Status index of a KA (its AS value).
enum Fias_KA_Status : int { KA_OK = 0, KA_BUSY = 1, KA_UNRESOLVED = 2, KA_RETRY = 3, KA_NO_MACHINE = 5 };

struct TFias_Key_Answer {
  int Status = KA_UNRESOLVED;
  QString Text;  // the CT; empty: none
};

// The answer of a key job's result code; false for a code that sends no KA (0: the job
// goes on, and the codes answered elsewhere).
bool Fias_Key_Result_Answer(int code, TFias_Key_Answer& answer);

}  // namespace zento
