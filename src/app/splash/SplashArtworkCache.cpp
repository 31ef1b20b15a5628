#include "app/splash/SplashArtworkCache.h"

#include "platform/AtomicFile.h"
#include "platform/FontFolders.h"
#include "platform/ProgramFiles.h"

#include <QByteArray>

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nuvolar::app {

namespace {

// The file: a first line naming the format, a line with the sheet's width
// and height in pixels, the base64 of what it was drawn for and of the font
// folders' stamp on a line each, a line of spaces that brings the pixels to
// a multiple of 16 bytes from the start, then the sheet's pixels as they
// lie in memory (32 bits each, rows without padding). Raw pixels, rather
// than a compressed picture, because reading them is all it takes: decoding
// a PNG of this size took longer than laying the window out. Aligned, so
// that the sheet is a picture over the bytes as they were read.
constexpr std::string_view kFormatLine = "NUVOLAR SPLASH ARTWORK 2";
constexpr QImage::Format kPixelFormat = QImage::Format_RGB32;
constexpr int kBytesPerPixel = 4;
constexpr std::size_t kPixelAlignment = 16;
constexpr int kMaxSide = 8192;

// The program's build: a new build may draw its splash differently.
std::string buildStamp(const std::filesystem::path& executable)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(executable, error);
    if (error) return {};
    const auto written = std::filesystem::last_write_time(executable, error);
    if (error) return {};
    return executable.string() + " " + std::to_string(size) + " " + std::to_string(written.time_since_epoch().count());
}

std::string encoded(const std::string& value) { return QByteArray::fromStdString(value).toBase64().toStdString(); }

std::string decoded(std::string_view value)
{
    return QByteArray::fromBase64(QByteArray(value.data(), qsizetype(value.size()))).toStdString();
}

// Takes the text up to the next line break off the front of `rest`; false
// when there is none.
bool takeLine(std::string_view& rest, std::string_view& line)
{
    const std::size_t end = rest.find('\n');
    if (end == std::string_view::npos) return false;
    line = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    return true;
}

bool parseSize(std::string_view line, int& width, int& height)
{
    const char* end = line.data() + line.size();
    const auto first = std::from_chars(line.data(), end, width);
    if (first.ec != std::errc() || first.ptr == end || *first.ptr != ' ') return false;
    const auto second = std::from_chars(first.ptr + 1, end, height);
    return second.ec == std::errc() && second.ptr == end && width > 0 && height > 0 && width <= kMaxSide &&
           height <= kMaxSide;
}

}  // namespace

SplashArtworkCache::SplashArtworkCache(const platform::ProgramFiles& files, QString contactLines,
                                       qreal devicePixelRatio)
    : files_(files), contactLines_(std::move(contactLines)), devicePixelRatio_(devicePixelRatio)
{
    if (!files_.cacheDirectory().empty()) {
        const int percent = qRound(devicePixelRatio_ * 100);
        file_ = files_.cacheDirectory() / ("splash-" + std::to_string(percent) + ".artwork");
    }
}

std::string SplashArtworkCache::drawnFor() const
{
    return buildStamp(files_.executable()) + "\nQt " + qVersion() + "\nscale " +
           QString::number(devicePixelRatio_).toStdString() + "\n" + contactLines_.toStdString();
}

std::optional<SplashArtwork> SplashArtworkCache::load() const
{
    if (file_.empty()) return std::nullopt;
    // The pixels stay where they were read, under the sheet made of them.
    auto bytes = std::make_unique<std::string>();
    if (!platform::readWholeFile(file_, *bytes)) return std::nullopt;
    std::string_view rest(*bytes);
    std::string_view format, size, drawn, fonts;
    if (!takeLine(rest, format) || format != kFormatLine) return std::nullopt;
    int width = 0;
    int height = 0;
    if (!takeLine(rest, size) || !parseSize(size, width, height)) return std::nullopt;
    if (!takeLine(rest, drawn) || decoded(drawn) != drawnFor()) return std::nullopt;
    if (!takeLine(rest, fonts) || !platform::FontFolders::unchanged(decoded(fonts))) return std::nullopt;
    std::string_view padding;
    if (!takeLine(rest, padding) || padding.find_first_not_of(' ') != std::string_view::npos) return std::nullopt;
    const std::size_t rowBytes = std::size_t(width) * kBytesPerPixel;
    if (rest.size() != rowBytes * std::size_t(height)) return std::nullopt;
    auto* pixels = reinterpret_cast<uchar*>(bytes->data()) + (rest.data() - bytes->data());
    if (reinterpret_cast<std::uintptr_t>(pixels) % kBytesPerPixel != 0) return std::nullopt;
    const QImage sheet(
        pixels, width, height, qsizetype(rowBytes), kPixelFormat,
        [](void* read) { delete static_cast<std::string*>(read); }, bytes.get());
    // A picture that could not be made does not take the bytes over.
    if (sheet.isNull()) return std::nullopt;
    bytes.release();
    return SplashArtwork::fromSheet(sheet, devicePixelRatio_);
}

bool SplashArtworkCache::store(const SplashArtwork& artwork) const
{
    if (file_.empty() || !files_.ensureCacheDirectory()) return false;
    const QImage sheet = artwork.sheet().convertToFormat(kPixelFormat);
    const std::size_t rowBytes = std::size_t(sheet.width()) * kBytesPerPixel;
    std::string bytes = std::string(kFormatLine) + "\n" + std::to_string(sheet.width()) + " " +
                        std::to_string(sheet.height()) + "\n" + encoded(drawnFor()) + "\n" +
                        encoded(platform::FontFolders::stamp(platform::FontFolders::standardRoots())) + "\n";
    bytes.append(kPixelAlignment - (bytes.size() + 1) % kPixelAlignment, ' ');
    bytes += '\n';
    bytes.reserve(bytes.size() + rowBytes * std::size_t(sheet.height()));
    for (int y = 0; y < sheet.height(); ++y) {
        bytes.append(reinterpret_cast<const char*>(sheet.constScanLine(y)), rowBytes);
    }
    return bool(platform::writeFileAtomically(file_, bytes));
}

}  // namespace nuvolar::app
