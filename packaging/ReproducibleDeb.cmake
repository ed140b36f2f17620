# Run by cpack after it has written the .deb (CPACK_POST_BUILD_SCRIPTS): packs the same tree
# again with dpkg-deb, so that one commit gives the same bytes whoever builds it, wherever and
# under whichever umask. CPack takes the folders' and its own members' modes from the umask
# (0700 and 0600 under umask 0077) and stamps the members with the time of packing; dpkg-deb
# sorts the entries, dates the ar members with SOURCE_DATE_EPOCH and writes them 0644 owned
# by root; the tree's modes and times are set here.

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
    if(NOT deb MATCHES "\\.deb$")
        continue()
    endif()
    set(tree ${CPACK_TOPLEVEL_DIRECTORY}/reproducible)
    file(REMOVE_RECURSE ${tree})
    execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
    # Installed-Size as dpkg-gencontrol counts it: each file's size in KiB rounded up, 1 KiB for
    # anything else. CPack added the folders' own sizes, which follow the file system (4 KiB
    # each on ext4, less on tmpfs).
    file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
    set(kib 0)
    foreach(entry IN LISTS entries)
        if(entry MATCHES "^DEBIAN(/|$)")
            continue()
        elseif(IS_DIRECTORY ${tree}/${entry} OR IS_SYMLINK ${tree}/${entry})
            math(EXPR kib "${kib} + 1")
        else()
            file(SIZE ${tree}/${entry} bytes)
            math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
        endif()
    endforeach()
    file(READ ${tree}/DEBIAN/control control)
    string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
    if(NOT control MATCHES "\nInstalled-Size: ${kib}\n")
        message(FATAL_ERROR "${deb}: no Installed-Size in its control file to set")
    endif()
    file(WRITE ${tree}/DEBIAN/control "${control}")
    # The modes a package's files should have: folders and programs 0755, the rest 0644.
    execute_process(COMMAND chmod -R u=rwX,go=rX ${tree} COMMAND_ERROR_IS_FATAL ANY)
    # Every entry dated SOURCE_DATE_EPOCH: dpkg-deb only clamps later times to it, and a source
    # file's time is when it was checked out, which an older checkout has earlier.
    execute_process(COMMAND find ${tree} -exec touch --no-dereference
                            --date=@${CPACK_RINGOLO_SOURCE_DATE_EPOCH} {} +
                    COMMAND_ERROR_IS_FATAL ANY)
    # gzip as CPack writes it: the same bytes from every zlib of one release, however many cores.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${CPACK_RINGOLO_SOURCE_DATE_EPOCH}
                dpkg-deb --root-owner-group -Zgzip -z9 --build ${tree} ${deb}
        OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE ${tree})
endforeach()
