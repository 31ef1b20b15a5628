#pragma once

#include "components/BarWindow.h"

#include <QCloseEvent>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace nuvolar::app::testing {

// A stand-in for the bar form: a plain window whose close runs the close
// query a test gives it, as the bar form runs its own, and which records
// what the bar's commands ask of the bar.
class FakeBarWindow : public components::BarWindow {
public:
    class Form : public QWidget {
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

    FakeBarWindow() { window.setObjectName("bar"); }

    void holdShown() override { ++holdShownCount; }
    void slideIn() override { ++slideInCount; }
    void layOut() override { ++layoutCount; }
    QWidget* form() override { return &window; }
    int barTop() const override { return top; }
    int passwordAnswer() const override { return tag; }
    void setPasswordAnswer(int value) override
    {
        tag = value;
        tagHistory.push_back(value);
    }
    std::string reminderCaption() const override { return caption; }
    void setReminderCaption(const std::string& text) override { caption = text; }
    void setReminderColors(std::uint32_t background, std::uint32_t text) override
    {
        remBackground = background;
        remText = text;
    }
    void repaintReminderNow() override { ++remRepaints; }
    void setBusyCursor(bool busy) override { busyCursor.push_back(busy); }

    Form window;
    int top = 453;
    int tag = 0;
    std::vector<int> tagHistory;
    int holdShownCount = 0;
    int slideInCount = 0;
    int layoutCount = 0;
    std::string caption;
    std::uint32_t remBackground = 0;
    std::uint32_t remText = 0;
    int remRepaints = 0;
    std::vector<bool> busyCursor;
};

}  // namespace nuvolar::app::testing
