/*
 * Shows topics of a help file in one window, with a history, a keyword index and a word search. A
 * request enters at showContext, which has ensureLoaded read the file if need be, then goes to
 * visit and on to display, and ends in bringForward. Links, index entries and search results also
 * go through visit, which records a step, while Back and Forward move historyPos_ and call display
 * directly. The contexts in history_, the index and the results belong to the file_ of the moment,
 * so a reload clears or refills them together.
 */
#include "components/help/HelpViewerWindow.h"

#include "components/QtText.h"
#include "platform/HelpMarkup.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <system_error>

namespace nuvolar::components {

namespace {

constexpr int kContextRole = Qt::UserRole;
constexpr int kNoContext = 0;
constexpr QSize kInitialSize(600, 420);

// The rich-text browser knows a subset of CSS; this keeps the pages close to
// the look of the program's dialogs.
const char* const kPageStyle = "h1 { font-size: x-large; color: #000080; margin-bottom: 6px; }"
                               "h2 { font-size: large; color: #000080; margin-top: 12px; margin-bottom: 4px; }"
                               "h3 { font-size: medium; margin-top: 8px; margin-bottom: 2px; }"
                               "th { background-color: #c0c0c0; }"
                               "tt { font-family: monospace; }";

// The error_code overload reports a failure without throwing, and a file whose time cannot be read
// gets the default time. A loaded file that is then deleted thus no longer matches loadedTime_, so
// ensureLoaded tries to read it again.
std::filesystem::file_time_type modificationTime(const std::filesystem::path& path)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(path, error);
    return error ? std::filesystem::file_time_type{} : time;
}

QPushButton* toolButton(const char* caption, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

HelpViewerWindow::HelpViewerWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      contentsButton_(toolButton("&Contents", "contents", this)),
      backButton_(toolButton("&Back", "back", this)),
      forwardButton_(toolButton("&Forward", "forward", this)),
      tabs_(new QTabWidget(this)),
      indexField_(new QLineEdit(this)),
      indexList_(new QTreeWidget(this)),
      searchField_(new QLineEdit(this)),
      findButton_(toolButton("&Find", "find", this)),
      results_(new QListWidget(this)),
      page_(new QTextBrowser(this)),
      status_(new QLabel(this))
{
    setObjectName("helpViewer");
    setWindowTitle("Help");
    createControls();
    resize(kInitialSize);
    updateHistoryButtons();
}

void HelpViewerWindow::createControls()
{
    page_->setObjectName("page");
    page_->setAccessibleName("Topic");
    // With its own link handling on, the browser would try to load the clicked address itself,
    // past history_. Off, it just emits anchorClicked, and openLink decides.
    page_->setOpenLinks(false);
    // A default style sheet applies to HTML set after it, so it must be in place before the first
    // setHtml.
    page_->document()->setDefaultStyleSheet(QString::fromLatin1(kPageStyle));
    connect(page_, &QTextBrowser::anchorClicked, this, &HelpViewerWindow::openLink);

    status_->setObjectName("status");
    tabs_->setObjectName("tabs");

    connect(contentsButton_, &QPushButton::clicked, this, [this] { visit(file_.contentsContext()); });
    connect(backButton_, &QPushButton::clicked, this, &HelpViewerWindow::goBack);
    connect(forwardButton_, &QPushButton::clicked, this, &HelpViewerWindow::goForward);
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, this, &HelpViewerWindow::goBack);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, this, &HelpViewerWindow::goForward);

    // The tabs are filled before currentChanged is connected: adding the first tab emits that
    // signal, which would move the focus while the window is still being built.
    layoutControls(createIndexPage(), createSearchPage());
    // A page chosen by its mnemonic, a click or Ctrl+Tab puts the keyboard
    // in its field, so the words typed next land there; walking the tabs
    // with the arrow keys leaves it on the tabs.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) {
        if (focusWidget() == tabs_->tabBar()) return;
        (tabs_->widget(page) == searchField_->parentWidget() ? searchField_ : indexField_)->setFocus(Qt::TabFocusReason);
    });
}

QWidget* HelpViewerWindow::createIndexPage()
{
    auto* indexPage = new QWidget(this);
    auto* column = new QVBoxLayout(indexPage);
    auto* prompt = new QLabel("&Type a word:", indexPage);
    prompt->setBuddy(indexField_);
    indexField_->setObjectName("indexField");
    indexList_->setObjectName("index");
    indexList_->setAccessibleName("Index");
    indexList_->setHeaderHidden(true);
    indexList_->setRootIsDecorated(true);
    column->addWidget(prompt);
    column->addWidget(indexField_);
    column->addWidget(indexList_);

    connect(indexField_, &QLineEdit::textEdited, this, &HelpViewerWindow::jumpInIndex);
    connect(indexField_, &QLineEdit::returnPressed, this, [this] { openIndexItem(indexList_->currentItem()); });
    connect(indexList_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item, int) { openIndexItem(item); });
    return indexPage;
}

