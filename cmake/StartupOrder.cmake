# The functions that run from the bar's start until it idles are linked side
# by side, in the order of cmake/startup-symbols.txt (written by
# scripts/startup-symbols.sh from a profiled start). The kernel maps a
# program's code in blocks of 64 KB around each page it first runs, so
# with the start-up's functions spread over the whole program, nearly all
# of its code became resident (about 1 MB, measured 5 s after start);
# gathered, 290 to 350 KB are, and the bar's PSS is 700 to 800 KB
# smaller. Only Release builds (make run, the package, the benchmarks) are
# linked so, and only when lld, whose --symbol-ordering-file does it, is
# there; otherwise the program links as usual. A name the list holds that
# the program no longer has is passed over; a function missing from it
# merely lies elsewhere.
include(CheckLinkerFlag)
set(NUVOLAR_STARTUP_SYMBOLS ${CMAKE_CURRENT_LIST_DIR}/startup-symbols.txt)
# Decided afresh at each configure: the linker check is cached, the build
# type may change in the same build directory.
set(NUVOLAR_STARTUP_ORDER OFF)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT NUVOLAR_FUZZ)
  check_linker_flag(CXX "-fuse-ld=lld" NUVOLAR_HAVE_LLD)
  if(NUVOLAR_HAVE_LLD)
    set(NUVOLAR_STARTUP_ORDER ON)
    add_compile_options(-ffunction-sections)
  else()
    message(STATUS "lld not found: the bar's start-up functions are not gathered")
  endif()
endif()

# nuvolar_startup_order(TARGET): links TARGET with its start-up functions
# side by side, where the build does that.
function(nuvolar_startup_order target)
  if(NOT NUVOLAR_STARTUP_ORDER)
    return()
  endif()
  target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${NUVOLAR_STARTUP_SYMBOLS}"
    "LINKER:--no-warn-symbol-ordering")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${NUVOLAR_STARTUP_SYMBOLS})
endfunction()
