# Runs at install time (from cmake/install.cmake): writes urduspell.pc for the prefix being
# installed to and installs it. Directories under the prefix are written as ${prefix}/..., as is
# customary (and lets `pkg-config --define-prefix` move them); absolute ones as they are.
foreach(_kind LIBDIR INCLUDEDIR DATADIR)
  if(NOT IS_ABSOLUTE "${URDUSPELL_PC_${_kind}}")
    set(URDUSPELL_PC_${_kind} "\${prefix}/${URDUSPELL_PC_${_kind}}")
  endif()
endforeach()
string(REPLACE "\${prefix}" "${CMAKE_INSTALL_PREFIX}" _destination "${URDUSPELL_PC_LIBDIR}/pkgconfig")
# A relative prefix (`cmake --install build --prefix dist`) puts the files under the folder the
# install runs in: the file names that folder, or its paths would hold only from there. And
# pkg-config cuts values at spaces that are not escaped.
get_filename_component(_prefix "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
string(REPLACE " " "\\ " URDUSPELL_PC_PREFIX "${_prefix}")
foreach(_kind LIBDIR INCLUDEDIR DATADIR)
  string(REPLACE " " "\\ " URDUSPELL_PC_${_kind} "${URDUSPELL_PC_${_kind}}")
endforeach()
# One staging file per destination: installs of one build tree into two prefixes may run at once.
string(SHA1 _destination_hash "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_staged "${URDUSPELL_PC_STAGING_DIR}/${_destination_hash}/urduspell.pc")
configure_file("${URDUSPELL_PC_TEMPLATE}" "${_staged}" @ONLY)

file(INSTALL DESTINATION "${_destination}" TYPE FILE FILES "${_staged}")
