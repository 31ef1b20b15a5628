/*
 * Turns a parsed CommandLine into text and an exit status. answerWithoutBar() goes by the line's
 * action: help and version go to the output stream, a refusal and the usage go to the error
 * stream, and the other two actions give nothing so that the caller carries on. The usage text is
 * assembled from the shared option table and two local tables, so a new row there shows up without
 * touching the code that prints it. The last functions work out which platform and display Qt will
 * use, with a word on the command line taking precedence over the environment's value.
 */
#include "app/commandline/CommandLineAnswers.h"

#include "BuildVersion.h"
#include "app/commandline/CommandLine.h"
#include "app/commandline/CommandLineOptions.h"

#include <QtGlobal>

#include <ostream>

namespace nuvolar::app {

namespace {

// One entry of the Environment or Files list; appendRows() prints the name on one line and the
// meaning indented below it.
struct UsageRow {
    const char* name;
    const char* meaning;
};

// The variables a user may set, as the manual page lists them.
constexpr UsageRow kEnvironment[] = {
    {"DISPLAY", "the X display the bar shows on"},
    {"NUVOLAR_HOME", "the settings folder (default $XDG_CONFIG_HOME/nuvolar)"},
    {"XDG_CONFIG_HOME", "holds the settings folder when NUVOLAR_HOME is not set (default ~/.config)"},
    {"XDG_CONFIG_DIRS", "where the site-wide nuvolar/nuvolar.cfg is looked for (default /etc/xdg)"},
    {"XDG_DATA_HOME, XDG_DATA_DIRS", "where the installed applications are found"},
    {"XDG_RUNTIME_DIR", "holds the socket that keeps to one bar per user and display"},
    {"TMPDIR", "where temporary files go (default /tmp)"},
    {"PATH", "where programs named without a folder are looked for"},
    {"NUVOLAR_TIMELINE", "when set, the start-up's steps and times go to standard error"},
    {"LANG, LC_ALL, LC_TIME", "the clock's time format"},
};

constexpr UsageRow kFiles[] = {
    {"nuvolar.cfg", "the default configuration: Start menu, options, Run history (scrambled)"},
    {"nuvolar.ini", "the program's settings: the configuration loaded at start-up (scrambled)"},
    {"win.ini", "what program names run, which programs open documents, the shell's programs"},
    {"system.ini", "the session's shell, and commands that end, restart or reboot the session"},
    {"/etc/xdg/nuvolar/nuvolar.cfg", "the site-wide configuration a new user starts with"},
};

constexpr const char* kProductVersion = "Nuvolar 1.10";
// Width the option names are padded to, so that descriptions line up: "--help" has 6 characters
// and gets 6 spaces, "--version" has 9 and gets 3.
constexpr std::size_t kOptionColumn = 12;

// Takes a half-open range: `end` is one past the last row and is not read.
void appendRows(std::string& text, const UsageRow* begin, const UsageRow* end)
{
    for (const UsageRow* row = begin; row != end; ++row) {
        text += "  ";
        text += row->name;
        text += "\n      ";
        text += row->meaning;
        text += '\n';
    }
}

// "--menu | --run", the requests to a running bar.
std::string requestOptions()
{
    // The separator is added only before a second or later name, so the result neither starts nor
    // ends with " | ".
    std::string joined;
    for (const CommandLineOption& option : commandLineOptions()) {
        if (option.action != OptionAction::SendToRunningBar) continue;
        if (!joined.empty()) joined += " | ";
        joined += option.name;
    }
    return joined;
}

void printUsage(const CommandLine& line, std::ostream& stream) { stream << usageText(line.programName()); }

}  // namespace

// The program name is put into each of the three call forms, so the summary shows the name the
// user typed.
std::string usageText(const std::string& programName)
{
    std::string text = "Usage: " + programName + " [QT-OPTION...] [PROGRAM-OR-DOCUMENT...] [-- WORD...]\n" +
                       "  or:  " + programName + " " + requestOptions() + "\n" + "  or:  " + programName +
                       " --help | --version\n"
                       "The Nuvolar Launch Panel, a desktop launch bar for X11. Once it is up, the bar\n"
                       "starts each PROGRAM-OR-DOCUMENT when its option \"Run parameters\" is on.\n"
                       "Words that begin with \"--\" are the bar's own options; \"--\" ends them, and each\n"
                       "WORD after it is a program or document as it stands. Qt reads its own options,\n"
                       "such as -display NAME and -style NAME.\n\nOptions:\n";
    for (const CommandLineOption& option : commandLineOptions()) {
        const std::string name = option.name;
        // A name of 12 characters or more still gets one space, which also keeps the unsigned
        // subtraction from wrapping round.
        text += "  " + name + std::string(name.size() < kOptionColumn ? kOptionColumn - name.size() : 1, ' ');
        text += option.description;
        text += '\n';
    }
    // "--" has no row in the option table, so its line is written out here; its spacing has to
    // follow kOptionColumn by hand.
    text += "  --          ends the options: every word after it is a program or document\n";
    text += "\nEnvironment:\n";
    appendRows(text, std::begin(kEnvironment), std::end(kEnvironment));
    text += "\nFiles, in the settings folder unless they name another:\n";
    appendRows(text, std::begin(kFiles), std::end(kFiles));
    text += "\nSee nuvolar(1) for more.\n";
    return text;
}

std::string versionText()
{
    // qVersion() reports the Qt library loaded at run time, which may differ from the one the
    // program was built against.
    return std::string(kProductVersion) + "\nbuild " + NUVOLAR_BUILD_VERSION + ", Qt " + qVersion() + "\n";
}

std::optional<int> answerWithoutBar(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    switch (line.action()) {
    case CommandLine::Action::ShowHelp: printUsage(line, out); return 0;
    case CommandLine::Action::ShowVersion: out << versionText(); return 0;
    case CommandLine::Action::Refuse:
        err << line.programName() << ": " << line.error() << "\n";
        printUsage(line, err);
        return kUsageErrorStatus;
    // Both actions need more than text, so the caller gets no exit status and goes on with the
    // start or the request.
    case CommandLine::Action::StartBar:
    case CommandLine::Action::SendToRunningBar: return std::nullopt;
    }
    return std::nullopt;
}

// The line must hold a command, as it does when parse() chose SendToRunningBar, because command()
// is dereferenced unchecked. The option's name is found back from the command, since the line does
// not keep the option itself.
int refuseWordsBesideRequest(const CommandLine& line, std::ostream& err)
{
    err << line.programName() << ": " << CommandLine::standsAloneError(optionSending(*line.command()).name) << "\n";
    printUsage(line, err);
    return kUsageErrorStatus;
}

bool opensXDisplay(const CommandLine& line, const char* platformVariable)
{
    // A null variable becomes an empty string first, because a std::string must not be built from
    // a null pointer.
    std::string platform = line.qtOptionValue("-platform").value_or(platformVariable ? platformVariable : "");
    // "xcb:option=value" names the platform with its options.
    platform = platform.substr(0, platform.find(':'));
    // "xcb:option=value" has been cut to "xcb" here, while a name without a colon is compared
    // whole.
    return platform.empty() || platform == "xcb";
}

std::string displayToOpen(const CommandLine& line, const char* displayVariable)
{
    // The option replaces the variable even when its value is an empty word.
    return line.qtOptionValue("-display").value_or(displayVariable ? displayVariable : "");
}

std::string missingDisplayText(const std::string& programName, const std::string& name)
{
    return programName + ": cannot open the X display \"" + name + "\" (is DISPLAY set?)";
}

}  // namespace nuvolar::app
