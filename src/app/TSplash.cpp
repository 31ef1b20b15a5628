#include "app/TSplash.h"

#include "components/ClassicFonts.h"
#include "components/ProductLogo.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#include <array>

namespace nuvolar::app {

const QColor TSplash::kFrameColour(0, 0, 0);

namespace {

const QColor kBlack(0, 0, 0);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kAqua(0, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kBevelShadow(128, 128, 128);
const QColor kBevelHighlight(255, 255, 255);

// A label of the window. A width of 0 means the label sizes itself to its
// text; a right-aligned label that sizes itself keeps its right edge.
struct LabelRow {
    QLabel* TSplash::*field;
    const char* name;
    const char* text;
    int left;
    int top;
    int width;
    int height;
    const char* family;
    int pixelHeight;
    bool italic;
    const QColor& colour;
    Qt::Alignment alignment;
};

const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignTop;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignTop;
const Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignTop;

// The window's labels in creation order (later ones lie on top).
const std::array<LabelRow, 7> kLabels{{
    {&TSplash::Lbl0, "Lbl0", "Nuvolar", 63, 40, 0, 0, "Arial", 32, true, kYellow, kLeft},
    {&TSplash::Label1, "Label1", "TM", 189, 41, 0, 0, "MS Sans Serif", 13, false, kYellow, kLeft},
    {&TSplash::Lbl1, "Lbl1", "Version 1.10", 273, 56, 0, 0, "Arial", 16, false, kYellow, kRight},
    {&TSplash::Lbl2, "Lbl2", "Nuvolar Launch Panel", 100, 78, 0, 0, "MS Sans Serif", 13, false, kWhite, kLeft},
    {&TSplash::Lbl3, "Lbl3", "A desktop launch panel for X11", 152, 128, 211, 15, "Arial", 12, false, kAqua,
     kRight},
    {&TSplash::Lbl4, "Lbl4", "", 355, 147, 0, 0, "Courier New", 13, false, kAqua, kRight},
    {&TSplash::Status, "Status", TSplash::kInitializing, 40, 208, 329, 16, "MS Sans Serif", 13, false, kSilver,
     kCentre},
}};

// Lbl4 is designed at x 355 as a self-sizing, right-aligned label about one
// 13-pixel Courier character wide, so its right edge, which it keeps when
// its text changes, is x 363: under the right end of the notice line
// (152 + 211). Whatever contact lines start-up puts in end there.
constexpr int kContactLinesRight = 363;

const QRect kImage1(40, 40, 53, 110);
const QRect kBevel1(40, 200, 329, 34);

void setTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    widget.setPalette(palette);
}

// Sizes a label to its text; a right-aligned one keeps its right edge.
void autoSize(QLabel& label)
{
    const int right = label.x() + label.width();
    label.adjustSize();
    if (label.alignment() & Qt::AlignRight) label.move(right - label.width(), label.y());
}

}  // namespace

TSplash::TSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setFixedSize(kClientWidth + 2 * kBorder, kClientHeight + 2 * kBorder);
    setCursor(Qt::WaitCursor);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    client_->setGeometry(kBorder, kBorder, kClientWidth, kClientHeight);
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, kBlack);
    client_->setPalette(palette);
    client_->setAutoFillBackground(true);

    buildControls();
    centreOnScreen();
}

void TSplash::buildControls()
{
    Image1 = new components::ProductLogo(client_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(kImage1);
    Image1->setEnabled(false);

    for (const LabelRow& row : kLabels) {
        if (row.field == &TSplash::Status) {
            // The bevel lies under the status line, so it is created first.
            Bevel1 = new QFrame(client_);
            Bevel1->setObjectName(QStringLiteral("Bevel1"));
            Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            Bevel1->setLineWidth(1);
            QPalette bevel = Bevel1->palette();
            bevel.setColor(QPalette::Dark, kBevelShadow);
            bevel.setColor(QPalette::Light, kBevelHighlight);
            Bevel1->setPalette(bevel);
            Bevel1->setGeometry(kBevel1);
        }
        auto* label = new QLabel(QString::fromUtf8(row.text), client_);
        label->setObjectName(QString::fromLatin1(row.name));
        label->setFont(components::classicFont(QString::fromLatin1(row.family), row.pixelHeight, row.italic));
        label->setAlignment(row.alignment);
        setTextColour(*label, row.colour);
        if (row.width > 0) {
            label->setGeometry(row.left, row.top, row.width, row.height);
        } else {
            label->move(row.left, row.top);
            label->adjustSize();
        }
        this->*row.field = label;
    }
    Lbl4->move(kContactLinesRight - Lbl4->width(), Lbl4->y());
}

void TSplash::centreOnScreen()
{
    const QScreen* target = screen();
    if (target == nullptr) return;
    const QRect area = target->geometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

QString TSplash::MakerContactLines()
{
    return QStringLiteral("The Nuvolar project\nsee nuvolar(1)");
}

void TSplash::SetContactLines(const QString& lines)
{
    Lbl4->setText(lines);
    autoSize(*Lbl4);
}

void TSplash::SetStatus(const QString& text)
{
    Status->setText(text);
    Status->repaint();
}

QString TSplash::StatusText() const
{
    return Status->text();
}

void TSplash::ShowNow()
{
    show();
    repaint();
    QCoreApplication::processEvents();
}

// The thin single border around the client area.
void TSplash::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setPen(kFrameColour);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace nuvolar::app
