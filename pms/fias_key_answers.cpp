/*
 * Translates the numeric result of a key request into the status and text of the answer to the
 * PMS, through one switch without any state.
 */
#include "pms/fias_key_answers.h"

namespace zento {

// Returns false for a code not listed, such as 11, and leaves the answer unchanged, so the caller
// must check the result before using it. Code 24, for example, fills in KA_BUSY with its text and
// returns true.
bool Fias_Key_Result_Answer(int code, TFias_Key_Answer& answer) {
  // Always returns true, so each case can fill the answer and leave in one statement.
  auto set = [&](int status, const char* text) {
    answer.Status = status;
    answer.Text = QString::fromLatin1(text);
    return true;
  };
  switch (code) {
    case 1: return set(KA_NO_MACHINE, "Quarlen coder not found");
    case 2: return set(KA_NO_MACHINE, "Quarlen coder is not online");
    case 3: return set(KA_NO_MACHINE, "Quarlen coder unavailable (other error)");
    case 4: return set(KA_UNRESOLVED, "Room not found in ZentoNet database");
    case 5:
    case 6: return set(KA_RETRY, "Room module is not online");
    case 7: return set(KA_RETRY, "No response from Quarlen coder");
    case 8: return set(KA_RETRY, "Is there a card in Quarlen?");
    case 9: return set(KA_UNRESOLVED, "");
    case 10: return set(KA_RETRY, "Quarlen coder failed");
    case 17: return set(KA_UNRESOLVED, "Unknown Key Type (supported N, D only)");
    case 18: return set(KA_UNRESOLVED, "Keys capacity is 7");
    case 20: return set(KA_UNRESOLVED, "Customer found in another room");
    case 22: return set(KA_UNRESOLVED, "Customer not found");
    case 24: return set(KA_BUSY, "Terminal Quarlen coder is BUSY");
    case 25: return set(KA_UNRESOLVED, "Arrival before current date");
    case 27: return set(KA_UNRESOLVED, "Extra Room Key envolved");
    case 28: return set(KA_BUSY, "Quarlen coder is BUSY");
    default: return false;
  }
}

}  // namespace zento
