// The parts of the settings uploads both ways: what the workstation's parts put where,
// and that an image sent as its parts comes back the same from the station's buffers.

#include <gtest/gtest.h>

#include <vector>

#include "wsserver/wire/upload_images.h"
#include "wsserver/wire/request_decoders.h"

using namespace zento;

namespace {

// Builds the image both directions are checked with. The negative and fractional values are there
// so that a lost sign or a rounding on the way would show, and the fractions, such as 46000.5 and
// 0.25, are ones a double holds exactly.
TRoom_Image Sample_Image() {
  TRoom_Image m;
  m.ZESTO_SHOW = true;
  m.ZESTO_ORIO = 40.25;
  m.CUSTOMER_NAME = "Smith";
  m.ROOM_NAME = 204;
  m.RLETTER = 'B';
  m.OROFOS = -1;
  m.HMERA_RENTED = 46000.5;
  m.HMERA_TO_FREE = 46003.5;
  m.TEMP_OFS = -1.5;
  m.Wheelchair = true;
  m.Key_Type = 3;
  m.Key_Flags[0] = true;  // flag 1
  m.Key_Flags[7] = true;  // flag 8
  m.Wake_Up = true;
  m.Wake_Date = 46001;
  m.Wake_Time = 0.25;
  m.PMS_ENABLED = true;
  m.Family_Members = {51, 52};
  m.Message = "Call the desk";
  m.Room_AA = 17;
  m.Twin_AA = -1;
  m.Wake_Message = "Good morning";
  // Each output gets numbers of its own, so swapped outputs cannot pass for each other. The kind
  // flag alone would not do, since n % 6 wraps: n = 6 sets flag 0 again as n = 0 did, but with
  // Open_At 0.75 and a wait of 16 minutes.
  for (int n = 0; n < Upload_Outputs; ++n) {
    TRoom_Output_Block& b = m.Outputs[static_cast<std::size_t>(n)];
    b.Key_A = n % 2 == 0;
    b.Kind_Flags[static_cast<std::size_t>(n % 6)] = true;
    b.Open_At = 0.125 * n;
    b.Pre_Wait_Minutes = 10 + n;
    b.Thermo_Limit2 = static_cast<int16_t>(200 + n);
    b.Multi_Flag = static_cast<uint8_t>(n);
  }
  return m;
}

TEST(UploadPartsTest, ARoomImageGoesOutAsItsPartsAndComesBackTheSame) {
  const TRoom_Image image = Sample_Image();
  const std::vector<TReq_Bytes> parts = Encode_Room_Upload(image);
  // One general part, one message part and nine outputs.
  ASSERT_EQ(parts.size(), 11u);
  const TReq_Bytes& general = parts[0];
  EXPECT_EQ(general[0], REQ_ROOM_UPLOAD);
  EXPECT_EQ(general[1], ROOM_PART_GENERAL);
  EXPECT_EQ(Req_Str(general, 11, 30), "Smith");
  EXPECT_EQ(Req_Int32(general, 42), 204);
  EXPECT_EQ(general[73], 1);  // wheelchair
  EXPECT_EQ(general[74], 3);  // key type
  EXPECT_EQ(general[75], 1);  // key flag 8
  EXPECT_EQ(general[82], 1);  // key flag 1
  // The sample sets only the key flags at the two ends, 75 and 82. Their inner neighbours must
  // stay 0, and the OR checks both bytes at once.
  EXPECT_EQ(general[76] | general[81], 0);
  EXPECT_EQ(Req_Int32(general, 103), 51);
  EXPECT_EQ(Req_Int32(general, 107), 52);
  EXPECT_EQ(Req_Str(parts[1], 2, 100), "Call the desk");
  EXPECT_EQ(parts[2][2], 1);  // output 1 ...
  // What lies at 79 depends on the output: output 1 has Room_AA there and Twin_AA four bytes on,
  // while output 9 starts its text at the same offset.
  EXPECT_EQ(Req_Int32(parts[2], 79), 17);
  EXPECT_EQ(Req_Int32(parts[2], 83), -1);
  EXPECT_EQ(parts[10][2], 9);  // ... to output 9, which carries the wake-up message
  EXPECT_EQ(Req_Str(parts[10], 79, 25), "Good morning");

  TRoom_Upload upload;
  TUpload_Step step = TUpload_Step::Ignored;
  for (const TReq_Bytes& part : parts) step = Add_Room_Part(upload, part);
  // step was overwritten by each part, so this is the answer to the eleventh and last one. ASSERT
  // ends the test here if the upload is not whole, before its buffers are decoded.
  ASSERT_EQ(step, TUpload_Step::Complete);
  const TRoom_Image back = Decode_Room_Image(upload.Image);
  EXPECT_EQ(back.CUSTOMER_NAME, "Smith");
  EXPECT_EQ(back.OROFOS, -1);
  EXPECT_EQ(back.Key_Flags, image.Key_Flags);
  EXPECT_EQ(back.Family_Members, image.Family_Members);
  EXPECT_EQ(back.Wake_Message, "Good morning");
  EXPECT_EQ(back.Twin_AA, -1);
  for (std::size_t n = 0; n < back.Outputs.size(); ++n) {
    SCOPED_TRACE(n + 1);
    EXPECT_EQ(back.Outputs[n].Kind_Flags, image.Outputs[n].Kind_Flags);
    EXPECT_EQ(back.Outputs[n].Open_At, image.Outputs[n].Open_At);
    EXPECT_EQ(back.Outputs[n].Pre_Wait_Minutes, image.Outputs[n].Pre_Wait_Minutes);
    EXPECT_EQ(back.Outputs[n].Thermo_Limit2, image.Outputs[n].Thermo_Limit2);
    EXPECT_EQ(back.Outputs[n].Multi_Flag, image.Outputs[n].Multi_Flag);
  }
  // Compares every byte of every part, so a sample value that was sent but lost in decoding shows
  // here even if no line above names it. A field that the encoder leaves out would not show.
  EXPECT_EQ(Encode_Room_Upload(back), parts);
}

TEST(UploadPartsTest, DeviceBlocksTakeTheFirstKindFlagAndTheInputBitsInTheirOrder) {
  struct TCase {
    uint8_t sub_code;
    std::vector<std::size_t> kind_flags;  // request offsets set; the one that counts last
    uint8_t kind;
    std::size_t inputs_at;                // the four input flags: bits 1, 4, 2, 8
  };
  const TCase cases[] = {
      {DEVICE_PART_AUTOMATION_OUTPUT, {}, 0, 38},
      {DEVICE_PART_AUTOMATION_OUTPUT, {4}, 1, 38},
      {DEVICE_PART_AUTOMATION_OUTPUT, {27, 21}, 7, 38},  // [21] is listed before [27]
      {DEVICE_PART_AUTOMATION_OUTPUT, {51}, 9, 38},
      {DEVICE_PART_OUTPUT, {36}, 6, 37},
      {DEVICE_PART_OUTPUT, {33, 24}, 3, 37},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.sub_code} << " kind " << int{c.kind});
    TDevice_Upload upload;
    TReq_Bytes header{};
    header[0] = REQ_DEVICE_UPLOAD;
    header[1] = DEVICE_PART_HEADER;
    // A header and one output block do not make a whole upload, so both calls answer Buffered.
    ASSERT_EQ(Add_Device_Part(upload, header), TUpload_Step::Buffered);
    TReq_Bytes part{};
    part[0] = REQ_DEVICE_UPLOAD;
    part[1] = c.sub_code;
    // Output numbers count from 1 on the wire, so this block is found in Blocks[0].
    part[2] = 1;
    for (const std::size_t at : c.kind_flags) part[at] = 1;
    part[c.inputs_at + 1] = 1;  // bit 4
    part[c.inputs_at + 3] = 7;  // bit 8: any non-zero byte
    ASSERT_EQ(Add_Device_Part(upload, part), TUpload_Step::Buffered);
    // The two sub-codes lay out their blocks differently, with the inputs at 37 or 38, so each
    // needs its own decoder.
    const TDevice_Output_Block b = c.sub_code == DEVICE_PART_OUTPUT ? Decode_Device_Block(upload.Blocks[0])
                                                                    : Decode_Automation_Block(upload.Blocks[0]);
    EXPECT_EQ(b.Kind, c.kind);
    // The offsets are not in bit order: the second flag is bit 4 and the fourth bit 8, which gives
    // 12. Taking them in plain order would give 2 | 8 = 10.
    EXPECT_EQ(b.AMEA_Flag, 4 | 8);
    // Sent again, the block carries the one flag of its kind.
    const TReq_Bytes again = Encode_Device_Block(c.sub_code, 1, b);
    // Kind 0 has no flag to look for, and back() must not be called on its empty list.
    if (c.kind != 0) {
      EXPECT_EQ(again[c.kind_flags.back()], 1);
    }
    // The 7 that came in is not kept: a set flag is written back as 1.
    EXPECT_EQ(again[c.inputs_at + 3], 1);
  }
}

}  // namespace
