#pragma once

// Resource identifiers shared by ringolo.rc and the code.
#define IDI_RINGOLO 1
