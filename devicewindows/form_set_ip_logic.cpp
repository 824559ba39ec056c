/*
 * Turns a module row, this computer's chosen address and the port setting into the texts, flags
 * and numbers the IP dialog displays, and decides what its boxes propose and what OK keeps. The
 * functions change neither row nor module; they return values that the dialog puts into its
 * widgets. Addresses are 32-bit numbers with the first octet in the high byte, and become dotted
 * text for display and for several comparisons.
 */
#include "devicewindows/form_set_ip_logic.h"

#include "core/events/language.h"
#include "core/routines/address_routines.h"
#include "core/routines/text_routines.h"

namespace zento {

WindowHandle Set_IP_Window_Handle = No_Window;

namespace {

constexpr const char* Unknown = "????";

QString Bold(const QString& text) { return QStringLiteral("<b>") + text + QStringLiteral("</b>"); }
// A colour tag holds until the next one, so texts that continue after a coloured word add Black()
// to switch back.
QString Red() { return Font_Color_Tag(QStringLiteral("clRed")); }
QString Black() { return Font_Color_Tag(QStringLiteral("clBlack")); }
QString Green() { return Font_Color_Tag(QStringLiteral("clGreen")); }

// The remote host lies in bytes 24..27 of record 0, first octet first: 192, 168, 0, 5 gives
// 0xC0A80005. Each byte is widened before shifting, because an octet of 128 or more shifted by 24
// would not fit a signed int.
uint32_t Remote_Host_Of(const TXport_Device& module) {
  const TRecord_0_Bytes& record = module.Record_0.Record_Bytes();
  return static_cast<uint32_t>(record[24]) << 24 | static_cast<uint32_t>(record[25]) << 16 |
         static_cast<uint32_t>(record[26]) << 8 | record[27];
}

QString Illegal_Text() { return QStringLiteral("computer IP is \"illegal\""); }
QString Class_Hint() { return QStringLiteral("Should be (10.x.x.x) or (172.16.x.x) or (192.168.0.x)"); }

// The tail of a comment for a module on another subnet: what the address should look
// like, by this computer's first octet, and "needs reset".
void Add_Subnet_Hint(TSet_IP_View& view, const QString& prefix, uint32_t chosen) {
  const int p1 = static_cast<int>(chosen >> 24), p2 = static_cast<int>((chosen >> 16) & 0xFF),
            p3 = static_cast<int>((chosen >> 8) & 0xFF);
  switch (p1) {
    case 10: view.last_comment = prefix + QStringLiteral("should be 10.x.x.x"); break;
    case 172: view.last_comment = prefix + QStringLiteral("should be 172.%1.x.x").arg(p2); break;
    case 192: view.last_comment = prefix + QStringLiteral("should be 192.168.%1.x").arg(p3); break;
    default:
      // Here the prefix is dropped: the comment is about this computer's own address, not the
      // module's. The "needs reset" tail is still added below.
      view.last_comment = Illegal_Text();
      view.last_comment_hint = Class_Hint();
      break;
  }
  view.last_comment += QStringLiteral(" - ") + Red() + QStringLiteral("needs reset") + Black();
}

std::array<int, 4> Octets(uint32_t address) {
  return {static_cast<int>(address >> 24), static_cast<int>((address >> 16) & 0xFF),
          static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF)};
}

}  // namespace

// The order of the tests matters: a remote host on this computer wins before the terminal is
// compared with it. The dialog passes its working copy, so the icon follows a choice not yet
// confirmed. Without a module the host counts as 0.
TSet_IP_Host_Icon Set_IP_Host_Icon(const TXport_Row& row, const QStringList& addresses) {
  const uint32_t host = row.Module ? Remote_Host_Of(*row.Module) : 0;
  if (addresses.contains(IP_Int_To_Str(host)))
    return row.Terminal != 0 ? TSet_IP_Host_Icon::Local_With_Terminal : TSet_IP_Host_Icon::Local_Without_Terminal;
  if (row.Terminal != 0) {
    if (row.Terminal == host) return TSet_IP_Host_Icon::Terminal_Is_Host;
    return row.Old_Terminal != 0 ? TSet_IP_Host_Icon::Terminal_With_Old : TSet_IP_Host_Icon::Terminal_Without_Old;
  }
  return row.Old_Terminal != 0 ? TSet_IP_Host_Icon::No_Terminal_With_Old : TSet_IP_Host_Icon::No_Terminal_Without_Old;
}

