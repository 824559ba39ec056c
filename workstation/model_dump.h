#pragma once
// A text of the model's rooms and their links, one line a room in list order, for tests
// and the debug list: "AA name kind twin=AA parent=AA family=AA,AA sharers=#n(PMS_AA,..)
// slots=n:#m*". Sharers lists and share lists are numbered in order of first appearance,
// so two models built from the same records give the same text.

#include <QString>

namespace zento::ws {

QString Model_Dump();

}  // namespace zento::ws
