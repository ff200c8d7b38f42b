#pragma once
// The theoretical code length of an exercise (理论码长): the fewest keys per character
// its text needs with the method's own codes.

#include "ExerciseState.h"
#include "core/ime/ShortestWay.h"

#include <optional>
#include <string_view>

namespace kelvo::exercise {

// Only so much of a long article is planned when it starts: more than anyone types
// in one sitting, and the plan stays well under a tenth of a second.
constexpr std::size_t kIdealTextLimit = 20000;

// An article is one passage; a practice is its items, each typed on its own (the
// spaces between them are no keys). None for free typing, which has no model.
std::optional<double> idealCodeLength(ime::ShortestWay& way, Kind kind, std::u16string_view model);

} // namespace kelvo::exercise
