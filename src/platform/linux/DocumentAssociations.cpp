/*
 * Works out the command, as a list of words, that opens a document, from either of two sources.
 * fromWinIni() looks up the file name's extension in the "extensions" section and puts the
 * document where a caret stands; fromDesktop() has GIO guess the content type, takes the default
 * application for it and expands the field codes of its Exec line. In both, the command is split
 * into words before the document goes in, so blanks in a path do not break it apart. Nothing is
 * started here, and std::nullopt means that the source gave no command.
 */
#include "platform/linux/DocumentAssociations.h"

#include "platform/FileNames.h"
#include "platform/ProfileFile.h"
#include "platform/linux/GioFunctions.h"
#include "platform/linux/GioLibrary.h"
#include "platform/linux/ShellWords.h"

#include <fstream>
#include <memory>

namespace nuvolar::platform {
namespace {

// Upper limit on what sniff() reads; a shorter document is read whole.
constexpr std::size_t kSniffBytes = 4096;

struct GFreeDeleter {
    void operator()(void* memory) const { g_free(memory); }
};
using GString = std::unique_ptr<gchar, GFreeDeleter>;

std::string textOf(const gchar* text) { return text != nullptr ? std::string(text) : std::string(); }

std::string withoutExtension(const std::string& document)
{
    // The extra 1 below is the dot: "/home/u/Read.TXT" has 16 characters and loses 3 + 1, leaving
    // "/home/u/Read".
    const std::string extension = DocumentAssociations::extensionOf(document);
    return extension.empty() ? document : document.substr(0, document.size() - extension.size() - 1);
}

// "^.txt" for "/home/u/Read.TXT" gives "/home/u/Read.txt"; when that names
// the document itself apart from case, the document's own spelling is used,
// because the Linux file system, unlike the classic one, tells them apart.
std::string substituteCaret(const std::string& word, const std::string& document)
{
    std::string result;
    for (char c : word) {
        if (c == '^') {
            result += withoutExtension(document);
        } else {
            result.push_back(c);
        }
    }
    // The whole word is compared, so "/p:^.txt" keeps the entry's spelling, and "^.bak" for a .txt
    // document names another file and stays as built.
    return equalsIgnoringAsciiCase(result, document) ? document : result;
}

// A document that cannot be opened gives an empty string rather than an error, which leaves only
// its name to guess the type by.
std::string sniff(const std::string& document)
{
    std::ifstream in(document, std::ios::binary);
    std::string data(kSniffBytes, '\0');
    in.read(data.data(), static_cast<std::streamsize>(data.size()));
    // A file shorter than the buffer makes read() fail, yet gcount() still tells how much arrived.
    // Without the cut the unused rest would be sniffed as zero bytes.
    data.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return data;
}

std::string contentTypeOf(const GioFunctions& gio, const std::string& document)
{
    const GioObject<GFile> file(gio, gio.g_file_new_for_path(document.c_str()));
    // A directory has no contents to sniff; ask the file system.
    if (gio.g_file_query_file_type(file.get(), G_FILE_QUERY_INFO_NONE, nullptr) == G_FILE_TYPE_DIRECTORY) {
        return "inode/directory";
    }
    const std::string data = sniff(document);
    GString type(
        gio.g_content_type_guess(document.c_str(), reinterpret_cast<const guchar*>(data.data()), data.size(), nullptr));
    return textOf(type.get());
}

// Field codes of the Desktop Entry Specification, for one document.
class ExecExpander {
public:
    // One object serves one expand(), because documentPassed_ is not set back. gio and app are
    // borrowed and must outlive it. uri_ stays empty when GLib cannot make a URI of the path, as
    // with a relative one.
    ExecExpander(const GioFunctions& gio, GAppInfo* app, const std::string& document)
        : gio_(gio), app_(app), entry_(gio.desktopEntryOf(app)), document_(document)
    {
        GString uri(g_filename_to_uri(document.c_str(), nullptr, nullptr));
        uri_ = textOf(uri.get());
    }

    std::vector<std::string> expand(gchar** argv)
    {
        std::vector<std::string> words;
        for (int i = 0; argv[i] != nullptr; ++i) expandWord(argv[i], words);
        // An Exec line without a file code still gets the document, as
        // GLib's own launcher does.
        if (!documentPassed_) words.push_back(document_);
        return words;
    }

private:
    void expandWord(const std::string& word, std::vector<std::string>& words)
    {
        // %i stands for two words, so it is handled here and only as a whole word; inside a longer
        // word appendCode() drops it.
        if (word == "%i") {
            addIcon(words);
            return;
        }
        std::string out;
        // Stays true while the word has held nothing but dropped codes. It tells "%d", which goes,
        // from "%c" with an empty name, which remains as an empty argument.
        bool emptyAfterCodes = true;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 >= word.size()) {
                out.push_back(word[i]);
                emptyAfterCodes = false;
                continue;
            }
            // appendCode() has to stand on the left of &&: on the right it would be skipped once
            // the flag is false, and "--file=%f" would lose the document.
            emptyAfterCodes = appendCode(word[++i], out) && emptyAfterCodes;
        }
        // A word that was only a dropped code (%d, %m, ...) disappears.
        if (!out.empty() || !emptyAfterCodes) words.push_back(out);
    }

