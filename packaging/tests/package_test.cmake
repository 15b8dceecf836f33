# Builds the Debian package and reads it back: its files are under /usr, the programs and the
# examples are in it, and it names the packages it depends on.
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
foreach(text "Package: kavro-tiven" "libqt6widgets6" "libqt6printsupport6" "libqt6svg6" "qt6-qpa-plugins"
             "libstdc++6")
  string(FIND "${fields}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package's fields lack '${text}':\n${fields}")
  endif()
endforeach()
execute_process(COMMAND ${DPKG_DEB} --contents ${deb} OUTPUT_VARIABLE contents)
foreach(f ./usr/bin/kavro ./usr/bin/tiven ./usr/bin/kavro-batch ./usr/bin/tiven-batch
          ./usr/share/kavro-tiven/examples/plate_surface_crack.prs
          ./usr/share/applications/kavro.desktop ./usr/share/man/man1/kavro-batch.1
          ./usr/libexec/kavro-tiven/start ./usr/share/mime/packages/kavro-tiven.xml)
  string(FIND "${contents}" "${f}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the package lacks ${f}:\n${contents}")
  endif()
endforeach()
# The desktop entries name the launcher where the package puts it.
execute_process(COMMAND ${DPKG_DEB} --fsys-tarfile ${deb} COMMAND tar -xO ./usr/share/applications/kavro.desktop
  OUTPUT_VARIABLE entry)
string(FIND "${entry}" "Exec=/usr/libexec/kavro-tiven/start kavro %f" at)
if(at LESS 0)
  message(FATAL_ERROR "kavro.desktop in the package:\n${entry}")
endif()
message(STATUS "${deb}: ${fields}")
