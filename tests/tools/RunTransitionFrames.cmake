# Runs the frame-dump tool over every effect and compares its index of reports with the
# expected timing table.
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${TOOL} ${OUT} --every 50 RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "transitionframes exited with ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/index.txt ${EXPECTED}
  RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ ${OUT}/index.txt written)
  message(FATAL_ERROR "the index differs from ${EXPECTED}:\n${written}")
endif()
