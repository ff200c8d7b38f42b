#pragma once
// 跟打: a long article typed in numbered sections (段) of a set number of characters, as
// speed-typing groups post one; a section retyped as it is or shuffled (乱序), and posted
// with its header line (发文).

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::exercise {

// Where a section lies in the text, in UTF-16 units: [begin, end).
struct TextSpan {
    std::size_t begin = 0, end = 0;
    bool operator==(const TextSpan&) const = default;
};

// The sections of `text`, each of `length` characters (a character outside the basic plane
// is one, line breaks count none and go with the section before a cut); the last one
// holds what is left. A length of 0, or a text no longer than it, is one section.
std::vector<TextSpan> sectionsOf(std::u16string_view text, std::int32_t length);

// 乱序 by characters: the section's characters in another order, line breaks left out.
// A section of one character, or of one character repeated, stays as it is.
std::u16string shuffledCharacters(std::u16string_view section, std::mt19937& random);
// 乱序 by sentences: its sentences (each up to its 。！？；… and the closing quotes after it,
// or a line break) in another order. A section of one sentence stays as it is.
std::u16string shuffledSentences(std::u16string_view section, std::mt19937& random);

// 发文: the section as a group posts it, a header line then the text:
// "标题 第2段（共3段，500字）".
std::u16string postedSection(std::u16string_view title, int number, int count,
                             std::u16string_view section);

// The characters a section holds, as sectionsOf() counts them.
std::size_t sectionCharacters(std::u16string_view section);

// An article typed section by section: which section is due and what of it is to be
// typed (its own text, or shuffled).
class SectionedArticle {
public:
    // `title` names the source (a file's name, "剪贴板：…"); `length` as sectionsOf() takes it.
    SectionedArticle(std::u16string title, std::u16string text, std::int32_t length);

    const std::u16string& title() const { return title_; }
    int count() const { return static_cast<int>(spans_.size()); }
    int number() const { return index_ + 1; } // from 1
    bool last() const { return index_ + 1 >= count(); }
    // The section as it is to be typed now.
    const std::u16string& due() const { return due_; }
    // The section's own text, unshuffled.
    std::u16string own() const;

    // 下一段: the next section, as written; false (nothing changes) after the last.
    bool next();
    // 重打: this section again, as written.
    void retype() { due_ = own(); }
    void shuffleCharacters(std::mt19937& random) { due_ = shuffledCharacters(own(), random); }
    void shuffleSentences(std::mt19937& random) { due_ = shuffledSentences(own(), random); }
    // "第2段（共3段）"
    std::u16string caption() const;
    // What the history files the section under: "春晓.txt 第2段"; an article of one
    // section, its title.
    std::u16string topic() const;

private:
    std::u16string title_;
    std::u16string text_;
    std::vector<TextSpan> spans_;
    int index_ = 0;
    std::u16string due_;
};

} // namespace kelvo::exercise
