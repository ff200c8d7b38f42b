/*
 * Keeps the text, a colour per character and a style per character in three vectors of one length,
 * plus a selection as a start and a length. Every edit erases or inserts in all three at once, so
 * each character keeps its own colour and style.
 */
#pragma once
// A text line in memory with the selection rules of the program's rich-text boxes,
// per-character colours and styles, so the checks can be tested without widgets.

#include "core/exercise/TextLine.h"

#include <algorithm>
#include <vector>

namespace kelvo::testing {

class FakeLine : public exercise::TextLine {
public:
    struct Style {
        bool set = false;
        settings::FontStyle font;
    };

    // Colours go to 0, styles to unset, and the selection to an empty caret at the start.
    void setText(std::u16string text) {
        text_ = std::move(text);
        colors_.assign(text_.size(), 0);
        styles_.assign(text_.size(), Style{});
        start_ = length_ = 0;
    }
    // Types at the caret as an editor does: replaces the selection, caret after.
    void type(std::u16string_view s) {
        erase();
        text_.insert(static_cast<std::size_t>(start_), s);
        colors_.insert(colors_.begin() + start_, s.size(), 0);
        styles_.insert(styles_.begin() + start_, s.size(), Style{});
        start_ += static_cast<int>(s.size());
    }
    // With nothing selected, selects the character before the caret so that erase removes it; at
    // the start it removes nothing.
    void backspace() {
        if (length_ == 0 && start_ > 0) {
            --start_;
            length_ = 1;
        }
        erase();
    }

    int length() const override { return static_cast<int>(text_.size()); }
    std::u16string text() const override { return text_; }
    char16_t charAt(int p) const override { return p >= 0 && p < length() ? text_[p] : 0; }
    int selStart() const override { return start_; }
    // Clamps the start into 0 to length() and drops any selection.
    void setSelStart(long long s) override {
        start_ = static_cast<int>(std::clamp<long long>(s, 0, length()));
        length_ = 0;
    }
    // A caret at the end reports no selection, whatever length_ holds.
    int selLength() const override { return start_ >= length() ? 0 : length_; }
    void setSelLength(long long l) override {
        length_ = static_cast<int>(std::clamp<long long>(l, 0, length() - start_));
    }
    std::u16string selText() const override { return text_.substr(start_, selLength()); }
    void clear() override { setText(u""); }
    void replaceText(std::u16string_view text) override {
        setText(std::u16string(text));
        start_ = static_cast<int>(text_.size());
    }
    // Returns the colour of the character at the selection start, or 0 at the end.
    settings::ColorValue selColor() const override {
        return start_ < length() ? colors_[start_] : 0;
    }
    void setSelColor(settings::ColorValue c) override {
        for (int i = start_; i < start_ + selLength(); ++i)
            colors_[i] = c;
    }
    // Sets the font's colour along with the style; the flag is ignored.
    void setSelStyle(const settings::FontStyle& f, bool) override {
        for (int i = start_; i < start_ + selLength(); ++i) {
            styles_[i] = {true, f};
            colors_[i] = f.Color;
        }
    }
    int maxLength() const override { return maxLength_; }
    void setToolTip(std::u16string_view t) override { toolTip = std::u16string(t); }
    // Searches only inside the selection, so with nothing selected no text is found. On success
    // the match becomes the selection: "bc" in a selected "abcd" starting at 2 selects 3 to 4.
    bool find(std::u16string_view t) override {
        auto at = text_.substr(start_, selLength()).find(t);
        if (t.empty() || at == std::u16string::npos) return false;
        start_ += static_cast<int>(at);
        length_ = static_cast<int>(t.size());
        return true;
    }

    settings::ColorValue colorAt(int p) const { return colors_[p]; }
    const Style& styleAt(int p) const { return styles_[p]; }
    int maxLength_ = 0;
    std::u16string toolTip;

private:
    void erase() {
        const int n = selLength();
        text_.erase(start_, n);
        colors_.erase(colors_.begin() + start_, colors_.begin() + start_ + n);
        styles_.erase(styles_.begin() + start_, styles_.begin() + start_ + n);
        length_ = 0;
    }

    std::u16string text_;
    std::vector<settings::ColorValue> colors_;
    std::vector<Style> styles_;
    int start_ = 0;
    int length_ = 0;
};

} // namespace kelvo::testing
