/*
 * Writes a section's one-line result and its check code. resultLine asks the figure catalogue for
 * each figure's caption and text in a fixed order, then appends " 校验" and the code that checkCode
 * derives from the line so far and the section's text. checkCode hashes both with 64-bit FNV-1a
 * and spells the hash as six base-32 digits. checkCodeFits splits a pasted line at its last
 * caption and recomputes the code to compare.
 */
#include "ResultLine.h"

#include "core/text/Utf.h"

namespace kelvo::results {

namespace {

constexpr std::u16string_view kCheckCaption = u" 校验";
constexpr std::size_t kCheckLength = 6;
// Crockford's letters: no I, L, O or U to misread.
constexpr std::u16string_view kCheckLetters = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ";

std::u16string figure(Figure id, const FigureInputs& inputs) {
    const FigureDef& def = figureDef(id);
    return std::u16string(def.caption) + figureText(def, figureValue(id, inputs));
}

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    constexpr std::uint64_t kPrime = 0x100000001b3ULL;
    for (const char c : bytes) {
        // Each byte is widened as unsigned, so UTF-8 bytes above 0x7F enter the hash as 0x80 to
        // 0xFF and are not sign-extended.
        hash ^= static_cast<unsigned char>(c);
        hash *= kPrime;
    }
    return hash;
}

} // namespace

std::u16string clockText(std::int64_t seconds) {
    using text::decimal;
    // Negative seconds read as "0:00"; 347 gives "5:47" and 3723 gives "1:02:03", and minutes are
    // padded only when hours come before them.
    if (seconds < 0) seconds = 0;
    const auto twoDigits = [](std::int64_t n) { return (n < 10 ? u"0" : u"") + decimal(n); };
    const std::int64_t hours = seconds / 3600, minutes = seconds / 60 % 60;
    if (hours > 0)
        return decimal(hours) + u":" + twoDigits(minutes) + u":" + twoDigits(seconds % 60);
    return decimal(minutes) + u":" + twoDigits(seconds % 60);
}

std::u16string resultLine(const SectionResult& r) {
    using text::decimal;
    const FigureInputs& in = r.inputs;
    std::u16string line = u"第" + decimal(r.number) + u"段";
    line += u' ' + figure(Figure::Speed, in);
    line += u' ' + figure(Figure::KeysPerSecond, in);
    line += u' ' + figure(Figure::CodeLength, in);
    line += u" (" + figure(Figure::IdealCodeLength, in) + u")";
    // 字数 counts right and wrong characters together.
    line += u" 字数" + decimal(in.correct + in.wrong);
    line += u" 错字" + decimal(in.wrong);
    line += u' ' + figure(Figure::Corrections, in);
    line += u' ' + figure(Figure::CodeBackspaces, in);
    line += u' ' + figure(Figure::KeyAccuracy, in);
    line += u' ' + figure(Figure::Picks, in);
    line += u' ' + figure(Figure::PhraseShare, in);
    line += u" 用时" + clockText(in.seconds);
    line += u" 输入法" + r.method;
    line += u" Kelvo" + r.version;
    // The check covers everything before " 校验", including the input method and version.
    return line + std::u16string(kCheckCaption) + checkCode(line, r.text);
}

std::u16string checkCode(std::u16string_view line, std::u16string_view text) {
    constexpr std::uint64_t kOffset = 0xcbf29ce484222325ULL;
    std::uint64_t hash = fnv1a(text::toUtf8(line), kOffset);
    // The newline marks the boundary between line and text in the hash, so moving characters from
    // one to the other changes the code.
    hash = fnv1a("\n", hash);
    hash = fnv1a(text::toUtf8(text), hash);
    std::u16string code;
    for (std::size_t i = 0; i < kCheckLength; ++i) {
        // The least significant base-32 digit comes first, and six digits use only the hash's low
        // 30 bits.
        code += kCheckLetters[hash % kCheckLetters.size()];
        hash /= kCheckLetters.size();
    }
    return code;
}

bool checkCodeFits(std::u16string_view pastedLine, std::u16string_view text) {
    // The last caption is the one taken, so an earlier one, for instance inside the method's name,
    // does not split the line.
    const std::size_t at = pastedLine.rfind(kCheckCaption);
    if (at == std::u16string_view::npos) return false;
    const std::u16string_view code = pastedLine.substr(at + kCheckCaption.size());
    // A code of any other length, or one in lower case, never fits.
    return code.size() == kCheckLength && code == checkCode(pastedLine.substr(0, at), text);
}

} // namespace kelvo::results
