# One static library per src/ folder. Each library sees only its own folder and, through the
# libraries it links, the folders below it: headers are included by bare file name, so an
# include of a higher layer's header does not compile.
#
#   sorn_add_library(<name> FOLDERS <dir>... [DEPENDS <lib>...] [LINK <target>...])
function(sorn_add_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS;LINK" ${ARGN})
  set(files)
  set(includes)
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND files ${found})
    list(APPEND includes ${CMAKE_SOURCE_DIR}/src/${dir})
  endforeach()
  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${files})
    sorn_rescan_moc_on_new_files(${name} "${files}")
    set(scope PUBLIC)
  else()
    # A layer with no code yet: it passes its dependencies on.
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${includes})
  target_link_libraries(${name} ${scope} ${ARG_DEPENDS} ${ARG_LINK})
  if(sources)
    sorn_use_pch(${name})
  endif()
endfunction()

# The moc step of the Ninja generator only follows the files it scanned before, so a header added
# to a folder later (a new Q_OBJECT class) would go unnoticed in an existing build folder. When the
# file list of a library changes, drop the step's stamp so that it scans again.
function(sorn_rescan_moc_on_new_files name files)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.files)
  string(JOIN "\n" content ${files})
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# The platform library compiles the common Qt headers once; every other target reuses them.
function(sorn_use_pch target)
  if(NOT SORN_USE_PCH)
    return()
  endif()
  if(target STREQUAL "sorn_platform")
    target_precompile_headers(sorn_platform PRIVATE
      <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QHash> <QtCore/QMap>
      <QtCore/QDateTime> <QtCore/QFile> <QtCore/QDir> <QtCore/QObject> <QtCore/QVector>
      <QtGui/QPainter> <QtGui/QImage> <QtWidgets/QWidget> <QtWidgets/QDialog>
      <QtSql/QSqlQuery> <memory> <vector> <functional> <optional> <cstdint>)
  else()
    target_precompile_headers(${target} REUSE_FROM sorn_platform)
  endif()
endfunction()

# One Qt Test executable per area. Every test gets an offscreen display, its own temporary
# program folder and preference file, and a time limit, so no test touches the user's files
# or waits on a window.
#
#   sorn_add_test(<name> SOURCES <area>/<file>... LIBS <lib>... [TIMEOUT <s>])
# Test data lives in tests/<area>/data (SORN_TEST_DATA).
function(sorn_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE sorn_testsupport ${ARG_LIBS})
  if(SORN_USE_PCH)
    target_precompile_headers(${name} REUSE_FROM sorn_testsupport)
    # A test includes its own moc output, which leaves the target's moc file empty: loading the
    # large precompiled header there would cost more than the rest of the test's compile.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  list(GET ARG_SOURCES 0 first)
  get_filename_component(area ${CMAKE_CURRENT_SOURCE_DIR}/${first} DIRECTORY)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${ARG_TIMEOUT}
    LABELS ${name}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SORN_HOME=${home}/program;SORN_PREFS=${home}/prefs/sorn.ini;XDG_CONFIG_HOME=${home}/config;SORN_TEST_HOME=${home};SORN_TEST_DATA=${area}/data;SORN_BUILD_DIR=${CMAKE_BINARY_DIR}")
  # Every test has a control registry of its own, never the staged or the user's one; tests that
  # load the control library or run the registration tool find them here.
  set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "SORN_CONTROLS=${home}/controls.reg")
  if(TARGET vantor)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "SORN_VANTOR_LIBRARY=$<TARGET_FILE:vantor>")
    add_dependencies(${name} vantor)
  endif()
  if(TARGET regcontrol)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "SORN_REGCONTROL=$<TARGET_FILE:regcontrol>")
    add_dependencies(${name} regcontrol)
  endif()
endfunction()
