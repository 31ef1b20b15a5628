#pragma once

#include "components/Prompts.h"

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace nuvolar::platform {
class HelpViewer;
}

namespace nuvolar::dialogs {

// The Run dialog: one command line, typed or browsed for, with the commands
// run before offered in the drop-down list. It only collects the command;
// the caller runs it when the dialog reports OK (confirmed()).
class RunDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxCommandChars = 255;

    RunDialog(components::Prompts& prompts, platform::HelpViewer& help, std::string helpFile,
              QWidget* parent = nullptr);

    // Puts the dialog's frame's bottom edge on `barTop`, its left edge on
    // `screenLeft` (the screen's left edge).
    void placeAbove(int barTop, int screenLeft = 0);
    // The drop-down list, in the given order; the text stays empty.
    void fillHistory(const std::vector<std::string>& commands);
    // The combo box's text as typed (at most 255 characters).
    std::string commandLine() const;

    // OK is enabled exactly while there is a command line.
    void enableOkForText();
    void browse();
    void confirm();
    void showHelp();

    // True once OK closed the dialog.
    bool confirmed() const { return confirmed_; }
    const components::FileDialogSpec& browseRequest() const { return browseRequest_; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void createControls();
    void applyPlacement();

    QFrame* frame_;
    QLabel* commandLabel_;
    QComboBox* commandBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* helpButton_;
    QPushButton* browseButton_;
    const components::FileDialogSpec browseRequest_;
    components::Prompts& prompts_;
    platform::HelpViewer& help_;
    std::string helpFile_;
    int barTop_ = 0;
    int screenLeft_ = 0;
    int placedFrameHeight_ = 0;
    bool placed_ = false;
    bool confirmed_ = false;
};

}  // namespace nuvolar::dialogs
