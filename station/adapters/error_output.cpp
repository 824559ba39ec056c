#include "station/adapters/error_output.h"

#include <QStringView>

#include <array>
#include <cstdio>
#include <mutex>

namespace zento {

namespace {

bool Is_Blank(QChar c) { return c == u' ' || c == u'\t'; }

// The inside of a tag (between "<" and ">") is one of the markup's own: a style switch,
// a line break (`line_break` set) or a font tag.
bool Markup_Tag(QStringView inside, bool& line_break) {
  static constexpr std::array<QStringView, 7> styles{u"b", u"/b", u"i", u"/i", u"u", u"/u", u"/font"};
  static constexpr std::array<QStringView, 3> breaks{u"br", u"br/", u"br /"};
  line_break = false;
  for (QStringView tag : styles)
    if (inside.compare(tag, Qt::CaseInsensitive) == 0) return true;
  for (QStringView tag : breaks) {
    if (inside.compare(tag, Qt::CaseInsensitive) == 0) {
      line_break = true;
      return true;
    }
  }
  // "<font color=...>" with any colour, as the lines name them.
  return inside.size() > 4 && inside.left(4).compare(u"font", Qt::CaseInsensitive) == 0 && Is_Blank(inside[4]);
}

struct TEntity {
  QStringView text;
  QChar character;
};
constexpr std::array<TEntity, 5> Entities{{
    {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}, {u"&#39;", u'\''},
}};

}  // namespace

QString Error_Output_Text(const QString& text) {
  const QStringView s(text);
  QString out;
  out.reserve(s.size());
  bool pending_break = false;  // a line break waits for the next character
  const auto put = [&](QChar c) {
    if (pending_break && !out.isEmpty() && !Is_Blank(out.back()) && !Is_Blank(c)) out += u' ';
    pending_break = false;
    out += c;
  };
  qsizetype i = 0;
  while (i < s.size()) {
    const QChar c = s[i];
    if (c == u'<') {
      const qsizetype end = s.indexOf(u'>', i + 1);
      bool line_break = false;
      if (end > i && Markup_Tag(s.mid(i + 1, end - i - 1), line_break)) {
        pending_break = pending_break || line_break;
        i = end + 1;
        continue;
      }
    } else if (c == u'&') {
      bool decoded = false;
      for (const TEntity& entity : Entities) {
        if (s.mid(i).startsWith(entity.text)) {
          put(entity.character);
          i += entity.text.size();
          decoded = true;
          break;
        }
      }
      if (decoded) continue;
    } else if (c == u'\r' || c == u'\n') {
      pending_break = true;
      ++i;
      continue;
    }
    put(c);
    ++i;
  }
  return out;
}

void Write_Error_Output(const QString& text) {
  const QString line = Error_Output_Text(text);
  // Lines from several threads never interleave.
  static std::mutex output_lock;
  std::lock_guard lock(output_lock);
  std::fprintf(stderr, "ZENTO CS: %s\n", qPrintable(line));
  std::fflush(stderr);
}

}  // namespace zento
