#include "platform/ui/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace platform::ui {

namespace {

// The options and the argument of the command line; the help and version options returned.
struct Parser {
  QCommandLineParser parser;
  QCommandLineOption help;
  QCommandLineOption version;
  explicit Parser(const WindowCommandLine& line)
      : help(parser.addHelpOption()), version(parser.addVersionOption()) {
    QCoreApplication::setApplicationName(line.name);
    QCoreApplication::setApplicationVersion(line.version);
    parser.setApplicationDescription(line.description);
    parser.addPositionalArgument(line.job, line.jobHelp, "[" + line.job + "]");
  }
};

[[noreturn]] void Wrong(const Parser& p, const QString& what) {
  std::fprintf(stderr, "%s\n\n%s", qPrintable(what), qPrintable(p.parser.helpText()));
  std::exit(1);
}

}  // namespace

void AnswerHelpAndVersion(int& argc, char** argv, const WindowCommandLine& line) {
  // An application object without a display, for the parsing alone.
  const QCoreApplication core(argc, argv);
  Parser p(line);
  // Qt's own options are not known yet: only --help and --version are looked at here.
  p.parser.parse(core.arguments());
  if (p.parser.isSet(p.help) || p.parser.isSet("help-all")) {
    std::fputs(qPrintable(p.parser.helpText()), stdout);
    std::exit(0);
  }
  if (p.parser.isSet(p.version)) {
    std::printf("%s %s\n", qPrintable(line.name), qPrintable(line.version));
    std::exit(0);
  }
}

std::filesystem::path JobOnCommandLine(const QCoreApplication& app,
                                       const WindowCommandLine& line) {
  Parser p(line);
  if (!p.parser.parse(app.arguments())) Wrong(p, p.parser.errorText());
  const QStringList jobs = p.parser.positionalArguments();
  if (jobs.size() > 1) Wrong(p, "Only one job file may be named.");
  if (jobs.isEmpty()) return {};
  return std::filesystem::absolute(std::filesystem::path(jobs.front().toStdString()));
}

}  // namespace platform::ui
