#pragma once

#include "platform/HelpFile.h"
#include "platform/HelpViewer.h"

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class QUrl;

namespace nuvolar::components {

// The help viewer: one window that shows the help file's topics, with Back
// and Forward through the topics seen, the keyword index and a full-text
// search. The program keeps one instance; every request shows that window
// and brings it to the front.
//
// The file is read again whenever it has changed on disk since the last
// request, so an edited help file shows without restarting the bar.
class HelpViewerWindow : public QWidget, public platform::HelpViewer {
    Q_OBJECT
public:
    explicit HelpViewerWindow(QWidget* parent = nullptr);

    void showContext(const std::string& helpFile, int context) override;
    void showContents(const std::string& helpFile) override;

    // The topic on show; 0 when none is (no file, or a file without topics).
    int currentContext() const { return current_; }
    const platform::HelpFile& helpFile() const { return file_; }

private:
    void createControls();
    QWidget* createIndexPage();
    QWidget* createSearchPage();
    void layoutControls(QWidget* indexPage, QWidget* searchPage);

    bool ensureLoaded(const std::string& path);
    void fillIndex();
    void showUnavailable(const std::string& why);

    void display(int context);
    void visit(int context);
    void goBack();
    void goForward();
    void updateHistoryButtons();
    void openLink(const QUrl& url);

    void jumpInIndex(const QString& text);
    void openIndexItem(QTreeWidgetItem* item);
    void runSearch();
    void openSearchResult();

    void bringForward();

    QPushButton* contentsButton_;
    QPushButton* backButton_;
    QPushButton* forwardButton_;
    QTabWidget* tabs_;
    QLineEdit* indexField_;
    QTreeWidget* indexList_;
    QLineEdit* searchField_;
    QPushButton* findButton_;
    QListWidget* results_;
    QTextBrowser* page_;
    QLabel* status_;

    std::filesystem::path loadedPath_;
    std::filesystem::file_time_type loadedTime_{};
    bool loaded_ = false;
    platform::HelpFile file_;

    std::vector<int> history_;
    std::size_t historyPos_ = 0;  // index of the topic on show in history_
    int current_ = 0;
};

}  // namespace nuvolar::components
