# fast_float for the cross trees (wasm32-wasi, mingw-w64): the header alone. Debian's own config
# points at /usr/include, where the host's C library headers would shadow the target's; this one
# offers the fast_float folder alone.
find_path(_ringolo_fast_float_root fast_float/fast_float.h
          PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_ringolo_fast_float_view "${CMAKE_BINARY_DIR}/fast_float-include")
file(MAKE_DIRECTORY "${_ringolo_fast_float_view}")
file(CREATE_LINK "${_ringolo_fast_float_root}/fast_float"
     "${_ringolo_fast_float_view}/fast_float" SYMBOLIC)
if(NOT TARGET FastFloat::fast_float)
    add_library(FastFloat::fast_float INTERFACE IMPORTED)
    set_target_properties(FastFloat::fast_float PROPERTIES
                          INTERFACE_INCLUDE_DIRECTORIES "${_ringolo_fast_float_view}")
endif()
set(FastFloat_FOUND TRUE)