TSet_IP_View Set_IP_View_Of(const TXport_Row& row, const QString& chosen_text, uint16_t tcp_port) {
  TSet_IP_View view;
  view.name = row.Name;
  // Without a module only the name is filled; both error flags stay false and the boxes 0.
  if (!row.Module) return view;
  const TXport_Device& module = *row.Module;
  const TRecord_0_Bytes& record = module.Record_0.Record_Bytes();
  const uint32_t chosen = IP_Str_To_Int(chosen_text);
  view.mac = module.MAC_Text();
  view.host_error = Remote_Host_Of(module) != chosen;
  view.port_error = module.Record_0.Get_Remote_Port() != tcp_port;

  // A row still marked Ask counts as unanswered unless its status is reset; such a row goes on to
  // the full view.
  if (row.Ask && row.Status != XPORT_STATUS_RESET) {
    view.unanswered = true;
    view.last_ip = view.real_ip = view.tcp_port = view.serial_port = QString::fromLatin1(Unknown);
    view.last_comment = QStringLiteral("no response");
    return view;
  }

  // Two addresses are compared from here on: the one the module reported in record 0 and the one
  // configured in Own_IP.
  const uint32_t last = Record_Own_Address(record);
  const QString last_text = IP_Int_To_Str(last);
  const QString own_text = IP_Int_To_Str(module.Own_IP);
  if (own_text == QLatin1String("0.0.0.0"))
    view.real_comment = QStringLiteral("(Auto IP enabled)");
  else if (own_text == QLatin1String("0.0.1.0"))
    view.real_comment = QStringLiteral("(Auto IP disabled)");
  else
    view.real_comment = QStringLiteral("(fixed IP - by user)");

  // Differing addresses mean the module got its address in another way than by the configured one;
  // the IP error status is looked at only when both are equal.
  if (last_text != own_text) {
    // 169.254.x.x is the link-local range a device assigns itself without DHCP, so it gets "needs
    // reset" whatever the row's status.
    if (!last_text.startsWith(QLatin1String("169.254"))) {
      if (row.Status == XPORT_STATUS_RESET)
        Add_Subnet_Hint(view, QStringLiteral("(IP from DHCP or USER - not valid)<br>"), chosen);
      else
        view.last_comment = QStringLiteral("(IP from DHCP or USER)");
    } else {
      view.last_comment = QStringLiteral("(auto ip - ") + Red() + QStringLiteral("needs reset") + Black() +
                          QStringLiteral(")");
    }
  } else if (row.Status == XPORT_STATUS_IP_ERROR) {
    view.last_comment =
        QStringLiteral("<b>") + Green() + QStringLiteral("ERROR") + Black() + QStringLiteral("</b> - ") + Illegal_Text();
    view.last_comment_hint = Class_Hint();
  } else if (row.Status == XPORT_STATUS_RESET) {
    Add_Subnet_Hint(view, QStringLiteral("(Fixed IP not valid)<br>"), chosen);
  }

  view.last_ip = Bold(last_text);
  view.real_ip = Bold(own_text);
  view.tcp_port = Bold(QString::number(module.Record_0.Get_Remote_Port()));
  view.serial_port = Bold(module.Record_0.Baud_Text() + QLatin1Char(',') +
                          QString::number(module.Record_0.Get_Data_Bits()) + QLatin1Char(',') +
                          module.Record_0.Parity_Text() + QLatin1Char(',') +
                          QString::number(module.Record_0.Get_Stop_Bits()));
  const uint32_t typed = row.Typed_IP.isEmpty() ? 0 : IP_Str_To_Int(row.Typed_IP);
  view.boxes = Octets(!row.Typed_IP.isEmpty() && typed != module.Own_IP ? typed : module.Own_IP);
  return view;
}

QString Set_IP_Host_Label(const TXport_Row& row, bool changed_here, const QString& pc_ip) {
  if (!changed_here) return Bold(row.Module ? IP_Int_To_Str(Remote_Host_Of(*row.Module)) : QString());
  // After a change the label shows the choice instead of the module's record; terminal 0 stands
  // for this computer and leads to the blue PC_IP.
  if (row.Terminal != 0) return QStringLiteral("<b>") + Red() + IP_Int_To_Str(row.Terminal) + QStringLiteral("</b>");
  return QStringLiteral("<b>") + Font_Color_Tag(QStringLiteral("clBlue")) + pc_ip + QStringLiteral("</b>");
}

