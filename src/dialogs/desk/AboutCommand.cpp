#include "dialogs/desk/AboutCommand.h"

#include "components/Prompts.h"
#include "dialogs/desk/AboutBox.h"

#include <QApplication>
#include <QCursor>

#include <memory>

namespace nuvolar::dialogs {

namespace {

// The hourglass for as long as the box is being built, restored even when
// building it fails.
class HourglassWhileCreating {
public:
    HourglassWhileCreating() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassWhileCreating() { QApplication::restoreOverrideCursor(); }
    HourglassWhileCreating(const HourglassWhileCreating&) = delete;
    HourglassWhileCreating& operator=(const HourglassWhileCreating&) = delete;
};

}  // namespace

AboutCommand::AboutCommand(platform::Desktop& desktop, components::Prompts& prompts)
    : desktop_(desktop), prompts_(prompts)
{}

void AboutCommand::open()
{
    std::unique_ptr<AboutBox> box;
    {
        HourglassWhileCreating hourglass;
        box = std::make_unique<AboutBox>(desktop_, prompts_);
    }
    prompts_.runModal(*box);
}

}  // namespace nuvolar::dialogs
