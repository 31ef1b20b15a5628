/*
 * Starts real processes to test the launcher. A recorder program writes its arguments, working
 * directory, environment and process details to a file, and the tests compare that record with
 * what they asked for. Launches meant to fail are judged by their code, where 32 and above means
 * started, and by the reason and name that come with it. Two tests build a launcher of their own
 * from the fixture's parts with one part swapped: a GIO library that does not exist, or a spawner
 * whose every start fails. The launches of a test share one record path, so a record must be
 * consumed before the next one is awaited.
 */
#include "LauncherFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>

namespace nuvolar::testing {
namespace {
namespace fs = std::filesystem;
using platform::ShowMode;
using Words = std::vector<std::string>;

// The execute bits are what sets these two apart: 0755 has them and 0644 has none. The failure
// tests need both, since a program without them is refused with code 5.
constexpr auto kExecutable = fs::perms(0755);
constexpr auto kPlain = fs::perms(0644);

class Launcher : public LauncherFixture {
protected:
    // Launches and waits for the recorder's record; fails the test when the
    // launch fails or nothing is recorded.
    LaunchRecord launchAndRecord(const std::string& program, const std::string& parameters = {},
                                 const std::string& directory = {})
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and would
        // not compile in a function that returns a record.
        const int result = launch(program, parameters, directory);
        EXPECT_GE(result, 32) << program;
        auto got = waitForRecord(record());
        if (!got) {
            // The failure is noted but the test goes on with an empty record, so callers that use
            // `argv.at(1)` throw instead of reading past the end.
            ADD_FAILURE() << "the recorder never ran for " << program;
            return {};
        }
        // A record left behind could be taken for the next launch's, and a test with several
        // launches would then compare old arguments.
        fs::remove(record());
        return *got;
    }
};

TEST_F(Launcher, ByPathWithParametersAndDirectory)
{
    // The quotes keep "two words" together and vanish, and the two blanks before "three" separate
    // only once, so three arguments arrive after the program's own path.
    const LaunchRecord r = launchAndRecord(recorder().string(), "one 'two words'  three", work().string());
    EXPECT_EQ(r.argv, (Words{recorder().string(), "one", "two words", "three"}));
    EXPECT_EQ(r.cwd, work().string());
    EXPECT_EQ(r.environment.at("NUVOLAR_RECORD_FILE"), record().string());  // our environment, inherited
}

TEST_F(Launcher, StartsDetachedInItsOwnSessionWithNothingOfOurs)
{
    const LaunchRecord r = launchAndRecord(recorder().string());
    EXPECT_EQ(r.sid, r.pid);  // setsid: leader of a session of its own
    // Reading from the null device gives end of file at once, so a started program can't take
    // input meant for the bar.
    EXPECT_EQ(r.stdinTarget, "/dev/null");
    EXPECT_EQ(r.extraDescriptors, 0);  // no descriptor of the bar leaks in
}

TEST_F(Launcher, ByPathSearchAndByUpperCaseDosName)
{
    // In all three forms the first argument is the full path of the program found, not the name
    // that was typed. The DOS forms are matched without regard to case and without their .EXE or
    // .com ending.
    EXPECT_EQ(launchAndRecord("nvrecorder", "a").argv, (Words{recorder().string(), "a"}));
    EXPECT_EQ(launchAndRecord("NVRECORDER.EXE", "b").argv, (Words{recorder().string(), "b"}));
    EXPECT_EQ(launchAndRecord("NvRecorder.com").argv, (Words{recorder().string()}));
}

TEST_F(Launcher, WorkingDirectoryIsFoundIgnoringCaseAndItsTrailingSlashDoesNotMatter)
{
    fs::create_directories(work() / "Letters");
    // Linux tells LETTERS from Letters, so this path does not exist as written. The record must
    // show the spelling on disk, without the slash.
    const std::string upper = (work() / "LETTERS").string() + "/";
    EXPECT_EQ(launchAndRecord(recorder().string(), {}, upper).cwd, (work() / "Letters").string());
}

TEST_F(Launcher, ProgramsAliasOfWinIniRunsItsCommandWithTheParametersAfterIt)
{
    // The alias is a command line of its own, with its own quoting, and the caller's "x" goes
    // after its last word. The key CALC.EXE also serves "calc.exe" and plain "CALC".
    writeWinIni("[programs]\nCALC.EXE=nvrecorder --calculator \"with space\"\n");
    EXPECT_EQ(launchAndRecord("calc.exe", "x").argv, (Words{recorder().string(), "--calculator", "with space", "x"}));
    EXPECT_EQ(launchAndRecord("CALC").argv, (Words{recorder().string(), "--calculator", "with space"}));
}

TEST_F(Launcher, AnEmptyAliasIsNoAlias)
{
    // Taken literally, the empty value would leave nothing to run. The name is looked up as if the
    // entry were not there.
    writeWinIni("[programs]\nNVRECORDER.EXE=\n");
    EXPECT_EQ(launchAndRecord("NVRECORDER.EXE").argv, (Words{recorder().string()}));
}

TEST_F(Launcher, AliasToAMissingProgramIsFileNotFound)
{
    // The codes tell what is missing: 3 when the alias names a directory that does not exist, 2
    // when a bare name is found nowhere. The file is rewritten between the launches, so the second
    // must see the new text.
    writeWinIni("[programs]\nCALC.EXE=/nowhere/gnome-calculator\n");
    EXPECT_EQ(launch("CALC.EXE"), 3);
    writeWinIni("[programs]\nCALC.EXE=no-such-calculator\n");
    EXPECT_EQ(launch("CALC.EXE"), 2);
}

TEST_F(Launcher, ExtensionsAssociationOpensTheDocument)
{
    writeWinIni("[programs]\nWRITE.EXE=nvrecorder --writer\n"
                "[extensions]\ntxt=nvrecorder.exe ^.txt\nlog=nvrecorder\nwri=write.exe ^.wri\n");
    // The key `txt` matches the ending .TXT, and the opener gets the path as it is on disk: the
    // `^.txt` of the entry does not turn Letter.TXT into Letter.txt.
    const fs::path letter = makeFile("Letter.TXT", "hello\n", kPlain);
    EXPECT_EQ(launchAndRecord(letter.string()).argv, (Words{recorder().string(), letter.string()}));
    // A plain program name gets the document as its argument.
    const fs::path log = makeFile("run.log", "x\n", kPlain);
    EXPECT_EQ(launchAndRecord(log.string()).argv, (Words{recorder().string(), log.string()}));
    // The association's program goes through [programs] like any other.
    const fs::path doc = makeFile("memo.wri", "x\n", kPlain);
    EXPECT_EQ(launchAndRecord(doc.string()).argv, (Words{recorder().string(), "--writer", doc.string()}));
}

// The message then names the program that was looked for, not the letter.
TEST_F(Launcher, AMissingOpenerIsWhatTheFailureNames)
{
    writeWinIni("[extensions]\ntxt=no-such-opener ^.txt\n");
    const fs::path letter = makeFile("letter.txt", "hello\n", kPlain);
    const platform::LaunchResult result = launchResult(letter.string());
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.reason, "No such file or directory");
    // `failedName` is filled here because the caller never typed the opener's name. When the
    // requested program itself fails, the name stays empty, as the failure table below checks.
    EXPECT_EQ(result.failed, platform::LaunchResult::Failed::OpeningProgram);
    EXPECT_EQ(result.failedName, "no-such-opener");
}

