// What the module does when it cannot go on (memory exhausted, a string too long): it traps, and
// the page sees a RuntimeError. libc++'s own handlers would format a message for stderr instead,
// which pulls printf and WASI's file calls into the module for a text nobody can read.
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string> // declares the hook below

// libc++'s documented hook for its aborts.
[[noreturn]] void std::__libcpp_verbose_abort(const char*, ...) { __builtin_trap(); }

// The replaceable allocation functions, without the new-handler and terminate machinery.
void* operator new(std::size_t size)
{
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    __builtin_trap();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// The C library's stdio reaches files through these three. snprintf needs none of them, but
// printf keeps a path to stderr (its complaint about long double, which the rules never format),
// and the library's own versions would then bring WASI's file calls in as imports, which the
// page does not supply. The module has no files: any use traps. (Linking printf's long double
// build drops that path too, for 3.8 KB more with brotli.)
extern "C" {
std::size_t __stdio_write(FILE*, const unsigned char*, std::size_t) { __builtin_trap(); }
off_t __stdio_seek(FILE*, off_t, int) { __builtin_trap(); }
int __stdio_close(FILE*) { __builtin_trap(); }
}
