#pragma once
// Switching the language of the running program.

namespace zento {

// Makes language the one in use (Set_Language) and then sends QEvent::LanguageChange to
// every top-level window, where each window applies its texts again.
void Switch_Language(int language);

// The grid setup window shows its English texts (English and German) rather than its
// Greek ones; set with the language.
bool Grid_Setup_Texts_English();

// Only the second half: tells every top-level window that the language changed.
void Notify_Language_Change();

}  // namespace zento
