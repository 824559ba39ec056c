#pragma once
// The outputs of a room or automation controller: nine channels per device.
// The configured part lives in TRoom::IO (main thread); the run state that the
// connection threads drive lives in TRoomLive::IO_RUN (under the room's live lock).
// The rules, links and names of the outputs fill these records in.

#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace zento {

struct TRoom;

// Configured output n of a device, with IO_ON (IOS_SLAVE.IO_ON).
struct TIO_Channel {};

// Run state of output n, driven by the connection threads.
struct TIO_Run {};

// A relation of a room to output WHICH_IO (1..9) of an automation controller.
struct TAuto_Rel_Rec {
  TRoom* DEVICE = nullptr;
  int32_t WHICH_IO = 0;
};

// Of an automation controller: for each output, the rooms linked to it.
using TIO_Links = std::array<QList<TRoom*>, 9>;

// Of an automation controller: the captions of its grid columns.
struct TAuto_Col_Names {};

}  // namespace zento
