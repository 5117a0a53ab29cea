/*
 * Reads a package's package.json into a Manifest, gathering as many faults as it can in one pass.
 * readManifest locates and loads the file, then parseManifest parses the text and walks the
 * top-level keys in written order. A Checker shared by the helpers records each fault and counts
 * it. Broken JSON or a top level that is no object stops at once; other faults let the walk go on,
 * but a single one means no manifest is returned.
 */
#include "runtime/content/manifest.h"

#include <nlohmann/json.hpp>
#include <set>

#include "runtime/content/package_path.h"
#include "runtime/device/small_file.h"

namespace wh {

namespace {

// Objects keep the order they are written in: the order of "sounds" is the order a level
// creates its hazard sounds.
using json = nlohmann::ordered_json;

// The article is part of the name so that it fits after "got" in Checker's message. The default
// takes in the library's binary and discarded values.
const char* typeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a string";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

// dump() throws on text that is not valid UTF-8. The strings passed here come from parsed JSON or
// from literals, which meet that.
std::string inQuotes(std::string_view key) {
    return json(std::string(key)).dump();  // JSON quoting escapes odd characters in keys
}

// Collects the faults of one manifest.
class Checker {
  public:
    // Keeps references to both arguments, so they must outlive the checker.
    Checker(const std::string& file, std::vector<ContentError>& errors)
        : file_(file), errors_(errors) {}

    // An empty key leaves the message without a prefix, as for a syntax error that belongs to no
    // key.
    void fault(const std::string& key, const std::string& message, int line = 0) {
        ContentError error;
        error.file = file_;
        error.line = line;
        // The key goes into the message: text() then reads
        // `package.json: "sounds"."Blip": expected a string`.
        error.message = key.empty() ? message : key + ": " + message;
        errors_.push_back(std::move(error));
        // Counted apart from errors_, because the caller's list may already hold faults from
        // elsewhere.
        ++count_;
    }
    // Compares the exact stored type. That suits strings, objects and arrays, but a number may be
    // stored as any of three types, so one call could not check for "a number".
    bool expect(const json& value, json::value_t type, const char* what, const std::string& key) {
        bool ok = value.type() == type;
        if (!ok) fault(key, std::string("expected ") + what + ", got " + typeName(value));
        return ok;
    }
    // On an empty string `out` has been overwritten although the result is false; callers must go
    // by the result or by count().
    bool string(const json& value, const std::string& key, std::string& out) {
        if (!expect(value, json::value_t::string, "a string", key)) return false;
        out = value.get<std::string>();
        if (out.empty()) {
            fault(key, "expected a non-empty string");
            return false;
        }
        return true;
    }
    // Adds the package path rule to string()'s checks. `why` comes from checkPackagePath, and the
    // refused path is quoted after it.
    bool path(const json& value, const std::string& key, std::string& out) {
        if (!string(value, key, out)) return false;
        std::string why;
        if (!checkPackagePath(out, why)) {
            fault(key, why + ": " + inQuotes(out));
            return false;
        }
        return true;
    }
    bool object(const json& value, const std::string& key) {
        return expect(value, json::value_t::object, "an object", key);
    }
    bool array(const json& value, const std::string& key) {
        return expect(value, json::value_t::array, "an array", key);
    }
    int count() const { return count_; }

  private:
    const std::string& file_;
    std::vector<ContentError>& errors_;
    int count_ = 0;
};

int lineOfByte(std::string_view text, std::size_t byte) {
    int line = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

// "[json.exception.parse_error.101] parse error at line 1, ...": drops the bracketed code.
std::string parseMessage(const json::parse_error& e) {
    // The prefix is cut only when the message starts with '[' and has a "] "; otherwise the whole
    // text is kept.
    std::string message = e.what();
    auto close = message.find("] ");
    if (!message.empty() && message.front() == '[' && close != std::string::npos)
        message.erase(0, close + 2);
    return message;
}

// Reads an object of library name -> file into `out` by `add(name, path)`.
template <class Add>
void readFiles(Checker& check, const json& value, const std::string& key, Add add) {
    // `add` lets one walk fill different containers: a list for sounds, which keeps the written
    // order, and a map for bitmaps. A bad entry is reported and skipped, so later ones are still
    // checked.
    if (!check.object(value, inQuotes(key))) return;
    for (const auto& [name, file] : value.items()) {
        std::string where = inQuotes(key) + "." + inQuotes(name);
        if (name.empty()) {
            check.fault(where, "library name must not be empty");
            continue;
        }
        std::string path;
        if (check.path(file, where, path)) add(name, path);
    }
}

// Builds each binding apart and stores it only when its whole entry is good, so `out` never
// receives a half-read one.
void readClasses(Checker& check, const json& value, std::map<std::string, ClassBinding>& out) {
    if (!check.object(value, "\"classes\"")) return;
    for (const auto& [symbol, entry] : value.items()) {
        std::string where = "\"classes\"." + inQuotes(symbol);
        if (symbol.empty()) {
            check.fault(where, "symbol name must not be empty");
            continue;
        }
        if (!check.object(entry, where)) continue;
        ClassBinding binding;
        binding.symbol = symbol;
        bool ok = true;
        // Needs its own test, as the loop below sees only the keys that are present.
        if (!entry.contains("class")) {
            check.fault(where, "missing \"class\"");
            ok = false;
        }
        for (const auto& [key, field] : entry.items()) {
            std::string at = where + "." + inQuotes(key);
            if (key == "class") {
                // The check stands before `&& ok` on purpose: the other way round, an earlier
                // fault would short-circuit it and hide this one.
                ok = check.string(field, at, binding.className) && ok;
            } else if (key == "form") {
                ok = check.string(field, at, binding.form) && ok;
            } else if (key == "settings") {
                ok = check.object(field, at) && ok;
                // Converts from the ordered JSON type to the plain one ClassBinding holds, which
                // sorts object keys, so the written order of settings is lost. A value that is no
                // object is copied too, but `ok` then drops the binding.
                binding.settings = nlohmann::json(field);
            } else {
                check.fault(at, "unknown key (known: \"class\", \"form\", \"settings\")");
                ok = false;
            }
        }
        if (ok) out[symbol] = std::move(binding);
    }
}

}  // namespace

// Returns a manifest only if this call found no fault; faults already in `errors` do not count. No
// key is required, so "{}" gives a manifest with its default values.
std::optional<Manifest> parseManifest(std::string_view text, const std::string& file,
                                      std::vector<ContentError>& errors) {
    Checker check(file, errors);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        // The parser's byte position is turned into a line here, the one fault in this function
        // that carries a line. Once parsed, the values no longer know where they stood in the
        // text.
        check.fault("", "malformed JSON: " + parseMessage(e), lineOfByte(text, e.byte));
        return std::nullopt;
    }
    if (!check.object(root, "(top level)")) return std::nullopt;

