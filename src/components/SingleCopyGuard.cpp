#include "components/SingleCopyGuard.h"

#include "components/Prompts.h"
#include "platform/SingleInstance.h"

#include <QCursor>
#include <QGuiApplication>

#include <cstdio>

namespace nuvolar::components {

namespace {

// The first `limit` characters of a UTF-8 text; a character is a lead byte
// and its continuation bytes, so a multi-byte character is never split.
std::string firstCharacters(const std::string& text, std::size_t limit)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0u) == 0x80u;
        if (continuation) continue;
        if (characters == limit) return text.substr(0, i);
        ++characters;
    }
    return text;
}

// The normal arrow while the new copy deals with the old one, and whatever
// cursor there was before afterwards, on every way out.
class ArrowCursor {
public:
    ArrowCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor)); }
    ~ArrowCursor() { QGuiApplication::restoreOverrideCursor(); }
    ArrowCursor(const ArrowCursor&) = delete;
    ArrowCursor& operator=(const ArrowCursor&) = delete;
};

}  // namespace

SingleCopyGuard::SingleCopyGuard(platform::SingleInstance& instance, Prompts& prompts)
    : instance_(instance), prompts_(prompts)
{}

void SingleCopyGuard::setDuplicateMessage(const std::string& text)
{
    duplicateMessage_ = firstCharacters(text, kMaxMessageLength);
}

bool SingleCopyGuard::thisCopyMustEnd(std::function<void()> comeForward)
{
    if (instance_.previousInstanceExists()) return handleSecondCopy();
    const bool findable = instance_.becomeFirstInstance(std::move(comeForward));
    switch (instance_.lockFiles()) {
    case platform::FilesLock::Held: return false;
    case platform::FilesLock::HeldByAnother: return endWithMessage(kAnotherRunsMessage, 0);
    case platform::FilesLock::Unavailable: break;
    }
    return findable ? false : endWithMessage(kCannotTellMessage, 1);
}

// Nobody comes forward, so the new copy tells why it ends, in a box and
// on its standard error for a start from a terminal or a script.
bool SingleCopyGuard::endWithMessage(const char* text, int exitCode)
{
    const ArrowCursor arrow;
    std::fprintf(stderr, "nuvolar: %s\n", text);
    Message message;
    message.kind = exitCode == 0 ? MessageKind::Information : MessageKind::Error;
    message.text = std::string("\n") + text + "\n";
    message.buttons = kOk;
    prompts_.message(message);
    exitCode_ = exitCode;
    return true;
}

bool SingleCopyGuard::handleSecondCopy()
{
    const ArrowCursor arrow;
    if (displayMessage_) {
        Message message;
        message.kind = MessageKind::Information;
        message.text = duplicateMessage_.empty() ? std::string(kBuiltInMessage) : duplicateMessage_;
        message.buttons = kOk;
        message.helpContext = 0;
        prompts_.message(message);
    }
    bool endThisInstance = true;
    if (secondCopyHandler_) secondCopyHandler_(*this, endThisInstance);
    // The running copy restores its window when it is minimized and raises
    // it otherwise; once it has come forward this copy has no reason to stay.
    if (activatePrevious_ && instance_.activatePrevious()) endThisInstance = true;
    return endThisInstance;
}

}  // namespace nuvolar::components