QWidget* HelpViewerWindow::createSearchPage()
{
    auto* searchPage = new QWidget(this);
    auto* column = new QVBoxLayout(searchPage);
    auto* prompt = new QLabel("&Words to find:", searchPage);
    prompt->setBuddy(searchField_);
    searchField_->setObjectName("searchField");
    results_->setObjectName("results");
    results_->setAccessibleName("Topics found");
    auto* row = new QHBoxLayout;
    row->addWidget(searchField_, 1);
    row->addWidget(findButton_);
    column->addWidget(prompt);
    // The row joins a layout installed on searchPage, which makes searchPage the parent of the
    // field and the button. The tab-change handler in createControls compares
    // searchField_->parentWidget() with the page to tell which field to focus.
    column->addLayout(row);
    column->addWidget(results_);

    connect(searchField_, &QLineEdit::returnPressed, this, &HelpViewerWindow::runSearch);
    connect(findButton_, &QPushButton::clicked, this, &HelpViewerWindow::runSearch);
    connect(results_, &QListWidget::itemActivated, this, &HelpViewerWindow::openSearchResult);
    return searchPage;
}

void HelpViewerWindow::layoutControls(QWidget* indexPage, QWidget* searchPage)
{
    tabs_->addTab(indexPage, "&Index");
    tabs_->addTab(searchPage, "&Search");

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton_);
    buttons->addWidget(backButton_);
    buttons->addWidget(forwardButton_);
    buttons->addStretch(1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(tabs_);
    splitter->addWidget(page_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 410});

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(6, 6, 6, 6);
    window->addLayout(buttons);
    window->addWidget(splitter, 1);
    window->addWidget(status_);
}

void HelpViewerWindow::showContext(const std::string& helpFile, int context)
{
    if (ensureLoaded(helpFile)) {
        // An unknown context leads to the contents page, with its number in the status line: if 42
        // has no topic, the reader sees the contents and a message naming 42. kNoContext gets
        // there without a message.
        if (file_.topic(context)) {
            visit(context);
            status_->clear();
        } else {
            visit(file_.contentsContext());
            if (context != kNoContext) {
                status_->setText(QString("There is no topic for help context %1.").arg(context));
            }
        }
    }
    bringForward();
}

void HelpViewerWindow::showContents(const std::string& helpFile) { showContext(helpFile, kNoContext); }

// Reads the file when it is another one or has changed since it was read.
// A file that cannot be used leaves an explanation on the page.
bool HelpViewerWindow::ensureLoaded(const std::string& path)
{
    const std::filesystem::path wanted(path);
    // Taken before the read: if the file changes while it is being loaded, the stored time is the
    // older one and the next request reads it again.
    const auto time = modificationTime(wanted);
    // A failed load leaves loaded_ false, so the next request tries again even when path and time
    // are the same.
    if (loaded_ && wanted == loadedPath_ && time == loadedTime_) {
        return true;
    }
    platform::IoResult status = platform::IoResult::success();
    file_ = platform::HelpFile::load(wanted, &status);
    loadedPath_ = wanted;
    loadedTime_ = time;
    // A file that reads well but has no contents context counts as not loaded, because the
    // Contents button and unknown contexts need a page to go to.
    loaded_ = status.ok() && file_.contentsContext() != kNoContext;
    history_.clear();
    historyPos_ = 0;
    current_ = kNoContext;
    fillIndex();
    results_->clear();
    if (!loaded_) {
        showUnavailable(status.ok() ? "The help file " + path + " holds no topics." : status.message());
        return false;
    }
    setWindowTitle(toQString(file_.title().empty() ? wanted.filename().string() : file_.title()));
    return true;
}

void HelpViewerWindow::showUnavailable(const std::string& why)
{
    setWindowTitle("Help");
    page_->setHtml(toQString("<h1>Help is not available</h1><p>" + platform::HelpMarkup::escapeHtml(why) + "</p>"));
    status_->clear();
    updateHistoryButtons();
}

void HelpViewerWindow::fillIndex()
{
    indexList_->clear();
    for (const platform::HelpFile::IndexEntry& entry : file_.index()) {
        auto* item = new QTreeWidgetItem(indexList_, {toQString(entry.keyword)});
        // A keyword with one topic carries the context itself. One with several gets a child per
        // topic and no context of its own, which is how openIndexItem tells a group from a topic.
        if (entry.contexts.size() == 1) {
            item->setData(0, kContextRole, entry.contexts.front());
            continue;
        }
        for (int context : entry.contexts) {
            auto* child = new QTreeWidgetItem(item, {toQString(file_.topic(context)->title)});
            child->setData(0, kContextRole, context);
        }
    }
}

