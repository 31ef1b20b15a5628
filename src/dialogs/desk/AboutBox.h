#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace nuvolar::components {
class Prompts;
class ProductLogo;
}  // namespace nuvolar::components

namespace nuvolar::platform {
class Desktop;
}

namespace nuvolar::dialogs {

// The about box: the product's name, picture and version. Holding V or C
// (or both) while double-clicking the picture shows the version and
// credits boxes.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The version line: the program's version and its build tag.
    static constexpr const char* kVersionLine = " 1.10  (027.16)";

    AboutBox(platform::Desktop& desktop, components::Prompts& prompts, QWidget* parent = nullptr);

    void showVersionOrCredits();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createTitle();
    void createControls();
    void showVersion();

    QLabel* title_;
    QFrame* frame_;
    components::ProductLogo* logo_;
    QLabel* version_;
    QLabel* note_;
    QPushButton* okButton_;
    platform::Desktop& desktop_;
    components::Prompts& prompts_;
};

}  // namespace nuvolar::dialogs
