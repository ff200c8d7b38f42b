#include "IdealKeys.h"

#include <algorithm>

namespace kelvo::exercise {

std::optional<double> idealCodeLength(ime::ShortestWay& way, Kind kind, std::u16string_view model) {
    model = model.substr(0, std::min(model.size(), kIdealTextLimit));
    if (kind == Kind::Article) {
        if (model.empty()) return std::nullopt;
        return way.through(model).codeLength();
    }
    if (kind != Kind::Characters && kind != Kind::Phrases) return std::nullopt;
    long long keys = 0, characters = 0;
    std::size_t start = 0;
    while (start < model.size()) {
        std::size_t end = model.find(u' ', start);
        if (end == std::u16string_view::npos) end = model.size();
        if (end > start) {
            const std::u16string_view item = model.substr(start, end - start);
            keys += way.through(item).keys;
            characters += static_cast<long long>(item.size());
        }
        start = end + 1;
    }
    if (characters == 0) return std::nullopt;
    return static_cast<double>(keys) / static_cast<double>(characters);
}

} // namespace kelvo::exercise
