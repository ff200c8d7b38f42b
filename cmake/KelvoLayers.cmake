# The build states the layering. Core libraries hold the logic and never link Qt;
# that keeps them testable and fuzzable alone. UI libraries (one per window part)
# stand on the platform layer and the core, never on the shell that wires them nor on
# one another: they meet only through core interfaces. The checks below fail the
# configure when a target breaks this.
#
# Each library shows its users a folder of its own in the build tree, holding links to
# the source folders it owns and nothing else: a target reaches the headers of what it
# links, so an include that breaks the layering fails to compile as well.
set_property(GLOBAL PROPERTY KELVO_CORE_TARGETS "")
set_property(GLOBAL PROPERTY KELVO_UI_TARGETS "")
set_property(GLOBAL PROPERTY KELVO_PLATFORM_TARGETS "")

# kelvo_expose(TARGET FOLDER...): FOLDERs below src/ are the target's headers.
function(kelvo_expose target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(folder IN LISTS ARGN)
    set(link ${root}/${folder})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${link})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${link} SYMBOLIC)
    endif()
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# The folder below src/ of this CMakeLists, and of a source given relative to it.
function(_kelvo_folder_of source out)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(sub ${source} DIRECTORY)
  if(sub STREQUAL "")
    set(${out} ${here} PARENT_SCOPE)
  else()
    set(${out} ${here}/${sub} PARENT_SCOPE)
  endif()
endfunction()

function(kelvo_core_library name alias)
  add_library(${name} STATIC ${ARGN})
  add_library(Kelvo::${alias} ALIAS ${name})
  set(folders "")
  foreach(source IN LISTS ARGN)
    if(NOT IS_ABSOLUTE ${source}) # generated sources live in the build tree
      _kelvo_folder_of(${source} folder)
      if(NOT folder MATCHES "^\\.\\.") # a tool's library outside src/ says its own
        list(APPEND folders ${folder})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  kelvo_expose(${name} ${folders})
  set_property(GLOBAL APPEND PROPERTY KELVO_CORE_TARGETS ${name})
endfunction()

function(kelvo_ui_library name alias)
  add_library(${name} STATIC ${ARGN})
  add_library(Kelvo::${alias} ALIAS ${name})
  _kelvo_folder_of(. folder)
  kelvo_expose(${name} ${folder})
  set_target_properties(${name} PROPERTIES AUTOMOC ON KELVO_ALIAS ${alias})
  set_property(GLOBAL APPEND PROPERTY KELVO_UI_TARGETS ${name})
endfunction()

# The platform layer: Qt under the names the window parts use; it stands on the core.
function(kelvo_platform_library name)
  kelvo_expose(${name} platform)
  set_property(GLOBAL APPEND PROPERTY KELVO_PLATFORM_TARGETS ${name})
endfunction()

function(_kelvo_links_of target out)
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(NOT libs)
    set(libs "")
  endif()
  set(${out} "${libs}" PARENT_SCOPE)
endfunction()

# Fails the configure when `target` links the shell or one of the UI libraries `ui`.
function(_kelvo_refuse_shell_and_ui target kind ui why)
  _kelvo_links_of(${target} libs)
  foreach(lib IN LISTS libs)
    if(lib MATCHES "^(Kelvo::Shell|kelvo_shell)$")
      message(FATAL_ERROR "${kind} ${target} must not link the shell (links ${lib})")
    endif()
    foreach(other IN LISTS ui)
      get_target_property(other_alias_name ${other} KELVO_ALIAS)
      if(lib STREQUAL other OR lib STREQUAL "Kelvo::${other_alias_name}")
        message(FATAL_ERROR "${kind} ${target} must not link UI library ${other}${why}")
      endif()
    endforeach()
  endforeach()
endfunction()

function(kelvo_check_layers)
  get_property(core GLOBAL PROPERTY KELVO_CORE_TARGETS)
  get_property(ui GLOBAL PROPERTY KELVO_UI_TARGETS)
  foreach(target IN LISTS core)
    _kelvo_links_of(${target} libs)
    foreach(lib IN LISTS libs)
      if(lib MATCHES "Qt")
        message(FATAL_ERROR "core library ${target} must not link Qt (links ${lib})")
      endif()
    endforeach()
  endforeach()
  get_property(platform GLOBAL PROPERTY KELVO_PLATFORM_TARGETS)
  foreach(target IN LISTS platform)
    _kelvo_refuse_shell_and_ui(${target} "platform library" "${ui}" "")
  endforeach()
  foreach(target IN LISTS ui)
    _kelvo_refuse_shell_and_ui(${target} "UI library" "${ui}"
                               ": they meet through core interfaces, wired by the shell")
  endforeach()
endfunction()
