# `scene_check check` refuses a scene whose interaction areas overlap or that has a prop standing in an
# area, and names both of each pair; areas that only touch along an edge and a prop beside an area pass.
#   cmake -DSCENE_CHECK=<scene_check> -DASSETS=<testdata/overlapping> -P overlaps_refused.cmake
execute_process(COMMAND "${SCENE_CHECK}" check "${ASSETS}" RESULT_VARIABLE checked OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(checked EQUAL 0)
  message(FATAL_ERROR "scene_check check passed a scene with overlapping areas:\n${output}")
endif()
set(expected
  "Overlapping: Street/FirstArea overlaps Street/SecondArea"
  "Overlapping: Street/Decor/Lamp stands in Street/FirstArea"
  "2 problems")
foreach(line IN LISTS expected)
  string(FIND "${output}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "scene_check check did not report \"${line}\":\n${output}")
  endif()
endforeach()
foreach(unexpected "AreaBesideIt" "Tree" "Bulb")
  string(FIND "${output}" "${unexpected}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "scene_check check reported ${unexpected}, which overlaps nothing:\n${output}")
  endif()
endforeach()
