#pragma once

#include <string>
#include <utility>

namespace nuvolar::platform {

// Outcome of a file operation. A failure carries a message that names the
// file, ready to be shown to a user or printed by a tool. A success may
// carry a notice: something the operation did besides its work that the
// user should hear of (a file's permissions tightened, say).
class IoResult {
public:
    static IoResult success() { return IoResult(true, {}); }
    static IoResult failure(std::string message) { return IoResult(false, std::move(message)); }
    static IoResult successWithNotice(std::string notice)
    {
        IoResult result(true, {});
        result.notice_ = std::move(notice);
        return result;
    }

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& message() const { return message_; }
    const std::string& notice() const { return notice_; }

private:
    IoResult(bool ok, std::string message) : ok_(ok), message_(std::move(message)) {}
    bool ok_;
    std::string message_;
    std::string notice_;
};

}  // namespace nuvolar::platform
