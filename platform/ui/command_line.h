// The command line of a window program: `program [JOB]`, with --help and --version.
//
// --help and --version are answered before the application object is made, so that they print
// and end the process (exit status 0) on a machine without a display, and no window opens. The
// job is taken once the application has removed Qt's own options (-platform and the like); a
// command line the program does not know is told on standard error with its usage (exit
// status 1).
#pragma once

#include <QString>
#include <filesystem>

class QCoreApplication;

namespace platform::ui {

struct WindowCommandLine {
  QString name;         // the program's name, as --version prints it
  QString version;      // the text --version prints after the name
  QString description;  // the first line of --help
  QString job;          // the job argument's name in the usage, e.g. "JOB.prs"
  QString jobHelp;      // what the job argument does
};

// Answers --help and --version, if given, and ends the process; otherwise returns.
// `argc` and `argv` as main() has them; they are left as they are.
void AnswerHelpAndVersion(int& argc, char** argv, const WindowCommandLine& line);

// The job file the command line of `app` names, absolute (a relative name lies in the current folder of
// the process), or empty when none is named. Ends the process on a wrong command line.
std::filesystem::path JobOnCommandLine(const QCoreApplication& app,
                                       const WindowCommandLine& line);

}  // namespace platform::ui
