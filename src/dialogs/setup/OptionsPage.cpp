/*
 * Builds the setup page of option check boxes and keeps it in step with the shared configuration
 * state. The boxes are laid out from tables; a toggle goes to the state's options, and changes
 * reported by the options come back through followOption(), so the page stores no option values of
 * its own. The two buttons run the password callback and the choice of the AutoLoad file, both of
 * which work on the same state.
 */
#include "dialogs/setup/OptionsPage.h"

#include "components/MakeControl.h"
#include "components/controls/QuietCheck.h"
#include "components/help/HelpContext.h"
#include "components/Prompts.h"
#include "config/ConfigState.h"
#include "dialogs/common/ChosenFile.h"
#include "platform/FileNames.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

namespace nuvolar::dialogs {

namespace {

using components::makeControl;
using config::Option;

constexpr int kAutoLoadHelp = 27;
// The distance from one check box to the next. The boxes are 2 less in height, and a frame around
// n rows is n * 22 + 12 high: 188 for the left column's eight.
constexpr int kRowHeight = 22;

// `name` is the box's object name, which tests and the help find it by.
struct BoxRow {
    Option option;
    const char* name;
    // Shown as the tool tip. The caption is not in the table; it comes from
    // config::optionCaption().
    const char* hint;
};

// The check boxes in the page's order: the left column, then the right
// column's upper and lower blocks.
// clang-format off
constexpr BoxRow kLeftColumn[] = {
    {Option::ShowTime,          "showTimeBox",          "Display time on Nuvolar"},
    {Option::ShowPercentFree,   "showPercentFreeBox",   "Display free resources gauge"},
    {Option::Animation,         "animationBox",         "Animate Nuvolar"},
    {Option::Protect20,         "protect20Box",         "Disable Start button when free resources are below 20%"},
    {Option::EnableRun,         "enableRunBox",         "Enable Run in Start menu"},
    {Option::ExitShutdown,      "exitShutdownBox",      "Enable exit and shutdown"},
    {Option::Confirmation,      "confirmationBox",      "Confirm when exiting, shutting down etc"},
    {Option::LoadSaveConfig,    "loadSaveConfigBox",    "Allow loading and saving of configuration"},
};
constexpr BoxRow kRightUpper[] = {
    {Option::RunParameters,     "runParametersBox",     "Process command line parameters"},
    {Option::SaveRunList,       "saveRunListBox",       "Save history list of Run dialog box"},
    {Option::WindowsShell,      "windowsShellBox",      "Make Nuvolar the session's shell"},
};
// Five rows from y = 102 end at 212, which leaves room for the password button at 218 inside the
// same frame. A sixth row would run into the button.
constexpr BoxRow kRightLower[] = {
    {Option::ApplyToExit,       "applyToExitBox",       "Apply password to Exit Nuvolar option"},
    {Option::ApplyToRun,        "applyToRunBox",        "Apply password to Run in Start menu"},
    {Option::GeneralProtection, "generalProtectionBox", "General password protection of configuration for Nuvolar"},
    {Option::ApplyToShutdown,   "applyToShutdownBox",   "Apply password to shutdown etc"},
    {Option::LogonPassword,     "logonPasswordBox",     "Require password when loading this configuration"},
};
// The switches a Linux desktop adds, in the frame below the others: two
// columns of two.
constexpr BoxRow kDesktopLeft[] = {
    {Option::ShowTaskList,      "showTaskListBox",      "Show a button for each open window on the bar"},
    {Option::ShowIcons,         "showIconsBox",         "Show program icons in the Start menu and the Run dialog"},
};
// An option may stand in one row of all the tables only, because boxes_ keeps a single box per
// option and a second one would replace the first.
constexpr BoxRow kDesktopRight[] = {
    {Option::ShowTray,          "showTrayBox",          "Show the icons that programs put in the notification area"},
    {Option::StayVisible,       "stayVisibleBox",       "Keep the bar shown and keep windows out of its place"},
};
// clang-format on

QFrame* bevel(QWidget* parent, const char* name, QRect place)
{
    auto* frame = makeControl<QFrame>(parent, name);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(place);
    return frame;
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* hint, QRect place)
{
    auto* made = makeControl<QPushButton>(parent, name, QString::fromUtf8(caption));
    made->setToolTip(QString::fromUtf8(hint));
    made->setGeometry(place);
    // In a dialog, push buttons are auto-default, and Enter could press this one instead of the
    // dialog's default button.
    made->setAutoDefault(false);
    return made;
}

}  // namespace

OptionsPage::OptionsPage(config::ConfigState& state, components::Prompts& prompts, std::string autoLoadProposal,
                         std::function<void()> changePassword, QWidget* parent)
    : QWidget(parent),
      state_(state),
      prompts_(prompts),
      autoLoadProposal_(std::move(autoLoadProposal)),
      changePassword_(std::move(changePassword))
{
    setObjectName("optionsPage");
    components::setHelpContext(this, kHelpContext);
    createControls();
    // Subscribed after the controls exist: createControls() reads the current values once, and
    // from here on followOption() applies the changes to boxes that are already there.
    subscription_ = state_.options.subscribe([this](const config::OptionChange& change) { followOption(change); });
}

OptionsPage::~OptionsPage() = default;

void OptionsPage::createControls()
{
    auto* group = makeControl<QGroupBox>(this, "optionsGroup");
    group->setGeometry(6, 6, 412, 336);
    // The frames are created before the boxes and buttons. They are siblings, and Qt stacks later
    // ones on top, so a frame made afterwards would cover the controls inside it and take their
    // clicks.
    bevel(group, "leftColumnFrame", {10, 10, 190, 8 * kRowHeight + 12});
    bevel(group, "autoLoadFrame", {10, 208, 190, 44});
    bevel(group, "upperRightFrame", {210, 10, 192, 3 * kRowHeight + 12});
    bevel(group, "lowerRightFrame", {210, 96, 192, 156});
    bevel(group, "desktopFrame", {10, 262, 392, 2 * kRowHeight + 12});

    // Adds one check box per row, from `first` downwards. The rows are taken by reference to the
    // array, so its length is known and tables of different sizes work.
    const auto addColumn = [&](const auto& rows, QPoint first) {
        int y = first.y();
        for (const BoxRow& row : rows) {
            auto* box = makeControl<QCheckBox>(group, row.name, QString::fromUtf8(config::optionCaption(row.option)));
            box->setToolTip(QString::fromUtf8(row.hint));
            box->setGeometry(first.x(), y, 180, kRowHeight - 2);
            components::setHelpContext(box, kHelpContext);
            // Set before the signal is connected; otherwise a box that starts checked would report
            // itself to the options as a click.
            box->setChecked(state_.options[row.option]);
            box->setEnabled(state_.options.enabled(row.option));
            // The lambda outlives this loop, so it captures a copy of the option rather than the
            // row.
            const Option option = row.option;
            connect(box, &QCheckBox::toggled, this, [this, option](bool on) { state_.options.click(option, on); });
            boxes_[static_cast<std::size_t>(row.option)] = box;
            y += kRowHeight;
        }
    };
    addColumn(kLeftColumn, {18, 16});
    // Qt's default tab order is the order of creation, so this call's place among the columns puts
    // the button after the left column's boxes. The password button, made last, comes after all of
    // them.
    autoLoadButton_ = button(group, "autoLoadButton", "AutoLoad configuration", "Set AutoLoad configuration file name",
                             {20, 218, 170, 25});
    addColumn(kRightUpper, {218, 16});
    addColumn(kRightLower, {218, 102});
    addColumn(kDesktopLeft, {18, 268});
    addColumn(kDesktopRight, {218, 268});
    passwordButton_ = button(group, "passwordButton", "Pass&word", "Set master password", {218, 218, 100, 25});
    // The casts give both pointers one type, which the braced list needs.
    for (QWidget* control : {static_cast<QWidget*>(autoLoadButton_), static_cast<QWidget*>(passwordButton_)}) {
        components::setHelpContext(control, kHelpContext);
    }
    connect(passwordButton_, &QPushButton::clicked, this, &OptionsPage::changePassword);
    connect(autoLoadButton_, &QPushButton::clicked, this, &OptionsPage::browseAutoLoad);
}

QCheckBox* OptionsPage::box(Option option) const { return boxes_[static_cast<std::size_t>(option)]; }

void OptionsPage::followOption(const config::OptionChange& change)
{
    QCheckBox* shown = box(change.option);
    // An option that none of the tables lists has no box, and its changes are ignored here.
    if (shown == nullptr) {
        return;
    }
    if (change.kind == config::OptionChange::Kind::Checked) {
        // QCheckBox emits toggled for changes made by code too, so a plain setChecked() would send
        // the option's own change back to it as a click.
        components::setCheckedQuietly(*shown, change.value);
    } else {
        shown->setEnabled(change.value);
    }
}

void OptionsPage::changePassword()
{
    // The callback may be empty; the line after it runs in either case.
    if (changePassword_) {
        changePassword_();
    }
    // Read after the callback returns, so it reflects the password as it is now, whether it was
    // set, removed or left alone. The options that need a password are enabled only while there is
    // one.
    state_.options.setPasswordOptionsEnabled(state_.masterPassword().isSet());
}

// The first time, the default configuration is proposed, and it stays the
// AutoLoad name even when the user cancels.
void OptionsPage::browseAutoLoad()
{
    if (state_.autoLoadFile().empty()) {
        // Cut to the length the dialog allows before it is stored, so the name passed on below is
        // within the limit as well.
        state_.setAutoLoadFile(platform::cutToChars(autoLoadProposal_, config::ConfigState::kMaxDialogFileChars));
    }
    components::FileDialogSpec request;
    request.title = "Browse AutoLoad";
    // Pairs of a label and its pattern, all separated by "|".
    request.filter = "Config Files (*.cfg)|*.cfg|All Files (*.*)|*.*";
    request.defaultExtension = "cfg";
    request.helpContext = kAutoLoadHelp;
    // Reads the name from the state again, so the first time it passes the proposal stored above.
    // An empty result means that no file was chosen, and the stored name is left as it is.
    const std::optional<std::string> chosen = chooseExistingFile(prompts_, request, state_.autoLoadFile());
    if (!chosen) {
        return;
    }
    state_.chooseAutoLoadFile(*chosen);
}

}  // namespace nuvolar::dialogs
