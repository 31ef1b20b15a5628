#pragma once

#include <cstdint>
#include <string>

class QWidget;

namespace nuvolar::components {

// What the bar's commands (the Start menu, launching, the quick menus, the
// exit commands, the reminder and alarm) need of the bar window. The bar
// implements it; the commands' tests use a recording stand-in.
class BarWindow {
public:
    virtual ~BarWindow() = default;

    // What every click that opens a menu or dialog of the bar does first:
    // stop the hide timer, keep the bar shown, slide it in.
    virtual void holdShown() = 0;
    virtual void slideIn() = 0;
    virtual void layOut() = 0;

    // The bar window: parent of the bar's menus and dialogs.
    virtual QWidget* form() = 0;
    // The bar's top edge in screen coordinates.
    virtual int barTop() const = 0;
    // The left edges of the Start button and of the shutdown button in
    // screen coordinates: the menus of the two buttons open above them.
    virtual int startButtonLeft() const = 0;
    virtual int shutdownButtonLeft() const = 0;

    // The reminder panel. Colours are classic colour values (see
    // config/ColorValue.h); repaintReminderNow paints the panel before
    // returning (or, while the feedback is held, when it is shown).
    virtual std::string reminderCaption() const = 0;
    virtual void setReminderCaption(const std::string& caption) = 0;
    virtual void setReminderColors(std::uint32_t background, std::uint32_t text) = 0;
    virtual void repaintReminderNow() = 0;

    // The title label's tool tip, which says which button opens its menu.
    virtual void setTitleHint(const std::string& hint) = 0;
    // The shutdown button follows the option "Exit/Shutdown".
    virtual void setShutdownEnabled(bool enabled) = 0;

    // The screen cursor: the hourglass while busy.
    virtual void setBusyCursor(bool busy) = 0;

    // A launch's feedback held for the moment its program starts, so that
    // the start waits for nothing the bar does with its widgets and the
    // window system: after holdFeedback(), the hourglass, the reminder
    // panel's caption, colours and repaint, and slideIn take effect only at
    // showFeedback(), which puts on the screen at once what was asked for
    // meanwhile, in the order asked (reminderCaption() answers with the held
    // caption). A bar window that cannot hold shows everything as it is
    // asked for.
    virtual void holdFeedback() {}
    virtual void showFeedback() {}
};

}  // namespace nuvolar::components
