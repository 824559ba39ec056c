/*
 * Turns markup into lines of styled runs in one pass over the text. Characters gather in pending_;
 * a style change, a line break or the end of the text flushes them as a run in the style in force
 * until then. A tag or entity that is not recognised falls back to plain characters. Open font
 * colours form a stack, so closing an inner font brings back the outer colour. Parse_Markup makes
 * a new parser for each text, since Run moves its result out.
 */
#include "components/markup_logic.h"

#include <array>
#include <utility>

namespace zento {

namespace {

struct TNamedColour {
  const char16_t* name;
  QRgb rgb;
};

// The colour constants the log lines name, as red-green-blue.
constexpr std::array<TNamedColour, 22> Named_Colours{{
    {u"clBlack", 0x000000},   {u"clMaroon", 0x800000},    {u"clGreen", 0x008000},  {u"clOlive", 0x808000},
    {u"clNavy", 0x000080},    {u"clPurple", 0x800080},    {u"clTeal", 0x008080},   {u"clGray", 0x808080},
    {u"clSilver", 0xC0C0C0},  {u"clRed", 0xFF0000},       {u"clLime", 0x00FF00},   {u"clYellow", 0xFFFF00},
    {u"clBlue", 0x0000FF},    {u"clFuchsia", 0xFF00FF},   {u"clAqua", 0x00FFFF},   {u"clLtGray", 0xC0C0C0},
    {u"clDkGray", 0x808080},  {u"clWhite", 0xFFFFFF},     {u"clMoneyGreen", 0xC0DCC0},
    {u"clSkyBlue", 0xA6CAF0}, {u"clCream", 0xFFFBF0},     {u"clMedGray", 0xA0A0A4},
}};

int Hex_Digit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

bool Is_Blank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView Trimmed(QStringView s) {
  while (!s.isEmpty() && Is_Blank(s.front())) s = s.mid(1);
  while (!s.isEmpty() && Is_Blank(s.back())) s.chop(1);
  return s;
}

// The colour named by the inside of a font tag ("font color=..."), none when the tag is
// anything else.
std::optional<QColor> Font_Tag_Colour(QStringView inside) {
  // The size test comes first because inside[4] is read; the blank there keeps names such as
  // "fonts" out.
  if (inside.size() < 5 || inside.left(4).compare(u"font", Qt::CaseInsensitive) != 0 || !Is_Blank(inside[4]))
    return std::nullopt;
  QStringView rest = Trimmed(inside.mid(5));
  if (rest.left(5).compare(u"color", Qt::CaseInsensitive) != 0) return std::nullopt;
  rest = Trimmed(rest.mid(5));
  if (rest.isEmpty() || rest.front() != u'=') return std::nullopt;
  rest = Trimmed(rest.mid(1));
  // Quotes are optional but must match. What is left must be a colour as a whole, so "clRed
  // size=2" is refused and the tag stays text.
  if (rest.size() >= 2 && (rest.front() == u'"' || rest.front() == u'\'')) {
    if (rest.back() != rest.front()) return std::nullopt;
    rest = rest.mid(1, rest.size() - 2);
  }
  return Markup_Colour(rest);
}

class TMarkupParser {
 public:
  std::vector<TMarkupLine> Run(QStringView s) {
    // One line exists from the start, so lines_.back() is valid in Flush and an empty text gives
    // one empty line.
    lines_.emplace_back();
    qsizetype i = 0;
    while (i < s.size()) {
      const QChar c = s[i];
      if (c == u'<') {
        // With no closing bracket or an unknown tag, just the opening bracket becomes text and
        // reading goes on behind it, so a good tag further inside is still found.
        const qsizetype end = s.indexOf(u'>', i + 1);
        if (end > 0 && Tag(s.mid(i + 1, end - i - 1))) {
          i = end + 1;
          continue;
        }
      } else if (c == u'&') {
        // Reading resumes behind the entity, so its result is not decoded a second time.
        if (Entity(s, i, u"&lt;", u'<') || Entity(s, i, u"&gt;", u'>') || Entity(s, i, u"&amp;", u'&')) continue;
      } else if (c == u'\r' || c == u'\n') {
        // CR LF counts as one break, so the LF is skipped along with the CR.
        if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
        ++i;
        Break_Line();
        continue;
      }
      pending_ += c;
      ++i;
    }
    Flush();
    return std::move(lines_);
  }

