/*
 * Collects the parts of a room or device upload in buffers and turns the finished buffers into
 * images. The Add functions switch on the sub-code in request byte 1, store the bytes after it and
 * mark each counted part as a bit, so the parts between the first and output 9 may come in any
 * order or repeat. Complete closes the upload but leaves the stored bytes in place, and the
 * decoders then read them. Those work with fixed offsets through TReader, so an offset past the
 * end of a block gives zeros.
 */
#include "wsserver/upload_images.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "wsserver/request_decoders.h"

namespace zento {

namespace upload_images_detail {

// Little-endian fields of a byte span; bytes past its end read as 0.
class TReader {
 public:
  explicit TReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  uint8_t U8(std::size_t at) const { return at < bytes_.size() ? bytes_[at] : 0; }
  bool Flag(std::size_t at) const { return U8(at) != 0; }
  // The two bytes join as an int and the cast restores the sign: FF FF gives -1, 2C 01 gives 300.
  int16_t I16(std::size_t at) const { return static_cast<int16_t>(U8(at) | (U8(at + 1) << 8)); }
  int32_t I32(std::size_t at) const {
    uint32_t v = 0;
    // Goes from the highest byte down; the value is unsigned so that a set top bit never shifts
    // into a sign.
    for (int i = 3; i >= 0; --i) v = (v << 8) | U8(at + i);
    return static_cast<int32_t>(v);
  }
  double F64(std::size_t at) const {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | U8(at + i);
    double d;
    // Copies the bit pattern; a cast would convert the integer's numeric value instead.
    std::memcpy(&d, &v, sizeof d);
    return d;
  }
  // Reads a length byte at `at` and the text behind it, so a field takes width + 1 bytes.
  std::string Str(std::size_t at, std::size_t width) const {
    if (at >= bytes_.size()) return {};
    // The check above keeps this subtraction from wrapping. A length byte of 200 in a field of
    // width 30 yields 30 characters, or fewer if the span ends sooner.
    const std::size_t room = std::min(width, bytes_.size() - at - 1);
    const std::size_t length = std::min<std::size_t>(U8(at), room);
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at + 1), length);
  }

 private:
  // A view only: the array behind it must outlive the reader.
  std::span<const uint8_t> bytes_;
};

// Copies request bytes [2 .. 2 + size) to the buffer at `at`.
template <std::size_t N>
void Copy_Part(std::array<uint8_t, N>& buffer, std::size_t at, const TReq_Bytes& rec, std::size_t size) {
  // Nothing is checked here, so the caller's offset and size must fit the buffer. Output 9 of a
  // room goes to 210 + 103 * 8 = 1034 and ends exactly at 1137.
  std::copy_n(rec.begin() + 2, size, buffer.begin() + static_cast<std::ptrdiff_t>(at));
}

// Offsets count from the start of one output's block. Byte 0 is the output number, because
// Copy_Part starts at request byte 2, so the fields begin at 1.
TRoom_Output_Block Room_Block(const TReader& r) {
  TRoom_Output_Block b;
  b.Key_A = r.Flag(1);
  b.Key_B = r.Flag(2);
  for (int i = 0; i < 6; ++i) b.Kind_Flags[i] = r.Flag(3 + i);
  b.Magnetic_Variant = r.I32(9);
  b.Open_At = r.F64(13);
  b.Close_At = r.F64(21);
  b.Open_Minutes = r.I16(29);
  b.Thermo_Limit = r.I16(31);
  b.Thermo_Kind_Inverted = r.U8(33);
  b.Flags_Word = r.I16(34);
  b.Key_Delay = r.I16(36);
  b.Timer_Effective = r.U8(38);
  b.Thermo_Effective = r.U8(39);
  b.Stop_By_Door = r.Flag(40);
  b.Stop_By_Balcony = r.Flag(41);
  b.Pre_Wait_Minutes = r.I32(42);
  b.Pre_Exec_Minutes = r.I32(46);
  b.Pre_Open_At = r.F64(50);
  b.Pre_Close_At = r.F64(58);
  b.Start_Timers = r.Flag(66);
  b.Pre_Run_Variant = r.U8(67);
  b.Thermo_Only_Rented = r.U8(68);
  b.Thermo_Old_Style = r.Flag(69);
  b.Thermo_Limit1 = r.I16(70);
  b.Thermo_Limit2 = r.I16(72);
  b.Follow_Me_IO9 = r.Flag(74);
  b.Multi_Kind = r.Flag(75);
  b.Multi_Flag = r.U8(76);
  return b;
}