TEST_F(Launcher, ABareDocumentNameIsFoundInTheWorkingDirectory)
{
    writeWinIni("[extensions]\ntxt=nvrecorder ^.txt\n");
    const fs::path letter = makeFile("readme.txt", "hello\n", kPlain);
    // The bare name is matched in the request's directory without regard to case, and the opener
    // receives the full path with the spelling on disk.
    EXPECT_EQ(launchAndRecord("README.TXT", {}, work().string()).argv, (Words{recorder().string(), letter.string()}));
}

TEST_F(Launcher, DesktopDefaultApplicationOpensOtherDocuments)
{
    // The test environment makes the recorder the default for text/plain.
    const fs::path note = makeFile("note.txt", "plain text\n", kPlain);
    const Words argv = launchAndRecord(note.string()).argv;
    // The document stands between the fixed words of the application's command, so the words after
    // it must survive too.
    EXPECT_EQ(argv, (Words{recorderProgram().string(), "--opened", note.string(), "--name", "Recorder"}));
}

// Without GIO the desktop knows no default application: such a document
// is one that nothing opens, while WIN.INI's associations still work.
TEST_F(Launcher, WithoutGioOnlyWinIniAssociationsOpenDocuments)
{
    platform::GioLibrary missing("libnuvolar-absent-gio.so.0");
    platform::LinuxLauncher launcher(files_, help_, spawner_, minimizer_, missing);
    const fs::path note = makeFile("note.txt", "plain text\n", kPlain);
    // Code 31 means that nothing opens the document. A missing library must end in this ordinary
    // answer, with the library's name kept in `error()`.
    EXPECT_EQ(launcher.shellExecute({note.string(), {}, {}, ShowMode::Normal, {}}).code, 31);
    EXPECT_NE(missing.error().find("libnuvolar-absent-gio.so.0"), std::string::npos) << missing.error();

    // The association is written after the launcher was built and has already failed once on this
    // document, so WIN.INI must not be remembered from before.
    writeWinIni("[extensions]\ntxt=nvrecorder ^.txt\n");
    EXPECT_GE(launcher.shellExecute({note.string(), {}, {}, ShowMode::Normal, {}}).code, 32);
    const auto got = waitForRecord(record());
    // Fatal, because the record is dereferenced on the next line.
    ASSERT_TRUE(got) << "the recorder never ran";
    EXPECT_EQ(got->argv, (Words{recorder().string(), note.string()}));
}

