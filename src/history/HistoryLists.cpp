/*
 * Builds the headers and rows of the 易错字, 易错音节 and 编码建议 list pages: one row per item, with cells
 * in the order of their headers.
 */
#include "HistoryLists.h"

#include "platform/QtText.h"

#include <algorithm>

namespace kelvo::historyui {

using platform::toQString;

QStringList missedHeaders() {
    return {QStringLiteral("字词"), QStringLiteral("编码"), QStringLiteral("打错次数"),
            QStringLiteral("出现次数"), QStringLiteral("错误率")};
}

std::vector<ListPage::Row> missedRows(const std::vector<history::ItemStats>& items) {
    std::vector<ListPage::Row> rows;
    rows.reserve(items.size());
    // Count and rate cells carry true as their second field. The rate is shown as a percentage
    // with one decimal, so 0.1234 becomes 12.3%.
    for (const history::ItemStats& s : items)
        rows.push_back({{toQString(s.item)},
                        {toQString(s.code)},
                        {QString::number(s.missed), true},
                        {QString::number(s.seen), true},
                        {QString::number(s.errorRate() * 100, 'f', 1) + u'%', true}});
    return rows;
}

QStringList syllableHeaders() {
    return {QStringLiteral("音节"),     QStringLiteral("按键"),   QStringLiteral("打错次数"),
            QStringLiteral("出现次数"), QStringLiteral("错误率"), QStringLiteral("打错的字")};
}

std::vector<ListPage::Row> syllableRows(const std::vector<history::SyllableMisses>& syllables) {
    std::vector<ListPage::Row> rows;
    rows.reserve(syllables.size());
    for (const history::SyllableMisses& s : syllables)
        rows.push_back({{toQString(s.syllable)},
                        {toQString(s.keys)},
                        {QString::number(s.missed), true},
                        {QString::number(s.seen), true},
                        {QString::number(s.errorRate() * 100, 'f', 1) + u'%', true},
                        {toQString(s.characters)}});
    return rows;
}

QStringList adviceHeaders() {
    return {QStringLiteral("字词"),  QStringLiteral("打法"), QStringLiteral("最短打法"),
            QStringLiteral("类型"),  QStringLiteral("次数"), QStringLiteral("每次省键"),
            QStringLiteral("共省键")};
}

std::vector<ListPage::Row> adviceRows(const std::vector<results::Advice>& advice,
                                      std::size_t shown) {
    std::vector<ListPage::Row> rows;
    // Reserves only what will be kept: the smaller of shown and the advice size.
    rows.reserve(std::min(shown, advice.size()));
    for (const results::Advice& a : advice) {
        // Rows stop at shown and keep the advice's order; a shown of 0 gives no rows.
        if (rows.size() == shown) break;
        // Keys saved each time are the typed count less the shortest keys' length; for example, 4
        // typed against "ab" gives 2.
        const int each = a.typedCount - static_cast<int>(a.shortestKeys.size());
        rows.push_back({{toQString(a.item)},
                        {toQString(a.typedKeys)},
                        {toQString(a.shortestKeys)},
                        {toQString(a.kind)},
                        {QString::number(a.times), true},
                        {QString::number(each), true},
                        {QString::number(a.saved()), true}});
    }
    return rows;
}

} // namespace kelvo::historyui
