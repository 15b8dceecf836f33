# The MIME types of packaging/kavro-tiven.xml as a file manager types files. *.ins is also
# LaTeX's docstrip installer (text/x-tex in shared-mime-info): a tiven job is typed as a tiven
# job by its first line, "Analysis options" with its quotes, and a docstrip file stays TeX.
# With update-mime-database and gio (GIO, as Nautilus and the GTK file dialogs type files), the
# database is built from the XML into a folder of the test's own and each file is typed as a
# desktop would type it (no display needed); without them, only the XML's rules are checked.
file(REMOVE_RECURSE ${WORK})
set(xml ${SOURCE_DIR}/packaging/kavro-tiven.xml)
file(READ ${xml} text)
# The rules of one type: the text of its <mime-type> element.
function(rules_of type out)
  string(FIND "${text}" "<mime-type type=\"${type}\">" start)
  if(start LESS 0)
    message(FATAL_ERROR "kavro-tiven.xml has no type ${type}:\n${text}")
  endif()
  string(SUBSTRING "${text}" ${start} -1 rest)
  string(FIND "${rest}" "</mime-type>" end)
  string(SUBSTRING "${rest}" 0 ${end} rules)
  set(${out} "${rules}" PARENT_SCOPE)
endfunction()
rules_of(application/x-kavro-job kavro)
rules_of(application/x-tiven-job tiven)
foreach(check
    # Both job files are text: an editor is offered for them, and GIO's tie-break between
    # the globs of one extension takes a type that is text when the file's content is text.
    "kavro:<sub-class-of type=\"text/plain\"/>" "tiven:<sub-class-of type=\"text/plain\"/>"
    # A glob that weighs less than text/x-tex's (50), so that a docstrip file stays TeX.
    "tiven:<glob pattern=\"\\*\\.ins\" weight=\"[1-4][0-9]\"/>"
    # The first line of a tiven job, matched at the file's start with a priority that lets
    # it win over the glob of text/x-tex.
    "tiven:<magic priority=\"(8[0-9]|9[0-9]|100)\">[ \n]*<match type=\"string\" value=\"&quot;Analysis options&quot;\" offset=\"0\"/>")
  string(FIND "${check}" ":" colon)
  string(SUBSTRING "${check}" 0 ${colon} type)
  math(EXPR colon "${colon} + 1")
  string(SUBSTRING "${check}" ${colon} -1 rule)
  if(NOT "${${type}}" MATCHES "${rule}")
    message(FATAL_ERROR "the ${type} job type of kavro-tiven.xml lacks ${rule}:\n${${type}}")
  endif()
endforeach()

if(NOT UPDATE_MIME_DATABASE OR NOT GIO OR NOT EXISTS /usr/share/mime/packages/freedesktop.org.xml)
  message(STATUS "update-mime-database, gio or shared-mime-info missing: the XML's rules checked only")
  return()
endif()
set(share ${WORK}/share)
file(COPY ${xml} DESTINATION ${share}/mime/packages)
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${share}/mime RESULT_VARIABLE rc
  OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "update-mime-database refused kavro-tiven.xml: ${rc}\n${error}")
endif()

# The files: example jobs as they ship, a tiven job without its extension, and a docstrip
# installer as LaTeX packages ship one.
file(MAKE_DIRECTORY ${WORK}/files)
configure_file(${SOURCE_DIR}/examples/notch_s355.ins ${WORK}/files/notch_s355.ins COPYONLY)
configure_file(${SOURCE_DIR}/examples/notch_s355.ins ${WORK}/files/tiven_job COPYONLY)
configure_file(${SOURCE_DIR}/examples/plate_surface_crack.prs ${WORK}/files/plate.prs COPYONLY)
file(WRITE ${WORK}/files/mypackage.ins
  "%% mypackage.ins: generates mypackage.sty from mypackage.dtx\n"
  "\\input docstrip.tex\n"
  "\\keepsilent\n"
  "\\generate{\\file{mypackage.sty}{\\from{mypackage.dtx}{package}}}\n"
  "\\endbatchfile\n")
foreach(pair "notch_s355.ins=application/x-tiven-job" "tiven_job=application/x-tiven-job"
             "plate.prs=application/x-kavro-job" "mypackage.ins=text/x-tex")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 expected)
  # GIO reads the database of XDG_DATA_HOME before those of XDG_DATA_DIRS (the system's).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${share} XDG_DATA_DIRS=/usr/share
      GIO_USE_VFS=local ${GIO} info -a standard::content-type ${WORK}/files/${name}
    RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE error)
  string(REGEX MATCH "standard::content-type: ([^\n]*)" found "${said}")
  if(NOT rc EQUAL 0 OR NOT CMAKE_MATCH_1 STREQUAL expected)
    message(FATAL_ERROR "${name}: typed '${CMAKE_MATCH_1}', not ${expected} (gio exit ${rc})\n${said}\n${error}")
  endif()
  message(STATUS "${name}: ${CMAKE_MATCH_1}")
endforeach()
