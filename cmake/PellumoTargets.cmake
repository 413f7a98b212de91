# Helpers shared by every folder's CMakeLists.txt.
#
# Sources are collected from the listed folders and their sub-folders, so that
# a folder's files join its target without editing a shared list.

function(pellumo_collect_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.hpp ${dir}/*.qrc)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# pellumo_library(NAME DIRS dir... [EXCLUDE regex] [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# Builds a library from the sources of DIRS (paths relative to the current
# folder, "." for the folder itself). The include root is the repository, so
# headers are included as "transport/mime/mime_composer.h".
function(pellumo_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DIRS;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  set(abs_dirs)
  foreach(d IN LISTS ARG_DIRS)
    list(APPEND abs_dirs ${CMAKE_CURRENT_SOURCE_DIR}/${d})
  endforeach()
  pellumo_collect_sources(srcs ${abs_dirs})
  list(FILTER srcs INCLUDE REGEX "\\.(cpp|h|hpp|qrc)$")
  if(ARG_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  set(has_cpp FALSE)
  foreach(s IN LISTS srcs)
    if(s MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(has_cpp)
    add_library(${name} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
  else()
    # No code yet: an interface target keeps the dependency graph in place.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_PUBLIC_LIBS})
  endif()
endfunction()

# pellumo_test(NAME [MAIN gtest|qcore|qwidgets] LIBS ...)
# One test program from the .cpp files of the current folder, registered with
# CTest test by test. MAIN picks the entry point: plain GoogleTest, or one that
# first makes a QCoreApplication / offscreen QApplication.
function(pellumo_test name)
  cmake_parse_arguments(ARG "" "MAIN;TIMEOUT" "LIBS;SOURCES" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN gtest)
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(ARG_SOURCES)
    set(srcs ${ARG_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  add_executable(${name} ${srcs})
  if(ARG_MAIN STREQUAL "gtest")
    target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest_main)
  elseif(ARG_MAIN STREQUAL "qcore")
    target_link_libraries(${name} PRIVATE pellumo_test_main_qcore)
  elseif(ARG_MAIN STREQUAL "qwidgets")
    target_link_libraries(${name} PRIVATE pellumo_test_main_qwidgets)
  else()
    message(FATAL_ERROR "pellumo_test: unknown MAIN ${ARG_MAIN}")
  endif()
  target_link_libraries(${name} PRIVATE pellumo_test_support ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE
    PELLUMO_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    PELLUMO_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${ARG_TIMEOUT}
               ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PELLUMO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every sub-folder of the current folder that has a CMakeLists.txt.
function(pellumo_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(c IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${c}/CMakeLists.txt)
      add_subdirectory(${c})
    endif()
  endforeach()
endfunction()
