#pragma once
// Python's zipfile module as an independent reader of the zip archives the tests make.

#include <QString>

namespace zento::testkit {

// "comment|name:size,name:size|check": the archive's comment as Python writes a string
// ('ZENTO_NET\r1.0'), its entries in their order, and the first entry whose data fails
// its CRC check ("None" when all pass); Python's error text when it cannot read it.
QString Zip_Reading(const QString& archive);

}  // namespace zento::testkit