// The four input bits of a device block, in the order 1, 4, 2, 8.
uint8_t AMEA_Bits(const TReader& r, std::size_t at) {
  // The order is that of the bytes on the wire, not of the bit values: flags at the first and
  // third byte give 1 | 2 = 3.
  static constexpr uint8_t bits[4] = {1, 4, 2, 8};
  uint8_t flag = 0;
  for (int i = 0; i < 4; ++i)
    if (r.Flag(at + i)) flag |= bits[i];
  return flag;
}

// The first set kind flag of (offset, kind) pairs; 0 when none is set.
uint8_t First_Kind(const TReader& r, std::initializer_list<std::pair<std::size_t, uint8_t>> flags) {
  // The order of the list decides when several flags are set, so reordering the pairs changes the
  // result.
  for (const auto& [at, kind] : flags)
    if (r.Flag(at)) return kind;
  return 0;
}

}  // namespace upload_images_detail

using upload_images_detail::TReader;

TUpload_Step Add_Room_Part(TRoom_Upload& upload, const TReq_Bytes& rec) {
  switch (rec[1]) {
    case ROOM_PART_GENERAL:
      // Emptying first drops the parts of an unfinished upload, so they can't count towards this
      // one.
      upload.Clear();
      upload_images_detail::Copy_Part(upload.Image, Room_General_At, rec, Room_General_Size);
      upload.Started = true;
      return TUpload_Step::Buffered;
    case ROOM_PART_MESSAGE:
      if (!upload.Started) return TUpload_Step::Ignored;
      upload_images_detail::Copy_Part(upload.Image, Room_Message_At, rec, Room_Message_Size);
      upload.Parts |= 1;
      return TUpload_Step::Buffered;
    case ROOM_PART_OUTPUT: {
      const int n = rec[2];
      if (n < 1 || n > Upload_Outputs) return TUpload_Step::Ignored;
      // Output 9 without a start still reports Incomplete, so the sender's last part gets a
      // distinct answer; the other outputs are just ignored.
      if (!upload.Started) return n == Upload_Outputs ? TUpload_Step::Incomplete : TUpload_Step::Ignored;
      upload_images_detail::Copy_Part(upload.Image, Room_Output_At + Room_Output_Size * (n - 1), rec,
                                      Room_Output_Size);
      // A repeated output overwrites its block and sets the same bit again, so it does no harm to
      // the count.
      upload.Parts |= static_cast<uint16_t>(1u << n);
      if (n != Upload_Outputs) return TUpload_Step::Buffered;
      // 0x3FF is bit 0 for the message plus bits 1..9 for the outputs. It has to be tested before
      // Parts is reset below.
      const bool whole = upload.Parts == 0x3FF;
      // Either way this upload is over: a second output 9 needs a new start.
      upload.Started = false;
      upload.Parts = 0;
      return whole ? TUpload_Step::Complete : TUpload_Step::Incomplete;
    }
    default: return TUpload_Step::Ignored;
  }
}

