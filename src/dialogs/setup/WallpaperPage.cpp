/*
 * Shows the configured wallpaper and lets the user choose another, clear it or switch the default
 * wallpaper. A change goes into the configuration state first, then to the preview where the
 * picture changes, and last to the desktop, followed by a repaint. The desktop is reached by two
 * routes, the Desktop object and the WIN.INI wallpaper of DesktopSettings, and the "default
 * wallpaper" option decides which one clearing and switching use. The checkbox and the option are
 * kept in step in both directions.
 */
#include "dialogs/setup/WallpaperPage.h"

#include "components/BarWindow.h"
#include "components/help/HelpContext.h"
#include "components/Prompts.h"
#include "components/QtText.h"
#include "components/controls/QuietCheck.h"
#include "config/ConfigState.h"
#include "dialogs/common/ChosenFile.h"
#include "platform/FileNames.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <optional>
#include <utility>

namespace nuvolar::dialogs {

namespace {

constexpr const char* kClearQuestion = "\nClear wallpaper?\n";

// Bitmaps first, as the configuration's wallpapers always were, then every
// picture format this machine's Qt reads.
std::string pictureFilter()
{
    // The patterns are joined by spaces: formats "bmp" and "png" give "*.bmp *.png". In the whole
    // filter, "|" separates captions and patterns, which alternate.
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (!patterns.empty()) {
            patterns += ' ';
        }
        patterns += "*." + format.toLower().toStdString();
    }
    return "Bitmap Files (*.bmp)|*.bmp|Pictures (*.png, *.jpg, ...)|" + patterns + "|All Files (*.*)|*.*";
}

// The picture in a file, or nothing and why it could not be read.
std::optional<QImage> readPicture(const std::string& file, QString* why = nullptr)
{
    // applyWallpaper resolves the name in the same way, so preview and desktop work from the same
    // file while the configuration keeps the name as it was chosen.
    QImageReader reader(components::toQString(platform::resolveIgnoringCase(file).string()));
    QImage picture = reader.read();
    if (picture.isNull()) {
        if (why != nullptr) {
            *why = reader.errorString();
        }
        return std::nullopt;
    }
    return picture;
}

// The busy cursor on the bar for as long as a wallpaper change takes.
class BusyBar {
public:
    // Tied to scope, so an early return restores the cursor too. Copying is disabled because the
    // destructor of a copy would end the busy cursor too soon.
    explicit BusyBar(components::BarWindow& bar) : bar_(bar) { bar_.setBusyCursor(true); }
    ~BusyBar() { bar_.setBusyCursor(false); }
    BusyBar(const BusyBar&) = delete;
    BusyBar& operator=(const BusyBar&) = delete;

private:
    components::BarWindow& bar_;
};

}  // namespace

WallpaperPage::WallpaperPage(config::ConfigState& state, components::Prompts& prompts, components::BarWindow& bar,
                             platform::Desktop& desktop, config::DesktopSettings desktopSettings, QWidget* parent)
    : QWidget(parent),
      state_(state),
      prompts_(prompts),
      bar_(bar),
      desktop_(desktop),
      desktopSettings_(std::move(desktopSettings))
{
    setObjectName("wallpaperPage");
    components::setHelpContext(this, kHelpContext);
    createControls();
    // Subscribed after createControls, because the callback uses the checkbox. The box is set
    // quietly since a toggled signal would run switchDefaultWallpaper, which clicks the option
    // again.
    subscription_ = state_.options.subscribe([this](const config::OptionChange& change) {
        if (change.option == config::Option::UseDefaultWallpaper &&
            change.kind == config::OptionChange::Kind::Checked) {
            components::setCheckedQuietly(*useDefaultBox_, change.value);
        }
    });
}

void WallpaperPage::createControls()
{
    auto* frame = new QFrame(this);
    frame->setObjectName("wallpaperFrame");
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(4, 4, 416, 336);

    preview_ = new QLabel(this);
    preview_->setObjectName("preview");
    preview_->setGeometry(8, 10, kPreviewWidth, kPreviewHeight);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setAccessibleName("Wallpaper preview");
    // Until showPreview has run, the page shows "[None]".
    preview_->hide();

    noneLabel_ = new QLabel("[None]", this);
    noneLabel_->setObjectName("noneLabel");
    noneLabel_->setGeometry(8, 125, kPreviewWidth, 41);
    noneLabel_->setAlignment(Qt::AlignCenter);
    QFont large = noneLabel_->font();
    large.setPixelSize(16);
    noneLabel_->setFont(large);
    QPalette blue = noneLabel_->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    noneLabel_->setPalette(blue);

    useDefaultBox_ = new QCheckBox(QString::fromUtf8(config::optionCaption(config::Option::UseDefaultWallpaper)), this);
    useDefaultBox_->setObjectName("useDefaultWallpaperBox");
    useDefaultBox_->setToolTip("Use current wallpaper");
    useDefaultBox_->setGeometry(18, 302, 138, 20);
    // Set before the signal is connected, so that showing the stored option does not change the
    // desktop.
    useDefaultBox_->setChecked(state_.options[config::Option::UseDefaultWallpaper]);
    connect(useDefaultBox_, &QCheckBox::toggled, this, &WallpaperPage::switchDefaultWallpaper);

    clearButton_ = new QPushButton("&Clear wallpaper...", this);
    clearButton_->setObjectName("clearButton");
    clearButton_->setToolTip("Clear current wallpaper");
    clearButton_->setGeometry(160, 297, 124, 28);
    connect(clearButton_, &QPushButton::clicked, this, &WallpaperPage::clear);

    browseButton_ = new QPushButton("&Browse wallpapers...", this);
    browseButton_->setObjectName("browseButton");
    browseButton_->setToolTip("Change wallpapers");
    browseButton_->setGeometry(290, 297, 124, 28);
    connect(browseButton_, &QPushButton::clicked, this, &WallpaperPage::browse);

    // The list's type is spelled out because the controls are of two classes, from which no common
    // element type can be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{useDefaultBox_, clearButton_, browseButton_}) {
        components::setHelpContext(control, kHelpContext);
    }
    for (QPushButton* button : {clearButton_, browseButton_}) {
        button->setAutoDefault(false);
    }
}

