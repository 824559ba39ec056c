/*
 * Carries on the station's text dialogue as bytes arrive. Feed gathers them in pending_ and either
 * cuts off lines for File_Line and Param_Line or, while a file is coming, moves raw bytes to
 * buffer_. An answer leads to the next request, taken from the front of files_ and later of
 * params_, so the two queues decide the order of the session. Start must come first, since Feed
 * drops bytes while idle or stopped. Once params_ is used up the phase turns to records, and what
 * is left in pending_ is for Take_Record_Bytes.
 */
#include "workstation/text_phase.h"

#include <QDir>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

#include "core/routines/file_version.h"
#include "wsserver/wire/wire_scan.h"

namespace zento::ws {

namespace {

const QString Give_Suffix = QStringLiteral("#GIVE");

// When nothing is returned, File_Line keeps the download queued, so a file that is missing or has
// no version is fetched.
std::optional<QString> Default_Local_Version(const TServed_File& file, const QString& folder) {
  FileVersion v;
  const bool found = file.Kind == TServed_Kind::Program
                         ? Get_Exe_Version(v)
                         : Get_File_Version(QDir(folder).filePath(QString::fromLatin1(file.Local_Name)), v);
  if (!found) return std::nullopt;
  return Version_Words_Text(v.major, v.minor, v.release, v.build);
}

// A version as the station tells it, as four numbers: "XXXX:XXXX:XXXX:XXXX" (hexadecimal
// words, the form of every served program), or the dotted short form "1.2" to "1.2.3.4"
// the station registers its upgrader with. Nothing for any other text.
std::optional<std::array<uint32_t, 4>> Version_Numbers(const QString& text) {
  const bool words = text.contains(QLatin1Char(':'));
  const QStringList parts = text.split(words ? QLatin1Char(':') : QLatin1Char('.'));
  if (words ? parts.size() != 4 : parts.size() < 2 || parts.size() > 4) return std::nullopt;
  std::array<uint32_t, 4> numbers{};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    bool ok = false;
    const uint value = parts[i].toUInt(&ok, words ? 16 : 10);
    // Five characters are enough for 65535, but 70000 has five as well, so the value is checked
    // too.
    if (!ok || parts[i].isEmpty() || parts[i].size() > 5 || value > 0xFFFF) return std::nullopt;
    numbers[static_cast<size_t>(i)] = value;
  }
  return numbers;
}

// Whether the station's copy is no newer than ours. Versions in neither form compare as
// texts.
bool Not_Newer(const QString& station, const QString& local) {
  const auto station_numbers = Version_Numbers(station);
  const auto local_numbers = Version_Numbers(local);
  // Arrays compare number by number from the left: {1, 9, 0, 0} is below {1, 10, 0, 0}, though as
  // texts "1.10" would sort before "1.9".
  if (station_numbers && local_numbers) return *station_numbers <= *local_numbers;
  return station.compare(local) <= 0;
}

// At most 18 digits fit a qint64, so the toLongLong in File_Line cannot overflow; a sign or a
// blank is refused.
bool Is_Number(const QString& text) {
  if (text.isEmpty() || text.size() > 18) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

// 1, 2, 10 and 300 give "0001:0002:000A:012C".
QString Version_Words_Text(uint16_t major, uint16_t minor, uint16_t release, uint16_t build) {
  auto hex = [](uint16_t n) { return QStringLiteral("%1").arg(n, 4, 16, QLatin1Char('0')).toUpper(); };
  return hex(major) + QLatin1Char(':') + hex(minor) + QLatin1Char(':') + hex(release) + QLatin1Char(':') + hex(build);
}

TText_Phase::TText_Phase(TText_Phase_Host host, QString program_folder, bool executables_allowed)
    : host_(std::move(host)), program_folder_(std::move(program_folder)), executables_allowed_(executables_allowed) {
  // The lambda holds this, so the object has to stay at the address it was built at.
  Local_Version = [this](const TServed_File& file) { return Default_Local_Version(file, program_folder_); };
}

void TText_Phase::Send(const QString& line) {
  if (host_.Send) host_.Send(line.toLatin1() + "\r\n");
}

// The state is cleared before the host hears of it. With Stopped set, the loop in Feed ends and
// later bytes are dropped until the next Start.
void TText_Phase::Fail(const QString& why) {
  phase_ = TPhase::Stopped;
  pending_.clear();
  buffer_ = QByteArray();
  if (host_.Fail) host_.Fail(why);
}

void TText_Phase::Start() {
  phase_ = TPhase::Lines;
  pending_.clear();
  files_.clear();
  params_.clear();
  asked_.clear();
  current_name_.clear();
  size_ = 0;
  buffer_ = QByteArray();
  Send(QStringLiteral("GETFILELIST"));
}

void TText_Phase::Feed(const QByteArray& bytes) {
  // Records is let through: the loop below does not run then, and the bytes collect for
  // Take_Record_Bytes.
  if (phase_ == TPhase::Idle || phase_ == TPhase::Stopped) return;
  pending_ += bytes;
  while (In_Text_Phase()) {
    if (phase_ == TPhase::File_Bytes) {
      // Runs even with pending_ empty, so a file of size 0 is complete at once, without waiting
      // for another arrival.
      Take_File_Bytes();
      if (phase_ == TPhase::File_Bytes) return;  // waits for more bytes
      continue;
    }
    const qsizetype end = pending_.indexOf('\n');
    if (end < 0) {
      // Without this check a line that never ends would let pending_ grow without bound.
      if (pending_.size() > static_cast<qsizetype>(Max_Line_Length)) Fail(QStringLiteral("line limit exceeded"));
      return;
    }
    QByteArray line = pending_.left(end);
    pending_.remove(0, end + 1);
    if (line.endsWith('\r')) line.chop(1);
    if (line.size() > static_cast<qsizetype>(Max_Line_Length)) {
      Fail(QStringLiteral("line limit exceeded"));
      return;
    }
    if (line.isEmpty()) continue;
    Line(QString::fromLatin1(line));
  }
}

QByteArray TText_Phase::Take_Record_Bytes() {
  if (phase_ != TPhase::Records) return {};
  return std::exchange(pending_, QByteArray());
}

void TText_Phase::Line(const QString& line) {
  if (phase_ == TPhase::Params) Param_Line(line);
  else File_Line(line);
}

void TText_Phase::File_Line(const QString& line) {
  if (line.startsWith(QLatin1Char('-'))) {
    // The station did not know the file (or the command): skip it.
    if (host_.Log) host_.Log(QStringLiteral("Station answered ") + line + QStringLiteral(": skipped"));
    // After a refused #VER the front is the same file's #GIVE and goes too; after a refused #GIVE
    // the front is the next file's #VER and stays.
    if (!files_.empty() && files_.front().endsWith(Give_Suffix)) files_.pop_front();
    current_name_.clear();
    Send_Next();
    return;
  }
  if (line.startsWith(QLatin1String("LIST="))) {
    files_.clear();
    for (const QString& name : line.mid(5).split(QLatin1Char(','))) {
      if (name.isEmpty()) continue;
      const auto served = Served_File_Of(name);
      if (!served) continue;  // never asked for
      if (served->Kind != TServed_Kind::Template && !executables_allowed_) {
        if (host_.Log) host_.Log(QStringLiteral("Plain link: ") + name + QStringLiteral(" is not taken"));
        continue;
      }
      // The version question must come directly before its download: the code that takes its
      // answer looks for the #GIVE at the front of the queue.
      files_.push_back(name + QStringLiteral("#VER"));
      files_.push_back(name + Give_Suffix);
    }
    Send_Next();
    return;
  }
  if (line.startsWith(QLatin1String("VER="))) {
    const QString version = line.mid(4);
    // For "0" the download stays queued whatever the local version is.
    if (version != QLatin1String("0") && !files_.empty() && files_.front().endsWith(Give_Suffix)) {
      const QString name = files_.front().chopped(Give_Suffix.size());
      const auto served = Served_File_Of(name);
      const std::optional<QString> local = served ? Local_Version(*served) : std::nullopt;
      if (local && Not_Newer(version, *local)) files_.pop_front();
    }
    Send_Next();
    return;
  }
  if (line.startsWith(QLatin1String("PARAMS="))) {
    phase_ = TPhase::Params;
    params_.clear();
    for (const QString& name : line.mid(7).split(QLatin1Char(',')))
      if (!name.isEmpty()) params_.push_back(name + Give_Suffix);
    Send_Next_Param();
    return;
  }
  if (current_name_.isEmpty()) {
    // asked_ is empty after a #VER, so a name line is taken only after a #GIVE. Letter case may
    // differ; the spelling we asked with is kept.
    const QString base = Served_Base_Name(line);
    if (asked_.isEmpty() || base.compare(asked_, Qt::CaseInsensitive) != 0) {
      Fail(QStringLiteral("unexpected file name line"));
      return;
    }
    current_name_ = asked_;
    return;
  }
  if (!Is_Number(line)) {
    Fail(QStringLiteral("bad size line for ") + current_name_);
    return;
  }
  const qint64 size = line.toLongLong();
  // Checked before the reserve below, so an announced size cannot claim more memory than the
  // limit.
  if (size > Max_Served_File_Size) {
    Fail(QStringLiteral("file too large: ") + current_name_ + QStringLiteral(", ") + line + QStringLiteral(" bytes"));
    return;
  }
  size_ = size;
  buffer_ = QByteArray();
  buffer_.reserve(static_cast<qsizetype>(size));
  phase_ = TPhase::File_Bytes;
}

void TText_Phase::Take_File_Bytes() {
  if (host_.Show_State) host_.Show_State(QStringLiteral("Receiving files !!!"));
  const qsizetype missing = static_cast<qsizetype>(size_) - buffer_.size();
  // With size_ 10, 4 bytes in buffer_ and 9 pending, 6 are taken and 3 stay as the start of the
  // next line.
  const qsizetype take = std::min(missing, pending_.size());
  buffer_ += pending_.left(take);
  pending_.remove(0, take);
  if (buffer_.size() == static_cast<qsizetype>(size_)) Save_Download();
}

void TText_Phase::Save_Download() {
  phase_ = TPhase::Lines;
  const auto served = Served_File_Of(current_name_);
  if (!served) {
    Fail(QStringLiteral("unexpected file"));
    return;
  }
  const QString target = Served_Local_Path(*served, program_folder_);
  QString error;
  const bool executable = served->Kind != TServed_Kind::Template;
  // A failed save is only logged, and the session goes on with the next request.
  if (Save_Served_File(target, buffer_, executable, &error)) {
    if (host_.Log) host_.Log(QStringLiteral("SAVED file ") + target);
    buffer_ = QByteArray();
    if (served->Kind == TServed_Kind::Program) {
      phase_ = TPhase::Stopped;
      if (host_.Start_Upgrader) host_.Start_Upgrader(target);
      return;
    }
  } else if (host_.Log) {
    host_.Log(QStringLiteral("<font color=\"clRed\">Error saving file ") + target + QStringLiteral(" ") + error);
  }
  buffer_ = QByteArray();
  Send_Next();
}

void TText_Phase::Send_Next() {
  current_name_.clear();
  size_ = 0;
  buffer_ = QByteArray();
  if (!files_.empty()) {
    phase_ = TPhase::Lines;
    const QString line = files_.front();
    files_.pop_front();
    asked_ = line.endsWith(Give_Suffix) ? line.chopped(Give_Suffix.size()) : QString();
    Send(line);
    return;
  }
  asked_.clear();
  if (!params_.empty()) {
    Send_Next_Param();
    return;
  }
  phase_ = TPhase::Lines;
  Send(QStringLiteral("GETPARAMSLIST"));
}

void TText_Phase::Param_Line(const QString& line) {
  if (host_.Show_State) host_.Show_State(QStringLiteral("Receiving params !!!"));
  if (!line.startsWith(QLatin1Char('-'))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? line : line.left(eq);
    // Only the first '=' divides, so a path may contain more of them; a line with none gives an
    // empty value.
    const QString value = eq < 0 ? QString() : line.mid(eq + 1);
    if (name == QLatin1String("DATABASEPATH") && value != Database_Path_Now) {
      Database_Path_Now = value.left(255);
      if (host_.Database_Path) host_.Database_Path(Database_Path_Now);
    }
  } else if (host_.Log) {
    host_.Log(QStringLiteral("Station answered ") + line + QStringLiteral(": skipped"));
  }
  Send_Next_Param();
}

void TText_Phase::Send_Next_Param() {
  if (!params_.empty()) {
    phase_ = TPhase::Params;
    const QString line = params_.front();
    params_.pop_front();
    Send(line);
    return;
  }
  // The phase is set before Ready is called, because Take_Record_Bytes returns nothing in any
  // other phase. The answered line has already left pending_, so the host gets only what followed
  // it.
  phase_ = TPhase::Records;
  Send(QStringLiteral("##READY"));
  if (host_.Log) host_.Log(QStringLiteral("##READY"));
  if (host_.Show_State) host_.Show_State(QStringLiteral("Receiving Rooms data ..."));
  if (host_.Ready) host_.Ready();
}

}  // namespace zento::ws
