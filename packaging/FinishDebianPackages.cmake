# Run by cpack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS), to finish them
# as Debian's own tools do and CPack does not: the compiler's notes (.comment, .note) go from
# every program and library, and the debug information from the static library; and no
# maintainer script calls ldconfig, which the library package's trigger runs instead.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(name ${deb} NAME_WE)
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/finished/${name})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${tree}/DEBIAN/postinst ${tree}/DEBIAN/postrm)
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  set(sums "")
  foreach(file IN LISTS files)
    set(path ${tree}/${file})
    if(IS_SYMLINK ${path})
      continue()
    endif()
    file(READ ${path} magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
      execute_process(COMMAND @CMAKE_STRIP@ --remove-section=.comment --remove-section=.note
        ${path} COMMAND_ERROR_IS_FATAL ANY)
    elseif(magic STREQUAL "213c6172")
      execute_process(COMMAND @CMAKE_STRIP@ --strip-debug --remove-section=.comment
        --remove-section=.note --enable-deterministic-archives ${path} COMMAND_ERROR_IS_FATAL ANY)
    endif()
    file(MD5 ${path} sum)
    string(APPEND sums "${sum}  ${file}\n")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${sums}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
endforeach()
