# The committed scenes and prefabs are what the generator writes: it writes them again into a folder of
# the build and every file must be the same, with none missing and none left over. A generator changed
# without `scene_check generate`, or a scene edited by hand, fails here and names the file.
#   cmake -DSCENE_CHECK=<scene_check> -DASSETS=<assets dir> -DOUT=<scratch dir> -P regenerated_scenes.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
execute_process(COMMAND "${SCENE_CHECK}" generate "${OUT}" RESULT_VARIABLE generated OUTPUT_QUIET)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "scene_check generate failed (${generated})")
endif()
file(GLOB_RECURSE written RELATIVE "${OUT}" "${OUT}/*.json")
file(GLOB_RECURSE committed RELATIVE "${ASSETS}" "${ASSETS}/scenes/*.json" "${ASSETS}/prefabs/*.json")
include("${CMAKE_CURRENT_LIST_DIR}/compare_with_committed.cmake")
compare_with_committed("${OUT}" "${ASSETS}" "${written}" "${committed}" "scene_check generate" "run it and commit the result")
list(LENGTH written count)
message(STATUS "the ${count} scenes and prefabs are what the generator writes")