TEST_F(Launcher, ExecutableBitsOnADocumentWithAnAssociationStillOpenIt)
{
    // FAT file systems keep no execute bits, and Linux commonly shows every file on them as
    // executable. The association therefore has to win over the bits, or a text file would be run
    // as a program.
    const fs::path note = makeFile("fat-media.txt", "plain text\n", kExecutable);
    EXPECT_EQ(launchAndRecord(note.string()).argv.at(1), "--opened");
}

// One row of the failure table. `what` only labels the trace, and `failed` defaults to the
// program, so just the two rows about the working directory set it.
struct FailureCase {
    const char* what;
    std::string program;
    std::string directory;
    int code;
    std::string reason;
    platform::LaunchResult::Failed failed = platform::LaunchResult::Failed::Program;
};

TEST_F(Launcher, FailuresGiveTheClassicCodesAndTheSystemsReasons)
{
    // The literal is split after \x7f because E is a hexadecimal digit and would be read as part
    // of the escape. With the zeros the file has 4 + 60 = 64 bytes, the size of a 64-bit ELF
    // header.
    makeFile("noperm",
             std::string("\x7f"
                         "ELF",
                         4) +
                 std::string(60, '\0'),
             kPlain);
    fs::copy_file(recorder(), work() / "copied-without-x");
    // `copy_file` carries the permissions over, so the execute bits have to be taken away by hand.
    fs::permissions(work() / "copied-without-x", kPlain);
    // Executable but in no format the kernel knows, so the start itself fails. The file also
    // serves as the working directory that is no directory.
    makeFile("junk", "this is no program\n", kExecutable);
    // The length is given because the data holds a zero byte: without it the string would end
    // after five of the seven bytes.
    makeFile("data.zzq", std::string("\x01\x02\x03\xff\xfe\x00\x10", 7), kPlain);
    // Its first line marks it as a program, so the answer is 5 for the missing permission, not 31
    // as for a document without an opener.
    makeFile("script-no-x", "#!/bin/sh\nexit 0\n", kPlain);
    const std::string w = work().string();
    constexpr const char* kMissing = "No such file or directory";
    constexpr auto kDirectory = platform::LaunchResult::Failed::Directory;
    // Code 2 means the last part of the path is missing, 3 that a directory before it is: the
    // absent file in the existing work directory gives 2, /no/such/dir/prog gives 3. A bad working
    // directory is 3 as well, and `failed` tells it from a bad program path.
    const FailureCase cases[] = {
        {"missing program", "no-such-program-at-all", {}, 2, kMissing},
        {"missing file in an existing directory", w + "/absent", {}, 2, kMissing},
        {"missing directory of the program", "/no/such/dir/prog", {}, 3, kMissing},
        {"DOS path that does not exist", "C:\\NOWHERE\\calc.exe", {}, 3, kMissing},
        {"missing working directory", recorder().string(), w + "/no-such-dir", 3, kMissing, kDirectory},
        {"working directory is a file", recorder().string(), w + "/junk", 3, "Not a directory", kDirectory},
        {"program without execute permission", w + "/copied-without-x", {}, 5, "Permission denied"},
        {"ELF header without permission", w + "/noperm", {}, 5, "Permission denied"},
        {"script without permission", w + "/script-no-x", {}, 5, "Permission denied"},
        {"not a program the kernel runs", w + "/junk", {}, 11, "Exec format error"},
        {"document nothing opens", w + "/data.zzq", {}, 31, "No application is set to open this type of file"},
        {"empty program", "", {}, 2, kMissing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::LaunchResult result = launchResult(c.program, {}, c.directory);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.reason, c.reason) << "strerror's text for the failure";
        EXPECT_EQ(result.failed, c.failed);
        EXPECT_EQ(result.failedName, c.failed == kDirectory ? c.directory : std::string());
    }
    // Nothing in the loop removes a record, so this one check covers all the rows.
    EXPECT_FALSE(fs::exists(record())) << "a failed launch ran something";
}