TRoom_Image Decode_Room_Image(const std::array<uint8_t, Room_Image_Size>& image) {
  const TReader r(image);
  TRoom_Image m;
  m.ZESTO_SHOW = r.Flag(0);
  m.ZESTO_ORIO = r.F64(1);
  m.CUSTOMER_NAME = r.Str(9, 30);
  m.ROOM_NAME = r.I32(40);
  m.RLETTER = r.U8(44);
  m.OROFOS = r.I16(45);
  m.HMERA_RENTED = r.F64(47);
  m.HMERA_TO_FREE = r.F64(55);
  m.TEMP_OFS = r.F64(63);
  m.Wheelchair = r.Flag(71);
  m.Key_Type = r.U8(72);
  // 73..80 hold key flags 8, 7, ..., 1.
  for (int flag = 1; flag <= 8; ++flag) m.Key_Flags[flag - 1] = r.Flag(81 - flag);
  m.Wake_Up = r.Flag(81);
  m.Wake_Daily = r.Flag(82);
  m.Wake_Date = r.F64(83);
  m.Wake_Time = r.F64(91);
  m.PMS_ENABLED = r.Flag(99);
  m.IS_VIRTUAL = r.Flag(100);
  m.Family_Members = {r.I32(101), r.I32(105)};
  m.Message = r.Str(Room_Message_At, 100);
  for (int n = 1; n <= Upload_Outputs; ++n) {
    const std::size_t at = Room_Output_At + Room_Output_Size * (n - 1);
    // The subspan limits the reader to one block, so a field can't run into the next output.
    // Output 2 starts at 210 + 103 = 313.
    m.Outputs[n - 1] = upload_images_detail::Room_Block(
        TReader(std::span<const uint8_t>(image).subspan(at, Room_Output_Size)));
  }
  // Blocks 1 and 9 also carry values of the whole room, after the bytes 0..76 that are laid out
  // alike in each block. The wake message fills block 9 to its end: 77 + 1 + 25 = 103.
  const std::size_t block1 = Room_Output_At;
  const std::size_t block9 = Room_Output_At + Room_Output_Size * (Upload_Outputs - 1);
  m.Room_AA = r.I32(block1 + 77);
  m.Twin_AA = r.I32(block1 + 81);
  m.Wake_Message = r.Str(block9 + 77, 25);
  return m;
}

TUpload_Step Add_Device_Part(TDevice_Upload& upload, const TReq_Bytes& rec) {
  switch (rec[1]) {
    case DEVICE_PART_HEADER:
      upload.Clear();
      upload_images_detail::Copy_Part(upload.Header, 0, rec, Device_Header_Size);
      upload.Started = true;
      return TUpload_Step::Buffered;
    case DEVICE_PART_LINKED_ROOMS: {
      const int32_t list = Req_Int32(rec, 7);
      if (!upload.Started || list < 1 || list > Upload_Outputs) return TUpload_Step::Ignored;
      for (const int32_t aa : Req_AA_List(rec, 11, Linked_Rooms_Per_Part)) {
        // The first zero or negative number ends the list. A full list drops the rest, yet the
        // part is still answered as Buffered. Repeated parts append, they don't replace.
        if (aa <= 0 || upload.Lists[list - 1].size() >= Max_Linked_Rooms) break;
        upload.Lists[list - 1].push_back(aa);
      }
      return TUpload_Step::Buffered;
    }
    case DEVICE_PART_AUTOMATION_OUTPUT:
    case DEVICE_PART_OUTPUT: {
      const int n = rec[2];
      if (n < 1 || n > Upload_Outputs) return TUpload_Step::Ignored;
      if (!upload.Started) return n == Upload_Outputs ? TUpload_Step::Incomplete : TUpload_Step::Ignored;
      // Outputs of two layouts never add up to one upload. If 1..4 come in one layout and 5..9 in
      // the other, only 5..9 are counted (0x3E0) and the result is Incomplete.
      if (upload.Layout != rec[1]) {
        upload.Layout = rec[1];
        upload.Outputs = 0;
      }
      const std::size_t size = rec[1] == DEVICE_PART_OUTPUT ? Device_Block_Size : Automation_Block_Size;
      // The shorter layout fills 72 of the 86 bytes; clearing first leaves no tail of an earlier,
      // longer block.
      upload.Blocks[n - 1].fill(0);
      upload_images_detail::Copy_Part(upload.Blocks[n - 1], 0, rec, size);
      upload.Outputs |= static_cast<uint16_t>(1u << n);
      if (n != Upload_Outputs) return TUpload_Step::Buffered;
      // Bits 1..9 make 0x3FE. Linked-room parts have no bit, so an upload completes without them.
      const bool whole = upload.Outputs == 0x3FE;
      upload.Started = false;
      upload.Outputs = 0;
      return whole ? TUpload_Step::Complete : TUpload_Step::Incomplete;
    }
    default: return TUpload_Step::Ignored;
  }
}

