/*
 * Checks the parser that turns a small set of tags into lines of styled runs, together with its
 * colour lookup and the reduction to plain text. Known tags change the style of the text that
 * follows, breaks start a new line, and what the parser does not know stays in the text as
 * written.
 */
#include "components/markup_logic.h"

#include <gtest/gtest.h>

namespace zento {
namespace {

// Without a colour the style holds nullopt, which says that the markup set none and differs from
// holding black.
TMarkupStyle Style(bool b, bool i, bool u, std::optional<QColor> c = std::nullopt) { return {b, i, u, c}; }

TEST(ParseMarkup, StylesColoursAndEntities) {
  const QColor red(255, 0, 0), blue(0, 0, 255);
  // The expected value is a list of lines, each a list of runs with one style. Breaks separate
  // lines, so two of them give three lines and a trailing one leaves an empty last line; \r\n
  // counts as one break. A closed font tag returns to the colour around it, here from blue back to
  // red.
  struct Row {
    QString markup;
    std::vector<TMarkupLine> expected;
  } rows[] = {
      {"plain", {{{"plain", {}}}}},
      {"a<b>b</b><i>i</i><u>u</u>", {{{"a", {}}, {"b", Style(1, 0, 0)}, {"i", Style(0, 1, 0)}, {"u", Style(0, 0, 1)}}}},
      {"<B><I>x</i></B>", {{{"x", Style(1, 1, 0)}}}},
      {"&lt;tag&gt; &amp; &quot;", {{{"<tag> & &quot;", {}}}}},
      {"&amp;lt;", {{{"&lt;", {}}}}},
      // A colour without closing tag lasts to the end of its line, bold goes on.
      {"<font color=\"clRed\"><b>** ERROR<br>next", {{{"** ERROR", Style(1, 0, 0, red)}}, {{"next", Style(1, 0, 0)}}}},
      {"a<font color=\"clRed\">r<font color='#0000ff'>b</font>r</font>a",
       {{{"a", {}}, {"r", Style(0, 0, 0, red)}, {"b", Style(0, 0, 0, blue)}, {"r", Style(0, 0, 0, red)}, {"a", {}}}}},
      {"x\ry\r\nz\n", {{{"x", {}}}, {{"y", {}}}, {{"z", {}}}, {}}},
      {"<br/><br />", {{}, {}, {}}},
  };
  for (const Row& r : rows) EXPECT_EQ(Parse_Markup(r.markup), r.expected) << r.markup.toStdString();
}

TEST(ParseMarkup, EverythingElseShowsAsText) {
  const QString cases[] = {
      "<img src=\"x.png\">",
      "<a href=\"http://x\">link</a>",
      "<table><tr><td>1</td></tr></table>",
      "<font color=\"clNoSuch\">x",
      "<font size=\"7\">x",
      "<font color=\"#12345\">x",
      "a < b > c",
      "<b",
      "&nbsp;&#60;",
  };
  for (const QString& markup : cases) {
    const auto lines = Parse_Markup(markup);
    // Asserted and not just expected, because the checks below index the first line and its first
    // run.
    ASSERT_EQ(lines.size(), 1u) << markup.toStdString();
    ASSERT_EQ(lines[0].size(), 1u) << markup.toStdString();
    EXPECT_EQ(lines[0][0].text, markup);
    EXPECT_EQ(lines[0][0].style, TMarkupStyle{});
  }
}

TEST(ParseMarkup, UnknownTagInsideStyledText) {
  const auto lines = Parse_Markup(u"<b>Guest <script>x</script></b>");
  // The unknown tags do not split the text: all of it comes back as one bold run.
  const TMarkupLine expected{{"Guest <script>x</script>", Style(1, 0, 0)}};
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], expected);
}

TEST(MarkupColour, NamesAndHex) {
  EXPECT_EQ(Markup_Colour(u"clRed"), QColor(255, 0, 0));
  EXPECT_EQ(Markup_Colour(u"clNavy"), QColor(0, 0, 128));
  EXPECT_EQ(Markup_Colour(u"clOlive"), QColor(128, 128, 0));
  EXPECT_EQ(Markup_Colour(u"#A0b1C2"), QColor(0xa0, 0xb1, 0xc2));
  EXPECT_EQ(Markup_Colour(u"red"), std::nullopt);
  EXPECT_EQ(Markup_Colour(u"#a0b1cg"), std::nullopt);
}

TEST(MarkupPlainText, TagsGoneLinesJoined) {
  // The entities are decoded into text and not read again as a tag, so <free> survives while the
  // bold tags go.
  EXPECT_EQ(Markup_Plain_Text(u"<b>Room</b> 101<br>&lt;free&gt;"), QStringLiteral("Room 101\n<free>"));
}

}  // namespace
}  // namespace zento
