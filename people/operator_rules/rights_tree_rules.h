#pragma once
// How the operator rights tree looks and what its legend says, on the main station and on
// the workstations alike: the window rows bold blue on light grey, the deleting rights in
// red, and under the tree the focused row's names with the explanation of its command.

#include <QString>

#include <cstdint>

namespace zento {

// Colours as 0xAARRGGBB (a QRgb). The window rows: bold, blue text on F0 F0 F0 (unless
// focused).
inline constexpr uint32_t Rights_Window_Text_Colour = 0xFF0000FF;
inline constexpr uint32_t Rights_Window_Back_Colour = 0xFFF0F0F0;
// The command rows of the deleting rights.
inline constexpr uint32_t Rights_Deleting_Text_Colour = 0xFFFF0000;

// Whether a command is one of the deleting rights painted red (14, 17, 21, 26, 27, 32).
bool Right_Is_Deleting(int command_id);

// The explanation of a command in a language (0 English, 1 Greek, 2 German); empty for a
// command without one.
QString Right_Hint_Text(int command_id, int language);

// The legend of a focused window row: "<b>" + window name + "</b>".
QString Rights_Window_Legend(const QString& window_name);
// The legend of a focused command row: "<b>" + window + " -> " + command + "</b>", then a
// line break and the command's explanation when it has one (command 2's in red italics).
QString Rights_Command_Legend(const QString& window_name, const QString& command_name, int command_id,
                              int language);

// The tree's column title, the legend's first text and the window's captions.
QString Rights_Tree_Title(int language);
QString Rights_Legend_Caption(int language);
QString Rights_Copy_Caption(int language);
QString Rights_Expand_Caption(int language);
QString Rights_Collapse_Caption(int language);

}  // namespace zento
