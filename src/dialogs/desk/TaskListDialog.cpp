#include "dialogs/desk/TaskListDialog.h"

#include "components/help/HelpContext.h"

#include <QListWidget>
#include <QPushButton>

#include <initializer_list>

namespace nuvolar::dialogs {

TaskListDialog::TaskListDialog(platform::Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      windowList_(new QListWidget(this)),
      switchToButton_(new QPushButton("&Switch To", this)),
      endTaskButton_(new QPushButton("&End Task", this)),
      cancelButton_(new QPushButton("Cancel", this)),
      desktop_(desktop),
      windows_(desktop.windows())
{
    setObjectName("taskList");
    setWindowTitle("Task List");
    setFixedSize(300, 170);
    components::setHelpContext(this, kHelpContext);
    createControls();
    fillList();
    updateButtons();
}

void TaskListDialog::createControls()
{
    windowList_->setObjectName("windowList");
    windowList_->setAccessibleName("Windows");
    windowList_->setGeometry(8, 8, 284, 120);
    windowList_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(windowList_, &QListWidget::itemDoubleClicked, this, &TaskListDialog::switchToChosen);
    connect(windowList_, &QListWidget::currentRowChanged, this, &TaskListDialog::updateButtons);

    switchToButton_->setObjectName("switchToButton");
    switchToButton_->setGeometry(8, 138, 88, 24);
    switchToButton_->setDefault(true);
    connect(switchToButton_, &QPushButton::clicked, this, &TaskListDialog::switchToChosen);

    endTaskButton_->setObjectName("endTaskButton");
    endTaskButton_->setGeometry(106, 138, 88, 24);
    endTaskButton_->setAutoDefault(false);
    connect(endTaskButton_, &QPushButton::clicked, this, &TaskListDialog::endChosenTask);

    cancelButton_->setObjectName("cancelButton");
    cancelButton_->setGeometry(204, 138, 88, 24);
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* control :
         std::initializer_list<QWidget*>{windowList_, switchToButton_, endTaskButton_, cancelButton_}) {
        components::setHelpContext(control, kHelpContext);
    }
}

// Windows without a title are listed too (as the window system knows
// them, there may be nothing better to show); they are the ones most
// likely to need ending.
void TaskListDialog::fillList()
{
    for (const platform::DesktopWindow& window : windows_) {
        QString title = QString::fromStdString(window.title);
        if (title.isEmpty()) {
            title = QStringLiteral("(untitled window %1)").arg(window.id);
        }
        windowList_->addItem(title);
    }
    if (!windows_.empty()) {
        windowList_->setCurrentRow(0);
    }
    windowList_->setFocus();
}

void TaskListDialog::updateButtons()
{
    const bool any = chosen() != nullptr;
    switchToButton_->setEnabled(any);
    endTaskButton_->setEnabled(any);
}

const platform::DesktopWindow* TaskListDialog::chosen() const
{
    const int row = windowList_->currentRow();
    if (row < 0 || row >= static_cast<int>(windows_.size())) {
        return nullptr;
    }
    return &windows_[static_cast<std::size_t>(row)];
}

void TaskListDialog::switchToChosen()
{
    if (const platform::DesktopWindow* window = chosen()) {
        desktop_.activateWindow(window->id);
        accept();
    }
}

// Only asks the window to close (as its own close button would), so the
// program may still ask about unsaved work.
void TaskListDialog::endChosenTask()
{
    if (const platform::DesktopWindow* window = chosen()) {
        desktop_.closeWindow(window->id);
        accept();
    }
}

}  // namespace nuvolar::dialogs
