/*
 * Prints a preference store as a JSON array and offers that as a command-line command. The
 * command's callback calls RunPrefsDump, which picks the data folder and turns exceptions into a
 * message and exit code 2; DumpPreferences reads the rows, sorts them through a map and writes the
 * text in one go. The UTF-8 helpers at the top deal with stored keys and texts that hold arbitrary
 * bytes, because a JSON string must be valid UTF-8.
 */
#include "tools/commands/PrefsCommand.h"

#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/store/DataPaths.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/SqlitePreferenceStore.h"
#include "tools/ToolRegistry.h"

namespace lw::tools {
namespace {

using Json = nlohmann::ordered_json;

// Length of the well-formed UTF-8 sequence at text[i] (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the byte there does not start one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        // E0 and F0 raise the lower bound to rule out overlong forms; ED and F4 cut the upper
        // bound to rule out surrogates and values above U+10FFFF. For example, E0 80 80 fails
        // because 80 is below A0.
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as invalid; testing this first keeps the
    // reads below inside the view.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceAt(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// The text with each byte that is not part of valid UTF-8 written as \xNN and each backslash
// doubled, so that the bytes can be told back exactly.
std::string EscapeUtf8(std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = Utf8SequenceAt(text, i);
        if (n == 0) {
            // One byte is consumed, so decoding resumes at the very next one: the bytes C3 41
            // become \xc3 followed by A.
            const auto b = static_cast<unsigned char>(text[i++]);
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else if (text[i] == '\\') {
            out += "\\\\";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// A stored text as a JSON string; marks the entry when it had to be escaped.
Json TextOf(const std::string& text, Json& entry, const char* flag) {
    // Valid text is returned as it is, backslashes included, so a reader should undo the escapes
    // only where the flag is set.
    if (IsUtf8(text)) return text;
    entry[flag] = true;
    return EscapeUtf8(text);
}

}  // namespace

void DumpPreferences(const std::filesystem::path& dataDir, std::ostream& out) {
    Json entries = Json::array();
    const std::filesystem::path file = PreferenceFilePath(dataDir);
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        SqlitePreferenceStore store(file, SqlitePreferenceStore::Mode::ReadOnly);
        // Readable keys and the skipped ones, in one ascending order.
        std::map<std::string, Json> byKey;
        store.ForEachKey([&](const std::string& key, PrefKind kind) {
            Json value;
            switch (kind) {
                case PrefKind::Int:
                    value = *store.FindInt(key);
                    break;
                case PrefKind::Float:
                    value = FloatToJson(*store.FindFloat(key));
                    break;
                // Filled in below, once the entry exists for TextOf to flag.
                case PrefKind::Text:
                    break;
            }
            Json entry = Json::object();
            // The right side of an assignment is evaluated first, so TextOf can add its flag
            // before the reference to "key" is taken; a later insertion could invalidate that
            // reference.
            entry["key"] = TextOf(key, entry, "keyEscaped");
            entry["kind"] = PrefKindName(kind);
            entry["value"] =
                kind == PrefKind::Text ? TextOf(*store.FindText(key), entry, "valueEscaped") : value;
            // The map is keyed by the raw bytes, so escaping does not affect the order.
            byKey[key] = std::move(entry);
        });
        // Runs second, so a key met in both passes ends up with the error entry.
        for (const std::string& key : store.SkippedKeys()) {
            Json entry = Json::object();
            entry["key"] = TextOf(key, entry, "keyEscaped");
            entry["error"] = "the stored value cannot be read (the game skips it)";
            byKey[key] = std::move(entry);
        }
        for (auto& [key, entry] : byKey) entries.push_back(std::move(entry));
    }
    out << WriteJsonText(entries, 2) << '\n';
}

void RunPrefsDump(const std::optional<std::string>& dataDir, std::ostream& out, std::ostream& err) {
    try {
        const std::filesystem::path dir = FindDataDir(dataDir);
        std::error_code error;
        // A missing folder passes this test and is dumped as an empty array.
        if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error)) {
            throw std::runtime_error("The data folder " + dir.string() + " is not a folder");
        }
        DumpPreferences(dir, out);
    } catch (const std::exception& e) {
        err << "prefs dump: " << e.what() << '\n';
        // RuntimeError is a CLI::ParseError, so main's handler turns it into exit code 2; CLI11
        // prints nothing for it, hence the message above.
        throw CLI::RuntimeError(2);
    }
}

void AddPrefsCommands(CLI::App& root) {
    CLI::App* prefs = root.add_subcommand("prefs", "Inspect the preference store");
    prefs->require_subcommand(1);
    CLI::App* dump = prefs->add_subcommand("dump", "Print every stored key, its kind and value as JSON");
    // The option writes into this string during parsing, after this function has returned; the
    // callback's copy of the pointer keeps it alive.
    auto dataDir = std::make_shared<std::string>();
    dump->add_option("--data-dir", *dataDir, "Data folder (default: the game's own)");
    dump->callback([dataDir] {
        RunPrefsDump(dataDir->empty() ? std::nullopt : std::optional<std::string>(*dataDir), std::cout,
                     std::cerr);
    });
}

static ToolCommandRegistrar prefsRegistrar{"prefs", &AddPrefsCommands};

}  // namespace lw::tools
