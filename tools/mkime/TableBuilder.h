#pragma once
// Turning dictionary entries into an input method's definition file and code table,
// with practice topics that teach:
// - by code length (shape methods such as wubi): 一级简码, 二级简码, 三级简码 and 全码单字,
//   each a group of the table, plus 常用字全码, the first stretch of the full-code group;
// - by frequency tiers (spelled or stroke codes): 常用字 1～500, 501～1000, 1001～2000 and
//   2001～3500, stretches of one group that holds the commonest reading of every
//   character of the practised set (GB2312's simplified characters, or for a method typed
//   in Hong Kong and Taiwan Big5's common traditional ones) by frequency, the other
//   entries after it.
// Phrases are grouped by length. Within a group the heavier entries come first, so a
// tier is a stretch of its group and candidates come in frequency order.

#include "RimeDictionary.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvo::mkime {

enum class CaptionStyle {
    Shape,  // short codes by level (一级简码 ...), the longest code "全码"
    Spelled // every code by one name (codeName): 全拼, 笔画, 仓颉码
};

enum class TopicPlan { CodeLength, FrequencyTiers };

// The characters topics draw: the simplified set (GB2312's hanzi), or the traditional one
// learners in Hong Kong and Taiwan read (Big5's 常用字, its first level).
enum class CharacterSet { Simplified, Traditional };

struct BuildOptions {
    std::u16string displayName{};
    CaptionStyle style = CaptionStyle::Shape;
    std::string source; // noted in the definition file
    TopicPlan topics = TopicPlan::CodeLength;
    std::u16string codeName = u"全拼"; // what a code is called in hints (Spelled)
    // Character weights from another dictionary, for one without weights of its own;
    // empty: the dictionary's own.
    std::unordered_map<char16_t, double> frequency{};
    CharacterSet practised = CharacterSet::Simplified;
};

// The tiers of common characters, by rank, and how many of the commonest phrases of
// each length a phrase topic practises (frequency tiers); the full-code tier.
struct Tier {
    int from, to; // ranks, from 1
};
constexpr Tier kCharacterTiers[] = {{1, 500}, {501, 1000}, {1001, 2000}, {2001, 3500}};
constexpr int kCommonFullCodes = 500;
int practisedPhrases(int length);

// The table's marks are single characters below "!", and the space stands for a
// seven-character text; these bounds keep every mark unambiguous.
constexpr int kMaxCodeLength = 32;
constexpr int kMaxTextLength = 31;

struct BuildReport {
    int read = 0;
    int written = 0;
    int notInCodePage = 0;  // a character code page 936 cannot hold
    int singleByteText = 0; // text with a character of one byte (ASCII letters, digits)
    int badCode = 0;        // code empty, too long, or with a character unfit for a code
    int tooLong = 0;        // text longer than kMaxTextLength
    int duplicates = 0;     // same text under the same code again
    int practised = 0;      // characters of the practised set in the tiers (frequency tiers)
};

struct BuiltMethod {
    std::string definition; // the ".ini" file, code page 936
    std::string table;      // the ".dat" file, code page 936
    BuildReport report;
};

BuiltMethod buildMethod(const RimeDictionary& dict, const BuildOptions& options);

// The weight of every character of the dictionary: its heaviest single-character entry.
std::unordered_map<char16_t, double> characterWeights(const RimeDictionary& dict);

// The weight of every character of a Rime essay (essay.txt: "text TAB count" lines, Rime's
// vocabulary of traditional text): the counts of its single characters.
std::unordered_map<char16_t, double> essayWeights(std::string_view essay);

// A Chinese character of the simplified set GB2312 (its two levels of hanzi).
bool isGb2312Hanzi(char16_t c);
// A Chinese character of Big5's first level, its 5,401 常用字 (traditional).
bool isBig5CommonHanzi(char16_t c);
bool practisable(CharacterSet set, char16_t c);

// Chinese numeral for 1..99 (一, 二, ..., 十, 十一, 二十, ...).
std::u16string chineseNumber(int n);

} // namespace kelvo::mkime
