# nuvolar_automoc_if_qt(TARGET): Qt's moc runs only on the targets that use
# Qt, that is, link a Qt target directly or through one of our targets that
# does (marked NUVOLAR_USES_QT here). Call it after the target's
# target_link_libraries(); the helpers below do.
function(nuvolar_automoc_if_qt target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  if(NOT links)
    return()
  endif()
  set(uses_qt OFF)
  foreach(link IN LISTS links)
    if(link MATCHES "^Qt[0-9]*::")
      set(uses_qt ON)
    elseif(TARGET "${link}")
      get_target_property(link_uses_qt "${link}" NUVOLAR_USES_QT)
      if(link_uses_qt)
        set(uses_qt ON)
      endif()
    endif()
  endforeach()
  if(uses_qt)
    set_property(TARGET ${target} PROPERTY NUVOLAR_USES_QT ON)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      set_property(TARGET ${target} PROPERTY AUTOMOC ON)
    endif()
  endif()
endfunction()

# nuvolar_folder_library(NAME [SUBFOLDERS] [EXCLUDE file...] LINKS deps...
#                        [PRIVATE_LINKS deps...])
# One static library from the .cpp files of the calling folder, and with
# SUBFOLDERS of the folders below it too (a layer whose parts have folders of
# their own). A folder that holds no sources yet still yields a target, so the
# layers above can link it.
function(nuvolar_folder_library name)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "EXCLUDE;LINKS;PRIVATE_LINKS;EXTRA_GLOBS" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_SUBFOLDERS)
    set(globs ${globs} ${CMAKE_CURRENT_SOURCE_DIR}/*/*.cpp)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${globs} ${ARG_EXTRA_GLOBS})
  foreach(excluded IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_LINKS} PRIVATE ${ARG_PRIVATE_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_LINKS} ${ARG_PRIVATE_LINKS})
  endif()
  nuvolar_automoc_if_qt(${name})
endfunction()

# nuvolar_test_executable(NAME [SUBFOLDERS] LINKS deps... [ENVIRONMENT vars...]
#                         [PROPERTIES name value...] [UNPRIVILEGED cases...]):
# one test program from the *_test.cpp files of the calling folder, registered
# with CTest; the PROPERTIES are set on each of its cases. The UNPRIVILEGED
# cases (Suite.Case) run as an unprivileged user when CTest runs as root
# (tests/scripts/run-unprivileged.sh).
function(nuvolar_test_executable name)
  cmake_parse_arguments(ARG "SUBFOLDERS" "" "LINKS;ENVIRONMENT;PROPERTIES;UNPRIVILEGED" ${ARGN})
  set(globs ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(ARG_SUBFOLDERS)
    set(globs ${globs} ${CMAKE_CURRENT_SOURCE_DIR}/*/*_test.cpp)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${globs})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock GTest::gtest_main)
  nuvolar_automoc_if_qt(${name})
  # A parameterized or typed case keeps GoogleTest's own name, without the
  # printed parameter or type appended: GoogleTest prints a struct parameter
  # as its bytes, pointers included, so those names changed with every build.
  # An empty ENVIRONMENT would take the first of the other properties as
  # its value, so it is named only when there is one.
  set(properties ${ARG_PROPERTIES})
  if(ARG_ENVIRONMENT)
    set(properties ENVIRONMENT "${ARG_ENVIRONMENT}" ${ARG_PROPERTIES})
  endif()
  set(filter)
  if(ARG_UNPRIVILEGED)
    list(JOIN ARG_UNPRIVILEGED ":" cases)
    set(filter TEST_FILTER "-${cases}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES NO_PRETTY_TYPES
    ${filter} PROPERTIES ${properties})
  foreach(case IN LISTS ARG_UNPRIVILEGED)
    add_test(NAME ${case} COMMAND bash ${PROJECT_SOURCE_DIR}/tests/scripts/run-unprivileged.sh
      $<TARGET_FILE:${name}> --gtest_filter=${case})
    # A skip shows as one, as for the discovered cases; a name that matches
    # no case (a renamed test) runs nothing, and fails.
    set_tests_properties(${case} PROPERTIES ${properties}
      SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
      FAIL_REGULAR_EXPRESSION "\\[==========\\] 0 tests from")
  endforeach()
endfunction()

# nuvolar_headers_only(TARGET IMPORTED): TARGET compiles with the headers of
# the pkg-config target IMPORTED (its include folders and compile flags) but
# does not link it: the library is opened at run time (SharedLibrary), and
# the headers give the calls through it their types.
function(nuvolar_headers_only target imported)
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_OPTIONS>)
endfunction()

# nuvolar_test_runs_program(TEST MACRO PROGRAM): the test program TEST starts
# the program PROGRAM, whose path it knows as MACRO; PROGRAM is built first.
function(nuvolar_test_runs_program test macro program)
  if(TARGET ${test} AND TARGET ${program})
    target_compile_definitions(${test} PRIVATE ${macro}="$<TARGET_FILE:${program}>")
    add_dependencies(${test} ${program})
  endif()
endfunction()
