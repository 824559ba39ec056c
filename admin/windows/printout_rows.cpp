/*
 * Turns the station's live records into the plain rows the list builders take, and copies a
 * finished table into a string grid. Rooms and devices go in two steps: a source function collects
 * record pointers under the list's lock, and a rows function reads the records later, after that
 * lock is gone, so the records must still exist then. Staff and wake-up rows are built in one
 * step. Fill_Printout_Grid is the last stage and reads only the table, the grid and the shared
 * pictures.
 */
#include "admin/windows/printout_rows.h"

#include <algorithm>

#include "components/color_logic.h"
#include "components/my_object.h"
#include "components/my_string_grid.h"
#include "core/guests/staff.h"
#include "core/notices/wake_up.h"
#include "core/device_kinds.h"
#include "core/rooms/global_lists.h"
#include "core/rooms/room_list.h"
#include "core/rooms/room.h"
#include "core/rooms/room_texts.h"
#include "core/rooms/sort_orders.h"
#include "core/routines/address_routines.h"
#include "devicelink/connection/client_thread.h"
#include "mainwindow/views/grid_images.h"

namespace zento {

namespace {

// The sort needs a strict "less than", so equal titles have to give false.
bool By_Title(const TRoom* a, const TRoom* b) { return Compare_Rooms_By_Title(a, b) < 0; }
bool By_Ip(const TRoom* a, const TRoom* b) { return Compare_Devices(a, b) < 0; }

TPrintout_Link Link_Of(const TRoom* room) {
  // No thread means no connection; a thread that reports no data counts as connected but dead.
  if (!room->THREAD) return TPrintout_Link::Offline;
  return room->THREAD->No_Data() ? TPrintout_Link::Dead : TPrintout_Link::Live;
}

QString Room_Text_By_AA(int32_t aa) {
  if (aa == 0) return {};
  // Number 0 and a number with no record both end as an empty text, so the row is still made.
  const TRoom* room = Get_Room_By_AA(aa);
  return room ? Get_Room_Number_Str3(room) : QString();
}

int Text_Flags(const TPrintout_Format& format) {
  int flags = 0;
  if (format.align == TPrintout_Align::Center) flags |= tfCenter;
  if (format.align == TPrintout_Align::Right) flags |= tfRight;
  if (format.vertical_center) flags |= tfVCenter;
  // Wrapping and single line exclude each other, so exactly one of the two flags is set.
  flags |= format.word_wrap ? tfWordBreak : tfSingleLine;
  return flags;
}

}  // namespace

std::vector<const TRoom*> Station_Printout_Source(bool respect_filter) {
  std::vector<const TRoom*> out;
  // The room grid's list is taken as it stands, with its own order and selection; the sort and the
  // kind test below apply to the full list only.
  if (respect_filter) {
    const auto grid = Grid_Rooms_List.readLocked();
    for (const TRoom* room : grid.list()) out.push_back(room);
    return out;
  }
  {
    // The inner block ends the lock before the sort, which needs only the copied pointers.
    const auto rooms = Rooms_List.readLocked();
    for (const TRoom* room : rooms.list())
      if (room && room->XPORT_TYPE == XPORT_ROOM) out.push_back(room);
  }
  // Rooms with equal titles keep the order of the main list.
  std::stable_sort(out.begin(), out.end(), By_Title);
  return out;
}

std::vector<TPrintout_Room> Station_Room_Rows(const std::vector<const TRoom*>& source) {
  std::vector<TPrintout_Room> out;
  for (const TRoom* room : source)
    out.push_back({Get_Room_Number_Str3(room), room->XPORT_TYPE, room->IS_VIRTUAL, room->NEED_CLEAN, room->IS_RENTED,
                   room->Live_Snapshot().OUT_OF_ORDER});
  return out;
}

std::vector<const TRoom*> Station_Device_Records() {
  std::vector<const TRoom*> out;
  const auto devices = Devices_List.readLocked();
  for (const TRoom* room : devices.list())
    if (room) out.push_back(room);
  return out;
}

std::vector<TPrintout_Device> Station_Device_Rows(std::vector<const TRoom*> records, bool by_ip) {
  // The vector came by value, so the caller's order is not disturbed.
  std::stable_sort(records.begin(), records.end(), by_ip ? By_Ip : By_Title);
  std::vector<TPrintout_Device> out;
  for (const TRoom* room : records) {
    TPrintout_Device d;
    d.text = Get_Room_Number_Str3(room);
    d.kind = room->XPORT_TYPE;
    d.is_virtual = room->IS_VIRTUAL;
    d.ip = IP_Int_To_Str(room->IP());
    // The high part is widened before the shift so that its bits survive: high 0x0004 and low
    // 0xA3112233 give 0x0004A3112233.
    d.mac = Mac_Parts_To_Str((static_cast<uint64_t>(room->MAC_High()) << 32) | room->MAC_Low());
    d.firmware = room->Live_Snapshot().FIRMWARE;
    d.floor = room->OROFOS;
    d.pms_enabled = room->PMS_ENABLED;
    d.temp_offset = room->TEMP_OFS;
    d.link = Link_Of(room);
    out.push_back(d);
  }
  return out;
}

std::vector<TPrintout_Staff> Station_Staff_Rows() {
  std::vector<TPrintout_Staff> out;
  const auto guard = Staff_List.readLocked();
  for (const TStaffRec* s : guard.list()) {
    if (!s) continue;
    // The values follow the field order of TPrintout_Staff. KEY1 is reduced to whether there is
    // one, so the key itself does not reach the printout.
    out.push_back({s->AA, s->SURNAME, s->NAME, s->KIND, s->KEY1 != 0, s->ACCESS_APO, s->ACCESS_MEXRI,
                   s->ACCESS_VALID_TILL, Room_Text_By_AA(s->ROOM_DB_AA), Room_Text_By_AA(s->ROOM_DB_AA2)});
  }
  return out;
}

std::vector<TPrintout_Wake_Up> Station_Wake_Up_Rows() {
  std::vector<TPrintout_Wake_Up> out;
  for (const TWake_Up_Rec* call : Wake_Up_List) {
    if (!call) continue;
    // A call without a room still gets its row, with the room and customer texts empty.
    const TRoom* room = call->ROOM;
    out.push_back({call->DAILY, room ? Get_Room_Number_Str3(room) : QString(), room ? room->CUSTOMER_NAME : QString(),
                   call->HMERA_ORA, call->MSG});
  }
  return out;
}

void Fill_Printout_Grid(TMyStringGrid& grid, const TPrintout_Table& table) {
  grid.ClearGrid();
  grid.SetDefaultColWidth(table.default_col_width);
  // Zero or less leaves the grid's row height as it is.
  if (table.default_row_height > 0) grid.SetDefaultRowHeight(table.default_row_height);
  grid.SetTitlesAlwaysCenter(table.titles_centered);
  // Fixed rows and columns go to zero before the counts change, so a short table never meets the
  // fixed rows of a longer one before it. The table's own fixed rows are set once the rows exist.
  grid.SetFixedRows(0);
  grid.SetFixedCols(0);
  grid.SetColCount(table.col_count);
  grid.SetRowCount(table.row_count);
  grid.SetFixedRows(table.fixed_rows);
  const TImageList& pictures = Grid_Images().IMG_16;
  for (int r = 0; r < table.row_count; ++r) {
    for (int c = 0; c < table.col_count; ++c) {
      const TPrintout_Cell& cell = table.At(r, c);
      grid.SetCells(c, r, cell.text);
      // A plain cell needs no object; its text is enough.
      if (!cell.has_format && cell.picture == Printout_No_Picture) continue;
      const TPrintout_Format& f = cell.format;
      // White is the background unless the format names another. A cell that has only a picture
      // comes through here too, with its format as it stands.
      TColor back = clWhite;
      if (f.back == TPrintout_Back::Fixed) back = grid.FixedColor();
      if (f.back == TPrintout_Back::Lime) back = clLime;
      // Without a size of its own the cell takes the grid's font size.
      const int size = f.font_size > 0 ? f.font_size : grid.font().pointSize();
      MyObject* object = MyObject::CreateFormat(&grid, size, {}, f.red ? clRed : clBlack, f.back_behind_text_only, back,
                                                Text_Flags(f), f.word_wrap, false);
      if (cell.picture != Printout_No_Picture) object->SetBitmap(pictures.Image(cell.picture), ppRight | ppVCenter, true);
      grid.SetObjects(c, r, object);
    }
  }
  // The width list may be shorter or longer than the columns; columns without an entry keep the
  // default width.
  for (size_t c = 0; c < table.col_widths.size() && static_cast<int>(c) < table.col_count; ++c)
    grid.SetColWidths(static_cast<int>(c), table.col_widths[c]);
  if (table.auto_size_columns) {
    // Comes after the given widths, so measured widths win. The picture allowance below is added
    // to the measured width and therefore has to follow this call.
    grid.AutoSizeColumns();
    // A column with pictures beside its texts gets their width too.
    for (int c = 0; c < table.col_count; ++c) {
      bool pictured = false;
      // The search stops at the first picture, as one is enough to widen the column.
      for (int r = 0; r < table.row_count && !pictured; ++r) pictured = table.At(r, c).picture != Printout_No_Picture;
      if (pictured) grid.SetColWidths(c, grid.ColWidths(c) + pictures.Width() + 4);
    }
  }
  if (table.title_row_extra > 0) grid.SetRowHeights(0, grid.DefaultRowHeight() + table.title_row_extra);
  // A column outside the table leaves the grid's current column unchanged.
  if (table.current_col >= 0 && table.current_col < table.col_count) grid.SetCol(table.current_col);
  grid.User_T_Str = table.print_title;
}

}  // namespace zento
