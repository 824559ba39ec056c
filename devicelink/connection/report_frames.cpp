#include "devicelink/connection/report_frames.h"

#include "core/frames/packeto.h"
#include "core/frames/room_commands.h"

namespace zento {

namespace {
constexpr int Holder_Kind = 8;  // Z2 bit 7

// Keeps the report before the new frame, loads the frame by `load` and drops the kept
// report when the holder shows no key inside.
template <typename Load>
void Take_Report_Frame(TPacketo& packet, TPacketo& previous, bool& previous_kept, Load load) {
  if (packet.Get_Byte(Pos_Empty) == 0) {
    previous_kept = false;
    if (packet.Get_Byte(Pos_X) == CMD_MONITOR && packet.Z2_Key_Is(Holder_Kind)) {
      previous.Assign(packet);
      previous_kept = true;
    }
  }
  load();
  if (packet.Z2_Key_Is(Holder_Kind) && !packet.Decode_Z1()) previous.Clear();
}

}  // namespace

void Load_Next_Frame(TPacketo& packet, TPacketo& previous, bool& previous_kept, const FrameBytes& frame) {
  Take_Report_Frame(packet, previous, previous_kept, [&] { packet.loadCheckedFrame(frame); });
}

void Load_Next_Frame(TPacketo& packet, TPacketo& previous, bool& previous_kept, const uint8_t* frame,
                     std::size_t size) {
  Take_Report_Frame(packet, previous, previous_kept, [&] { packet.loadFrame(frame, size); });
}

}  // namespace zento
