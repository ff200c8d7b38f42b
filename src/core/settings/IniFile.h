#pragma once
// The settings file: an INI file as Qt's settings class writes it, so that the files
// written before read the same. Only the section "Set" is Kelvo's: of it only the
// keys Kelvo knows are kept (a file of a million junk keys costs nothing), and only
// they are written back; every other line is kept as it stands, never grown (a
// million empty sections cost their bytes and are written back as they were).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::settings {

class IniFile {
public:
    using KeyFilter = std::function<bool(std::string_view key)>;

    // Reads `bytes`, keeping the keys of "Set" that `known` accepts.
    static IniFile parse(std::string_view bytes, const KeyFilter& known);

    std::optional<std::string> value(std::string_view key) const;
    void setValue(std::string_view key, std::string_view text);
    // The file's text: the other sections as they stood, "Set" with its keys in
    // name order, as Qt writes them, a blank line before and after it.
    std::string text() const;
    // "Set" alone, for a file whose other sections would make it too large to read.
    std::string textOfSetOnly() const;

    static constexpr std::string_view kSection = "Set";

private:
    std::string setText() const;

    std::string beforeSet_; // the lines before the first "Set", as they stood
    std::string afterSet_;  // the other sections' lines after it
    std::map<std::string, std::string, std::less<>> values_;
};

// A value as Qt writes it in an INI file, and back.
std::string iniEscaped(std::string_view value);
std::string iniUnescaped(std::string_view written);

} // namespace kelvo::settings
