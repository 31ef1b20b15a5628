/*
 * Checks that a splash window shown from ready-drawn artwork cannot be told from the laid-out one.
 * A laid-out window is the reference: artwork is drawn from it, a prepared window is built on that
 * artwork, and both are grabbed and compared as images. The cache tests send the same artwork
 * through a file keyed to contact lines, scale and an executable, then change or damage one of
 * these and expect the load to give nothing. The laid-out window needs its contact lines before
 * artwork is drawn from it.
 */
#include "app/splash/PreparedSplash.h"
#include "app/splash/SplashArtwork.h"
#include "app/splash/SplashArtworkCache.h"
#include "app/splash/SplashWindow.h"
#include "support/QtTestApplication.h"
#include "support/TempDir.h"

#include "components/look/ClassicFonts.h"
#include "platform/ProgramFiles.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace nuvolar::app {
namespace {

// The splash as a later start draws it must be the splash as it is laid
// out, pixel for pixel, in every status start-up shows.
class PreparedSplashTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The substitutions come before the window is built, so that none of its text is laid out
        // without them.
        components::installClassicFontSubstitutions();
        laidOut = std::make_unique<SplashWindow>();
        laidOut->setContactLines(SplashWindow::makerContactLines());
    }

    // Draws afresh from the reference window at each call, so the artwork carries whatever that
    // window holds at that moment.
    SplashArtwork drawnArtwork() { return SplashArtwork::drawnFrom(*laidOut, 1.0); }

    // QImage's == also compares the pixel format, so both grabs are brought to one format without
    // alpha before they are compared.
    static QImage picture(QWidget& window) { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<SplashWindow> laidOut;
};

TEST_F(PreparedSplashTest, ShowsWhatTheLaidOutWindowShowsInEveryStatus)
{
    PreparedSplash prepared(drawnArtwork());
    EXPECT_EQ(prepared.size(), laidOut->size());
    EXPECT_EQ(prepared.pos(), laidOut->pos());
    EXPECT_TRUE(prepared.windowFlags().testFlag(Qt::SplashScreen));
    EXPECT_TRUE(prepared.windowFlags().testFlag(Qt::FramelessWindowHint));
    prepared.showNow();
    EXPECT_EQ(prepared.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(prepared.accessibleName(), QStringLiteral("Nuvolar Launch Panel Version 1.10"));
    EXPECT_EQ(prepared.accessibleDescription(), QString::fromLatin1(SplashWindow::kInitializing));
    // Drawing the artwork leaves the laid-out window in its first status.
    EXPECT_EQ(laidOut->statusText(), QString::fromLatin1(SplashWindow::kInitializing));
    EXPECT_EQ(prepared.statusText(), laidOut->statusText());
    // Both windows get the same status before each comparison. The trace names the status in a
    // failure, since the loop runs the same lines for each.
    for (const QString& status : SplashWindow::startupStatuses()) {
        SCOPED_TRACE(status.toStdString());
        laidOut->setStatus(status);
        prepared.setStatus(status);
        EXPECT_EQ(prepared.statusText(), status);
        EXPECT_EQ(picture(prepared), picture(*laidOut));
    }
}

TEST_F(PreparedSplashTest, AStatusTheArtworkLacksIsStillWritten)
{
    PreparedSplash prepared(drawnArtwork());
    // The picture with an empty status is the background to compare against. It is taken from the
    // same window, so the written text is the one thing that can differ.
    const QImage blank = [&] {
        prepared.setStatus(QString());
        return picture(prepared);
    }();
    prepared.setStatus(QStringLiteral("Checking the disk..."));
    const QImage written = picture(prepared);
    const QRect line = SplashWindow::statusPlace();
    EXPECT_NE(written.copy(line), blank.copy(line));
    // Nothing above or below the status line changes.
    EXPECT_EQ(written.copy(0, 0, written.width(), line.top()), blank.copy(0, 0, blank.width(), line.top()));
    // QRect::bottom() is the last row inside the rectangle: with top 200 and height 16 it is 215,
    // and the first row below is 216.
    const int below = line.bottom() + 1;
    EXPECT_EQ(written.copy(0, below, written.width(), written.height() - below),
              blank.copy(0, below, blank.width(), blank.height() - below));
}

TEST_F(PreparedSplashTest, SheetRoundTripAndSheetsOfAnotherLayoutAreRefused)
{
    const SplashArtwork artwork = drawnArtwork();
    // The sheet is one image that holds the window and its status strips. Reading it needs the
    // scale it was drawn at, because the scale decides the sizes expected in it.
    const std::optional<SplashArtwork> back = SplashArtwork::fromSheet(artwork.sheet(), 1.0);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->window(), artwork.window());
    for (const QString& status : SplashWindow::startupStatuses()) {
        // A status without a strip gives a null pointer, so this stops the test before the next
        // line dereferences it.
        ASSERT_NE(back->statusStrip(status), nullptr);
        EXPECT_EQ(*back->statusStrip(status), *artwork.statusStrip(status));
    }
    EXPECT_EQ(back->statusStrip(QStringLiteral("another")), nullptr);
    // The same sheet read as if drawn at twice the scale does not fit.
    EXPECT_FALSE(SplashArtwork::fromSheet(artwork.sheet(), 2.0).has_value());
    EXPECT_FALSE(SplashArtwork::fromSheet(artwork.sheet().copy(0, 0, 100, 100), 1.0).has_value());
}

