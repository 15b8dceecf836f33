# Builds the Debian package and reads it back: its files are under /usr, the programs and the
# examples are in it, and it names the packages it depends on (python3 for the Python modules);
# its manual pages are compressed, its copyright file names the project and the licences of
# what it is built with, and lintian (where installed) finds no error in it.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cpack -G DEB -B ${WORK} --config ${BUILD_DIR}/CPackConfig.cmake
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${rc}\n${out}\n${err}")
endif()
file(GLOB deb ${WORK}/*.deb)
list(LENGTH deb count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${deb}")
endif()
execute_process(COMMAND ${DPKG_DEB} --field ${deb} Package Depends OUTPUT_VARIABLE fields)
set(needed "Package: kavro-tiven" "libqt6widgets6" "libqt6printsupport6" "libqt6svg6" "qt6-qpa-plugins"
           "libstdc++6")
if(PYTHON_MODULES)
  # The modules are built for one Python version: python3 of that version and no later.
  list(APPEND needed "python3 (>= 3." "python3 (<< 3.")
endif()
foreach(text IN LISTS needed)
  string(FIND "${fields}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package's fields lack '${text}':\n${fields}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
foreach(f ./usr/bin/kavro ./usr/bin/tiven ./usr/bin/kavro-batch ./usr/bin/tiven-batch
          ./usr/share/kavro-tiven/examples/plate_surface_crack.prs
          ./usr/share/applications/kavro.desktop
          ./usr/share/man/man1/kavro.1.gz ./usr/share/man/man1/tiven.1.gz
          ./usr/share/man/man1/kavro-batch.1.gz ./usr/share/man/man1/tiven-batch.1.gz
          ./usr/share/doc/kavro-tiven/copyright ./usr/share/doc/kavro-tiven/changelog.gz
          ./usr/libexec/kavro-tiven/start ./usr/share/mime/packages/kavro-tiven.xml)
  string(FIND "${contents}" "${f}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks ${f}:\n${contents}")
  endif()
endforeach()
if(contents MATCHES "\\.1\n")
  message(FATAL_ERROR "the package holds an uncompressed manual page:\n${contents}")
endif()
# The Python modules where Debian's Python looks for a package's modules.
if(PYTHON_MODULES AND NOT contents MATCHES "\\./usr/lib/python3/dist-packages/kavro\\.[^\n]*\\.so\n")
  message(FATAL_ERROR "the package lacks the Python modules in /usr/lib/python3/dist-packages:\n${contents}")
endif()
execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb}
  COMMAND tar -xO ./usr/share/doc/kavro-tiven/copyright OUTPUT_VARIABLE copyright)
foreach(text "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
             "Upstream-Name: kavro-tiven" "Files: *" "Qt 6" "LGPL-3" "Open MPI" "pybind11"
             "License: BSD-3-clause")
  string(FIND "${copyright}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the copyright file lacks '${text}':\n${copyright}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb}
  COMMAND tar -xO ./usr/share/man/man1/kavro-batch.1.gz COMMAND ${GZIP} -dc
  OUTPUT_VARIABLE page)
string(FIND "${page}" ".TH KAVRO-BATCH 1" at)
if(at LESS 0)
  message(FATAL_ERROR "kavro-batch.1.gz in the package is not the page:\n${page}")
endif()
if(LINTIAN)
  execute_process(COMMAND ${LINTIAN} --tag-display-limit 0 ${deb}
    OUTPUT_VARIABLE said ERROR_VARIABLE error)
  string(REGEX MATCHALL "(^|\n)E: [^\n]*" errors "${said}")
  if(errors)
    message(FATAL_ERROR "lintian finds errors in the package:\n${said}\n${error}")
  endif()
  message(STATUS "lintian:\n${said}")
endif()
# The desktop entries name the launcher where the package puts it.
execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb} COMMAND tar -xO ./usr/share/applications/kavro.desktop
  OUTPUT_VARIABLE entry)
string(FIND "${entry}" "Exec=/usr/libexec/kavro-tiven/start kavro %f" at)
if(at LESS 0)
  message(FATAL_ERROR "kavro.desktop in the package:\n${entry}")
endif()
message(STATUS "${deb}: ${fields}")
