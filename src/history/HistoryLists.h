#pragma once
// The rows of 学习记录's list pages: the items missed most, and the 编码建议.

#include "ListPage.h"
#include "core/history/HistoryStore.h"
#include "core/history/MissedSyllables.h"
#include "core/results/Advice.h"

#include <vector>

namespace kelvo::historyui {

// 字词, 编码, 打错次数, 出现次数, 错误率.
QStringList missedHeaders();
std::vector<ListPage::Row> missedRows(const std::vector<history::ItemStats>& items);

// 音节, 按键, 打错次数, 出现次数, 错误率, 打错的字.
QStringList syllableHeaders();
std::vector<ListPage::Row> syllableRows(const std::vector<history::SyllableMisses>& syllables);

// 字词, 打法, 最短打法, 类型, 次数, 每次省键, 共省键: at most `shown` rows.
QStringList adviceHeaders();
std::vector<ListPage::Row> adviceRows(const std::vector<results::Advice>& advice,
                                      std::size_t shown);

} // namespace kelvo::historyui
