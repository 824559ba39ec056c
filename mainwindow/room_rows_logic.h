#pragma once
// The rows of the room grid: which rooms the grid shows (Grid_Rooms_List: the rooms that
// pass the floor filter, in the sort order of BTN_ASC), the search of a room or guest, the
// walk from reader to reader that finds the cleaners and maintainers, and the texts of the
// counters beside the grid.
//
// Main thread.

#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace zento {

// Held for the drawing of a cell of the room grid and for a rebuild of the shown rooms.
extern std::recursive_mutex Room_Grid_Lock;
// Held for the drawing of a cell of the special-devices grid.
extern std::recursive_mutex Special_Grid_Lock;

// The sort order: the image index of BTN_ASC.
enum class TRoom_Sort : int { Rooms_Asc = 0, Customers_Asc = 1, Customers_Desc = 2 };

// The floor the grid shows (-1: every guest room) and the sort order; reset for tests.
extern int16_t Floor_Filter;
extern TRoom_Sort Room_Sort;
void Reset_Room_Rows();

// Sorts Grid_Rooms_List by the order (nothing with fewer than two rooms).
void Sort_Grid_Rooms(TRoom_Sort sort);
// Builds Grid_Rooms_List again for the floor (-1 none): every record of Rooms_List that
// passes it, in the main list's order, then sorted by Room_Sort. False, and nothing
// rebuilt, when the floor is the one shown.
bool Apply_Floor_Filter(int floor);
// Builds Grid_Rooms_List again for the floor filter shown and the sort order (after the
// room list changed).
void Rebuild_Grid_Rooms();
// The floor of the floor filter's text: its number, -1 when it is no number.
int Floor_Of_Text(const QString& text);

// The state of the room grid's controls for the rooms shown.
struct TRoom_Rows_State {
  int Row_Count = 2;           // at least 2: the header and one row
  bool Delete_Enabled = false;  // BTN_DELETE: a room is shown
  bool Sort_Enabled = false;    // the three sort items: more than one room
  bool Grid_Visible = false;    // the grid shows only with a room
};
TRoom_Rows_State Room_Rows_State(int shown_rooms);

// The search of Search_Edit: the grid row (1 ..) of the first shown room whose number is
// the text (room mode) or whose guest name begins with it (guest mode, ignoring case);
// none for an empty text, a number that is not shown, or a row outside 1 .. row_count - 1.
std::optional<int> Search_Grid_Row(const QString& text, bool room_mode, int row_count);
// The characters the search field takes in room mode (all in guest mode).
QString Search_Chars_To_Accept(bool room_mode);
// Label4's text in the language for the mode.
QString Search_Label_Text(bool room_mode, int language);

// " Rooms: <connected>/<rooms>" and " In filter: <shown>" in the language.
QString Rooms_Count_Text(int connected, int rooms, int language);
QString Filter_Count_Text(int shown, int language);
// The rooms of Rooms_List that are no special devices.
int Guest_Room_Count();

// The walk that finds the next or previous staff member of a kind (2 cleaner, 3
// maintainer) in the readers of the grid's rows: the internal reader (column 3), then the
// external one (column 4), row after row. It keeps, per kind, where the next walk starts.
class TReader_Staff_Search {
 public:
  // What the reader of a row holds (its reader state); rows 1 .. row_count - 1.
  using TReader_Of = std::function<int(int row, int reader_col)>;
  struct THit {
    int Row;
    int Col;  // 3 internal, 4 external
    bool operator==(const THit&) const = default;
  };
  // The next (forward) or previous reader with that kind; none leaves the selection.
  std::optional<THit> Find_Next(int kind, int row_count, const TReader_Of& reader_of);
  std::optional<THit> Find_Prev(int kind, int row_count, const TReader_Of& reader_of);
  void Reset();

 private:
  struct TPosition {
    int Row = 0;  // 0: unset
    int Col = 3;
  };
  TPosition& Position_Of(int kind) { return kind == 3 ? maintainer_ : cleaner_; }
  TPosition cleaner_;
  TPosition maintainer_;
};

}  // namespace zento
