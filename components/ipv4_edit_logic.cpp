#include "components/ipv4_edit_logic.h"

#include <QStringList>

namespace zento {

namespace {

// A part typed so far: empty, or one to three digits of at most 255.
bool IPv4_Part_Acceptable(const QString& part, bool may_be_empty) {
  if (part.isEmpty()) return may_be_empty;
  if (part.size() > 3) return false;
  for (QChar c : part)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return part.toInt() <= 255;
}

}  // namespace

bool IPv4_Text_Acceptable(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() > 4) return false;
  for (int i = 0; i < parts.size(); ++i) {
    // Only the part being typed (the last one) may still be empty.
    if (!IPv4_Part_Acceptable(parts[i], i == parts.size() - 1)) return false;
  }
  return true;
}

bool Is_IPv4_Address(const QString& text) {
  const QStringList parts = text.split(QLatin1Char('.'));
  if (parts.size() != 4) return false;
  for (const QString& part : parts)
    if (!IPv4_Part_Acceptable(part, false)) return false;
  return true;
}

QString Normal_IPv4_Address(const QString& text) {
  if (!Is_IPv4_Address(text)) return QString();
  QStringList parts = text.split(QLatin1Char('.'));
  for (QString& part : parts) part = QString::number(part.toInt());
  return parts.join(QLatin1Char('.'));
}

}  // namespace zento
