#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace nuvolar::components {

// What the bar's commands (the Start menu, launching, the quick menus, the
// exit commands) need of the bar form TfrmMain. The form implements it;
// tests of the commands may use a recording stand-in.
class BarWindow {
public:
    virtual ~BarWindow() = default;

    // What every click that opens a menu or dialog of the bar does first:
    // stop the hide timer Tmr, KeepShown := on, SlideIn.
    virtual void holdShown() = 0;
    virtual void slideIn() = 0;
    virtual void layOut() = 0;

    // The bar form: parent of the bar's menus and dialogs.
    virtual QWidget* form() = 0;
    // The bar's top edge in screen coordinates.
    virtual int barTop() const = 0;

    // The bar form's Tag: the password gate's answer (1 asking, -1 refused, 0 granted).
    virtual int passwordAnswer() const = 0;
    virtual void setPasswordAnswer(int tag) = 0;

    // The reminder panel Rem. Colours are classic colour values (see
    // config/ColorValue.h); repaintRemNow paints the panel before returning.
    virtual std::string reminderCaption() const = 0;
    virtual void setReminderCaption(const std::string& caption) = 0;
    virtual void setReminderColors(std::uint32_t background, std::uint32_t text) = 0;
    virtual void repaintReminderNow() = 0;

    // The screen cursor: the hourglass while busy.
    virtual void setBusyCursor(bool busy) = 0;
};

}  // namespace nuvolar::components
