# Lists what the shared library exports and fails unless it is exactly the public API: the
# handle's members, the exception family's members and, on ELF, the family's type information
# (hosts catch the exceptions by type). The members the header declares must all be there.
#
#   cmake -DLIBRARY=liburduspell.so -DFORMAT=elf -DTOOL=nm -DCXXFILT=c++filt
#         [-DSANITIZER=ON] -P check_exports.cmake
#   FORMAT=elf reads the dynamic symbol table (nm -D --defined-only); FORMAT=pe reads the export
#   table of a DLL (objdump -p). SANITIZER=ON lets the sanitizer runtimes' own symbols pass.
foreach(_var LIBRARY FORMAT TOOL CXXFILT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "check_exports: ${_var} is not set")
  endif()
endforeach()

# Runs a command and sets `out` to the lines of its output (a list; semicolons kept).
function(_output_lines out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE _text RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0)
    list(JOIN ARGN " " _command)
    message(FATAL_ERROR "check_exports: failed: ${_command}")
  endif()
  string(REGEX REPLACE "\n$" "" _text "${_text}")
  string(REPLACE ";" "\\;" _text "${_text}")
  string(REPLACE "\n" ";" _text "${_text}")
  set(${out} "${_text}" PARENT_SCOPE)
endfunction()

set(_mangled "")
if(FORMAT STREQUAL "elf")
  _output_lines(_lines ${TOOL} -D --defined-only --format=posix ${LIBRARY})
  foreach(_line IN LISTS _lines)
    # "name type value size": the name is the first field.
    string(REGEX MATCH "^[^ ]+" _name "${_line}")
    list(APPEND _mangled "${_name}")
  endforeach()
elseif(FORMAT STREQUAL "pe")
  _output_lines(_lines ${TOOL} -p ${LIBRARY})
  set(_inside OFF)
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
      set(_inside ON)
    elseif(_inside AND _line MATCHES "^[ \t]*\\[ *[0-9]+\\] (.+)$")
      list(APPEND _mangled "${CMAKE_MATCH_1}")
    elseif(_inside)
      set(_inside OFF)
    endif()
  endforeach()
else()
  message(FATAL_ERROR "check_exports: FORMAT must be elf or pe")
endif()

if(NOT _mangled)
  message(FATAL_ERROR "check_exports: ${LIBRARY} exports nothing")
endif()
_output_lines(_symbols ${CXXFILT} ${_mangled})

set(_family "(TRELVAException|IOException|MemoryAllocationException)")
set(_unexpected "")
foreach(_symbol IN LISTS _symbols)
  if(_symbol MATCHES "^(SpellCheckerPtr|${_family})::"
     OR _symbol MATCHES "^(typeinfo|typeinfo name|vtable) for ${_family}$")
    continue()
  endif()
  if(SANITIZER AND _symbol MATCHES "^_*(asan|ubsan|lsan|tsan|sanitizer|odr_asan)")
    continue()
  endif()
  list(APPEND _unexpected "${_symbol}")
endforeach()

set(_required
  "SpellCheckerPtr::SpellCheckerPtr()" "SpellCheckerPtr::~SpellCheckerPtr()"
  "SpellCheckerPtr::operator=(SpellCheckerPtr const&)" "SpellCheckerPtr::Initialize()"
  "SpellCheckerPtr::SpellCheck(unsigned char*, char**)"
  "TRELVAException::GetCode() const" "TRELVAException::GetLine() const"
  "TRELVAException::SetCode(int)" "TRELVAException::SetLine(int)")
foreach(_type TRELVAException IOException MemoryAllocationException)
  list(APPEND _required "${_type}::${_type}(")
  if(FORMAT STREQUAL "elf")
    list(APPEND _required "typeinfo for ${_type}")
  endif()
endforeach()
foreach(_member GetFile GetMessage GetFormattedMessage SetFile SetMessage)
  list(APPEND _required "TRELVAException::${_member}")
endforeach()
set(_missing "")
foreach(_want IN LISTS _required)
  set(_found OFF)
  foreach(_symbol IN LISTS _symbols)
    string(FIND "${_symbol}" "${_want}" _at)
    if(_at EQUAL 0)
      set(_found ON)
      break()
    endif()
  endforeach()
  if(NOT _found)
    list(APPEND _missing "${_want}")
  endif()
endforeach()

list(LENGTH _symbols _count)
if(_unexpected OR _missing)
  list(JOIN _unexpected "\n  " _unexpected_text)
  list(JOIN _missing "\n  " _missing_text)
  message(FATAL_ERROR "${LIBRARY} exports ${_count} symbols.\n"
    "Not part of the public API:\n  ${_unexpected_text}\nMissing:\n  ${_missing_text}")
endif()
message(STATUS "${LIBRARY}: ${_count} exported symbols, all of the public API")
