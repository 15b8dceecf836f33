# Writes the manual page OUT of the batch command PROGRAM (named NAME) from its --help and
# --version: the first line of the help is the synopsis, the rest the description, each line as
# it stands (no filling), so that the page says what the command says.
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc_help)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc_version)
if(NOT rc_help EQUAL 0 OR NOT rc_version EQUAL 0)
  message(FATAL_ERROR "${NAME} --help or --version failed (${rc_help}, ${rc_version})")
endif()
string(STRIP "${version}" version)
string(TOUPPER "${NAME}" upper)
# troff: a backslash doubled, a leading dot or quote escaped, a hyphen kept as a hyphen.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "\n${help}")
string(REGEX REPLACE "^\n" "" help "${help}")
string(REPLACE "-" "\\-" name_text "${NAME}")
if(NAME MATCHES "^kavro")
  set(what "run a saved crack-growth job of kavro without a window")
else()
  set(what "run a saved crack-initiation job of tiven without a window")
endif()
file(WRITE ${OUT} ".TH ${upper} 1 \"\" \"${version}\" \"User Commands\"\n"
                  ".SH NAME\n${name_text} \\- ${what}\n"
                  ".SH DESCRIPTION\n.nf\n${help}.fi\n"
                  ".SH SEE ALSO\n.BR kavro (1),\n.BR tiven (1)\n")
