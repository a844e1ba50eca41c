# Run by cpack after it has made the packages (CPACK_POST_BUILD_SCRIPTS): puts the -dbgsym package
# in the form Debian's own tools give it. CPack's (3.25) lists its files in md5sums under their full
# paths in the build folder, so that dpkg and debsums would check files that do not exist; and it
# gives the package no documents, where Debian's debug packages point /usr/share/doc/NAME-dbgsym at
# the documents of the package they belong to, its copyright included. The package is unpacked
# with dpkg-deb, mended and packed again.
foreach(package_file IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package_file MATCHES "-dbgsym_[^/]*\\.ddeb$")
    continue()
  endif()
  find_program(DPKG_DEB dpkg-deb)
  if(NOT DPKG_DEB)
    message(WARNING "dpkg-deb is not installed: ${package_file} keeps CPack's md5sums and has no documents")
    return()
  endif()
  set(tree ${CPACK_TOPLEVEL_DIRECTORY}/dbgsym-tree)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND ${DPKG_DEB} --raw-extract ${package_file} ${tree} COMMAND_ERROR_IS_FATAL ANY)

  # The documents: a link to the main package's folder, which the package depends on.
  file(STRINGS ${tree}/DEBIAN/control package_line REGEX "^Package: ")
  string(REGEX REPLACE "^Package: (.*)-dbgsym$" "\\1" main_package "${package_line}")
  file(MAKE_DIRECTORY ${tree}/usr/share/doc)
  file(CREATE_LINK ${main_package} ${tree}/usr/share/doc/${main_package}-dbgsym SYMBOLIC)

  # md5sums: every regular file under its path in the package, in order; the debug files are data,
  # not programs, so none is executable.
  file(GLOB_RECURSE debug_files LIST_DIRECTORIES false RELATIVE ${tree} ${tree}/usr/*)
  list(SORT debug_files)
  set(md5sums "")
  foreach(debug_file IN LISTS debug_files)
    if(IS_SYMLINK ${tree}/${debug_file})
      continue()
    endif()
    file(CHMOD ${tree}/${debug_file} FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    file(MD5 ${tree}/${debug_file} sum)
    string(APPEND md5sums "${sum}  ${debug_file}\n")
  endforeach()
  file(WRITE ${tree}/DEBIAN/md5sums "${md5sums}")

  execute_process(COMMAND ${DPKG_DEB} --root-owner-group --build ${tree} ${package_file}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
