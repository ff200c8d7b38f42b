// A scheme's speller from any bytes, as a learner's schema file may hold: its rules are read
// or refused, and the rules read spell a handful of syllables without a crash or a hang.
#include "core/ime/SpellerAlgebra.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kelvo::ime;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<AlgebraRule> rules;
    for (const std::string& text : spellerAlgebraOf(bytes)) {
        std::string error;
        std::optional<AlgebraRule> rule = parseRule(text, &error);
        if (!rule && error.empty()) std::abort(); // a refusal always says why
        if (rule) rules.push_back(std::move(*rule));
    }
    const std::vector<std::string> syllables = {"a", "zhuang", "lve", "er", "xx", "ng"};
    for (const Spelling& s : spell(rules, syllables))
        if (s.abbreviated && !s.derived) std::abort();
    return 0;
}
