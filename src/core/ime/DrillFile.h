#pragma once
// A method's drills (NAME.drills beside its definition): practice topics whose items
// are listed in order, each with a note the exercise shows beside it (a syllable, for a
// method that spells them). UTF-8 text:
//
//   # a comment
//   [声母 zh ch sh]
//   中<TAB>zhong
//   这<TAB>zhe
//
// A section starts a drill named by its caption; every line after it is an item (one
// character: a character practice steps through its list one character at a time), a
// tab and its note (the note may be left out). Lines that are none of these are skipped
// and counted; a drill without items is dropped.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo::ime {

struct DrillItem {
    std::u16string text;
    std::u16string note;
};

struct Drill {
    std::u16string caption;
    std::vector<DrillItem> items;
};

struct DrillFile {
    std::vector<Drill> drills;
    int skippedLines = 0;
    int firstSkipped = 0; // its line, from 1
};

// Bounds that keep a damaged or hostile file from costing more than a real one.
constexpr std::size_t kMaxDrillFileBytes = 1024 * 1024;
constexpr std::size_t kMaxDrills = 64;
constexpr std::size_t kMaxDrillItems = 5000;
constexpr std::size_t kMaxDrillNoteLength = 24;
constexpr std::size_t kMaxDrillCaptionLength = 40;

DrillFile parseDrills(std::string_view utf8);

} // namespace kelvo::ime