// A picture larger than the preview in either direction fills it exactly;
// a smaller one is shown at its own size in the middle. Without a picture,
// "[None]" shows, and only then may the default wallpaper be switched.
void WallpaperPage::showPreview(const QImage* picture)
{
    if (picture != nullptr) {
        // One side too large is enough to stretch both: a picture one pixel too wide but half as
        // high as the preview is drawn at the full height as well, because the aspect ratio is
        // ignored.
        const bool large = picture->width() > kPreviewWidth || picture->height() > kPreviewHeight;
        preview_->setPixmap(QPixmap::fromImage(
            large ? picture->scaled(kPreviewWidth, kPreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  : *picture));
    } else {
        preview_->clear();
    }
    preview_->setVisible(picture != nullptr);
    noneLabel_->setVisible(picture == nullptr);
    useDefaultBox_->setEnabled(picture == nullptr);
    clearButton_->setEnabled(picture != nullptr);
}

void WallpaperPage::preparePreview()
{
    // An unreadable file ends like an empty name, with "[None]" and no message. The configured
    // name stays as it is.
    const std::optional<QImage> picture =
        state_.wallpaperFile().empty() ? std::nullopt : readPicture(state_.wallpaperFile());
    showPreview(picture ? &*picture : nullptr);
}

void WallpaperPage::applyWallpaper(const std::string& file)
{
    // An empty name means no wallpaper and is passed on as it stands, without being resolved as a
    // path.
    desktop_.setWallpaper(file.empty() ? file : platform::resolveIgnoringCase(file).string());
    desktopSettings_.repaintWholeDesktop();
}

void WallpaperPage::browse()
{
    components::FileDialogSpec request;
    request.title = "Browse wallpaper";
    request.filter = pictureFilter();
    request.defaultExtension = "bmp";
    request.helpContext = kHelpContext;
    const std::optional<std::string> chosen = chooseExistingFile(prompts_, request, state_.wallpaperFile());
    if (!chosen) {
        return;
    }
    const BusyBar busy(bar_);
    QString why;
    // The picture is read before anything is stored, so a file that cannot be shown leaves the
    // configuration, the preview and the desktop as they were.
    const std::optional<QImage> picture = readPicture(*chosen, &why);
    if (!picture) {
        prompts_.message({components::MessageKind::Error,
                          "\nThe file " + *chosen + " cannot be shown as a wallpaper:\n" + why.toStdString() + ".\n",
                          components::kOk,
                          kHelpContext,
                          {}});
        return;
    }
    state_.setWallpaperFile(*chosen);
    showPreview(&*picture);
    applyWallpaper(state_.wallpaperFile());
}

void WallpaperPage::clear()
{
    if (!prompts_.confirm(kClearQuestion, kHelpContext)) {
        return;
    }
    const BusyBar busy(bar_);
    state_.setWallpaperFile({});
    showPreview(nullptr);
    // With the default wallpaper on, the empty name goes through the WIN.INI route, which needs
    // its own repaint here; applyWallpaper in the other branch already includes one.
    if (useDefaultBox_->isChecked()) {
        desktopSettings_.applyWinIniWallpaper("");
        desktopSettings_.repaintWholeDesktop();
    } else {
        applyWallpaper("");
    }
}

// Runs when the box is toggled, which the user can do only while no picture is shown. Switching on
// applies the configured name through the WIN.INI route, and switching off sets an empty
// wallpaper; the repaint comes last, for both.
void WallpaperPage::switchDefaultWallpaper(bool on)
{
    const BusyBar busy(bar_);
    state_.options.click(config::Option::UseDefaultWallpaper, on);
    if (on) {
        desktopSettings_.applyWinIniWallpaper(state_.wallpaperFile());
    } else {
        desktop_.setWallpaper("");
    }
    desktopSettings_.repaintWholeDesktop();
}

}  // namespace nuvolar::dialogs
