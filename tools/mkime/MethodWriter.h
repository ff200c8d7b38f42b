#pragma once
// Writing an input method from a plan: the description, and the practice topics in
// table order, each a run of entries. The table is the entries of the topics one
// after another, so every topic is one contiguous range.

#include <string>
#include <vector>

namespace kelvo::mkime {

struct PlannedEntry {
    std::u16string text;
    std::string code;
    bool practised = true; // inside the topic's practice range
};

struct PlannedTopic {
    std::u16string caption;
    bool single = true; // a MenuOne topic (characters) or MenuMulti (phrases)
    int index = 0;      // code length of a character topic, phrase length of a phrase topic
    std::vector<PlannedEntry> entries;
};

struct MethodPlan {
    std::u16string displayName;
    bool openIME = true;
    std::string source;
    std::vector<std::u16string> codeNames; // element L-1 names an L-letter code
    std::vector<PlannedTopic> topics;
};

struct WrittenMethod {
    std::string definition; // the ".ini" file, code page 936
    std::string table;      // the ".dat" file, code page 936
    int entries = 0;
};

WrittenMethod writeMethod(const MethodPlan& plan);

std::u16string decimalText(int n);

} // namespace kelvo::mkime
