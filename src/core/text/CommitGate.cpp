/*
 * Filters the commits an input method sends to one text line. `take` drops a commit that repeats
 * raw letters the method was showing, either just before this commit or when the current hold
 * began. It also drops every commit while refused or after the focus left. While holding, commits
 * that pass are gathered until `endHold` returns them.
 */
#include "CommitGate.h"

#include <algorithm>
#include <utility>

namespace kelvo::text {
namespace {

// A composition's letters as a method shows them while composing: letters, the spaces it
// shows between syllables, apostrophes.
bool isRawLetters(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u' ' || c == u'\'';
    });
}

} // namespace

std::u16string CommitGate::take(std::u16string_view commit, std::u16string_view composition,
                                bool focusGone) {
    const auto flushedFrom = [&](std::u16string_view shown) {
        return commit == shown && isRawLetters(shown);
    };
    // The match uses the composition shown before this commit, so `shown_` is only replaced
    // afterwards. For example, "xia wu" committed while "xia wu" was shown is dropped, but "下午"
    // passes.
    const bool flushed = flushedFrom(shown_) || (holding_ && flushedFrom(heldShown_));
    shown_ = composition;
    if (refused_ > 0 || focusGone || flushed) return {};
    if (!holding_) return std::u16string(commit);
    held_ += commit;
    return {};
}

void CommitGate::beginHold() {
    holding_ = true;
    heldShown_ = shown_;
    held_.clear();
}

std::u16string CommitGate::endHold() {
    holding_ = false;
    heldShown_.clear();
    return std::exchange(held_, {});
}

} // namespace kelvo::text
