#include "platform/paths.h"

#include "platform/text.h"

#include <cstdlib>
#include <map>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace lhp::paths {

namespace {

struct Settings {
    std::optional<fs::path> programDir;
    std::optional<fs::path> windowsDir;
    std::optional<fs::path> driveRoot;
    std::map<char, fs::path> drives; // upper-case letter -> folder
};

Settings& settings()
{
    static Settings s;
    return s;
}

std::optional<fs::path> fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value && *value) {
        return fs::path(value);
    }
    return std::nullopt;
}

fs::path executableDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return fs::path("/");
    }
    return exe.parent_path();
}

fs::path withoutTrailingSeparator(fs::path p)
{
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') {
        s.pop_back();
    }
    return fs::path(s);
}

char upperLetter(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

// The entry of `dir` named `component` (CP1250): the exact spelling when it exists, else the single entry equal
// under the fold table.
std::optional<fs::path> findEntry(const fs::path& dir, std::string_view component)
{
    if (component.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::error_code ec;
    fs::path exact = dir / toNative(component);
    if (fs::exists(exact, ec)) {
        return exact;
    }
    if (!fs::is_directory(dir, ec)) {
        return std::nullopt;
    }
    std::optional<fs::path> found;
    fs::directory_iterator it(dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        bool lossy = false;
        const std::string name = text::utf8ToCp1250(it->path().filename().string(), &lossy);
        if (lossy || !text::sameText(name, component)) {
            continue;
        }
        if (found) {
            return std::nullopt; // ambiguous: "a" and "A" both exist, neither spelled as asked
        }
        found = it->path();
    }
    return found;
}

struct Parsed {
    bool ok = false;
    fs::path base;
    std::vector<std::string_view> components;
};

Parsed parse(std::string_view name)
{
    Parsed p;
    if (name.empty()) {
        return p;
    }
    std::string_view rest = name;
    if (name.size() >= 2 && isLetter(name[0]) && name[1] == ':') {
        const char letter = upperLetter(name[0]);
        const auto& drives = settings().drives;
        if (auto it = drives.find(letter); it != drives.end()) {
            p.base = it->second;
        } else {
            auto folder = findEntry(driveRootNative(), std::string_view(&letter, 1));
            if (!folder) {
                return p;
            }
            p.base = *folder;
        }
        rest = name.substr(2);
    } else if (name.size() >= 2 && name[0] == '\\' && name[1] == '\\') {
        return p; // network names are not served
    } else if (isSeparator(name[0])) {
        p.base = fs::path("/");
        rest = name.substr(1);
    } else {
        p.base = programDirNative();
    }
    size_t start = 0;
    for (size_t i = 0; i <= rest.size(); ++i) {
        if (i == rest.size() || isSeparator(rest[i])) {
            const std::string_view comp = rest.substr(start, i - start);
            if (!comp.empty() && comp != ".") {
                p.components.push_back(comp);
            }
            start = i + 1;
        }
    }
    p.ok = true;
    return p;
}

std::optional<fs::path> walk(fs::path current, const std::vector<std::string_view>& components, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (components[i] == "..") {
            current = current.parent_path();
            continue;
        }
        auto next = findEntry(current, components[i]);
        if (!next) {
            return std::nullopt;
        }
        current = std::move(*next);
    }
    return current;
}

} // namespace

std::optional<fs::path> resolve(std::string_view name)
{
    const Parsed p = parse(name);
    if (!p.ok) {
        return std::nullopt;
    }
    auto result = walk(p.base, p.components, p.components.size());
    std::error_code ec;
    if (result && !fs::exists(*result, ec)) {
        return std::nullopt;
    }
    return result;
}

std::optional<fs::path> resolveForCreate(std::string_view name)
{
    const Parsed p = parse(name);
    if (!p.ok || p.components.empty() || p.components.back() == "..") {
        return std::nullopt;
    }
    auto folder = walk(p.base, p.components, p.components.size() - 1);
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) {
        return std::nullopt;
    }
    const std::string_view file = p.components.back();
    if (file.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (auto existing = findEntry(*folder, file)) {
        return existing;
    }
    return *folder / toNative(file);
}

std::optional<fs::path> createFolders(std::string_view name)
{
    const Parsed p = parse(name);
    if (!p.ok) {
        return std::nullopt;
    }
    fs::path current = p.base;
    for (const std::string_view comp : p.components) {
        if (comp == "..") {
            current = current.parent_path();
            continue;
        }
        if (auto next = findEntry(current, comp)) {
            current = std::move(*next);
        } else {
            current /= toNative(comp);
        }
        std::error_code ec;
        if (fs::is_directory(current, ec)) {
            continue;
        }
        if (!fs::create_directory(current, ec) && !fs::is_directory(current, ec)) {
            return std::nullopt;
        }
    }
    return current;
}

fs::path programDirNative()
{
    if (settings().programDir) {
        return *settings().programDir;
    }
    if (auto env = fromEnvironment("LHP_PROGRAM_DIR")) {
        return withoutTrailingSeparator(*env);
    }
    return executableDir();
}

fs::path windowsDirNative()
{
    if (settings().windowsDir) {
        return *settings().windowsDir;
    }
    if (auto env = fromEnvironment("LHP_WINDOWS_DIR")) {
        return withoutTrailingSeparator(*env);
    }
    return programDirNative();
}

fs::path driveRootNative()
{
    if (settings().driveRoot) {
        return *settings().driveRoot;
    }
    if (auto env = fromEnvironment("LHP_DRIVE_ROOT")) {
        return withoutTrailingSeparator(*env);
    }
    return programDirNative() / "drives";
}

std::string programDir()
{
    return fromNative(programDirNative());
}

std::string windowsDir()
{
    return fromNative(windowsDirNative());
}

void setProgramDir(const fs::path& dir)
{
    settings().programDir = withoutTrailingSeparator(dir);
}

void setWindowsDir(const fs::path& dir)
{
    settings().windowsDir = withoutTrailingSeparator(dir);
}

void setDriveRoot(const fs::path& dir)
{
    settings().driveRoot = withoutTrailingSeparator(dir);
}

void setDriveFolder(char letter, const fs::path& dir)
{
    settings().drives[upperLetter(letter)] = withoutTrailingSeparator(dir);
}

void resetSettings()
{
    settings() = Settings{};
}

std::string fromNative(const fs::path& path, bool* lossy)
{
    return text::utf8ToCp1250(path.string(), lossy);
}

fs::path toNative(std::string_view cp1250)
{
    return fs::path(text::cp1250ToUtf8(cp1250));
}

} // namespace lhp::paths
