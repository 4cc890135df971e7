# Run by cpack before it packs the Windows zip: every staged file and folder
# gets the last commit's date, so that two builds of one commit give the
# same zip. SOURCE_DATE_EPOCH comes from the build's configuration.
if(NOT SOURCE_DATE_EPOCH)
  return()
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
list(APPEND staged "${CPACK_TEMPORARY_DIRECTORY}")
foreach(path IN LISTS staged)
  execute_process(COMMAND touch -h -d "@${SOURCE_DATE_EPOCH}" "${path}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
