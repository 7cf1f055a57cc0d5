# Compiles the help project in a fresh copy of the sources: cmake -DCHMCMD=... -DSOURCE_DIR=...
# -DWORK_DIR=... -DOUTPUT=... -P compile_help.cmake. chmcmd reports missing pages and broken
# links as warnings and still succeeds, so any error or warning fails the build here.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB sources ${SOURCE_DIR}/*.htm ${SOURCE_DIR}/*.hhc ${SOURCE_DIR}/*.hhk ${SOURCE_DIR}/*.hhp)
file(COPY ${sources} DESTINATION ${WORK_DIR})
execute_process(COMMAND ${CHMCMD} Trellium.hhp
                WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
file(WRITE ${WORK_DIR}/chmcmd.log "${output}")
if(NOT result EQUAL 0 OR output MATCHES "(Error|Warning)" OR NOT EXISTS ${WORK_DIR}/Trellium.chm)
  message(FATAL_ERROR "chmcmd failed (${result}):\n${output}")
endif()
file(COPY_FILE ${WORK_DIR}/Trellium.chm ${OUTPUT})
