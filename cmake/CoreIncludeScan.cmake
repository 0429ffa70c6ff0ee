# Run as a script (cmake -P) over the files of one core library: every header it includes must be
# a Qt Core header, a standard or system header, or one of the core folders' own. A Qt header of
# another module (Gui, Widgets, PrintSupport) or a header of a layer that draws stops the build
# with the place of each such include.
#   SOURCES        the files, separated by "|"
#   CORE_FOLDERS   the folders under src/ whose headers may be included, separated by "|"
#   PROJECT_FOLDERS_DIR   src/, to tell the project's own folders from other include paths
#   QTCORE_DIR     Qt Core's header folder
#   STAMP          written when every include passes

cmake_minimum_required(VERSION 3.25)

string(REPLACE "|" ";" sources "${SOURCES}")
string(REPLACE "|" ";" core_folders "${CORE_FOLDERS}")
file(GLOB project_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_FOLDERS_DIR}
     ${PROJECT_FOLDERS_DIR}/*)

set(refused "")
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(header ${CMAKE_MATCH_1})
    set(bad "")
    if(header MATCHES "^(Qt[A-Za-z]+)/")
      if(NOT CMAKE_MATCH_1 STREQUAL "QtCore")
        set(bad "a header of ${CMAKE_MATCH_1}")
      endif()
    elseif(header MATCHES "^Q[A-Za-z0-9_]*$" OR header MATCHES "^q[a-z0-9_]*\\.h$")
      if(NOT EXISTS ${QTCORE_DIR}/${header})
        set(bad "a Qt header that is not Qt Core's")
      endif()
    elseif(header MATCHES "^([A-Za-z0-9_]+)/")
      set(folder ${CMAKE_MATCH_1})
      if(folder IN_LIST project_folders AND NOT folder IN_LIST core_folders)
        set(bad "a header of ${folder}, a layer that is not core")
      endif()
    endif()
    if(bad)
      list(APPEND refused "${source}: includes <${header}>, ${bad}")
    endif()
  endforeach()
endforeach()

if(refused)
  list(JOIN refused "\n  " text)
  message(FATAL_ERROR "A core library links Qt Core and SQLite only; these includes reach "
                      "beyond them:\n  ${text}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
