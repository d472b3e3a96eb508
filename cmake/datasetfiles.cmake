# urduspell_dataset_files(<var> <folder>): the files a data set is made of, as installed and
# packaged: its config.ini, the four source files it names (which must lie beside it), and the
# notes that travel with it. Never the derived files, which are built per user on first use (and
# which a run of the library in the folder may have left there). Empty when there is no config.ini.
function(urduspell_dataset_files var folder)
  set(files "")
  if(EXISTS ${folder}/config.ini)
    file(STRINGS ${folder}/config.ini settings)
    set(files ${folder}/config.ini)
    foreach(key wordListFilePath urduAlphabetFilePath soundexFilePath shapexFilePath)
      set(value "")
      foreach(line IN LISTS settings)
        if(line MATCHES "^[ \t]*${key}[ \t]*=[ \t]*([^\r]*[^ \t\r])")
          set(value ${CMAKE_MATCH_1})
        endif()
      endforeach()
      if(value STREQUAL "" OR IS_ABSOLUTE "${value}" OR value MATCHES "/"
         OR NOT EXISTS ${folder}/${value})
        message(FATAL_ERROR "${folder}/config.ini must name ${key} as a file beside it "
                            "(found \"${value}\")")
      endif()
      list(APPEND files ${folder}/${value})
    endforeach()
    foreach(note README.md NOTICE)
      if(EXISTS ${folder}/${note})
        list(APPEND files ${folder}/${note})
      endif()
    endforeach()
  endif()
  set(${var} ${files} PARENT_SCOPE)
endfunction()
