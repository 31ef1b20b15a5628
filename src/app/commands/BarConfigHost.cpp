/*
 * Carries out on the bar what the configuration code asks of its host. Most calls are passed on to
 * the bar, the prompts, the desktop or the launcher, after translating the configuration's own
 * types into theirs. The logon password and the check marks go through hooks that may be unset, so
 * each is tested before it is called. Once the display is marked as gone, progress and cursor
 * calls do nothing.
 */
#include "app/commands/BarConfigHost.h"

#include "app/bar/Bar.h"
#include "components/EntryLauncher.h"
#include "components/Prompts.h"
#include "config/ColorValue.h"

#include <QtGlobal>

#include <array>
#include <utility>

namespace nuvolar::app {

namespace {

// Pairs each button bit of a configuration message with the prompts' bit. The two sets are
// separate, so bits are translated and not copied; a bit without a pair here is dropped.
constexpr std::array<std::pair<unsigned, components::Button>, 5> kButtons{{
    {config::kHostOk, components::kOk},
    {config::kHostYes, components::kYes},
    {config::kHostNo, components::kNo},
    {config::kHostCancel, components::kCancel},
    {config::kHostHelp, components::kHelp},
}};

components::MessageKind kindOf(config::HostMessageKind kind)
{
    switch (kind) {
    case config::HostMessageKind::Warning: return components::MessageKind::Warning;
    case config::HostMessageKind::Error: return components::MessageKind::Error;
    case config::HostMessageKind::Confirmation: return components::MessageKind::Confirmation;
    // Information leaves the switch and shares the return below, which also covers a value outside
    // the enumeration.
    case config::HostMessageKind::Information: break;
    }
    return components::MessageKind::Information;
}

// The prompts know more answers than a configuration question offers; the
// others can only come from a box closed some other way and count as Cancel.
config::HostAnswer answerOf(components::Answer answer)
{
    switch (answer) {
    case components::Answer::Ok: return config::HostAnswer::Ok;
    case components::Answer::Yes: return config::HostAnswer::Yes;
    case components::Answer::No: return config::HostAnswer::No;
    default: return config::HostAnswer::Cancel;
    }
}

}  // namespace

// Only references are kept, so all four objects must outlive this host.
BarConfigHost::BarConfigHost(Bar& bar, components::Prompts& prompts, platform::Desktop& desktop,
                             components::EntryLauncher& launcher)
    : bar_(bar), prompts_(prompts), desktop_(desktop), launcher_(launcher)
{}

void BarConfigHost::showProgress(bool show, int percent)
{
    // The flag is tested on each call because a save may still run after leaveDisplayAlone().
    if (!displayGone_) bar_.showProgress(show, percent);
}

void BarConfigHost::setBusyCursor(bool busy)
{
    if (!displayGone_) bar_.setBusyCursor(busy);
}

config::HostAnswer BarConfigHost::showMessage(const config::HostMessage& message)
{
    // The beep comes before the box, since message() returns only with the user's answer. A
    // message without a beep value stays silent.
    if (message.beep) desktop_.beep(*message.beep);
    components::Message box;
    box.kind = kindOf(message.kind);
    box.text = message.text;
    // Starts from no buttons, as the loop below only adds bits: a message with the Yes and No bits
    // ends up with kYes | kNo.
    box.buttons = 0;
    for (const auto& [host, button] : kButtons)
        if ((message.buttons & host) != 0) box.buttons |= button;
    box.helpContext = message.helpContext;
    return answerOf(prompts_.message(box));
}

// Calling an empty std::function would throw, so the hook is tested first and a missing one counts
// as a refusal.
bool BarConfigHost::runLogonPasswordGate() { return hooks_.logonPasswordGate && hooks_.logonPasswordGate(); }

void BarConfigHost::applyReminder(const std::string& text, std::uint32_t /*color*/)
{
    // The panel starts over in its normal colour, whatever it showed before
    // (a flash's lit half, the launch status); a reminder's colour shows at
    // the flash's next lit half. Without a reminder the flash never
    // recolours the panel, so a colour left now would stay.
    bar_.setReminderCaption(text);
    // These are the same two colours BarLauncher puts back after a launch.
    bar_.setReminderColors(config::colors::clBtnFace, config::colors::clBlack);
}

void BarConfigHost::applyAlarmMark(bool alarmSet)
{
    // Without a hook there is no mark to change, and the call does nothing.
    if (hooks_.alarmMark) hooks_.alarmMark(alarmSet);
}

void BarConfigHost::applyFont(const config::FontSpec& font) { bar_.setBarFont(font); }

void BarConfigHost::applyDesktopMarks(bool screenSaver, bool mouseButtonsSwapped)
{
    if (hooks_.desktopMarks) hooks_.desktopMarks(screenSaver, mouseButtonsSwapped);
}

void BarConfigHost::layOutBar(int screenHeight)
{
    // The height is set before layOut(), so that the new layout can take it into account.
    bar_.setReferenceHeight(screenHeight);
    bar_.layOut();
}

void BarConfigHost::setBarEnabled(bool enabled) { bar_.setEnabled(enabled); }

void BarConfigHost::launchStartupEntry(const std::string& commandLine, const std::string& workingDirectory,
                                       bool runMinimized)
{
    // The final false turns off the search: with BarLauncher, a startup program that fails is not
    // tried again by its bare name.
    launcher_.launch(commandLine, workingDirectory, runMinimized, false);
}

std::optional<std::string> BarConfigHost::chooseConfigFile(const config::ConfigFileDialog& dialog)
{
    return runConfigFileDialog(prompts_, dialog);
}

// Stands outside the class so that a caller with only the prompts can show the same dialog. The
// request is filled in alike for both directions; `save` alone decides which dialog opens.
std::optional<std::string> runConfigFileDialog(components::Prompts& prompts, const config::ConfigFileDialog& dialog)
{
    components::FileDialogSpec request;
    request.title = dialog.title;
    request.filter = dialog.filter;
    request.defaultExtension = dialog.defaultExtension;
    request.fileName = dialog.fileName;
    request.helpContext = dialog.helpContext;
    request.pathMustExist = dialog.pathMustExist;
    request.fileMustExist = dialog.fileMustExist;
    request.confirmOverwrite = dialog.confirmOverwrite;
    return dialog.save ? prompts.saveFile(request) : prompts.openFile(request);
}

// The notice is passed as an argument to "%s" and not as the format, so a percent sign in it is
// printed as it is.
void BarConfigHost::tellNotice(const std::string& notice) { qInfo("Nuvolar: %s", notice.c_str()); }

}  // namespace nuvolar::app
