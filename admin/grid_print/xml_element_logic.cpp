/*
 * Reads an XML file into a tree in which each element owns its children, and searches that tree
 * without regard to letter case. The result is the whole tree or null, never a part of one.
 */
#include "admin/grid_print/xml_element_logic.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "admin/grid_print/print_settings_file_logic.h"

namespace zento {

std::optional<QString> TXml_Element::Attribute(const QString& name) const {
  for (const QXmlStreamAttribute& attribute : Attributes)
    if (attribute.name().compare(name, Qt::CaseInsensitive) == 0) return attribute.value().toString();
  return std::nullopt;
}

// Searches depth first in document order, so a match deep inside one child wins over a later
// sibling. The element itself is not tested.
const TXml_Element* TXml_Element::Find(const QString& name) const {
  for (const auto& child : Children) {
    if (child->Name.compare(name, Qt::CaseInsensitive) == 0) return child.get();
    if (const TXml_Element* found = child->Find(name)) return found;
  }
  return nullptr;
}

std::unique_ptr<TXml_Element> Read_Xml_File(const QString& file_name) {
  QFile file(file_name);
  // The size is checked before anything is read; a missing file has size 0 and fails at the open.
  if (QFileInfo(file_name).size() > Max_Grid_File_Size || !file.open(QIODevice::ReadOnly)) return nullptr;
  QXmlStreamReader xml(&file);
  std::unique_ptr<TXml_Element> root;
  std::vector<TXml_Element*> open;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement: {
        auto element = std::make_unique<TXml_Element>();
        element->Name = xml.name().toString();
        element->Attributes = xml.attributes();
        // Moving the owner leaves the element in place, so this pointer stays valid.
        TXml_Element* raw = element.get();
        if (open.empty()) {
          if (root) return nullptr;
          root = std::move(element);
        } else {
          open.back()->Children.push_back(std::move(element));
        }
        open.push_back(raw);
        break;
      }
      case QXmlStreamReader::EndElement:
        if (!open.empty()) open.pop_back();
        break;
      case QXmlStreamReader::Characters:
        if (!open.empty() && !xml.isWhitespace()) open.back()->Text += xml.text();
        break;
      case QXmlStreamReader::DTD:
        // No document type: nothing of an outside file is read.
        return nullptr;
      default:
        break;
    }
  }
  if (xml.hasError()) return nullptr;
  return root;
}

}  // namespace zento
