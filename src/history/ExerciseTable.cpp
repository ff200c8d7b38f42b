#include "ExerciseTable.h"

#include "core/history/HistoryTables.h"
#include "core/history/Progress.h"
#include "platform/QtText.h"

namespace kelvo::historyui {

using platform::toQString;

ExerciseTable::ExerciseTable(std::vector<history::StoredExercise> exercises, QObject* parent)
    : QAbstractTableModel(parent), exercises_(std::move(exercises)) {
    figures_.reserve(exercises_.size());
    typing_.reserve(exercises_.size());
    days_.reserve(exercises_.size());
    for (const history::StoredExercise& e : exercises_) {
        figures_.push_back(history::figuresOf(e.record));
        typing_.push_back(e.record.keys
                              ? std::optional(results::figuresOf(*e.record.keys, e.record.typed()))
                              : std::nullopt);
        days_.push_back(history::localDay(e.record.startedAt));
    }
}

bool ExerciseTable::accepts(int row, const history::ChartFilter& filter) const {
    const auto r = static_cast<std::size_t>(row);
    if (filter.kind != history::kAnyKind && exercises_[r].record.kind != filter.kind) return false;
    return filter.sinceDay == 0 || days_[r] >= filter.sinceDay;
}

ExerciseFilter::ExerciseFilter(ExerciseTable& table, QObject* parent)
    : QSortFilterProxyModel(parent), table_(table) {
    setSourceModel(&table);
    setSortRole(ExerciseTable::kSortRole);
}

void ExerciseFilter::setFilter(const history::ChartFilter& filter) {
    filter_ = filter;
    invalidateRowsFilter();
}

bool ExerciseFilter::filterAcceptsRow(int row, const QModelIndex&) const {
    return table_.accepts(row, filter_);
}

std::vector<history::StoredExercise> ExerciseFilter::accepted() const {
    std::vector<history::StoredExercise> out;
    for (int row = 0; row < table_.rowCount(); ++row)
        if (table_.accepts(row, filter_))
            out.push_back(table_.exercises()[static_cast<std::size_t>(row)]);
    return out;
}

int ExerciseTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(exercises_.size());
}

int ExerciseTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant ExerciseTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != kSortRole && role != Qt::TextAlignmentRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const history::ExerciseRecord& r = exercises_[row].record;
    const results::Figures& f = figures_[row];
    const bool number = index.column() >= Seconds;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(number ? Qt::AlignRight | Qt::AlignVCenter
                                          : Qt::AlignLeft | Qt::AlignVCenter);
    const bool sort = role == kSortRole;
    switch (index.column()) {
    case When:
        return sort ? QVariant::fromValue(r.startedAt)
                    : toQString(history::localDateTime(r.startedAt));
    case Ime: return toQString(r.ime);
    case Kind: return toQString(history::kindName(r.kind, r.test));
    case Topic: return toQString(r.topic);
    case Seconds: return r.seconds;
    case Correct: return r.correct;
    case Wrong: return r.wrong;
    case Speed: return sort ? QVariant(f.speed) : QVariant(QString::number(f.speed, 'f', 1));
    case Effective:
        return sort ? QVariant(f.effective) : QVariant(QString::number(f.effective, 'f', 1));
    case Ratio: return sort ? QVariant(f.ratio) : QVariant(QString::number(f.ratio, 'f', 1) + u'%');
    case IdealCodeLength:
        if (!r.idealCodeLength) return sort ? QVariant(-1.0) : QVariant(QString());
        return sort ? QVariant(*r.idealCodeLength)
                    : QVariant(QString::number(*r.idealCodeLength, 'f', 2));
    default: return typingFigure(row, index.column(), sort);
    }
}

QVariant ExerciseTable::typingFigure(std::size_t row, int column, bool sort) const {
    // Unknown figures sort below every known one.
    if (!typing_[row]) return sort ? QVariant(-1.0) : QVariant(QString());
    const results::TypingFigures& t = *typing_[row];
    const auto shown = [sort](double value, int decimals, const QString& unit = {}) {
        return sort ? QVariant(value) : QVariant(QString::number(value, 'f', decimals) + unit);
    };
    switch (column) {
    case KeysPerSecond: return shown(t.keysPerSecond, 2);
    case CodeLength: return shown(t.codeLength, 2);
    case CodeBackspaces: return shown(t.codeBackspaces, 0);
    case Corrections: return shown(t.corrections, 0);
    case KeyAccuracy: return shown(t.keyAccuracy * 100, 1, QStringLiteral("%"));
    case Picks: return shown(t.picks, 0);
    case PhraseShare: return shown(t.phraseShare * 100, 1, QStringLiteral("%"));
    default: return {};
    }
}

QVariant ExerciseTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const kHeaders[kColumns] = {
        "时间",   "输入法", "类型", "主题或文章", "时长(秒)", "正确", "错误", "速度", "有效速度",
        "正确率", "击键",   "码长", "理论码长",   "退格",     "回改", "键准", "选重", "打词率"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(kHeaders[section]) : QVariant();
}

} // namespace kelvo::historyui
