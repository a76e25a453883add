# One library per source folder. Sources are globbed so a new file joins its module without editing CMake;
# a folder without .cpp files becomes a header-only (INTERFACE) library.
#
# The layers are enforced by the compiler, not only by the linker: a module does not see src/ as a whole
# but a folder of its own under build/layers/ that holds links to its own source folder and to those of
# the modules it depends on, and nothing else. An include against the layer order (data including a game
# header, the engine including anything of the game) is then "No such file or directory" at compile time.
# Programs, tests, benchmarks and tools sit above every layer and see all of src/.
function(tt_module name dir)
  cmake_parse_arguments(ARG "" "" "DEPS;SYSTEM_DEPS" ${ARGN})
  set(visible ${dir})
  foreach(dep ${ARG_DEPS})
    get_property(dep_visible GLOBAL PROPERTY TT_VISIBLE_${dep})
    list(APPEND visible ${dep_visible})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY TT_VISIBLE_${name} ${visible})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  tt_make_layer_root(${root} "${visible}")

  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_compile_options(${name} PRIVATE ${TT_WARNINGS})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_SYSTEM_DEPS})
  endif()
endfunction()

# An interface library that stands for others (engine, game): it sees what they see.
function(tt_aggregate name)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARGN})
  set(visible)
  foreach(dep ${ARGN})
    get_property(dep_visible GLOBAL PROPERTY TT_VISIBLE_${dep})
    list(APPEND visible ${dep_visible})
  endforeach()
  set_property(GLOBAL PROPERTY TT_VISIBLE_${name} ${visible})
endfunction()

# Lays out root/<folder> as a link to src/<folder> for each visible folder (engine/core, data, ...).
function(tt_make_layer_root root visible)
  file(REMOVE_RECURSE ${root})
  foreach(folder ${visible})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
endfunction()

# One GoogleTest program per test folder, run by CTest.
function(tt_tests name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_compile_options(${name} PRIVATE ${TT_WARNINGS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} test_main test_support GTest::gmock GTest::gtest)
  if(TT_BUILD_WEB)
    # Run by Node (the build's emulator), on the machine's own files: the tests read the source tree's
    # assets and make temporary folders as they do natively.
    target_link_options(${name} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  endif()
  # A hung test fails after five minutes instead of holding the run for CTest's default 25.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS ${name} TIMEOUT 300)
endfunction()
