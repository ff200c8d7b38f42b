/*
 * Shows the model line either whole, by passing calls through to `whole_`, or windowed for a long
 * item list. In windowed mode `text_` holds the whole list and `box_` holds only a window of items
 * around the marker. Callers always use positions in the whole list, and `windowStart_` converts
 * them to the window's positions. Formats applied to ranges are kept in `styled_`, keyed by start,
 * so they are laid on again whenever the window moves. Each redraw also asks `blocks_` to place
 * its display breaks again.
 */
#include "ModelLine.h"

#include "ModelBlocks.h"
#include "RichTextLine.h"
#include "platform/QtText.h"
#include "platform/RichTextBox.h"
#include "platform/SystemColors.h"

#include <algorithm>

namespace kelvo::exercise {

using platform::toQString;
using platform::toU16;

ModelLine::ModelLine(platform::RichTextBox& box, ModelBlocks& blocks)
    : box_(box), whole_(box), blocks_(blocks) {}

void ModelLine::showItems(const QString& text, int itemStep, const QTextCharFormat& base,
                          bool ownLengths) {
    windowed_ = true;
    text_ = text;
    itemStep_ = std::max(1, itemStep);
    itemStarts_.clear();
    // Each item starts at a non-space character that is first in the text or follows a space; for
    // example, "ab cd" gives starts 0 and 3.
    if (ownLengths)
        for (int i = 0; i < text_.size(); ++i)
            if (text_.at(i) != u' ' && (i == 0 || text_.at(i - 1) == u' '))
                itemStarts_.push_back(i);
    base_ = base;
    styled_.clear();
    // Resetting the window bounds to -1 defeats the early return in showWindowFor, so the box is
    // filled even if the new window has the old bounds.
    windowStart_ = windowEnd_ = -1;
    showWindowFor(0, 0);
}

void ModelLine::restyleItems(
    const QTextCharFormat& base,
    const std::function<std::optional<QTextCharFormat>(int start)>& styleOf) {
    if (!windowed_) return;
    base_ = base;
    for (auto& [start, styled] : styled_) {
        QTextCharFormat merged = base_;
        if (const std::optional<QTextCharFormat> style = styleOf(start)) merged.merge(*style);
        styled.second = merged;
    }
    // The window drawn again in the new formats, the marker where it was.
    const int start = selStart(), length = selLength();
    // The window bounds are reset to -1 so the box is redrawn in the new formats; the marker is
    // then put back relative to the window's new start.
    windowStart_ = windowEnd_ = -1;
    showWindowFor(start, start + length);
    box_.setSelStart(start - windowStart_);
    box_.setSelLength(length);
}

void ModelLine::showWhole() {
    // The window covers the box's whole document, since in this mode the positions need no offset.
    windowed_ = false;
    text_.clear();
    styled_.clear();
    windowStart_ = 0;
    windowEnd_ = box_.documentLength();
}

void ModelLine::showWindowFor(int start, int end) {
    const int total = static_cast<int>(text_.size());
    int from = 0, to = 0;
    if (itemStarts_.empty()) {
        // With fixed items the window starts kItemsBeforeMarker items before the item that holds
        // `start`.
        const int firstItem = std::max(0, start / itemStep_ - kItemsBeforeMarker);
        from = firstItem * itemStep_;
        to = std::min(total, from + kWindowItems * itemStep_);
    } else {
        // Items of their own lengths: the window starts and ends where items start.
        const auto at = static_cast<int>(
            std::upper_bound(itemStarts_.begin(), itemStarts_.end(), start) - itemStarts_.begin());
        // upper_bound finds the first item starting after `start`, and one before it is the item
        // holding `start`. For example, with starts {0,3,7,12} and start 8, `at` is 3 and the
        // holding item is at index 2 (start 7).
        const int firstItem = std::max(0, at - 1 - kItemsBeforeMarker);
        const int lastItem = firstItem + kWindowItems;
        from = itemStarts_[static_cast<std::size_t>(firstItem)];
        to = lastItem < static_cast<int>(itemStarts_.size())
                 ? itemStarts_[static_cast<std::size_t>(lastItem)]
                 : total;
    }
    if (end > to) // a selection longer than the window: show all it needs
        to = std::min(total, end);
    if (from == windowStart_ && to == windowEnd_) return;
    windowStart_ = from;
    windowEnd_ = to;
    box_.setText(text_.mid(from, to - from));
    box_.setSelStart(0);
    box_.setSelLength(box_.documentLength());
    box_.setSelFormat(base_);
    // The search begins at entries starting after `from - itemStep_`, so a range that starts up to
    // one item before the window is still included. Each range is clipped to the window before its
    // format is laid on.
    for (auto it = styled_.upper_bound(from - itemStep_); it != styled_.end() && it->first < to;
         ++it) {
        // A zero-length selection gets no format.
        const int s = std::max(it->first, from), e = std::min(it->first + it->second.first, to);
        if (s >= e) continue;
        box_.setSelStart(s - from);
        box_.setSelLength(e - s);
        box_.setSelFormat(it->second.second);
    }
    blocks_.arrange();
}

int ModelLine::length() const {
    return windowed_ ? static_cast<int>(text_.size()) : whole_.length();
}

std::u16string ModelLine::text() const {
    return windowed_ ? toU16(text_) : whole_.text();
}

char16_t ModelLine::charAt(int position) const {
    if (!windowed_) return whole_.charAt(position);
    return position >= 0 && position < text_.size() ? text_.at(position).unicode() : 0;
}

int ModelLine::selStart() const {
    return box_.SelStart() + (windowed_ ? windowStart_ : 0);
}

void ModelLine::setSelStart(long long start) {
    if (!windowed_) {
        whole_.setSelStart(start);
        return;
    }
    const int total = static_cast<int>(text_.size());
    const int p = static_cast<int>(std::clamp<long long>(start, 0, total));
    // The end of the list may stand at the window's end; elsewhere the window moves.
    if (p < windowStart_ || p > windowEnd_ || (p == windowEnd_ && windowEnd_ < total))
        showWindowFor(p, p);
    box_.setSelStart(p - windowStart_);
}

int ModelLine::selLength() const {
    return box_.SelLength();
}

void ModelLine::setSelLength(long long length) {
    if (windowed_) {
        const int start = selStart();
        const long long end = std::min<long long>(text_.size(), start + std::max(0LL, length));
        // A selection reaching past the window widens it. The window may also start elsewhere, so
        // the start is put back in the new window's positions.
        if (end > windowEnd_) {
            showWindowFor(start, static_cast<int>(end));
            box_.setSelStart(start - windowStart_);
        }
    }
    box_.setSelLength(length);
}

std::u16string ModelLine::selText() const {
    if (!windowed_) return whole_.selText();
    return toU16(text_.mid(selStart(), selLength()));
}

void ModelLine::replaceText(std::u16string_view text) {
    clear();
    whole_.replaceText(text);
}

void ModelLine::clear() {
    windowed_ = false;
    text_.clear();
    styled_.clear();
    box_.setText(QString());
}

settings::ColorValue ModelLine::selColor() const {
    return whole_.selColor();
}

void ModelLine::applyFormat(const QTextCharFormat& format) {
    box_.setSelFormat(format);
    if (!windowed_ || selLength() == 0) return;
    // Remember it for when the window comes back here.
    const int start = selStart(), len = selLength();
    QTextCharFormat merged = base_;
    // An earlier format of exactly this range is kept and the new one merged over it. A range of
    // another length restarts from `base_`, and the entry at this start is replaced.
    if (auto it = styled_.find(start); it != styled_.end() && it->second.first == len)
        merged = it->second.second;
    merged.merge(format);
    styled_[start] = {len, merged};
}

void ModelLine::setSelColor(settings::ColorValue color) {
    QTextCharFormat format;
    format.setForeground(platform::colorFromValue(color));
    applyFormat(format);
}

void ModelLine::setSelStyle(const settings::FontStyle& style, bool strikeAndUnder) {
    applyFormat(charFormatOf(style, strikeAndUnder));
}

int ModelLine::maxLength() const {
    return whole_.maxLength();
}

void ModelLine::setToolTip(std::u16string_view text) {
    whole_.setToolTip(text);
}

bool ModelLine::find(std::u16string_view text) {
    if (!windowed_) return whole_.find(text);
    const QString needle = toQString(text);
    const int from = selStart();
    const int at = static_cast<int>(text_.indexOf(needle, from));
    // Windowed, a match counts only when it lies inside the current selection. An empty needle
    // never matches.
    if (needle.isEmpty() || at < 0 || at + needle.size() > from + selLength()) return false;
    setSelStart(at);
    setSelLength(needle.size());
    return true;
}

} // namespace kelvo::exercise
