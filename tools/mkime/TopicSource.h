#pragma once
// A topic file: an input method written out topic by topic, for small methods made
// by hand (such as a fingering course). UTF-8 text:
//
//   # a comment
//   name: 指法练习          display name (required)
//   open: false             false for a code-typing method (default true)
//   codename: 按键          what a code is called in hints (default 编码)
//   [单字] 基准键           a character topic; its entries follow
//   ａ<TAB>a                text, a tab, the code
//   [词组] 基准键组合       a phrase topic
//
// Every entry of a character topic has a code of one length; every entry of a phrase
// topic has a text of one length.

#include "MethodWriter.h"

#include <string>
#include <string_view>

namespace kelvo::mkime {

struct TopicSourceResult {
    MethodPlan plan;
    std::string error; // empty when the file was read; else what is wrong, with its line
};

TopicSourceResult parseTopicSource(std::string_view utf8);

} // namespace kelvo::mkime
