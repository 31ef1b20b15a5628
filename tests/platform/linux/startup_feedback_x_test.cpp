// The launch feedback on a virtual X server of the test's own: the test
// listens on the root window as a window manager would, reads the messages
// the launcher sends, and answers as a started program would.
#include "LauncherFixture.h"
#include "XTestHelpers.h"
#include "XvfbServer.h"

#include "platform/linux/XStartupFeedback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace nuvolar::testing {
namespace {

using namespace std::chrono_literals;

// The fixture plays everyone around the launcher: it selects events on the root window, so
// nextMessage can read what is broadcast there, and sendAsProgram broadcasts from a plain window.
// Both use the same connection, so what the test sends as a program comes back to nextMessage as
// well and has to be read in its turn. ended_ counts the end callbacks that the tests hand to
// begin.
class StartupFeedbackOnX : public LauncherOnXvfb {
protected:
    void SetUp() override
    {
        if (!XvfbServer::installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(xvfb.running());
        xcb_connection_t* c = xvfb.connection();
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        // Startup messages are sent to whoever selects property changes on the root window;
        // without this mask the server would deliver none of them here.
        ASSERT_EQ(xcb_request_check(c, xcb_change_window_attributes_checked(c, xvfb.root(), XCB_CW_EVENT_MASK, &mask)),
                  nullptr);
        begin_ = xvfb.atom("_NET_STARTUP_INFO_BEGIN");
        more_ = xvfb.atom("_NET_STARTUP_INFO");
    }

    // The next whole startup message on the root window, put together from
    // its pieces here, apart from the code under test.
    std::string nextMessage(std::chrono::milliseconds timeout = 5s)
    {
        std::string text;
        bool started = false;
        // The wait's result is not looked at: after a time-out the caller gets what has been
        // gathered so far, which is "" when no message began. The check that nothing more is sent
        // relies on that.
        waitForEvent(
            xvfb.connection(),
            [&](const xcb_generic_event_t& e) {
                // The server sets the top bit of the type of an event made with SendEvent, and
                // these messages are made that way, so the bit is masked off before comparing.
                if ((e.response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
                const auto& m = reinterpret_cast<const xcb_client_message_event_t&>(e);
                if (m.format != 8 || (m.type != begin_ && m.type != more_)) return false;
                // A first piece always starts the text afresh, and later pieces seen before one
                // are passed over, so the result never begins in the middle of a message.
                if (m.type == begin_) {
                    started = true;
                    text.clear();
                }
                if (!started) return false;
                const char* data = reinterpret_cast<const char*>(m.data.data8);
                // A piece holds 20 bytes and has no terminator when it is full, hence strnlen.
                // Fewer than 20 means the end was in this piece: 45 characters come as 20, 20 and
                // 5, while exactly 40 need a third piece of length 0.
                const std::size_t length = strnlen(data, 20);
                text.append(data, length);
                return length < 20;
            },
            timeout);
        return text;
    }

    // Sends a message as a started program does, from a window of its own.
    void sendAsProgram(const std::string& message)
    {
        xcb_connection_t* c = xvfb.connection();
        const xcb_window_t window = createWindow(xvfb, "program", false);
        std::string bytes = message;
        // The terminator is part of what is sent, so the reader can tell the end. "remove:
        // ID=somebody-else" is 24 characters, 25 bytes with it, and goes out as pieces of 20 and
        // 5.
        bytes.push_back('\0');
        for (std::size_t at = 0; at < bytes.size(); at += 20) {
            // Zeroed anew for each piece, so the unused tail of the last one holds no bytes of the
            // piece before.
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 8;
            event.window = window;
            event.type = at == 0 ? begin_ : more_;
            std::memcpy(event.data.data8, bytes.data() + at, std::min<std::size_t>(20, bytes.size() - at));
            xcb_send_event(c, 0, xvfb.root(), XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char*>(&event));
        }
        xcb_flush(c);
    }

    xcb_atom_t begin_ = 0;
    xcb_atom_t more_ = 0;
    int ended_ = 0;
};

TEST_F(StartupFeedbackOnX, TheNewMessageGoesToTheRootAndTheIdToTheProgram)
{
    platform::XStartupFeedback feedback(xvfb.display());
    ::setenv("DESKTOP_STARTUP_ID", "left-over-from-our-own-start", 1);
    const std::string id = feedback.begin({"Text \"Pad\" Editor", "nvrecorder", "text-pad"}, [this] { ++ended_; });
    ASSERT_FALSE(id.empty());
    const std::regex shape("nuvolar-" + std::to_string(::getpid()) + "-[0-9]+_TIME[1-9][0-9]*");
    EXPECT_TRUE(std::regex_match(id, shape)) << id << ": the time is the server's, never 0";

    const int started =
        launcher_
            .shellExecute({recorder().string(), "", {}, platform::ShowMode::Normal, {"DESKTOP_STARTUP_ID=" + id}})
            .code;
    ::unsetenv("DESKTOP_STARTUP_ID");
    // The variable is unset before this check, because a failing ASSERT leaves the test at once
    // and would let the old id leak into later tests.
    ASSERT_GE(started, 32);
    // A name with spaces goes in quotes with its own quotes escaped by a backslash, while the
    // plain words after it go without.
    EXPECT_EQ(nextMessage(),
              "new: ID=" + id + " NAME=\"Text \\\"Pad\\\" Editor\" SCREEN=0 BIN=nvrecorder WMCLASS=text-pad");

    const std::optional<LaunchRecord> record = waitForRecord(this->record());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->environment.at("DESKTOP_STARTUP_ID"), id) << "ours is replaced, not added to";
    EXPECT_EQ(record->environment.at("NUVOLAR_RECORD_FILE"), this->record().string()) << "the rest is ours";
    EXPECT_EQ(record->environment.at("PATH"), std::getenv("PATH"));
    // The recorder never sends a remove message, so the startup is still open although the program
    // has run.
    EXPECT_EQ(feedback.pending(), 1u);
    EXPECT_EQ(ended_, 0);

    // A second launch, without feedback, gets no id of its own.
    std::filesystem::remove(this->record());
    ASSERT_GE(launcher_.shellExecute({recorder().string(), "", {}, platform::ShowMode::Normal, {}}).code, 32);
    // The first launch's record was deleted before this launch, so the one read here can only be
    // the second's.
    const std::optional<LaunchRecord> plain = waitForRecord(this->record());
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->environment.contains("DESKTOP_STARTUP_ID"));
}

TEST_F(StartupFeedbackOnX, TheProgramsRemoveMessageEndsTheStartupQuietly)
{
    platform::XStartupFeedback feedback(xvfb.display());
    const std::string id = feedback.begin({"Mines", "mines", ""}, [this] { ++ended_; });
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(nextMessage(), "new: ID=" + id + " NAME=Mines SCREEN=0 BIN=mines") << "no WMCLASS when it has none";

    sendAsProgram("remove: ID=somebody-else");
    // The id in quotes must match the bare one given out by begin; the foreign id sent just before
    // it must not end this startup.
    sendAsProgram("remove: ID=\"" + id + "\"");
    EXPECT_TRUE(eventually([&] { return ended_ == 1; }, 5s));
    EXPECT_EQ(feedback.pending(), 0u);
    EXPECT_EQ(nextMessage(), "remove: ID=somebody-else");
    EXPECT_EQ(nextMessage(), "remove: ID=\"" + id + "\"");
    EXPECT_EQ(nextMessage(500ms), "") << "the launcher sends no remove of its own";
}

TEST_F(StartupFeedbackOnX, AStartupNobodyEndsIsRemovedAfterTheTimeOutAndACancelAtOnce)
{
    platform::XStartupFeedback feedback(xvfb.display(), 300ms);
    const std::string late = feedback.begin({"Silent", "silent", ""}, [this] { ++ended_; });
    const std::string failed = feedback.begin({"Broken", "broken", ""}, [this] { ++ended_; });
    ASSERT_NE(late, failed) << "every launch has an id of its own";
    // Searching backwards from position 0 can only match at the very start, so 0 means the message
    // has this prefix. The space after the id keeps a longer id from passing.
    EXPECT_EQ(nextMessage().rfind("new: ID=" + late + " ", 0), 0u);
    EXPECT_EQ(nextMessage().rfind("new: ID=" + failed + " ", 0), 0u);

    feedback.cancel(failed);
    // Checked without waiting: cancel runs the callback before it returns. The other startup stays
    // open until its 300 ms are over.
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(nextMessage(), "remove: ID=" + failed);
    EXPECT_EQ(nextMessage(), "remove: ID=" + late);
    EXPECT_EQ(ended_, 2);
    EXPECT_EQ(feedback.pending(), 0u);
}

TEST(StartupFeedbackWithoutDisplay, GivesNoIdAndNeverEnds)
{
    int ended = 0;
    platform::XStartupFeedback feedback(":59999");
    EXPECT_EQ(feedback.begin({"Calc", "calc", ""}, [&] { ++ended; }), "");
    feedback.cancel("");
    // Runs whatever may have been queued, so a callback posted for later would show in the count
    // below.
    deliverPostedEvents();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(feedback.pending(), 0u);
}

}  // namespace
}  // namespace nuvolar::testing
