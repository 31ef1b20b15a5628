#include "dialogs/setup/SetupDialog.h"

#include "components/ScreenCentre.h"
#include "components/help/HelpContext.h"
#include "config/ConfigState.h"
#include "dialogs/import/GroupImport.h"
#include "dialogs/setup/OptionsPage.h"
#include "dialogs/setup/SetupPage.h"
#include "dialogs/setup/WallpaperPage.h"
#include "platform/HelpViewer.h"
#include "platform/ProgramFiles.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

#include <array>
#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr std::array<int, 3> kPageHelp{SetupDialog::kSetupPageHelp, SetupDialog::kOptionsPageHelp,
                                       SetupDialog::kWallpaperPageHelp};

}  // namespace

SetupDialog::SetupDialog(SetupServices services, SetupBarCommands barCommands, const std::string& title,
                         QWidget* parent)
    // A dialog frame with a title and a close button, and neither a minimise
    // nor a maximise button.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      state_(services.state),
      desktop_(services.desktop),
      help_(services.help),
      helpFile_(services.files.helpFile()),
      barCommands_(std::move(barCommands)),
      pages_(new QTabWidget(this)),
      setupPage_(new SetupPage(services.state, services.prompts, pages_)),
      optionsPage_(new OptionsPage(services.state, services.prompts, services.files.defaultConfigFile(),
                                   barCommands_.changePassword, pages_)),
      wallpaperPage_(new WallpaperPage(services.state, services.prompts, services.bar, services.desktop,
                                       config::DesktopSettings(services.files, services.desktop), pages_)),
      closeButton_(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "Close", this)),
      helpButton_(new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), "&Help", this)),
      groupImport_(std::make_unique<GroupImport>(
          services.state.menu, *this,
          ImportDialogServices{services.programGroups, services.prompts, services.desktop, services.help, helpFile_},
          title))
{
    setObjectName("setupDialog");
    setWindowTitle(QString::fromStdString(title));
    setModal(false);
    setFixedSize(530, 387);
    createControls();
    followPage();
}

SetupDialog::~SetupDialog() = default;

void SetupDialog::createControls()
{
    pages_->setObjectName("pages");
    pages_->setGeometry(4, 4, 432, 379);
    pages_->addTab(setupPage_, "&Setup");
    pages_->addTab(optionsPage_, "O&ptions");
    pages_->addTab(wallpaperPage_, "&Wallpaper");
    connect(pages_, &QTabWidget::currentChanged, this, &SetupDialog::followPage);

    closeButton_->setObjectName("closeButton");
    closeButton_->setGeometry(444, 26, 80, 28);
    closeButton_->setToolTip("Close this window");
    closeButton_->setAutoDefault(false);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::hide);

    helpButton_->setObjectName("helpButton");
    helpButton_->setGeometry(444, 60, 80, 28);
    helpButton_->setToolTip("Get help");
    helpButton_->setAutoDefault(false);
    connect(helpButton_, &QPushButton::clicked, this, &SetupDialog::showHelp);
    connect(&setupPage_->importButton(), &QPushButton::clicked, this, &SetupDialog::importGroups);
}

int SetupDialog::pageHelpContext() const
{
    const int page = pages_->currentIndex();
    return page >= 0 && page < static_cast<int>(kPageHelp.size()) ? kPageHelp[static_cast<std::size_t>(page)]
                                                                  : kSetupPageHelp;
}

// The help button, the notebook and "Close" open the help at the page on
// show.
void SetupDialog::followPage()
{
    const int context = pageHelpContext();
    for (QObject* control : std::initializer_list<QObject*>{this, pages_, closeButton_, helpButton_}) {
        components::setHelpContext(control, context);
    }
}

// The import appends to the menu model, which the page's lists follow; the
// last imported group becomes the page's current one.
void SetupDialog::importGroups()
{
    if (barCommands_.configurationPasses && !barCommands_.configurationPasses()) return;
    const int last = groupImport_->run();
    if (last >= 0) setupPage_->showAddedGroup(last);
}

void SetupDialog::showHelp() { help_.showContext(helpFile_, pageHelpContext()); }

void SetupDialog::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        centreOnScreen();
        if (barCommands_.disableLoad) {
            barCommands_.disableLoad();
        }
        setupPage_->opened();
        // The password switches may be changed exactly while a master
        // password is set.
        state_.options.setPasswordOptionsEnabled(state_.masterPassword().isSet());
        wallpaperPage_->preparePreview();
    }
    QDialog::showEvent(event);
}

// Centred on the screen at every opening, as far as the window manager
// lets it be.
void SetupDialog::centreOnScreen() { move(components::centredOnScreen(desktop_, frameGeometry().size())); }

void SetupDialog::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous()) {
        setupPage_->closing();
        if (barCommands_.forgetPasswordAnswer) {
            barCommands_.forgetPasswordAnswer();
        }
        if (barCommands_.enableLoadAndSave) {
            barCommands_.enableLoadAndSave(state_.options.checked(config::Option::LoadSaveConfig));
        }
    }
    QDialog::hideEvent(event);
}

// Esc is the "&Setup" page's Cancel; it never closes the dialog. Enter
// presses the button that has the focus and no other: the dialog has no
// default button, so Enter in a list or field presses nothing.
void SetupDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        setupPage_->escapePressed();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button->isEnabled()) {
            button->click();
        }
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

bool SetupDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        followPage();
    }
    return QDialog::event(event);
}

}  // namespace nuvolar::dialogs