TDevice_Header Decode_Device_Header(const std::array<uint8_t, Device_Header_Size>& header) {
  const TReader r(header);
  TDevice_Header h;
  h.Device_AA = r.I32(0);
  // The name takes bytes 4..34, its length byte included, so the next field starts at 35.
  h.Name = r.Str(4, 30);
  h.ROOM_NAME = r.I32(35);
  h.RLETTER = r.U8(39);
  h.TEMP_OFS = r.F64(40);
  h.SET_FLAGS = r.I32(48);
  return h;
}

TDevice_Output_Block Decode_Automation_Block(const std::array<uint8_t, Automation_Block_Size>& block) {
  const TReader r(block);
  TDevice_Output_Block b;
  // Pairs stand in order of priority, not of offset: with bytes 25 and 35 both set the kind is 6,
  // not 3.
  b.Kind = upload_images_detail::First_Kind(r, {{2, 1}, {19, 7}, {30, 4}, {31, 5}, {35, 6}, {25, 3}, {42, 8}, {49, 9}});
  b.Open_At = r.F64(3);
  b.Close_At = r.F64(11);
  b.Magnet_1 = r.Flag(20);
  b.Magnet_2 = r.Flag(21);
  b.Open_Minutes = r.I16(22);
  b.Flags_Word = r.U8(24);
  b.Thermo_Kind_Inverted = r.U8(26);
  b.Thermo_Limit = r.I16(28);
  b.Key_A = r.Flag(32);
  b.Key_B = r.Flag(33);
  b.Asterisk = r.Flag(34);
  b.AMEA_Flag = upload_images_detail::AMEA_Bits(r, 36);
  b.Key_Delay = r.I16(40);
  // Bytes 43..48 become bits 0x01..0x20; byte 45 alone gives 0x04.
  for (int i = 0; i < 6; ++i)
    if (r.Flag(43 + i)) b.Multi_Flag |= static_cast<uint8_t>(1u << i);
  b.Room_Output = r.I16(50);
  b.Timer_Effective = r.U8(52);
  b.Pre_Wait_Minutes = r.I16(53);
  b.Name = r.Str(55, 30);
  return b;
}

TDevice_Output_Block Decode_Device_Block(const std::array<uint8_t, Automation_Block_Size>& block) {
  // Blocks are stored at the larger automation size; the view is cut to this layout's 72 bytes,
  // where the name ends (41 + 1 + 30).
  const TReader r(std::span<const uint8_t>(block).first(Device_Block_Size));
  TDevice_Output_Block b;
  // Kinds sit at other offsets than in the automation layout: byte 19 means kind 2 here and kind 7
  // there. The block must therefore be decoded by the layout it was uploaded in.
  b.Kind = upload_images_detail::First_Kind(r, {{2, 1}, {19, 2}, {22, 3}, {29, 4}, {31, 5}, {34, 6}});
  b.Open_At = r.F64(3);
  b.Close_At = r.F64(11);
  b.Open_Minutes = r.I16(20);
  b.Thermo_Kind_Inverted = r.U8(23);
  b.Thermo_Limit = r.I16(25);
  b.Stop_By_Door = r.Flag(27);
  b.Stop_By_Balcony = r.Flag(28);
  b.Flags_Word = r.U8(30);  // the next byte is the kind-5 flag
  b.Key_A = r.Flag(32);
  b.Key_B = r.Flag(33);
  b.AMEA_Flag = upload_images_detail::AMEA_Bits(r, 35);
  b.Key_Delay = r.I16(39);
  b.Name = r.Str(41, 30);
  return b;
}

}  // namespace zento
