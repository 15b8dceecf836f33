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
    ${MANDIR}/man1/kavro.1.gz ${MANDIR}/man1/tiven.1.gz
    ${MANDIR}/man1/kavro-batch.1.gz ${MANDIR}/man1/tiven-batch.1.gz
    ${DATADIR}/doc/${DATA_SUBDIR}/copyright ${DATADIR}/doc/${DATA_SUBDIR}/changelog.gz
    ${DATADIR}/doc/${DATA_SUBDIR}/README.md ${DATADIR}/doc/${DATA_SUBDIR}/docs/batch.md
    ${DATADIR}/doc/${DATA_SUBDIR}/docs/python.md ${DATADIR}/doc/${DATA_SUBDIR}/docs/images/kavro.png)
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

# Every document of the source tree's manual that the installed README.md and docs/ link to
# (docs/..., its pictures) is installed beside them, where the link finds it; a link to the
# examples' README finds it in the installed examples' folder. (A link to nothing in the source
# tree either is the documentation_commands test's to find.)
set(doc ${prefix}/${DATADIR}/doc/${DATA_SUBDIR})
file(GLOB_RECURSE documents RELATIVE ${doc} ${doc}/*.md)
foreach(document IN LISTS documents)
  file(READ ${doc}/${document} text)
  get_filename_component(folder ${document} DIRECTORY)
  string(REGEX MATCHALL "\\]\\([^)#: ]+\\)" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^\\]\\(([^)]+)\\)$" "\\1" target "${link}")
    get_filename_component(in_source ${SOURCE_DIR}/${folder}/${target} ABSOLUTE)
    get_filename_component(installed ${doc}/${folder}/${target} ABSOLUTE)
    string(REPLACE "${doc}/examples/" "${examples}/" installed "${installed}")
    if(EXISTS ${in_source} AND NOT EXISTS ${installed})
      message(FATAL_ERROR "${document} links to ${target}, not installed at ${installed}")
    endif()
  endforeach()
endforeach()

# The manual pages are installed compressed only; the page of a batch command holds its options.
file(GLOB uncompressed ${prefix}/${MANDIR}/man1/*.1)
if(uncompressed)
  message(FATAL_ERROR "manual pages installed uncompressed: ${uncompressed}")
endif()
execute_process(COMMAND ${GZIP} -dc ${prefix}/${MANDIR}/man1/kavro-batch.1.gz
  OUTPUT_VARIABLE page RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "kavro-batch.1.gz is no gzip file: ${rc}")
endif()
foreach(text ".TH KAVRO-BATCH 1" "\\-\\-samples" "\\-\\-write\\-frequency")
  string(FIND "${page}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "kavro-batch.1 lacks '${text}':\n${page}")
  endif()
endforeach()
# Each batch command's page has its options, exit statuses (each status of its --help), the JSON
# keys with the installed table's place, and examples; every page is clean under groff -ww
# (GROFF, where it is installed).
foreach(program kavro-batch tiven-batch)
  execute_process(COMMAND ${GZIP} -dc ${prefix}/${MANDIR}/man1/${program}.1.gz OUTPUT_VARIABLE page)
  foreach(text ".SH OPTIONS" ".SH EXIT STATUS" ".SH JSON" ".SH EXAMPLES"
      ".TP\n.B 0\n" ".TP\n.B 1\n" ".TP\n.B 2\n" ".TP\n.B 3\n" ".TP\n.B 4\n" ".TP\n.B 130\n"
      "/usr/share/doc/kavro\\-tiven/docs/json.md" "\\fBlifeUnit\\fR" ".B \\-\\-history\\-column N")
    string(FIND "${page}" "${text}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${program}.1 lacks '${text}':\n${page}")
    endif()
  endforeach()
endforeach()
if(GROFF)
  foreach(program kavro tiven kavro-batch tiven-batch)
    execute_process(COMMAND ${GZIP} -dc ${prefix}/${MANDIR}/man1/${program}.1.gz
      COMMAND ${GROFF} -ww -man -Tutf8 -z RESULT_VARIABLE rc ERROR_VARIABLE warnings)
    if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "groff -ww on ${program}.1: exit ${rc}\n${warnings}")
    endif()
  endforeach()
endif()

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

# The Python modules, when the build has them (run by PYTHON_EXE, the Python of their tests),
# installed for /usr/local and for /usr as `sudo cmake --install` and the package put them
# (here under WORK/root through DESTDIR), each found through the folders that Python itself
# searches under that prefix, moved under WORK/root: the entries of its sys.path under the
# prefix (Debian: /usr/local/lib/python3.11/dist-packages; /usr/lib/python3/dist-packages and
# /usr/lib/python3.11/dist-packages), or, for a Python whose sys.path holds none, its sysconfig
# platlib for the prefix. No other folder is added: a module put where that Python does not
# look is not imported. Each module gives the project's version and runs an installed example
# as its command does.
if(PYTHON_EXE)
  execute_process(COMMAND ${BUILD_DIR}/kavro/batch/kavro-batch --version OUTPUT_VARIABLE version_line)
  string(REGEX MATCH "[0-9]+\\.[0-9]+" version "${version_line}")
  foreach(system_prefix /usr/local /usr)
    string(REPLACE "/" "_" tag ${system_prefix})
    set(root ${WORK}/root${tag})
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root}
        ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${system_prefix} --component python
      RESULT_VARIABLE rc OUTPUT_QUIET)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cmake --install --prefix ${system_prefix} --component python: ${rc}")
    endif()
    execute_process(COMMAND ${PYTHON_EXE} -E -c [=[
import os, sys, sysconfig
root, prefix = sys.argv[1], sys.argv[2]
dirs = [d for d in sys.path if d.startswith(prefix + "/")]
if not dirs:
    dirs = [sysconfig.get_path("platlib", vars={"base": prefix, "platbase": prefix})]
print(os.pathsep.join(root + d for d in dirs), end="")
]=] ${root} ${system_prefix} OUTPUT_VARIABLE search RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR search STREQUAL "")
      message(FATAL_ERROR "${PYTHON_EXE} gave no folders under ${system_prefix}: ${rc}")
    endif()
    # PYTHON_ENV: what a sanitizer build must preload into the interpreter (python/CMakeLists.txt).
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${PYTHON_ENV} PYTHONPATH=${search}
        PYTHONDONTWRITEBYTECODE=1 ${PYTHON_EXE} -c
        "import sys, kavro, tiven; print(kavro.__file__); print(tiven.__file__); print(kavro.__version__, tiven.__version__); print(kavro.Job.open(sys.argv[1]).run().caption); print(tiven.Job.open(sys.argv[2]).run().caption)"
        ${examples}/plate_surface_crack.prs ${examples}/notch_s355.ins
      RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE error)
    set(expected "${root}/[^\n]*/kavro\\.[^\n]*\n${root}/[^\n]*/tiven\\.[^\n]*\n"
      "${version} ${version}\n"
      "Fatigue life: +INFINITE...\nFatigue life: +1.347E\\+4 \\[cyc\\]\n")
    string(JOIN "" expected ${expected})
    if(version STREQUAL "" OR NOT rc EQUAL 0 OR NOT said MATCHES "^${expected}$")
      message(FATAL_ERROR "the Python modules installed for ${system_prefix}, searched in "
        "${search}: exit ${rc}\n${said}\n${error}")
    endif()
    message(STATUS "Python modules for ${system_prefix} (${search}):\n${said}")
  endforeach()
endif()
file(CHMOD ${examples} DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
