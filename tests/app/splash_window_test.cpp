/*
 * Checks the start-up splash window both by the properties of its widgets and by the pixels it
 * paints. The fixture installs the font substitutions and then builds a fresh window for each
 * test; its helpers find labels by object name and count matching pixels in a grabbed picture.
 * Areas are given in client coordinates, and the helpers add the border to reach the picture's
 * own. Text colours are judged by the proportions of their channels, because smoothed edges do not
 * keep the exact colour. The last test counts paint events to show that a new status is drawn
 * without an event loop.
 */
#include "app/splash/SplashWindow.h"
#include "support/FindChild.h"
#include "support/PaintCounter.h"
#include "support/QtTestApplication.h"

#include "components/look/ClassicFonts.h"
#include "components/look/ProductLogo.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace nuvolar::app {
namespace {

const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kAqua(0, 255, 255);
const QColor kSilver(192, 192, 192);
const QColor kBlack(0, 0, 0);

using nuvolar::testing::PaintCounter;

class SplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        components::installClassicFontSubstitutions();
        splash = std::make_unique<SplashWindow>();
    }

    QLabel& label(const char* name) const { return *widget_testing::child<QLabel>(*splash->clientArea(), name); }

    // Pixels of `area` (client coordinates) in `picture` that match `test`.
    template <typename Test>
    static int countPixels(const QImage& picture, const QRect& area, Test test)
    {
        int count = 0;
        // QRect's bottom() and right() are the last row and column inside the area, so the loops
        // include them.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                // The picture shows the whole window, border included: client point (40, 210) is
                // pixel (41, 211) of it.
                if (test(picture.pixelColor(x + SplashWindow::kBorder, y + SplashWindow::kBorder))) ++count;
            }
        }
        return count;
    }

    // Counts exact matches only; the smoothed edge of a letter in this colour is not counted.
    static int countColour(const QImage& picture, const QRect& area, const QColor& colour)
    {
        return countPixels(picture, area, [&](const QColor& pixel) { return pixel == colour; });
    }

    // Smoothed text on black comes out as darker shades of its colour: the
    // channels keep the colour's proportions.
    static bool shadeOf(const QColor& pixel, const QColor& colour)
    {
        const int pixelMax = std::max({pixel.red(), pixel.green(), pixel.blue()});
        const int colourMax = std::max({colour.red(), colour.green(), colour.blue()});
        // Near black the proportions say nothing. Leaving here also keeps a pixel of 0, 0, 0 from
        // dividing by zero below; `colour` itself must not be black for the same reason.
        if (pixelMax < 64) return false;
        const int channels[3][2] = {
            {pixel.red(), colour.red()}, {pixel.green(), colour.green()}, {pixel.blue(), colour.blue()}};
        for (const auto& channel : channels) {
            // Compares each channel's share of the brightest one. Pixel (128, 128, 0) against
            // yellow gives 1, 1, 0 on both sides and passes; grey (200, 200, 200) has a blue share
            // of 1 against 0 and fails.
            const double share = double(channel[0]) / pixelMax - double(channel[1]) / colourMax;
            if (share > 0.15 || share < -0.15) return false;
        }
        return true;
    }

    // Text in `area` is drawn in `colour` and in nothing else.
    static void expectTextIn(const QImage& picture, const QRect& area, const QColor& colour)
    {
        const int shaded = countPixels(picture, area, [&](const QColor& p) { return shadeOf(p, colour); });
        // Takes the pixels bright enough to judge that the first count refused, so no pixel is in
        // both counts.
        const int otherLit = countPixels(picture, area, [&](const QColor& p) {
            return std::max({p.red(), p.green(), p.blue()}) >= 64 && !shadeOf(p, colour);
        });
        EXPECT_GT(shaded, 20);
        // Allows about a tenth of stray pixels: with 205 shaded ones the limit is 205 / 10 + 1 =
        // 21, so 20 others still pass.
        EXPECT_LT(otherLit, shaded / 10 + 1);
    }

    std::unique_ptr<SplashWindow> splash;
};

