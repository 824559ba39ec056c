#pragma once
// Small text routines shared by every program: joins, the font tag of the log-line
// markup, colour and hex texts, sizes, the archive error texts and the boolean words.

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <cstdint>

namespace zento {

// A, then the separator when both A and B are not empty, then B.
QString Join_Str(const QString& a, const QString& b, const QString& separator);

// A when B is empty, B when A is empty, A + separator + B when the two differ
// ignoring case, else A.
QString Join_Distinct(const QString& a, const QString& b, const QString& separator);

// The opening font tag of log lines and HTML labels: <font color="clRed">.
QString Font_Color_Tag(const QString& color_name);

// "#rrggbb" (lower-case hex) of an RGB value 0xRRGGBB; a higher alpha byte is ignored,
// so QColor::rgb() can be passed as it is.
QString Color_To_Hex_Str(uint32_t rgb);

// The text without any number of `ch` at either end.
QString Trim_Char(const QString& text, QChar ch);

// Hex dump of the first `count` bytes, each as "XX ". With bytes_per_line above 0 a
// "\r" (and `indent` blanks when indent is above 0) goes before the byte that would
// overflow the line; with `shorten` the lines after the first hold
// bytes_per_line - indent / 3 bytes, so that indented lines keep the first line's width.
QString Bytes_To_Hex_Lines(QByteArrayView bytes, int count, bool shorten, int indent,
                           int bytes_per_line);

// "512 bytes", "1.50 Kb", "3.25 MB", "1.00 GB" in the regional number format.
QString Bytes_To_Size_Str(int64_t size);

// English text of an archive error code; "unknown zip error" for other codes.
QString Zip_Error_Text(int code);

// "Όχι" / "Ναι".
QString Bool_To_Greek(bool value);
// "FALSE" / "TRUE".
QString Bool_To_Str(bool value);

// What an empty date mask edit shows: "  /  /    " with the regional date separator.
QString Empty_Date_Text();

}  // namespace zento
