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
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    // The version line: the program's version and its build tag.
    static constexpr const char* kVersionLine = " 1.10  (027.16)";

    TfrmAbout(platform::Desktop& desktop, components::Prompts& prompts, QWidget* parent = nullptr);

    void ImejDblClick();

    QLabel* Label3;
    QFrame* Bevel1;
    components::ProductLogo* Imej;
    QLabel* LCpy;
    QLabel* LNote;
    QPushButton* OKBtn;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    platform::Desktop& desktop_;
    components::Prompts& prompts_;
};

}  // namespace nuvolar::dialogs