TEST_F(SplashTest, IsACentredBorderedPopupWithTheHourglass)
{
    EXPECT_EQ(splash->clientArea()->geometry(), QRect(1, 1, 413, 251));
    // The client area of 413 x 251 plus one pixel of border on each side.
    EXPECT_EQ(splash->size(), QSize(415, 253));
    // Centred on the 640 x 480 test screen.
    EXPECT_EQ(splash->pos(), QPoint((640 - 415) / 2, (480 - 253) / 2));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::SplashScreen));
    EXPECT_TRUE(splash->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(splash->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(label("status").cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(splash->clientArea()->palette().color(QPalette::Window), kBlack);
}

TEST_F(SplashTest, ControlsHaveTheirPlacesTextsAndLooks)
{
    struct Case {
        const char* name;
        QPoint place;
        QString text;
        QColor colour;
        // The family the label asks for. What it resolves to on this machine is a separate
        // question, answered through QFontInfo in a later test.
        QString family;
        int pixels;
        bool italic;
        Qt::Alignment horizontal;
    };
    const std::vector<Case> cases{
        {"productName", {63, 40}, "Nuvolar", kYellow, "Arial", 32, true, Qt::AlignLeft},
        {"trademark", {189, 41}, "TM", kYellow, "MS Sans Serif", 13, false, Qt::AlignLeft},
        {"version", {273, 56}, "Version 1.10", kYellow, "Arial", 16, false, Qt::AlignRight},
        {"longName", {100, 78}, "Nuvolar Launch Panel", kWhite, "MS Sans Serif", 13, false, Qt::AlignLeft},
        {"notice", {152, 128}, "A desktop launch panel for X11", kAqua, "Arial", 12, false, Qt::AlignRight},
        {"status", {40, 208}, "Initializing. Please wait...", kSilver, "MS Sans Serif", 13, false, Qt::AlignHCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QLabel& shown = label(c.name);
        EXPECT_EQ(shown.pos(), c.place);
        EXPECT_EQ(shown.text(), c.text);
        EXPECT_EQ(shown.palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(shown.font().family(), c.family);
        EXPECT_EQ(shown.font().pixelSize(), c.pixels);
        EXPECT_EQ(shown.font().italic(), c.italic);
        // The mask drops the vertical bits, so a label's vertical alignment does not matter here.
        EXPECT_EQ(shown.alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_GT(shown.width(), 0);
    }
    EXPECT_EQ(label("notice").size(), QSize(211, 15));
    EXPECT_EQ(label("status").size(), QSize(329, 16));
}

TEST_F(SplashTest, PictureAndBevel)
{
    // The picture and the bevel are looked up from the window itself, not through label(), which
    // finds QLabels in the client area.
    const auto* logo = widget_testing::child<components::ProductLogo>(*splash, "logo");
    EXPECT_EQ(logo->geometry(), QRect(40, 40, 53, 110));
    EXPECT_FALSE(logo->isEnabled());
    const auto* bevel = widget_testing::child<QFrame>(*splash, "statusBevel");
    EXPECT_EQ(bevel->geometry(), QRect(40, 200, 329, 34));
    EXPECT_EQ(bevel->frameShadow(), QFrame::Sunken);

    // grab() renders the window into a pixmap, so it need not be shown first.
    const QImage picture = splash->grab().toImage();
    // A lowered box: shadow at the top-left, highlight at the bottom-right.
    EXPECT_EQ(picture.pixelColor(1 + 40, 1 + 210), QColor(128, 128, 128));
    EXPECT_EQ(picture.pixelColor(1 + 100, 1 + 200), QColor(128, 128, 128));
    // The bevel's last column is 40 + 329 - 1 = 368 and its last row 200 + 34 - 1 = 233; the
    // leading 1 is the border.
    EXPECT_EQ(picture.pixelColor(1 + 368, 1 + 210), kWhite);
    EXPECT_EQ(picture.pixelColor(1 + 100, 1 + 233), kWhite);
    // The picture is drawn in full colour although the control is disabled.
    EXPECT_GT(countColour(picture, QRect(40, 40, 53, 110), kBlack), 0);
    // Some black but not 53 * 110 = 5830 pixels of it: the picture has black parts and other
    // colours too.
    EXPECT_LT(countColour(picture, QRect(40, 40, 53, 110), kBlack), 53 * 110);
}

TEST_F(SplashTest, RendersColouredTextOnBlack)
{
    // The contact lines are among the labels measured below, so they need their text before the
    // picture is taken.
    splash->setContactLines(SplashWindow::makerContactLines());
    const QImage picture = splash->grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), kBlack);
    EXPECT_EQ(picture.pixelColor(414, 252), kBlack);
    EXPECT_EQ(picture.pixelColor(1 + 400, 1 + 5), kBlack);
    const struct {
        const char* name;
        QColor colour;
    } texts[] = {{"productName", kYellow}, {"trademark", kYellow},  {"version", kYellow}, {"longName", kWhite},
                 {"notice", kAqua},        {"contactLines", kAqua}, {"status", kSilver}};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.name);
        // A copy, so that its left edge can be moved without touching the label. setLeft() keeps
        // the right edge: "productName" shrinks to start at 93 instead of 63, while "trademark" at
        // 189 stays as it is.
        QRect area = label(text.name).geometry();
        // "Nuvolar" starts over the picture; look only right of it.
        area.setLeft(std::max(area.left(), 40 + 53));
        expectTextIn(picture, area, text.colour);
    }
}

TEST_F(SplashTest, ContactLinesEndUnderTheNoticeLine)
{
    splash->setContactLines(SplashWindow::makerContactLines());
    const QLabel& contact = label("contactLines");
    EXPECT_EQ(contact.text(), SplashWindow::makerContactLines());
    EXPECT_EQ(contact.y(), 147);
    // The right edge, 363, is also that of the notice label, which starts at 152 and is 211 wide.
    EXPECT_EQ(contact.x() + contact.width(), 152 + 211);
    EXPECT_EQ(contact.font().family(), "Courier New");
    EXPECT_EQ(contact.font().pixelSize(), 13);
    EXPECT_EQ(contact.palette().color(QPalette::WindowText), kAqua);
    EXPECT_TRUE(contact.alignment() & Qt::AlignRight);
    // Two lines, both inside the window.
    EXPECT_GE(contact.height(), 2 * 13);
    EXPECT_GE(contact.x(), 0);

    // A much shorter text must move the left edge and leave the right one at 363. The reference
    // taken above still has to name the same label.
    splash->setContactLines("x");
    EXPECT_EQ(contact.x() + contact.width(), 152 + 211);
}

TEST_F(SplashTest, ClassicFontsResolveToTheirMetricTwins)
{
    // QFontInfo tells which font is really used, so this needs the Liberation fonts on the machine
    // running the test.
    EXPECT_EQ(QFontInfo(label("productName").font()).family(), "Liberation Sans");
    EXPECT_EQ(QFontInfo(label("status").font()).family(), "Liberation Sans");
    splash->setContactLines(SplashWindow::makerContactLines());
    EXPECT_EQ(QFontInfo(label("contactLines").font()).family(), "Liberation Mono");
}

TEST_F(SplashTest, StatusChangesArePaintedAtOnce)
{
    splash->showNow();
    // A hidden label gets no paint events, so the counts below would mean nothing.
    ASSERT_TRUE(splash->isVisible());
    PaintCounter counter;
    label("status").installEventFilter(&counter);

    for (const char* text : {SplashWindow::kGenerating, SplashWindow::kLoading}) {
        SCOPED_TRACE(text);
        // Read anew in each round, so that exactly one paint is asked of each status change.
        const int before = counter.paints;
        splash->setStatus(QString::fromLatin1(text));
        // No event loop ran in between: the label painted inside SetStatus.
        EXPECT_EQ(counter.paints, before + 1);
        EXPECT_EQ(splash->statusText(), text);
        // The longer or shorter text must not resize or move the label.
        EXPECT_EQ(label("status").geometry(), QRect(40, 208, 329, 16));
    }
    // The counter goes at the end of this body, while the window lives on until the fixture is
    // torn down.
    label("status").removeEventFilter(&counter);
}

}  // namespace
}  // namespace nuvolar::app
