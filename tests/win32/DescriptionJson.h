#pragma once

#include "controls/WindowDescription.h"

#include <string>

// The window's description as the test driver reads it: so the driver names controls, finds
// their control IDs and places rings from the one description, and writes none of it again.
namespace ringolo::win32test {

std::string descriptionJson(const controls::Window& window);

} // namespace ringolo::win32test
