#include "CfgCommands.h"

#include "ShowCommand.h"
#include "config/CheckKey.h"
#include "config/ConfigFile.h"
#include "config/ScrambledProfile.h"
#include "config/Scrambler.h"
#include "platform/AtomicFile.h"
#include "platform/FileInUse.h"
#include "platform/ProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <system_error>

namespace nuvolar::tools {

namespace {

using config::ScrambleDirection;
using platform::IoResult;

constexpr int kDone = 0;
constexpr int kFileError = 1;
constexpr int kUsageError = 2;

const char* const kUsage = "usage: nuvolar-cfg [--plain] [--] COMMAND ARGS...\n"
                           "\n"
                           "Configuration (.cfg) and settings (.ini) files of Nuvolar are stored scrambled.\n"
                           "\n"
                           "  scramble IN OUT            write the scrambled form of plain file IN to OUT\n"
                           "  unscramble IN OUT          write the plain text of scrambled file IN to OUT\n"
                           "  cat FILE                   print the plain text of scrambled FILE\n"
                           "  get FILE SECTION KEY [DEFAULT]\n"
                           "                             print one value (DEFAULT, or nothing, when missing)\n"
                           "  set FILE SECTION KEY VALUE change or add one value; FILE is created if missing\n"
                           "  show FILE                  a readable summary of a configuration\n"
                           "  check FILE                 whether a configuration is whole (its check key)\n"
                           "\n"
                           "  --plain                    FILE is plain INI text, not scrambled\n"
                           "  --help                     this text\n"
                           "  --                         the arguments that follow are no options\n"
                           "\n"
                           "A file that cannot be written completely is left as it was. Only regular\n"
                           "files are written; a symbolic link is followed and stays a link. set gives\n"
                           "a configuration a new check key, scramble renews the key its text has. A\n"
                           "file holding the master password's check value is made private to its owner.\n";

// `operands` holds the words after the command in order, without the options: for `--plain get
// f.ini boot shell` it is f.ini, boot, shell.
struct Invocation {
    bool plain = false;
    std::string command;
    std::vector<std::string> operands;
};

struct Streams {
    std::ostream& out;
    std::ostream& err;
};

// Returns the exit code so that a handler can report and leave in one statement; usage() does the
// same for mistakes in the command line.
int fail(const Streams& io, const std::string& message)
{
    io.err << "nuvolar-cfg: " << message << '\n';
    return kFileError;
}

int usage(const Streams& io, const std::string& message)
{
    io.err << "nuvolar-cfg: " << message << " (see nuvolar-cfg --help)\n";
    return kUsageError;
}

// The error_code overload does not throw; a path that cannot be examined counts as missing.
bool exists(const std::string& name)
{
    std::error_code error;
    return std::filesystem::exists(name, error);
}

// The plain INI text of FILE, unscrambled unless --plain.
IoResult readPlainText(const Invocation& call, const std::string& file, std::string& text)
{
    if (!exists(file)) {
        return IoResult::failure("cannot read " + file + ": No such file or directory");
    }
    IoResult read = platform::readWholeFile(file, text);
    // `text` is plain only when the result is good: after a failed read it is not unscrambled, and
    // the callers drop it.
    if (read && !call.plain) {
        config::scrambleBuffer(text, ScrambleDirection::Unscramble);
    }
    return read;
}

// Writes `bytes` (scrambled already, or plain) to `file`; a text that holds
// the master password's check value is written private to its owner. A
// running bar marks the file it uses; it is looked for before the write,
// which puts a new, unmarked file in place.
int writeOut(const Streams& io, const std::string& file, const std::string& bytes, bool secret)
{
    const bool barUsesIt = platform::markedInUse(file);
    platform::AtomicWriteOptions options;
    options.secret = secret;
    const IoResult written = platform::writeFileAtomically(file, bytes, options);
    if (!written) {
        return fail(io, written.message());
    }
    if (!written.notice().empty()) {
        io.err << "nuvolar-cfg: " << written.notice() << '\n';
    }
    if (barUsesIt) {
        io.err << "nuvolar-cfg: warning: a running Nuvolar uses " << file
               << "; it loads the change at once, or asks first when it has changes of its own\n";
    }
    return kDone;
}

// A configuration's text with a new check key; any other text as it is.
void sealIfConfiguration(std::string& text, const platform::ProfileFile& profile)
{
    if (!profile.hasSection("info")) {
        return;
    }
    platform::ProfileFile sealed = platform::ProfileFile::parse(text);
    config::sealProfile(sealed);
    text = sealed.text();
}

int writePlainText(const Invocation& call, const Streams& io, const std::string& file,
                   const platform::ProfileFile& profile)
{
    std::string text = profile.text();
    sealIfConfiguration(text, profile);
    if (!call.plain) {
        config::scrambleBuffer(text, ScrambleDirection::Scramble);
    }
    return writeOut(io, file, text, config::holdsMasterPassword(profile));
}

// Reading and writing one file at once would read what the write replaces
// (and scramble it twice); the names may differ and still be one file.
bool sameFile(const std::string& in, const std::string& out)
{
    std::error_code error;
    return std::filesystem::equivalent(in, out, error);
}

int copyCommand(const Invocation& call, const Streams& io, ScrambleDirection direction)
{
    const std::string& in = call.operands[0];
    const std::string& out = call.operands[1];
    if (!exists(in)) {
        return fail(io, "cannot read " + in + ": No such file or directory");
    }
    if (sameFile(in, out)) {
        return fail(io, "cannot write " + out + ": it is " + in + " itself, which is being read");
    }
    std::string bytes;
    if (IoResult read = platform::readWholeFile(in, bytes); !read) {
        return fail(io, read.message());
    }
    if (direction == ScrambleDirection::Unscramble) {
        config::scrambleBuffer(bytes, ScrambleDirection::Unscramble);
    }
    const auto profile = platform::ProfileFile::parse(bytes);
    if (direction == ScrambleDirection::Scramble) {
        // Scrambling copies the bytes as they are; only a check key, which
        // a hand edit of the plain text leaves wrong, is written anew.
        if (profile.contains("info", config::kCheckKey)) sealIfConfiguration(bytes, profile);
        config::scrambleBuffer(bytes, ScrambleDirection::Scramble);
    }
    return writeOut(io, out, bytes, config::holdsMasterPassword(profile));
}

int catCommand(const Invocation& call, const Streams& io)
{
    std::string text;
    if (IoResult read = readPlainText(call, call.operands[0], text); !read) {
        return fail(io, read.message());
    }
    io.out << text;
    return kDone;
}

// A missing key is not an error: the fallback, or an empty line, is printed and the exit code
// stays 0.
int getCommand(const Invocation& call, const Streams& io)
{
    std::string text;
    if (IoResult read = readPlainText(call, call.operands[0], text); !read) {
        return fail(io, read.message());
    }
    const auto profile = platform::ProfileFile::parse(text);
    // `get` accepts three or four operands, so operands[3] exists only when DEFAULT was given.
    const std::string fallback = call.operands.size() > 3 ? call.operands[3] : std::string{};
    io.out << profile.get(call.operands[1], call.operands[2], fallback) << '\n';
    return kDone;
}

int setCommand(const Invocation& call, const Streams& io)
{
    const std::string& file = call.operands[0];
    std::string text;
    if (exists(file)) {
        if (IoResult read = readPlainText(call, file, text); !read) {
            return fail(io, read.message());
        }
    }
    auto profile = platform::ProfileFile::parse(text);
    const std::string& section = call.operands[1];
    const std::string& key = call.operands[2];
    // What the file could not give back is refused rather than dropped.
    if (!platform::ProfileFile::isWritableSectionName(section)) {
        return usage(io, "a section name cannot hold ']' or a line break: " + section);
    }
    if (!platform::ProfileFile::isWritableKey(key)) {
        return usage(io, "a key cannot be empty, start with '[' or hold '=' or a line break: " + key);
    }
    profile.set(section, key, call.operands[3]);
    return writePlainText(call, io, file, profile);
}

int checkCommand(const Invocation& call, const Streams& io)
{
    const std::string& file = call.operands[0];
    std::string text;
    if (IoResult read = readPlainText(call, file, text); !read) {
        return fail(io, read.message());
    }
    auto profile = platform::ProfileFile::parse(text);
    switch (config::checkAndRemoveCheckKey(text, profile)) {
    case config::CheckResult::Whole: io.out << file << ": whole\n"; return kDone;
    case config::CheckResult::Unchecked: io.out << file << ": no check key to compare\n"; return kDone;
    case config::CheckResult::Damaged: break;
    }
    return fail(io, config::ConfigFile::damagedMessage(file));
}

int showCommand(const Invocation& call, const Streams& io)
{
    return runShowCommand(call.operands[0], call.plain, io.out, io.err);
}

struct Command {
    const char* name;
    std::size_t minOperands;
    std::size_t maxOperands;
    std::function<int(const Invocation&, const Streams&)> run;
};

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"scramble", 2, 2, [](auto& c, auto& io) { return copyCommand(c, io, ScrambleDirection::Scramble); }},
        {"unscramble", 2, 2, [](auto& c, auto& io) { return copyCommand(c, io, ScrambleDirection::Unscramble); }},
        {"cat", 1, 1, catCommand},
        {"get", 3, 4, getCommand},
        {"set", 4, 4, setCommand},
        {"show", 1, 1, showCommand},
        {"check", 1, 1, checkCommand},
    };
    return table;
}

}  // namespace

