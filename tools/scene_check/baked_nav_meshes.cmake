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
include("${CMAKE_CURRENT_LIST_DIR}/compare_with_committed.cmake")
compare_with_committed("${OUT}" "${ASSETS}" "${written}" "${committed}" "scene_check bake" "run it and commit the result")
message(STATUS "${summary}")