    // Appends what the code stands for; true when the code stands for nothing.
    bool appendCode(char code, std::string& out)
    {
        switch (code) {
        case '%': out.push_back('%'); return false;
        case 'f':
        case 'F':
            out += document_;
            documentPassed_ = true;
            return false;
        case 'u':
        case 'U':
            out += uri_;
            documentPassed_ = true;
            return false;
        case 'c': out += textOf(gio_.g_app_info_get_name(app_)); return false;
        case 'k': out += desktopFile(); return false;
        default: return true;  // deprecated and unknown codes are removed
        }
    }

    void addIcon(std::vector<std::string>& words)
    {
        if (entry_ == nullptr) return;
        GString icon(gio_.g_desktop_app_info_get_string(entry_, "Icon"));
        // The option and its value go in together or not at all, so a bare "--icon" cannot take
        // the next argument for its value.
        if (icon == nullptr || *icon == '\0') return;
        words.emplace_back("--icon");
        words.push_back(textOf(icon.get()));
    }

    std::string desktopFile() const
    {
        return entry_ != nullptr ? textOf(gio_.g_desktop_app_info_get_filename(entry_)) : std::string();
    }

    const GioFunctions& gio_;
    GAppInfo* app_;
    GDesktopAppInfo* entry_;
    std::string document_;
    std::string uri_;
    bool documentPassed_ = false;
};

// An Exec line "viewer --new %f" with the document "/home/u/a b.txt" gives three words: viewer,
// --new and the path, unsplit. An empty line or one that does not parse gives std::nullopt.
std::optional<std::vector<std::string>> commandOf(const GioFunctions& gio, GAppInfo* app, const std::string& document)
{
    const char* exec = gio.g_app_info_get_commandline(app);
    if (exec == nullptr || *exec == '\0') return std::nullopt;
    gchar** argv = nullptr;
    if (!g_shell_parse_argv(exec, nullptr, &argv, nullptr)) return std::nullopt;
    std::vector<std::string> words = ExecExpander(gio, app, document).expand(argv);
    // expand() has copied what it needs into strings of its own, so the array can go.
    g_strfreev(argv);
    if (words.empty()) return std::nullopt;
    // Terminal=true: the program wants a terminal around it. Debian's
    // x-terminal-emulator alternative is required to accept -e.
    GDesktopAppInfo* entry = gio.desktopEntryOf(app);
    if (entry != nullptr && gio.g_desktop_app_info_get_boolean(entry, "Terminal")) {
        words.insert(words.begin(), {"x-terminal-emulator", "-e"});
    }
    return words;
}

}  // namespace

// Only the file name counts, so a dot in a directory does not matter. "archive.tar.gz" gives "gz"
// with its case kept; "README", ".bashrc" and "name." give an empty string.
std::string DocumentAssociations::extensionOf(std::string_view document)
{
    const std::string name = fileNamePart(document);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {};
    return name.substr(dot + 1);
}

std::optional<std::vector<std::string>> DocumentAssociations::fromWinIni(const ProfileFile& winIni,
                                                                         const std::string& document)
{
    const std::string extension = extensionOf(document);
    if (extension.empty()) return std::nullopt;
    std::vector<std::string> words = splitShellWords(winIni.get("extensions", extension));
    if (words.empty()) return std::nullopt;
    bool documentPlaced = false;
    // Starts at 1 so that the program word is left as written, caret or not.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i].find('^') == std::string::npos) continue;
        words[i] = substituteCaret(words[i], document);
        documentPlaced = true;
    }
    // An entry of just "gedit" thus gives gedit followed by the document.
    if (!documentPlaced) words.push_back(document);
    return words;
}

std::optional<std::vector<std::string>> DocumentAssociations::fromDesktop(GioLibrary& gioLibrary,
                                                                          const std::string& document)
{
    const GioFunctions* gio = gioLibrary.functions();
    if (gio == nullptr) return std::nullopt;
    const std::string type = contentTypeOf(*gio, document);
    if (type.empty()) return std::nullopt;
    // FALSE accepts applications that take only file names and no URIs. The GioObject keeps app
    // alive until commandOf() has copied its texts into the result.
    const GioObject<GAppInfo> app(*gio, gio->g_app_info_get_default_for_type(type.c_str(), FALSE));
    if (!app) return std::nullopt;
    return commandOf(*gio, app.get(), document);
}

}  // namespace nuvolar::platform
