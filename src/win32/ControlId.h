#pragma once

#include <cstddef>

// Every child window's control ID (GetDlgCtrlID) is 100 plus its control's index in
// controls::mainWindow().controls, so a tool finds a control by its name in the description.
// The drawn resistor's one child window takes Shape1's. Far from IDOK and IDCANCEL, which
// IsDialogMessage sends for Enter and Esc.
namespace ringolo::win32 {

inline constexpr int firstControlId = 100;

constexpr int controlId(std::size_t index) {
    return firstControlId + static_cast<int>(index);
}

} // namespace ringolo::win32
