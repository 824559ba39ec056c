/*
 * Turns a device editor's header and output values into request records and back, driven by field
 * tables. An output goes through two tables over the same bytes: the shared one of its layout and
 * a small extra one for the two flags that the shared one leaves out. The encoder and the decoder
 * of a layout name the same pair, which keeps both directions in step. Each record holds one part,
 * so an upload takes several calls, with the header sent first and output 9 last.
 */
#include "wsserver/wire/device_upload_requests.h"

#include <span>

#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/upload_parts.h"
#include "wsserver/wire/wire_fields.h"

namespace zento {

namespace {

// Table offsets count from the start of the part, not of the request; this shift is passed with
// each table.
constexpr auto Base = static_cast<std::ptrdiff_t>(Upload_Part_At);

// The bytes of an editor's part that the part tables leave out.
constexpr auto Automation_Extra_Fields = Wire_Table(
    Flag_Field("manual radio", 1, &TDevice_Output_Req::Manual),
    Flag_Field("cooling", 27, &TDevice_Output_Req::Cooling));
// "Cooling" is at 24 here but at 27 in the automation layout, where 24 holds Flags_Word, so the
// two extra tables can't be swapped.
constexpr auto Device_Extra_Fields = Wire_Table(
    Flag_Field("switch position", 1, &TDevice_Output_Req::Manual),
    Flag_Field("cooling", 24, &TDevice_Output_Req::Cooling));
// Both tables write into one record, so they are checked joined: an extra field must not share a
// byte with a shared one.
static_assert(Fields_Apart(std::tuple_cat(Automation_Block_Fields<TDevice_Output_Req>, Automation_Extra_Fields)));
static_assert(Fields_Apart(std::tuple_cat(Device_Block_Fields<TDevice_Output_Req>, Device_Extra_Fields)));
static_assert(Fields_Fit(Automation_Block_Fields<TDevice_Output_Req>, Automation_Block_Size));
static_assert(Fields_Fit(Device_Block_Fields<TDevice_Output_Req>, Device_Block_Size));

TReq_Bytes Part_Request(uint8_t sub_code) {
  // Starts zeroed, so bytes that no field covers go out as 0.
  TReq_Bytes rec{};
  rec[0] = REQ_DEVICE_UPLOAD;
  rec[1] = sub_code;
  return rec;
}

template <class Table, class Extra>
TReq_Bytes Encode_Output(uint8_t sub_code, int output, const TDevice_Output_Req& block, const Table& table,
                         const Extra& extra) {
  TReq_Bytes rec = Part_Request(sub_code);
  // The station expects 1..9 here and ignores a part with another number.
  rec[Upload_Part_At + Output_Number_At] = static_cast<uint8_t>(output);
  Put_Fields(std::span<uint8_t>(rec), Base, table, block);
  Put_Fields(std::span<uint8_t>(rec), Base, extra, block);
  return rec;
}

template <class Table, class Extra>
TDevice_Output_Req Decode_Output(const TReq_Bytes& rec, const Table& table, const Extra& extra) {
  // Neither the sub-code nor the output number is looked at, so the caller must pick the decoder
  // that matches the record.
  TDevice_Output_Req block;
  Get_Fields(std::span<const uint8_t>(rec), Base, table, block);
  Get_Fields(std::span<const uint8_t>(rec), Base, extra, block);
  return block;
}

}  // namespace

TReq_Bytes Encode_Device_Header_Req(const TDevice_Header_Req& header) {
  TReq_Bytes rec = Part_Request(DEVICE_PART_HEADER);
  Put_Fields(std::span<uint8_t>(rec), Base, Device_Header_Fields<TDevice_Header_Req>, header);
  return rec;
}

TReq_Bytes Encode_Automation_Output_Req(int output, const TDevice_Output_Req& block) {
  return Encode_Output(DEVICE_PART_AUTOMATION_OUTPUT, output, block, Automation_Block_Fields<TDevice_Output_Req>,
                       Automation_Extra_Fields);
}

TReq_Bytes Encode_Device_Output_Req(int output, const TDevice_Output_Req& block) {
  return Encode_Output(DEVICE_PART_OUTPUT, output, block, Device_Block_Fields<TDevice_Output_Req>,
                       Device_Extra_Fields);
}

TDevice_Header_Req Decode_Device_Header_Req(const TReq_Bytes& rec) {
  TDevice_Header_Req header;
  Get_Fields(std::span<const uint8_t>(rec), Base, Device_Header_Fields<TDevice_Header_Req>, header);
  return header;
}

TDevice_Output_Req Decode_Automation_Output_Req(const TReq_Bytes& rec) {
  return Decode_Output(rec, Automation_Block_Fields<TDevice_Output_Req>, Automation_Extra_Fields);
}

TDevice_Output_Req Decode_Device_Output_Req(const TReq_Bytes& rec) {
  return Decode_Output(rec, Device_Block_Fields<TDevice_Output_Req>, Device_Extra_Fields);
}

}  // namespace zento