    Manifest manifest;
    for (const auto& [key, value] : root.items()) {
        std::string where = inQuotes(key);
        if (key == "screen") {
            // The result can be ignored: a failed check raises the count, and the manifest is
            // discarded at the end.
            check.string(value, where, manifest.screen);
        } else if (key == "stage") {
            check.path(value, where, manifest.stage);
        } else if (key == "library") {
            // `continue` moves on to the next top-level key, so the rest of the manifest is still
            // checked.
            if (!check.array(value, where)) continue;
            std::set<std::string> seen;
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string at = where + "[" + std::to_string(i) + "]";
                std::string path;
                if (!check.path(value[i], at, path)) continue;
                // Compares paths as written. For ["a.svg", "a.svg"] the first is kept and the
                // fault names "library"[1].
                if (!seen.insert(path).second)
                    check.fault(at, "document listed twice: " + inQuotes(path));
                else
                    manifest.library.push_back(path);
            }
        } else if (key == "include") {
            if (!check.array(value, where)) continue;
            std::set<std::string> seen;
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string at = where + "[" + std::to_string(i) + "]";
                std::string name;
                if (!check.string(value[i], at, name)) continue;
                // Tested before the duplicate check, so a malformed name is reported as such each
                // time it appears and never enters `seen`.
                if (!isPackageName(name))
                    check.fault(at,
                                "package name must be made of a-z, 0-9 and '_': " + inQuotes(name));
                else if (!seen.insert(name).second)
                    check.fault(at, "package included twice: " + inQuotes(name));
                else
                    manifest.include.push_back(name);
            }
        } else if (key == "sounds") {
            // Appended in the order of the file, which the ordered JSON type has preserved.
            readFiles(check, value, key, [&manifest](const std::string& name, std::string path) {
                manifest.sounds.emplace_back(name, std::move(path));
            });
        } else if (key == "bitmaps") {
            readFiles(check, value, key, [&manifest](const std::string& name, std::string path) {
                manifest.bitmaps[name] = std::move(path);
            });
        } else if (key == "classes") {
            readClasses(check, value, manifest.classes);
        } else {
            check.fault(where,
                        "unknown key (known: \"screen\", \"stage\", \"library\", \"include\", "
                        "\"sounds\", \"bitmaps\", \"classes\")");
        }
    }
    // Entries that passed are dropped along with the bad ones, so a caller never works with part
    // of a manifest.
    if (check.count() > 0) return std::nullopt;
    return manifest;
}

// `folder` is where the file is looked for; `file` is only the name that faults carry.
std::optional<Manifest> readManifest(const std::filesystem::path& folder, const std::string& file,
                                     std::vector<ContentError>& errors) {
    std::string fault;
    auto path = resolveInside(folder, "package.json", fault);
    if (!path) {
        ContentError error;
        error.file = file;
        error.line = 0;
        // Depends on the exact wording resolveInside uses: if that text changes, the clearer
        // message is no longer chosen.
        error.message = fault == "file not found" ? "missing package.json" : fault;
        errors.push_back(std::move(error));
        return std::nullopt;
    }
    const SmallFile read = readSmallFile(*path, kManifestFileLimit);
    // The size bound applies before parsing, so an oversized file never reaches the JSON parser.
    if (read.status != SmallFile::Status::Read) {
        ContentError error;
        error.file = file;
        error.line = 0;
        error.message = fileFault(read, kManifestFileLimit);
        errors.push_back(std::move(error));
        return std::nullopt;
    }
    return parseManifest(read.bytes, file, errors);
}

}  // namespace wh