// Stands in for the start itself: runs `between` (what happens after the
// launcher's checks and before the start), then fails with `error`.
class FailingSpawner : public platform::ProgramSpawner {
public:
    // May be left empty. `spawn` tests it first, since calling an empty std::function throws.
    std::function<void()> between;
    int error = ENOENT;
    std::vector<platform::SpawnCommand> calls;
    platform::SpawnOutcome spawn(const platform::SpawnCommand& command) override
    {
        // Stored before `between` runs, so the list shows the command as the launcher built it,
        // whatever the callback then changes.
        calls.push_back(command);
        if (between) between();
        return {-1, error};
    }
};

// A working directory that goes away between the check and the start is
// "path not found", not the "file not found" the failed start alone says.
TEST_F(Launcher, AWorkingDirectoryThatVanishesBeforeTheStartIsPathNotFound)
{
    FailingSpawner spawner;
    platform::LinuxLauncher launcher(files_, help_, spawner, minimizer_, gio_);
    const fs::path doomed = work() / "doomed";
    struct Case {
        const char* what;
        bool removeDirectory;
        int error;
        int code;
    };
    // Only ENOENT is ambiguous, as either the program or the directory may be gone. With the
    // directory removed it becomes 3, with the directory in place it stays 2, and EACCES gives 5
    // even though the directory is gone.
    const Case cases[] = {
        {"directory removed in between", true, ENOENT, 3},
        {"directory still there: the program went", false, ENOENT, 2},
        {"directory removed, other failure", true, EACCES, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before may have removed the directory. It must exist when the launcher checks
        // it, or the launch would fail before reaching the spawner.
        fs::create_directories(doomed);
        spawner.error = c.error;
        // Capturing by reference is fine here because the callback runs inside the `shellExecute`
        // call of the same round, while `c` still exists.
        spawner.between = [&] {
            if (c.removeDirectory) fs::remove(doomed);
        };
        EXPECT_EQ(launcher.shellExecute({recorder().string(), "", doomed.string(), ShowMode::Normal, {}}).code, c.code);
    }
    // Three rows and three calls: each launch got past the checks and was tried once. Fatal,
    // because the list is indexed next.
    ASSERT_EQ(spawner.calls.size(), 3u);
    EXPECT_EQ(spawner.calls[0].directory, doomed.string());
    EXPECT_EQ(spawner.calls[0].executable, recorder().string());
}

TEST_F(Launcher, ParametersNeverReachAShell)
{
    const fs::path marker = scratch_ / "shell-ran";
    // Split at blanks, this is 13 words, and the program's path makes 14 arguments. The first two
    // are `$(touch` and the marker's path with a closing bracket, so the lone semicolon is
    // argument 3.
    const std::string parameters = "$(touch " + marker.string() + ") ; touch " + marker.string() + " `touch " +
                                   marker.string() + "` | tee " + marker.string() + " && touch " + marker.string();
    const LaunchRecord r = launchAndRecord(recorder().string(), parameters);
    EXPECT_EQ(r.argv.at(1), "$(touch");
    EXPECT_EQ(r.argv.at(3), ";");
    EXPECT_EQ(r.argv.size(), 14u);
    // A shell would have run the substitutions before starting the recorder, so with the record in
    // hand the marker would already exist.
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(Launcher, OddCommandLinesArriveWordForWord)
{
    // A quote that is never closed runs to the end of the line: `"b c` becomes one word. The lone
    // apostrophe in "it's" opens a quote in the same way and is dropped.
    EXPECT_EQ(launchAndRecord(recorder().string(), "a \"b c").argv, (Words{recorder().string(), "a", "b c"}));
    EXPECT_EQ(launchAndRecord(recorder().string(), "it's").argv, (Words{recorder().string(), "its"}));
    EXPECT_EQ(launchAndRecord(recorder().string(), "Grüße \"日本 語\" Ünï").argv,
              (Words{recorder().string(), "Grüße", "日本 語", "Ünï"}));
    const std::string longWord(254, 'w');
    EXPECT_EQ(launchAndRecord(recorder().string(), longWord).argv.at(1), longWord);
}

TEST_F(Launcher, NonAsciiProgramAndDirectoryNames)
{
    fs::create_directories(work() / "Dokumente für Jürgen");
    fs::copy_file(recorder(), bin() / "zähler");
    const LaunchRecord r = launchAndRecord("zähler", {}, (work() / "Dokumente für Jürgen").string());
    EXPECT_EQ(r.argv.at(0), (bin() / "zähler").string());
    EXPECT_EQ(r.cwd, (work() / "Dokumente für Jürgen").string());
}

TEST_F(Launcher, EndedProgramsAreCollectedNotLeftAsZombies)
{
    for (int i = 0; i < 5; ++i) launchAndRecord(recorder().string(), std::to_string(i));
    // A program writes its record before it ends, so the last ones may still be running here. The
    // loop pumps events in steps of 20 ms until no zombie is left, for five seconds at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!zombieChildren().empty() && std::chrono::steady_clock::now() < deadline)
        pumpEvents(std::chrono::milliseconds(20));
    EXPECT_TRUE(zombieChildren().empty());
    EXPECT_EQ(reaper_.pending(), 0u);
}

TEST_F(Launcher, HelpFilesOpenInTheHelpViewer)
{
    const fs::path other = makeFile("Other.Hlp", "help", kPlain);
    EXPECT_GE(launch(other.string()), 32);
    // The bar's own help file, under whatever directory its entry names.
    EXPECT_GE(launch("C:\\WINDOWS\\NUVOLAR.HLP"), 32);
    // A missing help file is refused before the viewer is asked, so three launches leave only two
    // requests.
    EXPECT_EQ(launch((work() / "missing.hlp").string()), 2);
    ASSERT_EQ(help_.requests().size(), 2u);
    EXPECT_EQ(help_.requests()[0].helpFile, other.string());
    EXPECT_EQ(help_.requests()[1].helpFile, files().helpFile());
    EXPECT_TRUE(help_.requests()[1].contents);
}

TEST_F(Launcher, MinimizedWithoutADisplayStillStartsTheProgram)
{
    // Launched directly because `launchAndRecord` takes no show mode. Minimizing cannot work
    // without a display, but that must not turn the start into a failure.
    EXPECT_GE(launch(recorder().string(), {}, {}, ShowMode::Minimized), 32);
    EXPECT_TRUE(waitForRecord(record()).has_value());
}

}  // namespace
}  // namespace nuvolar::testing
