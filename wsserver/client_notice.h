#pragma once
// The addressing record of the pushes lives with the core model, which sends it too.

#include "core/rooms/client_notice.h"
