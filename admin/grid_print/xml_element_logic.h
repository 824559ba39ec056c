#pragma once
// A small read-only tree of an XML document, as the grid files read it: elements with
// their attributes, their own text and their child elements in document order. The
// reader takes no DTD and no external entity, and refuses files above 1 MB.

#include <QString>
#include <QXmlStreamAttributes>

#include <memory>
#include <optional>
#include <vector>

namespace zento {

struct TXml_Element {
  QString Name;
  QXmlStreamAttributes Attributes;
  QString Text;
  std::vector<std::unique_ptr<TXml_Element>> Children;

  // The attribute's value, its name compared without regard to letter case.
  std::optional<QString> Attribute(const QString& name) const;
  // The first element below this one of that name (depth first, in document order, the
  // name compared without regard to letter case); none when there is none.
  const TXml_Element* Find(const QString& name) const;
};

// The root element of the file; none when the file is missing, too large or no document.
std::unique_ptr<TXml_Element> Read_Xml_File(const QString& file_name);

}  // namespace zento
