# Writes the manual page OUT of the batch command PROGRAM (named NAME) from its --help and
# --version, so that the page says what the command says:
#   SYNOPSIS and DESCRIPTION  the help's first lines and its paragraphs after the options
#   OPTIONS                   each option line of the help (and its continuation lines)
#   FILES                     the help's "Files:" paragraph
#   EXIT STATUS               the help's "Exit status:" sentence, one entry a status
#   JSON                      where the manual's table of the keys is installed, and the keys of
#                             the result lines of two example jobs (JOBS, parted by commas, of the
#                             folder EXAMPLES, run here into WORK with --json: a deterministic
#                             and a Monte Carlo one)
#   EXAMPLES                  command lines on the installed examples
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help RESULT_VARIABLE rc_help)
execute_process(COMMAND ${PROGRAM} --version OUTPUT_VARIABLE version RESULT_VARIABLE rc_version)
if(NOT rc_help EQUAL 0 OR NOT rc_version EQUAL 0)
  message(FATAL_ERROR "${NAME} --help or --version failed (${rc_help}, ${rc_version})")
endif()
string(STRIP "${version}" version)
string(TOUPPER "${NAME}" upper)

# troff: a backslash doubled, a hyphen kept as a hyphen, a leading dot or quote escaped.
function(troff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" text "\n${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The help's lines (a line may hold a semicolon: it is kept out of CMake's list separator).
string(REPLACE ";" "<semicolon>" help "${help}")
string(REGEX REPLACE "\n$" "" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
set(synopsis "")
set(description "")
set(options "")
set(files "")
set(status_text "")
set(part head)
set(index 0)
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(index EQUAL 0)
    string(REGEX REPLACE "^Usage: " "" synopsis "${line}")
  elseif(line MATCHES "^  -")
    set(part options)
    # "  --out DIR      text": the option and its text parted by two blanks or more.
    if(line MATCHES "^  (-[^ ]*( [^ -][^ ]*)?(, -[^ ]*)*)  +(.*)$")
      set(tag "${CMAKE_MATCH_1}")
      set(text "${CMAKE_MATCH_4}")
    else()
      # An option line without its text: "--help, --version".
      string(STRIP "${line}" tag)
      set(text "what they say, and no run")
    endif()
    troff(tag "${tag}")
    troff(text "${text}")
    string(APPEND options ".TP\n.B ${tag}\n${text}\n")
  elseif(part STREQUAL "options" AND line MATCHES "^      +(.*)$")
    troff(text "${CMAKE_MATCH_1}")
    string(APPEND options "${text}\n")
  elseif(line MATCHES "^Files: (.*)$")
    set(part files)
    string(APPEND files "${CMAKE_MATCH_1} ")
  elseif(line MATCHES "^Exit status: (.*)$")
    set(part status)
    string(APPEND status_text "${CMAKE_MATCH_1} ")
  elseif(line STREQUAL "")
    # A paragraph ends (the description's paragraphs are parted by an empty line).
    string(APPEND description "\n")
    set(part description)
  elseif(part STREQUAL "files")
    string(APPEND files "${line} ")
  elseif(part STREQUAL "status")
    string(APPEND status_text "${line} ")
  else()
    if(part STREQUAL "options")
      string(APPEND description "\n")
      set(part description)
    endif()
    string(APPEND description "${line}\n")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
string(STRIP "${files}" files)
troff(files "${files}")
troff(synopsis "${synopsis}")
string(REGEX REPLACE "^([^ ]+) " ".B \\1\n" synopsis "${synopsis}")
# The paragraphs of the description, each filled by troff.
string(STRIP "${description}" description)
troff(description "${description}")
string(REGEX REPLACE "\n\n+" "\n.PP\n" description "${description}")

# "0 done, 1 wrong command line, ...": one entry a status.
string(STRIP "${status_text}" status_text)
string(REGEX REPLACE "\\.$" "" status_text "${status_text}")
string(REGEX REPLACE ", ([0-9]+) " ";\\1 " statuses "${status_text}")
set(exit_status "")
foreach(entry IN LISTS statuses)
  if(NOT entry MATCHES "^([0-9]+) (.*)$")
    message(FATAL_ERROR "${NAME} --help: an exit status not understood: '${entry}'")
  endif()
  troff(text "${CMAKE_MATCH_2}")
  string(APPEND exit_status ".TP\n.B ${CMAKE_MATCH_1}\n${text}.\n")
endforeach()
if(exit_status STREQUAL "")
  message(FATAL_ERROR "${NAME} --help names no exit status")
endif()

# The keys of the result lines of the example jobs, as the command prints them.
set(json_keys "")
string(REPLACE "," ";" JOBS "${JOBS}")
file(REMOVE_RECURSE ${WORK})
foreach(job IN LISTS JOBS)
  execute_process(COMMAND ${PROGRAM} ${EXAMPLES}/${job} --json --quiet --out ${WORK}
    OUTPUT_VARIABLE line RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NAME} ${job} --json: exit ${rc}")
  endif()
  string(JSON count LENGTH "${line}")
  math(EXPR last "${count} - 1")
  set(keys "")
  foreach(i RANGE ${last})
    string(JSON key MEMBER "${line}" ${i})
    list(APPEND keys "\\fB${key}\\fR")
  endforeach()
  list(JOIN keys ", " keys)
  string(APPEND json_keys ".TP\n.I ${job}\n${keys}\n")
endforeach()
file(REMOVE_RECURSE ${WORK})
string(REPLACE "-" "\\-" json_keys "${json_keys}")

set(manual share/doc/kavro-tiven)
if(NAME MATCHES "^kavro")
  set(what "run a saved crack-growth job of kavro without a window")
  set(examples
"Run the Monte Carlo example into the folder results, with its tables and diagrams:
.PP
.RS
.nf
kavro\\-batch /usr/share/kavro\\-tiven/examples/plate_surface_crack_mcs.prs \\e
    \\-\\-out results \\-\\-csv results \\-\\-plots results
.fi
.RE
.PP
A study: the job's fields, then the life from a deeper initial crack, as one line of JSON:
.PP
.RS
.nf
kavro\\-batch plate_surface_crack.prs \\-\\-list\\-fields
kavro\\-batch plate_surface_crack.prs \\-\\-set dKth=0 \\-\\-set ai=1 \\-\\-json
.fi
.RE
.PP
A logger's export of three columns (time; strain; stress, decimal commas) as the history:
.PP
.RS
.nf
kavro\\-batch history_rainflow.prs \\-\\-history logger.csv \\-\\-history\\-column 3
.fi
.RE
.PP
The Monte Carlo samples over 4 processes of 2 threads (as root, Open MPI also wants
\\fB\\-\\-allow\\-run\\-as\\-root\\fR):
.PP
.RS
.nf
mpirun \\-np 4 \\-\\-bind\\-to none kavro\\-batch job.prs \\-\\-threads 2 \\-\\-out results
.fi
.RE
")
else()
  set(what "run a saved crack-initiation job of tiven without a window")
  set(examples
"Run the notch example and its Monte Carlo simulation into the folder results:
.PP
.RS
.nf
tiven\\-batch /usr/share/kavro\\-tiven/examples/notch_s355.ins \\-\\-out results
tiven\\-batch /usr/share/kavro\\-tiven/examples/notch_s355_mcs.ins \\-\\-out results \\-\\-csv results
.fi
.RE
.PP
A master curve with its table and diagram, and a study of the stress concentration factor:
.PP
.RS
.nf
tiven\\-batch notch_master_curve.ins \\-\\-csv tables \\-\\-plots pictures
tiven\\-batch notch_s355.ins \\-\\-set Kt=2.5 \\-\\-json
.fi
.RE
.PP
A measured signal in column 3 of a logger's export as the history:
.PP
.RS
.nf
tiven\\-batch notch_history.ins \\-\\-history logger.csv \\-\\-history\\-column 3
.fi
.RE
")
endif()
string(REPLACE "-" "\\-" name_text "${NAME}")
file(WRITE ${OUT} ".TH ${upper} 1 \"\" \"${version}\" \"User Commands\"\n"
                  ".SH NAME\n${name_text} \\- ${what}\n"
                  ".SH SYNOPSIS\n${synopsis}\n"
                  ".SH DESCRIPTION\n${description}\n"
                  ".PP\nThe manual (README.md and docs/) is installed in\n"
                  "\\fI/usr/share/doc/kavro\\-tiven\\fR (\\fI/usr/local/share/doc/kavro\\-tiven\\fR "
                  "after cmake \\-\\-install);\n"
                  ".I docs/batch.md\nthere holds this page's options and exit statuses as tables.\n"
                  ".SH OPTIONS\n${options}"
                  ".SH EXIT STATUS\n${exit_status}"
                  ".PP\nA failure is said on standard error, also with \\fB\\-\\-quiet\\fR; with "
                  "\\fB\\-\\-json\\fR standard output gets the one line\n"
                  ".B {\"ok\":false,\"exitStatus\":N,\"message\":\"...\"}\n"
                  ".SH JSON\nWith \\fB\\-\\-json\\fR the result is one line of JSON that begins "
                  "\\fB{\"ok\":true,\\fR and gives every value with its unit.\n"
                  "The keys, their meanings and their units are the table of\n"
                  ".I /usr/share/doc/kavro\\-tiven/docs/json.md\n"
                  "(under the installation's prefix: \\fI${manual}/docs/json.md\\fR).\n"
                  "The keys of the result lines of the examples:\n${json_keys}"
                  ".SH FILES\n${files}\n"
                  ".SH EXAMPLES\n${examples}"
                  ".SH SEE ALSO\n.BR kavro (1),\n.BR tiven (1)\n")
