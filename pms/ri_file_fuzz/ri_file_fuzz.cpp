// libFuzzer target of the reader of the field selection files: any bytes as a file's text.
// A text that is not read leaves the selection as it was; one that is read gives a
// selection whose own file reads back to the same selection, and the summary flag is set
// only when an active flag is.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "pms/ifc/fias_ri_obj.h"

using namespace zento;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Any_Active(const Fias_RI_Obj& ri) {
  return ri.Active(TFC_Group::GI) || ri.Active(TFC_Group::GO) || ri.Active(TFC_Group::GC) ||
         ri.Active(TFC_Group::RE);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Fias_RI_Obj ri;
  ri.Set_Active(TFC_Group::GO, true);
  ri.IFC_VENDOR = "before";
  const Fias_RI_Obj before = ri;
  if (!ri.Read_RI_Text(text)) {
    Check(ri.Flags == before.Flags && ri.IFC_VENDOR == before.IFC_VENDOR && ri.Summary == before.Summary);
    return 0;
  }
  Check(!ri.Summary || Any_Active(ri));
  Check(ri.IFC_FAMILY.size() <= 2 * 4 && ri.IFC_VENDOR.size() <= 10 * 4);
  Fias_RI_Obj again;
  Check(again.Read_RI_Text(ri.RI_Text()));
  Check(again.Flags == ri.Flags);
  Check(again.IFC_VENDOR == ri.IFC_VENDOR && again.IFC_FAMILY == ri.IFC_FAMILY);
  Check(again.Summary == Any_Active(ri));
  return 0;
}
