# utf8proc for the cross builds (the web module, the Windows exe): the very release Debian's
# libutf8proc-dev is built from, compiled for the target. Its source comes from Debian's source package (apt checks it against the
# signed archive index, and its hash is checked here once more), fetched once into build/deps
# with a private apt list, so the system's apt configuration is left alone.
set(RINGOLO_UTF8PROC_VERSION 2.8.0)
set(RINGOLO_UTF8PROC_DEBIAN_VERSION 2.8.0-1)
set(RINGOLO_UTF8PROC_SHA256 a0a60a79fe6f6d54e7d411facbfcc867a6e198608f2cd992490e46f04b1bcecc)

set(deps ${PROJECT_SOURCE_DIR}/build/deps/utf8proc)
set(tarball ${deps}/utf8proc_${RINGOLO_UTF8PROC_VERSION}.orig.tar.gz)
set(source ${deps}/utf8proc-${RINGOLO_UTF8PROC_VERSION})
if(NOT EXISTS ${source}/utf8proc.c)
    file(MAKE_DIRECTORY ${deps}/lists/partial ${deps}/cache/archives/partial)
    file(WRITE ${deps}/src.list "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main\n")
    set(apt_options -o Dir::Etc::SourceList=${deps}/src.list -o Dir::Etc::SourceParts=/dev/null
                    -o Dir::State::Lists=${deps}/lists -o Dir::Cache=${deps}/cache)
    if(NOT EXISTS ${tarball})
        message(STATUS "Fetching utf8proc ${RINGOLO_UTF8PROC_DEBIAN_VERSION} from Debian's sources")
        execute_process(COMMAND apt-get ${apt_options} -qq update COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND apt-get ${apt_options} -qq --download-only
                                source utf8proc=${RINGOLO_UTF8PROC_DEBIAN_VERSION}
                        WORKING_DIRECTORY ${deps} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(SHA256 ${tarball} hash)
    if(NOT hash STREQUAL RINGOLO_UTF8PROC_SHA256)
        file(REMOVE ${tarball})
        message(FATAL_ERROR "utf8proc's source does not have the expected hash: ${hash}")
    endif()
    file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${deps})
endif()
# Its licence goes with every package that links it in.
set(RINGOLO_UTF8PROC_LICENSE ${source}/LICENSE.md CACHE INTERNAL "utf8proc's licence text")
set(RINGOLO_UTF8PROC_RELEASE ${RINGOLO_UTF8PROC_VERSION} CACHE INTERNAL "utf8proc's release")

# The library's tables hold every property of every code point (some 300 KB in the module, 38 KB
# with brotli); grapheme breaking reads one of them, in both targets. The same utf8proc.c is compiled beside a
# utf8proc_data.c that keeps only that property, generated from this very source by a host
# program (tools/Utf8procGraphemeData.c), which checks every code point before writing it.
find_program(RINGOLO_HOST_CC NAMES cc gcc REQUIRED)
set(graphemes ${CMAKE_BINARY_DIR}/utf8proc-graphemes)
set(generator ${graphemes}/ringolo_utf8proc_grapheme_data)
add_custom_command(
    OUTPUT ${graphemes}/utf8proc.c ${graphemes}/utf8proc.h ${graphemes}/utf8proc_data.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${graphemes}
    COMMAND ${RINGOLO_HOST_CC} -O2 -w -DUTF8PROC_STATIC -I${source} -o ${generator}
            ${PROJECT_SOURCE_DIR}/tools/Utf8procGraphemeData.c
    COMMAND ${generator} ${graphemes}/utf8proc_data.c
    COMMAND ${CMAKE_COMMAND} -E copy ${source}/utf8proc.c ${source}/utf8proc.h ${graphemes}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/Utf8procGraphemeData.c ${source}/utf8proc.c
            ${source}/utf8proc_data.c ${source}/utf8proc.h
    COMMENT "Generating utf8proc's grapheme tables"
    VERBATIM)

enable_language(C)
add_library(ringolo_utf8proc STATIC ${graphemes}/utf8proc.c)
target_include_directories(ringolo_utf8proc PUBLIC ${graphemes})
# A static library inside one module: nothing to export, no DLL decorations.
target_compile_definitions(ringolo_utf8proc PUBLIC UTF8PROC_STATIC)
# Its own code, not ours to keep free of warnings; built as the rest of the target.
target_compile_options(ringolo_utf8proc PRIVATE -w)
