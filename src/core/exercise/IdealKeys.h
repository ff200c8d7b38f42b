#pragma once
// The theoretical code length of an exercise (理论码长): the fewest keys per character its
// text needs with the method's own input method, over as much of the text as was typed.

#include "ExerciseState.h"
#include "core/ime/ShortestWay.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace kelvo::exercise {

// Only so much of a long article is planned when it starts: more than anyone types
// in one sitting, and the plan stays well under a tenth of a second.
constexpr std::size_t kIdealTextLimit = 20000;

class IdealKeys {
public:
    // An article is one passage; a practice is its items, typed one after another (the
    // spaces between them are no keys). None for free typing, which has no model, and for
    // a model with nothing to type.
    static std::optional<IdealKeys> plan(ime::ShortestWay& way, Kind kind,
                                         std::u16string_view model);

    // Keys per character over the first `typed` characters of the text (as the exercise
    // counts them: an article's characters, a practice's items passed); none before any.
    std::optional<double> codeLength(std::int64_t typed) const;

private:
    // Where the text may be cut (every character of an article, the end of each item):
    // characters up to there as the exercise counts them, as a reader counts them (a
    // character outside the BMP is one), and the fewest keys.
    struct Mark {
        std::int64_t units = 0;
        std::int64_t characters = 0;
        std::int64_t keys = 0;
    };
    std::vector<Mark> marks_;
};

} // namespace kelvo::exercise
