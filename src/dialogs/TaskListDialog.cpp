#include "dialogs/TaskListDialog.h"

#include "components/HelpContext.h"

#include <QListWidget>
#include <QPushButton>

#include <initializer_list>

namespace nuvolar::dialogs {

TaskListDialog::TaskListDialog(platform::Desktop& desktop, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      Lst(new QListWidget(this)),
      SwitchTo(new QPushButton("&Switch To", this)),
      EndTask(new QPushButton("&End Task", this)),
      CancelBtn(new QPushButton("Cancel", this)),
      desktop_(desktop),
      windows_(desktop.windows())
{
    setObjectName("TaskList");
    setWindowTitle("Task List");
    setFixedSize(300, 170);
    components::setHelpContext(this, kHelpContext);
    createControls();
    fillList();
    updateButtons();
}

void TaskListDialog::createControls()
{
    Lst->setObjectName("Lst");
    Lst->setGeometry(8, 8, 284, 120);
    Lst->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(Lst, &QListWidget::itemDoubleClicked, this, &TaskListDialog::SwitchToClick);
    connect(Lst, &QListWidget::currentRowChanged, this, &TaskListDialog::updateButtons);

    SwitchTo->setObjectName("SwitchTo");
    SwitchTo->setGeometry(8, 138, 88, 24);
    SwitchTo->setDefault(true);
    connect(SwitchTo, &QPushButton::clicked, this, &TaskListDialog::SwitchToClick);

    EndTask->setObjectName("EndTask");
    EndTask->setGeometry(106, 138, 88, 24);
    EndTask->setAutoDefault(false);
    connect(EndTask, &QPushButton::clicked, this, &TaskListDialog::EndTaskClick);

    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setGeometry(204, 138, 88, 24);
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    for (QWidget* control : std::initializer_list<QWidget*>{Lst, SwitchTo, EndTask, CancelBtn}) {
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
        Lst->addItem(title);
    }
    if (!windows_.empty()) {
        Lst->setCurrentRow(0);
    }
    Lst->setFocus();
}

void TaskListDialog::updateButtons()
{
    const bool any = chosen() != nullptr;
    SwitchTo->setEnabled(any);
    EndTask->setEnabled(any);
}

const platform::DesktopWindow* TaskListDialog::chosen() const
{
    const int row = Lst->currentRow();
    if (row < 0 || row >= static_cast<int>(windows_.size())) {
        return nullptr;
    }
    return &windows_[static_cast<std::size_t>(row)];
}

void TaskListDialog::SwitchToClick()
{
    if (const platform::DesktopWindow* window = chosen()) {
        desktop_.activateWindow(window->id);
        accept();
    }
}

// Only asks the window to close (as its own close button would), so the
// program may still ask about unsaved work.
void TaskListDialog::EndTaskClick()
{
    if (const platform::DesktopWindow* window = chosen()) {
        desktop_.closeWindow(window->id);
        accept();
    }
}

}  // namespace nuvolar::dialogs
