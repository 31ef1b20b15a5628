#pragma once

#include "platform/Desktop.h"

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace nuvolar::dialogs {

// The desktop's task list: the top-level windows of the session, one to
// bring to the front ("&Switch To", or a double click) or to ask to close
// ("&End Task"). The list is read once, when the dialog is made.
class TaskListDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 92;

    explicit TaskListDialog(platform::Desktop& desktop, QWidget* parent = nullptr);

    // The chosen window to the front, or asked to close.
    void switchToChosen();
    void endChosenTask();

private:
    void createControls();
    void fillList();
    void updateButtons();
    const platform::DesktopWindow* chosen() const;

    QListWidget* windowList_;
    QPushButton* switchToButton_;
    QPushButton* endTaskButton_;
    QPushButton* cancelButton_;
    platform::Desktop& desktop_;
    std::vector<platform::DesktopWindow> windows_;
};

}  // namespace nuvolar::dialogs