// Puts a topic on the page without touching history_, so goBack and goForward can use it after
// moving historyPos_. An unknown context leaves the page and current_ as they were.
void HelpViewerWindow::display(int context)
{
    const platform::HelpFile::Topic* topic = file_.topic(context);
    if (!topic) {
        return;
    }
    current_ = context;
    page_->setHtml(toQString(file_.topicHtml(*topic)));
    updateHistoryButtons();
}

// Shows a topic as a new step: the steps ahead of the current one are
// forgotten, as a browser does.
void HelpViewerWindow::visit(int context)
{
    if (!file_.topic(context)) {
        return;
    }
    // Asking again for the topic on show adds no step, so Back does not lead to the same page, but
    // display still sets the page anew.
    if (history_.empty() || history_[historyPos_] != context) {
        if (!history_.empty()) {
            // Example: with history 1, 2, 3 and position 0, visiting 5 cuts the list to 1, appends
            // 5 and leaves 1, 5 at position 1.
            history_.resize(historyPos_ + 1);
        }
        history_.push_back(context);
        historyPos_ = history_.size() - 1;
    }
    display(context);
}

void HelpViewerWindow::goBack()
{
    if (!history_.empty() && historyPos_ > 0) {
        display(history_[--historyPos_]);
    }
}

void HelpViewerWindow::goForward()
{
    // Written as an addition because historyPos_ and size() are unsigned: with an empty history
    // this is 1 < 0, which is false, whereas size() - 1 would wrap to a huge number.
    if (historyPos_ + 1 < history_.size()) {
        display(history_[++historyPos_]);
    }
}

void HelpViewerWindow::updateHistoryButtons()
{
    contentsButton_->setEnabled(loaded_);
    backButton_->setEnabled(loaded_ && !history_.empty() && historyPos_ > 0);
    forwardButton_->setEnabled(loaded_ && historyPos_ + 1 < history_.size());
}

void HelpViewerWindow::openLink(const QUrl& url)
{
    if (const auto context = platform::HelpMarkup::linkContext(url.toString().toStdString())) {
        visit(*context);
    }
}

// Typing in the index field moves to the first keyword that starts with
// the text, as the classic index did.
void HelpViewerWindow::jumpInIndex(const QString& text)
{
    const QString wanted = text.trimmed();
    // Every keyword starts with an empty text, so without this test clearing the field would jump
    // to the first entry.
    if (wanted.isEmpty()) {
        return;
    }
    for (int i = 0; i < indexList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = indexList_->topLevelItem(i);
        if (item->text(0).startsWith(wanted, Qt::CaseInsensitive)) {
            indexList_->setCurrentItem(item);
            indexList_->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpViewerWindow::openIndexItem(QTreeWidgetItem* item)
{
    if (!item) {
        return;
    }
    const QVariant context = item->data(0, kContextRole);
    if (context.isValid()) {
        visit(context.toInt());
    } else {
        // For a group, opens the branch and makes its first topic current, so a second Return in
        // the index field opens that topic.
        item->setExpanded(true);
        if (item->childCount() > 0) {
            indexList_->setCurrentItem(item->child(0));
        }
    }
}

void HelpViewerWindow::runSearch()
{
    results_->clear();
    const std::vector<int> found = file_.search(searchField_->text().toStdString());
    for (int context : found) {
        auto* item = new QListWidgetItem(toQString(file_.topic(context)->title), results_);
        item->setData(kContextRole, context);
    }
    if (found.empty()) {
        status_->setText("No topic holds these words.");
        return;
    }
    status_->setText(QString("%1 topic(s) found.").arg(found.size()));
    results_->setCurrentRow(0);
}

// Opens the chosen result and selects the first place where the first
// searched word stands, so the reader sees why the topic was found.
void HelpViewerWindow::openSearchResult()
{
    const QListWidgetItem* item = results_->currentItem();
    if (!item) {
        return;
    }
    // visit sets the page's HTML even when the topic is already on show, so the find below starts
    // from the top and not from an earlier selection.
    visit(item->data(kContextRole).toInt());
    // Splits at runs of characters that are not word characters: "disk, free-space" gives disk,
    // free and space, and disk is looked for.
    const QStringList words = searchField_->text().split(QRegularExpression("[^\\w]+"), Qt::SkipEmptyParts);
    if (!words.isEmpty()) {
        page_->find(words.front());
    }
}

// A request may come from the Help button of a modal message box, which
// blocks every other window of the program. Made a transient window of the
// box, the viewer stays usable and stands above it; otherwise it is an
// ordinary top-level window again.
void HelpViewerWindow::bringForward()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this) {
        modal = nullptr;
    }
    // Shown first, because a window that was never shown may have no native handle yet, and the
    // transient parent is set on that handle.
    if (!isVisible()) {
        show();
    }
    QWindow* handle = windowHandle();
    if (handle) {
        // Null undoes the tie to a box from an earlier request.
        handle->setTransientParent(modal ? modal->windowHandle() : nullptr);
    }
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
}

}  // namespace nuvolar::components
