#pragma once

#include <string>

namespace nuvolar::config {

enum class LoadOutcome {
    Loaded,           // the state now holds the file's contents
    NotLoaded,        // the user answered No to "may not be a ... file"; nothing changed
    PasswordRefused,  // the file's logon password was not given; nothing changed
    ConversionError,  // a `color` value did not convert: nothing was applied (message)
    Failed,           // the file could not be read whole: nothing changed (message)
    Damaged,          // the file's check key does not match its text: nothing changed (message)
    Cancelled,        // Load command: the question or the file dialog was cancelled
    SaveFailed,       // Load command: saving the changed configuration first failed (message)
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Loaded;
    std::string message;  // for ConversionError, Failed, Damaged and SaveFailed
    bool loaded() const { return outcome == LoadOutcome::Loaded; }
};

enum class SaveOutcome {
    Saved,      // the file holds the whole configuration
    Skipped,    // the skip rule applied: the file was not touched
    Failed,     // nothing was replaced; configChanged stays set (message)
    Cancelled,  // Save command: the file dialog was cancelled
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    std::string message;  // names the file, for Failed
    std::string notice{};  // for Saved: what the save did besides (a file made private)
    bool failed() const { return outcome == SaveOutcome::Failed; }
};

}  // namespace nuvolar::config