int runCfg(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const Streams io{out, err};
    Invocation call;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // After "--" a word is the command if there is none yet, otherwise an operand, whatever it
        // looks like. A second "--" therefore counts as an ordinary word.
        if (optionsEnded) {
            (call.command.empty() ? call.command : call.operands.emplace_back()) = arg;
            continue;
        }
        // These options are recognised both before and after the command word, and --help ends the
        // parse at once without looking at the rest.
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kDone;
        } else if (arg == "--plain") {
            call.plain = true;
        } else if (arg.size() > 1 && arg[0] == '-' && call.command.empty()) {
            // Applies only ahead of the command: in `set f opt k -5` the -5 is an operand. A lone
            // "-" is not taken as an option either.
            return usage(io, "unknown option " + arg);
        } else if (call.command.empty()) {
            call.command = arg;
        } else {
            call.operands.push_back(arg);
        }
    }
    if (call.command.empty()) {
        return usage(io, "no command given");
    }
    const auto& table = commands();
    const auto command =
        std::find_if(table.begin(), table.end(), [&](const Command& c) { return c.name == call.command; });
    if (command == table.end()) {
        return usage(io, "unknown command " + call.command);
    }
    // For example, `get f opt` has 2 operands against a minimum of 3 and ends here with exit code
    // 2, before the file is opened.
    if (call.operands.size() < command->minOperands || call.operands.size() > command->maxOperands) {
        return usage(io, "wrong number of arguments for " + call.command);
    }
    return command->run(call, io);
}

}  // namespace nuvolar::tools
