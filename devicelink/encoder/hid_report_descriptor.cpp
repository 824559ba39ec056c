/*
 * Walks the descriptor item by item, keeping the current Global values and adding up the output
 * bits of each report id. The chosen id's sum is then rounded up to bytes.
 */
#include "devicelink/encoder/hid_report_descriptor.h"

#include <map>
#include <vector>

namespace zento {

namespace {

struct Globals {
  uint32_t report_size = 0;   // bits of one field
  uint32_t report_count = 0;  // fields
  uint32_t report_id = 0;
};

}  // namespace

int Hid_Output_Report_Length(const uint8_t* descriptor, std::size_t size) {
  if (descriptor == nullptr) return 0;
  Globals globals;
  std::vector<Globals> stack;
  std::map<uint32_t, uint64_t> output_bits;  // by report id, in declaration order of ids
  std::vector<uint32_t> order;
  std::size_t i = 0;
  while (i < size) {
    const uint8_t prefix = descriptor[i];
    // Skips the prefix, size and tag bytes as well as the data.
    if (prefix == 0xFE) {  // a long item: its data size follows
      if (i + 1 >= size) break;
      i += 3 + descriptor[i + 1];
      continue;
    }
    // The two size bits stand for 0, 1, 2 or 4 bytes, so code 3 means 4.
    const std::size_t data_size = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
    // An item cut off by the end stops the walk; outputs counted so far still count.
    if (i + 1 + data_size > size) break;
    uint32_t value = 0;
    for (std::size_t b = 0; b < data_size; ++b) value |= uint32_t(descriptor[i + 1 + b]) << (8 * b);
    const uint8_t type = (prefix >> 2) & 0x03;
    const uint8_t tag = prefix >> 4;
    if (type == 0 && tag == 0x09) {  // Main: Output
      if (!output_bits.count(globals.report_id)) order.push_back(globals.report_id);
      output_bits[globals.report_id] += uint64_t(globals.report_size) * globals.report_count;
    } else if (type == 1) {  // Global
      switch (tag) {
        case 0x07: globals.report_size = value; break;
        case 0x08: globals.report_id = value; break;
        case 0x09: globals.report_count = value; break;
        // Push saves all three values and Pop restores them; a Pop on an empty stack is ignored.
        case 0x0A: stack.push_back(globals); break;
        case 0x0B:
          if (!stack.empty()) {
            globals = stack.back();
            stack.pop_back();
          }
          break;
        default: break;
      }
    }
    i += 1 + data_size;
  }
  if (order.empty()) return 0;
  const uint32_t id = output_bits.count(0) ? 0 : order.front();
  // Rounds up: 63 fields of 8 bits are 504 bits, so 63 bytes, while 9 bits take 2.
  const uint64_t bytes = (output_bits[id] + 7) / 8;
  return bytes > 0xFFFF ? 0 : static_cast<int>(bytes);
}

}  // namespace zento
