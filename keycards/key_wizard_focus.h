#pragma once
// The control a key wizard's page gives the focus to.

namespace zento::keycards {

enum class TWizard_Focus { None, Next, Close, Select_Box, Room_Box, Kind_Radio, Check_List };

}  // namespace zento::keycards
