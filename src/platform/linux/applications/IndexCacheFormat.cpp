/*
 * Turns the application index into one string of bytes and back. The layout is a magic line, the
 * key, the folder stamps, the applications each followed by its programs, and last a checksum of
 * everything before it. Numbers are stored as they lie in memory, and texts and lists follow a
 * 32-bit length, with no other marks between them, so reading must repeat the steps of writing in
 * the same order and widths. decodeIndexCache() gives nothing unless magic, checksum and key agree
 * and the body is used up exactly.
 */
#include "platform/linux/applications/IndexCacheFormat.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace nuvolar::platform {
namespace {

// Nothing else in the file tells its layout, so a change to the fields or their order needs a
// different line here; otherwise files already written would be read in the wrong order.
constexpr std::string_view kMagic = "nuvolar installed applications 1\n";

// The texts of an application, in the file's order.
constexpr std::array<std::string InstalledApplication::*, 11> kTexts{
    &InstalledApplication::id,
    &InstalledApplication::name,
    &InstalledApplication::genericName,
    &InstalledApplication::keywords,
    &InstalledApplication::commandLine,
    &InstalledApplication::workingDirectory,
    &InstalledApplication::startupWmClass,
    &InstalledApplication::icon,
    &InstalledApplication::program,
    &InstalledApplication::tryExec,
    &InstalledApplication::categories,
};

// A checksum that finds damage, not an attacker: the file is the user's
// own, in a private folder. Eight bytes at a time, multiplied and mixed.
std::uint64_t checksumOf(std::string_view bytes)
{
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        // Multiplying carries a difference only towards the higher bits; the shift brings it back
        // down to the lower ones.
        hash ^= hash >> 29;
    }
    // The bytes left over after the last whole word: of 20 bytes, the loop above takes 16 and this
    // one 4.
    for (; i < bytes.size(); ++i) hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 0x100000001b3ull;
    return hash ^ (hash >> 32);
}