 private:
  bool Entity(QStringView s, qsizetype& i, QStringView entity, QChar c) {
    if (!s.mid(i).startsWith(entity)) return false;
    pending_ += c;
    i += entity.size();
    return true;
  }

  bool Tag(QStringView inside) {
    // As in HTML, "< b>" is text: a tag's name follows the "<" at once.
    const QStringView name = inside;
    auto is = [&](QStringView t) { return name.compare(t, Qt::CaseInsensitive) == 0; };
    TMarkupStyle next = style_;
    if (is(u"b")) next.bold = true;
    else if (is(u"/b")) next.bold = false;
    else if (is(u"i")) next.italic = true;
    else if (is(u"/i")) next.italic = false;
    else if (is(u"u")) next.underline = true;
    else if (is(u"/u")) next.underline = false;
    else if (is(u"br") || is(u"br/") || is(u"br /")) {
      Break_Line();
      return true;
    } else if (is(u"/font")) {
      // The stack may be empty here, after a line break or with an unmatched close; the colour is
      // then none.
      if (!colours_.empty()) colours_.pop_back();
      next.colour = colours_.empty() ? std::nullopt : std::optional<QColor>(colours_.back());
    } else if (const std::optional<QColor> colour = Font_Tag_Colour(name)) {
      colours_.push_back(*colour);
      next.colour = colour;
    } else {
      return false;
    }
    Set_Style(next);
    return true;
  }

  void Set_Style(const TMarkupStyle& next) {
    if (next == style_) return;
    // Must run before the switch, since pending_ belongs to the old style.
    Flush();
    style_ = next;
  }

  void Flush() {
    if (pending_.isEmpty()) return;
    TMarkupLine& line = lines_.back();
    // Joins neighbours of equal style: when bold opens and closes with nothing inside between "a"
    // and "b", the result is one run "ab".
    if (!line.empty() && line.back().style == style_)
      line.back().text += pending_;
    else
      line.push_back({pending_, style_});
    pending_.clear();
  }

  // A colour ends with its line; bold, italic and underline go on until closed.
  void Break_Line() {
    Flush();
    colours_.clear();
    style_.colour.reset();
    lines_.emplace_back();
  }

  std::vector<TMarkupLine> lines_;
  std::vector<QColor> colours_;
  TMarkupStyle style_;
  QString pending_;
};

}  // namespace

std::optional<QColor> Markup_Colour(QStringView name) {
  if (name.size() == 7 && name.front() == u'#') {
    int rgb = 0;
    for (qsizetype i = 1; i < 7; ++i) {
      const int d = Hex_Digit(name[i]);
      if (d < 0) return std::nullopt;
      // Each digit shifts the value by four bits, so "#FF8000" ends as 0xFF8000.
      rgb = rgb * 16 + d;
    }
    return QColor(static_cast<QRgb>(rgb));
  }
  for (const TNamedColour& c : Named_Colours)
    if (name.compare(QStringView(c.name), Qt::CaseInsensitive) == 0) return QColor(c.rgb);
  return std::nullopt;
}

std::vector<TMarkupLine> Parse_Markup(QStringView markup) { return TMarkupParser().Run(markup); }

QString Markup_Plain_Text(QStringView markup) {
  QString text;
  bool first = true;
  for (const TMarkupLine& line : Parse_Markup(markup)) {
    // The separator goes before each line but the first, so a text ending in a break keeps a final
    // newline.
    if (!first) text += u'\n';
    first = false;
    for (const TMarkupRun& run : line) text += run.text;
  }
  return text;
}

}  // namespace zento
