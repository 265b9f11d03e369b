# Fails when a file under src/ includes a header of a layer its own layer must not reach.
#   cmake -DSOURCE_DIR=<folder holding src/> -DTABLE=<build>/layers/table.cmake -P check_layers.cmake
# The table, made by the build from the targets' links (cmake/layers.cmake), lists for each
# folder under src/ the layers whose headers it may include. A folder missing from the table
# fails too, so a new folder belongs to a target that states what it links.

cmake_minimum_required(VERSION 3.22)

if(NOT TABLE)
  message(FATAL_ERROR "TABLE is not set")
endif()
include(${TABLE})

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(faults 0)
foreach(file IN LISTS files)
  get_filename_component(layer ${file} DIRECTORY)
  string(REPLACE "/" "_" key ${layer})
  if(NOT DEFINED reaches_${key})
    message(SEND_ERROR "src/${file}: folder ${layer} is not in the layer table")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/src/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    get_filename_component(reached ${header} DIRECTORY)
    if(reached STREQUAL "")
      continue()
    endif()
    if(NOT reached IN_LIST reaches_${key})
      message(SEND_ERROR "src/${file}: includes \"${header}\", but ${layer} may only reach "
                         "${reaches_${key}}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) cross the layers")
endif()
message(STATUS "${count} files keep to their layers")
