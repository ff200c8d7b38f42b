#pragma once
// 编码建议: where an exercise spent keys it need not have. Each commit is weighed by the
// keys its code took (letters, paging, the key that chose it), not by typing mistakes;
// a run of commits that one phrase code types at once is weighed as that phrase.

#include "KeystrokeLog.h"
#include "core/ime/ShortestWay.h"
#include "core/results/Advice.h"

#include <string>
#include <vector>

namespace kelvo::exercise {

// The keys a commit's code took: its letters, a Page Down per page and the choosing key
// (none where the code went in by itself or the next key pushed it).
std::u16string keysOf(const ime::CommitEvent& commit);

// Items typed with more keys than their shortest way, each way once with how often it
// was typed so, most keys saved first.
std::vector<results::Advice> adviseOn(const KeystrokeLog& log, ime::ShortestWay& way);

// Whether `item`, just typed, took no more keys than its shortest way (简码练习): judged
// by the last commits that make it up. An item the log has no commits for (typed
// through the desktop's method, or with keys of its own) passes.
bool typedItsShortestWay(const KeystrokeLog& log, const std::u16string& item,
                         ime::ShortestWay& way);

} // namespace kelvo::exercise
