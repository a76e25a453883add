# The committed navigation meshes are what `scene_check bake` makes of the committed scenes, to the byte:
# it bakes them again into a folder of the build and every file must be the same, with none missing and
# none left over. A scene or prefab changed without baking again, a change to how meshes are built, or
# another Recast that builds them differently fails here and names the file (run `scene_check bake` and
# commit the result).
#   cmake -DSCENE_CHECK=<scene_check> -DASSETS=<assets dir> -DOUT=<scratch dir> -P baked_nav_meshes.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SCENE_CHECK}" bake "${ASSETS}" "${OUT}" RESULT_VARIABLE baked OUTPUT_VARIABLE summary
  ERROR_VARIABLE errors)
if(NOT baked EQUAL 0)
  message(FATAL_ERROR "scene_check bake failed (${baked}):\n${summary}${errors}")
endif()
file(GLOB written RELATIVE "${OUT}" "${OUT}/navigation/*.navmeshes")
file(GLOB committed RELATIVE "${ASSETS}" "${ASSETS}/navigation/*.navmeshes")
set(problems "")
foreach(name IN LISTS written)
  if(NOT EXISTS "${ASSETS}/${name}")
    string(APPEND problems "\n  ${name}: baked, not committed")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUT}/${name}" "${ASSETS}/${name}" RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    string(APPEND problems "\n  ${name}: differs from what the scenes bake to")
  endif()
endforeach()
foreach(name IN LISTS committed)
  if(NOT EXISTS "${OUT}/${name}")
    string(APPEND problems "\n  ${name}: committed, but no scene bakes it")
  endif()
endforeach()
if(NOT written)
  string(APPEND problems "\n  no scene baked a mesh")
endif()
if(problems)
  message(FATAL_ERROR "assets/navigation/ does not match scene_check bake (run it and commit the result):${problems}")
endif()
message(STATUS "${summary}")
