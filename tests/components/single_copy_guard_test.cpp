/*
 * Checks how a program decides at start-up whether this copy must end because another is running.
 * The guard is driven through thisCopyMustEnd() with a fake instance service, which scripts
 * whether an earlier copy exists, answers or holds the files lock, and fake prompts that record
 * messages. The answer is true when this copy must end; the callback passed in is for a first
 * copy, to be run when later copies ask it to come forward. Settings and fake answers have to be
 * in place before that call.
 */
#include "components/SingleCopyGuard.h"
#include "support/QtTestApplication.h"

#include "fakes/FakeSingleInstance.h"
#include "fakes/widgets/ScriptedPrompts.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nuvolar::components {
namespace {

// The shape on top of the application's override cursor stack, or nullopt when the stack is empty.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) return std::nullopt;
    return cursor->shape();
}

class SingleCopyGuardTest : public ::testing::Test {
protected:
    // The bar's own settings: bring the old copy forward, no message.
    void useBarSettings()
    {
        guard.setActivatePrevious(true);
        guard.setDisplayMessage(false);
    }

    // Runs the guard as start-up would; the callback counts requests to come forward, so a test
    // can tell whether and how often it was run.
    bool check()
    {
        return guard.thisCopyMustEnd([this] { ++comeForwardRequests; });
    }

    fakes::FakeSingleInstance instance;
    fakes::ScriptedPrompts prompts;
    // Must stay below the two fakes: members are constructed in declaration order and destroyed in
    // reverse, so the guard is built from live objects and goes before them.
    SingleCopyGuard guard{instance, prompts};
    int comeForwardRequests = 0;
};

TEST_F(SingleCopyGuardTest, FirstCopyGoesOnAndAnswersLaterCopies)
{
    useBarSettings();
    // Message and handler are both switched on so that their silence shows they belong to second
    // copies only, not that they were unset.
    guard.setDisplayMessage(true);
    bool handlerCalled = false;
    guard.setSecondCopyHandler([&](SingleCopyGuard&, bool&) { handlerCalled = true; });

    EXPECT_FALSE(check());

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(handlerCalled);
    EXPECT_EQ(instance.activateCalls(), 0);
    ASSERT_TRUE(instance.isFirstInstance());
    EXPECT_TRUE(instance.requestActivation());
    // Asked twice because the callback must remain registered after the first request.
    EXPECT_TRUE(instance.requestActivation());
    EXPECT_EQ(comeForwardRequests, 2);
}

