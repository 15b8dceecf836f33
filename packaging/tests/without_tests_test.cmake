# Configures the sources with BUILD_TESTING off and checks that the build of the programs names
# neither GoogleTest nor Google Benchmark (a user who only wants the programs needs neither).
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK} -G Ninja -DBUILD_TESTING=OFF
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring with BUILD_TESTING=OFF failed: ${rc}\n${out}\n${err}")
endif()
file(READ ${WORK}/build.ninja ninja)
foreach(name gtest gmock benchmark)
  string(FIND "${ninja}" "${name}" at)
  if(NOT at LESS 0)
    string(SUBSTRING "${ninja}" ${at} 200 context)
    message(FATAL_ERROR "the build without tests names ${name}: ...${context}")
  endif()
endforeach()
foreach(target "build kavro/kavro:" "build tiven/tiven:" "build kavro/batch/kavro-batch:"
               "build tiven/batch/tiven-batch:" "build packaging/man_pages:")
  string(FIND "${ninja}" "${target}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the build without tests lacks '${target}'")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
