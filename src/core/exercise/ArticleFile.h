#pragma once
// An article a learner chooses to type: any file. Read in whatever encoding it is in
// (see text::decodeArticle); a file that is no text (NUL bytes, as binary files and
// UTF-16 without its byte-order mark hold, or mostly control characters) is refused
// with that reason; a stray control character is dropped, since it cannot be typed;
// the white space after the last visible character is nothing to type either.

#include "core/files/FileBytes.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kelvo::exercise {

enum class ArticleProblem { None, NotAFile, TooLarge, Unreadable, NotText, Empty };

struct Article {
    std::u16string text;
    ArticleProblem problem = ArticleProblem::None;
    // Characters no input method types, left out of the text: U+FFFD where the file's
    // bytes were no character, noncharacters, halves of a character.
    std::size_t leftOut = 0;
};

constexpr std::size_t kMaxArticleBytes = 32 * files::kMiB;
// More control characters than this share of the text: no text file.
constexpr double kMostControlShare = 0.10;

Article readArticle(const std::filesystem::path& path);
// The distinct characters of `text` (whole, as a reader counts them) that `types` says
// the current method cannot type, in the order they first come; ASCII and white space
// are typed by their keys. At most `most` of them.
std::vector<std::u16string> untypableIn(std::u16string_view text,
                                        const std::function<bool(std::u16string_view)>& types,
                                        std::size_t most);
// The same over a file's bytes.
Article articleOf(std::string_view bytes);
// The same over text already decoded (the clipboard's): the same refusals and cleaning.
Article articleOfText(std::u16string text);

// The title of an article that has no file (载文 from the clipboard): "剪贴板：" and its
// first characters, blanks left out, "…" when there is more; no path separators.
std::u16string clipboardArticleTitle(std::u16string_view text);
constexpr std::size_t kTitleCharacters = 12;

} // namespace kelvo::exercise
