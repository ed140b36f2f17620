// Preloaded (LD_PRELOAD) into a program by the start-up probe's second measure: the process ends
// at its first image put, so start-up is timed to its exit with no frame detector in the way.
// Qt's xcb backing store sends every frame through one of these calls, over shared memory when
// the server offers it. They are defined here without xcb's headers: they never return, so only
// their names matter to the dynamic linker.
#include <unistd.h>

extern "C" {
[[noreturn]] void xcb_put_image() { _exit(0); }
[[noreturn]] void xcb_put_image_checked() { _exit(0); }
[[noreturn]] void xcb_shm_put_image() { _exit(0); }
[[noreturn]] void xcb_shm_put_image_checked() { _exit(0); }
}
