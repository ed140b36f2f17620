# Cross-compiles the rules to WebAssembly with Debian's clang, lld, wasi-libc and libc++ for
# wasm32-wasi (no SDK, no generated runtime).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_AR llvm-ar-19)
set(CMAKE_RANLIB llvm-ranlib-19)
set(CMAKE_STRIP llvm-strip-19)
set(CMAKE_EXECUTABLE_SUFFIX_CXX .wasm)

# wasi-libc and libc++ sit in /usr/include/wasm32-wasi and /usr/lib/wasm32-wasi, where clang
# finds them for this target by itself. Nothing of the host may be found instead.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# No exceptions: wasm32-wasi's libc++ is built without them, and the rules throw none.
set(CMAKE_CXX_FLAGS_INIT "-fno-exceptions")

# utf8proc, the one C library of the module, compiled from its source.
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
