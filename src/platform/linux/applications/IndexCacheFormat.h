#pragma once

#include "platform/linux/applications/ApplicationFolders.h"
#include "platform/linux/applications/IndexedApplication.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nuvolar::platform {

// What a cache of the index is valid for: a reading in another locale, on
// another desktop or of other folders gives other applications.
struct IndexCacheKey {
    std::vector<std::string> localeForms;
    std::vector<std::string> desktops;
    std::vector<std::string> folders;

    bool operator==(const IndexCacheKey&) const = default;
};

// What the cache holds: the applications a reading found, in the index's
// order, before their programs are checked, and the folders it read.
struct IndexCacheContents {
    std::vector<FolderStamp> folders;
    IndexedApplications applications;
};

// The cache file's bytes: a versioned header, the key, the contents, and a
// checksum of all that. Lengths and counts are the machine's own integers:
// the file never leaves it.
std::string encodeIndexCache(const IndexCacheKey& key, const IndexCacheContents& contents);
// The contents, when `bytes` are a whole cache of this format and `key`;
// nothing for anything damaged, cut short, of another version or key.
std::optional<IndexCacheContents> decodeIndexCache(std::string_view bytes, const IndexCacheKey& key);
// `body` with the checksum that ends a cache file appended (encode does
// that; a fuzzer reaches what the checksum guards through it).
std::string sealIndexCache(std::string body);

}  // namespace nuvolar::platform