TEST_F(SingleCopyGuardTest, FirstCopyThatCannotBeFoundStillGoesOn)
{
    // Registration as the first copy fails, while the files lock keeps the fake's own default
    // answer.
    instance.setBecomeFirstAnswer(false);
    EXPECT_FALSE(check());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(SingleCopyGuardTest, SecondCopyWithBarSettingsActivatesTheFirstAndEndsSilently)
{
    useBarSettings();
    instance.setPreviousInstance(true);

    EXPECT_TRUE(check());

    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(instance.activateCalls(), 1);
    // The ending copy must not register itself as first, nor run its own come-forward callback.
    EXPECT_FALSE(instance.isFirstInstance());
    EXPECT_EQ(comeForwardRequests, 0);
}

TEST_F(SingleCopyGuardTest, SecondCopyIsToldWhenAsked)
{
    struct Case {
        std::string duplicateMessage;
        std::string shown;
    };
    const std::vector<Case> cases{
        {"", "This Application is already running!"},
        {"\nNuvolar is running already.\n", "\nNuvolar is running already.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duplicateMessage);
        // Fresh fakes and a fresh guard for each case, so that exactly one recorded message can be
        // expected.
        fakes::FakeSingleInstance second;
        second.setPreviousInstance(true);
        fakes::ScriptedPrompts told;
        SingleCopyGuard copy(second, told);
        copy.setDisplayMessage(true);
        copy.setDuplicateMessage(c.duplicateMessage);

        EXPECT_TRUE(copy.thisCopyMustEnd([] {}));

        // Stops the test before front() is called on an empty list.
        ASSERT_EQ(told.messages.size(), 1u);
        const Message& message = told.messages.front();
        EXPECT_EQ(message.text, c.shown);
        EXPECT_EQ(message.kind, MessageKind::Information);
        EXPECT_EQ(message.buttons, Buttons{kOk});
        EXPECT_EQ(message.helpContext, 0);
    }
}

TEST_F(SingleCopyGuardTest, HandlerMayKeepThisCopyOnlyWhenNothingWasBroughtForward)
{
    struct Case {
        const char* name;
        // The inputs are the guard's setting, whether the old copy responds, and whether the
        // handler clears its flag. Ending is the default. Clearing the flag keeps this copy unless
        // the old one really came forward: with activation on and an answer, the third case ends
        // although the handler cleared the flag, while the fourth stays because no answer came.
        bool activatePrevious;
        bool previousAnswers;
        bool handlerClears;
        bool ends;
    };
    const std::vector<Case> cases{
        {"activation off, handler keeps", false, true, true, false},
        {"activation off, handler silent", false, true, false, true},
        {"previous brought forward, handler keeps", true, true, true, true},
        {"previous not found, handler keeps", true, false, true, false},
        {"previous not found, handler silent", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeSingleInstance second;
        second.setPreviousInstance(true);
        second.setActivateAnswer(c.previousAnswers);
        fakes::ScriptedPrompts silent;
        SingleCopyGuard copy(second, silent);
        copy.setActivatePrevious(c.activatePrevious);
        // Starts false, and the sender starts null, so the checks below also fail if the handler
        // is not called at all.
        bool cameInTrue = false;
        SingleCopyGuard* sender = nullptr;
        copy.setSecondCopyHandler([&](SingleCopyGuard& from, bool& endThisInstance) {
            sender = &from;
            cameInTrue = endThisInstance;
            if (c.handlerClears) endThisInstance = false;
        });

        EXPECT_EQ(copy.thisCopyMustEnd([] {}), c.ends);

        EXPECT_TRUE(cameInTrue);
        EXPECT_EQ(sender, &copy);
        // The attempt is made once whenever the setting is on, even if the previous copy does not
        // answer.
        EXPECT_EQ(second.activateCalls(), c.activatePrevious ? 1 : 0);
        // A copy that stays is a second copy all the same: it does not take
        // over from the running one.
        EXPECT_FALSE(second.isFirstInstance());
    }
}

TEST_F(SingleCopyGuardTest, NoHandlerAndNoActivationStillEnds)
{
    instance.setPreviousInstance(true);
    EXPECT_TRUE(check());
    EXPECT_EQ(instance.activateCalls(), 0);
}

TEST_F(SingleCopyGuardTest, ArrowCursorWhileDealingWithTheOldCopyThenTheOldCursorBack)
{
    instance.setPreviousInstance(true);
    guard.setDisplayMessage(true);
    std::optional<Qt::CursorShape> during;
    std::size_t messagesBeforeHandler = 0;
    // Samples the state from inside the handler, the one moment when the temporary cursor can be
    // seen. It also shows that the message comes before the handler.
    guard.setSecondCopyHandler([&](SingleCopyGuard&, bool& endThisInstance) {
        during = overrideShape();
        messagesBeforeHandler = prompts.messages.size();
        endThisInstance = false;
    });
    // Stands for a busy cursor set during start-up; the guard must put its arrow on top and take
    // off just that one.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));

    EXPECT_FALSE(check());

    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(messagesBeforeHandler, 1u);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    // Popping the test's own cursor must empty the stack; anything left over would mean the
    // guard's pushes and pops do not balance. It also keeps the wait cursor from reaching later
    // tests.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST_F(SingleCopyGuardTest, DuplicateMessageKeepsAtMost255Characters)
{
    // The message as a second copy shows it.
    const auto shown = [](const std::string& duplicateMessage) {
        fakes::FakeSingleInstance second;
        second.setPreviousInstance(true);
        fakes::ScriptedPrompts told;
        SingleCopyGuard copy(second, told);
        copy.setDisplayMessage(true);
        copy.setDuplicateMessage(duplicateMessage);
        copy.thisCopyMustEnd([] {});
        // Returns an empty string when nothing was shown, so the comparison fails instead of
        // front() being undefined.
        return told.messages.empty() ? std::string() : told.messages.front().text;
    };
    std::string accented;
    for (int i = 0; i < 300; ++i) accented += "\xC3\xA9";  // U+00E9, two bytes each
    // The limit counts characters, not bytes: 300 two-byte characters are cut to 255, which is 510
    // bytes. A cut at 255 bytes would split the 128th character and leave invalid UTF-8.
    EXPECT_EQ(shown(accented).size(), 2u * 255u);
    EXPECT_EQ(shown(accented), accented.substr(0, 2 * 255));

    // Exactly at the limit, so nothing may be cut.
    const std::string exact(255, 'x');
    EXPECT_EQ(shown(exact), exact);
}

}  // namespace
}  // namespace nuvolar::components

namespace nuvolar::components {
namespace {

// The guard fails closed: when the running copy cannot be found, the lock
// beside the program's files still keeps a second copy off them; when
// neither can be had, the copy ends rather than run unguarded.
TEST(SingleCopyGuardLock, FailsClosedWhenTheRunningCopyCannotBeFound)
{
    struct Case {
        const char* name;
        // Whether this copy can register itself so that later copies find it. This alone is enough
        // to go on when no lock can be had, but not when another copy holds the lock.
        bool findable;
        platform::FilesLock lock;
        bool ends;
        // Zero when another copy is known to be running, which is an ordinary end; 1 when the
        // guard could not find out. Copies that go on also report 0.
        int exitCode;
        const char* message;  // nullptr: none
    };
    const Case cases[] = {
        {"findable and locked", true, platform::FilesLock::Held, false, 0, nullptr},
        {"locked only", false, platform::FilesLock::Held, false, 0, nullptr},
        {"findable, no lock to be had", true, platform::FilesLock::Unavailable, false, 0, nullptr},
        {"another holds the lock", false, platform::FilesLock::HeldByAnother, true, 0,
         "\nAnother Nuvolar is already running on this display.\n"},
        {"findable, another holds the lock", true, platform::FilesLock::HeldByAnother, true, 0,
         "\nAnother Nuvolar is already running on this display.\n"},
        {"neither", false, platform::FilesLock::Unavailable, true, 1,
         "\nNuvolar cannot tell whether another Nuvolar is running on this display, so it does not start.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fakes::FakeSingleInstance instance;
        fakes::ScriptedPrompts prompts;
        instance.setBecomeFirstAnswer(c.findable);
        instance.setFilesLock(c.lock);
        SingleCopyGuard guard(instance, prompts);
        // Message display is not switched on here, yet the lock messages are expected: they do not
        // depend on that setting.
        guard.setActivatePrevious(true);
        EXPECT_EQ(guard.thisCopyMustEnd([] {}), c.ends);
        EXPECT_EQ(guard.exitCode(), c.exitCode);
        if (c.message == nullptr) {
            EXPECT_TRUE(prompts.messages.empty());
        } else {
            // Guards the indexing below, which is undefined on an empty list.
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].text, c.message);
            EXPECT_EQ(prompts.messages[0].buttons, kOk);
        }
    }
}

}  // namespace
}  // namespace nuvolar::components
