#include "ArticleFile.h"

#include "core/text/Encoding.h"

#include <algorithm>

namespace kelvo::exercise {
namespace {

bool isStrayControl(char16_t c) {
    return (c < 0x20 && c != u'\n' && c != u'\t') || c == 0x7F;
}

bool isUtf16WithMark(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
}

} // namespace

Article articleOf(std::string_view bytes) {
    Article article;
    if (bytes.find('\0') != std::string_view::npos && !isUtf16WithMark(bytes)) {
        article.problem = ArticleProblem::NotText;
        return article;
    }
    std::u16string text = text::decodeArticle(bytes).text;
    const auto controls = std::count_if(text.begin(), text.end(), isStrayControl);
    if (controls > 0 &&
        static_cast<double>(controls) > kMostControlShare * static_cast<double>(text.size())) {
        article.problem = ArticleProblem::NotText;
        return article;
    }
    text.erase(std::remove_if(text.begin(), text.end(), isStrayControl), text.end());
    text.resize(text::withoutTrailingSpace(text).size());
    if (text.empty()) article.problem = ArticleProblem::Empty;
    article.text = std::move(text);
    return article;
}

Article readArticle(const std::filesystem::path& path) {
    const files::FileBytes read = files::readFileBytes(path, kMaxArticleBytes);
    switch (read.error) {
    case files::ReadError::None: return articleOf(read.bytes);
    case files::ReadError::Missing: return {{}, ArticleProblem::Empty}; // as an empty file
    case files::ReadError::NotAFile: return {{}, ArticleProblem::NotAFile};
    case files::ReadError::TooLarge: return {{}, ArticleProblem::TooLarge};
    case files::ReadError::Unreadable: break;
    }
    return {{}, ArticleProblem::Unreadable};
}

} // namespace kelvo::exercise