// Appends values one after another. The argument's type alone decides how many bytes a number
// takes, so Reader has to ask for a type of the same size.
class Writer {
public:
    template <typename Number>
    void number(Number value)
    {
        static_assert(std::is_trivially_copyable_v<Number>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void text(std::string_view value)
    {
        // "abc" takes 7 bytes, four for the length and three for the text; an empty text still
        // takes 4, which the smallest item sizes given to Reader::count() rely on.
        number(static_cast<std::uint32_t>(value.size()));
        bytes_.append(value);
    }
    void texts(const std::vector<std::string>& values)
    {
        number(static_cast<std::uint32_t>(values.size()));
        for (const std::string& value : values) text(value);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

// Reads what Writer wrote; once anything is missing, every read fails and
// ok() says so.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    template <typename Number>
    Number number()
    {
        Number value{};
        if (!take(sizeof value)) return value;
        // take() has already moved at_ past the value, so its bytes are the ones just before at_.
        std::memcpy(&value, bytes_.data() + at_ - sizeof value, sizeof value);
        return value;
    }
    // A yes or no: 1 or 0, and any other byte is damage.
    bool flag()
    {
        const auto value = number<std::uint8_t>();
        if (value > 1) ok_ = false;
        return value == 1;
    }
    bool text(std::string& value)
    {
        const auto length = number<std::uint32_t>();
        // When the length itself could not be read it is 0, but take() still fails, since ok_ is
        // false by then.
        if (!take(length)) return false;
        value.assign(bytes_.data() + at_ - length, length);
        return true;
    }
    std::vector<std::string> texts()
    {
        std::vector<std::string> values(count(sizeof(std::uint32_t)));
        for (std::string& value : values) text(value);
        return values;
    }
    // A count of items of at least `itemBytes` each, never more than the
    // bytes left could hold.
    std::size_t count(std::size_t itemBytes)
    {
        const auto items = number<std::uint32_t>();
        // Checked before the caller makes room for the items, so a wrong count cannot ask for
        // billions of them: with 100 bytes left and items of at least 4, 25 is the most. Dividing
        // avoids a product that could overflow.
        if (items > (bytes_.size() - at_) / itemBytes) ok_ = false;
        return ok_ ? items : 0;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    bool take(std::size_t length)
    {
        // at_ never passes the end, so the subtraction cannot wrap, while at_ + length might. ok_
        // never turns true again, and at_ stands still from the first failure on.
        if (!ok_ || length > bytes_.size() - at_) ok_ = false;
        if (ok_) at_ += length;
        return ok_;
    }

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

void writeKey(Writer& out, const IndexCacheKey& key)
{
    out.texts(key.localeForms);
    out.texts(key.desktops);
    out.texts(key.folders);
}

IndexCacheKey readKey(Reader& in)
{
    IndexCacheKey key;
    key.localeForms = in.texts();
    key.desktops = in.texts();
    key.folders = in.texts();
    return key;
}

void writeApplication(Writer& out, const InstalledApplication& application, const RequiredPrograms& programs)
{
    // readApplication() goes through the same kTexts, which keeps both orders alike; the flag and
    // the two programs after it have to be kept in step by hand.
    for (auto text : kTexts) out.text(application.*text);
    out.number(static_cast<std::uint8_t>(application.startupNotify));
    out.text(programs.exec);
    out.text(programs.tryExec);
}

void readApplication(Reader& in, InstalledApplication& application, RequiredPrograms& programs)
{
    for (auto text : kTexts) in.text(application.*text);
    application.startupNotify = in.flag();
    in.text(programs.exec);
    in.text(programs.tryExec);
}

}  // namespace

std::string encodeIndexCache(const IndexCacheKey& key, const IndexCacheContents& contents)
{
    Writer out;
    out.bytes().append(kMagic);
    writeKey(out, key);
    out.number(static_cast<std::uint32_t>(contents.folders.size()));
    for (const FolderStamp& folder : contents.folders) {
        out.text(folder.path);
        out.number(static_cast<std::uint8_t>(folder.exists));
        // The width written is that of the field's own type, and decodeIndexCache() reads both
        // times as 64-bit numbers, so the fields must be that wide.
        out.number(folder.seconds);
        out.number(folder.nanoseconds);
    }
    const IndexedApplications& indexed = contents.applications;
    out.number(static_cast<std::uint32_t>(indexed.applications.size()));
    for (std::size_t i = 0; i < indexed.applications.size(); ++i) {
        // The two lists run side by side: programs[i] belongs to applications[i], and `programs`
        // must be at least as long.
        writeApplication(out, indexed.applications[i], indexed.programs[i]);
    }
    return sealIndexCache(std::move(out.bytes()));
}

std::string sealIndexCache(std::string body)
{
    const std::uint64_t checksum = checksumOf(body);
    body.append(reinterpret_cast<const char*>(&checksum), sizeof checksum);
    return body;
}

std::optional<IndexCacheContents> decodeIndexCache(std::string_view bytes, const IndexCacheKey& key)
{
    constexpr std::size_t kChecksumBytes = sizeof(std::uint64_t);
    // The size is tested first so that taking the checksum's bytes off the end cannot wrap below
    // zero.
    if (bytes.size() < kMagic.size() + kChecksumBytes || !bytes.starts_with(kMagic)) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body.size(), kChecksumBytes);
    if (checksum != checksumOf(body)) return std::nullopt;

    Reader in(body.substr(kMagic.size()));
    // An index made for another locale, other desktops or other folders is of no use here. ok() is
    // asked too, because a key cut short could still equal the one wanted.
    if (readKey(in) != key || !in.ok()) return std::nullopt;
    IndexCacheContents contents;
    contents.folders.resize(in.count(sizeof(std::uint32_t)));
    for (FolderStamp& folder : contents.folders) {
        in.text(folder.path);
        folder.exists = in.flag();
        folder.seconds = in.number<std::int64_t>();
        folder.nanoseconds = in.number<std::int64_t>();
    }
    // Eleven texts of at least 4 bytes make 44, a lower bound for one application, so 440 bytes
    // left allow at most 10.
    const std::size_t count = in.count(kTexts.size() * sizeof(std::uint32_t));
    IndexedApplications& indexed = contents.applications;
    indexed.applications.resize(count);
    indexed.programs.resize(count);
    for (std::size_t i = 0; i < count && in.ok(); ++i)
        readApplication(in, indexed.applications[i], indexed.programs[i]);
    // Bytes left over mean that the body was not laid out as it was read, so they count as damage
    // too.
    if (!in.ok() || !in.atEnd()) return std::nullopt;
    return contents;
}

}  // namespace nuvolar::platform