QString Set_IP_Speed_Text(const TXport_Setup_record_3& link) {
  static const char* const modes[] = {"Auto", "10 Mbps/half", "10 Mbps/full", "100 Mbps/half", "100 Mbps/full"};
  if (!link.Read) return QStringLiteral("Speed: ") + QString::fromLatin1(Unknown);
  const int mode = link.Get_Mode_Code();
  // A code outside 0..4 falls back to "Auto", which keeps the index inside the table.
  return QStringLiteral("Speed: ") + QString::fromLatin1(modes[mode >= 0 && mode <= 4 ? mode : 0]);
}

// The position of each entry is the mode code passed to Choose_Link_Mode, so the order must match
// the table in Set_IP_Speed_Text; a further entry would also need the limit of 4 raised in both
// places.
QStringList Set_IP_Speed_Menu() {
  return {QStringLiteral("Auto negotiate"), QStringLiteral("10 Mpbs / half duplex"), QStringLiteral("10 Mpbs / full duplex"),
          QStringLiteral("100 Mpbs / half duplex"), QStringLiteral("100 Mpbs / full duplex")};
}

TSet_IP_New_Boxes Set_IP_New_Boxes(const QString& chosen_text) {
  const std::array<int, 4> chosen = Octets(IP_Str_To_Int(chosen_text));
  TSet_IP_New_Boxes out;
  out.boxes = {chosen[0], 0, 0, 0};
  out.focus = 1;
  if (chosen[0] == 172 || chosen[0] == 192) {
    out.boxes[1] = chosen[1];
    out.focus = 2;
  }
  if (chosen[0] == 192) {
    out.boxes[2] = chosen[2];
    out.focus = 3;
  }
  return out;
}

QString Set_IP_Typed_After_OK(bool boxes_shown, const std::array<int, 4>& boxes, const TXport_Device& module) {
  if (!boxes_shown) return QString();
  const QString typed = QStringLiteral("%1.%2.%3.%4").arg(boxes[0]).arg(boxes[1]).arg(boxes[2]).arg(boxes[3]);
  // An empty result means no new address to write, so entering the configured address again
  // withdraws one typed earlier. The text comparison works because the boxes arrive as numbers,
  // without leading zeros.
  return typed == IP_Int_To_Str(module.Own_IP) ? QString() : typed;
}

TSet_IP_Texts Set_IP_Texts(int language) {
  const auto& table = Lang_Table_Of(language);
  TSet_IP_Texts t;
  t.name = QStringLiteral("Name:");
  t.mac = QStringLiteral("MAC address:");
  t.last_ip = QStringLiteral("LAST IP:");
  t.real_ip = QStringLiteral("REAL IP:");
  t.host_ip = QStringLiteral("HOST IP:");
  t.tcp_port = QStringLiteral("PC TCP PORT:");
  t.serial_port = QStringLiteral("SERIAL PORT:");
  t.new_ip = QStringLiteral("NEW IP:");
  // Only the two button captions follow the language; the other texts are fixed.
  t.ok = table[96];
  t.cancel = table[97];
  t.host_hint = QStringLiteral(
      "This should be the IP address of the computer running ZENTO NET\r\nexcept in case of REMOTE QUARLEN (on a "
      "Terminal PC)");
  t.port_hint = QStringLiteral("Communication Port (look settings of ZENTO NET)");
  t.serial_hint = QStringLiteral("Communication port between internal and external devices");
  // "ERROR" has no colour tag of its own and takes the red the dialog sets in the label's palette;
  // the black tag ends it.
  t.host_error = QStringLiteral(
      "<b>ERROR <font color=\"clBlack\">(needs set)</b><br>\r\n<font color=\"clBlack\">(<i><font "
      "color=\"clGreen\">ignore if remote Quarlen</i><font color=\"clBlack\">)");
  t.port_error = QStringLiteral("ERROR <font color=\"clBlack\">(needs set)");
  return t;
}

}  // namespace zento
