#pragma once

#include "components/BarWindow.h"
#include "config/ColorValue.h"

#include <QCloseEvent>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace nuvolar::fakes {

// A stand-in for the bar for tests of the bar's commands. It keeps what the
// commands change (the reminder panel, the cursor, the
// title hint, the shutdown button) and writes the calls that show on the
// screen into `log`, in order, so a test can check both the end state and
// the sequence. Tests may write their own lines into `log` (from a fake
// launcher, say) to see where those calls fall.
//
// `window` stands in for the bar window itself: the parent of the
// commands' menus and dialogs, and a window whose close runs the close
// query a test gives it, as the bar runs its own.
class FakeBarWindow : public components::BarWindow {
public:
    class Window : public QWidget {
    public:
        std::function<bool()> closeQuery;
        int closesAccepted = 0;

    protected:
        void closeEvent(QCloseEvent* event) override
        {
            if (closeQuery && !closeQuery()) {
                event->ignore();
                return;
            }
            ++closesAccepted;
            event->accept();
        }
    };

    // What the reminder panel showed each time it was painted at once.
    struct ReminderPaint {
        std::string caption;
        std::uint32_t background;
        std::uint32_t text;
    };

    FakeBarWindow() { window.setObjectName("bar"); }

    void holdShown() override
    {
        ++holdShownCount;
        log.push_back("holdShown");
    }
    void slideIn() override { log.push_back("slideIn"); }
    void layOut() override { log.push_back("layOut"); }
    QWidget* form() override { return &window; }
    int barTop() const override { return top; }
    int startButtonLeft() const override { return startLeft; }
    int shutdownButtonLeft() const override { return shutdownLeft; }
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
    void setTitleHint(const std::string& hint) override { titleHint = hint; }
    void setShutdownEnabled(bool enabled) override { shutdownEnabled = enabled; }
    void setBusyCursor(bool value) override
    {
        busy = value;
        busyHistory.push_back(value);
        log.push_back(value ? "cursor busy" : "cursor normal");
    }

    // The feedback hold is state only: the calls in between are logged as
    // they come, as they would show without a hold.
    void holdFeedback() override { feedbackHeld = true; }
    void showFeedback() override { feedbackHeld = false; }

    Window window;
    std::vector<std::string> log;
    std::vector<ReminderPaint> paints;
    int holdShownCount = 0;
    // The bar at its resting place on a 640 x 480 screen, with the Start
    // button and the shutdown button where its layout puts them.
    int top = 453;
    int startLeft = 6;
    int shutdownLeft = 608;
    std::string caption;
    std::uint32_t background = config::colors::clYellow;
    std::uint32_t textColor = config::colors::clBlack;
    std::string titleHint;
    bool shutdownEnabled = true;
    bool busy = false;
    std::vector<bool> busyHistory;
    bool feedbackHeld = false;
};

}  // namespace nuvolar::fakes
