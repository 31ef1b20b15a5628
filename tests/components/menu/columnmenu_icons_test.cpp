/*
 * Checks what an icon does to a column menu's size and drawing, by comparing two menus with the
 * same captions and by looking for the icon's pixels in the rendered image. The icon holds a red
 * picture as high as the text and a blue one of twice that size, so the colour found tells which
 * picture was drawn.
 */
#include "components/look/ClassicStyle.h"
#include "components/menu/ColumnMenu.h"

#include "support/QtTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace nuvolar::components {
namespace {

// Two menus of the same lines, one with an icon on its first line.
class ColumnMenuIconsTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is built, so the menus are measured in this style.
    // QApplication takes ownership of it.
    static void SetUpTestSuite() { QApplication::setStyle(new ClassicStyle); }

    ColumnMenuIconsTest()
    {
        for (ColumnMenu* menu : {&plain, &withIcon}) {
            for (const char* caption : {"&Calculator", "&Notepad", "Character &Map"}) {
                menu->addAction(new QAction(QString::fromLatin1(caption), menu));
            }
        }
        // The icon's size follows the menu's font, so the expected sizes hold whatever font the
        // machine has.
        extent = QFontMetrics(withIcon.font()).height();
        QPixmap red(extent, extent);
        red.fill(Qt::red);
        QPixmap blue(2 * extent, 2 * extent);
        blue.fill(Qt::blue);
        QIcon icon(red);
        icon.addPixmap(blue);
        withIcon.actions().front()->setIcon(icon);
    }

    // The menu drawn into an image of `ratio` device pixels per unit.
    static QImage drawn(ColumnMenu& menu, qreal ratio)
    {
        // The menu is never shown, so it has to be given its full size here before it is rendered.
        menu.resize(menu.sizeHint());
        // The image is sized in device pixels; setting its ratio lets the menu paint in its own
        // units.
        QImage image(menu.size() * ratio, QImage::Format_ARGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        menu.render(&image);
        return image;
    }

    // The device pixels of `colour`, as a rectangle.
    static QRect pixelsOf(const QImage& image, QRgb colour)
    {
        // Starts null and grows to the bounding box of the matching pixels, so a colour that does
        // not occur gives a null rectangle.
        QRect found;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) == colour) found |= QRect(x, y, 1, 1);
            }
        }
        return found;
    }

    ColumnMenu plain;
    ColumnMenu withIcon;
    int extent = 0;
};

TEST_F(ColumnMenuIconsTest, AnIconStandsLeftOfTheTextAtTheTextsHeightAndKeepsTheRowsAsHigh)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(withIcon.actionGeometry(withIcon.actions()[i]).height(),
                  plain.actionGeometry(plain.actions()[i]).height());
    }
    EXPECT_GT(withIcon.sizeHint().width(), plain.sizeHint().width()) << "room for the icons' column";

    const QRect icon = pixelsOf(drawn(withIcon, 1), QColor(Qt::red).rgb());
    EXPECT_EQ(icon.size(), QSize(extent, extent));
    const QRect row = withIcon.actionGeometry(withIcon.actions().front());
    EXPECT_TRUE(row.contains(icon));
    // The 8 leaves space for padding around an icon one text height wide.
    EXPECT_LT(icon.right(), row.left() + extent + 8) << "in the column left of the text";
}

TEST_F(ColumnMenuIconsTest, OnAScaledScreenTheIconIsDrawnFromItsLargerPicture)
{
    const QImage image = drawn(withIcon, 2);
    // At two device pixels per unit the red picture would have to be enlarged, while the blue one
    // fits pixel for pixel.
    EXPECT_TRUE(pixelsOf(image, QColor(Qt::red).rgb()).isNull());
    EXPECT_EQ(pixelsOf(image, QColor(Qt::blue).rgb()).size(), QSize(2 * extent, 2 * extent));
}

TEST_F(ColumnMenuIconsTest, AMenuWithoutIconsIsDrawnAsBefore)
{
    ColumnMenu cleared;
    for (const char* caption : {"&Calculator", "&Notepad", "Character &Map"}) {
        auto* item = new QAction(QString::fromLatin1(caption), &cleared);
        item->setIcon(withIcon.actions().front()->icon());
        cleared.addAction(item);
    }
    // The icons are set and then taken away, to show that no room for their column stays behind.
    for (QAction* item : cleared.actions()) item->setIcon(QIcon());
    EXPECT_EQ(cleared.sizeHint(), plain.sizeHint());
    EXPECT_EQ(drawn(cleared, 1), drawn(plain, 1));
}

}  // namespace
}  // namespace nuvolar::components
