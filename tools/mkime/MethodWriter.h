#pragma once
// Writing an input method from a plan: the description, the table as groups of
// entries one after another, and the practice topics, each a range of entries of one
// group. Ranges may overlap (a tier of common characters is the first stretch of a
// larger group), but every entry is written once.

#include <string>
#include <vector>

namespace kelvo::mkime {

struct PlannedEntry {
    std::u16string text;
    std::string code;
};

struct PlannedTopic {
    std::u16string caption;
    bool single = true; // a MenuOne topic (characters) or MenuMulti (phrases)
    int index = 0;      // code length of a character topic, phrase length of a phrase topic
    // A character topic whose items are its entries' texts whatever their code
    // length (drawn as one-character phrases): for tiers of spelled codes.
    bool byText = false;
    int group = 0;  // the group the range lies in
    int first = 0;  // its first entry
    int count = -1; // its entries; -1: to the group's end
};

struct MethodPlan {
    std::u16string displayName;
    bool openIME = true;
    std::string source;
    std::vector<std::u16string> codeNames; // element L-1 names an L-letter code
    std::vector<std::vector<PlannedEntry>> groups;
    std::vector<PlannedTopic> topics; // written in this order, characters and phrases apart
};

struct WrittenMethod {
    std::string definition; // the ".ini" file, code page 936
    std::string table;      // the ".dat" file, code page 936
    int entries = 0;
};

WrittenMethod writeMethod(const MethodPlan& plan);

std::u16string decimalText(int n);

} // namespace kelvo::mkime
