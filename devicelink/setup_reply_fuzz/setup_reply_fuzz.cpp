// libFuzzer target of the setup port's replies: any datagram a host on the LAN may send
// to the setup socket or to the main window's module socket. Both classifiers must give
// a kind whose length and command byte fit their table, mark as faulty only the lengths
// the table names, and the fields taken from a reply (MAC, firmware, module state, the
// record-0 fields of a settings reply) must stay within their bounds.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "devicelink/network/module_setup_datagrams.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const uint8_t kind = size > 3 ? data[3] : 0;

  const TSetup_Reply reply = Classify_Setup_Reply(bytes);
  switch (reply.kind) {
    case TSetup_Reply_Kind::Dropped: Check(!reply.faulty); break;
    case TSetup_Reply_Kind::Search: Check(size >= 30 && kind == 0xF7 && reply.faulty == (size > 130)); break;
    case TSetup_Reply_Kind::Settings: Check(size >= 124 && kind == 0xF9 && reply.faulty == (size > 124)); break;
    case TSetup_Reply_Kind::Link_Record: Check(size >= 130 && (kind == 0xD3 || kind == 0xB3) && !reply.faulty); break;
    case TSetup_Reply_Kind::Link_Ack: Check(size >= 4 && size < 130 && kind == 0xB3 && !reply.faulty); break;
    case TSetup_Reply_Kind::Lock_Ack: Check(size >= 4 && kind == 0xB1 && !reply.faulty); break;
    case TSetup_Reply_Kind::Written: Check(size >= 4 && (kind == 0xFB || kind == 0xB0) && reply.faulty == (size > 4)); break;
  }

  switch (Classify_Discovery_Reply(bytes)) {
    case TDiscovery_Reply_Kind::Search: Check(size >= 30 && kind == 0xF7 && data[0] != 17 && data[0] != 18); break;
    case TDiscovery_Reply_Kind::Pins_Taken: Check(size >= 4 && kind == 0xB7); break;
    case TDiscovery_Reply_Kind::Pin_Record: Check(size >= 130 && kind == 0xD7); break;
    case TDiscovery_Reply_Kind::Other: break;
  }

  const auto mac = Search_Reply_MAC(bytes);
  if (size < 30) {
    for (const uint8_t b : mac) Check(b == 0);
  }
  if (size >= 8) Check(Module_Firmware_Text(data[6], data[7]).size() <= 4);
  if (size >= 2) {
    const int state = Next_Module_State(-1, data[0], data[1]);
    Check(state == -1 || state == 0 || state == data[0]);
  }

  TRecord_0_Bytes record{};
  record.fill(0xA5);
  Take_Settings_Reply(record, bytes);
  for (int i = 0; i < Setup_Record_0_Size; ++i) {
    const bool given = (i >= 4 && i <= 5) || (i >= 12 && i <= 18) || (i >= 22 && i <= 27) || i >= 112;
    if (size >= 124 && given) Check(record[i] == data[i + 4]);
    else Check(record[i] == 0xA5);
  }
  if (size > 77 + 4) Check(Link_Mode_Of(data[77 + 4]) < Link_Mode_Count);
  return 0;
}
