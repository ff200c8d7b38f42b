#include "HistoryTables.h"

#include "Progress.h"

namespace kelvo::history {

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

// The typing figures of a record, empty where Kelvo did not see the keys.
void appendTypingFigures(std::vector<Cell>& row, const ExerciseRecord& r) {
    row.push_back(r.idealCodeLength ? numberCell(*r.idealCodeLength, 2) : textCell(u""));
    if (!r.keys) {
        row.insert(row.end() - 1, 2, textCell(u""));
        row.insert(row.end(), 5, textCell(u""));
        return;
    }
    const results::TypingFigures t = results::figuresOf(*r.keys, r.typed());
    row.insert(row.end() - 1, {numberCell(t.keysPerSecond, 2), numberCell(t.codeLength, 2)});
    row.insert(row.end(), {numberCell(t.codeBackspaces, 0), numberCell(t.corrections, 0),
                           numberCell(t.keyAccuracy * 100, 1), numberCell(t.picks, 0),
                           numberCell(t.phraseShare * 100, 1)});
}

} // namespace

Sheet exercisesSheet(const std::vector<StoredExercise>& exercises) {
    Sheet sheet{u"学习记录", {}};
    sheet.rows.push_back(
        {textCell(u"时间"), textCell(u"输入法"), textCell(u"类型"), textCell(u"主题或文章"),
         textCell(u"时长(秒)"), textCell(u"正确字数"), textCell(u"错误字数"),
         textCell(u"速度(字/分钟)"), textCell(u"有效速度(字/分钟)"), textCell(u"正确率(%)"),
         textCell(u"击键(键/秒)"), textCell(u"码长"), textCell(u"理论码长"), textCell(u"退格"),
         textCell(u"回改"), textCell(u"键准(%)"), textCell(u"选重"), textCell(u"打词率(%)")});
    for (const StoredExercise& e : exercises) {
        const ExerciseRecord& r = e.record;
        const results::Figures f = figuresOf(r);
        std::vector<Cell> row = {textCell(localDateTime(r.startedAt)),
                                 textCell(r.ime),
                                 textCell(kindName(r.kind, r.test)),
                                 textCell(r.topic),
                                 numberCell(r.seconds, 0),
                                 numberCell(r.correct, 0),
                                 numberCell(r.wrong, 0),
                                 numberCell(f.speed, 1),
                                 numberCell(f.effective, 1),
                                 numberCell(f.ratio, 1)};
        appendTypingFigures(row, r);
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

Sheet missedItemsSheet(const std::vector<ItemStats>& items) {
    Sheet sheet{u"易错字", {}};
    sheet.rows.push_back({textCell(u"字词"), textCell(u"编码"), textCell(u"输入法"),
                          textCell(u"打错次数"), textCell(u"出现次数"), textCell(u"错误率(%)")});
    for (const ItemStats& s : items)
        sheet.rows.push_back({textCell(s.item), textCell(s.code), textCell(s.ime),
                              numberCell(static_cast<double>(s.missed), 0),
                              numberCell(static_cast<double>(s.seen), 0),
                              numberCell(s.errorRate() * 100, 1)});
    return sheet;
}

} // namespace kelvo::history
