#pragma once
// Fias_RI_Obj: which record kinds another FIAS interface asked for and which fields it
// needs in them, as its LR record brought them, kept across restarts in the interface's
// file "RI_" + AA + ".bxm" ("RI.bxm" for interface 0) in the program folder.
//
// The file is a flat XML document: a root RI and the elements LD, GI, GO, GC and RE, each
// with attributes only, flags written "true" or "false". The attribute names are the
// field ids themselves ("G#", "G+", "R#", "D#"...), which are no XML names, so it is read
// and written here by hand; the reader also takes the files earlier starts wrote. The last
// field of each group (SI three times, G# of RE) is neither written nor read.
//
// Qt-free on purpose: the reader takes a file anyone may have edited and a fuzz target
// builds it alone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zento {

// The four groups of the selection, in the order of the LR record and the file.
enum class TFC_Group { GI = 0, GO = 1, GC = 2, RE = 3 };
constexpr int FC_Group_Count = 4;

struct TFC_Group_Layout {
  std::string_view Element;  // "GI"
  std::string_view Active;   // "GI_ACTIVE"
  std::size_t First;         // index of the active flag among the 69
  const std::string_view* Ids;
  std::size_t Id_Count;
};
const TFC_Group_Layout& FC_Group_Layout(TFC_Group group);

constexpr std::size_t RI_Flag_Count = 69;

class Fias_RI_Obj {
 public:
  Fias_RI_Obj() { Set_Defaults(); }

  std::string IFC_VENDOR;  // up to 10 characters (UTF-8)
  std::string IFC_FAMILY;  // up to 2
  bool Summary = false;    // any of the four active flags is set
  // In the order of LR record bytes 27..95: per group its active flag, then its fields.
  std::array<bool, RI_Flag_Count> Flags{};

  void Set_Defaults();

  bool Active(TFC_Group group) const;
  // Whether the group's field of that id is requested; false for an id it does not have.
  bool Field(TFC_Group group, std::string_view id) const;
  void Set_Active(TFC_Group group, bool on);
  void Set_Field(TFC_Group group, std::string_view id, bool on);

  // Takes the 69 flags of an LR (bytes 27..95) over in one piece; vendor and family stay.
  void Take_Over_LR(const uint8_t* flags);

  // The file of interface `number` in `folder` (which ends with a separator):
  // "RI_7.bxm", "RI.bxm" for 0.
  static std::string RI_File_Name(const std::string& folder, int number);
  // Writes the file, replacing one that is there; errors are ignored.
  void Save_RI_File(const std::string& folder, int number) const;
  // False, with the object unchanged, when there is no file; otherwise true, and the
  // selection is that of the file (see Read_RI_Text).
  bool Load_RI_File(const std::string& folder, int number);

  // The file's text.
  std::string RI_Text() const;
  // Reads a file's text. Text that is no such XML leaves the object as it was (false);
  // otherwise the defaults first, then what the file holds. A flag value that is no
  // boolean ends the reading there: the flags read so far stay, the rest keep their
  // defaults and the summary stays clear.
  bool Read_RI_Text(std::string_view text);
};

}  // namespace zento
