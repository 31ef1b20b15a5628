#pragma once

#include "components/Prompts.h"
#include "dialogs/run/RunSearch.h"

#include <QDialog>
#include <QIcon>

#include <functional>
#include <memory>
#include <optional>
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

class MatchList;

// The Run dialog: one command line, typed or browsed for, with the commands
// run before offered in the drop-down list. It only collects the command;
// the caller runs it when the dialog reports OK (confirmed()).
//
// With candidates offered (offerMatches), a list under the field shows the
// best matches for the text as it is typed. Down and Up move the
// highlight; Enter runs the highlighted match (chosenMatch()), or the text
// as typed when nothing is highlighted; Esc closes the list, and a second
// Esc the dialog. The list never changes the field's text.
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
    // What the match list searches, in the order ties are listed; offered
    // anew while the dialog is open, the matches shown follow.
    void offerMatches(std::vector<SearchCandidate> candidates);
    // The icon the match list shows beside a candidate; without one, or
    // where it gives a null icon, none.
    using MatchIcon = std::function<QIcon(const SearchCandidate& candidate)>;
    void setMatchIcons(MatchIcon icons) { matchIcons_ = std::move(icons); }
    // The candidate that Enter or a click chose from the list; nothing when
    // the typed text is to run.
    std::optional<std::size_t> chosenMatch() const { return chosenMatch_; }

    // OK is enabled exactly while there is a command line.
    void enableOkForText();
    void browse();
    void confirm();
    void showHelp();

    // True once OK closed the dialog.
    bool confirmed() const { return confirmed_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void applyPlacement();
    void showMatchesFor(const QString& text);
    QRect fieldOnScreen() const;
    bool takeListKey(int key);
    void chooseMatch(int row);

    std::unique_ptr<RunSearch> search_;
    std::vector<SearchCandidate> candidates_;
    // The rows the list shows, best first, as candidate numbers.
    std::vector<SearchMatch> shownMatches_;
    std::optional<std::size_t> chosenMatch_;
    MatchIcon matchIcons_;
    MatchList* matchList_ = nullptr;
    // The text the matches shown are for.
    QString searchedText_;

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
