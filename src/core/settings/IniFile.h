#pragma once
// The settings file: an INI file as Qt's settings class writes it, so that the files
// written before read the same. Only the section "Set" is Kelvo's: of it only the
// keys Kelvo knows are kept (a file of a million junk keys costs nothing), and only
// they are written back; every other section is kept as it stands.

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
    // name order, as Qt writes them.
    std::string text() const;

    static constexpr std::string_view kSection = "Set";

private:
    std::string before_;                       // lines before the first section, as they stood
    std::vector<std::string> sections_;        // each other section's lines, header first
    std::size_t setIndex_ = std::string::npos; // where "Set" stood among them
    std::map<std::string, std::string, std::less<>> values_;
};

// A value as Qt writes it in an INI file, and back.
std::string iniEscaped(std::string_view value);
std::string iniUnescaped(std::string_view written);

} // namespace kelvo::settings
