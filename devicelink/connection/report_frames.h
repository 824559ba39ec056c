#pragma once
// How a connection thread takes its controller's frames: each one replaces the packet of
// the one before, and the status report before it is kept while its key holder bit (Z2
// bit 7) was set, so that the report can tell a key left in the holder from one put in.

#include "core/frames/wire_frame.h"

#include <cstddef>
#include <cstdint>

namespace zento {

class TPacketo;

// Loads the next frame, one the frame reader has checked, into `packet`. When `packet` held a report, `previous_kept` is
// cleared and, for a status report (command 101) with the holder bit set, the report
// goes to `previous` and `previous_kept` is set. A new frame with the holder bit set and
// no key at the internal reader clears `previous`.
void Load_Next_Frame(TPacketo& packet, TPacketo& previous, bool& previous_kept, const FrameBytes& frame);
// The same for bytes nobody has checked yet: a bad frame leaves `packet` as it was.
void Load_Next_Frame(TPacketo& packet, TPacketo& previous, bool& previous_kept, const uint8_t* frame,
                     std::size_t size);

}  // namespace zento
