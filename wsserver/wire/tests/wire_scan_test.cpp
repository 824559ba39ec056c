/*
 * Feeds raw bytes to the stream readers and record decoders and checks what comes out. TFrame_Scan
 * and TLine_Splitter are driven alike: append a read, then take items until none is left, because
 * a read may hold several items or a piece of one. The decoder test fills records by hand at fixed
 * offsets, with some length bytes that claim more than the field or record holds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wsserver/wire/request_decoders.h"
#include "wsserver/wire/wire_scan.h"

using namespace zento;

namespace {

// The scan hands out records without the start byte, so frame[1] comes back as rec[0] and the
// marker, which tells frames apart, as rec[1].
std::string Frame(uint8_t code, uint8_t marker) {
  std::string frame(Req_Frame_Size, '\0');
  frame[0] = static_cast<char>(Frame_Start);
  frame[1] = static_cast<char>(code);
  frame[2] = static_cast<char>(marker);
  frame[Req_Frame_Size - 1] = static_cast<char>(Frame_End);
  return frame;
}

// A false start: a start byte whose 225th byte is not the end byte.
std::string False_Start() {
  std::string bytes(Req_Frame_Size, 'x');
  bytes[0] = static_cast<char>(Frame_Start);
  return bytes;
}

// The codes and markers of the records the scan gives out, the stream fed in the given reads.
std::vector<std::pair<int, int>> Scan_In_Reads(const std::string& stream, const std::vector<std::size_t>& reads) {
  TFrame_Scan scan;
  std::vector<std::pair<int, int>> out;
  std::size_t at = 0;
  auto feed = [&](std::size_t n) {
    scan.Append(reinterpret_cast<const uint8_t*>(stream.data()) + at, n);
    at += n;
    TReq_Bytes rec;
    while (scan.Next_Request(rec)) out.emplace_back(rec[0], rec[1]);
    // With 225 bytes in hand the scan can tell a frame from a false start, so after the loop less
    // than that may remain.
    EXPECT_LT(scan.Pending(), Req_Frame_Size);
  };
  // Sizes are capped at what is left of the stream, and the rest follows in reads of 255. In the
  // junk case the frame starts at 102400, so it is split into 110 and 115 bytes.
  for (std::size_t n : reads) feed(std::min(n, stream.size() - at));
  while (at < stream.size()) feed(std::min<std::size_t>(255, stream.size() - at));
  return out;
}

TEST(FrameScanTest, OnlyTheGarbageIsLost) {
  struct Case {
    const char* name;
    std::string stream;
    std::vector<std::size_t> reads;
    std::vector<std::pair<int, int>> want;
  };
  // A false start may cost only its own start byte. In the cut-short case the 225th byte is index
  // 124 of the second frame, a zero, and the search must still find the real start at 100.
  const std::vector<Case> cases = {
      {"garbage before the start byte", std::string("\x01\x02garbage") + Frame(9, 1), {}, {{9, 1}}},
      {"a false start", False_Start() + Frame(9, 2), {}, {{9, 2}}},
      {"a start byte inside a false start", std::string("\xEF\x01") + Frame(9, 3), {}, {{9, 3}}},
      {"two frames in one read", Frame(9, 4) + Frame(10, 5), {2 * Req_Frame_Size}, {{9, 4}, {10, 5}}},
      {"a frame over three reads", Frame(9, 6), {100, 100, 25}, {{9, 6}}},
      {"100 KiB of junk, then a frame", std::string(100 * 1024, 'j') + Frame(0, 7), {}, {{0, 7}}},
      {"a frame cut short by another", Frame(9, 8).substr(0, 100) + Frame(9, 9), {}, {{9, 9}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Scan_In_Reads(c.stream, c.reads), c.want);
  }
}

TEST(LineSplitterTest, LinesEndAtTheLineEndAndAtTheLimit) {
  TLine_Splitter lines;
  // The explicit length keeps the zero byte, which would otherwise end the string.
  const std::string text = std::string("GETFILELIST\r\nB.DLL#VER\r\n##READY\r\n") + std::string("\xEF\x00", 2);
  // One byte at a time: a line is whole only with its line end.
  std::vector<std::string> got;
  std::string line;
  for (char c : text) {
    lines.Append(reinterpret_cast<const uint8_t*>(&c), 1);
    while (lines.Next_Line(line) == TLine_Splitter::Result::Line) got.push_back(line);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"GETFILELIST", "B.DLL#VER", "##READY"}));
  // The bytes after the last line are the start of the binary phase.
  EXPECT_EQ(lines.Take_Rest(), std::string("\xEF\x00", 2));

  struct Case {
    std::size_t length;
    const char* end;
    TLine_Splitter::Result want;
  };
  // The limit of 1024 leaves out the line end. A lone \r after 1024 characters may be half of one,
  // so the splitter waits, while a 1025th character overflows at once.
  for (const Case& c : {Case{1024, "\r\n", TLine_Splitter::Result::Line},
                        Case{1024, "\r", TLine_Splitter::Result::Need_More},
                        Case{1024, "", TLine_Splitter::Result::Need_More},
                        Case{1025, "\r\n", TLine_Splitter::Result::Overflow},
                        Case{1025, "", TLine_Splitter::Result::Overflow},
                        Case{5000, "", TLine_Splitter::Result::Overflow}}) {
    SCOPED_TRACE(c.length);
    TLine_Splitter splitter;
    const std::string bytes = std::string(c.length, 'a') + c.end;
    splitter.Append(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(splitter.Next_Line(line), c.want);
    if (c.want == TLine_Splitter::Result::Line) {
      EXPECT_EQ(line.size(), c.length);
    }
    if (c.want == TLine_Splitter::Result::Overflow) {
      // Nothing is kept and nothing more is taken.
      EXPECT_EQ(splitter.Pending(), 0u);
      // Even a short whole line is refused now, as overflow is final for a splitter.
      splitter.Append(reinterpret_cast<const uint8_t*>("OK\r\n"), 4);
      EXPECT_EQ(splitter.Next_Line(line), TLine_Splitter::Result::Overflow);
    }
  }
}

TEST(RequestDecodersTest, TextsAreCutToTheirFieldsWhateverTheLengthByteSays) {
  TReq_Bytes rec{};
  auto put = [&](std::size_t at, const std::string& text, int length) {
    rec[at] = static_cast<uint8_t>(length);
    for (std::size_t i = 0; i < text.size(); ++i) rec[at + 1 + i] = static_cast<uint8_t>(text[i]);
  };
  put(1, "Reception", 9);
  put(32, "1.2.3.4", 7);
  rec[63] = 1;
  // Must come before the text at 69: the XXXX lands on 69 to 72, and the next put overwrites it
  // with its own length byte and characters.
  put(64, "1234XXXX", 255);  // a length beyond the field's four characters
  put(69, "00-11-22-33-44-55", 17);
  rec[90] = 1;
  put(91, "DESK-1", 6);
  const THello_Req hello = Decode_Hello(rec);
  EXPECT_EQ(hello.Description, "Reception");
  EXPECT_EQ(hello.Version, "1.2.3.4");
  EXPECT_TRUE(hello.PIN_Check);
  EXPECT_EQ(hello.PIN, "1234");
  EXPECT_EQ(hello.MAC, "00-11-22-33-44-55");
  EXPECT_TRUE(hello.No_INIT);
  EXPECT_EQ(hello.Computer_Name, "DESK-1");

  TReq_Bytes login{};
  login[0] = REQ_LOGIN;
  login[1] = 5;
  std::copy_n("admin", 5, login.begin() + 2);
  login[12] = 3;
  std::copy_n("pw1", 3, login.begin() + 13);
  EXPECT_EQ(Decode_Login(login).User_Name, "admin");
  EXPECT_EQ(Decode_Login(login).Password, "pw1");
  // The last field of the record is cut at the record's end.
  TReq_Bytes tail{};
  tail[Req_Rec_Size - 2] = 200;
  // Only one byte follows the length byte, so neither the claimed 200 nor the width of 30 is
  // reached.
  EXPECT_EQ(Req_Str(tail, Req_Rec_Size - 2, 30).size(), 1u);
  // An integer here would need three bytes past the record, and the result is 0.
  EXPECT_EQ(Req_Int32(rec, Req_Rec_Size - 1), 0);
}

}  // namespace
