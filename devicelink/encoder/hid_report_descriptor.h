#pragma once
// The output report length of a HID device, read from its report descriptor: hidapi does
// not tell it, and the encoder wants every output report padded to its full length.
// Qt-free: the descriptor comes from the device.

#include <cstddef>
#include <cstdint>

namespace zento {

// Bytes of data (without the report id) in the device's output report: the report
// without an id, or else the first numbered one; 0 when the descriptor declares no output
// report or cannot be read.
int Hid_Output_Report_Length(const uint8_t* descriptor, std::size_t size);

}  // namespace zento