class SplashArtworkCacheTest : public PreparedSplashTest {
protected:
    void SetUp() override
    {
        PreparedSplashTest::SetUp();
        // The build of the program is this test's own executable.
        executable = dir.path() / "nuvolar";
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // anything looks at the file.
        std::ofstream(executable) << "build one";
        files = std::make_unique<platform::ProgramFiles>(
            dir.path() / "home", executable, std::vector<std::filesystem::path>{}, dir.path() / "cache" / "nuvolar");
    }

    // Builds a new cache object at each call, so the object that loads is never the one that
    // stored. It needs the files made in SetUp.
    SplashArtworkCache cache(const QString& contactLines = SplashWindow::makerContactLines(), qreal scale = 1.0)
    {
        return SplashArtworkCache(*files, contactLines, scale);
    }

    testing::TempDir dir;
    std::filesystem::path executable;
    std::unique_ptr<platform::ProgramFiles> files;
};

TEST_F(SplashArtworkCacheTest, KeptArtworkIsReadBackPrivatelyAndWhole)
{
    // Nothing has been stored yet: a first start finds no artwork.
    EXPECT_FALSE(cache().load().has_value());
    const SplashArtwork artwork = drawnArtwork();
    ASSERT_TRUE(cache().store(artwork));
    struct stat status {};
    ASSERT_EQ(::stat(cache().file().c_str(), &status), 0);
    // The mask drops the file type bits that st_mode also holds and leaves the permissions: read
    // and write for the owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir.path() / "cache" / "nuvolar").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    std::optional<SplashArtwork> back = cache().load();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->window(), artwork.window());
    // The pictures are views into the pixels read: a copy outlives the
    // artwork it was taken from.
    SplashArtwork copy = *back;
    back.reset();
    PreparedSplash prepared(std::move(copy));
    // Neither window has been given a status since it was built, so both show the first one.
    EXPECT_EQ(picture(prepared), picture(*laidOut));
}

TEST_F(SplashArtworkCacheTest, ArtworkDrawnForSomethingElseIsNotUsed)
{
    ASSERT_TRUE(cache().store(drawnArtwork()));
    // Other contact lines, another scale (another file), another build.
    EXPECT_FALSE(cache(QStringLiteral("someone else")).load().has_value());
    EXPECT_FALSE(cache(SplashWindow::makerContactLines(), 2.0).load().has_value());
    // The new text has 17 bytes where the old had 9, so the executable differs in size as well as
    // in content.
    std::ofstream(executable) << "build two, longer";
    EXPECT_FALSE(cache().load().has_value());
}

TEST_F(SplashArtworkCacheTest, DamagedFilesAreAsGoodAsNone)
{
    ASSERT_TRUE(cache().store(drawnArtwork()));
    // The good file is read once and each case is cut from it. The inner block closes the reader
    // before the file is overwritten.
    std::string whole;
    {
        std::ifstream in(cache().file(), std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The pixels end the file and take 415 * 301 * 4 = 499660 bytes; what comes before them is the
    // header. Two cases keep the total length, so a check of the length alone would not catch
    // them: one changes the byte before the last line break, the other adds a byte to the header
    // and drops the last pixel byte.
    const std::size_t header = whole.size() - std::size_t(415 * (253 + 3 * 16) * 4);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut in the pixels", whole.substr(0, whole.size() - 10)},
        {"one byte more", whole + "x"},
        {"the older format", "NUVOLAR SPLASH ARTWORK 1" + whole.substr(whole.find('\n'))},
        {"a size out of range", "NUVOLAR SPLASH ARTWORK 2\n99999 3\n" + whole.substr(header)},
        {"a padding line of other bytes", whole.substr(0, header - 2) + "x\n" + whole.substr(header)},
        {"pixels off their alignment",
         whole.substr(0, header - 1) + " \n" + whole.substr(header, whole.size() - header - 1)},
        {"no line breaks", std::string(64, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(cache().file(), std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_FALSE(cache().load().has_value());
    }
}

TEST_F(SplashArtworkCacheTest, WithoutACacheFolderNothingIsKept)
{
    platform::ProgramFiles noCache(dir.path() / "home", executable);
    SplashArtworkCache none(noCache, SplashWindow::makerContactLines(), 1.0);
    EXPECT_FALSE(none.store(drawnArtwork()));
    EXPECT_FALSE(none.load().has_value());
    // A cache folder that cannot be made.
    std::ofstream(dir.path() / "file") << "x";
    // The folder would lie below a regular file, so making it fails whatever rights the user
    // running the test has.
    platform::ProgramFiles blocked(dir.path() / "home", executable, {}, dir.path() / "file" / "cache");
    EXPECT_FALSE(SplashArtworkCache(blocked, SplashWindow::makerContactLines(), 1.0).store(drawnArtwork()));
}

}  // namespace
}  // namespace nuvolar::app
