// The workstation's live grids with 20 rooms pushed by the station (one with a fire alarm
// not yet acknowledged) and four special devices: the normal layout, the outputs at the
// right (NORMAL_IO) and the output monitor.
#include "components/gallery/gallery_scenes.h"
#include "core/frames/room_status_words.h"
#include "workstation/room_records.h"
#include "workstation/windows/ws_grids.h"
#include "workstation/ws_links.h"
#include "workstation/ws_model.h"
#include "workstation/ws_options.h"

namespace {

using namespace zento;
using namespace zento::ws;
using namespace zento::status_word;

// Fills the model with 20 rooms and four devices and shows it in TWs_Grids under three output
// modes. Push_Rooms derives each room's state from its loop index, so the picture is the same at
// every build, and passes the records through Apply_Room_Record. Build_With then sets the global
// IO_Mode and the columns before it creates the grids.
uint32_t Bit(int n) { return 1u << n; }

void Push_Rooms() {
  Model_Done(true);
  Model_Init();
  Reset_Server_Options();
  Server_Options.P_SHOW = true;
  Server_Options.CONTR_YES = true;
  Server_Options.ZESTO_SHOW = true;
  Session_Ready = true;
  const char* const names[] = {"PAPADOPOULOS G.", "MEYER K.", "", "SMITH J.", "", "ROSSI M.", "DUBOIS A.", "",
                               "NOVAK P.", "", "JENSEN L.", "GARCIA R.", "", "KOWALSKI T.", "", "MUELLER H.",
                               "", "IVANOVA E.", "OBRIEN S.", ""};
  for (int i = 0; i < 20; ++i) {
    TSrv_Room image;
    image.AA = 100 + i;
    // The first ten rooms are 101 to 110; from i = 10 the extra 90 gives 201 to 210, in step with
    // OROFOS below. The AAs run on without a gap, 100 to 119.
    image.ROOM_NAME = 101 + i + (i >= 10 ? 90 : 0);
    image.OROFOS = i < 10 ? 1 : 2;
    image.CUSTOMER_NAME = QString::fromLatin1(names[i]);
    image.Link = ROOM_LINK_CONNECTED;
    image.IO_On_Mask = static_cast<uint16_t>(i % 3 == 0 ? 0x05 : 0x02);
    // One bit in each of nine hex digits, 36 bits in all, hence the 64-bit literal.
    image.IO_Image_Mask = 0x111111111ull;
    // For example, i = 13 gives "23.3" and i = 17 gives "22.7".
    image.Temperature = QStringLiteral("%1.%2").arg(20 + i % 5).arg(i % 10);
    image.CLEAN_ROOM_STATUS = static_cast<uint8_t>(i % 7);
    image.FAC[0] = (i % 4 == 0 ? 0x08 : 0) | (i % 5 == 0 ? 0x02 : 0);
    // The factor is 0 or 1, so only odd indexes get the bit.
    uint32_t word1 = Bit(W1_DND) * (i % 2);
    // The name decides both this bit and the key below, so a room without a name is neither rented
    // nor given a key.
    if (!image.CUSTOMER_NAME.isEmpty()) word1 |= Bit(W1_IS_RENTED);
    if (i % 3 == 1) word1 |= Bit(W1_NEED_CLEAN);
    if (i == 4) word1 |= Bit(W1_FIRE_ALARM);  // the alarm the operator has not seen yet
    if (i == 6) word1 |= Bit(W1_BATH_ALARM) | Bit(W1_BATH_CANCELLED);
    if (i == 9) word1 |= Bit(W1_NEED_SERVICE);
    if (i == 11) word1 |= Bit(W1_OUT_OF_ORDER);
    if (i == 13) word1 |= Bit(W1_STAFF_KEY) | Bit(W1_POWER_DOWN);
    if (i == 15) word1 |= Bit(W1_HIGH_TEMPERATURE);
    image.Status_Word1 = word1;
    if (i == 2) image.Status_Word2 = 1u << 16;  // make-my-room
    // These two replace the connected link set above, so they must come after it.
    if (i == 7) image.Link = ROOM_LINK_NONE;
    if (i == 17) image.Link = ROOM_LINK_SILENT;
    if (i == 0 || i == 3) {
      image.Inside_Kind = i == 0 ? 1 : 3;
      image.Inside_Key = 1;
      image.Inside_Guest_AA = i == 0 ? 7 : -1;
    }
    image.KEY[0] = image.Key_Id[0] = !image.CUSTOMER_NAME.isEmpty() ? 1000 + i : 0;
    Apply_Room_Record(image);
  }
  const char* const devices[] = {"Desk encoder", "", "Garage", "Main entrance"};
  for (int i = 0; i < 4; ++i) {
    TSrv_Room image;
    image.AA = 500 + i;
    image.ROOM_NAME = 1 + i;
    image.XPORT_TYPE = static_cast<int16_t>(i + 1);
    image.CUSTOMER_NAME = QString::fromLatin1(devices[i]);
    image.Link = i == 1 ? ROOM_LINK_SILENT : ROOM_LINK_CONNECTED;
    image.IS_XPORT = i == 1;
    image.IO_On_Mask = 0x03;
    // The fourth device gets the balcony bit, the second the fire alarm, the other two nothing.
    image.Status_Word1 = i == 3 ? Bit(W1_BALCONY_OPEN) : i == 1 ? Bit(W1_FIRE_ALARM) : 0;
    Apply_Room_Record(image);
  }
  // Linking waits until every record is in, because a link needs both of its rooms in the model.
  Link_Twins();
  Link_Families();
  Sort_Grid_Rooms();
}

std::unique_ptr<QWidget> Build_With(TIO_Mode mode, int language) {
  Push_Rooms();
  // The mode is set before the columns are worked out, and the language before Build_Columns, so
  // that the titles come out in that language.
  IO_Mode = mode;
  Set_Grid_Columns();
  auto grids = std::make_unique<TWs_Grids>();
  grids->Set_Language(language);
  grids->Build_Columns();
  grids->resize(mode == TIO_Mode::Normal ? 1300 : 1000, 1000);
  return grids;
}

const zento::gallery::Scene_Registrar grids_registrar{
    "ws_grids", "20 rooms, room 105's fire alarm blinking, and the special devices",
    [] { return Build_With(TIO_Mode::Hidden, 0); }};
const zento::gallery::Scene_Registrar grids_io_registrar{
    "ws_grids_io", "the outputs at the right of both grids (NORMAL_IO), German titles",
    [] { return Build_With(TIO_Mode::Normal, 2); }};
const zento::gallery::Scene_Registrar grids_monitor_registrar{
    "ws_grids_monitor", "the output monitor layout", [] { return Build_With(TIO_Mode::Monitor, 1); }};

}  // namespace
