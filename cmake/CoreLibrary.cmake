# Core libraries: the layers that need no widget (platform services, the data layer, the toolkit's
# procedures, the browse list, the update engine). They link Qt Core and SQLite only, and the
# build stops when one of their files includes a header from outside Qt Core or from a layer
# that draws (see CoreIncludeScan.cmake). Their include path holds no widget headers either, so
# `#include <QWidget>` in a core file fails to compile as well.

set(QUORVANE_CORE_SCAN ${CMAKE_CURRENT_LIST_DIR}/CoreIncludeScan.cmake)
# The folders under src/ whose headers a core file may include.
set(QUORVANE_CORE_FOLDERS "" CACHE INTERNAL "")

get_target_property(_qt_core_includes Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
foreach(dir IN LISTS _qt_core_includes)
  if(dir MATCHES "/QtCore$")
    set(QUORVANE_QTCORE_DIR ${dir} CACHE INTERNAL "")
  endif()
endforeach()
if(NOT QUORVANE_QTCORE_DIR)
  message(FATAL_ERROR "Qt Core's header folder was not found among ${_qt_core_includes}")
endif()

# quorvane_core_library(<name> [LINK <core libraries>...] [PRIVATE_LINK <core libraries>...])
# A static library of the *.cpp and *.h files of the calling folder.
function(quorvane_core_library name)
  cmake_parse_arguments(arg "" "" "LINK;PRIVATE_LINK" ${ARGN})
  foreach(dep IN LISTS arg_LINK arg_PRIVATE_LINK)
    if(dep STREQUAL "Qt6::Core" OR dep STREQUAL "SQLite::SQLite3")
      continue()
    endif()
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${name}: ${dep} is not a library defined before it")
    endif()
    get_target_property(is_core ${dep} QUORVANE_CORE)
    if(NOT is_core)
      message(FATAL_ERROR "${name} is a core library: it may link Qt Core, SQLite and other "
                          "core libraries only, not ${dep}")
    endif()
  endforeach()

  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(QUORVANE_CORE_FOLDERS ${QUORVANE_CORE_FOLDERS} ${folder} CACHE INTERNAL "")

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
  string(REPLACE ";" "|" source_list "${sources}")
  string(REPLACE ";" "|" folder_list "${QUORVANE_CORE_FOLDERS}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DSOURCES=${source_list}" "-DCORE_FOLDERS=${folder_list}"
            "-DPROJECT_FOLDERS_DIR=${PROJECT_SOURCE_DIR}/src" "-DQTCORE_DIR=${QUORVANE_QTCORE_DIR}"
            "-DSTAMP=${stamp}" -P ${QUORVANE_CORE_SCAN}
    DEPENDS ${sources} ${QUORVANE_CORE_SCAN}
    COMMENT "Checking that ${name} includes no widget header" VERBATIM)

  add_library(${name} STATIC ${sources} ${stamp})
  set_target_properties(${name} PROPERTIES QUORVANE_CORE TRUE)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${arg_LINK} PRIVATE ${arg_PRIVATE_LINK})
endfunction()
