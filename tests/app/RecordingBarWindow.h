#pragma once

#include "components/BarWindow.h"
#include "config/ColorValue.h"

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

namespace nuvolar::app::testing {

// A stand-in for the bar form: keeps the state the commands change (Tag,
// the reminder panel, the cursor) and writes every call into `log`, in
// order, so a test can check both the end state and the sequence. Tests
// may write their own lines into `log` (from a fake launcher, say) to see
// where those calls fall.
class RecordingBarWindow : public components::BarWindow {
public:
    // What the reminder panel showed each time it was painted at once.
    struct RemPaint {
        std::string caption;
        std::uint32_t background;
        std::uint32_t text;
    };

    std::vector<std::string> log;
    std::vector<RemPaint> paints;
    int holdShownCount = 0;
    int slideIns = 0;
    int layouts = 0;
    int top = 450;
    int tag = 0;
    std::string caption = "Have a nice day";
    std::uint32_t background = config::colors::clYellow;
    std::uint32_t textColor = config::colors::clBlack;
    bool busy = false;
    QWidget window;

    void holdShown() override
    {
        ++holdShownCount;
        log.push_back("holdShown");
    }
    void slideIn() override
    {
        ++slideIns;
        log.push_back("slideIn");
    }
    void layOut() override
    {
        ++layouts;
        log.push_back("layOut");
    }
    QWidget* form() override { return &window; }
    int barTop() const override { return top; }
    int passwordAnswer() const override { return tag; }
    void setPasswordAnswer(int value) override
    {
        tag = value;
        log.push_back("Tag " + std::to_string(value));
    }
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
        log.push_back("colors " + config::colorToString(back) + " " + config::colorToString(text));
    }
    void repaintReminderNow() override
    {
        paints.push_back({caption, background, textColor});
        log.push_back("paint");
    }
    void setBusyCursor(bool value) override
    {
        busy = value;
        log.push_back(value ? "cursor busy" : "cursor normal");
    }
};

}  // namespace nuvolar::app::testing
