# Runs at install time (from cmake/install.cmake): writes urduspell.pc for the prefix being
# installed to and installs it. Directories under the prefix are written as ${prefix}/..., as is
# customary (and lets `pkg-config --define-prefix` move them); absolute ones as they are.
#
# A relative prefix (`cmake --install build --prefix dist`) puts the files under the folder the
# install runs in: the file names that folder, or its paths would hold only from there. And
# pkg-config reads a space or a tab as the end of a value, a quote as the start of a quoted one,
# # as a comment and $ as a variable, unless a backslash escapes them (`/home/o'brien/.local`
# gave no flags at all, and no error).
function(urduspell_pc_escape var)
  set(value "${${var}}")
  foreach(special "\\" " " "\t" "'" "\"" "#" "$")
    string(REPLACE "${special}" "\\${special}" value "${value}")
  endforeach()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

if(NOT IS_ABSOLUTE "${URDUSPELL_PC_LIBDIR}")
  set(_destination "${CMAKE_INSTALL_PREFIX}/${URDUSPELL_PC_LIBDIR}/pkgconfig")
else()
  set(_destination "${URDUSPELL_PC_LIBDIR}/pkgconfig")
endif()
get_filename_component(URDUSPELL_PC_PREFIX "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
urduspell_pc_escape(URDUSPELL_PC_PREFIX)
foreach(_kind LIBDIR INCLUDEDIR DATADIR)
  set(_absolute FALSE)
  if(IS_ABSOLUTE "${URDUSPELL_PC_${_kind}}")
    set(_absolute TRUE)
  endif()
  urduspell_pc_escape(URDUSPELL_PC_${_kind})
  if(NOT _absolute)
    set(URDUSPELL_PC_${_kind} "\${prefix}/${URDUSPELL_PC_${_kind}}")
  endif()
endforeach()
# One staging file per destination: installs of one build tree into two prefixes may run at once.
string(SHA1 _destination_hash "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(_staged "${URDUSPELL_PC_STAGING_DIR}/${_destination_hash}/urduspell.pc")
configure_file("${URDUSPELL_PC_TEMPLATE}" "${_staged}" @ONLY)

file(INSTALL DESTINATION "${_destination}" TYPE FILE FILES "${_staged}")
