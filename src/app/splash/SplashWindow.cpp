#include "app/splash/SplashWindow.h"

#include "components/ScreenCentre.h"
#include "components/look/ClassicColors.h"
#include "components/look/ClassicFonts.h"
#include "components/look/ProductLogo.h"
#include "config/ColorValue.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <algorithm>
#include <array>
#include <string_view>

namespace nuvolar::app {

namespace {

using namespace config::colors;

// A label of the window. A width of 0 means the label sizes itself to its
// text; a right-aligned label that sizes itself keeps its right edge.
struct LabelRow {
    const char* name;
    const char* text;
    int left;
    int top;
    int width;
    int height;
    const char* family;
    int pixelHeight;
    bool italic;
    std::uint32_t colour;  // a plain classic colour value
    Qt::Alignment alignment;
};

constexpr const char* kContactLinesName = "contactLines";
constexpr const char* kStatusName = "status";

const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;

// The window's labels in creation order (later ones lie on top).
const std::array<LabelRow, 7> kLabels{{
    {"productName", "Nuvolar", 63, 40, 0, 0, "Arial", 32, true, clYellow, kLeft},
    {"trademark", "TM", 189, 41, 0, 0, "MS Sans Serif", 13, false, clYellow, kLeft},
    {"version", "Version 1.10", 273, 56, 0, 0, "Arial", 16, false, clYellow, kRight},
    {"longName", "Nuvolar Launch Panel", 100, 78, 0, 0, "MS Sans Serif", 13, false, clWhite, kLeft},
    {"notice", "A desktop launch panel for X11", 152, 128, 211, 15, "Arial", 12, false, clAqua, kRight},
    {"contactLines", "", 355, 147, 0, 0, "Courier New", 13, false, clAqua, kRight},
    {"status", SplashWindow::kInitializing, 40, 208, 329, 16, "MS Sans Serif", 13, false, clSilver, kCentre},
}};

// The contact lines are designed at x 355 as a self-sizing, right-aligned label about one
// 13-pixel Courier character wide, so its right edge, which it keeps when
// its text changes, is x 363: under the right end of the notice line
// (152 + 211). Whatever contact lines start-up puts in end there.
constexpr int kContactLinesRight = 363;

const QRect kLogoPlace(40, 40, 53, 110);
const QRect kStatusBevelPlace(40, 200, 329, 34);

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

QLabel* makeLabel(QWidget& parent, const LabelRow& row)
{
    auto* label = new QLabel(QString::fromUtf8(row.text), &parent);
    label->setObjectName(QString::fromLatin1(row.name));
    label->setFont(components::classicFont(QString::fromLatin1(row.family), row.pixelHeight, row.italic));
    label->setAlignment(row.alignment);
    setTextColour(*label, components::plainColor(row.colour));
    if (row.width > 0) {
        label->setGeometry(row.left, row.top, row.width, row.height);
    } else {
        label->move(row.left, row.top);
        label->adjustSize();
    }
    return label;
}

// Sizes a label to its text; a right-aligned one keeps its right edge.
void autoSize(QLabel& label)
{
    const int right = label.x() + label.width();
    label.adjustSize();
    if (label.alignment() & Qt::AlignRight) label.move(right - label.width(), label.y());
}

// The row of the label with this name; every name asked for is in the table.
const LabelRow& row(std::string_view name)
{
    return *std::find_if(kLabels.begin(), kLabels.end(), [name](const LabelRow& r) { return name == r.name; });
}

}  // namespace

SplashWindow::SplashWindow(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("splash"));
    setFixedSize(kClientWidth + 2 * kBorder, kClientHeight + 2 * kBorder);
    setCursor(Qt::WaitCursor);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setGeometry(kBorder, kBorder, kClientWidth, kClientHeight);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, components::plainColor(clBlack));
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);

    buildControls();
    centreOnItsScreen(*this);
}

void SplashWindow::buildControls()
{
    logo_ = new components::ProductLogo(client_);
    logo_->setObjectName(QStringLiteral("logo"));
    logo_->setGeometry(kLogoPlace);
    logo_->setEnabled(false);

    for (const LabelRow& row : kLabels) {
        const std::string_view name(row.name);
        // The bevel lies under the status line, so it is created first.
        if (name == kStatusName) buildStatusBevel();
        QLabel* label = makeLabel(*client_, row);
        if (name == kContactLinesName) contactLines_ = label;
        if (name == kStatusName) status_ = label;
    }
    contactLines_->move(kContactLinesRight - contactLines_->width(), contactLines_->y());
}

void SplashWindow::buildStatusBevel()
{
    auto* bevel = new QFrame(client_);
    bevel->setObjectName(QStringLiteral("statusBevel"));
    bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bevel->setLineWidth(1);
    QPalette colours = bevel->palette();
    colours.setColor(QPalette::Dark, components::plainColor(clGray));
    colours.setColor(QPalette::Light, components::plainColor(clWhite));
    bevel->setPalette(colours);
    bevel->setGeometry(kStatusBevelPlace);
}

void SplashWindow::centreOnItsScreen(QWidget& window)
{
    const QScreen* target = window.screen();
    if (target == nullptr) return;
    window.move(components::centredIn(target->geometry(), window.size()));
}

QStringList SplashWindow::startupStatuses()
{
    return {QString::fromLatin1(kInitializing), QString::fromLatin1(kGenerating), QString::fromLatin1(kLoading)};
}

QString SplashWindow::accessibleSummary()
{
    return QString::fromUtf8(row("longName").text) + QLatin1Char(' ') + QString::fromUtf8(row("version").text);
}

QRect SplashWindow::statusPlace()
{
    const LabelRow& status = row(kStatusName);
    return {status.left + kBorder, status.top + kBorder, status.width, status.height};
}

QFont SplashWindow::statusFont()
{
    const LabelRow& status = row(kStatusName);
    return components::classicFont(QString::fromLatin1(status.family), status.pixelHeight, status.italic);
}

QColor SplashWindow::statusColour() { return components::plainColor(row(kStatusName).colour); }

QString SplashWindow::makerContactLines() { return QStringLiteral("The Nuvolar project\nsee nuvolar(1)"); }

void SplashWindow::setContactLines(const QString& lines)
{
    contactLines_->setText(lines);
    autoSize(*contactLines_);
}

void SplashWindow::setStatus(const QString& text)
{
    status_->setText(text);
    status_->repaint();
}

QString SplashWindow::statusText() const { return status_->text(); }

// The window is named for screen readers only once it is painted: the
// first name set in the program connects it to the accessibility bus. Its
// labels speak for themselves.
void SplashWindow::showNow()
{
    show();
    repaint();
    setAccessibleName(accessibleSummary());
    QCoreApplication::processEvents();
}

QColor SplashWindow::frameColour() { return components::plainColor(clBlack); }

// The thin single border around the client area.
void SplashWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(frameColour());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace nuvolar::app
