# Fails, naming each offending file, when a source of a layer below the user interface includes a
# widget header: a header of Qt's widget module, or a header of ours that includes one (directly or
# through other headers of ours). The start-up progress window is the one window of the app layer.
#
#   cmake -DSOURCE_DIR=<repo>/src -DWIDGETS_DIR=<Qt include dir>/QtWidgets -P CheckWidgetIncludes.cmake

cmake_minimum_required(VERSION 3.25)

set(checked_folders model catalogue drawing app)
set(allowed_files app/frmStartupProgress.h app/frmStartupProgress.cpp)
# Headers of ours that the app layer may include for its one window.
set(allowed_in_app frmStartupProgress.h)

if(NOT IS_DIRECTORY "${WIDGETS_DIR}")
  message(FATAL_ERROR "The Qt widget headers are not at \"${WIDGETS_DIR}\".")
endif()
file(GLOB widget_paths RELATIVE "${WIDGETS_DIR}" "${WIDGETS_DIR}/*")
set(widget_headers QtWidgets)
foreach(name IN LISTS widget_paths)
  list(APPEND widget_headers "${name}" "QtWidgets/${name}")
endforeach()

# The names a file includes, as written between <> or "".
function(included_names path out)
  file(STRINGS "${path}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  set(names)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Our headers that bring in widgets, found until no more are added.
file(GLOB_RECURSE our_headers "${SOURCE_DIR}/*.h")
set(widget_bringers)
set(changed TRUE)
while(changed)
  set(changed FALSE)
  foreach(header IN LISTS our_headers)
    get_filename_component(name "${header}" NAME)
    if(name IN_LIST widget_bringers)
      continue()
    endif()
    included_names("${header}" names)
    foreach(included IN LISTS names)
      if(included IN_LIST widget_headers OR included IN_LIST widget_bringers)
        list(APPEND widget_bringers "${name}")
        set(changed TRUE)
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

set(failures)
foreach(folder IN LISTS checked_folders)
  file(GLOB sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    if(source IN_LIST allowed_files)
      continue()
    endif()
    included_names("${SOURCE_DIR}/${source}" names)
    foreach(included IN LISTS names)
      if(included IN_LIST widget_headers)
        list(APPEND failures "src/${source} includes the widget header <${included}>")
      elseif(included IN_LIST widget_bringers AND NOT (folder STREQUAL "app" AND included IN_LIST allowed_in_app))
        list(APPEND failures "src/${source} includes \"${included}\", which brings in widget headers")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "Windows belong to the user interface (src/ui); below it:\n  ${text}")
endif()
message(STATUS "No widget header below the user interface.")
