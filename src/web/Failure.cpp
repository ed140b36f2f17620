// What the module does when it cannot go on (memory exhausted, a string too long): it traps, and
// the page sees a RuntimeError. libc++'s own handlers would format a message for stderr instead,
// which pulls printf and WASI's file calls into the module for a text nobody can read.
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
