#pragma once
// What the operator editor decides, over plain values: its texts in the language, the
// mode label, when the administrator box may be ticked, whether the events list shows,
// the close question and the checks of a save. The window is form_a_user.h.

#include <QString>

#include <cstdint>

namespace zento {

struct TA_User_Texts {
  QString User_Name, Password, Administrator, Erased, Yes;
  QString Events_Caption;
  QString Save, Close;  // "[F9] " + entry 107, "[Esc] " + entry 108
  QString Empty_Name;   // '"username" should not be empty'
  QString Name_Exists;
  QString Not_Found;
  QString Save_Question;
  QString Locked;
  QString Locked_Caption;  // entry 4
};
TA_User_Texts A_User_Texts(int language);

enum class TA_User_Mode : uint8_t { View, New, Edit, Locked };
enum class TA_User_Colour : uint8_t { Black, Red, Blue, Green };
struct TA_User_Mode_Label {
  QString Text;
  TA_User_Colour Colour = TA_User_Colour::Black;
};
TA_User_Mode_Label A_User_Mode_Label(TA_User_Mode mode, int language);

// The administrator box of an existing operator: only a logged-in administrator ticks it,
// and for himself only while his stored row is not an administrator's.
constexpr bool A_User_Admin_Box_Enabled(bool logged_admin, int32_t logged_aa, int32_t edited_aa,
                                        bool stored_admin) {
  return logged_admin && (edited_aa != logged_aa || !stored_admin);
}
// Of a new operator: with MULTI_USER off (the first administrator), or for an
// administrator.
constexpr bool A_User_New_Admin_Box_Enabled(bool multi_user, bool logged_admin) { return !multi_user || logged_admin; }

// The events list shows only with MULTI_USER and PU_GSSHOW on.
constexpr bool A_User_Events_Visible(bool multi_user, bool pu_gsshow) { return multi_user && pu_gsshow; }

// Closing: unchanged closes as Cancel; a save saves; any other close asks.
enum class TA_User_Close : uint8_t { Cancel, Ask, Save, Stay };
constexpr TA_User_Close A_User_Close_Action(bool changed, bool by_save) {
  if (!changed) return TA_User_Close::Cancel;
  return by_save ? TA_User_Close::Save : TA_User_Close::Ask;
}
// The question's answer (6 Yes, 7 No, anything else Cancel, the default).
constexpr TA_User_Close A_User_Answer_Action(int result) {
  if (result == 6) return TA_User_Close::Save;
  if (result == 7) return TA_User_Close::Cancel;
  return TA_User_Close::Stay;
}
// Yes, No and Cancel with the question icon, Cancel the default.
constexpr int A_User_Question_Flags = 3 | 32 | 512;

enum class TA_User_Fault : uint8_t { None, Empty_Name, Name_Exists };
constexpr TA_User_Fault A_User_Save_Fault(bool name_empty, bool name_taken) {
  if (name_empty) return TA_User_Fault::Empty_Name;
  return name_taken ? TA_User_Fault::Name_Exists : TA_User_Fault::None;
}

}  // namespace zento
