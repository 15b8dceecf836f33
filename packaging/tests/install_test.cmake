# Installs the build into a temporary prefix and runs the installed batch commands on the
# installed examples: the installed files are in place, and a run gives the build's own result.
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(examples ${prefix}/${DATADIR}/${DATA_SUBDIR}/examples)
foreach(f
    ${BINDIR}/kavro ${BINDIR}/tiven ${BINDIR}/kavro-batch ${BINDIR}/tiven-batch
    ${LIBEXECDIR}/${DATA_SUBDIR}/start
    ${DATADIR}/${DATA_SUBDIR}/examples/plate_surface_crack.prs
    ${DATADIR}/${DATA_SUBDIR}/examples/notch_s355.ins
    ${DATADIR}/${DATA_SUBDIR}/examples/kavro.dat
    ${DATADIR}/applications/kavro.desktop ${DATADIR}/applications/tiven.desktop
    ${DATADIR}/icons/hicolor/scalable/apps/kavro.svg ${DATADIR}/icons/hicolor/scalable/apps/tiven.svg
    ${DATADIR}/mime/packages/kavro-tiven.xml
    ${MANDIR}/man1/kavro.1 ${MANDIR}/man1/tiven.1
    ${MANDIR}/man1/kavro-batch.1 ${MANDIR}/man1/tiven-batch.1)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

# The desktop entries start the installed launcher, which starts the installed program.
foreach(program kavro tiven)
  file(READ ${prefix}/${DATADIR}/applications/${program}.desktop entry)
  string(FIND "${entry}" "Exec=${prefix}/${LIBEXECDIR}/${DATA_SUBDIR}/start ${program} %f" at)
  if(at LESS 0)
    message(FATAL_ERROR "${program}.desktop does not start the installed launcher:\n${entry}")
  endif()
endforeach()
execute_process(COMMAND sh ${prefix}/${LIBEXECDIR}/${DATA_SUBDIR}/start nothing
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "the launcher took an unknown program (exit ${rc})")
endif()

# The manual page of a batch command holds its options.
file(READ ${prefix}/${MANDIR}/man1/kavro-batch.1 page)
foreach(text ".TH KAVRO-BATCH 1" "\\-\\-samples" "\\-\\-write\\-frequency")
  string(FIND "${page}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "kavro-batch.1 lacks '${text}':\n${page}")
  endif()
endforeach()

# Each installed batch command on an installed example, its examples folder not writable, gives
# the build's own command's result line and files.
file(CHMOD ${examples} DIRECTORY_PERMISSIONS OWNER_READ OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
foreach(pair "kavro-batch:kavro/batch:plate_surface_crack.prs:plate_surface_crack.txt"
             "tiven-batch:tiven/batch:notch_s355.ins:notch_s355.txt")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 program)
  list(GET pair 1 folder)
  list(GET pair 2 job)
  list(GET pair 3 summary)
  execute_process(COMMAND ${prefix}/${BINDIR}/${program} --version
    RESULT_VARIABLE rc OUTPUT_VARIABLE installed_version)
  execute_process(COMMAND ${BUILD_DIR}/${folder}/${program} --version OUTPUT_VARIABLE built_version)
  if(NOT rc EQUAL 0 OR installed_version STREQUAL "" OR NOT installed_version STREQUAL built_version)
    message(FATAL_ERROR "${program} --version: exit ${rc}, '${installed_version}'")
  endif()
  execute_process(COMMAND ${prefix}/${BINDIR}/${program} ${examples}/${job} --out ${WORK}/installed
    RESULT_VARIABLE rc OUTPUT_VARIABLE installed ERROR_VARIABLE installed_error)
  execute_process(COMMAND ${BUILD_DIR}/${folder}/${program} ${examples}/${job} --out ${WORK}/built
    RESULT_VARIABLE rc_built OUTPUT_VARIABLE built)
  if(NOT rc EQUAL 0 OR NOT rc_built EQUAL 0)
    message(FATAL_ERROR "${program} ${job}: exit ${rc} (built ${rc_built})\n${installed_error}")
  endif()
  if(installed STREQUAL "" OR NOT installed STREQUAL built)
    message(FATAL_ERROR "${program} ${job}: installed '${installed}', built '${built}'")
  endif()
  if(NOT EXISTS ${WORK}/installed/${summary})
    message(FATAL_ERROR "${program} ${job}: no summary ${summary}")
  endif()
  file(SHA256 ${WORK}/installed/${summary} a)
  file(SHA256 ${WORK}/built/${summary} b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "${program} ${job}: the installed command's summary differs")
  endif()
  message(STATUS "${program} ${job}: ${installed}")
endforeach()

# The Python modules, when the build has them (PYTHON_DIR under the prefix, run by PYTHON_EXE):
# imported from the installed folder, each runs an installed example as its command does.
if(PYTHON_EXE)
  # PYTHON_ENV: what a sanitizer build must preload into the interpreter (python/CMakeLists.txt).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${PYTHON_ENV} PYTHONPATH=${prefix}/${PYTHON_DIR}
      PYTHONDONTWRITEBYTECODE=1 ${PYTHON_EXE} -c
      "import sys, kavro, tiven; print(kavro.__file__); print(tiven.__file__); print(kavro.Job.open(sys.argv[1]).run().caption); print(tiven.Job.open(sys.argv[2]).run().caption)"
      ${examples}/plate_surface_crack.prs ${examples}/notch_s355.ins
    RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE error)
  set(expected "${prefix}/${PYTHON_DIR}/kavro.*\n${prefix}/${PYTHON_DIR}/tiven.*\n"
    "Fatigue life: +INFINITE...\nFatigue life: +1.347E\\+4 \\[cyc\\]\n")
  string(JOIN "" expected ${expected})
  if(NOT rc EQUAL 0 OR NOT said MATCHES "^${expected}$")
    message(FATAL_ERROR "the installed Python modules: exit ${rc}\n${said}\n${error}")
  endif()
  message(STATUS "Python modules: ${said}")
endif()
file(CHMOD ${examples} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
