# RINGOLO_SOURCE_DATE_EPOCH: the one time stamp the release artefacts carry, so that a build of
# the same commit gives the same bytes wherever and whenever it runs. SOURCE_DATE_EPOCH from the
# environment when set, else the time of the commit checked out (read at each configure), else
# 1980-01-01, the earliest time a zip can hold.

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(RINGOLO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
    find_package(Git QUIET)
    set(epoch_status 1)
    if(GIT_FOUND)
        execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE RINGOLO_SOURCE_DATE_EPOCH
                        RESULT_VARIABLE epoch_status
                        OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    # Configured again when HEAD moves (a commit, a checkout), so a tree's artefacts carry the
    # time of the commit it builds.
    if(epoch_status EQUAL 0)
        execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute
                                --git-path logs/HEAD
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE head_log OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(EXISTS "${head_log}")
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${head_log}")
        endif()
    endif()
    if(NOT epoch_status EQUAL 0)
        set(RINGOLO_SOURCE_DATE_EPOCH 315532800)
        message(STATUS "No SOURCE_DATE_EPOCH and no git commit: artefacts dated 1980-01-01")
    endif()
endif()
if(NOT RINGOLO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$" OR RINGOLO_SOURCE_DATE_EPOCH LESS 315532800)
    message(FATAL_ERROR "SOURCE_DATE_EPOCH '${RINGOLO_SOURCE_DATE_EPOCH}' is not a time from 1980 on")
endif()
