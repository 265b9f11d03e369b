# Fails unless two message templates are the same but for the date they were made on:
# cmake -DKEPT=po/trafo.pot -DMADE=build/po/trafo.pot -P compare_templates.cmake
foreach(which KEPT MADE)
  file(READ ${${which}} text_${which})
  string(REGEX REPLACE "\"POT-Creation-Date: [^\"]*\"" "" text_${which} "${text_${which}}")
endforeach()
if(NOT text_KEPT STREQUAL text_MADE)
  message(FATAL_ERROR "${KEPT} is not the template the sources make (make it again with "
                      "`cmake --build build --target pot`)")
endif()
