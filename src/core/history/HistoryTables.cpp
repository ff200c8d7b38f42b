/*
 * Turns stored history into Sheet tables. exercisesSheet writes a header row, then one row per
 * exercise: its fixed columns followed by every catalogue figure. missedItemsSheet writes one row
 * per missed item with its counts and error rate. figureCell decides, figure by figure, whether a
 * cell is empty, text or a number.
 */
#include "HistoryTables.h"

#include "Progress.h"

namespace kelvo::history {

// Kinds 3 and 4 are named by whether the exercise was a test; any kind other than 1 to 4, 0
// included, falls to 其它.
std::u16string kindName(std::int32_t kind, bool test) {
    switch (kind) {
    case 1: return u"单字练习";
    case 2: return u"词组练习";
    case 3: return test ? u"内部测试" : u"内部对照";
    case 4: return test ? u"外部测试" : u"自由录入";
    default: return u"其它";
    }
}

namespace {

// A figure's cell: a number, its text where it is none (48:52), empty when unknown.
Cell figureCell(const results::FigureDef& def, const results::FigureInputs& inputs) {
    const std::optional<double> value = results::figureValue(def.id, inputs);
    // A figure without a value gets an empty text cell rather than a zero, so an unknown figure is
    // not read as a measured one.
    if (!value) return textCell(u"");
    if (def.format == results::FigureFormat::LeftRight)
        return textCell(results::figureText(def, value));
    return numberCell(*results::figureNumber(def, value), def.decimals);
}

} // namespace

Sheet exercisesSheet(const std::vector<StoredExercise>& exercises) {
    Sheet sheet{u"学习记录", {}};
    std::vector<Cell> header = {
        textCell(u"时间"),     textCell(u"输入法"),   textCell(u"类型"),    textCell(u"主题或文章"),
        textCell(u"时长(秒)"), textCell(u"正确字数"), textCell(u"错误字数")};
    // The header and every row walk figureCatalogue() in the same order, so each figure lands
    // under its own header; the seven fixed columns come first in both.
    for (const results::FigureDef& def : results::figureCatalogue())
        header.push_back(textCell(std::u16string(def.header)));
    sheet.rows.push_back(std::move(header));
    for (const StoredExercise& e : exercises) {
        const ExerciseRecord& r = e.record;
        std::vector<Cell> row = {textCell(localDateTime(r.startedAt)),
                                 textCell(r.ime),
                                 textCell(kindName(r.kind, r.test)),
                                 textCell(r.topic),
                                 numberCell(r.seconds, 0),
                                 numberCell(r.correct, 0),
                                 numberCell(r.wrong, 0)};
        const results::FigureInputs inputs = inputsOf(r);
        for (const results::FigureDef& def : results::figureCatalogue())
            row.push_back(figureCell(def, inputs));
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

Sheet missedItemsSheet(const std::vector<ItemStats>& items) {
    Sheet sheet{u"易错字", {}};
    sheet.rows.push_back({textCell(u"字词"), textCell(u"编码"), textCell(u"输入法"),
                          textCell(u"打错次数"), textCell(u"出现次数"), textCell(u"错误率(%)")});
    // An item never seen has an error rate of 1.0 from errorRate, so it shows as 100.0; an item
    // missed 3 times in 8 shows 37.5.
    for (const ItemStats& s : items)
        sheet.rows.push_back({textCell(s.item), textCell(s.code), textCell(s.ime),
                              numberCell(static_cast<double>(s.missed), 0),
                              numberCell(static_cast<double>(s.seen), 0),
                              numberCell(s.errorRate() * 100, 1)});
    return sheet;
}

} // namespace kelvo::history
