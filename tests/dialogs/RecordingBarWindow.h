/*
 * Implements the bar window interface without any widget, so that a test can run commands against
 * it and then inspect the result. Setters store their values in public members, which the getters
 * read back, and most actions also append a line to the shared log. Comparing the whole log checks
 * both which calls came and their order.
 */
#pragma once

#include "components/BarWindow.h"
#include "config/ColorValue.h"

#include <cstdint>
#include <string>
#include <vector>

namespace nuvolar::dialogs::testing {

// A stand-in for the bar form that keeps what the commands change (Tag,
// the reminder panel) and writes the calls into `log`, in order.
class RecordingBarWindow : public components::BarWindow {
public:
    std::vector<std::string> log;
    int holdShownCount = 0;
    int tag = 0;
    std::string caption;
    std::uint32_t background = config::colors::clYellow;
    std::uint32_t textColor = config::colors::clBlue;

    void holdShown() override
    {
        ++holdShownCount;
        log.push_back("holdShown");
    }
    void slideIn() override { log.push_back("slideIn"); }
    void layOut() override { log.push_back("layOut"); }
    QWidget* form() override { return nullptr; }
    int barTop() const override { return 450; }
    int passwordAnswer() const override { return tag; }
    // Changes the tag without a log line, so tests check this value through the member.
    void setPasswordAnswer(int value) override { tag = value; }
    std::string reminderCaption() const override { return caption; }
    void setReminderCaption(const std::string& value) override
    {
        caption = value;
        log.push_back("caption " + value);
    }
    void setReminderColors(std::uint32_t back, std::uint32_t text) override
    {
        background = back;
        textColor = text;
        // Colors are logged by name where they have one, for example "colors clYellow clBlue".
        log.push_back("colors " + config::colorToString(back) + " " + config::colorToString(text));
    }
    void repaintReminderNow() override { log.push_back("paint"); }
    void setBusyCursor(bool busy) override { log.push_back(busy ? "cursor busy" : "cursor normal"); }
};

}  // namespace nuvolar::dialogs::testing
