# Core libraries hold the logic and never link Qt; this keeps them testable and
# fuzzable alone. kelvo_core_library() records them and the check below enforces it.
set_property(GLOBAL PROPERTY KELVO_CORE_TARGETS "")

function(kelvo_core_library name alias)
  add_library(${name} STATIC ${ARGN})
  add_library(Kelvo::${alias} ALIAS ${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_property(GLOBAL APPEND PROPERTY KELVO_CORE_TARGETS ${name})
endfunction()

function(kelvo_check_core_is_qt_free)
  get_property(targets GLOBAL PROPERTY KELVO_CORE_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs)
      foreach(lib IN LISTS libs)
        if(lib MATCHES "Qt")
          message(FATAL_ERROR "core library ${target} must not link Qt (links ${lib})")
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
